/*
 * Checks what Window7's language refresh shows, on the shared PagesTest fixture. It compares every
 * control's text before and after each language and checks the captions right after opening in
 * English and German, with the language taken from a written preferences file. It also covers the
 * fallback to a missing key, case-insensitive menu matching, and that refreshing keeps the page
 * and cells. shownTexts snapshots the window, kOwnedTexts names the captions the refresh sets from
 * keys, and giveLanguageMenu supplies the menu from which the refresh picks its caption.
 */
#include <map>
#include <string>

#include "platform/gui/MenuItem.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "tests/main_window/PagesTest.h"
#include "ui/canvas/QRV_UI_BaseButton.h"

namespace {

using RefreshTest = PagesTest;

// Every shown text of the window's controls by name (labels, fields, button captions), and the
// title.
std::map<std::string, std::string> shownTexts(class Window7& w) {
    // Reads labels, then buttons, then fields for every designed control; controls of other kinds
    // leave no entry, and the title goes under (title).
    std::map<std::string, std::string> out;
    for (const Window7::ControlDesign& d : Window7::controlDesigns()) {
        pf::Ref<pf::RectControl> c = w.controlByName(d.name);
        if (auto label = pf::tryCast<pf::StaticText>(c))
            out[d.name] = label->Text().str();
        else if (auto button = pf::tryCast<QRV_UI_BaseButton>(c))
            out[d.name] = button->caption().str();
        else if (auto field = pf::tryCast<pf::TextField>(c))
            out[d.name] = field->Text().str();
    }
    out["(title)"] = w.Title().str();
    return out;
}

// The captions the refresh routine sets from a key, ":" appended where asked.
struct OwnedText {
    // Control name as controlDesigns() lists it.
    const char* control;
    // Key passed to getLocalizedString.
    const char* key;
    // Whether the label shows the text followed by a colon.
    bool colon;
};
// Each entry is compared with the current language's string, then dropped from the snapshot so
// that only untouched texts remain.
const OwnedText kOwnedTexts[] = {
    {"Option_UpdateOnStartLabel", "kOptionsViewUpdateOnStartLabel", true},
    {"Option_UpdateOnStartDescriptionLabel", "kOptionsViewUpdateOnStartText", false},
    {"Option_RestoreLastScreenLabel", "kOptionsViewRestoreLastTabLabel", true},
    {"Option_RestoreLastScreenDescriptionLabel", "kOptionsViewRestoreLastTabText", false},
    {"Option_TimezoneConversionLabel", "kOptionsViewTimezoneConversionLabel", true},
    {"Option_TimezoneConversionDescriptionLabel", "kOptionsViewTimezoneConversionText", false},
    {"Option_ResetAllDataButton", "kOptionsViewResetDataLabel", false},
    {"ToolbarButton_MatchDetail", "kMatchDetailsViewTitle", false},
    {"ToolbarButton_Matches", "kMatchesViewTitle", false},
    {"ToolbarButton_Groups", "kGroupsViewTitle", false},
    {"ToolbarButton_Stage2", "kStage2ViewTitle", false},
    {"ToolbarButton_Options", "kOptionsViewTitle", false},
    {"ButtonByDate", "kMatchesbyDate", false},
    {"ButtonByStage", "kMatchesbyStage", false},
    {"ToolbarButtonDetail_Scorers", "kScorersPaneTitle", false},
    {"ToolbarButtonDetail_Events", "kEventsPaneTitle", false},
    {"ToolbarButtonDetail_Statistics", "kStatsPaneTitle", false},
    {"ToolbarButtonDetail_Formations", "kFormationsPaneTitle", false},
};

// A language menu of every language, tagged with its id, as the options page builds it.
void giveLanguageMenu(class Window7& w, class App& app) {
    // Items are titled Language plus the id and tagged with the id; the refresh chooses the menu
    // caption by matching this tag.
    auto menu = pf::make<pf::MenuItem>();
    for (int32_t k = 0; k < app.LanguageDataDict.Count(); ++k) {
        auto item = pf::make<pf::MenuItem>(pf::String("Language ") + app.LanguageDataDict.Key(k));
        item->Tag = pf::Variant(app.LanguageDataDict.Key(k));
        menu->Append(item);
    }
    w.Option_LanguageMenu()->popupMenu = menu;
}

// For each of the 27 languages, English is loaded first so the owned captions differ, then the
// target language. The owned captions, the language label, the credits and the menu must follow
// it, and everything else must stay as it was.
TEST_F(RefreshTest, EveryLanguageChangesTheRoutinesCaptionsAndNothingElse) {
    open(0.0, true);
    giveLanguageMenu(*window, *app);
    int languages = 0;
    for (int32_t k = 0; k < app->LanguageDataDict.Count(); ++k) {
        const pf::String id = app->LanguageDataDict.Key(k);
        // Start each language from English, so that every owned caption changes.
        app->loadLocalizationData("EN");
        window->updateUILanguage();
        const auto before = shownTexts(*window);
        app->loadLocalizationData(id);
        // The load must also set the current language id, which the menu caption follows.
        ASSERT_TRUE(app->pref_CurrentLanguageID == id);
        window->updateUILanguage();
        auto after = shownTexts(*window);
        for (const OwnedText& o : kOwnedTexts) {
            const pf::String text = app->getLocalizedString(o.key);
            EXPECT_EQ(after[o.control], (o.colon ? text + ":" : text).str()) << id.str();
            after.erase(o.control);
        }
        EXPECT_EQ(after["Option_LanguageLabel"], (app->currentLanguageLabel + ":").str());
        EXPECT_EQ(after["Option_LanguageCreditsLabel"], app->currentLanguageCredits.str());
        EXPECT_EQ(after["Option_LanguageMenu"], ("Language " + id).str());
        for (const char* own :
             {"Option_LanguageLabel", "Option_LanguageCreditsLabel", "Option_LanguageMenu"})
            after.erase(own);
        // Everything else as it was, the title included.
        for (const auto& [name, text] : after)
            EXPECT_EQ(text, before.at(name)) << id.str() << " " << name;
        ++languages;
    }
    EXPECT_EQ(languages, 27);
}

// Every caption that the language gives, as the window shows it once it has opened.
struct Caption {
    // Control name.
    const char* control;
    // Expected text in English.
    const char* english;
    // Expected text in German.
    const char* german;
};
// Texts the window shows right after opening, with the colons already in place.
const Caption kCaptions[] = {
    {"ToolbarButton_MatchDetail", "Match details", "Spieldetails"},
    {"ToolbarButton_Matches", "Matches", "Spiele"},
    {"ToolbarButton_Groups", "Groups", "Gruppen"},
    {"ToolbarButton_Stage2", "2nd Stage", "K.-o.-Runde"},
    {"ToolbarButton_Options", "Options", "Optionen"},
    {"ButtonByDate", "by Date", "nach Datum"},
    {"ButtonByStage", "by Stage", "nach Runde"},
    {"ToolbarButtonDetail_Scorers", "Scorers", "Torsch\u00fctzen"},
    {"ToolbarButtonDetail_Events", "Events", "Ereignisse"},
    {"ToolbarButtonDetail_Statistics", "Statistics", "Statistik"},
    {"ToolbarButtonDetail_Formations", "Formations", "Aufstellungen"},
    {"Option_LanguageLabel", "Language:", "Sprache:"},
    {"Option_UpdateOnStartLabel", "Update result on start:", "Beim Start aktualisieren:"},
    {"Option_UpdateOnStartDescriptionLabel", "Update the results automatically when the app start",
     "Ergebnisse beim Start der App automatisch aktualisieren"},
    {"Option_RestoreLastScreenLabel", "Restore last screen:", "Letzte Ansicht wiederherstellen:"},
    {"Option_RestoreLastScreenDescriptionLabel",
     "Restore last active tab when app will be relaunched",
     "Beim n\u00e4chsten Start der App die zuletzt aktive Ansicht \u00f6ffnen"},
    {"Option_TimezoneConversionLabel", "Timezone conversion:", "Zeitzonenumrechnung:"},
    {"Option_TimezoneConversionDescriptionLabel",
     "Translate matches date and time with your timezone area",
     "Datum und Uhrzeit der Spiele in Ihrer Zeitzone anzeigen"},
    {"Option_ResetAllDataButton", "Reset all data...", "Alle Daten zur\u00fccksetzen..."},
};

// Parameterised by language id, which is written to the preferences before the App opens.
class CaptionsAtOpen : public RefreshTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionsAtOpen, EveryCaptionShowsTheLanguagesText) {
    const std::string language = GetParam();
    // Preferences are written before open(), so Event_Open reads CurrentLanguageID and the window
    // opens already in that language.
    svtest::writeFile(file("prefs.xml"), apptest::prefsFile("<key>CurrentLanguageID</key>\n"
                                                            "<string>" +
                                                            language + "</string>\n"));
    open(0.0, false);
    // Confirms the App took the id from the file before any caption is compared.
    ASSERT_EQ(app->pref_CurrentLanguageID.str(), language);
    const auto shown = shownTexts(*window);
    for (const Caption& c : kCaptions)
        EXPECT_EQ(shown.at(c.control), language == "DE" ? c.german : c.english) << c.control;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsAtOpen, ::testing::Values("EN", "DE"));

TEST_F(RefreshTest, AMissingKeyShowsTheKeyAndTheMenuIgnoresCase) {
    open(0.0, false);
    giveLanguageMenu(*window, *app);
    // Dropping the key makes the caption fall back to the key string, while other keys still load.
    app->uiStrings->Remove(pf::Variant("kStatsPaneTitle"));
    // A lowercase id still selects the EN menu item, so tags match without regard to case.
    app->pref_CurrentLanguageID = "en";
    window->updateUILanguage();
    EXPECT_EQ(window->ToolbarButtonDetail_Statistics()->caption().str(), "kStatsPaneTitle");
    EXPECT_EQ(window->ToolbarButtonDetail_Events()->caption().str(), "Events");
    EXPECT_EQ(window->Option_LanguageMenu()->caption().str(), "Language EN");
    // An id with no menu item leaves the menu caption empty.
    app->pref_CurrentLanguageID = "XX";
    window->updateUILanguage();
    EXPECT_EQ(window->Option_LanguageMenu()->caption().str(), "");
}

TEST_F(RefreshTest, TheRefreshKeepsThePageAndTheCells) {
    open(0.0, false);
    // Options is page 4; two refreshes in a row must keep it and reuse every cell of both tables.
    window->switchPanel("options");
    const auto calendar = items(*window->TableMatches());
    const auto groups = items(*window->TableGroups());
    window->updateUILanguage();
    window->updateUILanguage();
    EXPECT_EQ(window->MainPagePanel()->Value(), 4);
    EXPECT_EQ(items(*window->TableMatches()), calendar);
    EXPECT_EQ(items(*window->TableGroups()), groups);
}

}  // namespace
