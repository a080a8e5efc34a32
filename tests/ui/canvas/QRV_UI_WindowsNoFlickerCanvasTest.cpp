/*
 * Tests QRV_UI_WindowsNoFlickerCanvas by faking the system's answer to the version query with the
 * SystemVersion guard. Answers of 0x1000 and 0x1007 give direct painting into the pass's Graphics.
 * A lower answer, or no answer, gives painting into a buffer whose picture is then copied at its
 * own size. Counted counts paint events, so the tests can show when the buffer is rebuilt: on a
 * change of size, enabling, activation or a parent's rebuild, on Refresh, or when buffering is
 * turned off. A child buffer starts from its parent's pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Text.h"
#include "platform/gui/System.h"
#include "platform/gui/Window.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/RecordingGraphics.h"
#include "ui/canvas/QRV_UI_WindowsNoFlickerCanvas.h"

namespace {

using pf::testsupport::CanvasPicture;
using pf::testsupport::RecordingGraphics;

const pf::Color kInk(0x3366CC);

// Answers the version query as an older system (or not at all) while it lives.
struct SystemVersion {
    // The hook writes the given version and returns whether it answered; each test creates this
    // guard before its canvas.
    explicit SystemVersion(bool answers, int32_t version = 0x0FFF) {
        pf::System::setGestaltHook([answers, version](const pf::String&, int32_t& result) {
            result = version;
            return answers;
        });
    }
    // Clears the hook so later tests query without it.
    ~SystemVersion() { pf::System::setGestaltHook(nullptr); }
};

// Counts its paints and fills the first 5 x 5 pixels it is given.
struct Counted {
    // Keeps the Graphics of the last paint, so a test can tell the buffer's Graphics from the one
    // it passed in.
    pf::Ref<QRV_UI_WindowsNoFlickerCanvas> canvas = pf::make<QRV_UI_WindowsNoFlickerCanvas>();
    int paints = 0;
    pf::Graphics* last = nullptr;
    Counted() {
        canvas->setBounds(0, 0, 40, 20);
        canvas->paint.bind([this](pf::Graphics& g) {
            ++paints;
            last = &g;
            g.setForeColor(kInk);
            g.FillRect(0, 0, 5, 5);
        });
    }
    // Every call is a full render pass; (2,2) lies inside the filled 5 x 5 square.
    pf::Color pixel() { return CanvasPicture::render(*canvas)->Graphics()->Pixel(2, 2); }
};

TEST(QRV_UI_WindowsNoFlickerCanvas, FromVersionTenEveryPaintGoesOnDirectly) {
    for (int32_t version : {0x1000, 0x1007}) {
        SystemVersion system(true, version);
        Counted c;
        RecordingGraphics rec(40, 20);
        c.canvas->paintInto(rec.g());
        c.canvas->paintInto(rec.g());
        EXPECT_FALSE(c.canvas->isBuffered());
        EXPECT_EQ(c.paints, 2);
        EXPECT_EQ(c.last, &rec.g());
    }
}

// With an old version or no answer, one paint goes into the buffer, and the target receives a
// single 40x20 DrawPicture of it.
TEST(QRV_UI_WindowsNoFlickerCanvas, OlderOrUnknownSystemsPaintThroughTheBuffer) {
    for (bool answers : {true, false}) {
        SystemVersion system(answers, 0x0FFF);
        Counted c;
        RecordingGraphics rec(40, 20);
        c.canvas->paintInto(rec.g());
        EXPECT_TRUE(c.canvas->isBuffered());
        EXPECT_EQ(c.paints, 1);
        EXPECT_NE(c.last, &rec.g());  // the buffer's Graphics
        // The buffer, copied at its own size, is what reaches the paint's Graphics.
        EXPECT_EQ(rec.lines(), (std::vector<std::string>{"DrawPicture 0,0 40x20 <- 0,0 40x20"}));
        EXPECT_EQ(rec.picture()->Graphics()->Pixel(2, 2), kInk);
    }
}

// Repeated passes reuse the buffer, while a width change or disabling forces one repaint each.
// With the default behaviour on, each of the next two passes paints, taking the count from 3 to 5.
TEST(QRV_UI_WindowsNoFlickerCanvas, TheBufferIsRebuiltOnlyForAChange) {
    SystemVersion system(false);
    Counted c;
    EXPECT_EQ(c.pixel(), kInk);
    EXPECT_EQ(c.pixel(), kInk);
    EXPECT_EQ(c.paints, 1);
    c.canvas->setWidth(41);
    c.pixel();
    EXPECT_EQ(c.paints, 2);
    c.canvas->setEnabled(false);
    c.pixel();
    EXPECT_EQ(c.paints, 3);
    c.canvas->defaultCanvasBehavior(true);  // no repaint, the next pass paints directly
    EXPECT_EQ(c.paints, 3);
    c.pixel();
    c.pixel();
    EXPECT_EQ(c.paints, 5);
}

TEST(QRV_UI_WindowsNoFlickerCanvas, ActivationRebuildsOnAWindow) {
    SystemVersion system(false);
    auto window = pf::make<pf::Window>();
    Counted c;
    window->addControl(c.canvas, "Buffered");
    c.pixel();
    const int before = c.paints;
    c.pixel();
    EXPECT_EQ(c.paints, before);
    // Activating the window marks the buffer for rebuild on the next pass.
    window->simulateActivate(true);
    c.pixel();
    EXPECT_EQ(c.paints, before + 1);
}

// The child is at 30,20 and the parent at 10,10, so the child covers parent pixels 20..49 x
// 10..29. The red 10 x 10 square at 20,10 therefore fills child pixels 0..9, and since the child's
// paint draws nothing, that red comes from the parent.
TEST(QRV_UI_WindowsNoFlickerCanvas, AChildStartsFromItsParentsPixelsAndFollowsItsRebuilds) {
    SystemVersion system(false);
    auto window = pf::make<pf::Window>();
    auto parent = pf::make<QRV_UI_WindowsNoFlickerCanvas>();
    parent->setBounds(10, 10, 100, 50);
    parent->paint.bind([](pf::Graphics& g) {
        g.setForeColor(pf::RGB(200, 0, 0));
        g.FillRect(20, 10, 10, 10);  // under the child's corner
    });
    auto child = pf::make<QRV_UI_WindowsNoFlickerCanvas>();
    child->setParent(parent.get());
    child->setBounds(30, 20, 30, 20);  // window coordinates: 20,10 inside the parent
    int childPaints = 0;
    child->paint.bind([&](pf::Graphics&) { ++childPaints; });
    window->addControl(parent, "Parent");
    window->addControl(child, "Child");
    RecordingGraphics parentPass(100, 50);
    parent->paintInto(parentPass.g());
    auto shot = CanvasPicture::render(*child);
    EXPECT_EQ(childPaints, 1);
    EXPECT_EQ(shot->Graphics()->Pixel(0, 0), pf::RGB(200, 0, 0));
    EXPECT_EQ(shot->Graphics()->Pixel(9, 9), pf::RGB(200, 0, 0));
    // A pass of the parent that rebuilt makes the child rebuild too; an unchanged one does not.
    parent->setWidth(101);
    // This parent pass rebuilds because of the width change, so the following child pass repaints;
    // the next, unchanged parent pass leaves the child's buffer alone.
    parent->paintInto(parentPass.g());
    RecordingGraphics childPass(30, 20);
    child->paintInto(childPass.g());
    EXPECT_EQ(childPaints, 2);
    parent->paintInto(parentPass.g());
    child->paintInto(childPass.g());
    EXPECT_EQ(childPaints, 2);
}

// The parent is a plain pf::Canvas, yet disabling it still makes the child rebuild.
TEST(QRV_UI_WindowsNoFlickerCanvas, AChildOfAPlainControlFollowsItsEnabling) {
    SystemVersion system(false);
    pf::Canvas holder;
    Counted c;
    c.canvas->setParent(&holder);
    c.pixel();
    c.pixel();
    EXPECT_EQ(c.paints, 1);
    holder.setEnabled(false);
    c.pixel();
    EXPECT_EQ(c.paints, 2);
}

// With zero width, nothing is painted and nothing is drawn. After a 10 x 10 pass, a zero-height
// pass still copies the old 10 x 10 picture.
TEST(QRV_UI_WindowsNoFlickerCanvas, NoAreaNoBufferNoPaint) {
    SystemVersion system(false);
    Counted c;
    c.canvas->setBounds(0, 0, 0, 20);
    RecordingGraphics rec(10, 10);
    c.canvas->paintInto(rec.g());
    EXPECT_EQ(c.paints, 0);
    EXPECT_TRUE(rec.calls().empty());
    // One that had a buffer keeps its old picture.
    c.canvas->setBounds(0, 0, 10, 10);
    c.canvas->paintInto(rec.g());
    c.canvas->setBounds(0, 0, 10, 0);
    rec.clear();
    c.canvas->paintInto(rec.g());
    EXPECT_EQ(c.paints, 2);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"DrawPicture 0,0 10x10 <- 0,0 10x10"}));
}

// Each Refresh repaints the buffer at once, without waiting for a paint pass, whichever argument
// it is given.
TEST(QRV_UI_WindowsNoFlickerCanvas, RefreshRebuildsAndPaintsTheBufferAtOnce) {
    SystemVersion system(false);
    Counted c;
    c.pixel();
    c.canvas->Refresh(false);
    EXPECT_EQ(c.paints, 2);
    c.canvas->Refresh(true);
    EXPECT_EQ(c.paints, 3);
}

// The log line carries the control's name and the size of the Graphics passed in (33,7), not the
// canvas's own 40 x 20.
TEST(QRV_UI_WindowsNoFlickerCanvas, EachPassLogsItsNameAndSize) {
    auto console = QRV_Debug();
    console->enableLog();
    console->debugEnabled = true;
    console->clearLog();
    auto window = pf::make<pf::Window>();
    Counted c;
    window->addControl(c.canvas, "Bar");
    RecordingGraphics rec(33, 7);
    c.canvas->paintInto(rec.g());
    console->debugEnabled = false;
    EXPECT_GT(pf::InStr(console->Log()->Text(), "Paint BASE start: Bar 33,7"), 0);
}

}  // namespace
