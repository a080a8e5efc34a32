// The refresh routine: every localized text of the window, then the contents of the detail page
// and of the three tables.
#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/gui/MenuItem.h"

namespace {

// A label whose text is the key's text, with ":" appended when `colon`.
struct LabelText {
    pf::Ref<pf::StaticText> (Window7::*label)() const;
    const char* key;
    bool colon;
};

constexpr LabelText kOptionLabels[] = {
    {&Window7::Option_UpdateOnStartLabel, "kOptionsViewUpdateOnStartLabel", true},
    {&Window7::Option_UpdateOnStartDescriptionLabel, "kOptionsViewUpdateOnStartText", false},
    {&Window7::Option_RestoreLastScreenLabel, "kOptionsViewRestoreLastTabLabel", true},
    {&Window7::Option_RestoreLastScreenDescriptionLabel, "kOptionsViewRestoreLastTabText", false},
    {&Window7::Option_TimezoneConversionLabel, "kOptionsViewTimezoneConversionLabel", true},
    {&Window7::Option_TimezoneConversionDescriptionLabel, "kOptionsViewTimezoneConversionText",
     false},
};

}  // namespace

void Window7::updateUILanguage() {
    class App& app = App();
    const auto T = [&app](const char* key) { return app.getLocalizedString(key); };

    Option_LanguageLabel()->setText(app.currentLanguageLabel + ":");
    Option_LanguageCreditsLabel()->setText(app.currentLanguageCredits);
    for (const LabelText& l : kOptionLabels)
        (this->*l.label)()->setText(l.colon ? T(l.key) + ":" : T(l.key));
    Option_ResetAllDataButton()->caption(T("kOptionsViewResetDataLabel"));
    Option_LanguageMenu()->caption(languageMenuCaption());

    ToolbarButton_MatchDetail()->caption(T("kMatchDetailsViewTitle"));
    ToolbarButton_Matches()->caption(T("kMatchesViewTitle"));
    ToolbarButton_Groups()->caption(T("kGroupsViewTitle"));
    ToolbarButton_Stage2()->caption(T("kStage2ViewTitle"));
    ToolbarButton_Options()->caption(T("kOptionsViewTitle"));
    ButtonByDate()->caption(T("kMatchesbyDate"));
    ButtonByStage()->caption(T("kMatchesbyStage"));

    buildDetailOfMatch(app.pref_CurrentDetailMatchIndex);
    MatchDetailHeaderView()->Refresh(true);
    switchDetailPanel(app.pref_CurrentDetailPanelId);
    updateMatchesTable(true);
    updateGroupsTable(true);
    updateStage2Table(true);

    ToolbarButtonDetail_Scorers()->caption(T("kScorersPaneTitle"));
    ToolbarButtonDetail_Events()->caption(T("kEventsPaneTitle"));
    ToolbarButtonDetail_Statistics()->caption(T("kStatsPaneTitle"));
    ToolbarButtonDetail_Formations()->caption(T("kFormationsPaneTitle"));

    buildMatchesMenu();
    showProxyPasswordNote();
}

pf::String Window7::languageMenuCaption() {
    pf::Ref<pf::MenuItem> menu = Option_LanguageMenu()->popupMenu;
    if (!menu) return pf::String();
    const pf::String current = App().pref_CurrentLanguageID;
    for (int32_t k = 0; k < menu->Count(); ++k) {
        pf::Ref<pf::MenuItem> item = menu->Item(k);
        // Letter case ignored.
        if (item && item->Tag.StringValue() == current) return item->Text;
    }
    return pf::String();
}
