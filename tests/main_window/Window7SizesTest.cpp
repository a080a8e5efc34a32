#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstddef>
#include <cstdint>

#include "platform/gui/NativeBridge.h"
#include "tests/main_window/PagesTest.h"
#include "tests/support/GuiProbe.h"
#include "tournament_views/ScaledPictureCache.h"
#include "ui/views/QRV_UI_ScrollView.h"

namespace {

using pf::detail::NativeBridge;
using pf::testsupport::GuiProbe;

constexpr std::int64_t kMiB = 1024 * 1024;

// The window with the full results at many sizes: the memory its pictures take.
class Sizes : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        open(0, true);
        window->Show();
    }
    void paint() { GuiProbe::widget(*window)->grab(); }
    // The window at the size, its backdrops settled, then every page and detail panel painted.
    void tour(int width, int height) {
        window->setBounds(window->Left(), window->Top(), width, height);
        paint();
        QRV_UI_ScrollView::settleBackdrops();
        for (const char* page : {"calendar", "groups", "stage2", "options"}) {
            window->switchPanel(page);
            paint();
        }
        window->switchPanel("matchdetail");
        for (const char* panel : {"scorers", "events", "statistics", "formations"}) {
            window->switchDetailPanel(panel);
            paint();
        }
    }
    // Twelve sizes within 640 x 560 and 1400 x 1000, no two alike.
    void tourTwelveSizes() {
        for (int k = 1; k <= 12; ++k)
            tour(640 + k * 263 % 761, 560 + k * 151 % 441);
    }
};

// What the pictures keep after many sizes is what one size keeps, give or take the scaled bands
// kept of recent sizes (512 Ki pixels at most, with their masks and drawn images some 4.5 MiB).
TEST_F(Sizes, ManySizesLeaveThePicturesAsLargeAsOneSizeDoes) {
    tour(640, 560);
    tour(1400, 1000);
    const std::int64_t once = NativeBridge::pictureBytes();
    // The same size again keeps nothing more.
    tour(1400, 1000);
    EXPECT_EQ(NativeBridge::pictureBytes(), once);
    tourTwelveSizes();
    tour(1400, 1000);
    EXPECT_LE(NativeBridge::pictureBytes(), once + 5 * kMiB)
        << "once " << once << ", after twelve sizes " << NativeBridge::pictureBytes();
}

// Going from one size to another, the pictures of the old size go before those of the new one
// are made: no size within the largest takes more than the largest, give or take the kept bands.
TEST_F(Sizes, NoSizeWithinTheLargestPeaksAboveIt) {
    tour(640, 560);
    tour(1400, 1000);
    const std::int64_t largest = NativeBridge::pictureBytes();
    NativeBridge::resetPictureBytesPeak();
    tourTwelveSizes();
    EXPECT_LE(NativeBridge::pictureBytesPeak(), largest + 5 * kMiB)
        << "at 1400 x 1000 " << largest << ", peak " << NativeBridge::pictureBytesPeak();
}

// A while after the opening the pages not shown are painted once, so that the first visit of each
// finds its scaled pictures made.
TEST_F(Sizes, APageFirstVisitedAWhileAfterTheOpeningMakesNoPicture) {
    // A size no other test draws at: every picture of it is new.
    window->setBounds(window->Left(), window->Top(), 777, 611);
    paint();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::int64_t before = NativeBridge::pictureBytes();
    const std::size_t scalings = ScaledPictureCache::scalingsMade();
    window->switchPanel("groups");
    paint();
    window->switchPanel("matchdetail");
    paint();
    // No band scaled, no backdrop copied: the toolbar's icons of the page shown take a few KiB,
    // while a band of this width takes some 90 KiB and a backdrop copy more than 1 MiB.
    EXPECT_EQ(ScaledPictureCache::scalingsMade(), scalings);
    EXPECT_LT(NativeBridge::pictureBytes() - before, 64 * 1024);
}

}  // namespace

namespace {

// The pages not shown are painted one canvas a turn of the event loop, so that a click waits for
// one canvas at most; all of them in the end.
TEST_F(Sizes, TheHiddenPagesArePaintedOneCanvasATurnOfTheLoop) {
    QElapsedTimer waited;
    waited.start();
    while (window->hiddenCanvasesPainted() == 0 && waited.elapsed() < 3000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_EQ(window->hiddenCanvasesPainted(), 1);
    int turns = 1;
    for (int before = 1; waited.elapsed() < 6000; ++turns) {
        QCoreApplication::processEvents();
        const int now = window->hiddenCanvasesPainted();
        ASSERT_LE(now - before, 1) << "turn " << turns;
        if (now == before) break;
        before = now;
    }
    // The groups, the second stage, the match detail and the options pages have more than ten.
    EXPECT_GT(window->hiddenCanvasesPainted(), 10);
}

}  // namespace
