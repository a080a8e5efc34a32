/*
 * Checks QRV_UI_Toolbar's styles. setStyle maps a style number to a skin picture and a set of size
 * fields; style 1 drops the picture, values outside the table change nothing, and fields a style
 * does not set stay as they were. Two window tests follow. One shows that the style chosen in the
 * open handler is the one applied, with the frame drawn following activation. The other lays out a
 * full top row of buttons, dividers and flexible spacers at three window widths and saves each as
 * a PNG.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/GuiProbe.h"
#include "tests/ui/toolbar/PngPath.h"
#include "tests/ui/toolbar/ToolbarTestWindow.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"
#include "ui/toolbar/QRV_UI_Toolbar.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"

namespace {

// A toolbar whose skin fields all hold 7 before the style is applied, so that kept ones show.
pf::Ref<QRV_UI_Toolbar> styled(int32_t style) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto bar = pf::make<QRV_UI_Toolbar>();
    bar->leftCapWidth = bar->rightCapWidth = bar->topCapHeight = bar->bottomCapHeight = 7;
    bar->sourceImageLayout = bar->resizeMode = bar->toolBarOrientation = 7;
    bar->defaultHeight = 7;
    bar->style = style;
    bar->setStyle();
    return bar;
}

// defaultHeight, the left, right, top and bottom caps, the strip layout, the resize mode and the
// orientation.
std::vector<int32_t> skinFields(const QRV_UI_Toolbar& bar) {
    return {bar.defaultHeight,   bar.leftCapWidth,      bar.rightCapWidth, bar.topCapHeight,
            bar.bottomCapHeight, bar.sourceImageLayout, bar.resizeMode,    bar.toolBarOrientation};
}

// Pictures are compared by identity with their accessor's result. Fields are read in skinFields
// order, so for style 4 the 7s in the second and third places are the side caps it leaves alone.
TEST(QRV_UI_Toolbar, EachStyleSetsItsSkinCapsAndDefaultHeight) {
    struct Case {
        int32_t style;
        pf::Ref<pf::Picture> (*picture)();
        std::vector<int32_t> fields;
    };
    // The shipped strips: 8 x 110 (two frames of 55), 40 x 100, 16 x 48, 8 x 46.
    const Case cases[] = {
        {0, Toolbar_bg_leopard, {55, 7, 7, 7, 1, 0, 3, 0}},
        {2, Toolbar_bg_leopard, {55, 7, 7, 7, 1, 0, 3, 0}},
        {3, Toolbar_bg_tiger, {55, 7, 7, 7, 1, 0, 3, 0}},
        {4, bg_leopard_commandbar_dark, {50, 7, 7, 6, 1, 0, 3, 0}},
        {5, bg_leopard_commandbar_light, {24, 3, 7, 8, 1, 0, 3, 0}},
        {6, Toolbar_bg_ActionBarLeopard, {23, 1, 1, 1, 1, 0, 3, 0}},
        {7, Toolbar_bg_TopActionBarLeopard, {23, 1, 1, 1, 1, 0, 3, 0}},
        {8, Toolbar_bg_BottomActionBarLeopard, {23, 1, 1, 1, 1, 0, 3, 0}},
        {9, Toolbar_bg_leopardFull, {55, 7, 7, 1, 1, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto bar = styled(c.style);
        ASSERT_TRUE(bar->sourceImage());
        EXPECT_EQ(bar->sourceImage().get(), c.picture().get());
        EXPECT_EQ(skinFields(*bar), c.fields);
    }
}

TEST(QRV_UI_Toolbar, StyleOneRemovesTheSkinAndKeepsTheRest) {
    auto bar = styled(0);
    // Style 1 clears only the picture; the fields that style 0 set stay as they were.
    bar->style = 1;
    bar->setStyle();
    EXPECT_FALSE(bar->sourceImage());
    EXPECT_EQ(skinFields(*bar), (std::vector<int32_t>{55, 7, 7, 7, 1, 0, 3, 0}));
}

TEST(QRV_UI_Toolbar, AStyleOutsideTheTableChangesNothing) {
    // Both 10 and -1 fall outside the table: no picture is set and all eight fields are still 7.
    for (int32_t style : {10, -1}) {
        auto bar = styled(style);
        EXPECT_FALSE(bar->sourceImage());
        EXPECT_EQ(skinFields(*bar), (std::vector<int32_t>{7, 7, 7, 7, 7, 7, 7, 7}));
    }
}

TEST(QRV_UI_Toolbar, AStyleKeepsTheCapsItDoesNotName) {
    auto bar = styled(6);
    // Style 6 sets all four caps to 1. Style 4 then rewrites the top cap to 6 and the other
    // fields, but left and right stay at 1.
    bar->style = 4;
    bar->setStyle();
    EXPECT_EQ(skinFields(*bar), (std::vector<int32_t>{50, 1, 1, 6, 1, 0, 3, 0}));
}

// The style chosen in the owner's open handler is the one applied, and its default height is in
// place for the initial sizing; the frame drawn follows the window's activation.
TEST(QRV_UI_Toolbar, TheStyleIsAppliedAtOpenAndItsFramesFollowTheWindow) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto bar = pf::make<QRV_UI_Toolbar>();
    // The style set here, not the one the bar was made with, is the one applied. The height
    // becomes style 7's 23 instead of the 40 given below.
    bar->open.bind([&] {
        bar->style = 7;
        bar->initialResizeToDefaultHeight = true;
    });
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(0, 0, 200, 80);
        bar->setBounds(0, 0, 200, 40);
        w.addControl(bar, "Toolbar");
    });
    EXPECT_EQ(bar->Height(), 23);
    auto strip = Toolbar_bg_TopActionBarLeopard();
    // Frames are stacked 23 high in the strip, so frame f's row y is at (f - 1) * 23 + y. Column 4
    // lies beyond the 1-pixel caps.
    const auto frameColour = [&](int frame, int y) {
        return strip->Graphics()->Pixel(4, (frame - 1) * 23 + y);
    };
    window->simulateActivate(true);
    auto active = pf::testsupport::CanvasPicture::render(*bar);
    ASSERT_TRUE(active);
    EXPECT_EQ(active->Graphics()->Pixel(100, 12), frameColour(1, 12));
    window->simulateActivate(false);
    auto inactive = pf::testsupport::CanvasPicture::render(*bar);
    EXPECT_EQ(inactive->Graphics()->Pixel(100, 12), frameColour(2, 12));
    // This checks that the two frames really differ, so the two checks above cannot both pass on
    // one colour.
    EXPECT_NE(frameColour(1, 12), frameColour(2, 12));
}

// The top toolbar's row: page buttons, dividers and two flexible spacers, laid out at three
// window widths and written as pictures to look at.
TEST(QRV_UI_Toolbar, TopToolbarAtThreeWindowWidths) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    auto bar = pf::make<QRV_UI_Toolbar>();
    struct Entry {
        const char* name;
        int left, width;
        int kind;  // 0 button, 1 divider, 2 flexible spacer
        pf::Ref<pf::Picture> (*icon)();
    };
    // Each left is the previous left plus its width, starting at 4. For example, Calendar's 4 +
    // 112 = 116 places Sep1, and so on up to Update at 569.
    const Entry row[] = {{"Calendar", 4, 112, 0, button_calendar},
                         {"Sep1", 116, 10, 1, nullptr},
                         {"Groups", 126, 112, 0, button_groupsstage},
                         {"Second stage", 238, 112, 0, button_secondstage},
                         {"Space1", 350, 20, 2, nullptr},
                         {"Match", 370, 112, 0, button_matchdetail},
                         {"Sep2", 482, 10, 1, nullptr},
                         {"Options", 492, 67, 0, button_options},
                         {"Space2", 559, 10, 2, nullptr},
                         {"Update", 569, 67, 0, button_update}};
    std::vector<pf::Ref<pf::Canvas>> items;
    auto window = pf::Window::create<svtest::ToolbarTestWindow>([&](pf::Window& w) {
        w.setBounds(40, 40, 640, 120);
        w.setHasBackColor(true);
        w.setBackColor(pf::Color(0x2B2F36));
        bar->setBounds(0, 0, 640, 55);
        bar->setLocks(true, true, true, false);
        w.addControl(bar, "Toolbar");
        for (const auto& e : row) {
            pf::Ref<pf::Canvas> c;
            if (e.kind == 0) {
                auto b = pf::make<QRV_UI_ToolbarButton>();
                b->icon = e.icon();
                b->caption(e.name);
                c = b;
            } else {
                auto s = pf::make<QRV_UI_ToolbarSeparator>();
                // Dividers use style 0 and keep their width. Spacers use style 1, draw nothing,
                // and are the only flexible items, so every width change goes to Space1 and
                // Space2.
                s->style = e.kind == 1 ? 0 : 1;
                s->flexibleResizeInToolbar(e.kind == 2);
                c = s;
            }
            c->setBounds(e.left, 4, e.width, 48);
            c->setParent(bar.get());
            w.addControl(c, e.name);
            items.push_back(c);
        }
    });
    window->Show();
    window->simulateActivate(true);
    struct Width {
        int window;
        int updateLeft;
    };
    // Update is last, so it moves by the whole change from the previous width. Going from 640 to
    // 880 adds 240, giving 569 + 240 = 809; going from 880 to 620 removes 260, giving 549.
    for (const Width& c : {Width{640, 569}, Width{880, 809}, Width{620, 549}}) {
        window->setWidth(c.window);
        // Several rounds of events let the resize and the repaint that lays out the row run before
        // Left is read.
        for (int i = 0; i < 4; ++i)
            pf::testsupport::GuiProbe::processEvents();
        EXPECT_EQ(items.back()->Left(), c.updateLeft) << c.window;
        EXPECT_TRUE(pf::testsupport::GuiProbe::grabToPng(
            *window, svtest::pngPath("top_toolbar_" + std::to_string(c.window) + ".png")));
    }
}

}  // namespace
