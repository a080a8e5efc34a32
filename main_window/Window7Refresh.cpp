// The refresh routine: every localized text of the window, then the contents of the detail page
// and of the three tables.
#include <string_view>

#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/gui/MenuItem.h"

namespace {

// Every control whose layout row names a caption key shows the key's text in the current language,
// with the ":" that ends its design text.
void showCaptionKeys(class Window7& window, class App& app) {
    for (const Window7::ControlDesign& d : Window7::controlDesigns()) {
        if (std::string_view(d.captionKey).empty()) continue;
        pf::String text = app.getLocalizedString(d.captionKey);
        if (std::string_view(d.caption).ends_with(':')) text = text + ":";
        pf::Ref<pf::RectControl> control = window.controlByName(d.name);
        if (auto label = pf::tryCast<pf::StaticText>(control))
            label->setText(text);
        else if (auto button = pf::tryCast<QRV_UI_BaseButton>(control))
            button->caption(text);
    }
}

}  // namespace

void Window7::updateUILanguage() {
    class App& app = App();

    Option_LanguageLabel()->setText(app.currentLanguageLabel + ":");
    Option_LanguageCreditsLabel()->setText(app.currentLanguageCredits);
    showCaptionKeys(*this, app);
    Option_LanguageMenu()->caption(languageMenuCaption());

    buildDetailOfMatch(app.pref_CurrentDetailMatchIndex);
    MatchDetailHeaderView()->Refresh(true);
    switchDetailPanel(app.pref_CurrentDetailPanelId);
    updateMatchesTable(true);
    updateGroupsTable(true);
    updateStage2Table(true);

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
