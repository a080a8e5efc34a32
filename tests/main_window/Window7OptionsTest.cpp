// The options page through the real window: switches, proxy fields, the language menu, the data
// reset and the preferences the quit leaves in prefs.xml.
#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppConfig.h"
#include "main_window/Window7.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/MenuItem.h"
#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/main_window/ClickProbe.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GuiProbe.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "ui/canvas/QRV_UI_Button.h"

namespace {

// The saved preferences read back through the property-list documents.
pf::Ref<plistDict> savedPrefs(const std::string& path) {
    auto doc = pf::make<plist>();
    doc->constructor(pf::FolderItem::fromPath(path));
    return doc->root();
}

class Options : public AppTest {
protected:
    // Starts with these preference entries stored.
    void startWith(const std::string& entries) {
        std::filesystem::create_directories(dataDir());
        svtest::writeFile(file("prefs.xml"), apptest::prefsFile(entries));
        startWindow();
    }
    void startWindow() {
        start();
        window = Window7();
        window->switchPanel("options");
    }
    // The file once the write a change asked for is done.
    pf::Ref<plistDict> saved() {
        EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
        return savedPrefs(file("prefs.xml"));
    }

    pf::Ref<class Window7> window;
};

struct SwitchCase {
    const char* name;
    pf::Ref<QRV_UI_Button> (Window7::*button)() const;
    bool App::*preference;
    const char* key;
};

const SwitchCase kSwitches[] = {
    {"update on start", &Window7::Option_UpdateOnStartButton, &App::pref_UpdateOnStart,
     "UpdateOnStart"},
    {"restore last screen", &Window7::Option_RestoreLastScreenButton, &App::pref_RestoreLastScreen,
     "RestoreLastScreen"},
    {"time zone", &Window7::Option_TimezoneConversionButton,
     &App::pref_ConvertMatchDateToLocalTimezone, "ConvertMatchDateToLocalTimezone"},
    {"proxy", &Window7::Option_UseProxy, &App::pref_ProxyEnabled, "ProxyEnabled"},
};

TEST_F(Options, EachSwitchShowsItsPreferenceAndStoresEveryClickAtOnce) {
    for (bool stored : {false, true}) {
        const std::string value = stored ? "<true/>" : "<false/>";
        startWith("<key>UpdateOnStart</key>\n" + value + "\n<key>RestoreLastScreen</key>\n" +
                  value + "\n<key>ConvertMatchDateToLocalTimezone</key>\n" + value +
                  "\n<key>ProxyEnabled</key>\n" + value + "\n");
        for (const SwitchCase& c : kSwitches) {
            SCOPED_TRACE(std::string(c.name) + (stored ? " on" : " off"));
            pf::Ref<QRV_UI_Button> button = ((*window).*c.button)();
            EXPECT_EQ(button->style, 5);
            EXPECT_EQ(button->value(), stored);
            svtest::click(*button);
            EXPECT_EQ(button->value(), !stored);
            EXPECT_EQ((*app).*c.preference, !stored);
            EXPECT_EQ(saved()->GetBoolean(c.key, stored), !stored);
            svtest::click(*button);
            EXPECT_EQ((*app).*c.preference, stored);
            EXPECT_EQ(saved()->GetBoolean(c.key, !stored), stored);
        }
        closeWindow();
        app.reset();
    }
}

// The kick-off texts the calendar shows, in row order.
std::vector<std::string> calendarTimes(QRV_UI_ScrollViewTable& table) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < table.getCellItemCount(); ++k) {
        if (auto row = pf::tryCast<MatchRowCell>(table.getCellItem(k)))
            out.push_back(row->time.str());
    }
    return out;
}

TEST_F(Options, TheTimeZoneSwitchShowsTheTimesAgainAtOnce) {
    startWindow();
    // The machine runs at UTC; the tournament's times are two hours later.
    const std::vector<std::string> local = calendarTimes(*window->TableMatches());
    ASSERT_FALSE(local.empty());
    svtest::click(*window->Option_TimezoneConversionButton());
    const std::vector<std::string> venue = calendarTimes(*window->TableMatches());
    ASSERT_EQ(venue.size(), local.size());
    EXPECT_NE(venue, local);
    svtest::click(*window->Option_TimezoneConversionButton());
    EXPECT_EQ(calendarTimes(*window->TableMatches()), local);
}

TEST_F(Options, TheProxyFieldsAreUsableExactlyWhileTheProxyIsOn) {
    startWith(
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
        "<key>ProxyUsername</key>\n<string>ann</string>\n");
    const auto expectEnabled = [&](bool enabled) {
        for (const auto& f : {window->Option_ProxyAddress(), window->Option_ProxyUsername(),
                              window->Option_ProxyPassword()})
            EXPECT_EQ(f->Enabled(), enabled) << f->Name().str();
        // The labels of the proxy row stay usable.
        for (const auto& label : {window->StaticText1(), window->StaticText2(),
                                  window->StaticText3(), window->Option_TimezoneConversionLabel1()})
            EXPECT_TRUE(label->Enabled()) << label->Name().str();
        // Those of the three fields, and the password's note, look as the fields do.
        for (const auto& label : {window->StaticText1(), window->StaticText2(),
                                  window->StaticText3(), window->Option_ProxyPasswordNote()})
            EXPECT_EQ(label->Dimmed(), !enabled) << label->Name().str();
        EXPECT_FALSE(window->Option_TimezoneConversionLabel1()->Dimmed());
    };
    expectEnabled(false);
    EXPECT_EQ(window->Option_ProxyAddress()->Text(), "proxy.example:3128");
    EXPECT_EQ(window->Option_ProxyUsername()->Text(), "ann");
    EXPECT_TRUE(window->Option_ProxyPassword()->Password());

    svtest::click(*window->Option_UseProxy());
    expectEnabled(true);
    svtest::click(*window->Option_UseProxy());
    expectEnabled(false);
    // Texts and preferences as they were.
    EXPECT_EQ(window->Option_ProxyAddress()->Text(), "proxy.example:3128");
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    EXPECT_EQ(app->pref_ProxyUsername, "ann");

    // Opened with the proxy on: usable at once.
    closeWindow();
    app.reset();
    startWith("<key>ProxyEnabled</key>\n<true/>\n");
    expectEnabled(true);
}

TEST_F(Options, EveryKeystrokeIsStoredAndThePasswordOnlyInTheSecretStore) {
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    window->Option_ProxyUsername()->setText("fan");
    window->Option_ProxyPassword()->setText("s3cret<&>");
    EXPECT_EQ(app->pref_ProxyAddress, "squid.example:8080");
    EXPECT_EQ(app->pref_ProxyUsername, "fan");
    EXPECT_EQ(app->pref_ProxyPassword, "s3cret<&>");
    EXPECT_EQ(saved()->GetString("ProxyAddress", ""), "squid.example:8080");
    EXPECT_EQ(saved()->GetString("ProxyUsername", ""), "fan");
    EXPECT_EQ(saved()->GetString("ProxyPassword", "?"), "");
    EXPECT_EQ(svtest::readFile(file("prefs.xml")).find("s3cret"), std::string::npos);
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
              "s3cret<&>");
    // Any text goes in as it stands.
    window->Option_ProxyAddress()->setText(" not a host : x ");
    EXPECT_EQ(app->pref_ProxyAddress, " not a host : x ");
}

TEST_F(Options, ThePasswordFieldShowsThePasswordTheStoreHolds) {
    secrets->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, "stored");
    startWith(
        "<key>ProxyEnabled</key>\n<true/>\n"
        "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    EXPECT_TRUE(apptest::waitUntil(
        [&] { return window->Option_ProxyPassword()->Text().equalsExact("stored"); }));
    EXPECT_EQ(app->pref_ProxyPassword, "stored");

    // Switched on only now: the store is asked then.
    closeWindow();
    app.reset();
    startWith("<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
    apptest::waitUntil([] { return false; }, 200);
    EXPECT_EQ(window->Option_ProxyPassword()->Text(), "");
    svtest::click(*window->Option_UseProxy());
    EXPECT_EQ(window->Option_ProxyPassword()->Text(), "stored");
}

// Without a secret store the password lives for the session only: the note beside the password
// field says so once the store has been asked, with a password typed or none, in the language of
// the window. The example under the address stays.
TEST_F(Options, APasswordNoStoreKeepsIsToldBesideThePasswordField) {
    const std::string example = "Example: proxy.stadixvantora.example:7045";
    const std::string notKept = "The password is not saved: no secret store";
    const std::string notKeptDe = "Passwort nicht gespeichert: kein Schlüsselbund";
    secrets->available = false;
    startWindow();
    svtest::click(*window->Option_UseProxy());
    // No proxy address yet: the store is not asked.
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), "");
    window->Option_ProxyAddress()->setText("squid.example:8080");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notKept);
    window->Option_ProxyPassword()->setText("s3cret");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notKept);
    window->setLanguage("DE");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notKeptDe);
    window->Option_ProxyPassword()->setText("");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notKeptDe);
    EXPECT_EQ(window->StaticText1()->Text().str(), example);
    EXPECT_TRUE(dialogs->messages().empty());
}

// A store that answers the read but refuses the write, 50 ms later: the note beside the
// password field tells so once the store has answered.
TEST_F(Options, APasswordTheStoreRefusesIsToldOnceTheStoreHasAnswered) {
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    ASSERT_EQ(secrets->reads, 1);
    secrets->available = false;
    secrets->writeAnswerAfterMs = 50;
    window->Option_ProxyPassword()->setText("s3cret");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text(), "");
    EXPECT_TRUE(apptest::waitUntil([&] {
        return window->Option_ProxyPasswordNote()->Text() ==
               "The password is not saved: no secret store";
    }));
    EXPECT_EQ(secrets->writes, 1);
    EXPECT_TRUE(dialogs->messages().empty());
}

// A working store keeps the password: the example stays.
TEST_F(Options, APasswordTheStoreKeepsChangesNothingUnderTheProxyFields) {
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    window->Option_ProxyPassword()->setText("s3cret");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text(), "");
}

// A change of letter case only is a change: the address and the user name reach prefs.xml, the
// password the secret store, each exactly as typed.
TEST_F(Options, AChangeOfLetterCaseOnlyIsStored) {
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    window->Option_ProxyUsername()->setText("fan");
    window->Option_ProxyPassword()->setText("s3cret");
    ASSERT_EQ(saved()->GetString("ProxyUsername", "").str(), "fan");
    ASSERT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "s3cret");

    window->Option_ProxyAddress()->setText("SQUID.example:8080");
    window->Option_ProxyUsername()->setText("Fan");
    window->Option_ProxyPassword()->setText("S3cret");
    pf::Ref<plistDict> prefs = saved();
    EXPECT_EQ(prefs->GetString("ProxyAddress", "").str(), "SQUID.example:8080");
    EXPECT_EQ(prefs->GetString("ProxyUsername", "").str(), "Fan");
    EXPECT_EQ(app->pref_ProxyPassword.str(), "S3cret");
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "S3cret");
}

// The desktop's keyring locked while the password is typed: the store answers the first write
// only after its time limit. Meanwhile the note beside the password says the store is late, the
// file says the store may hold another password (also while the field is back to what the store
// holds), and no other write starts; once the store has answered, it gets the last text typed.
TEST_F(Options, AStoreThatAnswersLateEndsWithTheLastPasswordTyped) {
    const std::string none;
    const std::string notSaved = "Not saved yet: the secret store is late";
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    apptest::waitForPreferencesWrite(*app);
    ASSERT_EQ(secrets->reads, 1);
    secrets->writeAnswerAfterMs = pf::testsupport::MemorySecretStore::kNever;
    const std::string typed = "correct-horse-battery";
    auto typeUpTo = [&](std::size_t n) {
        window->Option_ProxyPassword()->setText(typed.substr(0, n));
        apptest::waitForPreferencesWrite(*app);
    };
    typeUpTo(1);
    EXPECT_EQ(secrets->writes, 1);
    typeUpTo(7);
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), none);
    // The limit passes without an answer.
    EXPECT_TRUE(apptest::waitUntil(
        [&] { return window->Option_ProxyPasswordNote()->Text().str() == notSaved; },
        AppConfig::kSecretStoreWaitMs + 3000));
    EXPECT_TRUE(app->proxyPasswordNotKept());
    // Typed back to what the store holds (nothing): the late write may still land, so the file
    // keeps saying that the store may hold another password.
    typeUpTo(0);
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notSaved);
    EXPECT_TRUE(saved()->GetBoolean("ProxyPasswordNotKept", false));
    typeUpTo(13);
    typeUpTo(typed.size());
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), notSaved);
    EXPECT_EQ(secrets->writes, 1);

    // The keyring is unlocked: the first write lands, then the last text typed.
    secrets->writeAnswerAfterMs = 0;
    secrets->answerHeldWrites();
    apptest::waitForPreferencesWrite(*app);
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), typed);
    EXPECT_EQ(secrets->writes, 2);
    EXPECT_FALSE(app->proxyPasswordNotKept());
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), none);

    // The next start shows it.
    closeWindow();
    app.reset();
    startWindow();
    EXPECT_TRUE(
        apptest::waitUntil([&] { return window->Option_ProxyPassword()->Text().str() == typed; }));
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), none);
    EXPECT_TRUE(dialogs->messages().empty());
}

// The quit while the store's write is out past its limit: the quit does not wait for it, and the
// store may take it after the program has ended. The next start shows what the store then holds,
// says it may not be the password last typed, and leaves it as it is until the password is
// typed again; the password typed again is kept.
TEST_F(Options, APasswordWriteOutAtTheQuitIsShownWithANoteAndKeptUntilAnEdit) {
    const std::string none;
    const std::string mayNotBe = "This may not be the password you last typed";
    startWindow();
    svtest::click(*window->Option_UseProxy());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    apptest::waitForPreferencesWrite(*app);
    ASSERT_EQ(secrets->reads, 1);
    secrets->writeAnswerAfterMs = pf::testsupport::MemorySecretStore::kNever;
    window->Option_ProxyPassword()->setText("c");
    apptest::waitForPreferencesWrite(*app);
    window->Option_ProxyPassword()->setText("correct-horse-battery");
    closeWindow();
    EXPECT_TRUE(apptest::waitUntil([&] { return app->proxyPasswordNotKept(); },
                                   AppConfig::kSecretStoreWaitMs + 3000));
    apptest::waitForPreferencesWrite(*app);
    app.reset();
    EXPECT_TRUE(savedPrefs(file("prefs.xml"))->GetBoolean("ProxyPasswordNotKept", false));
    // The keyring unlocked after the end: the first write lands.
    secrets->writeAnswerAfterMs = 0;
    secrets->answerHeldWrites();
    ASSERT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "c");

    // Two starts without an edit: the store's password with the note, the store left alone.
    const int writes = secrets->writes;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        startWindow();
        EXPECT_TRUE(apptest::waitUntil(
            [&] { return window->Option_ProxyPassword()->Text().equalsExact("c"); }));
        EXPECT_EQ(app->pref_ProxyPassword.str(), "c");
        EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), mayNotBe);
        closeWindow();
        app.reset();
        EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "c");
        EXPECT_EQ(secrets->writes, writes);
        EXPECT_EQ(secrets->removes, 0);
        EXPECT_TRUE(savedPrefs(file("prefs.xml"))->GetBoolean("ProxyPasswordNotKept", false));
    }

    // Typed again: stored, and the file and the note no longer say otherwise.
    startWindow();
    ASSERT_TRUE(apptest::waitUntil(
        [&] { return window->Option_ProxyPassword()->Text().equalsExact("c"); }));
    window->Option_ProxyPassword()->setText("correct-horse-battery");
    EXPECT_FALSE(saved()->Exists("ProxyPasswordNotKept"));
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
              "correct-horse-battery");
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), none);
    closeWindow();
    app.reset();
    startWindow();
    EXPECT_TRUE(apptest::waitUntil(
        [&] { return window->Option_ProxyPassword()->Text().str() == "correct-horse-battery"; }));
    EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), none);
    EXPECT_TRUE(dialogs->messages().empty());
}

// A start whose file says the store may hold another password than the one last typed, against
// what the store answers: the field shows the store's password (the one a download sends), the
// note beside the password says it may not be the one last typed, and a quit without an edit
// leaves the store's entry and the file's word as they are. The store may also take the late
// write only after this start's read: the quit does not touch what it then holds either.
struct UnconfirmedStartCase {
    const char* name;
    const char* stored;          // the store's entry at the start; nullptr: none
    bool storeAnswers;           // false: no store answers the read
    int readAfterMs;             // the read's answer comes after this many milliseconds
    const char* shown;           // what the field shows
    const char* landsAfterRead;  // the late write the store takes after the read, if any
    const char* storedAtEnd;     // the store's entry after the quit; nullptr: none
};

TEST_F(Options, AStartThatMayNotHaveTheLastPasswordLeavesTheStoreAlone) {
    const UnconfirmedStartCase cases[] = {
        {"the late write landed", "Newest-Pass", true, 0, "Newest-Pass", nullptr, "Newest-Pass"},
        {"it lands after the read", "Old-Pass", true, 300, "Old-Pass", "Newest-Pass",
         "Newest-Pass"},
        {"no entry", nullptr, true, 0, "", nullptr, nullptr},
        {"no store answers", "Newest-Pass", false, 0, "", nullptr, "Newest-Pass"},
    };
    for (const UnconfirmedStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        secrets = pf::testsupport::MemorySecretStore::install();
        if (c.stored)
            secrets->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, c.stored);
        secrets->available = c.storeAnswers;
        secrets->answerAfterMs = c.readAfterMs;
        const int writes = secrets->writes;
        startWith(
            "<key>ProxyEnabled</key>\n<true/>\n"
            "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
            "<key>ProxyPasswordNotKept</key>\n<true/>\n");
        bool known = false;
        ASSERT_TRUE(apptest::waitUntil([&] { return secrets->reads == 1; }));
        app->whenProxyPasswordKnown([&] { known = true; });
        ASSERT_TRUE(apptest::waitUntil([&] { return known; }));
        pf::testsupport::GuiProbe::processEvents();
        EXPECT_EQ(window->Option_ProxyPassword()->Text().str(), c.shown);
        EXPECT_EQ(app->pref_ProxyPassword.str(), c.shown);
        EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(),
                  c.storeAnswers ? "This may not be the password you last typed"
                                 : "The password is not saved: no secret store");
        EXPECT_EQ(window->StaticText1()->Text().str(), "Example: proxy.stadixvantora.example:7045");
        secrets->available = true;
        if (c.landsAfterRead)
            secrets->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey,
                           c.landsAfterRead);
        closeWindow();
        EXPECT_EQ(secrets->has(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
                  c.storedAtEnd != nullptr);
        EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
                  c.storedAtEnd ? c.storedAtEnd : "");
        EXPECT_EQ(secrets->writes, writes + (c.landsAfterRead ? 1 : 0));
        EXPECT_EQ(secrets->removes, 0);
        EXPECT_TRUE(savedPrefs(file("prefs.xml"))->GetBoolean("ProxyPasswordNotKept", false));
        app.reset();
    }
}

// After such a start the user's edit wins: it goes to the store, and once the store has it, the
// file and the note no longer say otherwise. An emptied field removes the store's entry. Until
// the store has answered, the file keeps saying that it may hold another password: a kill then
// brings the note back with the next start.
TEST_F(Options, AnEditAfterAStartThatMayNotHaveTheLastPasswordIsStored) {
    const struct {
        const char* typed;
        bool storeAnswersLater;
    } cases[] = {{"Fresh-Pass", false}, {"", false}, {"Fresh-Pass", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.storeAnswersLater ? ", answered later" : ""));
        secrets = pf::testsupport::MemorySecretStore::install();
        secrets->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, "Newest-Pass");
        startWith(
            "<key>ProxyEnabled</key>\n<true/>\n"
            "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
            "<key>ProxyPasswordNotKept</key>\n<true/>\n");
        ASSERT_TRUE(apptest::waitUntil(
            [&] { return window->Option_ProxyPassword()->Text().equalsExact("Newest-Pass"); }));
        if (c.storeAnswersLater)
            secrets->writeAnswerAfterMs = pf::testsupport::MemorySecretStore::kNever;
        window->Option_ProxyPassword()->setText(c.typed);
        if (c.storeAnswersLater) {
            EXPECT_TRUE(saved()->GetBoolean("ProxyPasswordNotKept", false));
            EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
                      "Newest-Pass");
            secrets->answerHeldWrites();
        }
        EXPECT_FALSE(saved()->Exists("ProxyPasswordNotKept"));
        EXPECT_EQ(secrets->has(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
                  *c.typed != '\0');
        EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
                  c.typed);
        EXPECT_EQ(window->Option_ProxyPasswordNote()->Text().str(), "");
        EXPECT_EQ(window->StaticText1()->Text().str(), "Example: proxy.stadixvantora.example:7045");
        closeWindow();
        app.reset();
    }
}

TEST_F(Options, TheLanguageMenuOffersEveryLanguageWithOneSeparatorAfterEnglish) {
    startWindow();
    pf::Ref<pf::MenuItem> menu = window->Option_LanguageMenu()->popupMenu;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), 28);
    EXPECT_EQ(menu->Item(0)->Text, "English - English");
    EXPECT_EQ(menu->Item(0)->Tag.StringValue(), "EN");
    EXPECT_TRUE(menu->Item(1)->IsSeparator());
    EXPECT_TRUE(menu->Item(1)->Tag.IsNil());
    int separators = 0;
    std::vector<std::string> ids;
    for (int32_t i = 0; i < menu->Count(); ++i) {
        pf::Ref<pf::MenuItem> item = menu->Item(i);
        if (item->IsSeparator()) {
            ++separators;
            continue;
        }
        const pf::String id = item->Tag.StringValue();
        ids.push_back(id.str());
        ASSERT_TRUE(app->LanguageDataDict.HasKey(id));
        const pf::StringDictionary& entry = app->LanguageDataDict.Value(id);
        EXPECT_EQ(item->Text, entry.Value("NAME") + " - " + entry.Value("ENGLISH_NAME"));
    }
    EXPECT_EQ(separators, 1);
    EXPECT_EQ(ids.size(), 27u);
    EXPECT_EQ(ids[1], "CZ");
}

pf::Ref<pf::MenuItem> itemOf(const pf::MenuItem& menu, const char* id) {
    for (int32_t i = 0; i < menu.Count(); ++i) {
        if (menu.Item(i)->Tag.StringValue() == id) return menu.Item(i);
    }
    return nullptr;
}

TEST_F(Options, ChoosingALanguageMakesItCurrentAndStoresIt) {
    startWindow();
    pf::Ref<QRV_UI_Button> button = window->Option_LanguageMenu();
    pf::Ref<pf::MenuItem> german = itemOf(*button->popupMenu, "DE");
    ASSERT_TRUE(german);
    button->popupMenuAction.raise(german);
    EXPECT_EQ(app->pref_CurrentLanguageID, "DE");
    EXPECT_EQ(app->getLocalizedString("kOnlineUpdateError"),
              app->uiStrings->GetString("kOnlineUpdateError"));
    EXPECT_NE(app->getLocalizedString("kOptionsViewLanguageLabel"), "Language:");
    EXPECT_EQ(saved()->GetString("CurrentLanguageID", ""), "DE");
    // The menu stays as it was built.
    EXPECT_EQ(button->popupMenu->Count(), 28);

    // The separator chooses nothing.
    button->popupMenuAction.raise(button->popupMenu->Item(1));
    EXPECT_EQ(app->pref_CurrentLanguageID, "DE");
    EXPECT_TRUE(dialogs->messages().empty());
}

// The write comes a quiet time after a change: a quit before it still stores the language, and
// the next start speaks it.
TEST_F(Options, AQuitRightAfterALanguageChoiceStoresIt) {
    startWindow();
    pf::Ref<QRV_UI_Button> button = window->Option_LanguageMenu();
    button->popupMenuAction.raise(itemOf(*button->popupMenu, "DE"));
    EXPECT_TRUE(app->preferencesSavePending());
    closeWindow();
    EXPECT_FALSE(app->preferencesSavePending());
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->GetString("CurrentLanguageID", ""), "DE");
    app.reset();
    startWindow();
    EXPECT_EQ(app->pref_CurrentLanguageID, "DE");
    EXPECT_NE(app->getLocalizedString("kOptionsViewLanguageLabel"), "Language:");
}

TEST_F(Options, ALanguageThatDoesNotLoadIsNotStored) {
    startWindow();
    pf::Ref<QRV_UI_Button> button = window->Option_LanguageMenu();
    {
        // The language file cannot be written whole.
        svtest::FileSizeLimit limit(1024);
        button->popupMenuAction.raise(itemOf(*button->popupMenu, "FR"));
    }
    ASSERT_FALSE(dialogs->messages().empty());
    EXPECT_EQ(dialogs->messages()[0], "error while creating language data");
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    EXPECT_EQ(app->getLocalizedString("kOnlineUpdateError"), "Error!");
    closeWindow();
    EXPECT_FALSE(app->preferencesSavePending());
    EXPECT_EQ(savedPrefs(file("prefs.xml"))->GetString("CurrentLanguageID", ""), "EN");
}

// Results with a score for match 0, so that a reset shows.
const std::string kFullResults = std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml";

class Reset : public Options {
protected:
    void SetUp() override {
        Options::SetUp();
        startWith(
            "<key>CurrentDetailMatchIndex</key>\n<integer>7</integer>\n"
            "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n");
        window->setLanguage("IT");
        svtest::click(*window->Option_UpdateOnStartButton());
        svtest::click(*window->Option_TimezoneConversionButton());
        svtest::writeFile(file("Results_01.plist"), svtest::readFile(kFullResults));
        EXPECT_TRUE(app->loadDownloadedResultsData());
        window->updateUILanguage();
        EXPECT_EQ(shownScore(), "0-1 / 2-0");
        results = svtest::readFile(file("results.xml"));
        EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
        prefs = svtest::readFile(file("prefs.xml"));
        EXPECT_NE(prefs.find("<string>IT</string>"), std::string::npos);
        dialogs->clear();
    }
    void expectPreferencesKept() {
        EXPECT_EQ(app->pref_CurrentLanguageID, "IT");
        EXPECT_TRUE(app->pref_UpdateOnStart);
        EXPECT_FALSE(app->pref_ConvertMatchDateToLocalTimezone);
        EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
        EXPECT_EQ(app->pref_CurrentDetailMatchIndex, 7);
        EXPECT_TRUE(apptest::waitForPreferencesWrite(*app));
        EXPECT_EQ(svtest::readFile(file("prefs.xml")), prefs);
    }

    // The first match's score on the calendar and the detail page's match score (match 7).
    std::string shownScore() {
        std::string calendar;
        QRV_UI_ScrollViewTable& table = *window->TableMatches();
        for (int32_t k = 0; k < table.getCellItemCount(); ++k) {
            auto row = pf::tryCast<MatchRowCell>(table.getCellItem(k));
            if (row && row->tag.IntegerValue() == 0)
                calendar = row->result1.str() + "-" + row->result2.str();
        }
        const pf::Ref<MatchDetailHeader> detail = window->MatchDetailHeaderView();
        return calendar + " / " + detail->result1.str() + "-" + detail->result2.str();
    }

    std::string results;
    std::string prefs;
};

TEST_F(Reset, CancelChangesNothing) {
    dialogs->answer(pf::DialogButton::Cancel);
    EXPECT_TRUE(window->menuCommand(window->MenuBar()->FindItem("FileResetalldata")));
    ASSERT_EQ(dialogs->dialogs().size(), 1u);
    EXPECT_EQ(dialogs->dialogs()[0].title, app->getLocalizedString("kOptionsViewResetDataTitle"));
    EXPECT_EQ(svtest::readFile(file("results.xml")), results);
    EXPECT_EQ(shownScore(), "0-1 / 2-0");
    expectPreferencesKept();
}

TEST_F(Reset, ConfirmRestoresTheDefaultResultsAndKeepsThePreferences) {
    dialogs->answer(pf::DialogButton::Action);
    EXPECT_TRUE(window->menuCommand(window->MenuBar()->FindItem("FileResetalldata")));
    ASSERT_EQ(dialogs->dialogs().size(), 1u);
    EXPECT_EQ(svtest::readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_EQ(shownScore(), "- / -");
    expectPreferencesKept();
}

TEST_F(Reset, TheOptionsButtonResetsWithoutAsking) {
    window->Option_ResetAllDataButton()->action.raise();
    EXPECT_TRUE(dialogs->dialogs().empty());
    EXPECT_EQ(svtest::readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_EQ(shownScore(), "- / -");
    expectPreferencesKept();
}

TEST_F(Options, ThePreferencesChosenOnThePageAreInPrefsXmlAfterTheQuit) {
    startWindow();
    for (const SwitchCase& c : kSwitches)
        svtest::click(*((*window).*c.button)());
    window->Option_ProxyAddress()->setText("squid.example:8080");
    window->Option_ProxyUsername()->setText("fan");
    window->Option_ProxyPassword()->setText("s3cret");
    window->setLanguage("CHS");
    closeWindow();

    // Written by the close, none left for later.
    EXPECT_FALSE(app->preferencesSavePending());
    pf::Ref<plistDict> prefs = savedPrefs(file("prefs.xml"));
    EXPECT_TRUE(prefs->GetBoolean("UpdateOnStart", false));
    EXPECT_TRUE(prefs->GetBoolean("RestoreLastScreen", false));
    EXPECT_FALSE(prefs->GetBoolean("ConvertMatchDateToLocalTimezone", true));
    EXPECT_TRUE(prefs->GetBoolean("ProxyEnabled", false));
    EXPECT_EQ(prefs->GetString("ProxyAddress", ""), "squid.example:8080");
    EXPECT_EQ(prefs->GetString("ProxyUsername", ""), "fan");
    EXPECT_EQ(prefs->GetString("ProxyPassword", "?"), "");
    EXPECT_EQ(prefs->GetString("CurrentLanguageID", ""), "CHS");
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey), "s3cret");

    // The next start shows them again.
    app.reset();
    startWindow();
    EXPECT_TRUE(app->pref_UpdateOnStart);
    EXPECT_FALSE(app->pref_ConvertMatchDateToLocalTimezone);
    for (const SwitchCase& c : kSwitches)
        EXPECT_EQ(((*window).*c.button)()->value(), (*app).*c.preference) << c.name;
    EXPECT_EQ(window->Option_ProxyUsername()->Text(), "fan");
    EXPECT_EQ(app->pref_CurrentLanguageID, "CHS");
}

}  // namespace

// On a slow disk (each creation, sync, rename, removal and emptying of a file takes a while), a
// session of page switches, a move of the window and an option change makes none of those calls
// on the window's thread: the window only makes the bytes of its saves. Ctrl+Q keeps the last page
// and the option.
TEST_F(Options, ASessionOnASlowDiskMakesNoDiskCallOnTheWindowsThread) {
    startWindow();
    const std::thread::id windowThread = std::this_thread::get_id();
    std::mutex m;
    std::vector<std::string> onWindowThread;
    int onWorker = 0;
    const auto slowly = [&](const std::string& what) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(m);
        if (std::this_thread::get_id() == windowThread)
            onWindowThread.push_back(what);
        else
            ++onWorker;
    };
    using Op = pf::FileFaults::Operation;
    pf::FileFaults::setHook([&](Op op, const pf::String& path) {
        const std::string name = path.str().substr(path.str().rfind('/') + 1);
        if (op == Op::Create) slowly("create " + name);
        if (op == Op::Rename) slowly("rename " + name);
        if (op == Op::Remove) slowly("remove " + name);
        if (op == Op::Truncate) slowly("empty " + name);
        return 0;
    });
    pf::DiskSync::setHook([&](pf::DiskSync::Kind, const pf::String& path) {
        slowly("sync " + path.str().substr(path.str().rfind('/') + 1));
        return 0;
    });
    // Each step waits for the quiet time after it, so that each asks for a save of its own.
    const auto settle = [&] {
        EXPECT_TRUE(apptest::waitUntil([&] { return !app->preferencesSavePending(); }, 3000));
        QCoreApplication::processEvents();
    };
    for (auto button : {&Window7::ToolbarButton_Matches, &Window7::ToolbarButton_Groups,
                        &Window7::ToolbarButton_Stage2, &Window7::ToolbarButton_Options}) {
        svtest::click(*((*window).*button)());
        settle();
    }
    window->setLeft(window->Left() + 40);
    settle();
    svtest::click(*window->Option_UpdateOnStartButton());
    settle();
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(onWindowThread, std::vector<std::string>{});
    }
    app->requestQuit();
    pf::FileFaults::setHook({});
    pf::DiskSync::setHook({});
    EXPECT_GE(onWorker, 6 * 3) << "three slow calls a save at least";
    const pf::Ref<plistDict> prefs = savedPrefs(file("prefs.xml"));
    EXPECT_EQ(prefs->GetString("CurrentPanelId", "").str(), "options");
    EXPECT_TRUE(prefs->GetBoolean("UpdateOnStart", false));
}
