#include "platform/gui/Picture.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <limits>
#include <vector>

#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/ScaledJpegReader.h"
#include "platform/io/FolderItem.h"

namespace pf {

namespace {

struct PictureLimits {
    // Above this many pixels a picture counts as "memory is short" (1 GiB of 32-bit pixels).
    qint64 maxPixels = qint64{1} << 28;
    int minDepth = 1;
    int maxDepth = 32;
    int depthOfFiles = 32;
    int depthOfMasks = 8;
    // Pictures of a smaller depth offer no pixel surface.
    int minSurfaceDepth = 16;
    QRgb newColour = qRgb(255, 255, 255);
    int newMaskGrey = 0;
    // An opaque picture read from a file with at least this many pixels keeps its pixels only
    // while it is in use: they are let go this long after it was last drawn and read again from
    // the file when it is drawn next (a window's backdrop, drawn through scaled copies).
    qint64 releasablePixels = qint64{1} << 20;
    int releaseAfterMs = 2000;
    // Large decodes are mapped in whole huge pages.
    std::size_t hugePage = std::size_t{2} << 20;
};
constexpr PictureLimits kLimits;

bool sizeAllowed(qint64 width, qint64 height) {
    return width >= 1 && height >= 1 && width * height <= kLimits.maxPixels;
}

int g_releaseAfterMs = kLimits.releaseAfterMs;

// An empty 32-bit RGB image of the size in its own mapping, on huge pages where the system
// offers them: a fresh 16 MiB decode otherwise takes one page fault per 4 KiB, which in some
// virtual machines costs more than the decode. The mapping goes back to the system with the image.
QImage largeImage(QSize size) {
#ifdef __linux__
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    const std::size_t rounded =
        (bytes + kLimits.hugePage - 1) / kLimits.hugePage * kLimits.hugePage;
    void* mapped = mmap(nullptr, rounded + kLimits.hugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage();
    // Aligned to a huge page; the rest of the mapping given back.
    auto* start = static_cast<unsigned char*>(mapped);
    auto* aligned = reinterpret_cast<unsigned char*>(
        (reinterpret_cast<std::uintptr_t>(start) + kLimits.hugePage - 1) & ~(kLimits.hugePage - 1));
    if (aligned > start) munmap(start, std::size_t(aligned - start));
    const std::size_t tail = kLimits.hugePage - std::size_t(aligned - start);
    if (tail > 0) munmap(aligned + rounded, tail);
    madvise(aligned, rounded, MADV_HUGEPAGE);
    struct Mapping {
        void* at;
        std::size_t length;
    };
    auto* mapping = new Mapping{aligned, rounded};
    QImage image(
        aligned, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32,
        [](void* m) {
            auto* mp = static_cast<Mapping*>(m);
            munmap(mp->at, mp->length);
            delete mp;
        },
        mapping);
    return image;
#else
    (void)size;
    return QImage();
#endif
}

// The reader's picture; a large opaque one decoded straight into a mapping of its own.
bool readPicture(QImageReader& reader, QImage& loaded) {
    const QSize size = reader.size();
    if (size.isValid() && reader.imageFormat() == QImage::Format_RGB32 &&
        qint64{size.width()} * size.height() >= kLimits.releasablePixels)
        loaded = largeImage(size);
    return reader.read(&loaded) && !loaded.isNull();
}

QImage readOpaque(const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(false);
    QImage loaded;
    if (!readPicture(reader, loaded) || loaded.hasAlphaChannel()) return QImage();
    return std::move(loaded).convertToFormat(QImage::Format_RGB32);
}

// The bytes the planes' images take, and the most they took since the last reset.
struct PixelBytes {
    std::atomic<std::int64_t> now{0};
    std::atomic<std::int64_t> peak{0};
};
PixelBytes& pixelBytes() {
    static PixelBytes* bytes = new PixelBytes;
    return *bytes;
}

}  // namespace

struct Picture::Plane {
    Plane() = default;
    Plane(const Plane&) = delete;
    Plane& operator=(const Plane&) = delete;
    ~Plane() { pixelBytes().now -= counted; }

    // Counts the bytes of the images as they are now.
    void recount() {
        const std::int64_t bytes = image.sizeInBytes() + composed.sizeInBytes();
        if (bytes == counted) return;
        PixelBytes& total = pixelBytes();
        const std::int64_t now = total.now += bytes - counted;
        counted = bytes;
        std::int64_t peak = total.peak.load();
        while (now > peak && !total.peak.compare_exchange_weak(peak, now)) {
        }
    }

    QImage image;
    // The file the pixels can be read again from while `releasable`; their size meanwhile.
    QString file;
    QSize fileSize;
    bool releasable = false;
    // The file is a JPEG file that scaled copies can be read from by scanlines.
    bool jpeg = false;
    QDeadlineTimer keepUntil;
    uint64_t generation = 0;
    // Every pixel's value while the whole plane holds one (as after a fill of all of it).
    std::optional<QRgb> uniform;
    // The colour with the mask applied, and the generations it was made from.
    QImage composed;
    uint64_t composedFrom = std::numeric_limits<uint64_t>::max();
    uint64_t composedMaskFrom = std::numeric_limits<uint64_t>::max();
    // The bytes counted for the images.
    std::int64_t counted = 0;
};

namespace {

// The releasable planes whose pixels are in memory, looked at once their time is up.
struct Releases {
    std::vector<std::weak_ptr<Picture::Plane>> planes;
    bool checkPending = false;
};
Releases& releases() {
    static Releases* r = new Releases;
    return *r;
}

void scheduleReleaseCheck(int ms);

void releaseCheck() {
    Releases& r = releases();
    r.checkPending = false;
    qint64 nextMs = -1;
    std::erase_if(r.planes, [&](const std::weak_ptr<Picture::Plane>& weak) {
        std::shared_ptr<Picture::Plane> plane = weak.lock();
        if (!plane || !plane->releasable || plane->image.isNull()) return true;
        if (!plane->keepUntil.hasExpired()) {
            const qint64 left = plane->keepUntil.remainingTime();
            nextMs = nextMs < 0 ? left : std::min(nextMs, left);
            return false;
        }
        plane->image = QImage();
        plane->recount();
        return true;
    });
    if (nextMs >= 0) scheduleReleaseCheck(static_cast<int>(nextMs));
}

void scheduleReleaseCheck(int ms) {
    Releases& r = releases();
    if (r.checkPending || !QCoreApplication::instance()) return;
    r.checkPending = true;
    QTimer::singleShot(ms, QCoreApplication::instance(), [] {
        detail::NativeBridge::enter("Picture.Release", [] { releaseCheck(); });
    });
}

// The plane's pixels for reading: read again from the file when they were let go; a releasable
// plane is let go again some time after this last use.
QImage& pixels(const std::shared_ptr<Picture::Plane>& plane) {
    if (!plane->releasable) return plane->image;
    if (plane->image.isNull()) {
        QImage again = readOpaque(plane->file);
        if (again.size() == plane->fileSize) plane->image = std::move(again);
        if (plane->image.isNull()) return plane->image;
        plane->recount();
    }
    if (!QCoreApplication::instance()) return plane->image;
    plane->keepUntil.setRemainingTime(g_releaseAfterMs);
    Releases& r = releases();
    const bool listed = std::any_of(r.planes.begin(), r.planes.end(), [&](const auto& weak) {
        return !weak.owner_before(plane) && !plane.owner_before(weak);
    });
    if (!listed) r.planes.push_back(plane);
    scheduleReleaseCheck(g_releaseAfterMs);
    return plane->image;
}

// The plane will be written or handed out: its pixels stay from now on.
QImage& keptPixels(const std::shared_ptr<Picture::Plane>& plane) {
    if (plane->releasable) {
        pixels(plane);
        plane->releasable = false;
    }
    return plane->image;
}

}  // namespace

void Picture::setReleaseDelay(int ms) {
    g_releaseAfterMs = ms > 0 ? ms : kLimits.releaseAfterMs;
}

bool Picture::pixelsInMemory() const {
    return !plane_->image.isNull();
}

Picture::Picture(Tag, std::shared_ptr<Plane> plane, int depth, bool isMask)
    : plane_(std::move(plane)), depth_(depth), isMask_(isMask) {
    plane_->recount();
}

Picture::~Picture() = default;

Ref<Picture> Picture::create(int width, int height, int depth) {
    return made(width, height, depth, false);
}

Ref<Picture> Picture::createGivingWay(int width, int height) {
    return made(width, height, 32, true);
}

Ref<Picture> Picture::made(int width, int height, int depth, bool givingWay) {
    if (!sizeAllowed(width, height) || depth < kLimits.minDepth || depth > kLimits.maxDepth) {
        return nullptr;
    }
    auto plane = std::make_shared<Plane>();
    plane->image = QImage(width, height, QImage::Format_RGB32);
    if (plane->image.isNull()) return nullptr;
    if (!givingWay) {
        plane->image.fill(kLimits.newColour);
    } else {
        // What fill() writes in a 32-bit RGB image, a band of rows at a time: most of a new
        // picture's fill is its first touch of fresh memory, slow in some virtual machines.
        const QRgb white = kLimits.newColour | 0xFF000000u;
        const int perLine = int(plane->image.bytesPerLine() / 4);
        for (int y = 0; y < height; y += kGivingWayRows) {
            const int rows = std::min(kGivingWayRows, height - y);
            auto* band = reinterpret_cast<QRgb*>(plane->image.scanLine(y));
            std::fill_n(band, std::size_t(perLine) * std::size_t(rows), white);
            std::this_thread::yield();
        }
    }
    plane->uniform = plane->image.pixel(0, 0);
    return make<Picture>(Tag{}, std::move(plane), depth, false);
}

Ref<Picture> Picture::open(const FolderItem& file) {
    QImageReader reader(detail::NativeBridge::toQString(file.AbsolutePath()));
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && !sizeAllowed(size.width(), size.height())) return nullptr;
    if (size.isValid() && reader.format() == "jpeg" &&
        reader.imageFormat() == QImage::Format_RGB32 &&
        qint64{size.width()} * size.height() >= kLimits.releasablePixels) {
        // A large opaque JPEG: only its size now; its pixels when they are drawn.
        auto colour = std::make_shared<Plane>();
        colour->file = reader.fileName();
        colour->fileSize = size;
        colour->releasable = true;
        colour->jpeg = true;
        return make<Picture>(Tag{}, std::move(colour), kLimits.depthOfFiles, false);
    }
    QImage loaded;
    if (!readPicture(reader, loaded)) return nullptr;
    if (!sizeAllowed(loaded.width(), loaded.height())) return nullptr;

    auto colour = std::make_shared<Plane>();
    if (!loaded.hasAlphaChannel()) {
        // Opaque (every JPEG): the decoded pixels become the plane, without a copy when the
        // reader gave 32-bit RGB already.
        colour->image = std::move(loaded).convertToFormat(QImage::Format_RGB32);
        if (colour->image.isNull()) return nullptr;
        if (qint64{colour->image.width()} * colour->image.height() >= kLimits.releasablePixels) {
            colour->file = reader.fileName();
            colour->fileSize = colour->image.size();
            colour->releasable = true;
        }
        return make<Picture>(Tag{}, std::move(colour), kLimits.depthOfFiles, false);
    }
    const QImage argb = std::move(loaded).convertToFormat(QImage::Format_ARGB32);
    // The colour plane keeps the colour even where the pixel is transparent.
    colour->image = argb.convertToFormat(QImage::Format_RGB32);
    if (colour->image.isNull()) return nullptr;
    auto mask = std::make_shared<Plane>();
    mask->image = argb.convertToFormat(QImage::Format_Alpha8);
    // Grey = 255 - alpha.
    if (!mask->image.reinterpretAsFormat(QImage::Format_Grayscale8)) return nullptr;
    mask->image.invertPixels();
    auto picture = make<Picture>(Tag{}, std::move(colour), kLimits.depthOfFiles, false);
    picture->mask_ = make<Picture>(Tag{}, std::move(mask), kLimits.depthOfMasks, true);
    return picture;
}

int Picture::Width() const {
    return plane_->releasable ? plane_->fileSize.width() : plane_->image.width();
}
int Picture::Height() const {
    return plane_->releasable ? plane_->fileSize.height() : plane_->image.height();
}

Ref<Graphics> Picture::Graphics() {
    keptPixels(plane_);
    if (!graphics_) graphics_ = detail::NativeBridge::pictureGraphics(plane_);
    return graphics_;
}

Ref<Picture> Picture::Mask(bool create) {
    if (isMask_) return nullptr;
    if (!mask_ && create) {
        keptPixels(plane_);
        auto plane = std::make_shared<Plane>();
        plane->image = QImage(Width(), Height(), QImage::Format_Grayscale8);
        if (plane->image.isNull()) return nullptr;
        plane->image.fill(kLimits.newMaskGrey);
        plane->uniform = plane->image.pixel(0, 0);
        mask_ = make<Picture>(Tag{}, std::move(plane), kLimits.depthOfMasks, true);
    }
    return mask_;
}

Ref<Picture> Picture::scaled(int width, int height) const {
    if (!sizeAllowed(width, height)) return nullptr;
    const QImage& pixelsNow = pixels(plane_);
    if (pixelsNow.isNull()) return nullptr;
    auto colour = std::make_shared<Plane>();
    colour->image = pixelsNow.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(plane_->image.format());
    if (colour->image.isNull()) return nullptr;
    auto picture = make<Picture>(Tag{}, std::move(colour), depth_, isMask_);
    if (mask_) {
        auto grey = std::make_shared<Plane>();
        const QImage& source = mask_->plane_->image;
        grey->image = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(source.format());
        if (grey->image.isNull()) return nullptr;
        picture->mask_ = make<Picture>(Tag{}, std::move(grey), mask_->depth_, true);
    }
    return picture;
}

String Picture::scanlineFile() const {
    const Plane& plane = *plane_;
    if (plane.releasable && plane.jpeg && plane.image.isNull() && !mask_)
        return detail::NativeBridge::fromQString(plane.file);
    return String();
}

std::vector<Ref<Picture>> Picture::drawnAt(const Ref<Picture>& picture,
                                           const std::vector<Size>& sizes) {
    std::vector<Ref<Picture>> out(sizes.size());
    if (!picture) return out;
    if (const String file = picture->scanlineFile(); !file.isEmpty())
        return ScaledJpegReader(file).read(sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        out[i] = create(w, h);
        if (out[i])
            out[i]->Graphics()->DrawPicture(picture, 0, 0, w, h, 0, 0, picture->Width(),
                                            picture->Height());
    }
    return out;
}

namespace {

// How many decodes drawnAtAhead started are under way (their results are not kept here: the
// pictures go with the views that asked for them).
class DrawsAhead {
public:
    void started() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++underWay_;
    }
    void finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--underWay_ == 0) through_.notify_all();
    }
    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        through_.wait(lock, [this] { return underWay_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable through_;
    int underWay_ = 0;
};

DrawsAhead& drawsAhead() {
    static DrawsAhead* draws = new DrawsAhead();  // never ends: a decode may outlive the statics
    return *draws;
}

}  // namespace

void Picture::waitForDrawsAhead() {
    drawsAhead().waitForAll();
}

Picture::DrawnAhead Picture::drawnAtAhead(const Ref<Picture>& picture,
                                          const std::vector<Size>& sizes) {
    if (picture) {
        if (const String file = picture->scanlineFile(); !file.isEmpty()) {
            auto reader = std::make_shared<ScaledJpegReader>(file);
            std::shared_ptr<ScaledJpegReader::Plan> plan = reader->plan(sizes);
            // The thread makes the plan's new pictures and touches only them, until finish()
            // takes them.
            drawsAhead().started();
            std::shared_future<bool> decoded;
            try {
                decoded = std::async(std::launch::async, [plan] {
                              // Through, also when the decode raises.
                              struct Through {
                                  ~Through() { drawsAhead().finished(); }
                              } through;
                              return ScaledJpegReader::decodeInto(*plan, true);
                          }).share();
            } catch (...) {
                drawsAhead().finished();
                throw;
            }
            const auto ready = [decoded] {
                return decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            };
            return {[reader, plan, decoded, ready] {
                        // A wait for the decode loads the fonts the paint is about to draw with.
                        while (!ready() && Graphics::prepareExpectedStyle()) {
                        }
                        return reader->finish(*plan, decoded.get());
                    },
                    ready};
        }
    }
    std::vector<Ref<Picture>> made = drawnAt(picture, sizes);
    return {[made] { return made; }, [] { return true; }};
}

Ref<RGBSurface> Picture::RGBSurface() {
    if (!isMask_ && depth_ < kLimits.minSurfaceDepth) return nullptr;
    keptPixels(plane_);
    return make<pf::RGBSurface>(plane_);
}

RGBSurface::RGBSurface(std::shared_ptr<Picture::Plane> plane) : plane_(std::move(plane)) {}

Color RGBSurface::Pixel(int x, int y) const {
    const QImage& img = plane_->image;
    if (!img.valid(x, y)) return Color();
    return Color(img.pixel(x, y) & 0xFFFFFFu);
}

void RGBSurface::setPixel(int x, int y, Color c) {
    QImage& img = plane_->image;
    if (!img.valid(x, y)) return;
    img.setPixelColor(x, y, QColor(c.Red(), c.Green(), c.Blue()));
    ++plane_->generation;
    plane_->uniform.reset();
}

bool RGBSurface::setPixels(const RGBSurface& source) {
    QImage& img = plane_->image;
    const Picture::Plane& from = *source.plane_;
    if (img.size() != from.image.size()) return false;
    if (plane_.get() == &from) return true;
    if (img.format() == from.image.format()) {
        // Same kind of plane: the pixels are shared until either side is written.
        img = from.image;
        plane_->uniform = from.uniform;
        plane_->recount();
    } else {
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x)
                img.setPixelColor(x, y, QColor(from.image.pixel(x, y) | 0xFF000000u));
        }
        plane_->uniform.reset();
    }
    ++plane_->generation;
    return true;
}

bool Picture::saveAsPng(const String& path) const {
    return detail::NativeBridge::drawable(*this).save(detail::NativeBridge::toQString(path), "PNG");
}

namespace detail {

std::shared_ptr<Picture::Plane> NativeBridge::plane(const Picture& picture) {
    keptPixels(picture.plane_);
    return picture.plane_;
}

QImage& NativeBridge::image(Picture::Plane& plane) {
    // Planes reach here through plane() or a picture's own context: kept already.
    return plane.image;
}

void NativeBridge::touched(Picture::Plane& plane) {
    ++plane.generation;
    plane.uniform.reset();
    plane.recount();
}

void NativeBridge::filledWhole(Picture::Plane& plane) {
    if (!plane.image.isNull()) plane.uniform = plane.image.pixel(0, 0);
}

std::optional<std::uint32_t> NativeBridge::uniformDrawable(const Picture& picture) {
    const Picture::Plane& colour = *picture.plane_;
    if (!colour.uniform || colour.image.isNull()) return std::nullopt;
    const QRgb c = *colour.uniform;
    if (!picture.mask_) return qRgba(qRed(c), qGreen(c), qBlue(c), 255);
    const Picture::Plane& mask = *picture.mask_->plane_;
    if (!mask.uniform) return std::nullopt;
    return translucentPixel(Color(c & 0xFFFFFFu), qRed(*mask.uniform));
}

std::int64_t NativeBridge::pictureBytes() {
    return pixelBytes().now.load();
}

std::int64_t NativeBridge::pictureBytesPeak() {
    return pixelBytes().peak.load();
}

void NativeBridge::resetPictureBytesPeak() {
    PixelBytes& total = pixelBytes();
    total.peak = total.now.load();
}

std::uint32_t NativeBridge::translucentPixel(Color color, int maskGrey) {
    return qPremultiply(qRgba(color.Red(), color.Green(), color.Blue(), 255 - maskGrey));
}

QImage NativeBridge::drawable(const Picture& picture) {
    Picture::Plane& colour = *picture.plane_;
    if (!picture.mask_) return pixels(picture.plane_);
    const Picture::Plane& mask = *picture.mask_->plane_;
    if (colour.composedFrom != colour.generation || colour.composedMaskFrom != mask.generation) {
        const int w = colour.image.width();
        const int h = colour.image.height();
        QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
        if (out.isNull()) return colour.image;
        if (colour.uniform && mask.uniform) {
            // One colour under one grey: a plain fill (translucent fills come this way).
            out.fill(translucentPixel(Color(*colour.uniform & 0xFFFFFFu), qRed(*mask.uniform)));
        } else {
            for (int y = 0; y < h; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(colour.image.constScanLine(y));
                const uchar* grey = mask.image.constScanLine(y);
                auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = 0; x < w; ++x) {
                    dst[x] = qPremultiply(
                        qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), 255 - grey[x]));
                }
            }
        }
        colour.composed = out;
        colour.composedFrom = colour.generation;
        colour.composedMaskFrom = mask.generation;
        colour.recount();
    }
    return colour.composed;
}

}  // namespace detail
}  // namespace pf
