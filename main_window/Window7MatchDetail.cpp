// The match-detail page: which match and which panel are shown, the header, the navigation
// buttons and the matches menu.
#include <algorithm>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/MatchValues.h"
#include "main_window/Window7.h"
#include "platform/core/Number.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/MatchDetailHeader.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"

namespace {

struct MatchDetailDesign {
    // What the last button asks for; the clamp makes it the last match.
    int32_t lastButtonIndex = 1000;
    const char* page = "matchdetail";
    // Between the number and the teams of a menu item, and between the two teams.
    const char* itemNumberSeparator = ": ";
    const char* itemTeamsSeparator = " - ";
};
constexpr MatchDetailDesign kDetail;

// The four panels, in the order in which a switch releases their buttons and tests the id.
struct PanelDesign {
    const char* id;
    pf::Ref<QRV_UI_Button> (Window7::*button)() const;
};
constexpr PanelDesign kPanels[] = {
    {"scorers", &Window7::ToolbarButtonDetail_Scorers},
    {"events", &Window7::ToolbarButtonDetail_Events},
    {"statistics", &Window7::ToolbarButtonDetail_Statistics},
    {"formations", &Window7::ToolbarButtonDetail_Formations},
};

}  // namespace

void Window7::showDetailOfMatch(int32_t matchIndex) {
    buildDetailOfMatch(matchIndex);
    if (!ToolbarButton_MatchDetail()->value()) switchPanel(kDetail.page);
    switchDetailPanel(App().pref_CurrentDetailPanelId);
    MatchDetailHeaderView()->Refresh(true);
}

void Window7::buildDetailOfMatch(int32_t matchIndex) {
    class App& app = App();
    const int32_t last = app.format().lastMatch;
    const int32_t i = std::clamp(matchIndex, 0, last);
    Button_MatchesNumberFirst()->setEnabled(i != 0);
    Button_MatchesNumberPrev()->setEnabled(i != 0);
    Button_MatchesNumberLast()->setEnabled(i != last);
    Button_MatchesNumberNext()->setEnabled(i != last);
    app.pref_CurrentDetailMatchIndex = i;
    Button_MatchesNumberMenu()->caption(pf::Str(app.pref_CurrentDetailMatchIndex + 1));
    buildMatchDetailHeader();
    buildMatchDetailTable();
}

void Window7::buildMatchDetailHeader() {
    class App& app = App();
    const int32_t i = app.pref_CurrentDetailMatchIndex;
    MatchDetailHeader& header = *MatchDetailHeaderView();
    header.matchNumber = i + 1;
    MatchValues::of(app, i).fill(header);
}

void Window7::switchDetailPanel(const pf::String& panelId) {
    for (const PanelDesign& panel : kPanels)
        (this->*panel.button)()->value(false);
    for (const PanelDesign& panel : kPanels) {
        // Letter case ignored.
        if (panelId == panel.id) {
            (this->*panel.button)()->value(true);
            break;
        }
    }
    App().pref_CurrentDetailPanelId = panelId;
    MatchDetailView()->showPanel(panelId, true);
}

void Window7::buildMatchesMenu() {
    class App& app = App();
    auto root = pf::make<pf::MenuItem>();
    const int32_t last = app.format().lastMatch;
    for (int32_t i = 0; i <= last; ++i) {
        // The menu shows the text as it stands; the layer escapes "&". A slot of a results file
        // may hold megabytes, which the menu would measure whole: no more than a line shows.
        auto item = pf::make<pf::MenuItem>(pf::Str(i + 1) + kDetail.itemNumberSeparator +
                                           CellPaint::bounded(app.team1OfMatch(i, true)) +
                                           kDetail.itemTeamsSeparator +
                                           CellPaint::bounded(app.team2OfMatch(i, true)));
        item->Tag = i;
        root->Append(item);
    }
    Button_MatchesNumberMenu()->popupMenu = root;
}

// The user's choices are saved (soon after, once no other change follows).
void Window7::showChosenMatch(int32_t matchIndex) {
    showDetailOfMatch(matchIndex);
    App().preferenceChanged();
}

void Window7::showChosenDetailPanel(const pf::String& panelId) {
    switchDetailPanel(panelId);
    App().preferenceChanged();
}

// ---- Handlers of the detail toolbar -------------------------------------------------------------

void Window7::ToolbarButtonDetail_Scorers_action(QRV_UI_Button&) {
    showChosenDetailPanel(kPanels[0].id);
}

void Window7::ToolbarButtonDetail_Events_action(QRV_UI_Button&) {
    showChosenDetailPanel(kPanels[1].id);
}

void Window7::ToolbarButtonDetail_Statistics_action(QRV_UI_Button&) {
    showChosenDetailPanel(kPanels[2].id);
}

void Window7::ToolbarButtonDetail_Formations_action(QRV_UI_Button&) {
    showChosenDetailPanel(kPanels[3].id);
}

void Window7::Button_MatchesNumberFirst_action(QRV_UI_Button&) {
    showChosenMatch(0);
}

void Window7::Button_MatchesNumberPrev_action(QRV_UI_Button&) {
    showChosenMatch(App().pref_CurrentDetailMatchIndex - 1);
}

void Window7::Button_MatchesNumberNext_action(QRV_UI_Button&) {
    showChosenMatch(App().pref_CurrentDetailMatchIndex + 1);
}

void Window7::Button_MatchesNumberLast_action(QRV_UI_Button&) {
    showChosenMatch(kDetail.lastButtonIndex);
}

void Window7::Button_MatchesNumberMenu_popupMenuAction(QRV_UI_Button&,
                                                       const pf::Ref<pf::MenuItem>& item) {
    if (item) showChosenMatch(item->Tag.IntegerValue());
}

void Window7::Button_First1111211_action(QRV_UI_Button& button) {
    button.icon = button.value() ? audio_effects_icons_airhorn_on() : audio_effects_icons_airhorn();
}
