/*
 * Checks which of two frame colours the deactivable background draws for each mix of window
 * activation, auto-deactivation, its own enabling and its parent's enabling. It also checks that
 * the background tells its owner about activation and that its paint handler finds the old
 * renderer on. The mouse tests cover window dragging and which owner handlers get a press cycle.
 * Bar builds a window holding a 300 x 100 canvas and a 200 x 30 bar whose skin is a colour strip
 * of kNormal and kInactive. frame() renders the bar and reads one pixel, so each test compares
 * colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "tests/support/CanvasPicture.h"
#include "tests/ui/canvas/TestSkins.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"

namespace {

using namespace canvastest;
using pf::testsupport::CanvasPicture;
using Log = std::vector<std::string>;

// The two colours given to the bar's skin; frame() tells which one a render shows.
const pf::Color kNormal(0x00C000);
const pf::Color kInactive(0xC00000);

struct Bar {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<pf::Canvas> holder = pf::make<pf::Canvas>();
    pf::Ref<QRV_UI_DeactivableBackground> bar = pf::make<QRV_UI_DeactivableBackground>();
    Bar() {
        window->setBounds(100, 100, 300, 100);
        holder->setBounds(0, 0, 300, 100);
        bar->setBounds(10, 10, 200, 30);
        bar->resizeMode = 3;
        bar->sourceImage(colourStrip(8, 6, true, {kNormal, kInactive}));
        window->addControl(holder, "Holder");
        window->addControl(bar, "Bar");
    }
    // (100, 15) is the centre of the 200 x 30 bar.
    pf::Color frame() { return CanvasPicture::render(*bar)->Graphics()->Pixel(100, 15); }
};

struct StateCase {
    bool windowActive, autoDeactivate, enabled;
    int parent;  // 0 none, 1 enabled, 2 disabled
    pf::Color frame;
};

class BackgroundFrame : public testing::TestWithParam<StateCase> {};

// In these rows the inactive colour shows when the bar is disabled, when the parent holder is
// disabled, or when the window is inactive with auto-deactivate on. The third row shows an
// inactive window alone keeps the normal colour once auto-deactivate is off.
TEST_P(BackgroundFrame, FollowsTheWindowAndTheEnabling) {
    const StateCase c = GetParam();
    Bar b;
    b.window->simulateActivate(c.windowActive);
    b.bar->setAutoDeactivate(c.autoDeactivate);
    b.bar->setEnabled(c.enabled);
    if (c.parent != 0) b.bar->setParent(b.holder.get());
    // The holder is disabled only for parent 2; for parent 0 the bar is not its child, so the
    // holder's state has no effect.
    b.holder->setEnabled(c.parent != 2);
    EXPECT_EQ(b.frame(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(QRV_UI_DeactivableBackground, BackgroundFrame,
                         testing::Values(StateCase{true, true, true, 0, kNormal},
                                         StateCase{true, true, true, 1, kNormal},
                                         StateCase{false, false, true, 1, kNormal},
                                         StateCase{false, true, true, 0, kInactive},
                                         StateCase{false, true, false, 1, kInactive},
                                         StateCase{true, false, false, 0, kInactive},
                                         StateCase{true, true, true, 2, kInactive},
                                         StateCase{false, false, true, 2, kInactive},
                                         StateCase{true, true, true, 0, kNormal}));

// Activating and then deactivating the window logs the two events in that order and switches the
// frame; the skin gives the bar 2 states.
TEST(QRV_UI_DeactivableBackground, DeactivationRepaintsWithTheInactiveFrameAndTellsTheOwner) {
    Bar b;
    Log log;
    b.bar->activate.bind([&] { log.push_back("activate"); });
    b.bar->deactivate.bind([&] { log.push_back("deactivate"); });
    b.window->simulateActivate(true);
    EXPECT_EQ(b.frame(), kNormal);
    b.window->simulateActivate(false);
    EXPECT_EQ(b.frame(), kInactive);
    EXPECT_EQ(log, (Log{"activate", "deactivate"}));
    EXPECT_EQ(b.bar->numberOfStates(), 2);
}

TEST(QRV_UI_DeactivableBackground, TheOwnersPaintFindsTheOldRendererOn) {
    Bar b;
    bool seen = false;
    b.bar->paint.bind([&](pf::Graphics& g) { seen = g.UseOldRenderer(); });
    CanvasPicture::render(*b.bar);
    EXPECT_TRUE(seen);
}

// The press handler returns takes, which decides whether the owner accepts the press.
void recordMouse(QRV_UI_DeactivableBackground& bar, Log& log, bool takes) {
    bar.mouseDown.bind([&log, takes](int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return takes;
    });
    bar.mouseDrag.bind([&log](int x, int y) {
        log.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
    });
    bar.mouseUp.bind([&log](int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    });
}

// The drag from (20, 12) to (35, 8) moves the window by +15 and -4, from (100, 100) to (115, 96).
// The release moves it no further.
TEST(QRV_UI_DeactivableBackground, DraggingWithoutAnOwnerMovesTheWindowByTheDrag) {
    Bar b;
    b.bar->moveWindowByBackground = true;
    EXPECT_TRUE(b.bar->simulateMouseDown(20, 12));
    b.bar->simulateMouseDrag(35, 8);
    EXPECT_EQ(b.window->Left(), 115);
    EXPECT_EQ(b.window->Top(), 96);
    b.bar->simulateMouseUp(35, 8);
    EXPECT_EQ(b.window->Left(), 115);
}

// The second drag binding replaces the one recordMouse made. The accepted press already delivers a
// drag at the press point, and the drag to x 30 reaches the owner after the window has moved 10 to
// 110.
TEST(QRV_UI_DeactivableBackground, TheWindowMovesFirstThenTheOwnerGetsTheDrag) {
    Bar b;
    b.bar->moveWindowByBackground = true;
    Log log;
    recordMouse(*b.bar, log, true);
    b.bar->mouseDrag.bind([&](int x, int y) {
        log.push_back("drag " + std::to_string(x) + "," + std::to_string(y) + " window " +
                      std::to_string(b.window->Left()));
    });
    b.bar->simulateMouseDown(20, 12);
    b.bar->simulateMouseDrag(30, 12);
    b.bar->simulateMouseUp(30, 12);
    EXPECT_EQ(log,
              (Log{"down 20,12", "drag 20,12 window 100", "drag 30,12 window 110", "up 30,12"}));
}

// With window dragging off and the owner refusing, nobody takes the press, so neither later event
// reaches the owner or moves the window.
TEST(QRV_UI_DeactivableBackground, ARefusedPressGetsNoDragNorReleaseAndTheWindowStays) {
    Bar b;
    Log log;
    recordMouse(*b.bar, log, false);
    EXPECT_FALSE(b.bar->simulateMouseDown(5, 5));
    b.bar->simulateMouseDrag(50, 50);
    b.bar->simulateMouseUp(50, 50);
    EXPECT_EQ(log, (Log{"down 5,5"}));
    EXPECT_EQ(b.window->Left(), 100);
}

// The first, accepted press logs down, its drag at the press point, and up. The second is refused
// by the owner and taken only by the canvas, so the owner logs just its down.
TEST(QRV_UI_DeactivableBackground, APressCycleEndsWithItsRelease) {
    Bar b;
    Log log;
    bool takes = true;
    b.bar->mouseDown.bind([&](int, int) {
        log.push_back("down");
        return takes;
    });
    b.bar->mouseDrag.bind([&](int, int) { log.push_back("drag"); });
    b.bar->mouseUp.bind([&](int, int) { log.push_back("up"); });
    b.bar->simulateMouseDown(1, 1);
    b.bar->simulateMouseUp(1, 1);
    takes = false;
    b.bar->moveWindowByBackground = true;  // the canvas takes the press, the owner does not
    b.bar->simulateMouseDown(1, 1);
    b.bar->simulateMouseDrag(4, 4);
    b.bar->simulateMouseUp(4, 4);
    EXPECT_EQ(log, (Log{"down", "drag", "up", "down"}));
}

}  // namespace
