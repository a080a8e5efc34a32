/*
 * Checks the embedded default results decoded from appdata::ResultsData. The raw text is checked
 * first as 99 CR-separated lines; then the tree read by svtest::readPlist is checked. Its root
 * holds four entries in file order: the knockout slots, the group standings, the globals and an
 * empty match results array.
 */
#include <gtest/gtest.h>

#include "app/data/EmbeddedData.h"
#include "tests/app/data/PlistNode.h"

namespace {

using svtest::PlistNode;

// A parse error is recorded as a nonfatal failure and the root is still returned, so each test
// goes on and its own ASSERT_NE on find() stops it where a tree is missing.
PlistNode readDefaultResults() {
    QString error;
    PlistNode root = svtest::readPlist(svtest::decodeEmbedded(appdata::ResultsData), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return root;
}

TEST(DefaultResults, AreNinetyNineLinesSeparatedByCarriageReturns) {
    const QByteArray text = svtest::decodeEmbedded(appdata::ResultsData);
    // The embedded text has no CR after its last line, so 98 CRs give exactly 99 pieces and the
    // last piece is "</plist>", not an empty string.
    const QList<QByteArray> lines = text.split('\r');
    ASSERT_EQ(lines.size(), 99);
    // Index 4 is the first line after the four header lines (XML declaration, doctype, plist and
    // root dict).
    EXPECT_EQ(lines[4], "<key>TeamsStage2</key>");
    EXPECT_EQ(lines[95], "<key>MatchesResults</key>");
    EXPECT_EQ(lines[96], "<array/>");
    EXPECT_EQ(lines[97], "</dict>");
    EXPECT_EQ(lines[98], "</plist>");
}

TEST(DefaultResults, RootHoldsTheFourTreesInFileOrder) {
    const PlistNode root = readDefaultResults();
    // keys() reports entries in file order, so this also fails if the four trees are reordered.
    EXPECT_EQ(root.keys(), QStringList({"TeamsStage2", "Standing", "Globals", "MatchesResults"}));
    ASSERT_NE(root.find("MatchesResults"), nullptr);
    EXPECT_EQ(root.find("MatchesResults")->type, "array");
    // The defaults carry no results, only the open structure they are later filled into.
    EXPECT_TRUE(root.find("MatchesResults")->entries.empty());
}

TEST(DefaultResults, EveryKnockoutSlotIsOpen) {
    const PlistNode root = readDefaultResults();
    const PlistNode* knockout = root.find("TeamsStage2");
    ASSERT_NE(knockout, nullptr);
    // File order, not sorted order: group places and winner slots are interleaved as the source
    // lists them.
    const QStringList order = {"2C",  "W28", "1C",  "2D", "W26", "1D",  "W29",
                               "W30", "2A",  "W27", "1A", "2B",  "W25", "1B"};
    EXPECT_EQ(knockout->keys(), order);
    for (const auto& [key, value] : knockout->entries) {
        EXPECT_EQ(value.type, "string");
        // An open slot holds its own key as its text, e.g. the entry "W28" holds the string "W28";
        // a filled slot would hold something else and fail here.
        EXPECT_EQ(value.text, key);
    }
}

TEST(DefaultResults, StandingsAreTheDrawOrder) {
    const PlistNode root = readDefaultResults();
    const PlistNode* standing = root.find("Standing");
    ASSERT_NE(standing, nullptr);
    const std::pair<QString, QStringList> expected[] = {
        {"G_C", {"ESP", "ITA", "IRL", "CRO"}},
        {"G_D", {"UKR", "SWE", "FRA", "ENG"}},
        {"G_A", {"POL", "GRE", "RUS", "CZE"}},
        {"G_B", {"NED", "DEN", "GER", "POR"}},
    };
    // entries is an indexable list of (key, node) pairs in file order, so the groups are compared
    // by position: G_C comes first, not G_A.
    ASSERT_EQ(standing->entries.size(), std::size(expected));
    for (size_t g = 0; g < std::size(expected); ++g) {
        const auto& [key, teams] = standing->entries[g];
        EXPECT_EQ(key, expected[g].first);
        EXPECT_EQ(teams.type, "array");
        QStringList codes;
        for (const auto& e : teams.entries) {
            // Array items are pairs too; only their text, a team code, is compared.
            codes << e.second.text;
        }
        EXPECT_EQ(codes, expected[g].second);
    }
}

TEST(DefaultResults, GlobalsHoldTheirThirteenEntries) {
    const PlistNode root = readDefaultResults();
    const PlistNode* globals = root.find("Globals");
    ASSERT_NE(globals, nullptr);
    // One expected global: its key, its plist type and its text.
    struct Entry {
        const char* key;
        const char* type;
        const char* text;  // nullptr: a web address
    };
    // Listed in file order; the loop compares by position, so a reordered but otherwise equal
    // Globals dict fails.
    const Entry expected[] = {
        {"LIVE_MessageMoreString", "string", "More info..."},
        {"FREE_MessageCloseString", "string", "Ok"},
        {"FREE_MessageMoreString", "string", "More info..."},
        {"FREE_Message", "string", ""},
        {"LIVE_MessageMoreURL", "string", nullptr},
        {"FREE_MessageMoreURL", "string", nullptr},
        {"MinimumAppVersionRequired", "real", "1"},
        {"DataType", "string", "LIVE"},
        {"FileType", "string", "vantoraonlinedb"},
        {"LIVE_Message", "string", ""},
        {"LatestDataUpdate", "date", "2012-04-16T10:35:00Z"},
        {"LIVE_MessageCloseString", "string", "Ok"},
        {"SiteURL", "string", nullptr},
    };
    ASSERT_EQ(globals->entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& [key, value] = globals->entries[i];
        // Names the key in any failure message from this iteration.
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(key, expected[i].key);
        EXPECT_EQ(value.type, expected[i].type);
        if (expected[i].text) {
            EXPECT_EQ(value.text, expected[i].text);
        } else {
            // Only the scheme of each web address is checked, not the rest of it.
            EXPECT_TRUE(value.text.startsWith("https://")) << value.text.toStdString();
        }
    }
    // Both message links must point at the same address, whatever it is.
    EXPECT_EQ(globals->textOf("LIVE_MessageMoreURL"), globals->textOf("FREE_MessageMoreURL"));
}

}  // namespace
