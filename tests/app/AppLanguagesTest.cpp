/*
 * Checks how App loads its 27 embedded languages: the order and rows of LanguageDataDict, that
 * each language's label, credits and titles match its readable source file, and that a wrong
 * identifier, a file that does not parse or a work file that cannot be written all leave the
 * previous language in place. sourceText takes expected values straight from the XML sources, so
 * the checks follow those files. The fixture starts the App and then clears the dialogs, so each
 * test counts only its own messages.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/EmbeddedData.h"
#include "platform/core/Base64.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

namespace {

using apptest::exists;
using Strings = std::vector<std::string>;

// The text after the key's line in the readable language file, entities decoded.
std::string sourceText(const std::string& languageFile, const std::string& key) {
    // Reads the source file under the source tree, not the embedded copy, so the comparison ties
    // the embedding to its source.
    const std::string text =
        apptest::readFile(svtest::sourceDir() + "/app/data/languages/" + languageFile);
    const std::size_t k = text.find("<key>" + key + "</key>");
    // A missing key returns "?", which makes the comparison fail and shows the key is absent.
    if (k == std::string::npos) return "?";
    const std::size_t open = text.find("<string>", k);
    const std::size_t close = text.find("</string>", open);
    // 8 is the length of "<string>". The value runs from after that tag to the next closing tag,
    // untrimmed.
    std::string value = text.substr(open + 8, close - open - 8);
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&amp;", "&"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        // Each search restarts from the start of the value after a replacement. The five entities
        // are handled in the listed order.
        for (std::size_t p; (p = value.find(entity)) != std::string::npos;)
            value.replace(p, entity.size(), plain);
    }
    return value;
}

class AppLanguages : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        // Startup may show messages; clearing here lets the empty-messages checks see only what
        // the test itself caused.
        dialogs->clear();
    }
};

TEST_F(AppLanguages, TheTableHoldsTheTwentySevenLanguagesInOrder) {
    const Strings ids = {"EN", "CZ", "DA", "DE", "ES",  "FR",  "HR", "IT",  "NL",
                         "NO", "PL", "PT", "RO", "SVK", "DL",  "SV", "TR",  "VT",
                         "EL", "BG", "RU", "UK", "KA",  "HEB", "AR", "CHS", "CHT"};
    // The keys are the table's identifiers in table order, not sorted: DL sits between SVK and SV.
    ASSERT_EQ(app->LanguageDataDict.Count(), 27);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(app->LanguageDataDict.Key(i).str(), ids[static_cast<std::size_t>(i)]);
    const pf::StringDictionary& en = app->LanguageDataDict.Value("EN");
    // The EN row holds three entries with NAME first. DATA, compared for DL below, is the same
    // text that findLanguageData gives.
    EXPECT_EQ(en.Count(), 3);
    EXPECT_EQ(en.Key(0), "NAME");
    EXPECT_EQ(en.Value("NAME"), "English");
    EXPECT_EQ(en.Value("ENGLISH_NAME"), "English");
    EXPECT_EQ(app->LanguageDataDict.Value("DL").Value("NAME"), "Slovenščina");
    EXPECT_EQ(app->LanguageDataDict.Value("DL").Value("DATA"),
              appdata::findLanguageData("DL")->data);
}

TEST_F(AppLanguages, EveryLanguageLoadsWithItsLabelAndCredits) {
    // Loading each language in turn, starting from the previous one, checks that every counted
    // collection is replaced. No work file language.xml may remain after any load.
    for (const appdata::LanguageData& row : appdata::languageTable()) {
        const std::string id(row.id);
        app->loadLocalizationData(id);
        EXPECT_EQ(app->pref_CurrentLanguageID, id);
        EXPECT_EQ(app->currentLanguageLabel.str(),
                  sourceText(id + ".xml", "kOptionsViewLanguageLabel"))
            << id;
        EXPECT_EQ(app->currentLanguageCredits.str(), sourceText(id + ".xml", "Credits")) << id;
        EXPECT_FALSE(app->currentLanguageCredits.isEmpty()) << id;
        // The expected count comes from apptest::uiStringCount, so every language must define the
        // same number of UI strings.
        EXPECT_EQ(app->uiStrings->count(), apptest::uiStringCount()) << id;
        EXPECT_EQ(app->teams->count(), 16) << id;
        EXPECT_EQ(app->stages->count(), 13) << id;
        EXPECT_EQ(app->locations->count(), 8) << id;
        EXPECT_EQ(app->getLocalizedString("kGroupsViewTitle").str(),
                  sourceText(id + ".xml", "kGroupsViewTitle"))
            << id;
        EXPECT_FALSE(exists(file("language.xml"))) << id;
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(AppLanguages, TheIdentifierIsTheTablesNotTheFilesCode) {
    // The table key is DL, while the loaded file's own Code reads SL.
    app->loadLocalizationData("DL");
    EXPECT_EQ(app->pref_CurrentLanguageID, "DL");
    EXPECT_EQ(app->language->GetString("Code"), "SL");
    // Lookups go by table key only, so SL finds no row. The current identifier and file stay, and
    // no dialog is shown.
    app->loadLocalizationData("SL");  // no such identifier: nothing changes, nothing shown
    EXPECT_EQ(app->pref_CurrentLanguageID, "DL");
    EXPECT_EQ(app->language->GetString("Code"), "SL");
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(AppLanguages, TextsAsTheFileHoldsThemOrTheKey) {
    EXPECT_EQ(app->getLocalizedString("kOptionsViewResetDataMessage"),
              "Are you sure you want to reset all data? The downloaded results will be replaced "
              "by the default ones and can't be recovered.");
    // A key the loaded file lacks comes back as the key itself.
    EXPECT_EQ(app->getLocalizedString("kEventTxt_GS"), "kEventTxt_GS");
    EXPECT_EQ(app->getLocalizedString("kStage2ViewTitle"), "2nd Stage");
    // Texts are compared exactly as the file holds them, spelling included.
    EXPECT_EQ(app->stages->GetString("R_4"), "Quater-finals");
    EXPECT_EQ(app->locations->child("KYI")->GetString("City"), "Kyiv");
}

TEST_F(AppLanguages, AFileThatDoesNotParseLeavesThePreviousLanguage) {
    app->loadLocalizationData("FR");
    const pf::String label = app->currentLanguageLabel;
    // A language whose file is no property list.
    pf::StringDictionary& it = *app->LanguageDataDict.find("IT");
    // Base64 of HTML decodes but does not parse as a property list. The one message and the
    // unchanged FR state show that the failed load replaced nothing and removed its work file.
    it.setValue("DATA", pf::EncodeBase64("<html>not a language file</html>\n"));
    app->loadLocalizationData("IT");
    EXPECT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0], "Language file not parsed");
    EXPECT_EQ(app->pref_CurrentLanguageID, "FR");
    EXPECT_EQ(app->currentLanguageLabel, label);
    EXPECT_EQ(app->getLocalizedString("kOk"), "OK");
    EXPECT_FALSE(exists(file("language.xml")));
}

TEST_F(AppLanguages, AWorkFileThatCannotBeWrittenLeavesThePreviousLanguage) {
    app->loadLocalizationData("ES");
    {
        // FileSizeLimit caps file writes at 1024 bytes for this scope, so writing the work file
        // fails. The load reports that, then reports the file not parsed: two messages in that
        // order.
        svtest::FileSizeLimit limit(1024);  // the language file is larger
        app->loadLocalizationData("DE");
    }
    EXPECT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[0], "error while creating language data");
    EXPECT_EQ(dialogs->messages()[1], "Language file not parsed");
    EXPECT_EQ(app->pref_CurrentLanguageID, "ES");
    // Teams still answer in Spanish, so the failed DE load replaced none of the collections.
    EXPECT_EQ(app->teams->GetString("GER"), "Alemania");
}

}  // namespace
