/*
 * Checks what each style number does to the canvas buttons when they initialize: the skin, the
 * sizes, the caps and the content padding it sets. It also checks how the buttons then draw
 * captions, the toolbar "on" line and the menu indicators. The helper opened() builds a button on
 * no window, sets its style and bounds, binds the owner's open handler and calls Initialize, so
 * each test reads the values the style leaves after open has run. The painting tests draw into a
 * RecordingGraphics or into pictures and compare the draw calls or pixels. The contact sheet and
 * the window grab are written as PNG files into the directory that pngPath chooses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/gui/Window.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/TestEnvironment.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"

// The button styles with the skins the build draws.

namespace {

using pf::testsupport::CanvasPicture;
using pf::testsupport::RecordingGraphics;

class ButtonStyles : public testing::Test {
protected:
    // Every test starts with the resources path set to the build's resource directory, before any
    // skin accessor or Initialize runs.
    void SetUp() override { pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR); }
};

// Opens a button on no window the way a window opens it, with the owner's open handler.
template <class B>
pf::Ref<B> opened(int style, std::function<void(B&)> onOpen = {}) {
    // The style and the 100 x 30 bounds are set before Initialize, and the open handler is bound
    // before it too, so the handler runs inside Initialize. The tests then read what the style
    // left behind.
    auto b = pf::make<B>();
    b->style = style;
    b->setBounds(0, 0, 100, 30);
    // The handler captures the button object itself by reference, not the Ref. An empty onOpen
    // binds nothing.
    if (onOpen) b->open.bind([&b = *b, onOpen] { onOpen(b); });
    b->Initialize();
    return b;
}

// One expected row per skinned style: the skin accessor, the resize mode, the default size, the
// side caps, the menu caps, the top and bottom caps, and the extra width and height used when
// resizing by content.
struct StyleRow {
    int style;
    pf::Ref<pf::Picture> (*skin)();
    int resizeMode;
    int defaultHeight, defaultWidth;
    int leftCap, rightCap, leftMenu, rightMenu, topCap, bottomCap;
    int extraWidth, extraHeight;
};

// Style 1 has no skin, so it is absent here. Styles 0 and 3 expect identical values. The open
// handler sets sourceImageLayout to 5, so reading 0 shows that the style overwrote it, and every
// listed style reports 8 states.
TEST_F(ButtonStyles, EachStyleSetsItsRow) {
    const std::vector<StyleRow> rows = {
        {0, &Button_bg_RoundTextured, 3, 23, 120, 7, 7, 22, 22, 7, 7, 12, 4},
        {2, &Button_bg_Plastic, 3, 22, 120, 10, 10, 20, 20, 5, 5, 12, 4},
        {3, &Button_bg_RoundTextured, 3, 23, 120, 7, 7, 22, 22, 7, 7, 12, 4},
        {4, &Button_bg_Label, 3, 21, 120, 11, 11, 20, 20, 8, 8, 12, 4},
        {5, &Button_bg_Switch, 1, 21, 37, 17, 17, 0, 0, 9, 9, 0, 0},
        {6, &Button_bg_PlasticSquared, 3, 22, 120, 3, 3, 16, 16, 2, 2, 12, 4},
        {7, &Button_bg_ActionBarPlastic, 3, 23, 25, 3, 3, 16, 16, 2, 2, 12, 4},
        {8, &ButtonPopupMenu_bg_Plastic, 1, 22, 120, 10, 20, 20, 20, 5, 5, 12, 4},
        {9, &Button_bg_embossed_white, 3, 22, 120, 4, 4, 0, 0, 4, 4, 12, 4},
    };
    for (const StyleRow& r : rows) {
        SCOPED_TRACE(r.style);
        auto b = opened<QRV_UI_Button>(r.style, [](QRV_UI_Button& o) { o.sourceImageLayout = 5; });
        ASSERT_TRUE(b->sourceImage());
        EXPECT_EQ(b->sourceImage(), r.skin());
        EXPECT_EQ(b->sourceImageLayout, 0);
        EXPECT_EQ(b->resizeMode, r.resizeMode);
        EXPECT_EQ(b->defaultHeight, r.defaultHeight);
        EXPECT_EQ(b->defaultWidth, r.defaultWidth);
        EXPECT_EQ(b->leftCapWidth, r.leftCap);
        EXPECT_EQ(b->rightCapWidth, r.rightCap);
        EXPECT_EQ(b->leftCapMenuWidth, r.leftMenu);
        EXPECT_EQ(b->rightCapMenuWidth, r.rightMenu);
        EXPECT_EQ(b->topCapHeight, r.topCap);
        EXPECT_EQ(b->bottomCapHeight, r.bottomCap);
        EXPECT_EQ(b->resizeByContentExtraWidth, r.extraWidth);
        EXPECT_EQ(b->resizeByContentExtraHeight, r.extraHeight);
        EXPECT_EQ(b->numberOfStates(), 8);
    }
}

// Without opened() the style is never set, yet the button gets style 0's skin. With both
// initial-resize flags on, Initialize sizes it to that style's defaults, 120 x 23.
TEST_F(ButtonStyles, ANewButtonIsStyleZero) {
    auto b = pf::make<QRV_UI_Button>();
    b->initialResizeToDefaultWidth = true;
    b->initialResizeToDefaultHeight = true;
    b->Initialize();
    EXPECT_EQ(b->sourceImage(), Button_bg_RoundTextured());
    EXPECT_EQ(b->Width(), 120);
    EXPECT_EQ(b->Height(), 23);
    EXPECT_EQ(b->leftCapWidth, 7);
}

// leftCapWidth is in style 2's row, so open's 3 becomes 10. Style 2 has no textSize or menuType,
// so open's 13 and 3 stay.
TEST_F(ButtonStyles, TheStyleOverwritesWhatTheOwnerSetInOpenAndKeepsTheRest) {
    auto b = opened<QRV_UI_Button>(2, [](QRV_UI_Button& o) {
        o.leftCapWidth = 3;
        o.textSize = 13;
        o.menuType = 3;
    });
    EXPECT_EQ(b->leftCapWidth, 10);
    EXPECT_EQ(b->textSize, 13);
    EXPECT_EQ(b->menuType, 3);
}

// Style 1 clears the skin open set and fills in defaults of 120 x 23, menu caps of 20, extras of
// 12 and 4, and emboss. It leaves open's leftCapWidth of 5 and resizeMode of 2 alone.
TEST_F(ButtonStyles, TheSkinlessStyleSetsOnlyItsSizesMenuWidthsAndEmboss) {
    auto b = opened<QRV_UI_Button>(1, [](QRV_UI_Button& o) {
        o.sourceImage(Button_bg_Plastic());
        o.leftCapWidth = 5;
        o.resizeMode = 2;
        o.menuType = 2;
    });
    EXPECT_TRUE(b->sourceImage().isNil());
    EXPECT_EQ(b->defaultHeight, 23);
    EXPECT_EQ(b->defaultWidth, 120);
    EXPECT_TRUE(b->embossCaptionWhenPressed);
    EXPECT_EQ(b->leftCapMenuWidth, 20);
    EXPECT_EQ(b->rightCapMenuWidth, 20);
    EXPECT_EQ(b->leftCapWidth, 5);
    EXPECT_EQ(b->resizeMode, 2);
    EXPECT_EQ(b->resizeByContentExtraWidth, 12);
    EXPECT_EQ(b->resizeByContentExtraHeight, 4);
}

// Style 5 empties the caption and resets menuType to 0 after open set them. It also makes the
// button toggle with a swapped pressed state and no embossed caption.
TEST_F(ButtonStyles, TheSwitchTogglesWithoutCaptionOrMenuPart) {
    auto b = opened<QRV_UI_Button>(5, [](QRV_UI_Button& o) {
        o.caption("On");
        o.menuType = 1;
    });
    EXPECT_EQ(b->caption(), "");
    EXPECT_EQ(b->menuType, 0);
    EXPECT_TRUE(b->toggleable);
    EXPECT_TRUE(b->swapPressedState);
    EXPECT_FALSE(b->embossCaptionWhenPressed);
}

// A number past the table (10) or below it (-1) leaves the construction values: no skin, defaults
// of -1, and zero caps and extras.
TEST_F(ButtonStyles, NumbersOutsideTheTableChangeNothing) {
    for (int style : {10, -1}) {
        auto b = opened<QRV_UI_Button>(style);
        EXPECT_TRUE(b->sourceImage().isNil());
        EXPECT_EQ(b->defaultWidth, -1);
        EXPECT_EQ(b->defaultHeight, -1);
        EXPECT_EQ(b->leftCapWidth, 0);
        EXPECT_EQ(b->resizeByContentExtraWidth, 0);
    }
}

// One side cap stands for both left and right, one menu width for both menu caps, and topCap for
// top and bottom. A null skin means the look expects no picture.
struct LookRow {
    int style;
    pf::Ref<pf::Picture> (*skin)();
    int defaultHeight, defaultWidth, sideCap, menuWidth, topCap, extraHeight, iconOffsetY;
    int onLineFromBottom;
};

// Styles 0, 102 and 7 expect the same Leopard values, 300 the Gnome values, and 1 no skin. The
// fields checked outside the row are the same for every look.
TEST_F(ButtonStyles, ToolbarButtonLooks) {
    const std::vector<LookRow> rows = {
        {0, &ToolbarButton_bg_Leopard, 48, 120, 5, 16, 6, 0, -1, 3},
        {102, &ToolbarButton_bg_Leopard, 48, 120, 5, 16, 6, 0, -1, 3},
        {7, &ToolbarButton_bg_Leopard, 48, 120, 5, 16, 6, 0, -1, 3},
        {300, &ToolbarButton_bg_Gnome, 48, 80, 4, 20, 6, 2, 1, 0},
        {1, nullptr, 48, 120, 0, 16, 0, 0, -1, 0},
    };
    for (const LookRow& r : rows) {
        SCOPED_TRACE(r.style);
        auto b = opened<QRV_UI_ToolbarButton>(r.style);
        // For the skinless row the expected value is an empty Ref.
        EXPECT_EQ(b->sourceImage(), r.skin ? r.skin() : pf::Ref<pf::Picture>());
        EXPECT_EQ(b->defaultHeight, r.defaultHeight);
        EXPECT_EQ(b->defaultWidth, r.defaultWidth);
        EXPECT_EQ(b->leftCapWidth, r.sideCap);
        EXPECT_EQ(b->rightCapWidth, r.sideCap);
        EXPECT_EQ(b->leftCapMenuWidth, r.menuWidth);
        EXPECT_EQ(b->rightCapMenuWidth, r.menuWidth);
        EXPECT_EQ(b->topCapHeight, r.topCap);
        EXPECT_EQ(b->bottomCapHeight, r.topCap);
        EXPECT_EQ(b->resizeByContentExtraWidth, 12);
        EXPECT_EQ(b->resizeByContentExtraHeight, r.extraHeight);
        EXPECT_EQ(b->iconPositionRefX, 0);
        EXPECT_EQ(b->iconPositionRefY, 3);
        EXPECT_EQ(b->iconPositionOffsetY, r.iconOffsetY);
        EXPECT_EQ(b->onLineFromBottom, r.onLineFromBottom);
        EXPECT_TRUE(b->embossCaptionWhenPressed);
        EXPECT_EQ(b->textSize, 11);
        EXPECT_EQ(b->captionPositionOffsetY, 0);  // no icon
    }
    // With style 1, a textSize set in open survives, where the loop, which sets none, read 11.
    auto kept = opened<QRV_UI_ToolbarButton>(1, [](QRV_UI_ToolbarButton& o) { o.textSize = 13; });
    EXPECT_EQ(kept->textSize, 13);
}

// The default font's line: 14 pixels high (the measure context has the default style unless the
// content size was measured on it).
TEST_F(ButtonStyles, ToolbarCaptionOffsetComesFromTheIconSetInOpen) {
    auto b = opened<QRV_UI_ToolbarButton>(0, [](QRV_UI_ToolbarButton& o) {
        o.initialResizeToDefaultHeight = true;
        o.icon = button_calendar();
    });
    // The expected offsets below were worked out for a 14-pixel line, so any other height stops
    // the test here.
    ASSERT_EQ(b->Graphics()->TextHeight(), 14);
    // initialResizeToDefaultHeight grows the 30 rows that opened() set to the Leopard default of
    // 48.
    EXPECT_EQ(b->Height(), 48);
    // a = -16, b = 8, trunc(8 - 7).
    EXPECT_EQ(b->captionPositionOffsetY, 1);
    auto gnome = opened<QRV_UI_ToolbarButton>(300, [](QRV_UI_ToolbarButton& o) {
        o.initialResizeToDefaultHeight = true;
        o.icon = button_calendar();
    });
    // trunc(-16 + 24 - 7 - 1).
    EXPECT_EQ(gnome->captionPositionOffsetY, 0);
    // Skinless: the height before the opening resize (30 here), not 48.
    auto bare = opened<QRV_UI_ToolbarButton>(1, [](QRV_UI_ToolbarButton& o) {
        o.initialResizeToDefaultHeight = true;
        o.icon = button_calendar();
    });
    // a = -16, b = trunc(-16 + 15) = -1, trunc(-1 - 7).
    EXPECT_EQ(bare->captionPositionOffsetY, -8);
    EXPECT_EQ(bare->Height(), 48);
}

// A page button's caption stays on its rows in every state of every look: the selected page's
// reads level with the others, and a press adds only the grey copy one pixel lower.
TEST_F(ButtonStyles, ToolbarCaptionKeepsItsRowsInEveryState) {
    // x and baseline are where the caption sits in every unpressed state.
    struct Look {
        int style;
        int x, baseline;
    };
    // Only the Gnome look (300) differs, with its baseline one row higher at 43.
    const std::vector<Look> looks = {{0, 35, 44}, {7, 35, 44}, {300, 35, 43}, {1, 35, 44}};
    for (const Look& l : looks) {
        auto b = opened<QRV_UI_ToolbarButton>(l.style, [](QRV_UI_ToolbarButton& o) {
            // The bounds, icon and caption are set in open, so Initialize computes the caption
            // offset from them.
            o.setBounds(0, 0, 112, 48);
            o.icon = button_calendar();
            o.caption("Groups");
        });
        const std::string rest =
            "DrawString " + std::to_string(l.x) + "," + std::to_string(l.baseline) + " \"Groups\"";
        const std::string below = "DrawString " + std::to_string(l.x) + "," +
                                  std::to_string(l.baseline + 1) + " \"Groups\"";
        for (int state = 1; state <= 8; ++state) {
            SCOPED_TRACE(std::to_string(l.style) + " state " + std::to_string(state));
            // Forcing the state paints each of the eight appearances, whatever the mouse or value
            // says.
            b->forceApperanceState(state);
            // A fresh recorder for each state, so only this paint's DrawString calls are compared.
            RecordingGraphics rg(112, 48);
            b->paintInto(rg.g());
            std::vector<std::string> strings;
            for (const auto& call : rg.calls("DrawString"))
                strings.push_back(RecordingGraphics::line(call));
            // States 4 and 8 are "pressed" and "on, pressed" in kStateNames.
            const bool pressed = state == 4 || state == 8;
            // Order counts: the grey copy one row lower is drawn before the caption at its rest
            // row.
            const std::vector<std::string> expected =
                pressed ? std::vector<std::string>{below, rest} : std::vector<std::string>{rest};
            EXPECT_EQ(strings, expected);
        }
    }
}

// In the Leopard look's value-on frames the recess's bottom line, three rows above the bottom,
// gives way under the caption and three pixels either side of it (never into the side caps) to the
// recess's row above it; every other pixel of every state is as the skin draws it. One button
// shows the captions in turn.
TEST_F(ButtonStyles, ToolbarLineGivesWayUnderTheCaptionWhenOn) {
    struct Case {
        const char* caption;
        int captionOffsetY;
        // The columns that change on the line's row; none when from > to.
        int from, to;
    };
    // "Groups" changes columns 32 to 78. The long caption would pass the Leopard side caps, so it
    // stops at 5 and at 106 (112 - 5 - 1). Lifting the caption 20 rows changes nothing. Repeating
    // the first case shows the earlier cases left no trace on the shared button.
    const std::vector<Case> cases = {
        {"Groups", 0, 32, 78},
        {"Statistics of the matches", 0, 5, 106},
        {"Groups", -20, 1, 0},
        {"Groups", 0, 32, 78},
    };
    // Row 45 is three rows above the bottom of the 48-high button, matching onLineFromBottom 3.
    const int line = 45;
    auto b = opened<QRV_UI_ToolbarButton>(0, [](QRV_UI_ToolbarButton& o) {
        o.setBounds(0, 0, 112, 48);
        o.icon = button_calendar();
    });
    // The offset Initialize computed from the icon is the base that each case shifts from.
    const int offsetY = b->captionPositionOffsetY;
    EXPECT_EQ(b->onLineFromBottom, 3);
    for (const Case& c : cases) {
        b->caption(c.caption);
        b->captionPositionOffsetY = offsetY + c.captionOffsetY;
        for (int state = 1; state <= 8; ++state) {
            SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.captionOffsetY) +
                         " state " + std::to_string(state));
            b->forceApperanceState(state);
            // Rendering with onLineFromBottom 0 gives the bare skin; setting it back to 3 gives
            // the drawn line. The pixels that differ between the two renders are exactly what the
            // line changes.
            b->onLineFromBottom = 0;
            const pf::Ref<pf::Picture> skin = CanvasPicture::render(*b, pf::RGB(142, 146, 151));
            b->onLineFromBottom = 3;
            const pf::Ref<pf::Picture> drawn = CanvasPicture::render(*b, pf::RGB(142, 146, 151));
            ASSERT_TRUE(skin && drawn);
            pf::Graphics& before = *skin->Graphics();
            pf::Graphics& after = *drawn->Graphics();
            // States 5 to 8 are the on frames.
            const bool on = state >= 5;
            // 112 and -1 lie outside the columns, so they survive only when no pixel on the line
            // changed.
            int from = 112, to = -1, elsewhere = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 112; ++x) {
                    if (before.Pixel(x, y) == after.Pixel(x, y)) continue;
                    if (y != line) {
                        ++elsewhere;
                        continue;
                    }
                    from = std::min(from, x);
                    to = std::max(to, x);
                }
            EXPECT_EQ(elsewhere, 0);
            // Off states and the lifted caption expect both sentinels untouched.
            EXPECT_EQ(from, on && c.from <= c.to ? c.from : 112);
            EXPECT_EQ(to, on && c.from <= c.to ? c.to : -1);
            // At both ends the line shows the recess of the row above.
            if (on && c.from <= c.to) {
                EXPECT_EQ(after.Pixel(c.from, line), after.Pixel(c.from, line - 1));
                EXPECT_EQ(after.Pixel(c.to, line), after.Pixel(c.to, line - 1));
            }
        }
    }
}

TEST_F(ButtonStyles, MenuIndicatorsOfTheMainWindowsTwoMenus) {
    // The language menu: 247 x 26, whole-button menu, size 0, centred.
    auto language = opened<QRV_UI_Button>(0, [](QRV_UI_Button& o) {
        o.setBounds(0, 0, 247, 26);
        o.menuType = 1;
    });
    RecordingGraphics rg(247, 26);
    language->paintInto(rg.g());
    RecordingGraphics small(26, 26);
    // The helper needs an exact match of a recorded line, so position, size and source rect must
    // all agree.
    auto has = [](RecordingGraphics& r, const std::string& line) {
        for (const std::string& l : r.lines()) {
            if (l == line) return true;
        }
        return false;
    };
    // On no window the control is inactive: the dimmed row.
    EXPECT_TRUE(has(rg, "DrawPicture 235,8 8x10 <- 0,10 8x10"));
    // The matches menu: 26 x 26, size 1 at the bottom.
    auto matches = opened<QRV_UI_Button>(0, [](QRV_UI_Button& o) {
        o.setBounds(0, 0, 26, 26);
        o.menuType = 1;
        o.menuIndicatorSize = 1;
        o.menuIndicatorPosition = 2;
    });
    // Adding the control to a window and activating that window makes it active, so the live row
    // is drawn, unlike the language button painted on no window.
    auto window = pf::make<pf::Window>();
    window->addControl(matches, "Matches");
    window->simulateActivate(true);
    matches->paintInto(small.g());
    EXPECT_TRUE(has(small, "DrawPicture 15,13 8x10 <- 0,20 8x10"));
    // A forced disabled look keeps the live row.
    matches->forceApperanceState(2);
    // Clearing between paints stops a line from an earlier paint from satisfying the next check.
    small.clear();
    matches->paintInto(small.g());
    EXPECT_TRUE(has(small, "DrawPicture 15,13 8x10 <- 0,20 8x10"));
    // With indicator type 4 that 8 x 10 draw from row 20 no longer appears.
    matches->menuIndicatorType = 4;
    small.clear();
    matches->paintInto(small.g());
    EXPECT_FALSE(has(small, "DrawPicture 15,13 8x10 <- 0,20 8x10"));
}

// ---- The contact sheet: every style in its eight states, three languages.

std::string pngPath(const std::string& name) {
    // The directory is chosen once per process: SV_BUTTON_PNG_DIR when it is set and non-empty,
    // otherwise a fresh temporary directory.
    static const std::string dir = [] {
        const char* env = std::getenv("SV_BUTTON_PNG_DIR");
        return std::string(env && *env ? env : svtest::makeTempDir("button_png").c_str());
    }();
    return dir + "/" + name + ".png";
}

// One row of the sheet: its label, which button class, the style, the cell size and the menu type.
struct SheetRow {
    const char* label;
    bool toolbar;
    int style;
    int width, height;
    int menuType;
};

// One caption per sheet, indexed by the language loop from 0 to 2.
const char* const kCaptions[3] = {"Calendar", "التقويم", "赛程"};
// Indexed by state - 1 for the header labels.
const char* const kStateNames[8] = {"normal", "disabled", "over",     "pressed",
                                    "on",     "on, dis.", "on, over", "on, pressed"};

// Builds a fresh button for each cell. Bounds, caption at text size 12, menu type, icon and value
// are set before Initialize; value is true for states 5 to 8. Enabling is turned off afterwards
// for states 2 and 6, and the state is forced last.
pf::Ref<QRV_UI_BaseButton> sheetButton(const SheetRow& r, int language, int state) {
    pf::Ref<QRV_UI_BaseButton> b;
    if (r.toolbar) {
        auto t = pf::make<QRV_UI_ToolbarButton>();
        t->style = r.style;
        b = t;
    } else {
        auto t = pf::make<QRV_UI_Button>();
        t->style = r.style;
        b = t;
    }
    b->setBounds(0, 0, r.width, r.height);
    b->setAutoDeactivate(false);
    b->caption(kCaptions[language]);
    b->textSize = 12;
    b->menuType = r.menuType;
    if (r.toolbar) b->icon = button_calendar();
    // Only the skinless plain style gets an icon, the globe at horizontal reference 3. Every
    // toolbar row gets the calendar icon.
    if (!r.toolbar && r.style == 1) {
        b->icon = icon_16_black_globe();
        b->iconPositionRefX = 3;
    }
    b->value(state > 4);
    b->Initialize();
    b->setEnabled(state != 2 && state != 6);
    b->forceApperanceState(state);
    return b;
}

// Each sheet is 120 + 8 x 150 = 1320 wide. These rows sum to 389 button rows plus 14 x 10 of gaps,
// giving 529, so each sheet is 559 high with the 30-row header.
TEST_F(ButtonStyles, ContactSheetOfEveryStyleInItsEightStates) {
    const std::vector<SheetRow> rows = {
        {"Button 0", false, 0, 120, 23, 0},         {"Button 0, menu", false, 0, 130, 23, 1},
        {"Button 1", false, 1, 120, 23, 0},         {"Button 2", false, 2, 120, 22, 0},
        {"Button 3, menu 3", false, 3, 130, 23, 3}, {"Button 4", false, 4, 90, 21, 0},
        {"Button 5", false, 5, 40, 21, 0},          {"Button 6, menu 2", false, 6, 130, 22, 2},
        {"Button 7", false, 7, 90, 23, 0},          {"Button 8, menu 3", false, 8, 130, 22, 3},
        {"Button 9", false, 9, 120, 22, 0},         {"Toolbar 0", true, 0, 112, 48, 0},
        {"Toolbar 1", true, 1, 112, 48, 0},         {"Toolbar 300", true, 300, 112, 48, 0},
    };
    const int cellW = 150;
    const int labelW = 120;
    int rowsHeight = 0;
    for (const SheetRow& r : rows)
        rowsHeight += r.height + 10;
    for (int language = 0; language < 3; ++language) {
        auto sheet = pf::Picture::create(labelW + 8 * cellW, 30 + rowsHeight);
        auto g = sheet->Graphics();
        g->setForeColor(pf::RGB(236, 236, 236));
        g->FillRect(0, 0, sheet->Width(), sheet->Height());
        g->setForeColor(pf::RGB(0, 0, 0));
        g->setTextSize(11);
        for (int state = 1; state <= 8; ++state) {
            // Each header label starts at its cell's x, 120 + (state - 1) x 150, on baseline 18.
            g->DrawString(std::to_string(state) + " " + kStateNames[state - 1],
                          labelW + (state - 1) * cellW, 18);
        }
        int y = 30;
        for (const SheetRow& r : rows) {
            g->setForeColor(pf::RGB(0, 0, 0));
            // The label baseline is the row top plus half the height plus 4; the first row gives
            // 30 + 11 + 4 = 45.
            g->DrawString(r.label, 4, y + r.height / 2 + 4);
            for (int state = 1; state <= 8; ++state) {
                auto b = sheetButton(r, language, state);
                // Reading the state back shows the forced state still holds after Initialize and
                // the enabling.
                EXPECT_EQ(b->getApperanceState(), state);
                auto shot = CanvasPicture::render(*b, pf::RGB(236, 236, 236));
                ASSERT_TRUE(shot);
                // Cells sit 150 apart from x 120, so state 8 lands at 1170.
                g->DrawPicture(shot, labelW + (state - 1) * cellW, y);
            }
            y += r.height + 10;
        }
        const std::string name = "button_styles_" + std::to_string(language);
        // One PNG per language, button_styles_0 to button_styles_2.
        EXPECT_TRUE(sheet->saveAsPng(pngPath(name)));
    }
}

}  // namespace

namespace {

// Buttons on a shown window, painted by the toolkit as on the screen.
TEST_F(ButtonStyles, AWindowOfButtonsAsTheScreenShowsIt) {
    // These buttons skip opened(): the window's own showing, activation and event processing
    // initialize and paint them. The language button, with no value, reads state 1, and the
    // switch, with value true, reads state 5.
    auto window = pf::make<pf::Window>();
    window->setBounds(0, 0, 420, 90);
    window->setHasBackColor(true);
    window->setBackColor(pf::RGB(236, 236, 236));
    auto page = pf::make<QRV_UI_ToolbarButton>();
    page->setBounds(10, 10, 112, 48);
    page->icon = button_groupsstage();
    page->caption("Groups");
    window->addControl(page, "Groups");
    auto language = pf::make<QRV_UI_Button>();
    language->setBounds(140, 10, 160, 23);
    language->caption("English");
    language->menuType = 1;
    window->addControl(language, "Language");
    auto sw = pf::make<QRV_UI_Button>();
    sw->style = 5;
    sw->setBounds(320, 10, 40, 21);
    sw->value(true);
    window->addControl(sw, "Switch");
    auto tab = pf::make<QRV_UI_Button>();
    tab->style = 4;
    tab->setBounds(140, 50, 90, 21);
    tab->caption("Statistics");
    window->addControl(tab, "Tab");
    window->Show();
    window->simulateActivate(true);
    pf::testsupport::GuiProbe::processEvents();
    EXPECT_EQ(language->getApperanceState(), 1);
    EXPECT_EQ(sw->getApperanceState(), 5);
    EXPECT_TRUE(pf::testsupport::GuiProbe::grabToPng(*window, pngPath("button_window")));
}

}  // namespace
