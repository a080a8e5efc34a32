/*
 * Tests pictures: creation, the one Graphics context each picture keeps, masks whose grey runs
 * from black (opaque) to white (transparent), loading files, PNG saving, pixel surfaces, and the
 * pixel-byte count kept by NativeBridge. Files are written under temporary folders from
 * svtest::makeTempDir, either from QImages or from raw bytes through writeBytes, and opened
 * through openPath. The ReleaseDelay tests set a release delay, so a large picture read from a
 * file drops its pixels some time after it is drawn and reads them again on the next use. runUntil
 * drives the event loop while a test waits for that release.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"
#include "platform/io/FolderItem.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A 1x1 GIF whose one pixel is red, and one whose pixel is transparent.
const unsigned char kRedGif[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
const unsigned char kClearGif[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80,
                                   0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                   0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                   0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// Writes the bytes to a new file under a temporary "pictures" folder and returns its path. If the
// open fails, that is recorded as a test failure but the path is still returned.
std::string writeBytes(const std::string& name, const unsigned char* data, std::size_t size) {
    const std::string path = svtest::makeTempDir("pictures") + "/" + name;
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

pf::Ref<pf::Picture> openPath(const std::string& path) {
    // Wraps the path string in a FolderItem, the argument Picture::open takes.
    return pf::Picture::open(pf::FolderItem(pf::String(path)));
}

TEST(Picture, CreateGivesAWhitePictureOrNil) {
    // The depth of 24 is kept as given, and every pixel of the new picture is white, 0xFFFFFF.
    auto p = pf::Picture::create(3, 2, 24);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 2);
    EXPECT_EQ(p->Depth(), 24);
    EXPECT_EQ(p->Graphics()->Pixel(2, 1), pf::Color(0xFFFFFF));
    // A zero or negative side gives nil, and so does 100000 x 100000, which is 10^10 pixels.
    EXPECT_TRUE(pf::Picture::create(0, 5).isNil());
    EXPECT_TRUE(pf::Picture::create(5, -1).isNil());
    EXPECT_TRUE(pf::Picture::create(100000, 100000).isNil());
}

// A picture made giving way (its fill in bands of rows) is the picture create() makes: every
// pixel white, whatever the size's rows left over from whole bands; no picture where create()
// makes none.
TEST(Picture, CreateGivingWayMakesWhatCreateMakes) {
    struct Case {
        int width, height;
    };
    // The heights vary so that rows left over after whole bands are covered. Comparing whole
    // QImages with create()'s output checks every pixel, not just the size.
    for (const Case c : {Case{1, 1}, Case{3, 15}, Case{7, 16}, Case{33, 17}, Case{640, 405}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto given = pf::Picture::createGivingWay(c.width, c.height);
        ASSERT_TRUE(given);
        EXPECT_EQ(given->Width(), c.width);
        EXPECT_EQ(given->Height(), c.height);
        EXPECT_EQ(given->Depth(), 32);
        const QImage& image =
            pf::detail::NativeBridge::image(*pf::detail::NativeBridge::plane(*given));
        EXPECT_EQ(image, pf::detail::NativeBridge::image(*pf::detail::NativeBridge::plane(
                             *pf::Picture::create(c.width, c.height))));
        // 0xFFFFFFFF is opaque white in QImage's ARGB value, read at the last row and column.
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), 0xFFFFFFFFu);
    }
    EXPECT_TRUE(pf::Picture::createGivingWay(0, 5).isNil());
    EXPECT_TRUE(pf::Picture::createGivingWay(5, -1).isNil());
    EXPECT_TRUE(pf::Picture::createGivingWay(100000, 100000).isNil());
}

// The bytes of the pictures' pixels are counted while they live: colour planes (4 a pixel), masks
// (1) and the image drawn from a picture with a mask (4); the peak holds the most since its reset.
TEST(Picture, TheBytesOfThePixelsAreCountedWhileThePicturesLive) {
    using pf::detail::NativeBridge;
    // Counts are taken relative to start because other pictures may still be alive; the peak is
    // reset so it reflects only this block.
    const std::int64_t start = NativeBridge::pictureBytes();
    NativeBridge::resetPictureBytesPeak();
    {
        auto picture = pf::Picture::create(12, 20);
        // 12 x 20 = 240 pixels at 4 bytes each is 960.
        EXPECT_EQ(NativeBridge::pictureBytes() - start, 960);
        picture->Mask(true)->Graphics()->setPixel(1, 1, pf::RGB(128, 128, 128));
        // Making the mask adds 240 pixels at 1 byte each: 960 + 240 = 1200.
        EXPECT_EQ(NativeBridge::pictureBytes() - start, 1200);
        auto target = pf::Picture::create(4, 4);
        target->Graphics()->DrawPicture(picture, 0, 0);
        // The 4 x 4 target adds 16 x 4 = 64. Drawing the masked picture adds its 240-pixel drawn
        // image at 4 bytes each, another 960, for 2224.
        EXPECT_EQ(NativeBridge::pictureBytes() - start, 1200 + 64 + 960);
        auto scaled = picture->scaled(8, 4);
        // The 8 x 4 copy adds a 32-pixel colour plane (128) and a 32-pixel mask (32), giving 2384,
        // the highest total reached.
        EXPECT_EQ(NativeBridge::pictureBytes() - start, 2224 + 128 + 32);
    }
    // All four pictures are destroyed at the closing brace, so the count is back at its starting
    // value.
    EXPECT_EQ(NativeBridge::pictureBytes(), start);
    EXPECT_EQ(NativeBridge::pictureBytesPeak() - start, 2384);
    NativeBridge::resetPictureBytesPeak();
    // After this reset the peak equals the current count, which is back at start.
    EXPECT_EQ(NativeBridge::pictureBytesPeak(), start);
}

TEST(Picture, GraphicsIsOneContextWhoseStatePersists) {
    auto p = pf::Picture::create(4, 4);
    // Graphics returns the same object on every call, so the fore colour and bold set here read
    // back through later calls.
    auto g = p->Graphics();
    g->setForeColor(pf::RGB(10, 20, 30));
    g->setBold(true);
    EXPECT_EQ(p->Graphics(), g);
    EXPECT_EQ(p->Graphics()->ForeColor(), pf::RGB(10, 20, 30));
    EXPECT_TRUE(p->Graphics()->Bold());
}

TEST(Picture, MaskIsMadeOnDemandAllOpaque) {
    auto p = pf::Picture::create(2, 2);
    // Mask(false) only looks for an existing mask. Mask(true) makes one when there is none, and
    // later Mask(false) calls return that same mask.
    EXPECT_TRUE(p->Mask(false).isNil());
    auto m = p->Mask(true);
    ASSERT_TRUE(m);
    EXPECT_EQ(p->Mask(false), m);
    // A new mask is black throughout, and black is fully opaque.
    EXPECT_EQ(m->Graphics()->Pixel(1, 1), pf::Color(0x000000));
    // A mask cannot have a mask of its own.
    EXPECT_TRUE(m->Mask(true).isNil());
}

struct ComposeCase {
    int grey;
    int expRed;  // red channel after drawing red with this mask grey onto white
    // Names each case by its grey in gtest's output.
    friend void PrintTo(const ComposeCase& c, std::ostream* os) { *os << "grey " << c.grey; }
};

class PictureCompose : public testing::TestWithParam<ComposeCase> {};

TEST_P(PictureCompose, MaskGreyBlendsFromOpaqueToTransparent) {
    auto src = pf::Picture::create(1, 1);
    src->Graphics()->setPixel(0, 0, pf::RGB(255, 0, 0));
    // Mask() without an argument makes the mask, as Mask(true) does, so it can be drawn into here.
    src->Mask()->Graphics()->setPixel(0, 0,
                                      pf::RGB(GetParam().grey, GetParam().grey, GetParam().grey));
    auto dst = pf::Picture::create(1, 1);
    dst->Graphics()->DrawPicture(src, 0, 0);
    const pf::Color c = dst->Graphics()->Pixel(0, 0);
    // Red is 255 in both the red source and the white destination, so only green and blue show the
    // blend. Grey 0 keeps the red (0), grey 255 keeps the white (255), and grey 128 gives about
    // 128, within 1.
    EXPECT_EQ(c.Red(), 255);
    EXPECT_NEAR(c.Green(), GetParam().expRed, 1);
    EXPECT_NEAR(c.Blue(), GetParam().expRed, 1);
}

INSTANTIATE_TEST_SUITE_P(All, PictureCompose,
                         testing::Values(ComposeCase{0, 0}, ComposeCase{128, 128},
                                         ComposeCase{255, 255}));

TEST(Picture, ADrawingIntoTheMaskShowsAtTheNextDraw) {
    auto src = pf::Picture::create(1, 1);
    src->Graphics()->setPixel(0, 0, pf::RGB(0, 0, 255));
    auto dst = pf::Picture::create(1, 1);
    dst->Graphics()->DrawPicture(src, 0, 0);
    EXPECT_EQ(dst->Graphics()->Pixel(0, 0), pf::RGB(0, 0, 255));
    // Whitening the mask after a first draw must show in the next DrawPicture, so a drawn image of
    // a masked picture cannot be reused after its mask changes.
    src->Mask()->Graphics()->setForeColor(pf::RGB(255, 255, 255));
    src->Mask()->Graphics()->FillRect(0, 0, 1, 1);
    dst->Graphics()->setPixel(0, 0, pf::RGB(0, 255, 0));
    dst->Graphics()->DrawPicture(src, 0, 0);
    // With the mask now white (transparent), the green set into dst stays.
    EXPECT_EQ(dst->Graphics()->Pixel(0, 0), pf::RGB(0, 255, 0));
}

TEST(Picture, OpenPngTurnsAlphaIntoTheMask) {
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(255, 0, 0, 255));
    img.setPixel(1, 0, qRgba(0, 255, 0, 127));
    img.setPixel(2, 0, qRgba(0, 0, 255, 0));
    const std::string path = svtest::makeTempDir("png") + "/alpha.png";
    ASSERT_TRUE(img.save(QString::fromStdString(path), "PNG"));

    auto p = openPath(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 1);
    EXPECT_EQ(p->Depth(), 32);
    EXPECT_EQ(p->Graphics()->Pixel(0, 0), pf::RGB(255, 0, 0));
    EXPECT_EQ(p->Graphics()->Pixel(1, 0), pf::RGB(0, 255, 0));
    auto m = p->Mask(false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Graphics()->Pixel(0, 0).Red(), 0);
    // The mask grey is 255 minus alpha: 255 gives 0, 127 gives 128, and 0 gives 255.
    EXPECT_EQ(m->Graphics()->Pixel(1, 0).Red(), 128);
    EXPECT_EQ(m->Graphics()->Pixel(2, 0).Red(), 255);
}

TEST(Picture, OpenOpaqueFilesHaveNoMask) {
    QImage img(4, 3, QImage::Format_RGB32);
    // A JPEG has no alpha, so it gets no mask; the blue is compared within 8 to allow for
    // compression loss.
    img.fill(qRgb(0, 0, 200));
    const std::string dir = svtest::makeTempDir("jpg");
    ASSERT_TRUE(img.save(QString::fromStdString(dir + "/plain.jpg"), "JPG"));
    auto jpg = openPath(dir + "/plain.jpg");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->Width(), 4);
    EXPECT_EQ(jpg->Height(), 3);
    EXPECT_TRUE(jpg->Mask(false).isNil());
    EXPECT_NEAR(jpg->Graphics()->Pixel(1, 1).Blue(), 200, 8);

    // A GIF without transparency also opens with no mask.
    auto gif = openPath(writeBytes("red.gif", kRedGif, sizeof kRedGif));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Graphics()->Pixel(0, 0), pf::RGB(255, 0, 0));
    EXPECT_TRUE(gif->Mask(false).isNil());
}

TEST(Picture, OpenGifTransparencyBecomesTheMask) {
    auto gif = openPath(writeBytes("clear.gif", kClearGif, sizeof kClearGif));
    ASSERT_TRUE(gif);
    ASSERT_TRUE(gif->Mask(false));
    // The transparent pixel gives a mask grey of 255, fully transparent.
    EXPECT_EQ(gif->Mask(false)->Graphics()->Pixel(0, 0).Red(), 255);
}

TEST(Picture, OpenGivesNilForMissingOrUnreadableFiles) {
    const std::string dir = svtest::makeTempDir("bad");
    // A missing file, bytes that are not an image, and a folder all give nil.
    EXPECT_TRUE(openPath(dir + "/missing.png").isNil());
    const unsigned char junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_TRUE(openPath(writeBytes("junk.png", junk, sizeof junk)).isNil());
    EXPECT_TRUE(openPath(dir).isNil());
}

TEST(Picture, SaveAsPngKeepsTheMaskAsAlpha) {
    auto p = pf::Picture::create(2, 1);
    p->Graphics()->setPixel(0, 0, pf::RGB(255, 0, 0));
    p->Mask()->Graphics()->setPixel(1, 0, pf::RGB(255, 255, 255));
    const std::string path = svtest::makeTempDir("save") + "/out.png";
    // saveAsPng writes the mask as alpha: a black (opaque) mask pixel gives alpha 255 and a white
    // one gives alpha 0.
    ASSERT_TRUE(p->saveAsPng(path));
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 255);
    EXPECT_EQ(qRed(back.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(back.pixel(1, 0)), 0);
}

TEST(Picture, AFrameAndItsMaskAreCutThroughTheMasksGraphics) {
    // A two-frame strip: frame 2 red with a transparent left column.
    auto strip = pf::Picture::create(2, 4);
    // Rows 2 and 3 are frame 2. Only they are painted red, and column 0 of those rows is whitened
    // in the mask.
    strip->Graphics()->setForeColor(pf::RGB(255, 0, 0));
    strip->Graphics()->FillRect(0, 2, 2, 2);
    strip->Mask(true)->Graphics()->setForeColor(pf::RGB(255, 255, 255));
    strip->Mask(true)->Graphics()->FillRect(0, 2, 1, 2);
    auto frame = pf::Picture::create(2, 2);
    // The arguments are destination x, y, width and height, then source x, y, width and height, so
    // this copies the 2 x 2 block at (0, 2) into the whole frame.
    frame->Graphics()->DrawPicture(strip, 0, 0, 2, 2, 0, 2, 2, 2);
    // The frame's mask is filled by drawing the strip's mask through the mask's own Graphics; the
    // asserts below show its greys arrive unchanged.
    frame->Mask(true)->Graphics()->DrawPicture(strip->Mask(false), 0, 0, 2, 2, 0, 2, 2, 2);
    EXPECT_EQ(frame->Graphics()->Pixel(1, 1), pf::RGB(255, 0, 0));
    EXPECT_EQ(frame->Mask(false)->Graphics()->Pixel(0, 0), pf::RGB(255, 255, 255));
    EXPECT_EQ(frame->Mask(false)->Graphics()->Pixel(1, 0), pf::RGB(0, 0, 0));
    // Drawn over blue, the transparent column shows the blue.
    auto target = pf::Picture::create(2, 2);
    target->Graphics()->setForeColor(pf::RGB(0, 0, 255));
    target->Graphics()->FillRect(0, 0, 2, 2);
    // Column 0 of the frame's mask is white, so drawing over blue leaves blue there and red in
    // column 1.
    target->Graphics()->DrawPicture(frame, 0, 0);
    EXPECT_EQ(target->Graphics()->Pixel(0, 1), pf::RGB(0, 0, 255));
    EXPECT_EQ(target->Graphics()->Pixel(1, 1), pf::RGB(255, 0, 0));
}

TEST(Picture, PixelSurfaceReadsAndWritesExceptBelowDepth16) {
    // At depth 16 the picture has a surface. Writes outside 0..2 are ignored, and reads outside
    // give black.
    auto p = pf::Picture::create(3, 3, 16);
    auto s = p->RGBSurface();
    ASSERT_TRUE(s);
    s->setPixel(2, 2, pf::RGB(1, 2, 3));
    s->setPixel(3, 0, pf::RGB(1, 2, 3));  // outside: nothing
    EXPECT_EQ(p->Graphics()->Pixel(2, 2), pf::RGB(1, 2, 3));
    EXPECT_EQ(s->Pixel(0, 0), pf::RGB(255, 255, 255));
    EXPECT_EQ(s->Pixel(-1, 0), pf::RGB(0, 0, 0));
    auto shallow = pf::Picture::create(3, 3, 8);
    // At depth 8 there is no colour surface, but the mask still has one, and its writes show
    // through the mask's Graphics.
    EXPECT_FALSE(shallow->RGBSurface());
    ASSERT_TRUE(shallow->Mask(true)->RGBSurface());
    shallow->Mask(true)->RGBSurface()->setPixel(1, 1, pf::RGB(200, 200, 200));
    EXPECT_EQ(shallow->Mask(false)->Graphics()->Pixel(1, 1), pf::RGB(200, 200, 200));
}

TEST(Picture, SetPixelsCopiesAWholeSurfaceOfTheSameSize) {
    auto from = pf::Picture::create(2, 2);
    from->RGBSurface()->setPixel(0, 0, pf::RGB(30, 60, 90));
    from->RGBSurface()->setPixel(1, 1, pf::RGB(1, 2, 3));
    auto to = pf::Picture::create(2, 2);
    auto surface = to->RGBSurface();
    // setPixels copies between surfaces of the same size and returns true. Afterwards the two
    // pictures share no pixels, as the later writes check.
    ASSERT_TRUE(surface->setPixels(*from->RGBSurface()));
    EXPECT_EQ(surface->Pixel(0, 0), pf::RGB(30, 60, 90));
    EXPECT_EQ(surface->Pixel(1, 0), pf::RGB(255, 255, 255));
    EXPECT_EQ(surface->Pixel(1, 1), pf::RGB(1, 2, 3));
    // Each keeps its own pixels afterwards, whichever side is written.
    from->RGBSurface()->setPixel(1, 0, pf::RGB(9, 9, 9));
    to->Graphics()->setForeColor(pf::RGB(4, 4, 4));
    to->Graphics()->FillRect(1, 1, 1, 1);
    EXPECT_EQ(surface->Pixel(1, 0), pf::RGB(255, 255, 255));
    EXPECT_EQ(from->RGBSurface()->Pixel(1, 1), pf::RGB(1, 2, 3));
    EXPECT_EQ(surface->Pixel(1, 1), pf::RGB(4, 4, 4));
}

TEST(Picture, SetPixelsIntoAMaskKeepsTheGreyAndRefusesAnotherSize) {
    auto colour = pf::Picture::create(2, 1);
    colour->RGBSurface()->setPixel(0, 0, pf::RGB(30, 60, 90));
    // Copying colour into a mask stores grey: (30, 60, 90) becomes 54 in all three channels, and
    // the untouched white stays white.
    auto masked = pf::Picture::create(2, 1);
    auto mask = masked->Mask(true)->RGBSurface();
    ASSERT_TRUE(mask->setPixels(*colour->RGBSurface()));
    EXPECT_EQ(mask->Pixel(0, 0), pf::RGB(54, 54, 54));
    EXPECT_EQ(mask->Pixel(1, 0), pf::RGB(255, 255, 255));
    auto other = pf::Picture::create(3, 1);
    // A 3 x 1 source into a 2 x 1 mask is refused with false, and the mask is left as it was.
    EXPECT_FALSE(mask->setPixels(*other->RGBSurface()));
    EXPECT_EQ(mask->Pixel(0, 0), pf::RGB(54, 54, 54));
}

TEST(Picture, PixelsSetWholeShowAtTheNextDraw) {
    auto picture = pf::Picture::create(1, 1);
    // Mask(true) gives an opaque mask, so the still-white picture draws white first.
    picture->Mask(true);
    auto canvas = pf::Picture::create(1, 1);
    canvas->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(canvas->Graphics()->Pixel(0, 0), pf::RGB(255, 255, 255));
    auto red = pf::Picture::create(1, 1);
    red->Graphics()->setForeColor(pf::RGB(200, 0, 0));
    red->Graphics()->FillRect(0, 0, 1, 1);
    // Replacing the pixels must invalidate what the first draw used, so the second draw shows the
    // new red.
    ASSERT_TRUE(picture->RGBSurface()->setPixels(*red->RGBSurface()));
    canvas->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(canvas->Graphics()->Pixel(0, 0), pf::RGB(200, 0, 0));
}

}  // namespace

namespace {

// A large opaque JPEG with a different colour in each corner region.
std::string writeLargeJpeg(const std::string& name, int width, int height) {
    // The top-left quarter is red and the bottom-right quarter green, over a dark background; the
    // tests check only the red corner.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width, height, QColor(20, 40, 60));
    p.fillRect(0, 0, width / 2, height / 2, QColor(200, 30, 30));
    p.fillRect(width / 2, height / 2, width / 2, height / 2, QColor(30, 200, 30));
    p.end();
    const std::string path = svtest::makeTempDir("pictures") + "/" + name;
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG"));
    return path;
}

// Runs the event loop until `done` or two seconds have passed.
template <class Done>
void runUntil(Done done) {
    QElapsedTimer t;
    t.start();
    // Polls until done returns true or two seconds pass; the caller's asserts then report which of
    // the two happened.
    while (!done() && t.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// The picture drawn whole at a size into a new picture.
pf::Ref<pf::Picture> drawnAt(const pf::Ref<pf::Picture>& picture, int width, int height) {
    auto target = pf::Picture::create(width, height);
    // The source rectangle is the whole picture and the destination the whole target, so the
    // picture is scaled to width x height.
    target->Graphics()->DrawPicture(picture, 0, 0, width, height, 0, 0, picture->Width(),
                                    picture->Height());
    return target;
}

bool samePixels(const pf::Ref<pf::Picture>& a, const pf::Ref<pf::Picture>& b) {
    // Compares only within a's size, so b must be at least as large.
    auto sa = a->RGBSurface(), sb = b->RGBSurface();
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            if (sa->Pixel(x, y) != sb->Pixel(x, y)) return false;
        }
    }
    return true;
}

class ReleaseDelay : public testing::Test {
protected:
    // Sets a delay of 50 before each test and restores 0 afterwards, so the setting does not carry
    // into other tests.
    void SetUp() override { pf::Picture::setReleaseDelay(50); }
    void TearDown() override { pf::Picture::setReleaseDelay(0); }
};

}  // namespace

// A window's backdrop is drawn through scaled copies: its full-size pixels are let go after use
// and read again, the same, when another size is drawn.
TEST_F(ReleaseDelay, ALargeDrawnOnlyPictureLetsItsPixelsGoAndReadsThemAgain) {
    const std::string path = writeLargeJpeg("large.jpg", 1280, 820);
    auto picture = openPath(path);
    ASSERT_TRUE(picture);
    // A JPEG file is read when it is drawn, not when it is opened.
    EXPECT_FALSE(picture->pixelsInMemory());
    auto first = drawnAt(picture, 300, 200);
    EXPECT_TRUE(picture->pixelsInMemory());
    // With no further use after the delay, the pixels are dropped, while Width and Height stay
    // known.
    runUntil([&] { return !picture->pixelsInMemory(); });
    EXPECT_FALSE(picture->pixelsInMemory());
    EXPECT_EQ(picture->Width(), 1280);
    EXPECT_EQ(picture->Height(), 820);
    auto again = drawnAt(picture, 300, 200);
    EXPECT_TRUE(picture->pixelsInMemory());
    // Reading the file again gives the same pixels, so the two 300 x 200 drawings match exactly.
    EXPECT_TRUE(samePixels(first, again));
    const pf::Color corner = again->Graphics()->Pixel(10, 10);  // red, within the JPEG's loss
    EXPECT_GT(corner.Red(), 180);
    EXPECT_LT(corner.Green(), 60);
    // Used again and again, the pixels stay.
    for (int i = 0; i < 10; ++i) {
        // Each draw comes soon after the previous one, so repeated use keeps the pixels in memory
        // throughout.
        drawnAt(picture, 30, 20);
        QCoreApplication::processEvents();
        QThread::msleep(10);
        EXPECT_TRUE(picture->pixelsInMemory()) << i;
    }
    runUntil([&] { return !picture->pixelsInMemory(); });
    EXPECT_FALSE(picture->pixelsInMemory());
    // Scaled smoothly after the release: read again too.
    auto smooth = picture->scaled(64, 41);
    ASSERT_TRUE(smooth);
    EXPECT_EQ(smooth->Width(), 64);
}

// A large picture holds exactly the decoder's pixels, read first or again after a release, and can
// be written like any other; the pictures of one file stay apart.
TEST_F(ReleaseDelay, ALargePictureHoldsTheDecodersPixelsAndCanBeWritten) {
    const std::string path = writeLargeJpeg("exact.jpg", 1500, 900);
    // The file decoded directly by Qt is the reference. same samples every third column and every
    // seventh row and compares colour without alpha.
    const QImage decoded =
        QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(1500, 900));
    auto same = [&](const pf::Ref<pf::Picture>& picture) {
        auto surface = picture->RGBSurface();
        for (int y = 0; y < 900; y += 7) {
            for (int x = 0; x < 1500; x += 3) {
                if (surface->Pixel(x, y) != pf::Color(decoded.pixel(x, y) & 0xFFFFFF)) return false;
            }
        }
        return true;
    };
    auto drawn = openPath(path);
    ASSERT_TRUE(drawn);
    drawnAt(drawn, 30, 20);
    runUntil([&] { return !drawn->pixelsInMemory(); });
    ASSERT_FALSE(drawn->pixelsInMemory());
    // RGBSurface on a released picture reads the file again, and the pixels equal Qt's decoding.
    EXPECT_TRUE(same(drawn));  // read again
    auto written = openPath(path);
    // written and other come from the same file, yet the fill into written must not show in other,
    // either before or after written is destroyed.
    auto other = openPath(path);
    ASSERT_TRUE(written && other);
    EXPECT_TRUE(same(written));
    written->Graphics()->setForeColor(pf::RGB(1, 2, 3));
    written->Graphics()->FillRect(1400, 800, 100, 100);
    EXPECT_EQ(written->Graphics()->Pixel(1499, 899), pf::RGB(1, 2, 3));
    EXPECT_TRUE(same(other));
    written = nullptr;  // its pixels go back to the system
    EXPECT_TRUE(same(other));
}

// Small pictures, and a large one that is written or whose pixels are handed out, keep theirs.
TEST_F(ReleaseDelay, PicturesThatMayBeWrittenOrAreSmallKeepTheirPixels) {
    const std::string large = writeLargeJpeg("large.jpg", 1280, 820);
    const std::string small = writeLargeJpeg("small.jpg", 200, 100);
    auto smallPicture = openPath(small);
    auto written = openPath(large);
    auto surfaced = openPath(large);
    auto masked = openPath(large);
    auto drawn = openPath(large);
    ASSERT_TRUE(smallPicture && written && surfaced && masked && drawn);
    written->Graphics()->setForeColor(pf::RGB(1, 2, 3));
    written->Graphics()->FillRect(0, 0, 4, 4);
    // A handed-out surface, a new mask or a drawing through Graphics each keeps a large picture's
    // pixels. Only drawn, used just as a DrawPicture source, releases them, and the 200 x 100
    // picture keeps its pixels for being small.
    EXPECT_TRUE(surfaced->RGBSurface());
    EXPECT_TRUE(masked->Mask(true));
    for (const auto& p : {smallPicture, written, surfaced, masked, drawn})
        drawnAt(p, 20, 10);
    runUntil([&] { return !drawn->pixelsInMemory(); });
    EXPECT_FALSE(drawn->pixelsInMemory());
    for (const auto& p : {smallPicture, written, surfaced, masked})
        EXPECT_TRUE(p->pixelsInMemory());
    // written still shows its fill, which reading the file again would have lost.
    EXPECT_EQ(written->Graphics()->Pixel(1, 1), pf::RGB(1, 2, 3));
}

// A file gone meanwhile: the picture draws nothing and keeps its size.
TEST_F(ReleaseDelay, AFileGoneMeanwhileDrawsNothing) {
    const std::string path = writeLargeJpeg("gone.jpg", 1280, 820);
    auto picture = openPath(path);
    ASSERT_TRUE(picture);
    drawnAt(picture, 10, 10);
    runUntil([&] { return !picture->pixelsInMemory(); });
    ASSERT_FALSE(picture->pixelsInMemory());
    // With the pixels already released, removing the file leaves nothing to read again.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    auto target = drawnAt(picture, 10, 10);
    // The target stays white, the size stays 1280, and scaled returns nil.
    EXPECT_EQ(target->Graphics()->Pixel(5, 5), pf::RGB(255, 255, 255));
    EXPECT_EQ(picture->Width(), 1280);
    EXPECT_FALSE(picture->scaled(10, 10));
}

// Its scaled copies come straight from the file, never holding its whole pixels, and are what
// drawing the whole picture at each size gives; a picture in memory is drawn at each size.
TEST_F(ReleaseDelay, ScaledCopiesOfALargeJpegComeFromTheFileInOnePass) {
    const std::string path = writeLargeJpeg("copies.jpg", 1280, 820);
    auto lazy = openPath(path);
    auto inMemory = openPath(path);
    ASSERT_TRUE(lazy && inMemory);
    EXPECT_EQ(lazy->Width(), 1280);
    EXPECT_EQ(lazy->Height(), 820);
    // Asking for the surface keeps inMemory's pixels, so it takes the drawing path while lazy is
    // read from the file.
    inMemory->RGBSurface();  // its pixels kept from now on
    // {0, 3} has a zero width and gets nil in both lists; {1500, 961} is larger than the source.
    const std::vector<pf::Picture::Size> sizes{{640, 410}, {301, 199}, {0, 3}, {1500, 961}};
    const auto copies = pf::Picture::drawnAt(lazy, sizes);
    // Making all four copies from the file did not leave lazy's whole pixels in memory.
    EXPECT_FALSE(lazy->pixelsInMemory());
    const auto fromMemory = pf::Picture::drawnAt(inMemory, sizes);
    ASSERT_EQ(copies.size(), 4u);
    ASSERT_EQ(fromMemory.size(), 4u);
    EXPECT_FALSE(copies[2]);
    EXPECT_FALSE(fromMemory[2]);
    for (std::size_t i : {0u, 1u, 3u}) {
        ASSERT_TRUE(copies[i] && fromMemory[i]) << i;
        EXPECT_EQ(copies[i]->Width(), sizes[i].width);
        EXPECT_EQ(copies[i]->Height(), sizes[i].height);
        const auto drawn = drawnAt(inMemory, sizes[i].width, sizes[i].height);
        // Copies from the file and copies from memory each match the whole picture drawn at that
        // size, pixel for pixel.
        EXPECT_TRUE(samePixels(copies[i], drawn)) << i;
        EXPECT_TRUE(samePixels(fromMemory[i], drawn)) << i;
    }
    const pf::Color corner = copies[0]->Graphics()->Pixel(10, 10);  // red, within the JPEG's loss
    EXPECT_GT(corner.Red(), 180);
    EXPECT_LT(corner.Green(), 60);
    // A null picture still gives one entry per requested size.
    EXPECT_TRUE(pf::Picture::drawnAt(nullptr, sizes).size() == 4u);
}
