// The main window's controls: the layout table, their creation, accessors and event bindings.
#include <string_view>
#include <utility>

#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Exception.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"
#include "ui/toolbar/QRV_UI_BaseToolbar.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/toolbar/QRV_UI_SearchField.h"
#include "ui/toolbar/QRV_UI_Toolbar.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"
#include "ui/toolbar/QRV_UI_WindowResizer.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

namespace {

using Design = Window7::ControlDesign;
using Align = Design::Align;

// The layout, in creation order. Fields a row leaves out keep their defaults (the compiler warns
// about the nested records all the same).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const std::vector<Design> kControls = {
    {.number = 1, .name = "QRV_UI_Toolbar2", .className = "QRV_UI_Toolbar",
     .bounds = {0, 0, 640, 55}, .locks = "LTR-", .style = 0, .moveWindowByBackground = true},
    {.number = 5, .name = "QRV_UI_ToolbarSeparator1", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {81, 4, 2, 48}},
    {.number = 6, .name = "QRV_UI_ToolbarSeparator5", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {435, 4, 6, 48}},
    {.number = 7, .name = "QRV_UI_ToolbarSeparator4", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {317, 4, 6, 48}},
    {.number = 8, .name = "QRV_UI_ToolbarSeparator3", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar2", .bounds = {199, 4, 6, 48}},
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
    {.number = 21, .name = "QRV_UI_DeactivableBackground1", .className = "QRV_UI_BaseToolbar",
     .bounds = {0, 509, 640, 51}, .locks = "L-RB", .events = "paint",
     .picture = &bg_leopard_bottomwindowbar, .moveWindowByBackground = true, .resizeMode = 3,
     .caps = {.top = 2, .bottom = 2}},
    {.number = 22, .name = "QRV_UI_Button2", .className = "QRV_UI_WindowResizer",
     .parent = "QRV_UI_DeactivableBackground1", .bounds = {623, 542, 16, 16}, .locks = "--RB"},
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
    {.number = 39, .name = "MatchDetailView", .className = "QRV_UI_ScrollViewMultiPanelTable",
     .parent = "MainPagePanel", .page = 1, .bounds = {0, 230, 624, 279}, .locks = "LTRB",
     .events = "Open, willPaint"},
    {.number = 40, .name = "ScrollBarMatchDetail", .className = "QRV_UI_RSScrollbar",
     .parent = "MainPagePanel", .page = 1, .bounds = {624, 230, 16, 279}, .locks = "-TRB",
     .events = "valueChanged"},
    {.number = 42, .name = "QRV_UI_MultiStateImageCanvas1",
     .className = "QRV_UI_DeactivableBackground", .parent = "MainPagePanel", .page = 2,
     .bounds = {0, 55, 640, 50}, .locks = "LTR-", .events = "open",
     .picture = &bg_leopard_commandbar_dark, .resizeMode = 3, .caps = {.left = 30, .bottom = 1}},
    {.number = 45, .name = "TeamFilterField", .className = "QRV_UI_SearchField",
     .parent = "QRV_UI_MultiStateImageCanvas1", .page = 2, .bounds = {454, 69, 170, 22},
     .locks = "-TR-", .events = "textChange"},
    {.number = 46, .name = "QRV_UI_Toolbar1", .className = "QRV_UI_Toolbar",
     .parent = "MainPagePanel", .page = 1, .bounds = {0, 197, 640, 33}, .locks = "LTR-",
     .style = 2},
    {.number = 51, .name = "QRV_UI_ToolbarSeparator14", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {224, 200, 4, 26}, .flexible = 0},
    {.number = 52, .name = "QRV_UI_ToolbarSeparator16", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {412, 200, 4, 26}, .flexible = 0},
    {.number = 60, .name = "QRV_UI_ToolbarSeparator15", .className = "QRV_UI_ToolbarSeparator",
     .parent = "QRV_UI_Toolbar1", .page = 1, .bounds = {318, 200, 4, 26}, .flexible = 0},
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
    {.number = 76, .name = "Option_UpdateOnStartDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 170, 281, 26},
     .locks = "LTR-", .caption = "Update the results automatically when the app start",
     .captionKey = "kOptionsViewUpdateOnStartText", .textSize = 10},
    {.number = 78, .name = "Option_RestoreLastScreenDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 224, 281, 26},
     .locks = "LTR-", .caption = "Restore last active tab when app will be relaunched",
     .captionKey = "kOptionsViewRestoreLastTabText", .textSize = 10},
    {.number = 80, .name = "Option_TimezoneConversionDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 278, 281, 26},
     .locks = "LTR-", .caption = "Translate matches date and time with your timezone area",
     .captionKey = "kOptionsViewTimezoneConversionText", .textSize = 10},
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
    {.number = 90, .name = "QRV_UI_DeactivableBackground21", .className = "QRV_UI_BaseToolbar",
     .parent = "MainPagePanel", .page = 5, .bounds = {16, 459, 606, 42}, .locks = "LTR-",
     .events = "open", .resizeMode = 3, .caps = {.left = 8, .right = 8, .top = 8, .bottom = 8}},
    {.number = 91, .name = "QRV_UI_SizeManagedCanvas3", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {16, 470, 162, 20}},
    {.number = 92, .name = "QRV_UI_SizeManagedCanvas4", .className = "QRV_UI_SizeManagedCanvas",
     .parent = "QRV_UI_DeactivableBackground21", .page = 5, .bounds = {460, 470, 162, 20}},
    {.number = 99, .name = "HTTPSocketUpdate", .className = "HTTP client socket", .locks = "----",
     .events = "Connected, DownloadComplete, Error, ReceiveProgress, ProxyAuthenticationRequired"},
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

SV_ACCESSOR(QRV_UI_Toolbar, QRV_UI_Toolbar2)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator1)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator5)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator4)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator3)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator8)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator9)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator10)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator11)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator2)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator24)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator27)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator26)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator25)
SV_ACCESSOR(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground1)
SV_ACCESSOR(QRV_UI_WindowResizer, QRV_UI_Button2)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator28)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator29)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator30)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator31)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator32)
SV_ACCESSOR(pf::PagePanel, MainPagePanel)
SV_ACCESSOR(QRV_UI_RSScrollbar, ScrollBar1)
SV_ACCESSOR(QRV_UI_RSScrollbar, ScrollBarGroups)
SV_ACCESSOR(QRV_UI_RSScrollbar, ScrollBarMatchDetail)
SV_ACCESSOR(QRV_UI_ScrollViewTable, TableGroups)
SV_ACCESSOR(QRV_UI_ScrollViewTable, TableMatches)
SV_ACCESSOR(QRV_UI_ScrollViewMultiPanelTable, MatchDetailView)
SV_ACCESSOR(QRV_UI_DeactivableBackground, QRV_UI_MultiStateImageCanvas1)
SV_ACCESSOR(QRV_UI_SearchField, TeamFilterField)
SV_ACCESSOR(QRV_UI_Toolbar, QRV_UI_Toolbar1)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator14)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator16)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator15)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator22)
SV_ACCESSOR(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator23)
SV_ACCESSOR(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground2)
SV_ACCESSOR(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas1)
SV_ACCESSOR(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas2)
SV_ACCESSOR(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground21)
SV_ACCESSOR(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas3)
SV_ACCESSOR(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas4)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionLabel1)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionLabel)
SV_ACCESSOR(pf::StaticText, Option_RestoreLastScreenLabel)
SV_ACCESSOR(pf::StaticText, Option_UpdateOnStartLabel)
SV_ACCESSOR(pf::StaticText, Option_LanguageLabel)
SV_ACCESSOR(pf::StaticText, Option_LanguageCreditsLabel)
SV_ACCESSOR(pf::StaticText, Option_UpdateOnStartDescriptionLabel)
SV_ACCESSOR(pf::StaticText, Option_RestoreLastScreenDescriptionLabel)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionDescriptionLabel)
SV_ACCESSOR(pf::TextField, Option_ProxyPassword)
SV_ACCESSOR(pf::StaticText, StaticText3)
SV_ACCESSOR(pf::TextField, Option_ProxyUsername)
SV_ACCESSOR(pf::StaticText, StaticText2)
SV_ACCESSOR(pf::StaticText, StaticText1)
SV_ACCESSOR(pf::TextField, Option_ProxyAddress)

#undef SV_ACCESSOR

pf::Ref<pf::HTTPSocket> Window7::HTTPSocketUpdate() const {
    if (!socket_) throw pf::NilObjectException();
    return socket_;
}

// ---- Handlers that the pages fill in -----------------------------------------------------------

void Window7::TableGroups_Open(QRV_UI_ScrollViewTable&) {}
void Window7::TableGroups_willPaint(QRV_UI_ScrollViewTable&, pf::Graphics&,
                                    const pf::Ref<QRV_UI_Rect>&) {}
void Window7::TableMatches_Open(QRV_UI_ScrollViewTable&) {}
void Window7::TableMatches_willPaint(QRV_UI_ScrollViewTable&, pf::Graphics&,
                                     const pf::Ref<QRV_UI_Rect>&) {}
void Window7::TableMatches_cellDoubleClicked(QRV_UI_ScrollViewTable&, int) {}
void Window7::MatchDetailView_Open(QRV_UI_ScrollViewMultiPanelTable&) {}
void Window7::MatchDetailView_willPaint(QRV_UI_ScrollViewMultiPanelTable&, pf::Graphics&,
                                        const pf::Ref<QRV_UI_Rect>&) {}
void Window7::TeamFilterField_textChange(QRV_UI_SearchField&) {}
void Window7::ScrollBar1_ValueChanged(QRV_UI_RSScrollbar&) {}
void Window7::ScrollBarGroups_valueChanged(QRV_UI_RSScrollbar&) {}
void Window7::ScrollBarMatchDetail_valueChanged(QRV_UI_RSScrollbar&) {}

// ---- Pictures of the backgrounds ----------------------------------------------------------------

pf::Ref<pf::Picture> Window7::designPicture(const pf::RectControl& control) {
    const ControlDesign* d = controlDesign(control.Name());
    return d && d->picture ? d->picture() : nullptr;
}

void Window7::QRV_UI_DeactivableBackground1_paint(QRV_UI_BaseToolbar& bar, pf::Graphics&) {
    bar.sourceImage(designPicture(bar));
}

void Window7::QRV_UI_MultiStateImageCanvas1_open(QRV_UI_DeactivableBackground& bar) {
    bar.sourceImage(designPicture(bar));
}

void Window7::QRV_UI_DeactivableBackground2_open(QRV_UI_BaseToolbar& box) {
    box.sourceImage(designPicture(box));
}

void Window7::QRV_UI_DeactivableBackground21_open(QRV_UI_BaseToolbar&) {}
