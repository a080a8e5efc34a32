#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"
#include "platform/gui/ScaledJpegReader.h"
#include "platform/io/FolderItem.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Size = pf::ScaledJpegReader::Size;

const std::string kBackdrop = SV_RESOURCES_DIR "/Default_desktop_off.jpg";

// A picture full of detail (every pixel of its own colour), so a wrong row or column shows.
QImage detailed(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 ^ y * 23) & 255, (x + y) * 3 & 255));
    }
    return image;
}

std::string write(const std::string& name, const QImage& image, bool progressive = false) {
    const std::string path = svtest::makeTempDir("scaled-jpeg") + "/" + name;
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return path;
}

// Today's way: the whole file decoded, then drawn scaled into a new picture.
pf::Ref<pf::Picture> wholeThenScaled(const std::string& path, Size size) {
    auto whole = pf::Picture::open(pf::FolderItem(pf::String(path)));
    if (!whole) return nullptr;
    auto target = pf::Picture::create(size.width, size.height);
    target->Graphics()->DrawPicture(whole, 0, 0, size.width, size.height, 0, 0, whole->Width(),
                                    whole->Height());
    return target;
}

// The number of pixels that differ (-1 for pictures of different sizes).
long differing(const pf::Ref<pf::Picture>& a, const pf::Ref<pf::Picture>& b) {
    if (a->Width() != b->Width() || a->Height() != b->Height()) return -1;
    auto sa = a->RGBSurface(), sb = b->RGBSurface();
    long n = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x)
            n += sa->Pixel(x, y) != sb->Pixel(x, y);
    }
    return n;
}

void expectSameAsWholeDecode(const std::string& path, const std::vector<Size>& sizes,
                             bool streamed) {
    pf::ScaledJpegReader reader{pf::String(path)};
    const auto pictures = reader.read(sizes);
    EXPECT_EQ(reader.streamed(), streamed);
    ASSERT_EQ(pictures.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        ASSERT_TRUE(pictures[i]) << sizes[i].width << "x" << sizes[i].height;
        EXPECT_EQ(differing(pictures[i], wholeThenScaled(path, sizes[i])), 0)
            << sizes[i].width << "x" << sizes[i].height;
    }
}

// The shipped backdrop (2560x1600) at the sizes the tables draw it, exact ratios among them.
TEST(ScaledJpegReader, TheBackdropAtEverySizeInOnePassIsTheWholeDecodeScaled) {
    ASSERT_TRUE(QFile::exists(QString::fromStdString(kBackdrop)));
    expectSameAsWholeDecode(kBackdrop,
                            {{608, 380},
                             {640, 400},
                             {1280, 800},
                             {1384, 865},
                             {3001, 1876},
                             {997, 623},
                             {2560, 1600},
                             {2560, 1},
                             {1, 1600}},
                            true);
}

// A small picture whose size is no multiple of the decoder's blocks, made smaller, larger and
// changed in one direction only.
TEST(ScaledJpegReader, ASmallDetailedPictureAtManySizesIsTheWholeDecodeScaled) {
    const std::string path = write("detailed.jpg", detailed(203, 127));
    expectSameAsWholeDecode(
        path, {{100, 62}, {406, 254}, {203, 60}, {50, 127}, {1, 1}, {997, 623}, {7, 300}}, true);
}

// In three steps the plan only reads the header: the pictures' pixels are made on the thread
// that decodes (side by side: on threads of their own, giving way between bands of rows), and
// finish() hands out the same pictures as one read().
TEST(ScaledJpegReader, ThePicturesOfAPlanAreMadeOnTheThreadThatDecodes) {
    using pf::detail::NativeBridge;
    // Heights of no whole number of bands; the last size is made on a thread of its own.
    const std::vector<Size> sizes{{608, 380}, {1384, 865}, {301, 17}};
    for (const bool sideBySide : {false, true}) {
        SCOPED_TRACE(sideBySide ? "side by side" : "on the decoding thread");
        pf::ScaledJpegReader reader{pf::String(kBackdrop)};
        const std::int64_t before = NativeBridge::pictureBytes();
        const auto plan = reader.plan(sizes);
        EXPECT_EQ(NativeBridge::pictureBytes(), before);
        bool decoded = false;
        std::int64_t madeThere = 0;
        std::thread decoding([&] {
            decoded = pf::ScaledJpegReader::decodeInto(*plan, sideBySide);
            madeThere = NativeBridge::pictureBytes() - before;
        });
        decoding.join();
        EXPECT_TRUE(decoded);
        // 608 x 380, 1384 x 865 and 301 x 17 pixels of 4 bytes.
        EXPECT_EQ(madeThere, 5733268);
        const auto pictures = reader.finish(*plan, decoded);
        EXPECT_TRUE(reader.streamed());
        ASSERT_EQ(pictures.size(), 3u);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            ASSERT_TRUE(pictures[i]);
            EXPECT_EQ(differing(pictures[i], wholeThenScaled(kBackdrop, sizes[i])), 0)
                << sizes[i].width << "x" << sizes[i].height;
        }
    }
}

struct FallbackCase {
    const char* name;
    QImage::Format format;
    bool progressive;
};

class Fallback : public testing::TestWithParam<FallbackCase> {};

// What the scanline decode does not do the toolkit's way is decoded whole: the same pixels.
TEST_P(Fallback, APictureNotStreamedIsDecodedWholeAndScaled) {
    const FallbackCase& c = GetParam();
    const std::string path = write(std::string(c.name) + ".jpg",
                                   detailed(150, 90).convertToFormat(c.format), c.progressive);
    expectSameAsWholeDecode(path, {{75, 45}, {301, 181}}, false);
}

INSTANTIATE_TEST_SUITE_P(ScaledJpegReader, Fallback,
                         testing::Values(FallbackCase{"Progressive", QImage::Format_RGB32, true},
                                         FallbackCase{"Grey", QImage::Format_Grayscale8, false}),
                         [](const auto& info) { return info.param.name; });

// A file cut short decodes with a warning: it is decoded whole, as the toolkit shows it.
TEST(ScaledJpegReader, ADamagedFileIsDecodedWholeAndScaled) {
    const std::string path = write("cut.jpg", detailed(160, 120));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    expectSameAsWholeDecode(path, {{80, 60}, {321, 241}}, false);
}

TEST(ScaledJpegReader, AMissingFileOrASizeBelowOneGivesNil) {
    pf::ScaledJpegReader missing{pf::String(svtest::makeTempDir("scaled-jpeg") + "/none.jpg")};
    const auto none = missing.read({{10, 10}});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0]);
    pf::ScaledJpegReader reader{pf::String(write("small.jpg", detailed(40, 30)))};
    const auto some = reader.read({{0, 5}, {20, 15}, {4, -1}});
    ASSERT_EQ(some.size(), 3u);
    EXPECT_FALSE(some[0]);
    EXPECT_TRUE(some[1]);
    EXPECT_FALSE(some[2]);
    EXPECT_TRUE(reader.streamed());
}

}  // namespace
