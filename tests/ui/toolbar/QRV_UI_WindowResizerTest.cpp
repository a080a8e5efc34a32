/*
 * Checks QRV_UI_WindowResizer, a grip that resizes its window as the pointer is dragged.
 * GripWindow builds the window with the grip in its corner. Each test presses at the grip's point
 * (8, 8), drags, and reads the window size. The size follows the pointer's offset from that point,
 * held to the window's minimum and maximum. Without LiveUpdate the size changes only at release;
 * the last test records the grip's painting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/toolbar/PngPath.h"
#include "ui/toolbar/QRV_UI_WindowResizer.h"

namespace {

// A 400 x 300 window with a 16 x 16 grip in its bottom-right corner, locked to that corner.
struct GripWindow {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<QRV_UI_WindowResizer> grip = pf::make<QRV_UI_WindowResizer>();

    explicit GripWindow(bool liveUpdate = true) {
        window->setBounds(100, 100, 400, 300);
        // The grip sits flush in the corner: 400 - 16 = 384 and 300 - 16 = 284.
        grip->setBounds(384, 284, 16, 16);
        grip->setLocks(false, false, true, true);
        grip->LiveUpdate = liveUpdate;
        window->addControl(grip, "Grip");
    }
    void expectSize(int width, int height) const {
        EXPECT_EQ(window->Width(), width);
        EXPECT_EQ(window->Height(), height);
    }
};

TEST(QRV_UI_WindowResizer, DraggingResizesTheWindowByTheDragWithinItsLimits) {
    struct Case {
        const char* name;
        int minWidth, maxWidth, minHeight, maxHeight;
        int dragX, dragY;
        int width, height;
    };
    // Worked from the press at 8,8: a drag to 18,3 is +10, -5, giving 410 x 295. With minimum
    // width 395, a drag to 0,20 would make the width 392, so it is held at 395 while the height
    // takes +12 to 312.
    const Case cases[] = {
        {"wider by 10, shorter by 5", 0, 32000, 0, 32000, 18, 3, 410, 295},
        {"at the grabbed spot: the same size", 0, 32000, 0, 32000, 8, 8, 400, 300},
        {"held at the minimum width, the height follows", 395, 32000, 0, 32000, 0, 20, 395, 312},
        {"held at the maximum height, the width follows", 0, 32000, 0, 305, 12, 30, 404, 305},
        {"held at the maximum width", 0, 402, 0, 32000, 40, 8, 402, 300},
        {"held at the minimum height", 0, 32000, 298, 32000, 8, -20, 400, 298},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GripWindow f;
        f.window->setMinWidth(c.minWidth);
        f.window->setMaxWidth(c.maxWidth);
        f.window->setMinHeight(c.minHeight);
        f.window->setMaxHeight(c.maxHeight);
        ASSERT_TRUE(f.grip->simulateMouseDown(8, 8));
        f.grip->simulateMouseDrag(c.dragX, c.dragY);
        f.expectSize(c.width, c.height);
        f.grip->simulateMouseUp(c.dragX, c.dragY);
        f.expectSize(c.width, c.height);
    }
}

TEST(QRV_UI_WindowResizer, TheGripMovesWithTheCornerSoTheWindowFollowsWithoutDrift) {
    GripWindow f;
    ASSERT_TRUE(f.grip->simulateMouseDown(8, 8));
    f.grip->simulateMouseDrag(18, 3);
    f.expectSize(410, 295);
    // The grip moved with the corner by the same +10, -5. The unmoved pointer is therefore at 8,8
    // again in grip coordinates, and a drag to 10,9 adds only +2, +1.
    EXPECT_EQ(f.grip->Left(), 394);
    EXPECT_EQ(f.grip->Top(), 279);
    // The pointer has not moved since: relative to the moved grip it is at the grabbed spot.
    f.grip->simulateMouseDrag(8, 8);
    f.expectSize(410, 295);
    f.grip->simulateMouseDrag(10, 9);
    f.expectSize(412, 296);
}

TEST(QRV_UI_WindowResizer, WithoutLiveUpdateTheWindowIsResizedOnceAtTheRelease) {
    GripWindow f(false);
    ASSERT_TRUE(f.grip->simulateMouseDown(8, 8));
    f.grip->simulateMouseDrag(18, 3);
    f.grip->simulateMouseDrag(28, 13);
    // After two drags the window has not changed size; the release at 28,13 applies +20, +5 in one
    // step.
    f.expectSize(400, 300);
    f.grip->simulateMouseUp(28, 13);
    f.expectSize(420, 305);
}

TEST(QRV_UI_WindowResizer, PaintsTheGripPictureAtItsOwnSizeAndNothingElse) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    GripWindow f;
    pf::testsupport::RecordingGraphics rec(16, 16);
    f.grip->paintInto(rec.g());
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"DrawPicture 0,0 16x16 <- 0,0 16x16"});
    EXPECT_TRUE(pf::testsupport::CanvasPicture::renderToPng(
        *f.grip, svtest::pngPath("window_resize_grip.png"), pf::Color(0x6E7681)));
}

}  // namespace
