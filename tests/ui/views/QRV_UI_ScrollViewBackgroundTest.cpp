#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"
#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/FileOpenings.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using pf::testsupport::FileOpenings;
using pf::testsupport::RecordingGraphics;
using viewstest::ScrollView;

struct BackgroundCase {
    const char* name;
    int pictureW, pictureH;
    int viewW, viewH;
    int mode, alignH, alignV;
    const char* drawn;  // "x,y wxh" of the picture drawn
};

// The position and size of a picture drawing: "DrawPicture x,y wxh".
std::string placed(const pf::testsupport::RecordingGraphics::Call& c) {
    return std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

class Background : public testing::TestWithParam<BackgroundCase> {};

TEST_P(Background, ThePictureIsSizedByTheModeAndPlacedByTheAlignment) {
    const auto& c = GetParam();
    ScrollView view;
    view.backgroundImage = pf::Picture::create(c.pictureW, c.pictureH);
    view.backgroundImageScaleMode = c.mode;
    view.backgroundImageAlignH = c.alignH;
    view.backgroundImageAlignV = c.alignV;
    RecordingGraphics g(c.viewW, c.viewH);
    view.drawBackground(g.g());
    const auto pictures = g.calls("DrawPicture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(placed(pictures[0]), c.drawn);
    EXPECT_TRUE(g.calls("FillRect").empty());
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, Background,
    testing::Values(
        BackgroundCase{"WholeVisibleCentred", 1000, 500, 600, 400, 6, 0, 0, "0,50 600x300"},
        BackgroundCase{"WholeVisibleBottom", 1000, 500, 600, 400, 6, 0, 2, "0,100 600x300"},
        BackgroundCase{"CoverCentred", 1000, 500, 600, 400, 7, 0, 0, "-100,0 800x400"},
        BackgroundCase{"CoverTop", 1000, 500, 600, 400, 7, 0, -1, "-100,0 800x400"},
        BackgroundCase{"CoverStart", 1000, 500, 600, 400, 7, 1, 1, "0,0 800x400"},
        BackgroundCase{"NaturalBottomRight", 100, 50, 600, 400, 0, 2, 2, "500,350 100x50"},
        BackgroundCase{"NaturalOtherAlignment", 100, 50, 600, 400, 0, -1, 5, "0,0 100x50"},
        BackgroundCase{"NaturalCentred", 100, 50, 600, 400, 0, 0, 0, "250,175 100x50"},
        BackgroundCase{"ToTheWidth", 100, 50, 600, 400, 1, 0, 0, "0,175 600x50"},
        BackgroundCase{"ToTheHeight", 100, 50, 600, 400, 2, 0, 0, "250,0 100x400"},
        BackgroundCase{"Stretched", 100, 50, 600, 400, 3, 0, 0, "0,0 600x400"},
        BackgroundCase{"OtherModeStretches", 100, 50, 600, 400, 9, 0, 0, "0,0 600x400"},
        BackgroundCase{"FillTheWidth", 100, 50, 600, 400, 4, 0, 0, "0,50 600x300"},
        BackgroundCase{"FillTheHeight", 100, 50, 600, 400, 5, 0, 0, "-100,0 800x400"},
        BackgroundCase{"FillTheWidthRounded", 3, 2, 10, 10, 4, 0, 0, "0,1 10x7"},
        BackgroundCase{"EqualRatiosVisible", 300, 200, 600, 400, 6, 0, 0, "0,0 600x400"},
        BackgroundCase{"EqualRatiosCover", 300, 200, 600, 400, 7, 0, 0, "0,0 600x400"},
        BackgroundCase{"OddOverflowCentred", 1000, 500, 601, 400, 7, 0, 0, "-99,0 800x400"}),
    [](const auto& info) { return info.param.name; });

TEST(Background, WithoutAPictureTheWholeViewIsWhite) {
    ScrollView view;
    RecordingGraphics g(60, 40);
    g.g().setForeColor(pf::Color(0x123456));
    view.drawBackground(g.g());
    EXPECT_EQ(g.lines(), (std::vector<std::string>{"FillRect 0,0 60x40"}));
    EXPECT_EQ(g.calls("FillRect")[0].color.value(), 0xFFFFFFu);
}

TEST(Background, AGraphicsWithoutWidthOrHeightDrawsNeitherBackgroundNorBorder) {
    ScrollView view;
    for (auto [w, h] : {std::pair{0, 40}, {60, 0}}) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        view.drawBorder(g.g());
        EXPECT_TRUE(g.calls().empty()) << w << "x" << h;
    }
}

// A picture of one colour.
pf::Ref<pf::Picture> plain(int w, int h, uint32_t rgb) {
    auto p = pf::Picture::create(w, h);
    p->Graphics()->setForeColor(pf::Color(rgb));
    p->Graphics()->FillRect(0, 0, w, h);
    return p;
}

TEST(Background, TheScaledPictureIsKeptPerPictureAndSize) {
    ScrollView view;
    view.backgroundImage = plain(1000, 500, 0xC00000);
    view.backgroundImageScaleMode = 7;
    const auto drawn = [&](int w, int h) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        const auto call = g.calls("DrawPicture").at(0);
        return std::pair{call.picture,
                         placed(call) + " " + std::to_string(g.g().Pixel(5, 5).value())};
    };
    const auto first = drawn(600, 400);
    EXPECT_EQ(first.second, "-100,0 800x400 12582912");
    EXPECT_EQ(drawn(600, 400).first, first.first);
    EXPECT_EQ(drawn(700, 500).second, "-150,0 1000x500 12582912");
    view.backgroundImage = plain(1000, 500, 0x0000C0);
    EXPECT_EQ(drawn(700, 500).second, "-150,0 1000x500 192");
}

TEST(Background, ViewsDrawingOnePictureAtOneSizeShareTheScaledCopy) {
    const auto backdrop = plain(1000, 500, 0xC00000);
    const auto drawnPicture = [](ScrollView& view, int w, int h) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        return g.calls("DrawPicture").at(0).picture;
    };
    ScrollView first, second, other;
    for (ScrollView* view : {&first, &second, &other}) {
        view->backgroundImage = backdrop;
        view->backgroundImageScaleMode = 7;
    }
    const auto shared = drawnPicture(first, 600, 400);
    EXPECT_EQ(drawnPicture(second, 600, 400), shared);
    EXPECT_NE(drawnPicture(other, 700, 500), shared);
    // Another picture of the same size is scaled on its own.
    other.backgroundImage = plain(1000, 500, 0x0000C0);
    EXPECT_NE(drawnPicture(other, 600, 400), shared);
}

TEST(Background, TheScaledPictureShowsThePicture) {
    ScrollView view;
    auto picture = pf::Picture::create(20, 10);
    picture->Graphics()->setForeColor(pf::Color(0x0000C0));
    picture->Graphics()->FillRect(0, 0, 10, 10);
    picture->Graphics()->setForeColor(pf::Color(0xC00000));
    picture->Graphics()->FillRect(10, 0, 10, 10);
    view.backgroundImage = picture;
    view.backgroundImageScaleMode = 3;
    auto target = pf::Picture::create(200, 50);
    view.drawBackground(*target->Graphics());
    EXPECT_EQ(target->Graphics()->Pixel(5, 25).value(), 0x0000C0u);
    EXPECT_EQ(target->Graphics()->Pixel(195, 25).value(), 0xC00000u);
}

// A picture of four colours side by side: any other size of it shows its own stripes' widths.
pf::Ref<pf::Picture> striped(int w, int h) {
    auto p = pf::Picture::create(w, h);
    const uint32_t colours[] = {0xC00000, 0x00C000, 0x0000C0, 0xC0C000};
    for (int i = 0; i < 4; ++i) {
        p->Graphics()->setForeColor(pf::Color(colours[i]));
        p->Graphics()->FillRect(i * w / 4, 0, w / 4, h);
    }
    return p;
}

// The picture drawn straight at a place and size into a new picture of the area's size.
pf::Ref<pf::Picture> drawnStraight(const pf::Ref<pf::Picture>& picture, int areaW, int areaH, int x,
                                   int y, int w, int h) {
    auto target = pf::Picture::create(areaW, areaH);
    auto copy = pf::Picture::create(w, h);
    copy->Graphics()->DrawPicture(picture, 0, 0, w, h, 0, 0, picture->Width(), picture->Height());
    target->Graphics()->DrawPicture(copy, x, y);
    return target;
}

bool samePixels(const pf::Ref<pf::Picture>& a, const pf::Ref<pf::Picture>& b) {
    auto sa = a->RGBSurface(), sb = b->RGBSurface();
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            if (sa->Pixel(x, y) != sb->Pixel(x, y)) return false;
        }
    }
    return true;
}

// While a view changes size, the copy it had stands in, drawn scaled; once the sizes settle
// (a quiet time, or at once when asked) the exact copy is made and the view asks to be drawn
// again, and then shows what drawing the picture straight at that size shows.
TEST(Background, AResizedViewDrawsTheNearestCopyScaledUntilTheSizesSettle) {
    for (const bool waitForQuiet : {false, true}) {
        ScrollView view;
        view.backgroundImage = striped(1000, 500);
        view.backgroundImageScaleMode = 7;
        RecordingGraphics before(600, 400);
        view.drawBackground(before.g());
        const auto first = before.calls("DrawPicture").at(0);
        EXPECT_EQ(RecordingGraphics::line(first), "DrawPicture -100,0 800x400 <- 0,0 800x400");

        RecordingGraphics resized(700, 450);
        view.drawBackground(resized.g());
        const auto standIn = resized.calls("DrawPicture").at(0);
        EXPECT_EQ(standIn.picture, first.picture);
        EXPECT_EQ(RecordingGraphics::line(standIn), "DrawPicture -100,0 900x450 <- 0,0 800x400");
        const int refreshes = view.refreshes;
        if (waitForQuiet) {
            QElapsedTimer clock;
            clock.start();
            while (view.refreshes == refreshes && clock.elapsed() < 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
        } else {
            QRV_UI_ScrollView::settleBackdrops();
        }
        EXPECT_EQ(view.refreshes, refreshes + 1) << waitForQuiet;

        RecordingGraphics settled(700, 450);
        view.drawBackground(settled.g());
        const auto exact = settled.calls("DrawPicture").at(0);
        EXPECT_EQ(RecordingGraphics::line(exact), "DrawPicture -100,0 900x450 <- 0,0 900x450");
        EXPECT_TRUE(samePixels(settled.picture(),
                               drawnStraight(view.backgroundImage, 700, 450, -100, 0, 900, 450)));
    }
}

// A view whose backdrop follows its height (stretched whole, or to the height only) drawn at
// another height draws it at that height: the copy it had stands in, then the copy of that size.
// Each drawing is told by its line and the colour of the view's bottom row at the picture's left
// (12582912, the first stripe's red, where the picture reaches down to it).
TEST(Background, AViewMadeTallerOrShorterDrawsItsStretchedPictureAtTheNewHeight) {
    struct Case {
        const char* name;
        int mode;
        int toW, toH;  // from 600 x 400
        const char* first;
        const char* standIn;
        const char* settled;
    };
    const Case cases[] = {
        {"stretched, taller", 3, 600, 500, "DrawPicture 0,0 600x400 <- 0,0 600x400 12582912",
         "DrawPicture 0,0 600x500 <- 0,0 600x400 12582912",
         "DrawPicture 0,0 600x500 <- 0,0 600x500 12582912"},
        {"stretched, shorter", 3, 600, 300, "DrawPicture 0,0 600x400 <- 0,0 600x400 12582912",
         "DrawPicture 0,0 600x300 <- 0,0 600x400 12582912",
         "DrawPicture 0,0 600x300 <- 0,0 600x300 12582912"},
        {"to the height, taller", 2, 600, 500, "DrawPicture 250,0 100x400 <- 0,0 100x400 12582912",
         "DrawPicture 250,0 100x500 <- 0,0 100x400 12582912",
         "DrawPicture 250,0 100x500 <- 0,0 100x500 12582912"},
        {"to the height, shorter", 2, 600, 300, "DrawPicture 250,0 100x400 <- 0,0 100x400 12582912",
         "DrawPicture 250,0 100x300 <- 0,0 100x400 12582912",
         "DrawPicture 250,0 100x300 <- 0,0 100x300 12582912"},
        {"to the height, wider and taller", 2, 700, 500,
         "DrawPicture 250,0 100x400 <- 0,0 100x400 12582912",
         "DrawPicture 300,0 100x500 <- 0,0 100x400 12582912",
         "DrawPicture 300,0 100x500 <- 0,0 100x500 12582912"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView view;
        view.backgroundImage = striped(100, 50);
        view.backgroundImageScaleMode = c.mode;
        const auto drawn = [&view](int w, int h) {
            view.setBounds(0, 0, w, h);
            RecordingGraphics g(w, h);
            view.drawBackground(g.g());
            const auto pictures = g.calls("DrawPicture");
            if (pictures.size() != 1) return "drawings: " + std::to_string(pictures.size());
            return RecordingGraphics::line(pictures[0]) + " " +
                   std::to_string(g.g().Pixel(pictures[0].x, h - 1).value());
        };
        EXPECT_EQ(drawn(600, 400), c.first);
        EXPECT_EQ(drawn(c.toW, c.toH), c.standIn);
        QRV_UI_ScrollView::settleBackdrops();
        EXPECT_EQ(drawn(c.toW, c.toH), c.settled);
    }
}

// When the views change size, the copies of their old sizes go before those of the new sizes are
// made: the two never take memory together.
TEST(Background, TheCopiesOfOldSizesGoBeforeTheNewOnesAreMade) {
    using pf::detail::NativeBridge;
    ScrollView shown, hidden;
    const auto backdrop = striped(1000, 500);
    for (ScrollView* view : {&shown, &hidden}) {
        view->backgroundImage = backdrop;
        view->backgroundImageScaleMode = 7;
    }
    shown.setBounds(0, 0, 600, 400);   // copies 800 x 400
    hidden.setBounds(0, 0, 500, 440);  // and 880 x 440
    auto target = pf::Picture::create(700, 450);
    shown.drawBackground(*target->Graphics()->Clip(0, 0, 600, 400));
    shown.setBounds(0, 0, 700, 450);   // 900 x 450
    hidden.setBounds(0, 0, 640, 480);  // 960 x 480
    shown.drawBackground(*target->Graphics());
    const std::int64_t standingIn = NativeBridge::pictureBytes();
    NativeBridge::resetPictureBytesPeak();
    QRV_UI_ScrollView::settleBackdrops();
    // 4 bytes a pixel: 900 x 450 + 960 x 480 made, 800 x 400 + 880 x 440 gone.
    EXPECT_EQ(NativeBridge::pictureBytes() - standingIn, 634400);
    EXPECT_EQ(NativeBridge::pictureBytesPeak(), NativeBridge::pictureBytes());
    RecordingGraphics settled(640, 480);
    hidden.drawBackground(settled.g());
    EXPECT_EQ(RecordingGraphics::line(settled.calls("DrawPicture").at(0)),
              "DrawPicture -160,0 960x480 <- 0,0 960x480");
}

// A 1600x1000 JPEG file, large enough to be read by scanlines: red at the top left, green at the
// bottom right, blue-grey elsewhere; its path, empty when it could not be written.
QString quartersJpeg(const char* dirName) {
    QImage quarters(1600, 1000, QImage::Format_RGB32);
    quarters.fill(QColor(20, 40, 60));
    QPainter painter(&quarters);
    painter.fillRect(0, 0, 800, 500, QColor(200, 30, 30));
    painter.fillRect(800, 500, 800, 500, QColor(30, 200, 30));
    painter.end();
    const QString path = QString::fromStdString(svtest::makeTempDir(dirName) + "/quarters.jpg");
    return quarters.save(path, "JPEG") ? path : QString();
}

// Draws the JPEG file as the cover of a 500x450 view into `target`, reading the file on the
// spot; answers the opens and closes of the file that the reading gave.
int drawCountingOpenings(const QString& path, pf::Graphics& target) {
    auto picture = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ScrollView view;
    view.backgroundImage = picture;
    view.backgroundImageScaleMode = 7;
    view.setBounds(0, 0, 500, 450);
    FileOpenings openings(path.toStdString());
    view.drawBackground(target);
    return openings.count();
}

// Two views covered by the backdrop: 600x400 (a 640x400 copy at -20,0) and 500x450 (a 720x450
// copy at -110,0).
void coverTwoViews(ScrollView& wide, ScrollView& tall, const pf::Ref<pf::Picture>& backdrop) {
    for (ScrollView* view : {&wide, &tall}) {
        view->backgroundImage = backdrop;
        view->backgroundImageScaleMode = 7;
    }
    wide.setBounds(0, 0, 600, 400);
    tall.setBounds(0, 0, 500, 450);
}

// The quarters drawn into the 500x450 view: red at its top left, green at its bottom right.
void expectQuarterCorners(pf::Graphics& g) {
    const pf::Color topLeft = g.Pixel(10, 10);
    const pf::Color bottomRight = g.Pixel(490, 440);
    EXPECT_GT(topLeft.Red(), 180);
    EXPECT_LT(topLeft.Green(), 60);
    EXPECT_GT(bottomRight.Green(), 180);
    EXPECT_LT(bottomRight.Red(), 60);
}

// The first drawing of a large JPEG backdrop makes the copies of every view that draws it, shown
// or not, from one read of the file: a view drawn later finds its copy ready.
TEST(Background, TheFirstDrawingMakesTheCopiesOfEveryViewFromOneReadOfTheFile) {
    const QString path = quartersJpeg("backdrop");
    ASSERT_FALSE(path.isEmpty());
    auto backdrop = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ASSERT_TRUE(backdrop);

    ScrollView shown, hidden;
    coverTwoViews(shown, hidden, backdrop);
    auto shownTarget = pf::Picture::create(600, 400);
    shown.drawBackground(*shownTarget->Graphics());
    EXPECT_FALSE(backdrop->pixelsInMemory());
    // The file is not read again: the hidden view's copy (720x450 at -110,0) is there already.
    ASSERT_TRUE(QFile::remove(path));
    RecordingGraphics hiddenTarget(500, 450);
    hidden.drawBackground(hiddenTarget.g());
    const auto call = hiddenTarget.calls("DrawPicture").at(0);
    EXPECT_EQ(RecordingGraphics::line(call), "DrawPicture -110,0 720x450 <- 0,0 720x450");
    expectQuarterCorners(hiddenTarget.g());
    EXPECT_GT(shownTarget->Graphics()->Pixel(10, 10).Red(), 180);
}

// The copies read ahead, on a worker thread, are the ones the views draw: the file is not needed
// when they draw, and they show what a copy made on the spot shows.
TEST(Background, CopiesReadAheadAreTheOnesDrawn) {
    const QString path = quartersJpeg("backdrop-ahead");
    ASSERT_FALSE(path.isEmpty());
    const QString other = path + ".other.jpg";
    ASSERT_TRUE(QFile::copy(path, other));
    auto backdrop = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ASSERT_TRUE(backdrop);

    // Made on the spot, from a second view set of the same file, whose reading opens and closes
    // the file as many times as the reading ahead does.
    auto expected = pf::Picture::create(500, 450);
    const int oneReading = drawCountingOpenings(other, *expected->Graphics());
    ASSERT_GT(oneReading, 0);

    ScrollView first, second;
    coverTwoViews(first, second, backdrop);
    FileOpenings openings(path.toStdString());
    ASSERT_TRUE(openings.watching());
    QRV_UI_ScrollView::readBackdropsAhead();
    // Until the reading is through with the file, however long a loaded machine takes; then the
    // file is gone.
    ASSERT_TRUE(openings.waitFor(oneReading, 20000));
    ASSERT_TRUE(QFile::remove(path));
    auto firstTarget = pf::Picture::create(600, 400);
    first.drawBackground(*firstTarget->Graphics());
    auto secondTarget = pf::Picture::create(500, 450);
    second.drawBackground(*secondTarget->Graphics());
    EXPECT_FALSE(backdrop->pixelsInMemory());
    EXPECT_GT(firstTarget->Graphics()->Pixel(10, 10).Red(), 180);
    for (int y = 0; y < 450; y += 7) {
        for (int x = 0; x < 500; x += 7) {
            ASSERT_EQ(secondTarget->Graphics()->Pixel(x, y).value(),
                      expected->Graphics()->Pixel(x, y).value())
                << x << "," << y;
        }
    }
}

// A reading ahead for the shown views reads their copies only; one for every view then reads
// the hidden views' copies, which they draw without the file.
TEST(Background, TheShownViewsCopiesCanBeReadAheadBeforeTheHiddenOnes) {
    const QString path = quartersJpeg("backdrop-shown-first");
    ASSERT_FALSE(path.isEmpty());
    const QString kept = path + ".kept.jpg";
    ASSERT_TRUE(QFile::copy(path, kept));
    auto backdrop = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ASSERT_TRUE(backdrop);

    // One reading of the file, from its copy.
    auto onTheSpot = pf::Picture::create(500, 450);
    const int oneReading = drawCountingOpenings(kept, *onTheSpot->Graphics());
    ASSERT_GT(oneReading, 0);

    ScrollView shown, hidden;
    coverTwoViews(shown, hidden, backdrop);
    hidden.setVisible(false);
    {
        FileOpenings openings(path.toStdString());
        ASSERT_TRUE(openings.watching());
        QRV_UI_ScrollView::readBackdropsAhead(QRV_UI_ScrollView::BackdropViews::shown);
        ASSERT_TRUE(openings.waitFor(oneReading, 20000));
    }
    ASSERT_TRUE(QFile::remove(path));
    RecordingGraphics shownTarget(600, 400);
    shown.drawBackground(shownTarget.g());
    ASSERT_EQ(shownTarget.calls("DrawPicture").size(), 1u);
    EXPECT_EQ(placed(shownTarget.calls("DrawPicture")[0]), "-20,0 640x400");
    EXPECT_GT(shownTarget.g().Pixel(10, 10).Red(), 180);
    // Without the file, the hidden view has no copy to draw.
    RecordingGraphics missing(500, 450);
    hidden.drawBackground(missing.g());
    EXPECT_TRUE(missing.calls("DrawPicture").empty());

    ASSERT_TRUE(QFile::copy(kept, path));
    {
        FileOpenings openings(path.toStdString());
        ASSERT_TRUE(openings.watching());
        QRV_UI_ScrollView::readBackdropsAhead();
        ASSERT_TRUE(openings.waitFor(oneReading, 20000));
    }
    ASSERT_TRUE(QFile::remove(path));
    RecordingGraphics hiddenTarget(500, 450);
    hidden.drawBackground(hiddenTarget.g());
    ASSERT_EQ(hiddenTarget.calls("DrawPicture").size(), 1u);
    EXPECT_EQ(placed(hiddenTarget.calls("DrawPicture")[0]), "-110,0 720x450");
    expectQuarterCorners(hiddenTarget.g());
    EXPECT_FALSE(backdrop->pixelsInMemory());
}

// Waits until no reading ahead is under way; false when one still was after `ms`.
bool readingsDone(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (QRV_UI_ScrollView::readingBackdrops() && clock.elapsed() < ms)
        QThread::msleep(5);
    return !QRV_UI_ScrollView::readingBackdrops();
}

// A view whose own copy is still being read draws the nearest copy at hand, scaled, instead of
// waiting for it; once the sizes settle it is drawn again, with its own copy.
TEST(Background, AViewWhoseCopyIsStillBeingReadDrawsTheNearestCopyMeanwhile) {
    const QString path = quartersJpeg("backdrop-stand-in");
    ASSERT_FALSE(path.isEmpty());
    auto backdrop = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ASSERT_TRUE(backdrop);
    ScrollView first;
    first.backgroundImage = backdrop;
    first.backgroundImageScaleMode = 7;
    first.setBounds(0, 0, 600, 400);  // a 640x400 copy
    QRV_UI_ScrollView::readBackdropsAhead();
    RecordingGraphics firstTarget(600, 400);
    first.drawBackground(firstTarget.g());
    // A view that has not drawn yet, at a size no copy has, read ahead: the reading takes
    // milliseconds, the drawing right after it microseconds. Tried again at another size should
    // the reading be through before the drawing (a loaded machine may hold the test's thread).
    bool seen = false;
    for (const int height : {450, 455, 460, 465, 470, 475, 480, 485}) {
        ScrollView view;
        view.backgroundImage = backdrop;
        view.backgroundImageScaleMode = 7;
        view.setBounds(0, 0, 500, height);
        QRV_UI_ScrollView::readBackdropsAhead();
        if (!QRV_UI_ScrollView::readingBackdrops()) continue;
        const int width = height * 16 / 10;
        const std::string drawnAt = "DrawPicture " + std::to_string(250 - width / 2) + ",0 " +
                                    std::to_string(width) + "x" + std::to_string(height) + " <- ";
        RecordingGraphics meanwhile(500, height);
        view.drawBackground(meanwhile.g());
        const std::string line = RecordingGraphics::line(meanwhile.calls("DrawPicture").at(0));
        if (line == drawnAt + "0,0 " + std::to_string(width) + "x" + std::to_string(height)) {
            ASSERT_TRUE(readingsDone(20000));
            continue;
        }
        seen = true;
        EXPECT_EQ(line, drawnAt + "0,0 640x400");
        const int refreshes = view.refreshes;
        QRV_UI_ScrollView::settleBackdrops();
        EXPECT_EQ(view.refreshes, refreshes + 1);
        RecordingGraphics settled(500, height);
        view.drawBackground(settled.g());
        EXPECT_EQ(RecordingGraphics::line(settled.calls("DrawPicture").at(0)),
                  drawnAt + "0,0 " + std::to_string(width) + "x" + std::to_string(height));
        expectQuarterCorners(settled.g());
        break;
    }
    EXPECT_TRUE(seen);
}

// A copy read for a size the view no longer has (a window shown at another size than the one it
// opened at) goes once the view's own copy is taken; it is kept only while it can stand in.
TEST(Background, ACopyReadForASizeThatChangedSinceGoesWhenTheViewsOwnIsTaken) {
    using pf::detail::NativeBridge;
    const QString path = quartersJpeg("backdrop-size-changed");
    ASSERT_FALSE(path.isEmpty());
    auto backdrop = pf::Picture::open(pf::FolderItem(pf::String(path.toStdString())));
    ASSERT_TRUE(backdrop);
    ScrollView view;
    view.backgroundImage = backdrop;
    view.backgroundImageScaleMode = 7;
    view.setBounds(0, 0, 600, 400);  // a 640x400 copy
    QRV_UI_ScrollView::readBackdropsAhead();
    view.setBounds(0, 0, 500, 450);  // a 720x450 copy
    QRV_UI_ScrollView::readBackdropsAhead();
    ASSERT_TRUE(readingsDone(20000));
    auto target = pf::Picture::create(500, 450);
    RecordingGraphics g(500, 450);
    const std::int64_t read = NativeBridge::pictureBytes();
    view.drawBackground(*target->Graphics());
    EXPECT_EQ(NativeBridge::pictureBytes() - read, -640 * 400 * 4);
    view.drawBackground(g.g());
    EXPECT_EQ(RecordingGraphics::line(g.calls("DrawPicture").at(0)),
              "DrawPicture -110,0 720x450 <- 0,0 720x450");
    expectQuarterCorners(*target->Graphics());
}

// ---- Border

TEST(Border, TheFrameLiesOnTheOutermostPixels) {
    ScrollView view;
    auto target = pf::Picture::create(50, 40);
    view.drawBorder(*target->Graphics());
    // Between the shadow strips, whether they are drawn or not.
    const auto at = [&](int x, int y) { return target->Graphics()->Pixel(x, y).value(); };
    EXPECT_EQ(at(0, 20), 0x5F5F5Fu);
    EXPECT_EQ(at(49, 20), 0x5F5F5Fu);
    EXPECT_EQ(at(1, 20), 0xFFFFFFu);
    EXPECT_EQ(at(48, 20), 0xFFFFFFu);
    RecordingGraphics g(50, 40);
    view.drawBorder(g.g());
    const auto lines = g.calls("DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_EQ(line.color.value(), 0x5F5F5Fu);
}

TEST(Border, TheShadowStripsAreHalfAsHighAsTheirPicturesAndLeaveTheirSidesOut) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    ScrollView view;
    RecordingGraphics g(200, 100);
    view.drawBorder(g.g());
    pf::KnownFolder::setResourcesPath("");
    // The shipped strips are 64 x 24.
    EXPECT_EQ(g.lines(),
              (std::vector<std::string>{"DrawLine 0,0 +199,+0", "DrawLine 199,0 +0,+99",
                                        "DrawLine 199,99 -199,+0", "DrawLine 0,99 +0,-99",
                                        "DrawPicture 0,0 200x12 <- 20,0 24x24",
                                        "DrawPicture 0,88 200x12 <- 20,0 24x24"}));
}

}  // namespace
