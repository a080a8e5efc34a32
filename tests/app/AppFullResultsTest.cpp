/*
 * Checks the queries an App answers once a results file covering every match is loaded: scores,
 * knockout team names, group-stage rows, scorer lists, statistics and line-ups, and reading the
 * detail symbols ahead. Each test runs on the FullResults fixture. Its SetUp loads the results
 * through QueriesTest and ends the test unless exactly 31 matches are present. The loops over
 * positions 0 to 30 can therefore take each match as existing. The expected values are those of
 * the full results file, indexed by match position.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "assets/PictureLoader.h"
#include "platform/core/Text.h"
#include "platform/io/KnownFolder.h"
#include "tests/app/QueriesTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A whole tournament played: every match with its events, line-ups and summary.
class FullResults : public QueriesTest {
protected:
    void SetUp() override {
        QueriesTest::SetUp();
        useResultsFile(qtest::fullResultsPath());
        // ASSERT_EQ in SetUp ends the test when the count is wrong, so no test body runs against a
        // partial file.
        ASSERT_EQ(app->matchesResults->count(), 31);
    }
};

TEST_F(FullResults, EveryMatchShowsItsScore) {
    // Each entry is {team1, team2} as stringArrayResultsOfMatch shows them with false. A knockout
    // draw settled on kicks shows the shoot-out count in parentheses, for example 0(4) against
    // 0(2) for match 26.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "1"},      {"1", "0"}, {"1", "2"},       {"0", "2"}, {"2", "1"}, {"1", "1"},
        {"0", "1"},      {"2", "0"}, {"2", "1"},       {"1", "1"}, {"3", "2"}, {"2", "2"},
        {"1", "2"},      {"1", "2"}, {"1", "2"},       {"0", "0"}, {"2", "0"}, {"0", "1"},
        {"1", "1"},      {"2", "0"}, {"1", "0"},       {"2", "1"}, {"0", "2"}, {"1", "2"},
        {"3", "0"},      {"3", "2"}, {"0(4)", "0(2)"}, {"2", "1"}, {"3", "1"}, {"1", "2"},
        {"1(5)", "1(4)"}};
    for (int32_t i = 0; i < 31; ++i) {
        const pf::Array<pf::String> shown = app->stringArrayResultsOfMatch(i, false);
        EXPECT_EQ(shown(0).str(), expected[i][0]) << i;
        EXPECT_EQ(shown(1).str(), expected[i][1]) << i;
    }
    // The score array turns 0(4) into the text 0.04 and 1(4) into 1.04. equalsExact compares the
    // exact text, not a number.
    EXPECT_TRUE(app->scoreStringArrayResultsOfMatch(26, false)(0).equalsExact("0.04"));
    EXPECT_TRUE(app->scoreStringArrayResultsOfMatch(30, false)(1).equalsExact("1.04"));
}

TEST_F(FullResults, KnockoutSlotsShowTheirTeams) {
    // The bool selects the short code (true) or the localized name (false). Match 24 shows Russia
    // with false but POR with true, and match 30 shows RUS and Ukraine.
    EXPECT_EQ(app->team1OfMatch(24, false), "Russia");
    EXPECT_EQ(app->team2OfMatch(24, true), "POR");
    EXPECT_EQ(app->team1OfMatch(30, true), "RUS");
    EXPECT_EQ(app->team2OfMatch(30, false), "Ukraine");
}

TEST_F(FullResults, GroupRowsCountTheGroupStage) {
    // Seven values per team, in the order the stats dictionary yields them. In every row the
    // seventh equals three times the second plus the third: GRE gives 3*2+0 = 6 and POL gives
    // 3*0+1 = 1.
    const std::vector<std::pair<const char*, std::vector<int32_t>>> expected = {
        {"POL", {3, 0, 1, 2, 1, 4, 1}}, {"GRE", {3, 2, 0, 1, 3, 2, 6}},
        {"RUS", {3, 2, 1, 0, 3, 1, 7}}, {"CZE", {3, 1, 0, 2, 3, 3, 3}},
        {"NED", {3, 0, 2, 1, 4, 5, 2}}, {"DEN", {3, 3, 0, 0, 7, 3, 9}},
        {"GER", {3, 0, 1, 2, 2, 6, 1}}, {"POR", {3, 1, 1, 1, 5, 4, 4}},
        {"ESP", {3, 1, 0, 2, 3, 4, 3}}, {"ITA", {3, 1, 0, 2, 4, 5, 3}},
        {"IRL", {3, 1, 1, 1, 4, 4, 4}}, {"CRO", {3, 2, 1, 0, 4, 2, 7}},
        {"UKR", {3, 2, 1, 0, 4, 0, 7}}, {"SWE", {3, 0, 0, 3, 2, 6, 0}},
        {"FRA", {3, 1, 1, 1, 2, 2, 4}}, {"ENG", {3, 2, 0, 1, 3, 3, 6}}};
    for (const auto& [code, numbers] : expected) {
        const pf::Dictionary stats = app->groupStatsOfTeam(code);
        std::vector<int32_t> got;
        // Values are read by position, so this check also fixes the dictionary's key order.
        for (int32_t k = 0; k < stats.Count(); ++k)
            got.push_back(stats.ValueAt(k).IntegerValue());
        EXPECT_EQ(got, numbers) << code;
    }
    // The standing's first team has the most points.
    EXPECT_EQ(app->teamOfGroup("G_B", 1, true, true), "DEN");
    // The last flag picks code or localized name. Place 4 of G_A is Poland, the row above with the
    // fewest points (1).
    EXPECT_EQ(app->teamOfGroup("G_A", 4, true, false), "Poland");
}

TEST_F(FullResults, AnOwnGoalIsListedWithTheSideItCountsFor) {
    // With true, each side holds lines of minute and name, each ending in a newline. Side 0 is
    // empty in this 0-2 match. Side 1 has two lines, so CountFields on newline gives 3, counting
    // the empty field after the last one.
    const pf::Array<pf::String> scorers = app->stringArrayResultsOfMatch(3, true);
    EXPECT_EQ(scorers(0), "");
    EXPECT_EQ(pf::CountFields(scorers(1), "\n"), 3);
    // The own goal names a German defender on Portugal's side.
    const pf::String germanDefender = app->playerOfTeam("GER", "2", false, false);
    EXPECT_EQ(germanDefender.str(), "KESSLER");
    EXPECT_GT(pf::InStr(scorers(1), "KESSLER"), 0) << scorers(1).str();
    EXPECT_EQ(scorers(1).str(), "26' TAVIRA\n71' KESSLER\n");
}

TEST_F(FullResults, EveryMatchHasAllFifteenStatisticsAndItsLineUps) {
    for (int32_t i = 0; i < 31; ++i) {
        // Fifteen statistics and eleven players per side for every match. The ASSERT on side 0's
        // pointer ends the test before a null is dereferenced.
        EXPECT_EQ(app->statsOfMatch(i).Count(), 15) << i;
        const App::LineUps l = app->formationsOfMatch(i);
        ASSERT_TRUE(l.Value(0)) << i;
        EXPECT_EQ(l.Value(0)->Count(), 11);
        EXPECT_EQ(l.Value(1)->Count(), 11);
    }
    const App::MatchStatistics final = app->statsOfMatch(30);
    // The penalty-stage statistic is itself a dictionary, read here by per-team keys.
    const pf::Dictionary& kicks = final.Value("kStatPenaltyStage");
    EXPECT_EQ(kicks.Value(pf::Variant("team1_v1")).IntegerValue(), 6);
    EXPECT_EQ(kicks.Value(pf::Variant("team1_v2")).IntegerValue(), 5);
    EXPECT_EQ(kicks.Value(pf::Variant("team2_v2")).IntegerValue(), 4);
}

// The symbols of a match's detail are read ahead, and only those: once the reads are done they
// stay when their files go; those of events the match lacks are read when asked for, from files
// that are gone by then.
TEST_F(FullResults, TheSymbolsOfAMatchsDetailAreReadAhead) {
    namespace fs = std::filesystem;
    // Only files whose names start with kEvent, kStat or kRole are copied. Any other symbol the
    // read-ahead needed would fail to load from this folder.
    const std::string resources = svtest::makeTempDir("symbols");
    for (const auto& entry : fs::directory_iterator(SV_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("kEvent") || name.starts_with("kStat") || name.starts_with("kRole"))
            fs::copy_file(entry.path(), resources + "/" + name);
    }
    pf::KnownFolder::setResourcesPath(resources);
    // The reads run in the background. waitForReads must return before remove_all, or the files
    // could go before they are read.
    app->readSymbolsOfMatchAhead(0);
    assets::PictureLoader::waitForReads();
    fs::remove_all(resources);
    // Both sizes must already be in memory. RC, PK and GA are event types match 0 lacks, so they
    // are not read ahead, and their files are gone by the time they are asked for.
    for (const char* size : {"S", "M"}) {
        for (const char* type : {"T1S", "GS", "YC", "OUT", "IN", "TME"})
            EXPECT_TRUE(app->symbolForEventType(type, size)) << type << size;
        for (const char* key : {"kStatGoals", "kStatPossession", "kStatPenaltyStage"})
            EXPECT_TRUE(app->symbolForStatType(key, size)) << key << size;
        for (const char* role : {"GK", "DF", "MF", "FW"})
            EXPECT_TRUE(app->symbolForPlayerType(role, size)) << role << size;
        for (const char* type : {"RC", "PK", "GA"})
            EXPECT_FALSE(app->symbolForEventType(type, size)) << type << size;
    }
}

}  // namespace
