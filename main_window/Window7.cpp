#include "main_window/Window7.h"

#include <vector>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "assets/PictureAccessors.h"
#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ImplicitInstance.h"

namespace {

struct WindowDesign {
    const char* title = "senza titolo";
    int width = 640;
    int height = 560;
    int minWidth = 608;
    int minHeight = 560;
    int maxWidth = 32000;
    int maxHeight = 32000;
    bool resizableByFrame = false;
    int background[3] = {208, 208, 208};
};
constexpr WindowDesign kWindow;

// The five pages in the order in which a switch resets their buttons and tests the id: the page
// panel's value, the page button and its icon while the page is shown (its icon otherwise is the
// layout's).
struct PageDesign {
    const char* id;
    int value;
    pf::Ref<QRV_UI_ToolbarButton> (Window7::*button)() const;
    pf::Ref<pf::Picture> (*shownIcon)();
};
const PageDesign kPages[] = {
    {"matchdetail", 0, &Window7::ToolbarButton_MatchDetail, &button_matchdetail_on},
    {"calendar", 1, &Window7::ToolbarButton_Matches, &button_calendar_on},
    {"groups", 2, &Window7::ToolbarButton_Groups, &button_groupsstage_on},
    {"stage2", 3, &Window7::ToolbarButton_Stage2, &button_secondstage_on},
    {"options", 4, &Window7::ToolbarButton_Options, &button_options_on},
};

// The page and detail panel a window opens on when the last ones are not restored.
struct OpeningDesign {
    const char* page = "calendar";
    const char* detailPanel = "scorers";
    // The pages not shown are painted once this long after the opening.
    int hiddenPagesPaintMs = 1000;
};
constexpr OpeningDesign kOpening;

// The pictures the window draws as it opens on its opening page, in the order it first draws
// them: the toolbar and the controls, every team's flags (the match table's rows), then the
// calendar page.
const std::vector<const char*> kOpeningPictures{
    // Toolbar
    "Toolbar_bg_leopard", "button_secondstage", "ToolbarButton_bg_Leopard", "button_groupsstage",
    "button_calendar", "button_options", "button_update", "ToolbarSeparator_bg_Leopard",
    "button_matchdetail",
    // Links, backdrop and controls
    "share_tw", "share_gp", "share_fb", "ios_version", "donate_cards", "Default_desktop_off",
    "bg_leopard_commandbar_dark", "Button_bg_RoundTextured", "SearchField_bg", "Button_bg_Label",
    "icon_16_arrowlast", "audio_effects_icons_anthem1", "icon_16_arrownext",
    "audio_effects_icons_anthem2", "audio_effects_icons_airhorn", "audio_effects_icons_crow",
    "audio_effects_icons_hands", "icon_16_arrowprev", "icon_16_arrowfirst", "bg_groupbox_darker_25",
    "icon_add_squared", "Button_bg_Switch", "quorvan_logo_e", "paypal_donate_card",
    "donate_2cards_singleline",
    // Flags, in the order of the first matches
    "POL_S", "POL_M", "POL_L", "GRE_S", "GRE_M", "GRE_L", "RUS_S", "RUS_M", "RUS_L", "CZE_S",
    "CZE_M", "CZE_L", "NED_S", "NED_M", "NED_L", "DEN_S", "DEN_M", "DEN_L", "GER_S", "GER_M",
    "GER_L", "POR_S", "POR_M", "POR_L", "ESP_S", "ESP_M", "ESP_L", "ITA_S", "ITA_M", "ITA_L",
    "IRL_S", "IRL_M", "IRL_L", "CRO_S", "CRO_M", "CRO_L", "FRA_S", "FRA_M", "FRA_L", "ENG_S",
    "ENG_M", "ENG_L", "UKR_S", "UKR_M", "UKR_L", "SWE_S", "SWE_M", "SWE_L", "unknown_flag_S",
    "unknown_flag_M", "unknown_flag_L",
    // The calendar page
    "button_calendar_on", "bg_leopard_bottomwindowbar", "window_resize_grip", "groupinfo_effect_1",
    "score_box_on", "score_box_off", "groupinfo_effect_2", "flag_effect_sx", "shadow_bg_up_80",
    "shadow_bg_down_80"};

// The text styles the opening page first paints in, in that order.
const std::vector<pf::Graphics::ExpectedStyle> kOpeningTextStyles{
    {"", 11, false},       {"System", 11, false}, {"System", 13, true},  {"System", 12, true},
    {"System", 35, false}, {"System", 16, true},  {"System", 10, false}, {"System", 16, false}};

}  // namespace

Window7::Window7() {
    // Read while the window is made: the opening builds the current match's detail with them.
    pf::guarded("Window7.readSymbolsAhead", [] {
        class App& app = App();
        app.readSymbolsOfMatchAhead(app.pref_CurrentDetailMatchIndex);
    });
    setMenuBar(MenuBar1());
    setMinWidth(kWindow.minWidth);
    setMinHeight(kWindow.minHeight);
    setMaxWidth(kWindow.maxWidth);
    setMaxHeight(kWindow.maxHeight);
    setResizable(kWindow.resizableByFrame);
    setHasBackColor(true);
    setBackColor(pf::RGB(kWindow.background[0], kWindow.background[1], kWindow.background[2]));
    setBounds(Left(), Top(), kWindow.width, kWindow.height);
    setTitle(kWindow.title);
    createControls();
}

Window7::~Window7() = default;

void Window7::AddMenuHandlers() {
    addMenuHandler("FileResetalldata", [this] { return _FileResetalldata_Action(); });
}

void Window7::Event_Open() {
    // Every step runs whatever became of the earlier ones.
    const auto step = [](const char* where, auto&& fn) { pf::guarded(where, fn); };
    step("Window7.Open", [this] { matchesGroupingOrder = 0; });
    // The opening page's fonts are loaded while its first paint waits for its backdrop copies.
    step("Window7.expectTextStyles",
         [] { pf::Graphics::expectTextStyles(openingTextStyles(), App().currentLanguageLabel); });
    // The opening page's backdrop copies are read while the window builds its tables and texts, at
    // the size the window has now; a window shown at another (saved) size reads its own as it is
    // shown, and draws these meanwhile. The hidden pages' once it has painted, so that their first
    // touches of new memory do not slow the opening.
    step("Window7.readBackdropsAhead", [this] {
        QRV_UI_ScrollView::readBackdropsAhead(QRV_UI_ScrollView::BackdropViews::onPage,
                                              openingPageValue());
    });
    step("Window7.buildMatchesTable", [this] { buildMatchesTable(); });
    step("Window7.buildGroupsTable", [this] { buildGroupsTable(); });
    step("Window7.buildStage2Table", [this] { buildStage2Table(); });
    step("Window7.updateUILanguage", [this] { updateUILanguage(); });
    step("Window7.switchPanel", [this] {
        switchDetailPanel(App().pref_RestoreLastScreen ? App().pref_CurrentDetailPanelId
                                                       : pf::String(kOpening.detailPanel));
        switchPanel(openingPageId());
    });
    runWhenShown([] {
        pf::guarded("Window7.readBackdropsAhead", [] {
            QRV_UI_ScrollView::readBackdropsAhead(QRV_UI_ScrollView::BackdropViews::shown);
        });
    });
    runAfterFirstPaint([] {
        pf::guarded("Window7.readBackdropsAhead", [] { QRV_UI_ScrollView::readBackdropsAhead(); });
    });
    step("Window7.resultsUpdateStart", [this] {
        if (App().pref_UpdateOnStart) resultsUpdateStart();
    });
    const auto paintNext = [this] {
        pf::guarded("Window7.paintNextHiddenCanvas", [this] { paintNextHiddenCanvas(); });
    };
    hiddenCanvasPaint_ = std::make_unique<pf::IdleTask>(paintNext);
    hiddenPagesPaint_ = std::make_unique<pf::IdleTask>(
        [this, paintNext] {
            nextHiddenCanvas_ = 0;
            paintNext();
        },
        kOpening.hiddenPagesPaintMs);
    hiddenPagesPaint_->schedule();
}

pf::String Window7::openingPageId() const {
    return App().pref_RestoreLastScreen ? App().pref_CurrentPanelId : pf::String(kOpening.page);
}

int Window7::openingPageValue() const {
    const pf::String id = openingPageId();
    for (const PageDesign& page : kPages) {
        // Letter case ignored, as the switch ignores it.
        if (id == page.id) return page.value;
    }
    // An unknown id leaves the page panel as it is.
    return MainPagePanel()->Value();
}

void Window7::paintNextHiddenCanvas() {
    while (nextHiddenCanvas_ < ControlCount()) {
        const pf::Ref<pf::RectControl> control = Control(nextHiddenCanvas_++);
        auto* canvas = dynamic_cast<pf::Canvas*>(control.get());
        if (!canvas || canvas->isShown() || canvas->Width() <= 0 || canvas->Height() <= 0) continue;
        pf::Ref<pf::Picture> scratch = pf::Picture::create(canvas->Width(), canvas->Height());
        if (scratch) canvas->paintInto(*scratch->Graphics());
        ++hiddenCanvasesPainted_;
        // The next one at the loop's next turn: input waiting meanwhile comes first.
        if (nextHiddenCanvas_ < ControlCount()) hiddenCanvasPaint_->schedule();
        return;
    }
}

void Window7::Event_Close() {
    if (socket_) socket_->Close();
    App().closeApplication();
}

void Window7::Event_Moved() {
    App().mainWindowBoundsChanged();
}

void Window7::Event_Resized() {
    App().mainWindowBoundsChanged();
}

void Window7::Event_EnableMenuItems() {
    if (pf::Ref<pf::MenuItem> item = MenuBar() ? MenuBar()->FindItem("FileResetalldata") : nullptr)
        item->Enabled = true;
}

void Window7::switchPanel(const pf::String& pageId) {
    for (const PageDesign& page : kPages)
        setDesignIcon(*(this->*page.button)());
    for (const PageDesign& page : kPages)
        (this->*page.button)()->value(false);
    for (const PageDesign& page : kPages) {
        // Letter case ignored.
        if (pageId == page.id) {
            pf::Ref<QRV_UI_ToolbarButton> button = (this->*page.button)();
            button->icon = page.shownIcon();
            button->value(true);
            setTitle(button->caption());
            MainPagePanel()->setValue(page.value);
            break;
        }
    }
    MainPagePanel()->Refresh(false);
    App().pref_CurrentPanelId = pageId;
}

// ---- Page buttons -------------------------------------------------------------------------------

void Window7::ToolbarButton_Stage2_open(QRV_UI_ToolbarButton& button) {
    setDesignIcon(button);
}
void Window7::ToolbarButton_Groups_open(QRV_UI_ToolbarButton& button) {
    setDesignIcon(button);
}
void Window7::ToolbarButton_Matches_open(QRV_UI_ToolbarButton& button) {
    setDesignIcon(button);
}
void Window7::ToolbarButton_Options_open(QRV_UI_ToolbarButton& button) {
    setDesignIcon(button);
}
void Window7::ToolbarButton_MatchDetail_open(QRV_UI_ToolbarButton& button) {
    setDesignIcon(button);
}

// The user's choice of page is saved (soon after, once no other change follows).
void Window7::ToolbarButton_Stage2_action(QRV_UI_ToolbarButton&) {
    switchPanel("stage2");
    App().preferenceChanged();
}
void Window7::ToolbarButton_Groups_action(QRV_UI_ToolbarButton&) {
    switchPanel("groups");
    App().preferenceChanged();
}
void Window7::ToolbarButton_Matches_action(QRV_UI_ToolbarButton&) {
    switchPanel("calendar");
    App().preferenceChanged();
}
void Window7::ToolbarButton_Options_action(QRV_UI_ToolbarButton&) {
    switchPanel("options");
    App().preferenceChanged();
}
void Window7::ToolbarButton_MatchDetail_action(QRV_UI_ToolbarButton&) {
    switchPanel("matchdetail");
    App().preferenceChanged();
}

bool Window7::_FileResetalldata_Action() {
    class App& app = App();
    pf::MessageDialogSpec spec;
    spec.title = app.getLocalizedString("kOptionsViewResetDataTitle");
    spec.message = app.getLocalizedString("kOptionsViewResetDataMessage");
    spec.actionCaption = app.getLocalizedString("kOk");
    spec.cancelVisible = true;
    spec.cautionIcon = true;
    if (pf::DialogPresenter::current().messageDialog(spec) == pf::DialogButton::Action) {
        resetResults();
    }
    return true;
}

pf::Ref<class Window7> Window7() {
    return pf::ImplicitInstance<class Window7>::get();
}

const std::vector<pf::Graphics::ExpectedStyle>& openingTextStyles() {
    return kOpeningTextStyles;
}

const std::vector<const char*>& openingPictures() {
    return kOpeningPictures;
}

void installMainWindow(class App& app) {
    // Read while the start loads its data: the window's thread finds them decoded.
    readPicturesAhead(openingPictures());
    app.setMenuBar(MenuBar1());
    app.setMainWindowFactory([] { return pf::Ref<pf::Window>(Window7()); });
}
