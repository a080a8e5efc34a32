/*
 * Tests the app's queries over the results list: which matches have an event list, which picture
 * stands for an event or statistic code at a size, and how a match's statistics are counted from
 * its events and its extra summary, then ordered for display. Each fixture test writes a results
 * list with Results and the fixture's useResults, then asks the app through eventsOfMatch,
 * statsOfMatch, sortStatsKey or the symbol queries. The helpers line, rows and keys turn a
 * MatchStatistics answer into plain strings. Whole answers, with their order and the bracketed
 * second values, can then be compared in one EXPECT_EQ.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "tests/app/QueriesTestSupport.h"

namespace {

using qtest::Ev;
using qtest::played;
using qtest::Results;

// Only type and team vary between calls; minute, extra and player are fixed, so cases built from
// it differ in nothing else.
Ev event(const char* type, int team) {
    return Ev{.type = type, .team = team, .minute = 10, .extra = 0, .player = "9"};
}

using qtest::Accessor;
using qtest::expectSymbol;
using qtest::SymbolCase;

// ---- Events ----

using Events = QueriesTest;

TEST_F(Events, WithTheDefaultResultsNoMatchHasEvents) {
    // With no results written, no index gives a list: not the indices from -1 to 31, and not the
    // most negative one.
    for (int32_t i = -1; i <= 31; ++i)
        EXPECT_FALSE(app->eventsOfMatch(i)) << i;
    EXPECT_FALSE(app->eventsOfMatch(INT32_MIN));
}

// Ten listed matches take indices 0 to 9, so 9 is the last one with events and 10 the first
// without.
TEST_F(Events, OnlyTheMatchesTheResultsListHaveEvents) {
    Results results;
    for (int i = 0; i < 10; ++i)
        results.match(i, played({event("T1S", 0), event("GS", 1)}));
    useResults(results);
    pf::Ref<plistDict> events = app->eventsOfMatch(9);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->count(), 2);
    // Index 1 is the second event given, so the list keeps the written order.
    EXPECT_EQ(events->index(1)->GetString("Type"), "GS");
    // The node of the results tree itself.
    EXPECT_EQ(events, app->matchesResults->index(9)->child("Events"));
    EXPECT_FALSE(app->eventsOfMatch(10));
}

// The empty answer is asked for twice and the match still has no Events key afterwards, so the
// empty list is made for each call and never added to the tree.
TEST_F(Events, AMatchListedWithoutEventsHasAnEmptyList) {
    useResults(Results().match(0, qtest::Match()));
    for (int k = 0; k < 2; ++k) {
        pf::Ref<plistDict> events = app->eventsOfMatch(0);
        ASSERT_TRUE(events);
        EXPECT_EQ(events->count(), 0);
    }
    EXPECT_FALSE(app->matchesResults->index(0)->Exists("Events"));
}

class EventSymbols : public QueriesTest, public ::testing::WithParamInterface<SymbolCase> {};

// Each case holds a code, a size and the expected picture, or nullptr when none should be found.
TEST_P(EventSymbols, AreTheEventPictures) {
    expectSymbol(app->symbolForEventType(GetParam().code, GetParam().size), GetParam());
}

// Lower-case codes and sizes find the same pictures as upper-case ones; size L, an empty size, an
// unknown code and an empty code find none.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSymbols,
    ::testing::Values(SymbolCase{"GA", "S", kEventGA_S}, SymbolCase{"GA", "M", kEventGA_M},
                      SymbolCase{"GP", "S", kEventGP_S}, SymbolCase{"GP", "M", kEventGP_M},
                      SymbolCase{"GPPS", "S", kEventGPPS_S}, SymbolCase{"GPPS", "M", kEventGPPS_M},
                      SymbolCase{"GS", "S", kEventGS_S}, SymbolCase{"GS", "M", kEventGS_M},
                      SymbolCase{"IN", "S", kEventIN_S}, SymbolCase{"IN", "M", kEventIN_M},
                      SymbolCase{"OUT", "S", kEventOUT_S}, SymbolCase{"OUT", "M", kEventOUT_M},
                      SymbolCase{"PK", "S", kEventPK_S}, SymbolCase{"PK", "M", kEventPK_M},
                      SymbolCase{"PKPS", "S", kEventPKPS_S}, SymbolCase{"PKPS", "M", kEventPKPS_M},
                      SymbolCase{"RC", "S", kEventRC_S}, SymbolCase{"RC", "M", kEventRC_M},
                      SymbolCase{"T1E", "S", kEventT1E_S}, SymbolCase{"T1E", "M", kEventT1E_M},
                      SymbolCase{"T1S", "S", kEventT1S_S}, SymbolCase{"T1S", "M", kEventT1S_M},
                      SymbolCase{"T2E", "S", kEventT2E_S}, SymbolCase{"T2E", "M", kEventT2E_M},
                      SymbolCase{"T2S", "S", kEventT2S_S}, SymbolCase{"T2S", "M", kEventT2S_M},
                      SymbolCase{"TE1E", "S", kEventTE1E_S}, SymbolCase{"TE1E", "M", kEventTE1E_M},
                      SymbolCase{"TE1S", "S", kEventTE1S_S}, SymbolCase{"TE1S", "M", kEventTE1S_M},
                      SymbolCase{"TE2E", "S", kEventTE2E_S}, SymbolCase{"TE2E", "M", kEventTE2E_M},
                      SymbolCase{"TE2S", "S", kEventTE2S_S}, SymbolCase{"TE2S", "M", kEventTE2S_M},
                      SymbolCase{"TEPE", "S", kEventTEPE_S}, SymbolCase{"TEPE", "M", kEventTEPE_M},
                      SymbolCase{"TEPS", "S", kEventTEPS_S}, SymbolCase{"TEPS", "M", kEventTEPS_M},
                      SymbolCase{"TME", "S", kEventTME_S}, SymbolCase{"TME", "M", kEventTME_M},
                      SymbolCase{"YC", "S", kEventYC_S}, SymbolCase{"YC", "M", kEventYC_M},
                      SymbolCase{"YRC", "S", kEventYRC_S}, SymbolCase{"YRC", "M", kEventYRC_M},
                      SymbolCase{"t1s", "s", kEventT1S_S}, SymbolCase{"yrc", "m", kEventYRC_M},
                      SymbolCase{"GS", "L", nullptr}, SymbolCase{"GS", "", nullptr},
                      SymbolCase{"XX", "S", nullptr}, SymbolCase{"", "M", nullptr}),
    qtest::symbolCaseName);

// ---- Match statistics ----

// The statistics panel's line of one side: "value" or "value [second]".
std::string line(const pf::Dictionary& record, int team) {
    // The side's keys are team1_ or team2_ followed by v1 and v2; v2 is added in brackets only
    // when present, so team2_v1 = 2 with team2_v2 = 1 gives "2 [1]".
    const std::string prefix = "team" + std::to_string(team);
    std::string text =
        std::to_string(record.Value(pf::Variant((prefix + "_v1").c_str())).IntegerValue());
    const pf::Variant second((prefix + "_v2").c_str());
    if (record.HasKey(second))
        text += " [" + std::to_string(record.Value(second).IntegerValue()) + "]";
    return text;
}

// Key and both lines of every statistic, in the answer's order.
using Rows = std::vector<std::vector<std::string>>;

// One row per statistic, holding the key, then side 1's line, then side 2's line, in the order of
// the answer.
Rows rows(const App::MatchStatistics& stats) {
    Rows out;
    for (int32_t k = 0; k < stats.Count(); ++k)
        out.push_back({stats.Key(k).str(), line(stats.ValueAt(k), 1), line(stats.ValueAt(k), 2)});
    return out;
}

std::vector<std::string> keys(const App::MatchStatistics& stats) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < stats.Count(); ++k)
        out.push_back(stats.Key(k).str());
    return out;
}

using Summary = std::vector<std::tuple<std::string, int, int>>;

// asArrays writes each summary entry in its other form, which the statistics must read the same
// way.
qtest::Match withSummary(std::vector<Ev> events, Summary summary, bool asArrays = false) {
    qtest::Match m = played(std::move(events));
    m.summary = std::move(summary);
    m.summaryAsArrays = asArrays;
    return m;
}

// The eight statistics counted from events, in display order; the two penalty lines carry a
// bracketed second value.
const Rows kZeroEventRows = {{"kStatGoals", "0", "0"},
                             {"kStatPenalty", "0 [0]", "0 [0]"},
                             {"kStatPenaltyStage", "0 [0]", "0 [0]"},
                             {"kStatAutoGoals", "0", "0"},
                             {"kStatChanges", "0", "0"},
                             {"kStatYellows", "0", "0"},
                             {"kStatYellowsReds", "0", "0"},
                             {"kStatReds", "0", "0"}};

class Statistics : public QueriesTest {
protected:
    // The match goes to index 6, and its statistics come back as rows.
    Rows of(qtest::Match m) {
        useResults(Results().match(6, std::move(m)));
        return rows(app->statsOfMatch(6));
    }
};

// GS by side 1 is a goal for it; GA by side 1 is its own goal and counts to side 2's goals. GP and
// PK by side 2 are two penalties, one scored. So goals come out 1 and 2, side 2's penalties 2 [1],
// and side 1's own goals 1.
TEST_F(Statistics, AreCountedFromTheEventsOfAStartedMatch) {
    EXPECT_EQ(of(played({event("T1S", 0), event("GS", 1), event("GA", 1), event("GP", 2),
                         event("PK", 2), event("TME", 0)})),
              (Rows{{"kStatGoals", "1", "2"},
                    {"kStatPenalty", "0 [0]", "2 [1]"},
                    {"kStatPenaltyStage", "0 [0]", "0 [0]"},
                    {"kStatAutoGoals", "1", "0"},
                    {"kStatChanges", "0", "0"},
                    {"kStatYellows", "0", "0"},
                    {"kStatYellowsReds", "0", "0"},
                    {"kStatReds", "0", "0"}}));
}

TEST_F(Statistics, AKickOffAloneGivesEightZeroStatistics) {
    EXPECT_EQ(of(played({event("T1S", 0)})), kZeroEventRows);
}

TEST_F(Statistics, TheKickOffMayBeWrittenInSmallLetters) {
    EXPECT_EQ(of(played({event("t1s", 0)})), kZeroEventRows);
}

// The first event must be the kick-off: a goal before it, or an event with no type before it,
// gives no statistics at all.
TEST_F(Statistics, NeedTheKickOffFirst) {
    EXPECT_EQ(of(played({event("GS", 1), event("YC", 2), event("T1S", 0)})), Rows{});
    EXPECT_EQ(of(played({Ev{.team = 0}, event("T1S", 0), event("GS", 1)})), Rows{});
}

// IN counts as a change and OUT does not, giving 1 and 3. PKPS and GPPS by side 2 are two
// shoot-out kicks, one scored. YRC counts apart from YC; T1E, TE1S and TME add nothing.
TEST_F(Statistics, CountEveryKindOfEvent) {
    EXPECT_EQ(of(played({event("T1S", 0), event("YC", 1), event("YC", 1), event("YRC", 1),
                         event("RC", 2), event("IN", 1), event("OUT", 1), event("IN", 2),
                         event("IN", 2), event("IN", 2), event("T1E", 0), event("TE1S", 0),
                         event("PKPS", 2), event("GPPS", 2), event("TME", 0)})),
              (Rows{{"kStatGoals", "0", "0"},
                    {"kStatPenalty", "0 [0]", "0 [0]"},
                    {"kStatPenaltyStage", "0 [0]", "2 [1]"},
                    {"kStatAutoGoals", "0", "0"},
                    {"kStatChanges", "1", "3"},
                    {"kStatYellows", "2", "0"},
                    {"kStatYellowsReds", "1", "0"},
                    {"kStatReds", "0", "1"}}));
}

// Teams 2, 3 and -4 all count for side 2, giving 3 yellows; team 0 and an event without a team
// count for neither. Row 5 is the yellows.
TEST_F(Statistics, AnyTeamOtherThanOneIsTheSecondAndZeroIsNobody) {
    const Rows r = of(played({event("T1S", 0), event("YC", 2), event("YC", 3), event("YC", -4),
                              event("YC", 0), Ev{.type = "YC"}, Ev{.team = 1}}));
    EXPECT_EQ(r[5], (std::vector<std::string>{"kStatYellows", "0", "3"}));
}

// Three shoot-out kicks with two scored, and none of them added to the goals.
TEST_F(Statistics, ShootOutKicksAreNoGoals) {
    const Rows r =
        of(played({event("T1S", 0), event("GPPS", 1), event("GPPS", 1), event("PKPS", 1)}));
    EXPECT_EQ(r[0], (std::vector<std::string>{"kStatGoals", "0", "0"}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"kStatPenaltyStage", "3 [2]", "0 [0]"}));
}

// gp by side 1 is a scored penalty and Ga by side 2 an own goal for side 1, so side 1 has 2 goals.
TEST_F(Statistics, TypesIgnoreLetterCase) {
    const Rows r = of(played({event("T1S", 0), event("gp", 1), event("Ga", 2)}));
    EXPECT_EQ(r[0], (std::vector<std::string>{"kStatGoals", "2", "0"}));
    EXPECT_EQ(r[1], (std::vector<std::string>{"kStatPenalty", "1 [1]", "0 [0]"}));
}

// Each entry gives a code with side 1's and side 2's numbers.
const Summary kSummary = {{"CK", 5, 2}, {"FK", 14, 11}, {"FC", 12, 15}, {"FS", 15, 12},
                          {"OS", 3, 1}, {"SI", 5, 3},   {"SO", 7, 4},   {"PO", 57, 43}};

// Shots are SI plus SO with SI in brackets: 5 + 7 = 12 [5] and 3 + 4 = 7 [3]. The seven summary
// statistics fall between the event ones, fifteen in all.
const Rows kAllRows = {{"kStatGoals", "1", "0"},
                       {"kStatPenalty", "0 [0]", "0 [0]"},
                       {"kStatPenaltyStage", "0 [0]", "0 [0]"},
                       {"kStatAutoGoals", "0", "0"},
                       {"kStatShots", "12 [5]", "7 [3]"},
                       {"kStatCornersKiks", "5", "2"},
                       {"kStatFreeKiks", "14", "11"},
                       {"kStatChanges", "0", "0"},
                       {"kStatOffSides", "3", "1"},
                       {"kStatFoulsCommitted", "12", "15"},
                       {"kStatFoulsSuffered", "15", "12"},
                       {"kStatYellows", "0", "0"},
                       {"kStatYellowsReds", "0", "0"},
                       {"kStatReds", "0", "0"},
                       {"kStatPossession", "57", "43"}};

TEST_F(Statistics, EventAndSummaryStatisticsComeInDisplayOrder) {
    EXPECT_EQ(of(withSummary({event("T1S", 0), event("GS", 1)}, kSummary)), kAllRows);
}

TEST_F(Statistics, SummaryEntriesAsArraysReadAlike) {
    EXPECT_EQ(of(withSummary({event("T1S", 0), event("GS", 1)}, kSummary, true)), kAllRows);
}

// Without a kick-off first, the event statistics are left out but the summary's seven still come:
// 5 + 7 = 12 [5] and 0 + 2 = 2 [0]. Codes the summary lacks read as 0.
TEST_F(Statistics, TheSummaryIsReadWithoutTheKickOffFirst) {
    const Rows r = of(withSummary({event("GS", 1)}, {{"SI", 5, 0}, {"SO", 7, 2}}));
    EXPECT_EQ(r, (Rows{{"kStatShots", "12 [5]", "2 [0]"},
                       {"kStatCornersKiks", "0", "0"},
                       {"kStatFreeKiks", "0", "0"},
                       {"kStatOffSides", "0", "0"},
                       {"kStatFoulsCommitted", "0", "0"},
                       {"kStatFoulsSuffered", "0", "0"},
                       {"kStatPossession", "0", "0"}}));
}

// PO alone is enough for all seven summary rows; the missing codes give zeros.
TEST_F(Statistics, ASummaryWithPossessionOnlyGivesAllSevenSummaryStatistics) {
    const Rows r = of(withSummary({event("TME", 0)}, {{"PO", 61, 39}}));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"kStatShots", "0 [0]", "0 [0]"}));
    EXPECT_EQ(r[6], (std::vector<std::string>{"kStatPossession", "61", "39"}));
}

// Neither an empty event list nor a match with no events gives statistics from the summary.
TEST_F(Statistics, ASummaryWithoutEventsIsNotRead) {
    EXPECT_EQ(of(withSummary({}, kSummary)), Rows{});
    qtest::Match noEvents;
    noEvents.summary = kSummary;
    EXPECT_EQ(of(noEvents), Rows{});
}

// Every integer written as 1, CK's first number among them, becomes a twenty-digit number that
// fits no int32. Corners read it as 2147483647. Shots, 2147483647 + 5, stay at 2147483647 and do
// not wrap.
TEST_F(Statistics, SummaryNumbersNeverOverflow) {
    apptest::writeFile(
        file("results.xml"),
        pf::ReplaceAll(
            pf::String(
                Results()
                    .match(0, withSummary({event("T1S", 0)},
                                          {{"SI", 2147483647, 0}, {"SO", 5, 0}, {"CK", 1, 0}}))
                    .xml()),
            "<integer>1</integer>", "<integer>99999999999999999999</integer>")
            .str());
    AppQueriesProbe::loadResultsData(*app);
    const Rows r = rows(app->statsOfMatch(0));
    EXPECT_EQ(r[4], (std::vector<std::string>{"kStatShots", "2147483647 [2147483647]", "0 [0]"}));
    EXPECT_EQ(r[5], (std::vector<std::string>{"kStatCornersKiks", "2147483647", "0"}));
}

// A match with an empty event list at 6, and a match not listed at 7, both give no statistics.
TEST_F(Statistics, NoResultsNoStatistics) {
    for (int32_t i : {-1, 0, 6, 30, 31, INT32_MIN})
        EXPECT_EQ(app->statsOfMatch(i).Count(), 0) << i;
    useResults(Results().match(6, played({})));
    EXPECT_EQ(app->statsOfMatch(6).Count(), 0);
    EXPECT_EQ(app->statsOfMatch(7).Count(), 0);
}

// One event lacks a team, one lacks a type, and the summary holds only PO; reading fills in none
// of the missing keys.
TEST_F(Statistics, ReadingAddsNothingToTheResults) {
    useResults(Results().match(
        6, withSummary({event("T1S", 0), Ev{.type = "GS"}, Ev{.team = 1}}, {{"PO", 50, 50}})));
    app->statsOfMatch(6);
    plistDict& element = *app->matchesResults->index(6);
    plistDict& events = *element.child("Events");
    EXPECT_FALSE(events.index(1)->Exists("Team"));
    EXPECT_FALSE(events.index(2)->Exists("Type"));
    EXPECT_FALSE(element.child("EventsExtraSummary")->Exists("SI"));
    EXPECT_EQ(element.child("EventsExtraSummary")->count(), 1);
}

// Keys are matched without regard to letter case, so kstatshots comes out as kStatShots. The
// unknown kStatOther is dropped, and the rest come in display order with their values.
TEST_F(Statistics, SortingKeepsTheFifteenKeysInDisplayOrder) {
    App::MatchStatistics unordered;
    pf::Dictionary record;
    record.setValue(pf::Variant("team1_v1"), pf::Variant(int32_t{1}));
    for (const char* key :
         {"kStatPossession", "kStatOther", "kStatGoals", "kStatReds", "kstatshots"})
        unordered.setValue(key, record);
    const App::MatchStatistics sorted = app->sortStatsKey(unordered);
    EXPECT_EQ(keys(sorted), (std::vector<std::string>{"kStatGoals", "kStatShots", "kStatReds",
                                                      "kStatPossession"}));
    EXPECT_EQ(sorted.Value("kStatGoals").Value(pf::Variant("team1_v1")).IntegerValue(), 1);
}

class StatisticSymbols : public QueriesTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(StatisticSymbols, AreTheStatisticPictures) {
    expectSymbol(app->symbolForStatType(GetParam().code, GetParam().size), GetParam());
}

// A lower-case key and size find the same picture; size L, an unknown key and an empty key find
// none.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticSymbols,
    ::testing::Values(SymbolCase{"kStatGoals", "S", kStatGoals_S},
                      SymbolCase{"kStatGoals", "M", kStatGoals_M},
                      SymbolCase{"kstatgoals", "s", kStatGoals_S},
                      SymbolCase{"kStatPenalty", "S", kStatPenalty_S},
                      SymbolCase{"kStatPenaltyStage", "M", kStatPenaltyStage_M},
                      SymbolCase{"kStatAutoGoals", "S", kStatAutoGoals_S},
                      SymbolCase{"kStatShots", "M", kStatShots_M},
                      SymbolCase{"kStatCornersKiks", "S", kStatCornersKiks_S},
                      SymbolCase{"kStatFreeKiks", "M", kStatFreeKiks_M},
                      SymbolCase{"kStatChanges", "S", kStatChanges_S},
                      SymbolCase{"kStatOffSides", "M", kStatOffSides_M},
                      SymbolCase{"kStatFoulsCommitted", "S", kStatFoulsCommitted_S},
                      SymbolCase{"kStatFoulsSuffered", "M", kStatFoulsSuffered_M},
                      SymbolCase{"kStatYellows", "S", kStatYellows_S},
                      SymbolCase{"kStatYellowsReds", "M", kStatYellowsReds_M},
                      SymbolCase{"kStatReds", "S", kStatReds_S},
                      SymbolCase{"kStatPossession", "M", kStatPossession_M},
                      SymbolCase{"kStatGoals", "L", nullptr},
                      SymbolCase{"kStatOther", "S", nullptr}, SymbolCase{"", "S", nullptr}),
    qtest::symbolCaseName);

}  // namespace
