/*
 * Checks Window7's controls against kDesign, which holds each control's class, page, locks and
 * rectangle at 640 × 560, at the 608 × 560 minimum and at 1000 × 700. The Layout fixture starts
 * the app and keeps its window. Its resize sets the size and then switches through all five pages
 * with event processing, since toolbars lay out their items only as they paint. The tests compare
 * every rectangle and keep shown controls inside the window and apart from their neighbours. They
 * check the design table's locks, classes, pages and order against the made controls, and then
 * visibility per page, the resize grip, the scroll bars, button values and icons.
 */
#include <QApplication>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/GuiProbe.h"
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"
#include "ui/toolbar/QRV_UI_BaseToolbar.h"

namespace {

// A control as the layout designs it (640 x 560) and where it lies at the smallest size and at
// 1000 x 700, written out here. Controls on the window follow their locks against the window;
// controls inside another control keep their place in it and follow their locks against it; a
// toolbar places its items itself, the flexible ones sharing its change of width.
struct Rect {
    // A control's place as Left, Top, Width and Height, in the same coordinates that Left() and
    // Top() report.
    int left, top, width, height;
};
// One row of kDesign. A page of 0 means the control belongs to every page; otherwise page p is the
// p-th of matchdetail, calendar, groups, stage2 and options, and the control's PanelIndex is p −
// 1. The locks string holds four characters for left, top, right and bottom: the letter L, T, R or
// B when that edge is locked, and '-' when it is not.
struct Expected {
    const char* name;
    const char* className;
    int page;
    const char* locks;
    Rect at640x560, at608x560, at1000x700;
};

// clang-format off
const Expected kDesign[] = {
    {"QRV_UI_Toolbar2", "QRV_UI_Toolbar", 0, "LTR-", {0, 0, 640, 55}, {0, 0, 608, 55},
     {0, 0, 1000, 55}},
    {"ToolbarButton_Stage2", "QRV_UI_ToolbarButton", 0, "LT--", {323, 4, 112, 48}, {305, 4, 112, 48},
     {523, 4, 112, 48}},
    {"ToolbarButton_Groups", "QRV_UI_ToolbarButton", 0, "LT--", {205, 4, 112, 48}, {193, 4, 112, 48},
     {365, 4, 112, 48}},
    {"ToolbarButton_Matches", "QRV_UI_ToolbarButton", 0, "LT--", {87, 4, 112, 48}, {81, 4, 112, 48},
     {207, 4, 112, 48}},
    {"QRV_UI_ToolbarSeparator1", "QRV_UI_ToolbarSeparator", 0, "LT--", {81, 4, 2, 48}, {81, 4, 0, 48},
     {81, 4, 42, 48}},
    {"QRV_UI_ToolbarSeparator5", "QRV_UI_ToolbarSeparator", 0, "LT--", {435, 4, 6, 48}, {417, 4, 0, 48},
     {635, 4, 46, 48}},
    {"QRV_UI_ToolbarSeparator4", "QRV_UI_ToolbarSeparator", 0, "LT--", {317, 4, 6, 48}, {305, 4, 0, 48},
     {477, 4, 46, 48}},
    {"QRV_UI_ToolbarSeparator3", "QRV_UI_ToolbarSeparator", 0, "LT--", {199, 4, 6, 48}, {193, 4, 0, 48},
     {319, 4, 46, 48}},
    {"ToolbarButton_Options", "QRV_UI_ToolbarButton", 0, "LT--", {569, 4, 67, 48}, {539, 4, 67, 48},
     {929, 4, 67, 48}},
    {"ToolbarButton_UpdateResults", "QRV_UI_ToolbarButton", 0, "LT--", {4, 4, 67, 48}, {4, 4, 67, 48},
     {4, 4, 67, 48}},
    {"QRV_UI_ToolbarSeparator8", "QRV_UI_ToolbarSeparator", 0, "LT--", {0, 4, 4, 48}, {0, 4, 4, 48},
     {0, 4, 4, 48}},
    {"QRV_UI_ToolbarSeparator9", "QRV_UI_ToolbarSeparator", 0, "LT--", {636, 4, 4, 48}, {606, 4, 2, 48},
     {996, 4, 4, 48}},
    {"QRV_UI_ToolbarSeparator10", "QRV_UI_ToolbarSeparator", 0, "LT--", {71, 4, 10, 48}, {71, 4, 10, 48},
     {71, 4, 10, 48}},
    {"QRV_UI_ToolbarSeparator11", "QRV_UI_ToolbarSeparator", 0, "LT--", {559, 4, 10, 48}, {529, 4, 10, 48},
     {919, 4, 10, 48}},
    {"QRV_UI_ToolbarSeparator2", "QRV_UI_ToolbarSeparator", 0, "LT--", {83, 4, 2, 48}, {81, 4, 0, 48},
     {123, 4, 42, 48}},
    {"QRV_UI_ToolbarSeparator24", "QRV_UI_ToolbarSeparator", 0, "LT--", {85, 4, 2, 48}, {81, 4, 0, 48},
     {165, 4, 42, 48}},
    {"QRV_UI_ToolbarSeparator27", "QRV_UI_ToolbarSeparator", 0, "LT--", {557, 4, 2, 48}, {529, 4, 0, 48},
     {877, 4, 42, 48}},
    {"QRV_UI_ToolbarSeparator26", "QRV_UI_ToolbarSeparator", 0, "LT--", {555, 4, 2, 48}, {529, 4, 0, 48},
     {835, 4, 42, 48}},
    {"QRV_UI_ToolbarSeparator25", "QRV_UI_ToolbarSeparator", 0, "LT--", {553, 4, 2, 48}, {529, 4, 0, 48},
     {793, 4, 42, 48}},
    {"ToolbarButton_MatchDetail", "QRV_UI_ToolbarButton", 0, "LT--", {441, 4, 112, 48}, {417, 4, 112, 48},
     {681, 4, 112, 48}},
    {"QRV_UI_DeactivableBackground1", "QRV_UI_BaseToolbar", 0, "L-RB", {0, 509, 640, 51}, {0, 509, 608, 51},
     {0, 649, 1000, 51}},
    {"QRV_UI_Button2", "QRV_UI_WindowResizer", 0, "--RB", {623, 542, 16, 16}, {591, 542, 16, 16},
     {983, 682, 16, 16}},
    {"ButtonByTWShare", "QRV_UI_Button", 0, "--RB", {367, 524, 64, 24}, {351, 524, 64, 24},
     {547, 664, 64, 24}},
    {"ButtonGPShare", "QRV_UI_Button", 0, "--RB", {288, 524, 64, 24}, {272, 524, 64, 24},
     {468, 664, 64, 24}},
    {"ButtonFBShare", "QRV_UI_Button", 0, "--RB", {209, 524, 64, 24}, {193, 524, 64, 24},
     {389, 664, 64, 24}},
    {"ButtonIOSVersion", "QRV_UI_Button", 0, "L---", {9, 519, 96, 32}, {9, 519, 96, 32},
     {9, 659, 96, 32}},
    {"ButtonPayPalDonate", "QRV_UI_Button", 0, "--R-", {550, 518, 72, 33}, {518, 518, 72, 33},
     {910, 658, 72, 33}},
    {"QRV_UI_ToolbarSeparator28", "QRV_UI_ToolbarSeparator", 0, "LT--", {0, 529, 9, 14}, {0, 529, 9, 14},
     {0, 669, 9, 14}},
    {"QRV_UI_ToolbarSeparator29", "QRV_UI_ToolbarSeparator", 0, "LT--", {431, 529, 119, 14}, {415, 529, 103, 14},
     {611, 669, 299, 14}},
    {"QRV_UI_ToolbarSeparator30", "QRV_UI_ToolbarSeparator", 0, "LT--", {352, 529, 15, 14}, {336, 529, 15, 14},
     {532, 669, 15, 14}},
    {"QRV_UI_ToolbarSeparator31", "QRV_UI_ToolbarSeparator", 0, "LT--", {105, 529, 104, 14}, {105, 529, 88, 14},
     {105, 669, 284, 14}},
    {"QRV_UI_ToolbarSeparator32", "QRV_UI_ToolbarSeparator", 0, "LT--", {273, 529, 15, 14}, {257, 529, 15, 14},
     {453, 669, 15, 14}},
    {"MainPagePanel", "page panel", 0, "LTRB", {0, 55, 640, 454}, {0, 55, 608, 454},
     {0, 55, 1000, 594}},
    {"ScrollBar1", "QRV_UI_RSScrollbar", 2, "-TRB", {624, 105, 16, 404}, {592, 105, 16, 404},
     {984, 105, 16, 544}},
    {"TableGroups", "QRV_UI_ScrollViewTable", 3, "LTRB", {0, 55, 624, 454}, {0, 55, 592, 454},
     {0, 55, 984, 594}},
    {"ScrollBarGroups", "QRV_UI_RSScrollbar", 3, "-TRB", {624, 55, 16, 454}, {592, 55, 16, 454},
     {984, 55, 16, 594}},
    {"TableMatches", "QRV_UI_ScrollViewTable", 2, "LTRB", {0, 105, 624, 404}, {0, 105, 592, 404},
     {0, 105, 984, 544}},
    {"Stage2", "Stage2View", 4, "LTRB", {0, 55, 640, 454}, {0, 55, 608, 454},
     {0, 55, 1000, 594}},
    {"MatchDetailView", "QRV_UI_ScrollViewMultiPanelTable", 1, "LTRB", {0, 230, 624, 279}, {0, 230, 592, 279},
     {0, 230, 984, 419}},
    {"ScrollBarMatchDetail", "QRV_UI_RSScrollbar", 1, "-TRB", {624, 230, 16, 279}, {592, 230, 16, 279},
     {984, 230, 16, 419}},
    {"MatchDetailHeaderView", "MatchDetailHeader", 1, "LTR-", {0, 55, 640, 142}, {0, 55, 608, 142},
     {0, 55, 1000, 142}},
    {"QRV_UI_MultiStateImageCanvas1", "QRV_UI_DeactivableBackground", 2, "LTR-", {0, 55, 640, 50}, {0, 55, 608, 50},
     {0, 55, 1000, 50}},
    {"ButtonByDate", "QRV_UI_Button", 2, "L---", {17, 68, 120, 25}, {17, 68, 120, 25},
     {17, 68, 120, 25}},
    {"ButtonByStage", "QRV_UI_Button", 2, "L---", {149, 68, 120, 25}, {149, 68, 120, 25},
     {149, 68, 120, 25}},
    {"TeamFilterField", "QRV_UI_SearchField", 2, "-TR-", {454, 69, 170, 22}, {422, 69, 170, 22},
     {814, 69, 170, 22}},
    {"QRV_UI_Toolbar1", "QRV_UI_Toolbar", 1, "LTR-", {0, 197, 640, 33}, {0, 197, 608, 33},
     {0, 197, 1000, 33}},
    {"ToolbarButtonDetail_Events", "QRV_UI_Button", 1, "LT--", {228, 203, 90, 21}, {199, 203, 90, 21},
     {408, 203, 90, 21}},
    {"ToolbarButtonDetail_Formations", "QRV_UI_Button", 1, "LT--", {416, 203, 90, 21}, {387, 203, 90, 21},
     {596, 203, 90, 21}},
    {"ToolbarButtonDetail_Statistics", "QRV_UI_Button", 1, "LT--", {322, 203, 90, 21}, {293, 203, 90, 21},
     {502, 203, 90, 21}},
    {"ToolbarButtonDetail_Scorers", "QRV_UI_Button", 1, "LT--", {134, 203, 90, 21}, {105, 203, 90, 21},
     {314, 203, 90, 21}},
    {"QRV_UI_ToolbarSeparator14", "QRV_UI_ToolbarSeparator", 1, "LT--", {224, 200, 4, 26}, {195, 200, 4, 26},
     {404, 200, 4, 26}},
    {"QRV_UI_ToolbarSeparator16", "QRV_UI_ToolbarSeparator", 1, "LT--", {412, 200, 4, 26}, {383, 200, 4, 26},
     {592, 200, 4, 26}},
    {"Button_MatchesNumberLast", "QRV_UI_Button", 1, "-TR-", {613, 201, 26, 26}, {581, 201, 26, 26},
     {973, 201, 26, 26}},
    {"Button_First11112", "QRV_UI_Button", 1, "-TR-", {1, 201, 26, 26}, {1, 201, 26, 26},
     {1, 201, 26, 26}},
    {"Button_MatchesNumberNext", "QRV_UI_Button", 1, "-TR-", {587, 201, 26, 26}, {555, 201, 26, 26},
     {947, 201, 26, 26}},
    {"Button_First111121", "QRV_UI_Button", 1, "-TR-", {27, 201, 26, 26}, {27, 201, 26, 26},
     {27, 201, 26, 26}},
    {"Button_First1111211", "QRV_UI_Button", 1, "LT--", {53, 201, 26, 26}, {53, 201, 26, 26},
     {53, 201, 26, 26}},
    {"Button_First11112111", "QRV_UI_Button", 1, "LT--", {105, 201, 26, 26}, {105, 201, 0, 26},
     {105, 201, 26, 26}},
    {"Button_First11112112", "QRV_UI_Button", 1, "-TR-", {79, 201, 26, 26}, {79, 201, 26, 26},
     {79, 201, 26, 26}},
    {"QRV_UI_ToolbarSeparator15", "QRV_UI_ToolbarSeparator", 1, "LT--", {318, 200, 4, 26}, {289, 200, 4, 26},
     {498, 200, 4, 26}},
    {"Button_MatchesNumberMenu", "QRV_UI_Button", 1, "-TR-", {561, 201, 26, 26}, {529, 201, 26, 26},
     {921, 201, 26, 26}},
    {"Button_MatchesNumberPrev", "QRV_UI_Button", 1, "-TR-", {535, 201, 26, 26}, {503, 201, 26, 26},
     {895, 201, 26, 26}},
    {"Button_MatchesNumberFirst", "QRV_UI_Button", 1, "-TR-", {509, 201, 26, 26}, {477, 201, 26, 26},
     {869, 201, 26, 26}},
    {"QRV_UI_ToolbarSeparator22", "QRV_UI_ToolbarSeparator", 1, "LT--", {131, 200, 3, 26}, {105, 200, 0, 26},
     {131, 200, 183, 26}},
    {"QRV_UI_ToolbarSeparator23", "QRV_UI_ToolbarSeparator", 1, "LT--", {506, 200, 3, 26}, {477, 200, 0, 26},
     {686, 200, 183, 26}},
    {"QRV_UI_DeactivableBackground2", "QRV_UI_BaseToolbar", 5, "LTR-", {16, 72, 606, 380}, {16, 72, 574, 380},
     {16, 72, 966, 380}},
    {"QRV_UI_SizeManagedCanvas1", "QRV_UI_SizeManagedCanvas", 5, "LT--", {16, 72, 303, 374}, {16, 72, 287, 374},
     {16, 72, 483, 374}},
    {"Option_TimezoneConversionLabel1", "label", 5, "LTR-", {37, 321, 277, 40}, {37, 321, 261, 40},
     {37, 321, 457, 40}},
    {"Option_TimezoneConversionLabel", "label", 5, "LTR-", {37, 256, 277, 40}, {37, 256, 261, 40},
     {37, 256, 457, 40}},
    {"Option_RestoreLastScreenLabel", "label", 5, "LTR-", {37, 202, 277, 40}, {37, 202, 261, 40},
     {37, 202, 457, 40}},
    {"Option_UpdateOnStartLabel", "label", 5, "LTR-", {37, 148, 277, 40}, {37, 148, 261, 40},
     {37, 148, 457, 40}},
    {"Option_LanguageLabel", "label", 5, "LTR-", {37, 89, 277, 40}, {37, 89, 261, 40},
     {37, 89, 457, 40}},
    {"QRV_UI_SizeManagedCanvas2", "QRV_UI_SizeManagedCanvas", 5, "LT--", {319, 72, 303, 374}, {303, 72, 287, 374},
     {499, 72, 483, 374}},
    {"Option_LanguageCreditsLabel", "label", 5, "LTR-", {320, 112, 242, 33}, {304, 112, 226, 33},
     {500, 112, 422, 33}},
    {"QRV_UI_Button1", "QRV_UI_Button", 5, "-TR-", {577, 84, 24, 26}, {545, 84, 24, 26},
     {937, 84, 24, 26}},
    {"Option_UpdateOnStartDescriptionLabel", "label", 5, "LTR-", {320, 170, 281, 26}, {304, 170, 265, 26},
     {500, 170, 461, 26}},
    {"Option_RestoreLastScreenButton", "QRV_UI_Button", 5, "LT--", {320, 201, 40, 21}, {304, 201, 40, 21},
     {500, 201, 40, 21}},
    {"Option_RestoreLastScreenDescriptionLabel", "label", 5, "LTR-", {320, 224, 281, 26}, {304, 224, 265, 26},
     {500, 224, 461, 26}},
    {"Option_TimezoneConversionButton", "QRV_UI_Button", 5, "LT--", {320, 255, 40, 21}, {304, 255, 40, 21},
     {500, 255, 40, 21}},
    {"Option_TimezoneConversionDescriptionLabel", "label", 5, "LTR-", {320, 278, 281, 26}, {304, 278, 265, 26},
     {500, 278, 461, 26}},
    {"Option_LanguageMenu", "QRV_UI_Button", 5, "LTR-", {320, 84, 247, 26}, {304, 84, 231, 26},
     {500, 84, 427, 26}},
    {"Option_UpdateOnStartButton", "QRV_UI_Button", 5, "LT--", {320, 147, 40, 21}, {304, 147, 40, 21},
     {500, 147, 40, 21}},
    {"Option_ProxyPassword", "text field", 5, "LTR-", {393, 419, 208, 21}, {377, 419, 192, 21},
     {573, 419, 388, 21}},
    {"StaticText3", "label", 5, "LT--", {320, 420, 70, 20}, {304, 420, 70, 20},
     {500, 420, 70, 20}},
    {"Option_ProxyUsername", "text field", 5, "LTR-", {393, 388, 208, 21}, {377, 388, 192, 21},
     {573, 388, 388, 21}},
    {"StaticText2", "label", 5, "LT--", {320, 389, 70, 20}, {304, 389, 70, 20},
     {500, 389, 70, 20}},
    {"StaticText1", "label", 5, "LTR-", {321, 368, 280, 18}, {305, 368, 264, 18},
     {501, 368, 460, 18}},
    {"Option_ProxyAddress", "text field", 5, "LTR-", {320, 345, 281, 21}, {304, 345, 265, 21},
     {500, 345, 461, 21}},
    {"Option_UseProxy", "QRV_UI_Button", 5, "LT--", {320, 320, 40, 21}, {304, 320, 40, 21},
     {500, 320, 40, 21}},
    {"QRV_UI_DeactivableBackground21", "QRV_UI_BaseToolbar", 5, "LTR-", {16, 459, 606, 42}, {16, 459, 574, 42},
     {16, 459, 966, 42}},
    {"QRV_UI_SizeManagedCanvas3", "QRV_UI_SizeManagedCanvas", 5, "LT--", {16, 470, 116, 20}, {16, 470, 100, 20},
     {16, 470, 296, 20}},
    {"QRV_UI_SizeManagedCanvas4", "QRV_UI_SizeManagedCanvas", 5, "LT--", {528, 470, 94, 20}, {512, 470, 78, 20},
     {708, 470, 274, 20}},
    {"ButtonQUORVAN_logo", "QRV_UI_Button", 5, "--R-", {298, 459, 42, 42}, {282, 459, 42, 42},
     {478, 459, 42, 42}},
    {"ButtonQUORVAN_site", "QRV_UI_Button", 5, "--R-", {132, 459, 166, 42}, {116, 459, 166, 42},
     {312, 459, 166, 42}},
    {"ButtonQUORVAN_email", "QRV_UI_Button", 5, "--R-", {340, 459, 188, 42}, {324, 459, 188, 42},
     {520, 459, 188, 42}},
    {"ButtonByStage1121", "QRV_UI_Button", 0, "L-RB", {508, 600, 94, 46}, {508, 600, 62, 46},
     {508, 740, 454, 46}},
    {"ButtonByStage112111", "QRV_UI_Button", 0, "L-RB", {274, 600, 74, 40}, {274, 600, 42, 40},
     {274, 740, 434, 40}},
    {"ButtonByStage11211", "QRV_UI_Button", 0, "L--B", {25, 613, 127, 21}, {25, 613, 127, 21},
     {25, 753, 127, 21}},
    {"Option_ResetAllDataButton", "QRV_UI_Button", 0, "--RB", {652, 582, 246, 26}, {620, 582, 246, 26},
     {1012, 722, 246, 26}},
    {"Option_ProxyPasswordNote", "label", 5, "LTR-", {37, 422, 277, 24}, {37, 422, 261, 24},
     {37, 422, 457, 24}},
};
// clang-format on

class Layout : public AppTest {
protected:
    // The window is read only after start(), once the app is running.
    void SetUp() override {
        AppTest::SetUp();
        start();
        window = Window7();
    }
    // Resizes the window and shows each page, so that every toolbar lays out its items (a
    // toolbar does it as it paints).
    void resize(int width, int height) {
        // Left and Top are passed back unchanged, so only the size changes.
        window->setBounds(window->Left(), window->Top(), width, height);
        for (const char* page : {"matchdetail", "calendar", "groups", "stage2", "options"}) {
            window->switchPanel(page);
            for (int i = 0; i < 4; ++i)
                pf::testsupport::GuiProbe::processEvents();
        }
    }
    // The window under test, used by every test of the fixture.
    pf::Ref<class Window7> window;
};

// Compares the four values one by one, so a failure names the value that differs rather than the
// whole rectangle.
void expectAt(const pf::RectControl& c, const Rect& r) {
    EXPECT_EQ(c.Left(), r.left);
    EXPECT_EQ(c.Top(), r.top);
    EXPECT_EQ(c.Width(), r.width);
    EXPECT_EQ(c.Height(), r.height);
}

// Each row of kDesign must match at the current size. For example, QRV_UI_DeactivableBackground1,
// locked L-RB, has top 509 at 560 high and 649 at 700 high, following the 140 added rows. In the
// top toolbar, nine separators grow by 40 each from 640 to 1000 wide, taking the 9 × 40 = 360
// extra pixels. At 608 wide the same nine lose their 30 pixels, and the right-end separator gives
// up 2 of its 4, making up the 32.
TEST_F(Layout, EveryControlAtTheThreeSizes) {
    struct Size {
        int width, height;
        // Points to the Expected member that holds the rectangle for this size, read as
        // e.*size.rect.
        Rect Expected::*rect;
    };
    // The sizes go up and come back down, so each control must return to its first place after the
    // window has grown and shrunk.
    const Size sizes[] = {{640, 560, &Expected::at640x560},
                          {608, 560, &Expected::at608x560},
                          {1000, 700, &Expected::at1000x700},
                          {608, 560, &Expected::at608x560},
                          {640, 560, &Expected::at640x560}};
    for (const Size& size : sizes) {
        resize(size.width, size.height);
        // The window must have taken the asked size; 608 × 560 is its smallest, as the grip test
        // also shows.
        ASSERT_EQ(window->Width(), size.width);
        ASSERT_EQ(window->Height(), size.height);
        for (const Expected& e : kDesign) {
            SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            // controlByName gives a nil Ref for a name the window lacks, so the ASSERT stops
            // there.
            pf::Ref<pf::RectControl> c = window->controlByName(e.name);
            ASSERT_TRUE(c);
            expectAt(*c, e.*size.rect);
        }
    }
}

TEST_F(Layout, EveryShownControlLiesInsideTheWindowDownToTheSmallestSize) {
    // The reset button and the spare donation buttons lie beyond the window's edges by design.
    const std::set<std::string> outside = {"Option_ResetAllDataButton", "ButtonByStage1121",
                                           "ButtonByStage112111", "ButtonByStage11211"};
    // Widths from the 608 minimum to 1000, including some between 608 and 640, where the flexible
    // toolbar parts are still shrinking.
    for (const int width : {608, 620, 633, 640, 1000}) {
        window->setBounds(window->Left(), window->Top(), width, 560);
        for (const char* page : {"matchdetail", "calendar", "groups", "stage2", "options"}) {
            window->switchPanel(page);
            for (int i = 0; i < 4; ++i)
                pf::testsupport::GuiProbe::processEvents();
            for (int i = 0; i < window->ControlCount(); ++i) {
                pf::Ref<pf::RectControl> c = window->Control(i);
                const std::string name = c->Name().str();
                // Controls not shown and the four listed ones are skipped; each other control must
                // lie within 0 to width across and 0 to 560 down.
                if (!c->isShown() || outside.count(name)) continue;
                SCOPED_TRACE(name + " on " + page + " at " + std::to_string(width));
                EXPECT_GE(c->Left(), 0);
                EXPECT_GE(c->Top(), 0);
                EXPECT_LE(c->Left() + c->Width(), width);
                EXPECT_LE(c->Top() + c->Height(), 560);
            }
        }
    }
}

// Two controls in the same parent, on the same page or one of them on every page, share no pixel
// at any size: a row added to the layout takes no other control's place. These pairs overlap by
// design, in the layout's order.
TEST_F(Layout, NoControlOverlapsAnotherOfItsPageInTheSameParent) {
    // Each pair is written in the window's control order, lower index first, because names is
    // built as (a, b) with i < j; the reversed pair would not be found.
    const std::set<std::pair<std::string, std::string>> byDesign = {
        // The spare donation buttons, below the window, once it is wide.
        {"ButtonByStage1121", "ButtonByStage112111"},
    };
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{608, 560}, {640, 560}, {1000, 700}}) {
        resize(width, height);
        for (int i = 0; i < window->ControlCount(); ++i) {
            pf::Ref<pf::RectControl> a = window->Control(i);
            for (int j = i + 1; j < window->ControlCount(); ++j) {
                pf::Ref<pf::RectControl> b = window->Control(j);
                if (a->Parent() != b->Parent()) continue;
                // A PanelIndex below zero marks a control of every page, which is compared with
                // controls of all pages. Two controls on different pages never appear together and
                // are skipped.
                if (a->PanelIndex() >= 0 && b->PanelIndex() >= 0 &&
                    a->PanelIndex() != b->PanelIndex())
                    continue;
                // The comparisons are strict on both axes, so rectangles that only touch at an
                // edge do not overlap. At 1000 × 700, ButtonByStage112111 spans 274 to 708 and
                // ButtonByStage1121 starts at 508, both from top 740, so they overlap. At 640 wide
                // the first ends at 348, short of 508.
                const bool overlap =
                    a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() &&
                    a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height();
                if (!overlap) continue;
                const std::pair<std::string, std::string> names{a->Name().str(), b->Name().str()};
                // An overlap passes only when its pair is listed in byDesign.
                EXPECT_EQ(byDesign.count(names), 1u)
                    << names.first << " and " << names.second << " at " << width << "x" << height;
            }
        }
    }
}

TEST_F(Layout, TheLocksAreTheDesignsAndToolbarItemsLoseLeftAndRight) {
    for (const Expected& e : kDesign) {
        SCOPED_TRACE(e.name);
        // controlDesign returns null for a name not in the window's design table.
        const Window7::ControlDesign* d = Window7::controlDesign(e.name);
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->locks, e.locks);
        pf::Ref<pf::RectControl> c = window->controlByName(e.name);
        const std::string locks = e.locks;
        // A toolbar takes over the horizontal placement of the size-managed controls in it.
        const bool inToolbar = dynamic_cast<QRV_UI_BaseToolbar*>(c->Parent()) &&
                               dynamic_cast<QRV_UI_SizeManagedCanvas*>(c.get());
        EXPECT_EQ(c->LockLeft(), locks[0] == 'L' && !inToolbar);
        EXPECT_EQ(c->LockTop(), locks[1] == 'T');
        EXPECT_EQ(c->LockRight(), locks[2] == 'R' && !inToolbar);
        EXPECT_EQ(c->LockBottom(), locks[3] == 'B');
    }
}

// The page in kDesign maps to PanelIndex as p − 1, so a page-0 control reports −1.
TEST_F(Layout, TheTableNamesEachControlsClassAndPage) {
    for (const Expected& e : kDesign) {
        const Window7::ControlDesign* d = Window7::controlDesign(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        EXPECT_STREQ(d->className, e.className) << e.name;
        EXPECT_EQ(d->page, e.page) << e.name;
        pf::Ref<pf::RectControl> c = window->controlByName(e.name);
        ASSERT_TRUE(c) << e.name;
        EXPECT_EQ(c->PanelIndex(), e.page - 1) << e.name;
    }
}

TEST_F(Layout, ControlsAreMadeInTheirOrderParentsFirst) {
    const auto& designs = Window7::controlDesigns();
    std::map<std::string, int> made;
    int previous = 0;
    for (const auto& d : designs) {
        // Design numbers must rise strictly through the table.
        EXPECT_GT(d.number, previous) << d.name;
        previous = d.number;
        // Parents listed in the table must come before their children; a parent name not yet seen
        // passes only when controlDesign finds no row for it.
        if (*d.parent && made.count(d.parent) == 0) {
            // A parent the table does not hold yet: its class has not been built.
            EXPECT_EQ(Window7::controlDesign(d.parent), nullptr) << d.name;
        }
        // Each row is recorded after its checks, so a row cannot count as its own parent.
        made[d.name] = d.number;
    }
    // The window's controls, in the table's order (the socket is no control of the window).
    int i = 0;
    for (const auto& d : designs) {
        // Rows of this class are skipped, so i counts only the window's controls, and the total
        // must equal ControlCount.
        if (std::string(d.className) == "HTTP client socket") continue;
        EXPECT_TRUE(window->Control(i++)->Name().equalsExact(d.name)) << d.name;
    }
    EXPECT_EQ(window->ControlCount(), i);
}

// Switching pages must leave Visible untouched, with only the five listed buttons not visible.
// isShown also needs the control's page, where page 0 means every page, so on pages[p] the
// controls of page p + 1 are shown.
TEST_F(Layout, EachPageShowsItsOwnControlsAndTheSpareButtonsStayHidden) {
    const std::set<std::string> hidden = {"Button_First11112", "Button_First111121",
                                          "Button_First1111211", "Button_First11112111",
                                          "Button_First11112112"};
    const char* pages[] = {"matchdetail", "calendar", "groups", "stage2", "options"};
    for (int p = 0; p < 5; ++p) {
        window->switchPanel(pages[p]);
        for (const Expected& e : kDesign) {
            pf::Ref<pf::RectControl> c = window->controlByName(e.name);
            EXPECT_EQ(c->Visible(), hidden.count(e.name) == 0) << e.name;
            EXPECT_EQ(c->isShown(), hidden.count(e.name) == 0 && (e.page == 0 || e.page == p + 1))
                << e.name << " on " << pages[p];
        }
    }
}

// Only setBounds is called, with no page switch or event processing, so these places follow the
// window's size at once. At 640 × 560 the reset button lands at 652, 582 and the spare buttons at
// tops 600 and 613, matching kDesign; 1400 × 1000 goes beyond the table's sizes.
TEST_F(Layout, TheResetButtonAndTheSpareButtonsLieOutsideTheWindowAtEverySize) {
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{608, 560}, {640, 560}, {1000, 700}, {1400, 1000}}) {
        window->setBounds(window->Left(), window->Top(), width, height);
        auto reset = window->Option_ResetAllDataButton();
        // 12 beyond the right edge and 22 below the bottom edge.
        EXPECT_EQ(reset->Left(), width + 12);
        EXPECT_EQ(reset->Top(), height + 22);
        EXPECT_EQ(window->ButtonByStage1121()->Top(), height + 40);
        EXPECT_EQ(window->ButtonByStage112111()->Top(), height + 40);
        EXPECT_EQ(window->ButtonByStage11211()->Top(), height + 53);
    }
}

// The three proxy fields take consecutive tab positions 6, 7 and 8 and start disabled, and the
// password field masks its text.
TEST_F(Layout, TheProxyFieldsStartDisabledInTheirTabOrder) {
    EXPECT_FALSE(window->Option_ProxyAddress()->Enabled());
    EXPECT_FALSE(window->Option_ProxyUsername()->Enabled());
    EXPECT_FALSE(window->Option_ProxyPassword()->Enabled());
    EXPECT_TRUE(window->Option_ProxyPassword()->Password());
    EXPECT_EQ(window->Option_ProxyAddress()->TabIndex(), 6);
    EXPECT_EQ(window->Option_ProxyUsername()->TabIndex(), 7);
    EXPECT_EQ(window->Option_ProxyPassword()->TabIndex(), 8);
}

// All three scroll bars share the same range, steps and focus settings as made, before any resize
// or show.
TEST_F(Layout, TheScrollBarsStartAsDesigned) {
    for (const auto& bar :
         {window->ScrollBar1(), window->ScrollBarGroups(), window->ScrollBarMatchDetail()}) {
        EXPECT_EQ(bar->Minimum(), 0);
        EXPECT_EQ(bar->Maximum(), 3000);
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(bar->LineStep(), 10);
        EXPECT_EQ(bar->PageStep(), 50);
        EXPECT_TRUE(bar->AcceptFocus());
        EXPECT_TRUE(bar->TabStop());
    }
}

// The window is shown and the calendar processed first, so the bar has a range above 100 and a
// widget that takes the keys.
TEST_F(Layout, TheCalendarsScrollBarScrollsTheTableByItsKeys) {
    window->Show();
    window->switchPanel("calendar");
    for (int i = 0; i < 4; ++i)
        pf::testsupport::GuiProbe::processEvents();
    auto bar = window->ScrollBar1();
    ASSERT_GT(bar->Maximum(), 100);
    QWidget* widget = pf::testsupport::GuiProbe::widget(*bar);
    widget->setFocus();
    const pf::Variant firstRow = window->TableMatches()->getSubViewAtPoint(10, 5);
    pf::testsupport::GuiProbe::pressKey(widget, Qt::Key_Down);
    // Down adds one LineStep of 10.
    EXPECT_EQ(bar->Value(), 10);
    // A page is the table's height.
    pf::testsupport::GuiProbe::pressKey(widget, Qt::Key_PageDown);
    // PageDown adds 404, TableMatches' height in kDesign at 640 × 560, giving 10 + 404 = 414. The
    // row under point (10, 5) changes, showing that the table scrolls with the bar.
    EXPECT_EQ(bar->Value(), 414);
    EXPECT_NE(window->TableMatches()->getSubViewAtPoint(10, 5), firstRow);
    pf::testsupport::GuiProbe::pressKey(widget, Qt::Key_PageUp);
    pf::testsupport::GuiProbe::pressKey(widget, Qt::Key_Up);
    // PageUp and Up take back 404 and 10, returning to 0 and to the first row.
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(window->TableMatches()->getSubViewAtPoint(10, 5), firstRow);
}

// A cast to a class the control is not throws IllegalCastException, while a name the window lacks
// gives a nil Ref with no exception.
TEST_F(Layout, AnAccessorOfTheWrongClassOrAMissingControlRaises) {
    EXPECT_THROW(pf::cast<pf::TextField>(window->controlByName("StaticText1")),
                 pf::IllegalCastException);
    EXPECT_TRUE(window->controlByName("NoSuchControl").isNil());
}

// The drag values are offsets from the press point at (8, 8); width and height are the window size
// expected after the release.
struct GripCase {
    const char* name;
    int dragX, dragY;
    int width, height;
};

TEST_F(Layout, TheGripResizesWithinTheWindowsLimits) {
    // The cases run in turn, each starting where the last one ended. −300 and −200 stop at the 608
    // × 560 minimum; +392 and +140 from there reach 1000 × 700; −500 across stops at 608 while the
    // height stays 700; +32 and −140 return to 640 × 560.
    const GripCase cases[] = {
        {"smaller than the minimum", -300, -200, 608, 560},
        {"wider and higher", 392, 140, 1000, 700},
        {"back below the minimum width only", -500, 0, 608, 700},
        {"to the design size", 32, -140, 640, 560},
    };
    auto grip = window->QRV_UI_Button2();
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The press at (8, 8) falls inside the 16 × 16 grip and must be taken.
        ASSERT_TRUE(grip->simulateMouseDown(8, 8));
        grip->simulateMouseDrag(8 + c.dragX, 8 + c.dragY);
        grip->simulateMouseUp(8 + c.dragX, 8 + c.dragY);
        EXPECT_EQ(window->Width(), c.width);
        EXPECT_EQ(window->Height(), c.height);
        // The grip keeps to the bottom-right corner.
        EXPECT_EQ(grip->Left(), c.width - 17);
        EXPECT_EQ(grip->Top(), c.height - 18);
        EXPECT_EQ(window->MainPagePanel()->Width(), c.width);
        // The page panel loses 106 rows, the 55 of the top toolbar and the 51 of the bottom bar;
        // for example, 560 − 106 = 454.
        EXPECT_EQ(window->MainPagePanel()->Height(), c.height - 106);
    }
}

// One button's expected design values, checked field by field in the test below.
struct ButtonCase {
    const char* name;
    int style;
    bool value;
    int textSize;
    int captionOffsetX;
    int minWidth;
    bool mouseOver;
    bool toggleable;
    int menuType;
    const char* textFont;
};

TEST_F(Layout, ButtonsCarryTheirDesignValues) {
    // clang-format off
    const ButtonCase cases[] = {
        // Styles 0 (round textured), 1 (no skin), 4 (label), 5 (switch).
        {"ButtonByDate", 0, true, 11, -2, -1, false, false, 0, "System"},
        {"ButtonByStage", 0, false, 11, -2, -1, false, false, 0, "System"},
        {"ButtonFBShare", 1, false, 11, -2, -1, false, false, 0, "System"},
        {"ToolbarButtonDetail_Scorers", 4, true, 10, 0, 80, false, false, 0, "System"},
        {"ToolbarButtonDetail_Events", 4, false, 10, 0, 80, false, false, 0, "System"},
        {"Button_MatchesNumberMenu", 1, false, 0, 0, 0, true, false, 1, ""},
        {"Button_First1111211", 1, false, 0, 0, 0, true, true, 0, ""},
        {"Option_LanguageMenu", 0, false, 0, 0, -1, false, false, 1, "System"},
        {"Option_ResetAllDataButton", 0, true, 0, 0, -1, false, false, 0, "System"},
        {"ToolbarButton_Matches", 0, false, 11, 0, 80, false, false, 0, ""},
    };
    // clang-format on
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = pf::cast<QRV_UI_BaseButton>(window->controlByName(c.name));
        ASSERT_TRUE(b);
        // style lives on two button classes, so it is read from QRV_UI_Button when the control is
        // one, and from QRV_UI_ToolbarButton otherwise.
        if (auto button = std::dynamic_pointer_cast<QRV_UI_Button>(b.shared())) {
            EXPECT_EQ(button->style, c.style);
        } else {
            EXPECT_EQ(pf::cast<QRV_UI_ToolbarButton>(b)->style, c.style);
        }
        EXPECT_EQ(b->captionPositionOffsetX, c.captionOffsetX);
        EXPECT_EQ(b->minWidth(), c.minWidth);
        EXPECT_EQ(b->menuType, c.menuType);
        EXPECT_EQ(b->textFont, c.textFont);
        // The switch style makes a button toggle; the others keep the design's.
        if (c.style != 5) {
            EXPECT_EQ(b->toggleable, c.toggleable);
        }
        EXPECT_EQ(b->enableMouseOverState, c.mouseOver);
        // Before the opening's page and panel choice changes the page buttons.
        if (std::string(c.name) != "ToolbarButton_Matches") {
            EXPECT_EQ(b->value(), c.value);
        }
        // Cases with a textSize of 0 skip the size check.
        if (c.textSize) {
            EXPECT_EQ(b->textSize, c.textSize);
        }
    }
}

// Each named button must hold the picture its accessor returns.
TEST_F(Layout, ButtonsGetTheirIconsWhenTheyOpen) {
    const std::pair<const char*, pf::Ref<pf::Picture> (*)()> icons[] = {
        {"ButtonByTWShare", &share_tw},
        {"ButtonGPShare", &share_gp},
        {"ButtonFBShare", &share_fb},
        {"ButtonIOSVersion", &ios_version},
        {"ButtonPayPalDonate", &donate_cards},
        {"ButtonQUORVAN_logo", &quorvan_logo_e},
        {"ButtonByStage1121", &paypal_donate_card},
        {"ButtonByStage112111", &donate_cards},
        {"ButtonByStage11211", &donate_2cards_singleline},
        {"ToolbarButton_UpdateResults", &button_update},
        {"Button_MatchesNumberFirst", &icon_16_arrowfirst},
        {"Button_MatchesNumberPrev", &icon_16_arrowprev},
        {"Button_MatchesNumberNext", &icon_16_arrownext},
        {"Button_MatchesNumberLast", &icon_16_arrowlast},
        {"Button_First11112", &audio_effects_icons_anthem1},
        {"Button_First111121", &audio_effects_icons_anthem2},
        {"Button_First1111211", &audio_effects_icons_airhorn},
        {"Button_First11112111", &audio_effects_icons_crow},
        {"Button_First11112112", &audio_effects_icons_hands},
        {"QRV_UI_Button1", &icon_add_squared},
    };
    for (const auto& [name, picture] : icons) {
        auto b = pf::cast<QRV_UI_BaseButton>(window->controlByName(name));
        // The picture must exist, so the equality below cannot pass by comparing two empty
        // pictures.
        ASSERT_TRUE(picture()) << name;
        EXPECT_EQ(b->icon, picture()) << name;
    }
    // These two backgrounds are checked before any resize or page switch.
    EXPECT_EQ(window->QRV_UI_MultiStateImageCanvas1()->sourceImage(), bg_leopard_commandbar_dark());
    EXPECT_EQ(window->QRV_UI_DeactivableBackground2()->sourceImage(), bg_groupbox_darker_25());
    // The bottom bar gets its picture as it paints.
    resize(640, 560);
    // Read after resize, which has shown and processed every page.
    EXPECT_EQ(window->QRV_UI_DeactivableBackground1()->sourceImage(), bg_leopard_bottomwindowbar());
    // The two text buttons' captions are compared exactly, letter case included.
    EXPECT_TRUE(window->ButtonQUORVAN_site()->caption().equalsExact("www.stadixvantora.example"));
    EXPECT_TRUE(
        window->ButtonQUORVAN_email()->caption().equalsExact("contact@stadixvantora.example"));
}

}  // namespace
