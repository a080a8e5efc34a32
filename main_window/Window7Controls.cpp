// The main window's controls: the layout table, their creation, accessors and event bindings.
#include <string_view>
#include <utility>

#include "app/AppConfig.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Exception.h"

namespace {

using Design = Window7::ControlDesign;
using Align = Design::Align;

// The maker's addresses shown on its buttons: configuration.
pf::String makerSiteCaption() {
    return AppConfig::current().makerSite.host;
}
pf::String makerMailCaption() {
    return AppConfig::current().contactMail;
}

// The layout, in creation order. Fields a row leaves out keep their defaults (the compiler warns
// about the nested records all the same).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const std::vector<Design> kControls = {
    {.number = 1, .name = "QRV_UI_Toolbar2", .className = "QRV_UI_Toolbar",
     .bounds = {0, 0, 640, 55}, .locks = "LTR-", .style = 0, .moveWindowByBackground = true},
    {.number = 2, .name = "ToolbarButton_Stage2", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {323, 4, 112, 48}, .events = "open, action",
     .picture = &button_secondstage, .caption = "Opzioni", .captionKey = "kStage2ViewTitle"},
    {.number = 3, .name = "ToolbarButton_Groups", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {205, 4, 112, 48}, .events = "open, action",
     .picture = &button_groupsstage, .caption = "Regolazioni", .captionKey = "kGroupsViewTitle"},
    {.number = 4, .name = "ToolbarButton_Matches", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {87, 4, 112, 48}, .events = "open, action",
     .picture = &button_calendar, .caption = "Dimensioni", .captionKey = "kMatchesViewTitle"},
    {.number = 5, .name = "QRV_UI_ToolbarSeparator1", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {81, 4, 2, 48}},
    {.number = 6, .name = "QRV_UI_ToolbarSeparator5", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {435, 4, 6, 48}},
    {.number = 7, .name = "QRV_UI_ToolbarSeparator4", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {317, 4, 6, 48}},
    {.number = 8, .name = "QRV_UI_ToolbarSeparator3", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {199, 4, 6, 48}},
    {.number = 9, .name = "ToolbarButton_Options", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {569, 4, 67, 48}, .events = "open, action",
     .picture = &button_options, .caption = "Opzioni", .captionKey = "kOptionsViewTitle"},
    {.number = 10, .name = "ToolbarButton_UpdateResults", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {4, 4, 67, 48}, .events = "open, action",
     .picture = &button_update, .iconOffsetY = 8},
    {.number = 11, .name = "QRV_UI_ToolbarSeparator8", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {0, 4, 4, 48}, .flexible = 0},
    {.number = 12, .name = "QRV_UI_ToolbarSeparator9", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {636, 4, 4, 48}, .flexible = 0},
    {.number = 13, .name = "QRV_UI_ToolbarSeparator10", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {71, 4, 10, 48}, .style = 0, .flexible = 0},
    {.number = 14, .name = "QRV_UI_ToolbarSeparator11", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {559, 4, 10, 48}, .style = 0, .flexible = 0},
    {.number = 15, .name = "QRV_UI_ToolbarSeparator2", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {83, 4, 2, 48}},
    {.number = 16, .name = "QRV_UI_ToolbarSeparator24", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {85, 4, 2, 48}},
    {.number = 17, .name = "QRV_UI_ToolbarSeparator27", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {557, 4, 2, 48}},
    {.number = 18, .name = "QRV_UI_ToolbarSeparator26", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {555, 4, 2, 48}},
    {.number = 19, .name = "QRV_UI_ToolbarSeparator25", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {553, 4, 2, 48}},
    {.number = 20, .name = "ToolbarButton_MatchDetail", .className = "QRV_UI_ToolbarButton",
     .parent = "QRV_UI_Toolbar2", .bounds = {441, 4, 112, 48}, .events = "open, action",
     .picture = &button_matchdetail, .caption = "Files In/Out", .captionKey = "kMatchDetailsViewTitle"},
    {.number = 21, .name = "QRV_UI_DeactivableBackground1", .className = "QRV_UI_BaseToolbar",
     .bounds = {0, 509, 640, 51}, .locks = "L-RB", .events = "paint",
     .picture = &bg_leopard_bottomwindowbar, .moveWindowByBackground = true, .resizeMode = 3,
     .caps = {.top = 2, .bottom = 2}},
    {.number = 22, .name = "QRV_UI_Button2", .className = "QRV_UI_WindowResizer",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {623, 542, 16, 16}, .locks = "--RB"},
    {.number = 23, .name = "ButtonByTWShare", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {367, 524, 64, 24}, .locks = "--RB",
     .events = "open, action",
     .picture = &share_tw, .textSize = 11, .captionOffsetX = -2},
    {.number = 24, .name = "ButtonGPShare", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {288, 524, 64, 24}, .locks = "--RB",
     .events = "open, action",
     .picture = &share_gp, .textSize = 11, .captionOffsetX = -2},
    {.number = 25, .name = "ButtonFBShare", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {209, 524, 64, 24}, .locks = "--RB",
     .events = "open, action",
     .picture = &share_fb, .textSize = 11, .captionOffsetX = -2},
    {.number = 26, .name = "ButtonIOSVersion", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {9, 519, 96, 32}, .locks = "L---",
     .events = "open, action",
     .picture = &ios_version, .textSize = 11, .captionOffsetX = -2},
    {.number = 27, .name = "ButtonPayPalDonate", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {550, 518, 72, 33}, .locks = "--R-",
     .events = "open, action",
     .picture = &donate_cards, .textSize = 11, .captionOffsetX = -2},
    {.number = 28, .name = "QRV_UI_ToolbarSeparator28", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {0, 529, 9, 14}, .flexible = 0},
    {.number = 29, .name = "QRV_UI_ToolbarSeparator29", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {431, 529, 119, 14}},
    {.number = 30, .name = "QRV_UI_ToolbarSeparator30", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {352, 529, 15, 14}, .flexible = 0},
    {.number = 31, .name = "QRV_UI_ToolbarSeparator31", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {105, 529, 104, 14}},
    {.number = 32, .name = "QRV_UI_ToolbarSeparator32", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {273, 529, 15, 14}, .flexible = 0},
    {.number = 33, .name = "MainPagePanel", .className = "page panel",
     .bounds = {0, 55, 640, 454}, .locks = "LTRB"},
    {.number = 34, .name = "ScrollBar1", .className = "QRV_UI_RSScrollbar", .parent = "MainPagePanel",
     .page = 2, .bounds = {624, 105, 16, 404}, .locks = "-TRB", .events = "valueChanged"},
    {.number = 35, .name = "TableGroups", .className = "QRV_UI_ScrollViewTable",
     .parent = "MainPagePanel", .page = 3, .bounds = {0, 55, 624, 454}, .locks = "LTRB",
     .events = "Open, willPaint"},
    {.number = 36, .name = "ScrollBarGroups", .className = "QRV_UI_RSScrollbar",
     .parent = "MainPagePanel", .page = 3, .bounds = {624, 55, 16, 454}, .locks = "-TRB",
     .events = "valueChanged"},
    {.number = 37, .name = "TableMatches", .className = "QRV_UI_ScrollViewTable",
     .parent = "MainPagePanel", .page = 2, .bounds = {0, 105, 624, 404}, .locks = "LTRB",
     .events = "Open, willPaint, cellDoubleClicked"},
    {.number = 38, .name = "Stage2", .className = "Stage2View", .parent = "MainPagePanel", .page = 4,
     .bounds = {0, 55, 640, 454}, .locks = "LTRB",
     .events = "Open, didPaintBackground, subViewDoubleClicked"},
    {.number = 39, .name = "MatchDetailView", .className = "QRV_UI_ScrollViewMultiPanelTable",
     .parent = "MainPagePanel", .page = 1, .bounds = {0, 230, 624, 279}, .locks = "LTRB",
     .events = "Open, willPaint"},
    {.number = 40, .name = "ScrollBarMatchDetail", .className = "QRV_UI_RSScrollbar",
     .parent = "MainPagePanel", .page = 1, .bounds = {624, 230, 16, 279}, .locks = "-TRB",
     .events = "valueChanged"},
    {.number = 41, .name = "MatchDetailHeaderView", .className = "MatchDetailHeader",
     .parent = "MainPagePanel", .page = 1, .bounds = {0, 55, 640, 142}, .locks = "LTR-"},
    {.number = 42, .name = "QRV_UI_MultiStateImageCanvas1",
     .className = "QRV_UI_DeactivableBackground", .parent = "MainPagePanel", .page = 2,
     .bounds = {0, 55, 640, 50}, .locks = "LTR-", .events = "open",
     .picture = &bg_leopard_commandbar_dark, .resizeMode = 3, .caps = {.left = 30, .bottom = 1}},
    {.number = 43, .name = "ButtonByDate", .className = "QRV_UI_Button",
     .parent = "QRV_UI_MultiStateImageCanvas1", .page = 2, .bounds = {17, 68, 120, 25},
     .locks = "L---", .events = "action", .style = 0, .caption = "date",
     .captionKey = "kMatchesbyDate", .value = true, .textSize = 11, .captionOffsetX = -2,
     .captionOffsetY = 1, .iconRefX = 3, .iconOffsetX = -6},
    {.number = 44, .name = "ButtonByStage", .className = "QRV_UI_Button",
     .parent = "QRV_UI_MultiStateImageCanvas1", .page = 2, .bounds = {149, 68, 120, 25},
     .locks = "L---", .events = "action", .style = 0, .caption = "stage",
     .captionKey = "kMatchesbyStage", .textSize = 11, .captionOffsetX = -2, .captionOffsetY = 1,
     .iconRefX = 3, .iconOffsetX = -6},
    {.number = 45, .name = "TeamFilterField", .className = "QRV_UI_SearchField",
     .parent = "QRV_UI_MultiStateImageCanvas1", .page = 2, .bounds = {454, 69, 170, 22},
     .locks = "-TR-", .events = "textChange"},
    {.number = 46, .name = "QRV_UI_Toolbar1", .className = "QRV_UI_Toolbar",
     .parent = "MainPagePanel", .page = 1, .bounds = {0, 197, 640, 33}, .locks = "LTR-",
     .style = 2},
    {.number = 47, .name = "ToolbarButtonDetail_Events", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {228, 203, 90, 21}, .events = "action",
     .style = 4, .caption = "Events", .captionKey = "kEventsPaneTitle", .textSize = 10, .minWidth = 80},
    {.number = 48, .name = "ToolbarButtonDetail_Formations", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {416, 203, 90, 21}, .events = "action",
     .style = 4, .caption = "Formations", .captionKey = "kFormationsPaneTitle", .textSize = 10, .minWidth = 80},
    {.number = 49, .name = "ToolbarButtonDetail_Statistics", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {322, 203, 90, 21}, .events = "action",
     .style = 4, .caption = "Statistics", .captionKey = "kStatsPaneTitle", .textSize = 10, .minWidth = 80},
    {.number = 50, .name = "ToolbarButtonDetail_Scorers", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {134, 203, 90, 21}, .events = "action",
     .style = 4, .caption = "Scorers", .captionKey = "kScorersPaneTitle", .value = true, .textSize = 10, .minWidth = 80},
    {.number = 51, .name = "QRV_UI_ToolbarSeparator14", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {224, 200, 4, 26}, .flexible = 0},
    {.number = 52, .name = "QRV_UI_ToolbarSeparator16", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {412, 200, 4, 26}, .flexible = 0},
    {.number = 53, .name = "Button_MatchesNumberLast", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {613, 201, 26, 26}, .locks = "-TR-",
     .events = "open, action", .picture = &icon_16_arrowlast, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 54, .name = "Button_First11112", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {1, 201, 26, 26}, .locks = "-TR-",
     .events = "open", .picture = &audio_effects_icons_anthem1, .hidden = true, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 55, .name = "Button_MatchesNumberNext", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {587, 201, 26, 26}, .locks = "-TR-",
     .events = "open, action", .picture = &icon_16_arrownext, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 56, .name = "Button_First111121", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {27, 201, 26, 26}, .locks = "-TR-",
     .events = "open", .picture = &audio_effects_icons_anthem2, .hidden = true, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 57, .name = "Button_First1111211", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {53, 201, 26, 26}, .events = "open, action",
     .picture = &audio_effects_icons_airhorn, .hidden = true, .minWidth = 0, .mouseOver = true,
     .toggleable = true, .ownFont = true},
    {.number = 58, .name = "Button_First11112111", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {105, 201, 26, 26}, .locks = "LT--",
     .events = "open", .picture = &audio_effects_icons_crow, .hidden = true, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 59, .name = "Button_First11112112", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {79, 201, 26, 26}, .locks = "-TR-",
     .events = "open", .picture = &audio_effects_icons_hands, .hidden = true, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 60, .name = "QRV_UI_ToolbarSeparator15", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {318, 200, 4, 26}, .flexible = 0},
    {.number = 61, .name = "Button_MatchesNumberMenu", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {561, 201, 26, 26}, .locks = "-TR-",
     .events = "open, popupMenuAction", .captionOffsetY = -2, .minWidth = 0, .mouseOver = true,
     .ownFont = true, .menuType = 1, .menuIndicatorSize = 1, .menuIndicatorPosition = 2},
    {.number = 62, .name = "Button_MatchesNumberPrev", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {535, 201, 26, 26}, .locks = "-TR-",
     .events = "open, action", .picture = &icon_16_arrowprev, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 63, .name = "Button_MatchesNumberFirst", .className = "QRV_UI_Button",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {509, 201, 26, 26}, .locks = "-TR-",
     .events = "open, action", .picture = &icon_16_arrowfirst, .minWidth = 0, .mouseOver = true, .ownFont = true},
    {.number = 64, .name = "QRV_UI_ToolbarSeparator22", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {131, 200, 3, 26}},
    {.number = 65, .name = "QRV_UI_ToolbarSeparator23", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {506, 200, 3, 26}},
    {.number = 66, .name = "QRV_UI_DeactivableBackground2", .className = "QRV_UI_BaseToolbar",
     .parent = "MainPagePanel", .page = 5, .bounds = {16, 72, 606, 380}, .locks = "LTR-",
     .events = "open", .picture = &bg_groupbox_darker_25, .resizeMode = 3,
     .caps = {.left = 8, .right = 8, .top = 8, .bottom = 8}},
    {.number = 67, .name = "QRV_UI_SizeManagedCanvas1", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground2", .page = 5, .bounds = {16, 72, 303, 374}},
    {.number = 68, .name = "Option_TimezoneConversionLabel1", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 321, 277, 40}, .locks = "LTR-",
     .caption = "Proxy server:", .align = Align::Right, .bold = true},
    {.number = 69, .name = "Option_TimezoneConversionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 256, 277, 40}, .locks = "LTR-",
     .caption = "Timezone conversion:", .captionKey = "kOptionsViewTimezoneConversionLabel",
     .align = Align::Right, .bold = true},
    {.number = 70, .name = "Option_RestoreLastScreenLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 202, 277, 40}, .locks = "LTR-",
     .caption = "Restore last screen:", .captionKey = "kOptionsViewRestoreLastTabLabel",
     .align = Align::Right, .bold = true},
    {.number = 71, .name = "Option_UpdateOnStartLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 148, 277, 40}, .locks = "LTR-",
     .caption = "Update results on start:", .captionKey = "kOptionsViewUpdateOnStartLabel",
     .align = Align::Right, .bold = true},
    {.number = 72, .name = "Option_LanguageLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 89, 277, 40}, .locks = "LTR-",
     .caption = "Language:", .captionKey = "kOptionsViewLanguageLabel", .align = Align::Right,
     .bold = true},
    {.number = 73, .name = "QRV_UI_SizeManagedCanvas2", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground2", .page = 5, .bounds = {319, 72, 303, 374}},
    {.number = 74, .name = "Option_LanguageCreditsLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 112, 242, 33},
     .locks = "LTR-", .caption = "thanks to:", .textSize = 10, .align = Align::Right},
    {.number = 75, .name = "QRV_UI_Button1", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {577, 84, 24, 26}, .locks = "-TR-",
     .events = "open, action", .picture = &icon_add_squared},
    {.number = 76, .name = "Option_UpdateOnStartDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 170, 281, 26},
     .locks = "LTR-", .caption = "Update the results automatically when the app start",
     .captionKey = "kOptionsViewUpdateOnStartText", .textSize = 10},
    {.number = 77, .name = "Option_RestoreLastScreenButton", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 201, 40, 21}, .locks = "LT--",
     .events = "open, action", .style = 5},
    {.number = 78, .name = "Option_RestoreLastScreenDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 224, 281, 26},
     .locks = "LTR-", .caption = "Restore last active tab when app will be relaunched",
     .captionKey = "kOptionsViewRestoreLastTabText", .textSize = 10},
    {.number = 79, .name = "Option_TimezoneConversionButton", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 255, 40, 21}, .locks = "LT--",
     .events = "open, action", .style = 5},
    {.number = 80, .name = "Option_TimezoneConversionDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 278, 281, 26},
     .locks = "LTR-", .caption = "Translate matches date and time with your timezone area",
     .captionKey = "kOptionsViewTimezoneConversionText", .textSize = 10},
    {.number = 81, .name = "Option_LanguageMenu", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 84, 247, 26}, .locks = "LTR-",
     .events = "open, popupMenuAction", .style = 0,
     .caption = "la", .menuType = 1},
    {.number = 82, .name = "Option_UpdateOnStartButton", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 147, 40, 21}, .locks = "LT--",
     .events = "open, action", .style = 5},
    {.number = 83, .name = "Option_ProxyPassword", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {393, 419, 208, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .password = true,
     .tabIndex = 8},
    {.number = 84, .name = "StaticText3", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {320, 420, 70, 20}, .locks = "LT--", .caption = "Password:",
     .textSize = 11, .align = Align::Right, .singleLine = true},
    {.number = 85, .name = "Option_ProxyUsername", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {393, 388, 208, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .tabIndex = 7},
    {.number = 86, .name = "StaticText2", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {320, 389, 70, 20}, .locks = "LT--", .caption = "Username:",
     .textSize = 11, .align = Align::Right, .singleLine = true},
    {.number = 87, .name = "StaticText1", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {321, 368, 280, 18}, .locks = "LTR-",
     .caption = "Example: proxy.stadixvantora.example:7045", .textSize = 9},
    {.number = 88, .name = "Option_ProxyAddress", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 345, 281, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .tabIndex = 6},
    {.number = 89, .name = "Option_UseProxy", .className = "QRV_UI_Button",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 320, 40, 21}, .locks = "LT--",
     .events = "open, action", .style = 5},
    {.number = 90, .name = "QRV_UI_DeactivableBackground21", .className = "QRV_UI_BaseToolbar",
     .parent = "MainPagePanel", .page = 5, .bounds = {16, 459, 606, 42}, .locks = "LTR-",
     .events = "open", .resizeMode = 3, .caps = {.left = 8, .right = 8, .top = 8, .bottom = 8}},
    {.number = 91, .name = "QRV_UI_SizeManagedCanvas3", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {16, 470, 116, 20}},
    {.number = 92, .name = "QRV_UI_SizeManagedCanvas4", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {528, 470, 94, 20}},
    {.number = 93, .name = "ButtonQUORVAN_logo", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {298, 459, 42, 42},
     .locks = "--R-", .events = "open, action", .picture = &quorvan_logo_e, .textSize = 11, .captionOffsetX = -2},
    {.number = 94, .name = "ButtonQUORVAN_site", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {132, 459, 166, 42},
     .locks = "--R-", .events = "action", .textSize = 11, .captionOffsetX = -2,
     .captionFrom = &makerSiteCaption},
    {.number = 95, .name = "ButtonQUORVAN_email", .className = "QRV_UI_Button",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {340, 459, 188, 42},
     .locks = "--R-", .events = "action", .textSize = 11, .captionOffsetX = -2,
     .captionFrom = &makerMailCaption},
    {.number = 96, .name = "ButtonByStage1121", .className = "QRV_UI_Button", .bounds = {508, 600, 94, 46},
     .locks = "L-RB", .events = "open", .picture = &paypal_donate_card, .textSize = 11,
     .captionOffsetX = -2},
    {.number = 97, .name = "ButtonByStage112111", .className = "QRV_UI_Button", .bounds = {274, 600, 74, 40},
     .locks = "L-RB", .events = "open", .picture = &donate_cards, .textSize = 11,
     .captionOffsetX = -2},
    {.number = 98, .name = "ButtonByStage11211", .className = "QRV_UI_Button", .bounds = {25, 613, 127, 21},
     .locks = "L--B", .events = "open", .picture = &donate_2cards_singleline, .textSize = 11,
     .captionOffsetX = -2},
    {.number = 99, .name = "HTTPSocketUpdate", .className = "HTTP client socket", .locks = "----",
     .events = "Connected, DownloadComplete, Error, ReceiveProgress, ProxyAuthenticationRequired"},
    {.number = 100, .name = "Option_ResetAllDataButton", .className = "QRV_UI_Button",
     .bounds = {652, 582, 246, 26}, .locks = "--RB", .events = "action", .style = 0,
     .caption = "Reset all data...", .captionKey = "kOptionsViewResetDataLabel", .value = true},
};
// clang-format on
#pragma GCC diagnostic pop

// Binds an event of a control to a window method that takes the control, then the event's
// arguments.
template <auto E, auto M>
struct Bind;
template <class B, class C, class R, class... A, pf::Event<R(A...)> B::*E,
          R (Window7::*M)(C&, A...)>
struct Bind<E, M> {
    static void apply(class Window7& window, pf::Object& object) {
        C& control = dynamic_cast<C&>(object);
        (control.*E).bind([&window, &control](A... args) -> R {
            return (window.*M)(control, std::forward<A>(args)...);
        });
    }
};

struct Binding {
    std::string_view control;
    std::string_view event;
    void (*apply)(class Window7&, pf::Object&);
};

// The method is the control's name, "_" and the event's name.
#define SV_ON(control, event, member)                                          \
    Binding {                                                                  \
#control, #event, &Bind < member, &Window7::control##_##event> ::apply \
    }

const Binding kBindings[] = {
    SV_ON(ToolbarButton_Stage2, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_Stage2, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ToolbarButton_Groups, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_Groups, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ToolbarButton_Matches, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_Matches, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ToolbarButton_Options, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_Options, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ToolbarButton_UpdateResults, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_UpdateResults, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ToolbarButton_MatchDetail, open, &QRV_UI_ToolbarButton::open),
    SV_ON(ToolbarButton_MatchDetail, action, &QRV_UI_ToolbarButton::action),
    SV_ON(ButtonByTWShare, open, &QRV_UI_Button::open),
    SV_ON(ButtonByTWShare, action, &QRV_UI_Button::action),
    SV_ON(ButtonGPShare, open, &QRV_UI_Button::open),
    SV_ON(ButtonGPShare, action, &QRV_UI_Button::action),
    SV_ON(ButtonFBShare, open, &QRV_UI_Button::open),
    SV_ON(ButtonFBShare, action, &QRV_UI_Button::action),
    SV_ON(ButtonIOSVersion, open, &QRV_UI_Button::open),
    SV_ON(ButtonIOSVersion, action, &QRV_UI_Button::action),
    SV_ON(ButtonPayPalDonate, open, &QRV_UI_Button::open),
    SV_ON(ButtonPayPalDonate, action, &QRV_UI_Button::action),
    SV_ON(Stage2, Open, &Stage2View::Open),
    SV_ON(Stage2, didPaintBackground, &Stage2View::didPaintBackground),
    SV_ON(Stage2, subViewDoubleClicked, &Stage2View::subViewDoubleClicked),
    SV_ON(ButtonByDate, action, &QRV_UI_Button::action),
    SV_ON(ButtonByStage, action, &QRV_UI_Button::action),
    SV_ON(ToolbarButtonDetail_Events, action, &QRV_UI_Button::action),
    SV_ON(ToolbarButtonDetail_Formations, action, &QRV_UI_Button::action),
    SV_ON(ToolbarButtonDetail_Statistics, action, &QRV_UI_Button::action),
    SV_ON(ToolbarButtonDetail_Scorers, action, &QRV_UI_Button::action),
    SV_ON(Button_MatchesNumberLast, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberLast, action, &QRV_UI_Button::action),
    SV_ON(Button_First11112, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberNext, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberNext, action, &QRV_UI_Button::action),
    SV_ON(Button_First111121, open, &QRV_UI_Button::open),
    SV_ON(Button_First1111211, open, &QRV_UI_Button::open),
    SV_ON(Button_First1111211, action, &QRV_UI_Button::action),
    SV_ON(Button_First11112111, open, &QRV_UI_Button::open),
    SV_ON(Button_First11112112, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberMenu, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberMenu, popupMenuAction, &QRV_UI_Button::popupMenuAction),
    SV_ON(Button_MatchesNumberPrev, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberPrev, action, &QRV_UI_Button::action),
    SV_ON(Button_MatchesNumberFirst, open, &QRV_UI_Button::open),
    SV_ON(Button_MatchesNumberFirst, action, &QRV_UI_Button::action),
    SV_ON(QRV_UI_Button1, open, &QRV_UI_Button::open),
    SV_ON(QRV_UI_Button1, action, &QRV_UI_Button::action),
    SV_ON(Option_RestoreLastScreenButton, open, &QRV_UI_Button::open),
    SV_ON(Option_RestoreLastScreenButton, action, &QRV_UI_Button::action),
    SV_ON(Option_TimezoneConversionButton, open, &QRV_UI_Button::open),
    SV_ON(Option_TimezoneConversionButton, action, &QRV_UI_Button::action),
    SV_ON(Option_LanguageMenu, open, &QRV_UI_Button::open),
    SV_ON(Option_LanguageMenu, popupMenuAction, &QRV_UI_Button::popupMenuAction),
    SV_ON(Option_UpdateOnStartButton, open, &QRV_UI_Button::open),
    SV_ON(Option_UpdateOnStartButton, action, &QRV_UI_Button::action),
    SV_ON(Option_UseProxy, open, &QRV_UI_Button::open),
    SV_ON(Option_UseProxy, action, &QRV_UI_Button::action),
    SV_ON(ButtonQUORVAN_logo, open, &QRV_UI_Button::open),
    SV_ON(ButtonQUORVAN_logo, action, &QRV_UI_Button::action),
    SV_ON(ButtonQUORVAN_site, action, &QRV_UI_Button::action),
    SV_ON(ButtonQUORVAN_email, action, &QRV_UI_Button::action),
    SV_ON(ButtonByStage1121, open, &QRV_UI_Button::open),
    SV_ON(ButtonByStage112111, open, &QRV_UI_Button::open),
    SV_ON(ButtonByStage11211, open, &QRV_UI_Button::open),
    SV_ON(Option_ResetAllDataButton, action, &QRV_UI_Button::action),
    SV_ON(QRV_UI_DeactivableBackground1, paint, &QRV_UI_BaseToolbar::paint),
    SV_ON(TableGroups, Open, &QRV_UI_ScrollViewTable::Open),
    SV_ON(TableGroups, willPaint, &QRV_UI_ScrollViewTable::willPaint),
    SV_ON(TableMatches, Open, &QRV_UI_ScrollViewTable::Open),
    SV_ON(TableMatches, willPaint, &QRV_UI_ScrollViewTable::willPaint),
    SV_ON(TableMatches, cellDoubleClicked, &QRV_UI_ScrollViewTable::cellDoubleClicked),
    SV_ON(MatchDetailView, Open, &QRV_UI_ScrollViewMultiPanelTable::Open),
    SV_ON(MatchDetailView, willPaint, &QRV_UI_ScrollViewMultiPanelTable::willPaint),
    SV_ON(QRV_UI_MultiStateImageCanvas1, open, &QRV_UI_DeactivableBackground::open),
    SV_ON(TeamFilterField, textChange, &QRV_UI_SearchField::textChange),
    SV_ON(QRV_UI_DeactivableBackground2, open, &QRV_UI_BaseToolbar::open),
    SV_ON(QRV_UI_DeactivableBackground21, open, &QRV_UI_BaseToolbar::open),
    // The one handler whose name differs from its event in letter case.
    Binding{"ScrollBar1", "valueChanged",
            &Bind<&QRV_UI_RSScrollbar::valueChanged, &Window7::ScrollBar1_ValueChanged>::apply},
    SV_ON(ScrollBarGroups, valueChanged, &QRV_UI_RSScrollbar::valueChanged),
    SV_ON(ScrollBarMatchDetail, valueChanged, &QRV_UI_RSScrollbar::valueChanged),
    SV_ON(Option_ProxyPassword, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyPassword, TextChange, &pf::TextField::TextChange),
    SV_ON(Option_ProxyUsername, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyUsername, TextChange, &pf::TextField::TextChange),
    SV_ON(Option_ProxyAddress, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyAddress, TextChange, &pf::TextField::TextChange),
    SV_ON(HTTPSocketUpdate, Connected, &pf::HTTPSocket::Connected),
    SV_ON(HTTPSocketUpdate, DownloadComplete, &pf::HTTPSocket::DownloadComplete),
    SV_ON(HTTPSocketUpdate, Error, &pf::HTTPSocket::Error),
    SV_ON(HTTPSocketUpdate, ReceiveProgress, &pf::HTTPSocket::ReceiveProgress),
    SV_ON(HTTPSocketUpdate, ProxyAuthenticationRequired,
          &pf::HTTPSocket::ProxyAuthenticationRequired),
};

#undef SV_ON

void applyLocks(pf::RectControl& c, std::string_view locks) {
    const auto set = [&](std::size_t i, char flag) { return locks.size() > i && locks[i] == flag; };
    c.setLocks(set(0, 'L'), set(1, 'T'), set(2, 'R'), set(3, 'B'));
}

pf::Ref<pf::RectControl> makeLabel(const Design& d) {
    auto label = pf::make<pf::StaticText>();
    label->setText(d.caption);
    label->setTextAlign(d.align == Align::Right ? pf::StaticText::Align::Right
                                                : pf::StaticText::Align::Left);
    label->setBold(d.bold);
    label->setMultiline(!d.singleLine);
    label->setTextSize(d.textSize);
    return label;
}

pf::Ref<pf::RectControl> makeTextField(const Design& d) {
    auto field = pf::make<pf::TextField>();
    // Usable only while the proxy is switched on.
    field->setEnabled(false);
    field->setTextSize(d.textSize);
    field->setPassword(d.password);
    field->setTabIndex(d.tabIndex);
    return field;
}

// Size-managed canvases: a plain one is a flexible item of its toolbar; the other classes are not.
void applySizeManaged(QRV_UI_SizeManagedCanvas& c, const Design& d, bool flexibleByClass) {
    c.flexibleResizeInToolbar(d.flexible < 0 ? flexibleByClass : d.flexible == 1);
}

pf::Ref<pf::RectControl> makeSizeManagedCanvas(const Design& d) {
    auto canvas = pf::make<QRV_UI_SizeManagedCanvas>();
    applySizeManaged(*canvas, d, true);
    return canvas;
}

// The values common to the window's backgrounds and toolbars.
struct BackgroundDesign {
    int currentState = 1;
    int numberOfStates = 1;
};
constexpr BackgroundDesign kBackground;

void applyBackground(QRV_UI_DeactivableBackground& b, const Design& d) {
    applySizeManaged(b, d, false);
    b.scaleFactor = 1.0;
    b.resizeMode = d.resizeMode;
    b.leftCapWidth = d.caps.left;
    b.rightCapWidth = d.caps.right;
    b.topCapHeight = d.caps.top;
    b.bottomCapHeight = d.caps.bottom;
    b.numberOfStates(kBackground.numberOfStates);
    b.currentState(kBackground.currentState);
    b.moveWindowByBackground = d.moveWindowByBackground;
}

pf::Ref<pf::RectControl> makeDeactivableBackground(const Design& d) {
    auto background = pf::make<QRV_UI_DeactivableBackground>();
    applyBackground(*background, d);
    return background;
}

// Toolbars keep their items where the layout puts them until their width first changes.
struct ToolbarDesign {
    bool autoPositionEnclosedItems = false;
    int defaultControlsSpacing = 0;
    int toolBarOrientation = 0;
    int style = 0;
};
constexpr ToolbarDesign kToolbar;

void applyToolbar(QRV_UI_BaseToolbar& t, const Design& d) {
    applyBackground(t, d);
    t.autoPositionEnclosedItems = kToolbar.autoPositionEnclosedItems;
    t.defaultControlsSpacing = kToolbar.defaultControlsSpacing;
    t.toolBarOrientation = kToolbar.toolBarOrientation;
}

pf::Ref<pf::RectControl> makeBaseToolbar(const Design& d) {
    auto toolbar = pf::make<QRV_UI_BaseToolbar>();
    applyToolbar(*toolbar, d);
    return toolbar;
}

pf::Ref<pf::RectControl> makeToolbar(const Design& d) {
    auto toolbar = pf::make<QRV_UI_Toolbar>();
    applyToolbar(*toolbar, d);
    toolbar->style = d.style < 0 ? kToolbar.style : d.style;
    return toolbar;
}

// Separators are empty, flexible spacers unless the layout says otherwise.
struct SeparatorDesign {
    int style = 1;
    bool flexible = true;
    int minWidth = 0;
};
constexpr SeparatorDesign kSeparator;

pf::Ref<pf::RectControl> makeSeparator(const Design& d) {
    auto separator = pf::make<QRV_UI_ToolbarSeparator>();
    applyBackground(*separator, d);
    applySizeManaged(*separator, d, kSeparator.flexible);
    separator->minWidth(kSeparator.minWidth);
    separator->style = d.style < 0 ? kSeparator.style : d.style;
    return separator;
}

struct SearchFieldDesign {
    bool hasMenu = false;
    bool flexibleResize = false;
    int minWidth = -1;
};
constexpr SearchFieldDesign kSearchField;

pf::Ref<pf::RectControl> makeSearchField(const Design&) {
    auto field = pf::make<QRV_UI_SearchField>();
    field->hasMenu = kSearchField.hasMenu;
    field->flexibleResize = kSearchField.flexibleResize;
    field->minWidth = kSearchField.minWidth;
    return field;
}

// The default heights of the tables' cells.
struct TableDesign {
    int rowHeight;
    int sectionHeight = 24;
};
constexpr TableDesign kCalendarTable{.rowHeight = 64};
constexpr TableDesign kDetailTable{.rowHeight = 48};

template <class T>
pf::Ref<pf::RectControl> makeTable(const TableDesign& design) {
    auto table = pf::make<T>();
    table->defaultRowCellHeight = design.rowHeight;
    table->defaultSectionCellHeight = design.sectionHeight;
    return table;
}

// The buttons' class values: the plain button draws no skin and writes in the system font; the
// toolbar button is skinned and at least 80 wide.
struct ButtonDesign {
    int style;
    const char* textFont;
    int minWidth;
};
constexpr ButtonDesign kButton{.style = 1, .textFont = "System", .minWidth = -1};
constexpr ButtonDesign kToolbarButton{.style = 0, .textFont = "", .minWidth = 80};

void applyButton(QRV_UI_BaseButton& b, const Design& d, const ButtonDesign& cls) {
    applySizeManaged(b, d, false);
    b.minWidth(d.minWidth == Design::kClassMinWidth ? cls.minWidth : d.minWidth);
    // Kept as the value a click returns to.
    b.value(d.value);
    b.toggleable = d.toggleable;
    b.enableMouseOverState = d.mouseOver;
    b.swapPressedState = false;
    b.worksWhileDeactivated = false;
    b.embossCaptionWhenPressed = false;
    b.caption(d.captionFrom ? d.captionFrom() : pf::String(d.caption));
    b.captionPositionOffsetX = d.captionOffsetX;
    b.captionPositionOffsetY = d.captionOffsetY;
    b.textSize = d.textSize;
    b.textColor = pf::RGB(0, 0, 0);
    b.textFont = d.ownFont ? "" : cls.textFont;
    b.iconPositionRefX = d.iconRefX;
    b.iconPositionOffsetX = d.iconOffsetX;
    b.iconPositionOffsetY = d.iconOffsetY;
    b.menuType = d.menuType;
    b.menuIndicatorSize = d.menuIndicatorSize;
    b.menuIndicatorPosition = d.menuIndicatorPosition;
}

pf::Ref<pf::RectControl> makeButton(const Design& d) {
    auto button = pf::make<QRV_UI_Button>();
    applyButton(*button, d, kButton);
    button->style = d.style < 0 ? kButton.style : d.style;
    return button;
}

pf::Ref<pf::RectControl> makeToolbarButton(const Design& d) {
    auto button = pf::make<QRV_UI_ToolbarButton>();
    applyButton(*button, d, kToolbarButton);
    button->style = d.style < 0 ? kToolbarButton.style : d.style;
    return button;
}

pf::Ref<pf::RectControl> makeStage2View(const Design&) {
    return pf::make<Stage2View>();
}

struct HeaderDesign {
    int matchNumber = 0;
};
constexpr HeaderDesign kHeader;

pf::Ref<pf::RectControl> makeMatchDetailHeader(const Design&) {
    auto header = pf::make<MatchDetailHeader>();
    header->matchNumber = kHeader.matchNumber;
    return header;
}

// The scroll bars' values before they open.
struct ScrollBarDesign {
    int minimum = 0;
    int maximum = 3000;
    int value = 0;
    int lineStep = 10;
    int pageStep = 50;
};
constexpr ScrollBarDesign kScrollBar;

pf::Ref<pf::RectControl> makeScrollBar(const Design&) {
    auto bar = pf::make<QRV_UI_RSScrollbar>();
    bar->setMinimum(kScrollBar.minimum);
    bar->setMaximum(kScrollBar.maximum);
    bar->setValue(kScrollBar.value);
    bar->setLineStep(kScrollBar.lineStep);
    bar->setPageStep(kScrollBar.pageStep);
    return bar;
}

struct WindowResizerDesign {
    bool liveUpdate = true;
};
constexpr WindowResizerDesign kWindowResizer;

pf::Ref<pf::RectControl> makeWindowResizer(const Design&) {
    auto grip = pf::make<QRV_UI_WindowResizer>();
    grip->LiveUpdate = kWindowResizer.liveUpdate;
    return grip;
}

struct PagePanelDesign {
    int pages = 5;
};
constexpr PagePanelDesign kPagePanel;

pf::Ref<pf::RectControl> makePagePanel(const Design&) {
    return pf::make<pf::PagePanel>(kPagePanel.pages);
}

// How each class of the layout is made with its class values.
struct ClassMaker {
    std::string_view className;
    pf::Ref<pf::RectControl> (*make)(const Design&);
};
const ClassMaker kMakers[] = {
    {"page panel", &makePagePanel},
    {"label", &makeLabel},
    {"text field", &makeTextField},
    {"QRV_UI_RSScrollbar", &makeScrollBar},
    {"QRV_UI_WindowResizer", &makeWindowResizer},
    {"QRV_UI_SizeManagedCanvas", &makeSizeManagedCanvas},
    {"QRV_UI_Button", &makeButton},
    {"QRV_UI_ToolbarButton", &makeToolbarButton},
    {"Stage2View", &makeStage2View},
    {"MatchDetailHeader", &makeMatchDetailHeader},
    {"QRV_UI_DeactivableBackground", &makeDeactivableBackground},
    {"QRV_UI_BaseToolbar", &makeBaseToolbar},
    {"QRV_UI_Toolbar", &makeToolbar},
    {"QRV_UI_ToolbarSeparator", &makeSeparator},
    {"QRV_UI_SearchField", &makeSearchField},
    {"QRV_UI_ScrollViewTable",
     [](const Design&) { return makeTable<QRV_UI_ScrollViewTable>(kCalendarTable); }},
    {"QRV_UI_ScrollViewMultiPanelTable",
     [](const Design&) { return makeTable<QRV_UI_ScrollViewMultiPanelTable>(kDetailTable); }},
};

}  // namespace

const std::vector<Window7::ControlDesign>& Window7::controlDesigns() {
    return kControls;
}

const Window7::ControlDesign* Window7::controlDesign(const pf::String& name) {
    for (const Design& d : kControls) {
        if (name.equalsExact(d.name)) return &d;
    }
    return nullptr;
}

void Window7::createControls() {
    for (const Design& d : kControls) {
        if (std::string_view(d.className) == "HTTP client socket") {
            socket_ = pf::make<pf::HTTPSocket>();
            bindEvents(d, *socket_);
            continue;
        }
        const ClassMaker* maker = nullptr;
        for (const ClassMaker& m : kMakers) {
            if (m.className == d.className) maker = &m;
        }
        if (!maker) throw pf::Exception(std::string("No class ") + d.className);
        pf::Ref<pf::RectControl> c = maker->make(d);
        addControl(c, d.name);
        if (pf::Ref<pf::RectControl> parent = controlByName(d.parent)) c->setParent(parent.get());
        c->setBounds(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
        applyLocks(*c, d.locks);
        if (d.page > 0) MainPagePanel()->place(c, d.page - 1);
        if (d.hidden) c->setVisible(false);
        bindEvents(d, *c);
    }
}

void Window7::bindEvents(const ControlDesign& design, pf::Object& control) {
    std::string_view events = design.events;
    while (!events.empty()) {
        const std::size_t comma = events.find(',');
        std::string_view event = events.substr(0, comma);
        events = comma == std::string_view::npos ? std::string_view() : events.substr(comma + 1);
        while (!event.empty() && event.front() == ' ')
            event.remove_prefix(1);
        const Binding* binding = nullptr;
        for (const Binding& b : kBindings) {
            if (b.control == design.name && b.event == event) binding = &b;
        }
        if (!binding)
            throw pf::Exception(std::string("No handler ") + design.name + "_" +
                                std::string(event));
        binding->apply(*this, control);
    }
}

template <class T>
pf::Ref<T> Window7::control(const char* name) const {
    pf::Ref<pf::RectControl> c = controlByName(name);
    if (!c) throw pf::NilObjectException();
    return pf::cast<T>(c);
}

// ---- Accessors ----------------------------------------------------------------------------------

#define SV_ACCESSOR(type, name)           \
    pf::Ref<type> Window7::name() const { \
        return control<type>(#name);      \
    }
SV_WINDOW7_CONTROLS(SV_ACCESSOR)
#undef SV_ACCESSOR

pf::Ref<pf::HTTPSocket> Window7::HTTPSocketUpdate() const {
    if (!socket_) throw pf::NilObjectException();
    return socket_;
}

// ---- Handlers that the pages fill in -----------------------------------------------------------

// The icons the layout gives the buttons of the update, navigation and translation.
void Window7::Button_MatchesNumberLast_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberNext_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First111121_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First1111211_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112111_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112112_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberMenu_open(QRV_UI_Button&) {
    buildMatchesMenu();
}
void Window7::Button_MatchesNumberPrev_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberFirst_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}

// ---- Pictures of the backgrounds ----------------------------------------------------------------

pf::Ref<pf::Picture> Window7::designPicture(const pf::RectControl& control) {
    const ControlDesign* d = controlDesign(control.Name());
    return d && d->picture ? d->picture() : nullptr;
}

void Window7::QRV_UI_DeactivableBackground1_paint(QRV_UI_BaseToolbar& bar, pf::Graphics&) {
    // Given at every paint; the same picture again would only be copied again.
    pf::Ref<pf::Picture> picture = designPicture(bar);
    if (bar.sourceImage() != picture) bar.sourceImage(picture);
}

void Window7::QRV_UI_MultiStateImageCanvas1_open(QRV_UI_DeactivableBackground& bar) {
    bar.sourceImage(designPicture(bar));
}

void Window7::QRV_UI_DeactivableBackground2_open(QRV_UI_BaseToolbar& box) {
    box.sourceImage(designPicture(box));
}

void Window7::QRV_UI_DeactivableBackground21_open(QRV_UI_BaseToolbar&) {}

void Window7::setDesignIcon(QRV_UI_BaseButton& button) {
    button.icon = designPicture(button);
}
