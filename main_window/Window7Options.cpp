// The main window's options page: switches, proxy fields, language choice and the data reset.
#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Text.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/System.h"
#include "ui/canvas/QRV_UI_Button.h"

namespace {

struct LanguageMenuDesign {
    // The item "NAME" + " - " + "ENGLISH_NAME"; a separator follows the item of this language.
    const char* nameSeparator = " - ";
    const char* separatorAfter = "EN";
    const char* separatorText = "-";
};
constexpr LanguageMenuDesign kLanguageMenu;

// The note beside the password field, of one of these keys.
struct ProxyNoteDesign {
    const char* noStoreKey = "kOptionsViewProxyPasswordNotKept";
    const char* storeLateKey = "kOptionsViewProxyPasswordStoreLate";
    const char* mayNotBeLastKey = "kOptionsViewProxyPasswordMayNotBeLast";
};
constexpr ProxyNoteDesign kProxyNote;

// Stores a text field's whole text into a preference text, unless it holds it already.
void storeText(pf::String& preference, const pf::TextField& field) {
    const pf::String text = field.Text();
    if (preference.equalsExact(text)) return;
    preference = text;
    App().preferenceChanged();
}

// Stores a switch's value into a preference.
void storeSwitch(bool& preference, const QRV_UI_Button& button) {
    preference = button.value();
    App().preferenceChanged();
}

// The password the application object read from the secret store, unless the user typed one.
void showStoredProxyPassword(class Window7& window) {
    pf::Ref<pf::TextField> password = window.Option_ProxyPassword();
    if (password->Text().isEmpty()) password->setText(App().pref_ProxyPassword);
}

}  // namespace

// ---- Switches
// ------------------------------------------------------------------------------------

void Window7::Option_UpdateOnStartButton_open(QRV_UI_Button& button) {
    button.value(App().pref_UpdateOnStart);
}

void Window7::Option_UpdateOnStartButton_action(QRV_UI_Button& button) {
    storeSwitch(App().pref_UpdateOnStart, button);
}

void Window7::Option_RestoreLastScreenButton_open(QRV_UI_Button& button) {
    button.value(App().pref_RestoreLastScreen);
}

void Window7::Option_RestoreLastScreenButton_action(QRV_UI_Button& button) {
    storeSwitch(App().pref_RestoreLastScreen, button);
}

void Window7::Option_TimezoneConversionButton_open(QRV_UI_Button& button) {
    button.value(App().pref_ConvertMatchDateToLocalTimezone);
}

void Window7::Option_TimezoneConversionButton_action(QRV_UI_Button& button) {
    storeSwitch(App().pref_ConvertMatchDateToLocalTimezone, button);
    updateUILanguage();
}

void Window7::Option_UseProxy_open(QRV_UI_Button& button) {
    button.value(App().pref_ProxyEnabled);
    enableProxyFields(button.value());
}

void Window7::Option_UseProxy_action(QRV_UI_Button& button) {
    enableProxyFields(button.value());
    // Saving asks the secret store when it was not asked yet.
    storeSwitch(App().pref_ProxyEnabled, button);
    showStoredProxyPassword(*this);
}

void Window7::enableProxyFields(bool enabled) {
    Option_ProxyAddress()->setEnabled(enabled);
    Option_ProxyUsername()->setEnabled(enabled);
    Option_ProxyPassword()->setEnabled(enabled);
    // Their labels stay usable but look as the fields do.
    for (const auto& label :
         {StaticText1(), StaticText2(), StaticText3(), Option_ProxyPasswordNote()})
        label->setDimmed(!enabled);
}

// ---- Proxy fields
// --------------------------------------------------------------------------------

void Window7::Option_ProxyAddress_Open(pf::TextField& field) {
    field.setText(App().pref_ProxyAddress);
}

void Window7::Option_ProxyAddress_TextChange(pf::TextField& field) {
    storeText(App().pref_ProxyAddress, field);
}

void Window7::Option_ProxyUsername_Open(pf::TextField& field) {
    field.setText(App().pref_ProxyUsername);
}

void Window7::Option_ProxyUsername_TextChange(pf::TextField& field) {
    storeText(App().pref_ProxyUsername, field);
}

// The field masks what it shows; the application object keeps the password in the secret store.
void Window7::Option_ProxyPassword_Open(pf::TextField& field) {
    field.setText(App().pref_ProxyPassword);
    const std::weak_ptr<pf::Object> self = weak_from_this();
    // Whether the store keeps a password typed is known once it has answered, or has not in time.
    App().watchProxyPasswordStore([this, self] {
        if (const auto keep = self.lock(); keep && !isClosed()) showProxyPasswordNote();
    });
    // The application object asks the store once the window has been painted; the field then
    // shows what it found, unless the user typed meanwhile.
    // A store that answers late is waited for; the window goes on meanwhile.
    runAfterFirstPaint([this, self] {
        runAfterFirstPaint([this, self] {
            App().whenProxyPasswordKnown([this, self] {
                if (const auto keep = self.lock(); keep && !isClosed()) {
                    showStoredProxyPassword(*this);
                    showProxyPasswordNote();
                }
            });
        });
    });
}

void Window7::Option_ProxyPassword_TextChange(pf::TextField& field) {
    storeText(App().pref_ProxyPassword, field);
    showProxyPasswordNote();
}

void Window7::showProxyPasswordNote() {
    using Note = ProxyPasswordKeeper::Note;
    class App& app = App();
    const char* key = nullptr;
    switch (app.proxyPasswordNote()) {
        case Note::NoStore:
            key = kProxyNote.noStoreKey;
            break;
        case Note::StoreLate:
            key = kProxyNote.storeLateKey;
            break;
        case Note::MayNotBeLastTyped:
            key = kProxyNote.mayNotBeLastKey;
            break;
        case Note::None:
            break;
    }
    Option_ProxyPasswordNote()->setText(key ? app.getLocalizedString(key) : pf::String());
}

// ---- Language
// ------------------------------------------------------------------------------------

void Window7::Option_LanguageMenu_open(QRV_UI_Button& button) {
    auto menu = pf::make<pf::MenuItem>();
    for (const auto& [id, entry] : App().LanguageDataDict) {
        auto item = pf::make<pf::MenuItem>(entry.Lookup("NAME", "") + kLanguageMenu.nameSeparator +
                                           entry.Lookup("ENGLISH_NAME", ""));
        item->Tag = id;
        menu->Append(item);
        if (id == kLanguageMenu.separatorAfter)
            menu->Append(pf::make<pf::MenuItem>(kLanguageMenu.separatorText));
    }
    button.popupMenu = menu;
}

void Window7::Option_LanguageMenu_popupMenuAction(QRV_UI_Button&,
                                                  const pf::Ref<pf::MenuItem>& item) {
    if (!item || item->IsSeparator()) return;
    setLanguage(item->Tag.StringValue());
}

void Window7::setLanguage(const pf::String& languageId) {
    class App& app = App();
    // The application object stores the id once the language has loaded, and only then.
    app.loadLocalizationData(languageId);
    updateUILanguage();
    app.preferenceChanged();
}

// ---- Translation link and reset
// ------------------------------------------------------------------

void Window7::QRV_UI_Button1_open(QRV_UI_Button& button) {
    button.icon = icon_add_squared();
}

void Window7::QRV_UI_Button1_action(QRV_UI_Button&) {
    pf::System::openURL(App().url_addLanguage);
}

void Window7::Option_ResetAllDataButton_action(QRV_UI_Button&) {
    resetResults();
}

void Window7::resetResults() {
    App().resetResultsData();
    updateUILanguage();
}
