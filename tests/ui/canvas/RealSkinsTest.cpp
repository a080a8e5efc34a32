/*
 * Renders the real image assets through the canvas classes, saves each result as PNG and checks
 * pixels of it. The bars sit on a magenta window and must fill their area and look different when
 * the window is active and inactive. The resize grip must keep its size in a corner, the eight
 * states of a button strip must differ from one to the next, and every listed skin must divide
 * evenly into its rows or frames. Resources come from SV_RESOURCES_DIR, which is set before each
 * test. The pictures go to SV_CANVAS_PNG_DIR or, if that is unset, to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assets/PictureAccessors.h"
#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"
#include "ui/canvas/QRV_UI_MultiStateImageCanvas.h"

namespace {

using pf::testsupport::CanvasPicture;

// Where the pictures go: SV_CANVAS_PNG_DIR when set (to look at them), else a scratch folder.
std::string pngPath(const std::string& name) {
    // Static, so the folder is chosen, and any scratch folder made, once per process; an empty
    // variable counts as unset.
    static const std::string dir = [] {
        const char* env = std::getenv("SV_CANVAS_PNG_DIR");
        return std::string(env && *env ? env : svtest::makeTempDir("canvas_png").c_str());
    }();
    return dir + "/" + name + ".png";
}

// The picture and, for small ones, a copy eight times as large to look at.
bool save(const pf::Ref<pf::Picture>& p, const std::string& name) {
    // Pictures narrower than 64 also get an "_x8" copy, so a 10 x 48 separator gives 80 x 384;
    // only the plain picture's save result is returned.
    if (p->Width() < 64) {
        auto zoom = pf::Picture::create(p->Width() * 8, p->Height() * 8);
        zoom->Graphics()->DrawPicture(p, 0, 0, zoom->Width(), zoom->Height(), 0, 0, p->Width(),
                                      p->Height());
        zoom->saveAsPng(pngPath(name + "_x8"));
    }
    return p->saveAsPng(pngPath(name));
}

class RealSkins : public testing::Test {
protected:
    // Set before each test so the picture accessors find their files.
    void SetUp() override { pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR); }
};

// The accessor and bar size, then caps in top, left, right, bottom order, then the resizeMode
// given to the background.
struct BarSkin {
    const char* name;
    pf::Ref<pf::Picture> (*accessor)();
    int width, height;
    int top, left, right, bottom;
    int mode;
};

// The bars as the toolbar styles cut them, on a window, active and inactive.
TEST_F(RealSkins, BarsFillTheirAreaAndChangeWithTheWindowsActivity) {
    const BarSkin bars[] = {
        {"Toolbar_bg_leopard", &Toolbar_bg_leopard, 640, 55, 0, 0, 0, 1, 3},
        {"Toolbar_bg_tiger", &Toolbar_bg_tiger, 640, 55, 0, 0, 0, 1, 3},
        {"bg_leopard_commandbar_dark", &bg_leopard_commandbar_dark, 400, 24, 6, 0, 0, 1, 3},
        {"bg_leopard_commandbar_light", &bg_leopard_commandbar_light, 400, 24, 8, 3, 0, 1, 3},
        {"Toolbar_bg_ActionBarLeopard", &Toolbar_bg_ActionBarLeopard, 300, 23, 1, 1, 1, 1, 3},
        {"Toolbar_bg_BottomActionBarLeopard", &Toolbar_bg_BottomActionBarLeopard, 300, 23, 1, 1, 1,
         1, 3},
        {"ToolbarSeparator_bg_Leopard", &ToolbarSeparator_bg_Leopard, 10, 48, 0, 0, 0, 0, 0},
    };
    for (const BarSkin& s : bars) {
        SCOPED_TRACE(s.name);
        auto window = pf::make<pf::Window>();
        // The window is 20 larger than the bar, and the bar sits at 10,10, so any pixel the bar
        // leaves uncovered shows magenta.
        window->setHasBackColor(true);
        window->setBackColor(pf::RGB(255, 0, 255));
        window->setBounds(0, 0, s.width + 20, s.height + 20);
        auto bar = pf::make<QRV_UI_DeactivableBackground>();
        bar->setBounds(10, 10, s.width, s.height);
        bar->topCapHeight = s.top;
        bar->leftCapWidth = s.left;
        bar->rightCapWidth = s.right;
        bar->bottomCapHeight = s.bottom;
        bar->resizeMode = s.mode;
        bar->sourceImage(s.accessor());
        ASSERT_TRUE(bar->sourceImage());
        window->addControl(bar, s.name);
        window->simulateActivate(true);
        auto active = CanvasPicture::render(*bar);
        ASSERT_TRUE(save(active, std::string(s.name) + "_active"));
        window->simulateActivate(false);
        auto inactive = CanvasPicture::render(*bar);
        ASSERT_TRUE(save(inactive, std::string(s.name) + "_inactive"));
        // The source must split evenly into two stacked frames, so its height must be even.
        const int frameHeight = bar->sourceImage()->Height() / 2;
        EXPECT_EQ(frameHeight * 2, bar->sourceImage()->Height());
        const int midY = s.height / 2;
        if (s.mode == 3) {
            // Stretched both ways: no window colour shows at the ends of the bar.
            for (int x : {0, s.width / 2, s.width - 1}) {
                EXPECT_NE(active->Graphics()->Pixel(x, midY), pf::RGB(255, 0, 255)) << x;
            }
        }
        // The two frames differ somewhere along the middle column.
        bool differs = false;
        // Scans the middle column until any pixel differs between the two renders.
        for (int y = 0; y < s.height; ++y) {
            differs = differs || active->Graphics()->Pixel(s.width / 2, y) !=
                                     inactive->Graphics()->Pixel(s.width / 2, y);
        }
        EXPECT_TRUE(differs);
    }
}

// The corner alignment and the grip's own size keep it off the top-left pixel, which keeps the
// dark background.
TEST_F(RealSkins, TheResizeGripDrawsAtItsOwnSizeInTheCorner) {
    auto canvas = pf::make<QRV_UI_ImageCanvas>();
    auto grip = window_resize_grip();
    ASSERT_TRUE(grip);
    canvas->setBounds(0, 0, 40, 40);
    canvas->sourceImage = grip;
    canvas->imageAlignH = 2;
    canvas->imageAlignV = 2;
    auto shot = CanvasPicture::render(*canvas, pf::RGB(40, 40, 40));
    ASSERT_TRUE(save(shot, "window_resize_grip"));
    EXPECT_EQ(shot->Graphics()->Pixel(0, 0), pf::RGB(40, 40, 40));
}

// The eight frames of a button skin cut from its strip, stretched to a button of 120 x 25 with the
// side caps of its style (the menu columns stay in the right cap here).
TEST_F(RealSkins, EightButtonFramesCutFromTheStrip) {
    auto strip = Button_bg_RoundTextured();
    ASSERT_TRUE(strip);
    auto canvas = pf::make<QRV_UI_MultiStateImageCanvas>();
    canvas->setBounds(0, 0, 120, 25);
    canvas->sourceImage(strip);
    canvas->numberOfStates(8);
    canvas->resizeMode = 3;
    canvas->topCapHeight = canvas->bottomCapHeight = 7;
    canvas->leftCapWidth = 7;
    // A right cap of 7 + 22 + 22 = 51 leaves the stretched middle running from x 7 to x 69 of the
    // 120-wide button.
    canvas->rightCapWidth = 7 + 22 + 22;
    // Frame k goes at 5 + (k - 1) * 130, in a 130-wide cell with a 5-pixel margin.
    auto sheet = pf::Picture::create(8 * 130, 35);
    sheet->Graphics()->setForeColor(pf::RGB(48, 48, 48));
    sheet->Graphics()->FillRect(0, 0, sheet->Width(), sheet->Height());
    pf::Color previous;
    for (int state = 1; state <= 8; ++state) {
        canvas->currentState(state);
        auto shot = CanvasPicture::render(*canvas, pf::RGB(48, 48, 48));
        sheet->Graphics()->DrawPicture(shot, 5 + (state - 1) * 130, 5);
        // The point (30,12) lies in the stretched middle, so consecutive states must differ there.
        const pf::Color middle = shot->Graphics()->Pixel(30, 12);
        if (state > 1) {
            EXPECT_NE(middle, previous) << state;
        }
        previous = middle;
    }
    ASSERT_TRUE(save(sheet, "Button_bg_RoundTextured_states"));
}

// Every skin the toolkit takes from the image assets is there and cuts into its rows or frames
// without a leftover.
TEST_F(RealSkins, EverySkinOfTheToolkitCutsIntoItsFrames) {
    struct Skin {
        const char* name;
        pf::Ref<pf::Picture> (*accessor)();
        // Rows gives the number of frames stacked in the picture's height.
        int rows;
    };
    const Skin skins[] = {
        {"bg_leopard_commandbar_dark", &bg_leopard_commandbar_dark, 2},
        {"bg_leopard_commandbar_light", &bg_leopard_commandbar_light, 2},
        {"Button_bg_ActionBarPlastic", &Button_bg_ActionBarPlastic, 8},
        {"Button_bg_embossed_white", &Button_bg_embossed_white, 8},
        {"Button_bg_Label", &Button_bg_Label, 8},
        {"Button_bg_Plastic", &Button_bg_Plastic, 8},
        {"Button_bg_PlasticSquared", &Button_bg_PlasticSquared, 8},
        {"Button_bg_RoundTextured", &Button_bg_RoundTextured, 8},
        {"Button_bg_Switch", &Button_bg_Switch, 8},
        {"ButtonPopupMenu_bg_Plastic", &ButtonPopupMenu_bg_Plastic, 8},
        {"MenuIndicator_DoubleArrow", &MenuIndicator_DoubleArrow, 6},
        {"MenuIndicator_downArrow", &MenuIndicator_downArrow, 6},
        {"MenuIndicator_leftArrow", &MenuIndicator_leftArrow, 6},
        {"MenuIndicator_rightArrow", &MenuIndicator_rightArrow, 6},
        {"MenuIndicator_upArrow", &MenuIndicator_upArrow, 6},
        {"SearchField_bg", &SearchField_bg, 2},
        {"Toolbar_bg_ActionBarLeopard", &Toolbar_bg_ActionBarLeopard, 2},
        {"Toolbar_bg_BottomActionBarLeopard", &Toolbar_bg_BottomActionBarLeopard, 2},
        {"Toolbar_bg_leopard", &Toolbar_bg_leopard, 2},
        {"Toolbar_bg_leopardFull", &Toolbar_bg_leopardFull, 2},
        {"Toolbar_bg_tiger", &Toolbar_bg_tiger, 2},
        {"Toolbar_bg_TopActionBarLeopard", &Toolbar_bg_TopActionBarLeopard, 2},
        {"ToolbarButton_bg_Gnome", &ToolbarButton_bg_Gnome, 8},
        {"ToolbarButton_bg_Leopard", &ToolbarButton_bg_Leopard, 8},
        {"ToolbarSeparator_bg_Leopard", &ToolbarSeparator_bg_Leopard, 2},
        {"window_resize_grip", &window_resize_grip, 1},
    };
    for (const Skin& skin : skins) {
        auto picture = skin.accessor();
        ASSERT_TRUE(picture) << skin.name;
        EXPECT_EQ(picture->Height() % skin.rows, 0) << skin.name;
        EXPECT_GE(picture->Height() / skin.rows, 1) << skin.name;
        // A second call must return the same Ref, showing the picture is cached.
        EXPECT_EQ(skin.accessor(), picture) << skin.name << ": cached";
    }
}

}  // namespace
