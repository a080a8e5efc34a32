/*
 * Drives the app's score and group-statistics queries against results files built with the qtest
 * helpers, and checks the exact texts and numbers they answer. The Scores fixture loads a played
 * match 0 through useResults. It then reads both sides three ways: scoreStringArrayResultsOfMatch
 * gives score forms such as "1.04", stringArrayResultsOfMatch with false gives display forms such
 * as "1(4)", and with true it gives scorer lists. One parameterised test runs every ScoreCase row
 * through all these queries, so their answers must agree. The group tests turn groupStatsOfTeam
 * into seven integers after fixed scores are loaded into chosen matches.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "tests/app/QueriesTestSupport.h"

namespace {

using qtest::Ev;
using qtest::played;
using qtest::Results;

// A T1S event with team 0 scores nothing. Any non-empty event list turns an empty answer into "0",
// as the KickOffOnly and PeriodEventsOnly rows show.
Ev kickOff() {
    return Ev{.type = "T1S", .team = 0, .minute = 0, .extra = 0, .player = ""};
}

// Minute, extra time and player default to zero or empty, so cards and period events need only a
// type and a team.
Ev event(const char* type, int team, int minute = 0, int extra = 0, const char* player = "") {
    return Ev{.type = type, .team = team, .minute = minute, .extra = extra, .player = player};
}

// Copies the platform strings into std::string so gtest can compare and print whole arrays.
std::vector<std::string> texts(const pf::Array<pf::String>& a) {
    std::vector<std::string> out;
    for (const pf::String& s : a)
        out.push_back(s.str());
    return out;
}

using Pair = std::vector<std::string>;

class Scores : public QueriesTest {
protected:
    // Match 0, Poland (first) against Greece (second), with these events.
    void matchZero(std::vector<Ev> events) { useResults(Results().match(0, played(events))); }
    // The goal count, with ".NN" shoot-out goals appended only when the side scored one in the
    // shoot-out. For example 1 goal plus 4 shoot-out goals gives "1.04", while 1 goal and no
    // shoot-out goal gives just "1".
    Pair scores(int32_t i = 0) { return texts(app->scoreStringArrayResultsOfMatch(i, false)); }
    Pair shown(int32_t i = 0) { return texts(app->stringArrayResultsOfMatch(i, false)); }
    // One line per goal in event order; the first side writes the minute after the name, the
    // second side before it.
    Pair scorers(int32_t i = 0) { return texts(app->stringArrayResultsOfMatch(i, true)); }
};

// ---- Scores and scorers ----

TEST_F(Scores, WithTheDefaultResultsNoMatchHasAScore) {
    // From one below zero up to 31, with both flag values, the default results must give two empty
    // strings for every match.
    for (int32_t i = -1; i <= 31; ++i) {
        for (bool flag : {false, true}) {
            EXPECT_EQ(texts(app->scoreStringArrayResultsOfMatch(i, flag)), Pair({"", ""}));
            EXPECT_EQ(texts(app->stringArrayResultsOfMatch(i, flag)), Pair({"", ""}));
        }
        EXPECT_EQ(app->stringResultsOfMatch(i, 1, false), "");
        EXPECT_EQ(app->stringResultsOfMatch(i, 2, false), "");
    }
}

// One case: the events of match 0 and the expected score forms, display forms and scorer texts.
struct ScoreCase {
    // Used as the gtest parameter name, so each must be a unique identifier.
    const char* name;
    std::vector<Ev> events;
    Pair score;
    Pair display;
    Pair scorerTexts;
};

class ScoreCases : public Scores, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreCases, ComeFromTheEvents) {
    const ScoreCase& c = GetParam();
    matchZero(c.events);
    EXPECT_EQ(scores(), c.score);
    EXPECT_EQ(shown(), c.display);
    EXPECT_EQ(scorers(), c.scorerTexts);
    // With the flag set, the score query answers the same scorer texts as the display query.
    EXPECT_EQ(texts(app->scoreStringArrayResultsOfMatch(0, true)), c.scorerTexts);
    // The single-side query takes 1 or 2 for the side and must match the array queries exactly.
    EXPECT_TRUE(app->stringResultsOfMatch(0, 1, false).equalsExact(c.display[0]));
    EXPECT_TRUE(app->stringResultsOfMatch(0, 2, false).equalsExact(c.display[1]));
    EXPECT_TRUE(app->stringResultsOfMatch(0, 2, true).equalsExact(c.scorerTexts[1]));
}

// Sets up a 1–1 draw (player 9 at 12' and 80'), then one shoot-out kick per pair between TEPS and
// TEPE: GPPS when scored, PKPS when missed, each taken by player "10". A scored kick shows as "o"
// and a missed one as "x".
std::vector<Ev> shootOut(std::vector<std::pair<int, bool>> kicks) {
    std::vector<Ev> events = {kickOff(), event("GS", 1, 12, 0, "9"), event("GS", 2, 80, 0, "9"),
                              event("TEPS", 0, 120)};
    for (const auto& [team, scored] : kicks)
        events.push_back(event(scored ? "GPPS" : "PKPS", team, 0, 0, "10"));
    events.push_back(event("TEPE", 0, 120));
    return events;
}

// The "GA" rows credit the goal to the other side, but the scorer line is listed under the side
// that had the event. A minute outside 1 to 120 drops the minute text but keeps the goal and its
// separating blank. A team other than 1 counts as the second side. An event without a Type or a
// Team counts for neither side, while a missing minute or player leaves that part empty. In
// ShootOutFourToThree, the first side's kicks o,o,o,x,o give 4, shown as "1.04".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreCases,
    ::testing::Values(
        ScoreCase{"KickOffOnly", {kickOff()}, {"0", "0"}, {"0", "0"}, {"", ""}},
        ScoreCase{"PeriodEventsOnly",
                  {event("T1E", 0, 45, 2)},
                  {"0", "0"},
                  {"0", "0"},
                  {"", ""}},
        ScoreCase{"GoalOfTheFirstTeam",
                  {kickOff(), event("GS", 1, 23, 0, "9")},
                  {"1", "0"},
                  {"1", "0"},
                  {"KĘPKA 23'\n", ""}},
        ScoreCase{"PenaltyGoalOfTheSecondTeamInAddedTime",
                  {kickOff(), event("GP", 2, 90, 3, "9")},
                  {"0", "1"},
                  {"0", "1"},
                  {"", "90'+3 MAVROGENIS\n"}},
        ScoreCase{"OwnGoalCountsForTheOtherSide",
                  {kickOff(), event("GA", 1, 33, 0, "2")},
                  {"0", "1"},
                  {"0", "1"},
                  {"", "33' PAWLAK\n"}},
        ScoreCase{"OwnGoalOfTheSecondTeam",
                  {kickOff(), event("GA", 2, 45, 2, "5")},
                  {"1", "0"},
                  {"1", "0"},
                  {"MAKRYGIANNIS 45'+2\n", ""}},
        ScoreCase{"MinutesOutsideOneToOneHundredTwentyAreNotShown",
                  {event("GS", 1, 0, 0, "9"), event("GS", 2, 121, 0, "9"),
                   event("GS", 1, -5, 0, "10"), event("GS", 2, 120, 0, "10")},
                  {"2", "2"},
                  {"2", "2"},
                  {"KĘPKA \nBOROWCZYK \n", " MAVROGENIS\n120' DOUKAKIS\n"}},
        ScoreCase{"TwoGoalsOfOneSideInEventOrder",
                  {kickOff(), event("GS", 1, 70, 0, "10"), event("GS", 1, 5, 0, "9")},
                  {"2", "0"},
                  {"2", "0"},
                  {"BOROWCZYK 70'\nKĘPKA 5'\n", ""}},
        ScoreCase{"MissedPenaltiesCardsAndSubstitutionsCountNothing",
                  {kickOff(), event("PK", 1, 10, 0, "9"), event("YC", 2, 11, 0, "9"),
                   event("YRC", 2, 12, 0, "9"), event("RC", 1, 13, 0, "9"),
                   event("IN", 1, 60, 0, "14"), event("OUT", 1, 60, 0, "9"),
                   event("TME", 0, 90)},
                  {"0", "0"},
                  {"0", "0"},
                  {"", ""}},
        ScoreCase{"ShootOutFourToThree",
                  shootOut({{1, true}, {2, true}, {1, true}, {2, false}, {1, true}, {2, true},
                            {1, false}, {2, true}, {1, true}}),
                  {"1.04", "1.03"},
                  {"1(4)", "1(3)"},
                  {"KĘPKA 12'\nBOROWCZYK o\nBOROWCZYK o\nBOROWCZYK o\nBOROWCZYK x\n"
                   "BOROWCZYK o\n",
                   "80' MAVROGENIS\no DOUKAKIS\nx DOUKAKIS\no DOUKAKIS\no DOUKAKIS\n"}},
        ScoreCase{"ShootOutWithoutAGoalOfTheSecondTeam",
                  shootOut({{1, true}, {2, false}, {1, true}, {2, false}, {1, true}, {2, false}}),
                  {"1.03", "1"},
                  {"1(3)", "1"},
                  {"KĘPKA 12'\nBOROWCZYK o\nBOROWCZYK o\nBOROWCZYK o\n",
                   "80' MAVROGENIS\nx DOUKAKIS\nx DOUKAKIS\nx DOUKAKIS\n"}},
        ScoreCase{"TenShootOutGoals",
                  [] {
                      // Neither side has a kick-off here, yet the goals still count. Ten GPPS
                      // goals show as the two digits of "2.10".
                      std::vector<Ev> events = {event("GS", 1, 1, 0, "9"),
                                                event("GS", 1, 2, 0, "9")};
                      for (int k = 0; k < 10; ++k)
                          events.push_back(event("GPPS", 1, 0, 0, "9"));
                      events.push_back(event("GS", 2, 3, 0, "9"));
                      events.push_back(event("GS", 2, 4, 0, "9"));
                      return events;
                  }(),
                  {"2.10", "2"},
                  {"2(10)", "2"},
                  {"KĘPKA 1'\nKĘPKA 2'\n" + [] {
                       // Builds the ten "KĘPKA o" lines that follow the two regular goals of the
                       // first side.
                       std::string s;
                       for (int k = 0; k < 10; ++k)
                           s += "KĘPKA o\n";
                       return s;
                   }(),
                   "3' MAVROGENIS\n4' MAVROGENIS\n"}},
        ScoreCase{"TypesIgnoreLetterCase",
                  {event("gs", 1, 9, 0, "9"), event("Gp", 2, 10, 0, "9"),
                   event("gpps", 2, 0, 0, "9")},
                  {"1", "1.01"},
                  {"1", "1(1)"},
                  {"KĘPKA 9'\n", "10' MAVROGENIS\no MAVROGENIS\n"}},
        ScoreCase{"AnyTeamOtherThanOneIsTheSecond",
                  {event("GS", 3, 9, 0, "9"), event("GS", -1, 10, 0, "9")},
                  {"0", "2"},
                  {"0", "2"},
                  {"", "9' MAVROGENIS\n10' MAVROGENIS\n"}},
        ScoreCase{"UnknownAndEmptyPlayers",
                  {event("GS", 1, 9, 0, "99"), event("GS", 2, 10, 0, "99"),
                   event("GS", 1, 11, 0, ""), event("GS", 2, 12, 0, "")},
                  {"2", "2"},
                  {"2", "2"},
                  {"? 9'\n 11'\n", "10' ?\n12' \n"}},
        ScoreCase{"MissingFields",
                  {Ev{.type = "GS", .minute = 5, .player = "9"},
                   Ev{.team = 1, .minute = 6, .player = "9"},
                   Ev{.type = "GS", .team = 1, .player = "9"},
                   Ev{.type = "GS", .team = 2, .minute = 7}},
                  {"1", "1"},
                  {"1", "1"},
                  {"KĘPKA \n", "7' \n"}}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// Only sides 1 and 2 answer; 0, 3, -1 and INT32_MAX give empty text even in a match that has a
// goal.
TEST_F(Scores, OnlyTheSidesOneAndTwoHaveAText) {
    matchZero({kickOff(), event("GS", 1, 23, 0, "9")});
    for (int32_t side : {0, 3, -1, INT32_MAX}) {
        EXPECT_EQ(app->stringResultsOfMatch(0, side, false), "") << side;
        EXPECT_EQ(app->stringResultsOfMatch(0, side, true), "") << side;
    }
}

// Matches 0 to 4 are loaded, so match 4 scores "0"-"0" while 5 and 30 have no entry and answer
// empty.
TEST_F(Scores, MatchesBeyondTheResultsHaveNone) {
    Results results;
    for (int i = 0; i < 5; ++i)
        results.match(i, played({kickOff()}));
    useResults(results);
    EXPECT_EQ(scores(4), Pair({"0", "0"}));
    EXPECT_EQ(scores(5), Pair({"", ""}));
    EXPECT_EQ(scores(30), Pair({"", ""}));
}

// There are three ways to lack events: a default Match, an empty event list, and a raw "played"
// string with no Events key. Only match 3, with a kick-off, gets scores.
TEST_F(Scores, AMatchWithoutEventsHasNone) {
    qtest::Match bare;
    bare.raw = "<string>played</string>";
    useResults(Results()
                   .match(0, qtest::Match())
                   .match(1, played({}))
                   .match(2, bare)
                   .match(3, played({kickOff()})));
    EXPECT_EQ(scores(0), Pair({"", ""}));
    EXPECT_EQ(scores(1), Pair({"", ""}));
    EXPECT_EQ(scores(2), Pair({"", ""}));
    EXPECT_EQ(scorers(2), Pair({"", ""}));
    EXPECT_EQ(scores(3), Pair({"0", "0"}));
    // Reading must not create an Events key in a match that had none.
    EXPECT_FALSE(app->matchesResults->index(0)->Exists("Events"));
}

// The replacement puts a bare <string> ahead of the first event dictionary, so the events array
// holds three items. The non-record item must be skipped while the goal still counts.
TEST_F(Scores, AnEventThatIsNoRecordIsSkipped) {
    apptest::writeFile(
        file("results.xml"),
        pf::ReplaceAll(
            pf::String(Results().match(0, played({kickOff(), event("GS", 1, 3, 0, "9")})).xml()),
            "<array>\n<dict>\n<key>Type</key>",
            "<array>\n<string>odd</string>\n<dict>\n<key>Type</key>")
            .str());
    // The file is written directly, bypassing useResults, so the probe loads it explicitly.
    AppQueriesProbe::loadResultsData(*app);
    ASSERT_EQ(app->eventsOfMatch(0)->count(), 3);
    EXPECT_EQ(scores(0), Pair({"1", "0"}));
}

// Missing Team, Minute, Type and PlayerID keys must stay missing after both queries run.
TEST_F(Scores, ReadingAddsNothingToTheEvents) {
    matchZero({Ev{.type = "GS", .player = "9"}, Ev{.team = 1}});
    scores();
    scorers();
    plistDict& events = *app->eventsOfMatch(0);
    EXPECT_FALSE(events.index(0)->Exists("Team"));
    EXPECT_FALSE(events.index(0)->Exists("Minute"));
    EXPECT_FALSE(events.index(1)->Exists("Type"));
    EXPECT_FALSE(events.index(1)->Exists("PlayerID"));
}

// Match 24 takes its first team from slot "1A", set to CZE, so player 9 there is the Czech squad's
// member.
TEST_F(Scores, KnockoutScorersAreNamedFromTheResolvedTeam) {
    useResults(Results()
                   .slot("1A", "CZE")
                   .match(24, played({kickOff(), event("GS", 1, 50, 0, "9"),
                                      event("GS", 2, 51, 0, "9")})));
    // The second team's slot is still open: its squad is unknown.
    EXPECT_EQ(scorers(24), Pair({"ŘEZNÍČEK 50'\n", "51' ?\n"}));
}

TEST_F(Scores, ScoresFollowANewResultsFile) {
    matchZero({kickOff(), event("GS", 1, 23, 0, "9")});
    EXPECT_EQ(shown(), Pair({"1", "0"}));
    // After the reset no results are loaded, so the same query answers empty.
    app->resetResultsData();
    EXPECT_EQ(shown(), Pair({"", ""}));
}

// ---- Group statistics ----

using Stats = std::vector<int32_t>;

// Requires exactly seven keys in the order of keys, each an Int32, and returns their values in
// that order. The loop also stops at 7, so a longer dictionary cannot index past keys.
Stats groupStats(class App& app, const char* code) {
    const pf::Dictionary d = app.groupStatsOfTeam(code);
    Stats out;
    const char* keys[] = {"MP", "MW", "MD", "ML", "GF", "GA", "PT"};
    EXPECT_EQ(d.Count(), 7);
    for (int32_t k = 0; k < d.Count() && k < 7; ++k) {
        EXPECT_EQ(d.Key(k).StringValue(), keys[k]);
        EXPECT_EQ(d.ValueAt(k).type(), pf::Variant::Type::Int32);
        out.push_back(d.ValueAt(k).IntegerValue());
    }
    return out;
}

// Builds a kick-off, then first-side goals from minute 10 and second-side goals from minute 50.
// score(0, 0) gives a kick-off alone.
std::vector<Ev> score(int first, int second) {
    std::vector<Ev> events = {kickOff()};
    for (int k = 0; k < first; ++k)
        events.push_back(event("GS", 1, 10 + k, 0, "9"));
    for (int k = 0; k < second; ++k)
        events.push_back(event("GS", 2, 50 + k, 0, "9"));
    return events;
}

using GroupStatistics = QueriesTest;

// Every listed team code starts with seven zeros under the default results.
TEST_F(GroupStatistics, WithTheDefaultResultsEveryTeamHasSevenZeros) {
    for (const char* code : {"POL", "GRE", "RUS", "CZE", "NED", "DEN", "GER", "POR", "ESP", "ITA",
                             "IRL", "CRO", "UKR", "SWE", "FRA", "ENG"})
        EXPECT_EQ(groupStats(*app, code), Stats({0, 0, 0, 0, 0, 0, 0})) << code;
}

TEST_F(GroupStatistics, AWinADrawAndALossInAnyMixOfSides) {
    // Poland: first team of matches 0 and 9, second team of match 16.
    useResults(Results()
                   .match(0, played(score(2, 1)))
                   .match(9, played(score(0, 0)))
                   .match(16, played(score(3, 1))));
    // POL's win 2–1, draw 0–0 and loss 1–3 (as second team) give 3 played, one win, one draw, one
    // loss, 3 for, 4 against and 4 points. The lower-case code answers the same.
    EXPECT_EQ(groupStats(*app, "POL"), Stats({3, 1, 1, 1, 3, 4, 4}));
    EXPECT_EQ(groupStats(*app, "pol"), Stats({3, 1, 1, 1, 3, 4, 4}));
    EXPECT_EQ(groupStats(*app, "GRE"), Stats({1, 0, 0, 1, 1, 2, 0}));
    EXPECT_EQ(groupStats(*app, "CZE"), Stats({1, 1, 0, 0, 3, 1, 3}));
}

TEST_F(GroupStatistics, TwoDrawsAndAWinAsTheSecondTeam) {
    // Russia: first of match 1, second of matches 9 and 17.
    useResults(Results()
                   .match(1, played(score(1, 1)))
                   .match(8, played(score(0, 0)))
                   .match(9, played(score(0, 0)))
                   .match(17, played(score(0, 2))));
    // RUS draws 1–1 and 0–0 and wins 2–0 as second team of match 17: 3 for, 1 against, 1+1+3 = 5
    // points. Match 8 involves only GRE and CZE, which each gain a goalless draw.
    EXPECT_EQ(groupStats(*app, "RUS"), Stats({3, 1, 2, 0, 3, 1, 5}));
    EXPECT_EQ(groupStats(*app, "CZE"), Stats({2, 0, 2, 0, 1, 1, 2}));
    EXPECT_EQ(groupStats(*app, "GRE"), Stats({2, 0, 1, 1, 0, 2, 1}));
}

// A kick-off alone counts as a 0–0 draw. The expected zeros for GER and POR show that an empty
// event list or a default Match adds nothing.
TEST_F(GroupStatistics, AKickOffAloneIsAGoallessDraw) {
    useResults(Results().match(2, played({kickOff()})).match(3, played({})).match(10, {}));
    EXPECT_EQ(groupStats(*app, "NED"), Stats({1, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(groupStats(*app, "DEN"), Stats({1, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(groupStats(*app, "GER"), Stats({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(groupStats(*app, "POR"), Stats({0, 0, 0, 0, 0, 0, 0}));
}

// The 1–1 match is won 4–3 on GPPS kicks: ESP gets the win and 3 points, but only the regular
// goals enter for and against.
TEST_F(GroupStatistics, AShootOutDecidesButOnlyGoalsCount) {
    std::vector<Ev> events = score(1, 1);
    for (int k = 0; k < 4; ++k)
        events.push_back(event("GPPS", 1, 0, 0, "9"));
    for (int k = 0; k < 3; ++k)
        events.push_back(event("GPPS", 2, 0, 0, "9"));
    useResults(Results().match(4, played(events)));
    EXPECT_EQ(groupStats(*app, "ESP"), Stats({1, 1, 0, 0, 1, 1, 3}));
    EXPECT_EQ(groupStats(*app, "ITA"), Stats({1, 0, 0, 1, 1, 1, 0}));
}

TEST_F(GroupStatistics, OnlyTheGroupStageOfTheFormatCounts) {
    useResults(Results().slot("1A", "POL").match(24, played(score(1, 0))));
    EXPECT_EQ(groupStats(*app, "POL"), Stats({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(groupStats(*app, "1A"), Stats({0, 0, 0, 0, 0, 0, 0}));
    // Once this mode is off, match 24 counts as a group match under its stored code "1A", not
    // under the slot's team.
    app->VantoraTournamentMode = false;
    // Match 24 is then a group match of the stored code.
    EXPECT_EQ(groupStats(*app, "1A"), Stats({1, 1, 0, 0, 1, 0, 3}));
    EXPECT_EQ(groupStats(*app, "POL"), Stats({0, 0, 0, 0, 0, 0, 0}));
}

// Unknown codes, slot names, an empty code and free text all give seven zeros, without failing.
TEST_F(GroupStatistics, UnknownCodesAndSlotsHaveSevenZeros) {
    useResults(Results().match(0, played(score(1, 0))));
    for (const char* code : {"XYZ", "W25", "", "group of POL"})
        EXPECT_EQ(groupStats(*app, code), Stats({0, 0, 0, 0, 0, 0, 0})) << code;
}

}  // namespace
