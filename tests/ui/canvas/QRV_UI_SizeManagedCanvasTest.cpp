/*
 * Tests QRV_UI_SizeManagedCanvas by driving paints and sizes directly and comparing an event log
 * or the resulting width, height and bounds. TracedCanvas writes its set-up hooks, its owner's
 * events and the size seen at each completed paint into a shared Log, and paintOnce runs one paint
 * pass into a recording Graphics. The expected logs pin down several orders: set-up runs once
 * around the owner's open, canvases open in window order, and resized follows a paint only when
 * the size changed. Table-driven and single cases cover clamping to bounds, the
 * one-direction-a-pass managed resize, and sizing to defaults and content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/RecordingGraphics.h"
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"

namespace {

using pf::testsupport::GuiProbe;
using pf::testsupport::RecordingGraphics;
using Log = std::vector<std::string>;

// Traces the set-up hooks, the owner's events and the sizes seen at each completed paint.
class TracedCanvas : public QRV_UI_SizeManagedCanvas {
public:
    // The log is borrowed, not owned, so it must outlive the canvas; every test declares it first.
    explicit TracedCanvas(Log* log) : log_(log) {
        open.bind([this] { log_->push_back("open"); });
        paint.bind([this](pf::Graphics&) {
            log_->push_back("paint " + std::to_string(Width()) + "x" + std::to_string(Height()));
        });
        resized.bind([this] { log_->push_back("resized"); });
    }
    // Logs before calling the base, so the base's initial sizing still runs and the entry marks
    // where it happens in the order.
    void initialResize() override {
        log_->push_back("initialResize");
        QRV_UI_SizeManagedCanvas::initialResize();
    }

protected:
    void Initialize_PreOpen() override { log_->push_back("preOpen"); }
    void Initialize_PostOpen() override { log_->push_back("postOpen"); }

private:
    Log* log_;
};

// The recorder is at least 1 x 1, because a canvas can be zero wide, as after defaultWidth = 0.
void paintOnce(pf::Canvas& c) {
    RecordingGraphics rec(std::max(1, c.Width()), std::max(1, c.Height()));
    c.paintInto(rec.g());
}

// The expected log holds each set-up step once, so neither the early Initialize through the
// interface nor the later one on the canvas repeats it.
TEST(QRV_UI_SizeManagedCanvas, SetUpRunsOnceAroundTheOwnersOpen) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 50, 20);
    // Calls Initialize through the sizing interface, as a toolbar would, rather than through the
    // canvas's own name.
    QRV_UI_SizeManagedControl& sizing = c;
    sizing.Initialize();  // a toolbar's set-up, before the control's own open
    paintOnce(c);         // the open, then the paint
    c.Initialize();
    EXPECT_EQ(log, (Log{"preOpen", "open", "postOpen", "initialResize", "paint 50x20"}));
}

// Two traced canvases, the second sized by its defaults and bounds as it opens.
class TwoCanvasWindow : public pf::Window {
public:
    // Only the second canvas gets a default width with initial sizing and a minimum height kept
    // inside bounds, so it ends at 70 x 40 while the first stays 10 wide.
    explicit TwoCanvasWindow(Log* log)
        : first(pf::make<TracedCanvas>(log)), second(pf::make<TracedCanvas>(log)) {
        first->setBounds(0, 0, 10, 10);
        second->setBounds(0, 20, 10, 10);
        second->defaultWidth = 70;
        second->initialResizeToDefaultWidth = true;
        second->minHeight(40);
        second->keepSizeInsideBounds(true);
        // The expected log never contains this entry, so the chain's own handling of Open takes
        // the place of a handler bound here.
        second->Open.bind([log] { log->push_back("never: the chain handles Open"); });
        first->open.bind([log] { log->push_back("open First"); });
        second->open.bind([log] { log->push_back("open Second"); });
        addControl(first, "First");
        addControl(second, "Second");
    }
    pf::Ref<TracedCanvas> first, second;
};

TEST(QRV_UI_SizeManagedCanvas, OpensInWindowOrderAndSizesInitially) {
    Log log;
    // Creating the window opens its controls; each canvas runs its full preOpen, open, postOpen,
    // initialResize sequence before the next one starts.
    auto window = pf::Window::create<TwoCanvasWindow>(&log);
    EXPECT_EQ(log, (Log{"preOpen", "open First", "postOpen", "initialResize", "preOpen",
                        "open Second", "postOpen", "initialResize"}));
    EXPECT_EQ(window->second->Width(), 70);
    EXPECT_EQ(window->second->Height(), 40);
    EXPECT_EQ(window->first->Width(), 10);
    // The recorded sizes are those after the initial sizing: the first paint raises no resized.
    log.clear();
    paintOnce(*window->second);
    EXPECT_EQ(log, (Log{"paint 70x40"}));
}

// resized is logged only after a paint whose size differs from the previous completed paint: 50x20
// is the first paint, 60x20 is new, the repeat is not, and 60x25 is new.
TEST(QRV_UI_SizeManagedCanvas, PaintThenResizedOnlyWhenTheSizeChanged) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 50, 20);
    paintOnce(c);
    c.setWidth(60);
    paintOnce(c);
    paintOnce(c);
    c.setHeight(25);
    paintOnce(c);
    EXPECT_EQ(log, (Log{"preOpen", "open", "postOpen", "initialResize", "paint 50x20",
                        "paint 60x20", "resized", "paint 60x20", "paint 60x25", "resized"}));
}

// With a minimum of 100, the 80-wide canvas is only resized on the first pass, which logs nothing;
// the second pass paints at 100x20 and reports the change from 120x20.
TEST(QRV_UI_SizeManagedCanvas, KeptInsideItsBoundsTheFirstPassResizesTheSecondCompletes) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 120, 20);
    c.keepSizeInsideBounds(true);
    c.minWidth(100);
    paintOnce(c);
    log.clear();
    c.setWidth(80);  // as the window's locks do
    paintOnce(c);
    EXPECT_EQ(c.Width(), 100);
    EXPECT_TRUE(log.empty());
    paintOnce(c);
    EXPECT_EQ(log, (Log{"paint 100x20", "resized"}));
}

// The target follows the parent's growth from the size of the last completed paint: the width goes
// 100 + 100 = 200, capped at 150, and the height goes 40 + 20 = 60. Each pass changes only one
// direction, so two silent passes come before the paint.
TEST(QRV_UI_SizeManagedCanvas, ManagedResizeFollowsTheParentsGrowthOneDirectionAPass) {
    Log log;
    pf::Canvas parent;
    parent.setBounds(0, 0, 300, 100);
    TracedCanvas c(&log);
    c.setParent(&parent);
    c.setBounds(10, 10, 100, 40);
    c.keepSizeInsideBounds(true);
    c.maxWidth(150);
    paintOnce(c);
    log.clear();
    parent.setBounds(0, 0, 400, 120);  // grew by 100 x 20
    c.setBounds(10, 10, 101, 41);      // the size the platform layer gave it
    paintOnce(c);
    EXPECT_EQ(c.Width(), 150);  // 200 capped by the maximum
    paintOnce(c);
    EXPECT_EQ(c.Height(), 60);
    EXPECT_TRUE(log.empty());
    paintOnce(c);
    EXPECT_EQ(log, (Log{"paint 150x60", "resized"}));
}

TEST(QRV_UI_SizeManagedCanvas, OnAWindowTheManagedResizeRepaintsByItself) {
    Log log;
    auto window = pf::make<pf::Window>();
    window->setBounds(0, 0, 300, 100);
    auto c = pf::make<TracedCanvas>(&log);
    c->setBounds(0, 0, 200, 30);
    // These locks make the canvas follow the window's width while its height stays at 30.
    c->setLocks(true, true, true, false);
    c->keepSizeInsideBounds(true);
    c->minWidth(180);
    window->addControl(c, "Managed");
    window->Show();
    // Several event rounds let the opening paints finish before the log is cleared.
    for (int i = 0; i < 5; ++i)
        GuiProbe::processEvents();
    log.clear();
    window->setWidth(250);  // the lock makes the canvas 150 wide
    // No paintOnce here: event processing alone must bring the width back from 150 to the minimum
    // of 180, then paint and report resized.
    for (int i = 0; i < 10; ++i)
        GuiProbe::processEvents();
    window->Hide();
    EXPECT_EQ(c->Width(), 180);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "paint 180x30");
    EXPECT_EQ(log[1], "resized");
}

// Start width, minimum and maximum, with -1 meaning unset; the keep and force flags; then the
// width, minimum and maximum expected afterwards.
struct BoundCase {
    const char* name;
    int width, minW, maxW;
    bool keep, force;
    int newWidth, newMin, newMax;
};

class BoundWidth : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundWidth, BringsTheWidthInsideItsBounds) {
    const BoundCase c = GetParam();
    Log log;
    TracedCanvas canvas(&log);
    canvas.setBounds(0, 0, c.width, 10);
    canvas.minWidth(c.minW);
    canvas.maxWidth(c.maxW);
    canvas.keepSizeInsideBounds(c.keep);
    // Per the table, nothing moves without keep or force. A maximum of 0 is a bound. Exchanged
    // bounds are swapped first: min 50 and max 30 become 30 and 50, so 60 drops to 50 and 10 rises
    // to 30.
    canvas.resizeToBoundWidth(c.force);
    EXPECT_EQ(canvas.Width(), c.newWidth);
    EXPECT_EQ(canvas.minWidth(), c.newMin);
    EXPECT_EQ(canvas.maxWidth(), c.newMax);
}

INSTANTIATE_TEST_SUITE_P(
    QRV_UI_SizeManagedCanvas, BoundWidth,
    testing::Values(BoundCase{"NotKeptNotForced", 50, 100, -1, false, false, 50, 100, -1},
                    BoundCase{"Forced", 50, 100, -1, false, true, 100, 100, -1},
                    BoundCase{"Kept", 50, 100, -1, true, false, 100, 100, -1},
                    BoundCase{"MaxZeroForcesZero", 50, -1, 0, false, true, 0, -1, 0},
                    BoundCase{"MinZeroIsABound", 50, 0, 40, false, true, 40, 0, 40},
                    BoundCase{"Exchanged", 60, 50, 30, false, true, 50, 30, 50},
                    BoundCase{"ExchangedLow", 10, 50, 30, false, true, 30, 30, 50},
                    BoundCase{"Unset", 5, -1, -1, false, true, 5, -1, -1}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// As with width, min 50 and max 30 are swapped to 30 and 50 before 70 is clamped to 50.
TEST(QRV_UI_SizeManagedCanvas, HeightBoundsAreExchangedFirst) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 10, 70);
    c.minHeight(50);
    c.maxHeight(30);
    c.resizeToBounds(true);
    EXPECT_EQ(c.Height(), 50);
    EXPECT_EQ(c.minHeight(), 30);
    EXPECT_EQ(c.maxHeight(), 50);
    // The arguments are horizontal, then vertical.
    c.setManagedResizeDirections(true, false);
    c.keepSizeInsideBounds(true);
    c.setHeight(90);
    c.resizeToBounds(false);
    EXPECT_EQ(c.Height(), 90);  // the vertical direction is off
}

// Unlike resizeToBoundWidth, the managed resize treats neither 0 as a bound and leaves min 80 /
// max 60 unswapped.
TEST(QRV_UI_SizeManagedCanvas, ManagedResizeWithoutMinimumOfZeroAndWithoutExchange) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 100, 10);
    c.keepSizeInsideBounds(true);
    c.minWidth(0);
    c.maxWidth(0);
    paintOnce(c);
    c.setWidth(30);
    paintOnce(c);  // no parent: the target is the width itself; 0 is no bound here
    EXPECT_EQ(c.Width(), 30);
    c.minWidth(80);
    c.maxWidth(60);
    c.setWidth(20);
    paintOnce(c);  // below the minimum: the minimum
    EXPECT_EQ(c.Width(), 80);
    paintOnce(c);
    c.setWidth(90);
    paintOnce(c);  // any other target: the maximum
    EXPECT_EQ(c.Width(), 60);
}

// A default of -1 leaves the size as it is, while a default of 0 is applied as a real width.
TEST(QRV_UI_SizeManagedCanvas, DefaultsAndContent) {
    Log log;
    TracedCanvas c(&log);
    c.setBounds(0, 0, 50, 20);
    c.resizeToDefaults();
    EXPECT_EQ(c.Width(), 50);
    c.defaultWidth = 0;
    c.defaultHeight = 33;
    c.resizeToDefaults();
    EXPECT_EQ(c.Width(), 0);
    EXPECT_EQ(c.Height(), 33);
    // Its own content is its size: nothing changes.
    c.setWidth(40);
    c.resizeToContent(true);
    c.resizeToContent(false);
    EXPECT_EQ(c.Width(), 40);
    EXPECT_EQ(c.getWidthByContent(), 40);
    EXPECT_EQ(c.getHeightByContent(), 33);
}

// Measures a content of 90 x 12.
class MeasuredCanvas : public QRV_UI_SizeManagedCanvas {
public:
    int32_t getWidthByContent() override { return 90; }
    int32_t getHeightByContent() override { return 12; }
};

// Without force, the content size only grows the canvas: a width of 120 stays above 90, and a
// height of 5 becomes 12. With force, the width is taken exactly.
TEST(QRV_UI_SizeManagedCanvas, ContentGrowsWithoutForceAndIsTakenExactlyWithIt) {
    MeasuredCanvas c;
    c.setBounds(0, 0, 120, 5);
    c.resizeToContent(false);
    EXPECT_EQ(c.Width(), 120);
    EXPECT_EQ(c.Height(), 12);
    c.resizeToContentWidth(true);
    EXPECT_EQ(c.Width(), 90);
    c.setBounds(0, 0, 1, 1);
    QRV_UI_SizeManagedControl& sizing = c;
    // The interface's setters apply the measured 90 x 12 to a 1 x 1 canvas.
    sizing.setWidthByContent();
    sizing.setHeightByContent();
    EXPECT_EQ(c.Width(), 90);
    EXPECT_EQ(c.Height(), 12);
    EXPECT_EQ(sizing.getWidthByContent(), 90);
}

// Setters called through the interface are seen through the canvas's own getters; an untouched
// minimum, maximum and default all read -1.
TEST(QRV_UI_SizeManagedCanvas, DirectionsAndFlagsThroughTheInterface) {
    MeasuredCanvas c;
    QRV_UI_SizeManagedControl& sizing = c;
    sizing.setManagedResizeDirections(false, true);
    EXPECT_FALSE(sizing.isHorizontalManagedResizeEnabled());
    EXPECT_TRUE(sizing.isVerticalManagedResizeEnabled());
    sizing.flexibleResizeInToolbar(true);
    sizing.keepSizeInsideBounds(true);
    sizing.initialResizeToContentWidth(true);
    sizing.initialResizeToContentHeight(true);
    EXPECT_TRUE(c.flexibleResizeInToolbar());
    EXPECT_TRUE(c.keepSizeInsideBounds());
    EXPECT_TRUE(c.initialResizeToContentWidth());
    EXPECT_TRUE(c.initialResizeToContentHeight());
    EXPECT_EQ(sizing.minWidth(), -1);
    EXPECT_EQ(sizing.maxHeight(), -1);
    EXPECT_EQ(c.defaultWidth, -1);
}

}  // namespace
