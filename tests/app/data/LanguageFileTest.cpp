/*
 * Parses every embedded language file with svtest::readPlist and checks it against fixed key
 * lists. Each file must have its five sections in order, the English UIStrings keys, and the team,
 * stage and location keys. Its language record must agree with its table row. It may use only the
 * five XML entities, and it must hold each message's placeholders exactly once. The English file
 * must also hold the listed texts, venue names and reset question.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/data/EmbeddedData.h"
#include "tests/app/data/PlistNode.h"

namespace {

using svtest::PlistNode;

// The English file's texts, in its order; every other file holds the same keys. A text added to
// the language files gets its key here too, at its place in EN.xml.
const QStringList kUiKeys = {"kOk",
                             "kNo",
                             "kLoadStepMatchesData",
                             "kLoadStepResultsData",
                             "kLoadStepBuildingIndexes",
                             "kLoadStepBuildingTable",
                             "kLoadStepBuildingDone",
                             "kFirstLaunchTitle",
                             "kFirstLaunchMessage",
                             "kOnlineUpdateContactingServer",
                             "kOnlineUpdateDownloadingData",
                             "kOnlineUpdateDone",
                             "kOnlineUpdateError",
                             "kOnlineUpdateNotSaved",
                             "kOnlineUpdateEncodingNotRead",
                             "kOnlineUpdateEncodingNotWhole",
                             "kMatchDetailsViewTitle",
                             "kHomeViewTitle",
                             "kHomeViewCounterToStart",
                             "kHomeViewCounterToFinal",
                             "kHomeViewCounterFromFinal",
                             "kHomeViewCounterAbbrDays",
                             "kHomeViewCounterAbbrHours",
                             "kHomeViewCounterAbbrMinutes",
                             "kHomeViewCounterAbbrSeconds",
                             "kMatchesViewTitle",
                             "kMatchesbyDate",
                             "kMatchesbyStage",
                             "kGroupsViewTitle",
                             "kGroupsViewMP",
                             "kGroupsViewMW",
                             "kGroupsViewMD",
                             "kGroupsViewML",
                             "kGroupsViewGF",
                             "kGroupsViewGA",
                             "kGroupsViewPT",
                             "kGroupsViewStandingOrder",
                             "kStage2ViewTitle",
                             "kOptionsViewTitle",
                             "kOptionsViewLanguageLabel",
                             "kOptionsViewUpdateOnStartLabel",
                             "kOptionsViewUpdateOnStartText",
                             "kOptionsViewRestoreLastTabLabel",
                             "kOptionsViewRestoreLastTabText",
                             "kOptionsViewTimezoneConversionLabel",
                             "kOptionsViewTimezoneConversionText",
                             "kOptionsViewResetDataLabel",
                             "kOptionsViewResetDataTitle",
                             "kOptionsViewResetDataMessage",
                             "kOptionsViewProxyPasswordNotKept",
                             "kOptionsViewProxyPasswordStoreLate",
                             "kOptionsViewProxyPasswordMayNotBeLast",
                             "kScorersPaneTitle",
                             "kFormationsPaneTitle",
                             "kEventsPaneTitle",
                             "kStatsPaneTitle",
                             "kCoachLabel",
                             "kDataNotYetAvailable",
                             "kEventTxt_T1S",
                             "kEventTxt_T1E",
                             "kEventTxt_T2S",
                             "kEventTxt_T2E",
                             "kEventTxt_TE1S",
                             "kEventTxt_TE1E",
                             "kEventTxt_TE2S",
                             "kEventTxt_TE2E",
                             "kEventTxt_TEPS",
                             "kEventTxt_TEPE",
                             "kEventTxt_TME",
                             "kStatGoals",
                             "kStatPenalty",
                             "kStatPenaltyStage",
                             "kStatAutoGoals",
                             "kStatShots",
                             "kStatCornersKiks",
                             "kStatFreeKiks",
                             "kStatChanges",
                             "kStatOffSides",
                             "kStatFoulsCommitted",
                             "kStatFoulsSuffered",
                             "kStatYellows",
                             "kStatYellowsReds",
                             "kStatReds",
                             "kStatPossession"};

// Top-level keys of every language file, in file order.
const QStringList kSections = {"Language", "UIStrings", "Teams", "Stages", "Locations"};
// Keys of the Language record, in file order.
const QStringList kLanguageKeys = {"Version", "Code", "Name", "EnglishName", "Credits"};
// Team codes in file order, not alphabetical order; every file must list them alike.
const QStringList kTeamKeys = {"DEN", "ENG", "FRA", "GER", "GRE", "ITA", "NED", "POR",
                               "ESP", "POL", "RUS", "CZE", "IRL", "CRO", "UKR", "SWE"};
// All thirteen stage keys, eight group keys followed by the knockout rounds, in every file.
const QStringList kStageKeys = {"G_A", "G_B", "G_C", "G_D", "G_E",   "G_F",  "G_G",
                                "G_H", "R_8", "R_4", "R_2", "R_1_T", "R_1_F"};
// Venue codes in file order.
const QStringList kLocationKeys = {"WAR", "WRO", "GDA", "POZ", "KHA", "LVI", "DON", "KYI"};
// Fields of each venue record, in order.
const QStringList kLocationRecord = {"Stadium", "City", "Geo_X", "Geo_Y"};

// A parse error is recorded as a nonfatal failure; the test keeps going with whatever tree was
// read.
PlistNode readLanguage(const appdata::LanguageData& lang) {
    QString error;
    PlistNode root = svtest::readPlist(svtest::decodeEmbedded(lang.data), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return root;
}

// A missing section yields a shared empty node instead of a null pointer, so the key comparisons
// report a readable difference. The node is static, so the returned reference stays valid after
// the call.
const PlistNode& sectionOf(const PlistNode& root, const QString& key) {
    static const PlistNode empty;
    const PlistNode* n = root.find(key);
    return n ? *n : empty;
}

// The table's fields are UTF-8 views; the size is passed explicitly because a view need not end in
// a terminator.
QString str(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

TEST(LanguageFiles, HoldTheFiveSectionsWithTheirKeysInOrder) {
    // The English keys are compared with kUiKeys once, then used as the reference for every file,
    // the English one included.
    const QStringList englishUiKeys =
        sectionOf(readLanguage(*appdata::findLanguageData("EN")), "UIStrings").keys();
    EXPECT_EQ(englishUiKeys, kUiKeys)
        << "A text added to EN.xml gets its key in kUiKeys (tests/app/data/LanguageFileTest.cpp)";
    for (const appdata::LanguageData& lang : appdata::languageTable()) {
        SCOPED_TRACE(std::string(lang.id));
        const PlistNode root = readLanguage(lang);
        EXPECT_EQ(root.keys(), kSections);
        EXPECT_EQ(sectionOf(root, "Language").keys(), kLanguageKeys);
        EXPECT_EQ(sectionOf(root, "UIStrings").keys(), englishUiKeys);
        EXPECT_EQ(sectionOf(root, "Teams").keys(), kTeamKeys);
        EXPECT_EQ(sectionOf(root, "Stages").keys(), kStageKeys);
        EXPECT_EQ(sectionOf(root, "Locations").keys(), kLocationKeys);
        // Every venue record has two string fields and two integer coordinates, which are 0 in
        // every file.
        for (const auto& [id, record] : sectionOf(root, "Locations").entries) {
            SCOPED_TRACE(id.toStdString());
            // ASSERT ends the test on a wrong record shape, so the find() calls below find each
            // field.
            ASSERT_EQ(record.keys(), kLocationRecord);
            EXPECT_EQ(record.find("Stadium")->type, "string");
            EXPECT_EQ(record.find("City")->type, "string");
            EXPECT_EQ(record.find("Geo_X")->type, "integer");
            EXPECT_EQ(record.textOf("Geo_X"), "0");
            EXPECT_EQ(record.find("Geo_Y")->type, "integer");
            EXPECT_EQ(record.textOf("Geo_Y"), "0");
        }
    }
}

// Covers every section of every file; only Language's EnglishName may be empty.
TEST(LanguageFiles, HaveNoEmptyTextButTheEnglishFilesEnglishName) {
    for (const appdata::LanguageData& lang : appdata::languageTable()) {
        SCOPED_TRACE(std::string(lang.id));
        const PlistNode root = readLanguage(lang);
        for (const QString& s : kSections) {
            for (const auto& [key, node] : sectionOf(root, s).entries) {
                // EnglishName is skipped in every file here; the next test checks its value per
                // row.
                if (s == "Language" && key == "EnglishName") continue;
                // Venue entries are records, so only their two text fields are checked for blanks.
                if (s == "Locations") {
                    EXPECT_FALSE(node.textOf("Stadium").trimmed().isEmpty()) << key.toStdString();
                    EXPECT_FALSE(node.textOf("City").trimmed().isEmpty()) << key.toStdString();
                    continue;
                }
                // Version is the one integer entry; every other direct entry of a section must be
                // a string.
                EXPECT_EQ(node.type, key == "Version" ? "integer" : "string") << key.toStdString();
                // Trimming makes a text of only blanks count as empty.
                EXPECT_FALSE(node.text.trimmed().isEmpty()) << key.toStdString();
            }
        }
    }
}

TEST(LanguageFiles, RecordNamesAndCodeOfTheirTableRow) {
    // Row 0 is the English file.
    const std::string_view english = appdata::languageTable()[0].data;
    for (const appdata::LanguageData& lang : appdata::languageTable()) {
        if (lang.id != "EN" && lang.data == english) continue;  // not yet translated
        SCOPED_TRACE(std::string(lang.id));
        const PlistNode language = sectionOf(readLanguage(lang), "Language");
        EXPECT_EQ(language.textOf("Version"), "1");
        // The Slovenian row is looked up as DL, yet its file records the code SL.
        EXPECT_EQ(language.textOf("Code"), lang.id == "DL" ? "SL" : str(lang.id));
        EXPECT_EQ(language.textOf("Name"), str(lang.name));
        // The English file leaves EnglishName empty; every translated file records its row's
        // English name.
        EXPECT_EQ(language.textOf("EnglishName"), lang.id == "EN" ? "" : str(lang.englishName));
        const qsizetype credits = language.textOf("Credits").size();
        // Credits must be 16 to 46 UTF-16 units long.
        EXPECT_TRUE(credits >= 16 && credits <= 46) << credits;
    }
}

TEST(LanguageFiles, UseOnlyTheFiveEntities) {
    // Matches any "&" that does not start one of the five predefined XML entities, e.g. "&nbsp;"
    // or a bare "&".
    static const QRegularExpression entity("&(?!(amp|apos|quot|lt|gt);)");
    for (const appdata::LanguageData& lang : appdata::languageTable()) {
        SCOPED_TRACE(std::string(lang.id));
        // The decoded text is checked before parsing, so the entities are still written out.
        const QString raw = QString::fromUtf8(svtest::decodeEmbedded(lang.data));
        EXPECT_FALSE(entity.match(raw).hasMatch());
        // The embedded files use CR line ends. Only lines that start with "<string>" are checked,
        // so continuation lines of multi-line texts are not.
        for (const QString& line : raw.split('\r')) {
            // Quotes and apostrophes in texts are written as entities.
            if (line.trimmed().startsWith("<string>")) {
                EXPECT_FALSE(line.contains('\'') || line.contains('"')) << line.toStdString();
            }
        }
    }
}

// A message that takes values (a file, a reason) holds each of its placeholders once, in every
// language, and no other.
TEST(LanguageFiles, HoldEachPlaceholderOfTheirMessagesOnce) {
    // Each message key with its expected placeholders, sorted and joined by single blanks.
    const struct {
        const char* key;
        // In the order of the alphabet.
        const char* placeholders;
    } messages[] = {
        {"kOnlineUpdateNotSaved", "<FILE> <REASON>"},
        {"kOnlineUpdateEncodingNotRead", "<ENCODING>"},
        {"kOnlineUpdateEncodingNotWhole", "<ENCODING>"},
    };
    // A placeholder is "<", one or more capital letters, then ">"; parsed texts hold "<" itself,
    // not "&lt;".
    static const QRegularExpression placeholder("<[A-Z]+>");
    for (const appdata::LanguageData& lang : appdata::languageTable()) {
        SCOPED_TRACE(std::string(lang.id));
        const PlistNode root = readLanguage(lang);
        const PlistNode& texts = sectionOf(root, "UIStrings");
        for (const auto& m : messages) {
            const QString text = texts.textOf(m.key);
            QStringList found;
            for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
                found << match.captured();
            found.sort();
            // Example: the English save error yields "<FILE>" and "<REASON>", joined as "<FILE>
            // <REASON>". A repeated "<FILE>" would give "<FILE> <FILE> <REASON>", and a missing
            // one only "<REASON>"; both fail.
            EXPECT_EQ(found.join(' ').toStdString(), m.placeholders)
                << m.key << ": " << text.toStdString();
        }
    }
}

// One expected English text: its section, its key and the exact text.
struct Text {
    const char* section;
    const char* key;
    const char* english;
};

// The English texts that the screens are specified with.
const Text kEnglish[] = {
    {"Language", "Version", "1"},
    {"Language", "Code", "EN"},
    {"Language", "Name", "English"},
    {"Language", "EnglishName", ""},
    {"Language", "Credits", "Stadix Vantora translation team"},
    {"UIStrings", "kOk", "OK"},
    {"UIStrings", "kOnlineUpdateError", "Error!"},
    {"UIStrings", "kOnlineUpdateNotSaved",
     "Unable to save the downloaded results in the file <FILE> (<REASON>)"},
    {"UIStrings", "kOnlineUpdateEncodingNotRead",
     "Unable to use the downloaded results (they are in the encoding <ENCODING>, which the program "
     "does not read)"},
    {"UIStrings", "kOnlineUpdateEncodingNotWhole",
     "Unable to use the downloaded results (they hold bytes that are not <ENCODING>)"},
    {"UIStrings", "kMatchDetailsViewTitle", "Match details"},
    {"UIStrings", "kMatchesViewTitle", "Matches"},
    {"UIStrings", "kMatchesbyDate", "by Date"},
    {"UIStrings", "kMatchesbyStage", "by Stage"},
    {"UIStrings", "kGroupsViewTitle", "Groups"},
    {"UIStrings", "kGroupsViewMP", "MP"},
    {"UIStrings", "kGroupsViewMW", "W"},
    {"UIStrings", "kGroupsViewMD", "D"},
    {"UIStrings", "kGroupsViewML", "L"},
    {"UIStrings", "kGroupsViewGF", "GF"},
    {"UIStrings", "kGroupsViewGA", "GA"},
    {"UIStrings", "kGroupsViewPT", "Pts"},
    {"UIStrings", "kStage2ViewTitle", "2nd Stage"},
    {"UIStrings", "kOptionsViewTitle", "Options"},
    {"UIStrings", "kOptionsViewLanguageLabel", "Language"},
    {"UIStrings", "kOptionsViewUpdateOnStartLabel", "Update result on start"},
    {"UIStrings", "kOptionsViewUpdateOnStartText",
     "Update the results automatically when the app start"},
    {"UIStrings", "kOptionsViewRestoreLastTabLabel", "Restore last screen"},
    {"UIStrings", "kOptionsViewRestoreLastTabText",
     "Restore last active tab when app will be relaunched"},
    {"UIStrings", "kOptionsViewTimezoneConversionLabel", "Timezone conversion"},
    {"UIStrings", "kOptionsViewTimezoneConversionText",
     "Translate matches date and time with your timezone area"},
    {"UIStrings", "kOptionsViewResetDataLabel", "Reset all data..."},
    {"UIStrings", "kOptionsViewResetDataTitle", "Confirm"},
    {"UIStrings", "kScorersPaneTitle", "Scorers"},
    {"UIStrings", "kFormationsPaneTitle", "Formations"},
    {"UIStrings", "kEventsPaneTitle", "Events"},
    {"UIStrings", "kStatsPaneTitle", "Statistics"},
    {"UIStrings", "kCoachLabel", "Coach"},
    {"UIStrings", "kDataNotYetAvailable", "Data not yet available."},
    {"UIStrings", "kEventTxt_T1S", "Match kick off"},
    {"UIStrings", "kEventTxt_T1E", "First half end"},
    {"UIStrings", "kEventTxt_T2S", "Second half start"},
    {"UIStrings", "kEventTxt_T2E", "Second half end"},
    {"UIStrings", "kEventTxt_TE1S", "First extra time begin"},
    {"UIStrings", "kEventTxt_TE1E", "First extra time end"},
    {"UIStrings", "kEventTxt_TE2S", "Second extra time begin"},
    {"UIStrings", "kEventTxt_TE2E", "Second extra time end"},
    {"UIStrings", "kEventTxt_TEPS", "Penalty shootout begin"},
    {"UIStrings", "kEventTxt_TEPE", "Penalty shootout end"},
    {"UIStrings", "kEventTxt_TME", "Match end"},
    {"UIStrings", "kStatGoals", "Goals"},
    {"UIStrings", "kStatPenalty", "Penalty kicks [scored]"},
    {"UIStrings", "kStatPenaltyStage", "Penalty stage kicks [scored]"},
    {"UIStrings", "kStatAutoGoals", "Own goals"},
    {"UIStrings", "kStatShots", "Shots [on goal]"},
    {"UIStrings", "kStatCornersKiks", "Corner kiks"},
    {"UIStrings", "kStatFreeKiks", "Free kicks"},
    {"UIStrings", "kStatChanges", "Substitutions"},
    {"UIStrings", "kStatOffSides", "Offsides"},
    {"UIStrings", "kStatFoulsCommitted", "Fouls committed"},
    {"UIStrings", "kStatFoulsSuffered", "Fouls suffered"},
    {"UIStrings", "kStatYellows", "Yellow cards"},
    {"UIStrings", "kStatYellowsReds", "Yellows then red cards"},
    {"UIStrings", "kStatReds", "Red cards"},
    {"UIStrings", "kStatPossession", "Possession"},
    {"Teams", "DEN", "Denmark"},
    {"Teams", "ENG", "England"},
    {"Teams", "FRA", "France"},
    {"Teams", "GER", "Germany"},
    {"Teams", "GRE", "Greece"},
    {"Teams", "ITA", "Italy"},
    {"Teams", "NED", "Netherlands"},
    {"Teams", "POR", "Portugal"},
    {"Teams", "ESP", "Spain"},
    {"Teams", "POL", "Poland"},
    {"Teams", "RUS", "Russia"},
    {"Teams", "CZE", "Czech Republic"},
    {"Teams", "IRL", "Republic of Ireland"},
    {"Teams", "CRO", "Croatia"},
    {"Teams", "UKR", "Ukraine"},
    {"Teams", "SWE", "Sweden"},
    {"Stages", "G_A", "Group A"},
    {"Stages", "G_B", "Group B"},
    {"Stages", "G_C", "Group C"},
    {"Stages", "G_D", "Group D"},
    {"Stages", "G_E", "Group E"},
    {"Stages", "G_F", "Group F"},
    {"Stages", "G_G", "Group G"},
    {"Stages", "G_H", "Group H"},
    {"Stages", "R_8", "Round of 16"},
    {"Stages", "R_4", "Quater-finals"},
    {"Stages", "R_2", "Semi-finals"},
    {"Stages", "R_1_T", "Third Place"},
    {"Stages", "R_1_F", "Final"},
};

TEST(EnglishFile, HoldsTheSpecifiedTexts) {
    // The English file is row 0 of the table.
    const PlistNode root = readLanguage(appdata::languageTable()[0]);
    for (const Text& t : kEnglish) {
        // Texts are compared exactly, so a changed blank or letter case fails.
        EXPECT_EQ(sectionOf(root, t.section).textOf(t.key), t.english) << t.section << " " << t.key;
    }
}

TEST(EnglishFile, NamesTheVenues) {
    const PlistNode root = readLanguage(appdata::languageTable()[0]);
    // Each row holds a venue code, the stadium and the city.
    const char* const venues[][3] = {
        {"WAR", "National Stadium", "Warsaw"},  {"WRO", "Municipal Stadium", "Wroclaw"},
        {"GDA", "Arena Gdansk", "Gdansk"},      {"POZ", "Municipal Stadium", "Poznan"},
        {"KHA", "Metalist Stadium", "Kharkiv"}, {"LVI", "Arena Lviv", "Lviv"},
        {"DON", "Donbass Arena", "Donetsk"},    {"KYI", "Olympic Stadium", "Kyiv"},
    };
    const PlistNode& locations = sectionOf(root, "Locations");
    for (const auto& v : venues) {
        const PlistNode* record = locations.find(v[0]);
        // ASSERT stops the test at the first venue missing from Locations.
        ASSERT_NE(record, nullptr) << v[0];
        EXPECT_EQ(record->textOf("Stadium"), v[1]);
        EXPECT_EQ(record->textOf("City"), v[2]);
    }
}

TEST(EnglishFile, AsksBeforeResettingWithAnApostropheStoredAsEntity) {
    const QByteArray raw = svtest::decodeEmbedded(appdata::languageTable()[0].data);
    const qsizetype at = raw.indexOf("<key>kOptionsViewResetDataMessage</key>");
    ASSERT_GE(at, 0);
    // The line after the key line is the one holding the message's string; value() gives an empty
    // line if there is none.
    const QByteArray line = raw.mid(at).split('\r').value(1);
    // In the raw file the apostrophe is written as an entity.
    EXPECT_TRUE(line.contains("&apos;")) << line.toStdString();
    const QString text = sectionOf(readLanguage(appdata::languageTable()[0]), "UIStrings")
                             .textOf("kOptionsViewResetDataMessage");
    // The parsed text holds the apostrophe itself, which shows that readPlist resolves the entity,
    // and the message is a question.
    EXPECT_TRUE(text.contains('\'') && text.contains('?')) << text.toStdString();
}

}  // namespace
