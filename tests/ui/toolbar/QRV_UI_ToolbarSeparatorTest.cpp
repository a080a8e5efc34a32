/*
 * Checks how QRV_UI_ToolbarSeparator's setStyle chooses its skin from style, and how the separator
 * paints. Style 0 takes the divider strip; style 1 takes no picture but still resizes as a
 * flexible item in a toolbar; style 2 takes its backdrop as the skin; other values leave
 * everything as it was. Paint calls go to a RecordingGraphics and are compared as text lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/toolbar/ToolbarTestWindow.h"
#include "ui/toolbar/QRV_UI_BaseToolbar.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"

namespace {

// Every separator made here is 10 x 60 before setStyle runs, so the centring checked below is
// worked against a height of 60.
pf::Ref<QRV_UI_ToolbarSeparator> separator(int32_t style) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto s = pf::make<QRV_UI_ToolbarSeparator>();
    s->setBounds(0, 0, 10, 60);
    s->style = style;
    return s;
}

TEST(QRV_UI_ToolbarSeparator, StyleZeroDrawsTheDividerAtItsSizeCentred) {
    auto s = separator(0);
    s->resizeMode = 5;
    s->setStyle();
    EXPECT_EQ(s->sourceImage().get(), ToolbarSeparator_bg_Leopard().get());
    EXPECT_EQ(s->sourceImageLayout, 0);
    EXPECT_EQ(s->resizeMode, 0);
    // The shipped strip is 10 x 96: frames of 10 x 48.
    EXPECT_EQ(s->defaultWidth, 10);
    EXPECT_EQ(s->defaultHeight, 48);
    pf::testsupport::RecordingGraphics rec(10, 60);
    s->paintInto(rec.g());
    // One 48-high frame centred in 60 starts at y = (60 - 48) / 2 = 6.
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"DrawPicture 0,6 10x48 <- 0,0 10x48"});
}

TEST(QRV_UI_ToolbarSeparator, StyleOneDrawsNothingAndStillTakesItsPlace) {
    svtest::clearTrace();
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto bar = pf::make<QRV_UI_BaseToolbar>();
    auto spacer = pf::make<QRV_UI_ToolbarSeparator>();
    spacer->style = 1;
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 100, 80);
        bar->setBounds(0, 0, 100, 40);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        spacer->setBounds(30, 0, 20, 40);
        spacer->setParent(bar.get());
        spacer->flexibleResizeInToolbar(true);
        w.addControl(spacer, "Spacer");
    });
    EXPECT_FALSE(spacer->sourceImage());
    pf::testsupport::RecordingGraphics rec(20, 40);
    spacer->paintInto(rec.g());
    EXPECT_TRUE(rec.lines().empty());
    // Widening the window by 10 gives the toolbar's only flexible item the whole change, from 20
    // to 30. The paint pass is what lays out the row and writes the trace: index 0 at offset 30.
    window->setWidth(110);
    svtest::paintOnce(*bar);
    EXPECT_EQ(spacer->Width(), 30);
    EXPECT_EQ(svtest::offsetsTrace(), "0|30|");
}

TEST(QRV_UI_ToolbarSeparator, StyleTwoTakesItsBackdropAsTheSkin) {
    auto s = separator(2);
    auto backdrop = pf::Picture::create(6, 40);
    s->setBackdrop(backdrop);
    s->setStyle();
    EXPECT_EQ(s->Width(), 6);
    EXPECT_EQ(s->Height(), 40);
    EXPECT_FALSE(s->Backdrop());
    EXPECT_EQ(s->sourceImage().get(), backdrop.get());
    EXPECT_EQ(s->resizeMode, 0);
    EXPECT_EQ(s->sourceImageLayout, 0);
    pf::testsupport::RecordingGraphics rec(6, 40);
    s->paintInto(rec.g());
    // The 40-high backdrop is drawn as one 20-high frame, centred at y = (40 - 20) / 2 = 10.
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"DrawPicture 0,10 6x20 <- 0,0 6x20"});
    // A second time there is no backdrop left: the skin stays.
    s->setStyle();
    EXPECT_EQ(s->sourceImage().get(), backdrop.get());
}

TEST(QRV_UI_ToolbarSeparator, AStyleOutsideTheTableChangesNothing) {
    auto s = separator(3);
    s->resizeMode = 5;
    s->setStyle();
    EXPECT_FALSE(s->sourceImage());
    EXPECT_EQ(s->resizeMode, 5);
    EXPECT_EQ(s->defaultWidth, -1);
}

}  // namespace
