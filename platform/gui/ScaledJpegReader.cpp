#include "platform/gui/ScaledJpegReader.h"

// jpeglib.h wants size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <thread>

#include <jpeglib.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

// The pixels of a new picture, for writing.
QImage& imageOf(const Ref<Picture>& picture) {
    return detail::NativeBridge::image(*detail::NativeBridge::plane(*picture));
}

// One size being made: its maps and its picture, and the next of its rows to fill.
struct Target {
    std::size_t index = 0;
    Ref<Picture> picture;
    QImage* image = nullptr;
    std::vector<int> columns;
    std::vector<int> rows;
    int nextRow = 0;
};

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int warnings = 0;
};

void errorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void emitMessage(j_common_ptr info, int level) {
    if (level < 0) ++reinterpret_cast<ErrorManager*>(info->err)->warnings;
}

void outputMessage(j_common_ptr) {}

struct Decode {
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::vector<unsigned char> line;
    std::vector<Target>* targets = nullptr;
    int width = 0;
    int height = 0;
    // Whether the decode lets waiting threads run between bands of rows.
    bool givingWay = false;
};

// Only a baseline three-channel YCbCr picture is decoded by scanlines: its pixels are then the
// toolkit's (the library's default settings, colour converted by the library).
bool streamable(const jpeg_decompress_struct& info, int width, int height) {
    return !info.progressive_mode && info.num_components == 3 &&
           info.jpeg_color_space == JCS_YCbCr && int(info.image_width) == width &&
           int(info.image_height) == height;
}

// Hands each decoded row to the targets that pick it. Called between setjmp and the end of the
// decode: nothing here needs destroying.
bool readRows(Decode& d) {
    JSAMPROW row = d.line.data();
    for (int y = 0; y < d.height; ++y) {
        if (d.givingWay && y % Picture::kGivingWayRows == 0) std::this_thread::yield();
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
        const auto* source = reinterpret_cast<const QRgb*>(d.line.data());
        for (Target& t : *d.targets) {
            QImage& image = *t.image;
            const int h = image.height();
            const int w = image.width();
            // Rows that repeat a source row are copies of the row before them.
            bool first = true;
            while (t.nextRow < h && t.rows[t.nextRow] == y) {
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(t.nextRow));
                if (first) {
                    const int* column = t.columns.data();
                    for (int x = 0; x < w; ++x)
                        out[x] = source[column[x]];
                    first = false;
                } else {
                    std::memcpy(out, image.constScanLine(t.nextRow - 1), std::size_t(w) * 4);
                }
                ++t.nextRow;
            }
        }
    }
    return true;
}

bool decode(Decode& d, const QByteArray& data) {
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = errorExit;
    d.errors.base.emit_message = emitMessage;
    d.errors.base.output_message = outputMessage;
    if (setjmp(d.errors.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    bool done =
        jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK && streamable(d.info, d.width, d.height);
    if (done) {
        // 32-bit pixels in the toolkit's order, alpha opaque.
        d.info.out_color_space =
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        done = jpeg_start_decompress(&d.info) && int(d.info.output_width) == d.width &&
               d.info.output_components == 4 && readRows(d) && jpeg_finish_decompress(&d.info);
    }
    jpeg_destroy_decompress(&d.info);
    // A warning (damaged data, say) may leave pixels the toolkit would show otherwise.
    return done && d.errors.warnings == 0;
}

// The file decoded whole, as a picture is read from it.
QImage wholeDecode(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image)) return QImage();
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

ScaledJpegReader::ScaledJpegReader(String path) : path_(std::move(path)) {}

std::vector<int> ScaledJpegReader::painterMap(int from, int to, Axis axis) {
    std::vector<int> map(std::size_t(std::max(to, 0)), 0);
    if (from < 1 || to < 1) return map;
    const bool across = axis == Axis::Across;
    Ref<Picture> strip = Picture::create(across ? from : 1, across ? 1 : from);
    Ref<Picture> scaled = Picture::create(across ? to : 1, across ? 1 : to);
    if (!strip || !scaled) return map;
    {
        auto plane = detail::NativeBridge::plane(*strip);
        QImage& numbered = detail::NativeBridge::image(*plane);
        for (int i = 0; i < from; ++i)
            numbered.setPixel(across ? i : 0, across ? 0 : i, 0xFF000000u | unsigned(i));
        detail::NativeBridge::touched(*plane);
    }
    scaled->Graphics()->DrawPicture(strip, 0, 0, scaled->Width(), scaled->Height(), 0, 0,
                                    strip->Width(), strip->Height());
    const QImage& picked = imageOf(scaled);
    for (int i = 0; i < to; ++i)
        map[std::size_t(i)] = int(picked.pixel(across ? i : 0, across ? 0 : i) & 0xFFFFFFu);
    return map;
}

struct ScaledJpegReader::Plan {
    QString path;
    QSize size;
    std::vector<Size> sizes;
    std::vector<Ref<Picture>> out;
    std::vector<Target> targets;
    bool streaming = false;
};

std::shared_ptr<ScaledJpegReader::Plan> ScaledJpegReader::plan(const std::vector<Size>& sizes) {
    auto plan = std::make_shared<Plan>();
    plan->path = detail::NativeBridge::toQString(path_);
    plan->sizes = sizes;
    plan->out.resize(sizes.size());
    QImageReader header(plan->path);
    plan->size = header.size();
    plan->streaming = plan->size.isValid() && header.format() == "jpeg";
    plan->targets.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size() && plan->streaming; ++i) {
        if (sizes[i].width < 1 || sizes[i].height < 1) continue;
        Target t;
        t.index = i;
        t.columns = painterMap(plan->size.width(), sizes[i].width, Axis::Across);
        t.rows = painterMap(plan->size.height(), sizes[i].height, Axis::Down);
        plan->targets.push_back(std::move(t));
    }
    return plan;
}

bool ScaledJpegReader::decodeInto(Plan& plan, bool sideBySide) {
    if (!plan.streaming) return false;
    // The new pictures' pixels are filled and first touched off the thread that paints; side by
    // side, the first touches of new memory (slow) run at once, giving way to the threads the
    // waiting paint needs first.
    const auto make = [&plan, sideBySide](const Target& t) {
        const Size size = plan.sizes[t.index];
        return sideBySide ? Picture::createGivingWay(size.width, size.height)
                          : Picture::create(size.width, size.height);
    };
    std::vector<std::future<Ref<Picture>>> made;
    for (std::size_t i = 1; i < plan.targets.size(); ++i) {
        const auto policy = sideBySide ? std::launch::async : std::launch::deferred;
        try {
            made.push_back(std::async(policy, make, std::cref(plan.targets[i])));
        } catch (const std::exception&) {
            made.push_back(std::async(std::launch::deferred, make, std::cref(plan.targets[i])));
        }
    }
    for (std::size_t i = 0; i < plan.targets.size(); ++i) {
        Target& t = plan.targets[i];
        t.picture = plan.out[t.index] = i == 0 ? make(t) : made[i - 1].get();
        if (t.picture) t.image = &imageOf(t.picture);
    }
    std::erase_if(plan.targets, [](const Target& t) { return !t.picture; });
    // The file's pages are read where the system keeps them: a copy on the heap would be new
    // memory to touch, page by page, before the decode could start.
    QFile file(plan.path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 1) return false;
    const uchar* mapped = file.map(0, file.size());
    const QByteArray data =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size())
               : file.readAll();
    Decode d{};
    d.width = plan.size.width();
    d.height = plan.size.height();
    d.line.resize(std::size_t(d.width) * 4);
    d.targets = &plan.targets;
    d.givingWay = sideBySide;
    return !data.isEmpty() && decode(d, data);
}

std::vector<Ref<Picture>> ScaledJpegReader::read(const std::vector<Size>& sizes) {
    const std::shared_ptr<Plan> p = plan(sizes);
    const bool decoded = decodeInto(*p);
    return finish(*p, decoded);
}

std::vector<Ref<Picture>> ScaledJpegReader::finish(Plan& plan, bool decoded) {
    streamed_ = false;
    std::vector<Ref<Picture>> out = std::move(plan.out);
    const std::vector<Size>& sizes = plan.sizes;
    const QString& path = plan.path;
    if (decoded) {
        for (const Target& t : plan.targets)
            detail::NativeBridge::touched(*detail::NativeBridge::plane(*t.picture));
        streamed_ = true;
        return out;
    }
    plan.targets.clear();

    // The whole picture, scaled by the painter.
    std::fill(out.begin(), out.end(), nullptr);
    const QImage picture = wholeDecode(path);
    if (picture.isNull()) return out;
    Ref<Picture> whole = Picture::create(picture.width(), picture.height());
    if (!whole) return out;
    {
        auto plane = detail::NativeBridge::plane(*whole);
        detail::NativeBridge::image(*plane) = picture;
        detail::NativeBridge::touched(*plane);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        out[i] = Picture::create(sizes[i].width, sizes[i].height);
        if (!out[i]) continue;
        out[i]->Graphics()->DrawPicture(whole, 0, 0, sizes[i].width, sizes[i].height, 0, 0,
                                        whole->Width(), whole->Height());
    }
    return out;
}

}  // namespace pf
