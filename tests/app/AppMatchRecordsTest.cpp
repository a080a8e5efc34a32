/*
 * Checks App's per-match queries on the default schedule: raw record entries read through
 * AppQueriesProbe, kick-off dates with and without zone conversion, venues, stage names,
 * one-character stage marks, stage colours, and the two sorted indexes byDateIndex and
 * byStageIndex. Most tests use QueriesTest with its 31 loaded matches. fixZone and
 * pf::Date::setZone fix the machine's offset, so date answers do not depend on the host.
 * Parameterized suites list each input with its expected text. Out-of-range positions, unknown
 * keys and unknown identifiers answer nil, an empty string or black rather than failing.
 */
#include <algorithm>
#include <climits>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "app/QRV_ComparableItemsSorter.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "tests/app/QueriesTestSupport.h"

namespace {

using Type = pf::Variant::Type;

// Prints every field plus the GMT offset to one decimal, so a check covers both the instant and
// the zone it is shown in. An offset of 5.75 prints as +5.8.
std::string fields(const pf::Date& d) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %+.1f", d.Year(), d.Month(),
                  d.Day(), d.Hour(), d.Minute(), d.Second(), d.GMTOffset());
    return text;
}

// The sorted order as the positions the items had before sorting, read one by one from
// preSortingIndex.
std::vector<int32_t> order(QRV_ComparableItemsSorter& sorter) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < sorter.getItemCount(); ++i)
        out.push_back(sorter.getItem(i)->preSortingIndex);
    return out;
}

using MatchRecords = QueriesTest;

// ---- Records ----

TEST_F(MatchRecords, ARecordAnswersEachEntryInItsStoredType) {
    // Entries come back in their stored type. An empty Referee is an empty String, not nil.
    const pf::Variant date = AppQueriesProbe::dataOfMatch(*app, 0, "Date");
    ASSERT_EQ(date.type(), Type::Date);
    EXPECT_EQ(fields(date.DateValue()), "2012-06-08 16:00:00 +0.0");
    const pf::Variant stage = AppQueriesProbe::dataOfMatch(*app, 0, "Stage_ID");
    ASSERT_EQ(stage.type(), Type::String);
    EXPECT_EQ(stage.StringValue(), "G_A_1");
    const pf::Variant referee = AppQueriesProbe::dataOfMatch(*app, 0, "Referee");
    ASSERT_EQ(referee.type(), Type::String);
    EXPECT_EQ(referee.StringValue(), "");
}

TEST_F(MatchRecords, NoSuchMatchOrKeyAnswersNil) {
    // Positions past the end, negative ones and INT32_MIN all answer nil.
    for (int32_t i : {31, 1000, -1, INT32_MIN})
        EXPECT_TRUE(AppQueriesProbe::dataOfMatch(*app, i, "Date").IsNil()) << i;
    EXPECT_TRUE(AppQueriesProbe::dataOfMatch(*app, 0, "NoSuchKey").IsNil());
    // The lookup of a missing key must not add that key to the record.
    EXPECT_FALSE(app->matches->index(0)->Exists("NoSuchKey"));
}

TEST_F(MatchRecords, WithoutAScheduleEveryQueryAnswersNothing) {
    // A fresh App with no schedule loaded: every query answers nil or empty, and building the
    // indexes over nothing gives empty sorters.
    app.reset();
    app = std::make_unique<class App>();
    class App& empty = *app;
    EXPECT_TRUE(AppQueriesProbe::dataOfMatch(empty, 0, "Date").IsNil());
    EXPECT_TRUE(empty.dateOfMatch(0, false, true).IsNil());
    EXPECT_EQ(empty.cityOfMatch(0), "");
    EXPECT_EQ(empty.stageOfMatch(0, true), "");
    EXPECT_EQ(empty.team1OfMatch(0, false), "");
    EXPECT_EQ(empty.byDateIndex->getItemCount(), 0);
    AppQueriesProbe::buildIndexes(empty);
    EXPECT_EQ(empty.byDateIndex->getItemCount(), 0);
    EXPECT_EQ(empty.byStageIndex->getItemCount(), 0);
}

TEST_F(MatchRecords, EntriesOfOtherTypesAreReadByTheirTypeName) {
    plistDict& record = *app->matches->index(2);
    record.SetInteger("Number", 7);
    record.SetBoolean("Flag", true);
    record.SetReal("Ratio", 2.5);
    // A data entry answers nil, while a child dictionary comes back as an object of type
    // plistDict.
    record.SetData("Blob", "AAAA");
    record.AddChild("Box");
    EXPECT_EQ(AppQueriesProbe::dataOfMatch(*app, 2, "Number").type(), Type::Int32);
    EXPECT_EQ(AppQueriesProbe::dataOfMatch(*app, 2, "Number").IntegerValue(), 7);
    EXPECT_EQ(AppQueriesProbe::dataOfMatch(*app, 2, "Flag").type(), Type::Boolean);
    EXPECT_EQ(AppQueriesProbe::dataOfMatch(*app, 2, "Ratio").DoubleValue(), 2.5);
    EXPECT_TRUE(AppQueriesProbe::dataOfMatch(*app, 2, "Blob").IsNil());
    EXPECT_TRUE(AppQueriesProbe::dataOfMatch(*app, 2, "Box").objectAs<plistDict>());
}

struct KickOffCase {
    int32_t match;
    bool inMachineZone;
    // The machine's offset in hours, used when inMachineZone is true; otherwise the stored offset
    // of +2.0 is kept.
    double machineZone;
    const char* expected;
};

class KickOff : public QueriesTest, public ::testing::WithParamInterface<KickOffCase> {};

TEST_P(KickOff, IsShownAtTheChosenOffset) {
    const KickOffCase& c = GetParam();
    fixZone(c.machineZone);
    const pf::Variant date = app->dateOfMatch(c.match, false, c.inMachineZone);
    ASSERT_EQ(date.type(), Type::Date);
    EXPECT_EQ(fields(date.DateValue()), c.expected);
}

// Stored kick-offs carry +2.0. Match 0 at 18:00 becomes 12:00 at -4.0 (18-2-4). Match 30 at 20:45
// becomes 03:45 on the next day at +9.0 (20:45-2+9 = 27:45).
INSTANTIATE_TEST_SUITE_P(Cases, KickOff,
                         ::testing::Values(KickOffCase{0, false, -4.0, "2012-06-08 18:00:00 +2.0"},
                                           KickOffCase{0, true, -4.0, "2012-06-08 12:00:00 -4.0"},
                                           KickOffCase{30, true, 9.0, "2012-07-02 03:45:00 +9.0"},
                                           KickOffCase{30, false, 9.0, "2012-07-01 20:45:00 +2.0"},
                                           KickOffCase{14, false, 0.0, "2012-06-15 20:45:00 +2.0"},
                                           KickOffCase{15, false, 0.0, "2012-06-15 18:00:00 +2.0"},
                                           KickOffCase{0, true, 5.75, "2012-06-08 21:45:00 +5.8"}));

TEST_F(MatchRecords, TheMachineZoneIsTakenAtEachMatchsOwnInstant) {
    // The zone changes its offset between the two matches (as daylight saving would).
    const int64_t change = pf::Date(2012, 6, 20, 0, 0, 0, 0.0).unixSeconds();
    // The zone is a function of the instant, so each match is converted with the offset valid at
    // its own kick-off. Match 30, after the change, gets +1.0 and 19:45.
    pf::Date::setZone([change](int64_t t) { return t < change ? 2.0 : 1.0; });
    EXPECT_EQ(fields(app->dateOfMatch(0, false, true).DateValue()), "2012-06-08 18:00:00 +2.0");
    EXPECT_EQ(fields(app->dateOfMatch(30, false, true).DateValue()), "2012-07-01 19:45:00 +1.0");
}

TEST_F(MatchRecords, AsTextTheKickOffIsItsShortDate) {
    // With true, the answer is the ShortDate text of the kick-off at its stored offset.
    const pf::String text = app->dateOfMatch(0, true, false).StringValue();
    EXPECT_TRUE(text.equalsExact(pf::Date(2012, 6, 8, 18, 0, 0, 2.0).ShortDate()));
    EXPECT_FALSE(text.isEmpty());
}

TEST_F(MatchRecords, NoSuchMatchHasNoKickOff) {
    EXPECT_TRUE(app->dateOfMatch(31, false, false).IsNil());
    EXPECT_TRUE(app->dateOfMatch(-1, false, true).IsNil());
    // As text, a missing match answers an empty String rather than nil.
    const pf::Variant text = app->dateOfMatch(31, true, false);
    ASSERT_EQ(text.type(), Type::String);
    EXPECT_EQ(text.StringValue(), "");
}

TEST_F(MatchRecords, EveryCallAnswersADateOfItsOwn) {
    fixZone(-4.0);
    pf::Date first = app->dateOfMatch(0, false, false).DateValue();
    const pf::Date second = app->dateOfMatch(0, false, true).DateValue();
    EXPECT_EQ(first.GMTOffset(), 2.0);
    EXPECT_EQ(second.GMTOffset(), -4.0);
    // Each call returns a new Date, so changing the first answer leaves later answers unchanged.
    first.setHour(1);
    EXPECT_EQ(fields(app->dateOfMatch(0, false, false).DateValue()), "2012-06-08 18:00:00 +2.0");
}

TEST_F(MatchRecords, VenuesFollowTheLanguage) {
    EXPECT_EQ(app->cityOfMatch(0), "Warsaw");
    EXPECT_EQ(app->stadiumOfMatch(0), "National Stadium");
    // City and stadium names come from the loaded language, so they change after a switch.
    app->loadLocalizationData("DE");
    EXPECT_EQ(app->cityOfMatch(0), "Warschau");
    EXPECT_EQ(app->stadiumOfMatch(0), "Nationalstadion");
}

TEST_F(MatchRecords, AnUnknownVenueOrMatchHasNoName) {
    EXPECT_EQ(app->cityOfMatch(31), "");
    EXPECT_EQ(app->stadiumOfMatch(-1), "");
    // An unknown or empty Location_ID gives empty names and must not add an entry to locations.
    app->matches->index(0)->SetString("Location_ID", "XXX");
    const int32_t venues = app->locations->count();
    EXPECT_EQ(app->cityOfMatch(0), "");
    EXPECT_EQ(app->stadiumOfMatch(0), "");
    EXPECT_EQ(app->locations->count(), venues);
    app->matches->index(0)->SetString("Location_ID", "");
    EXPECT_EQ(app->cityOfMatch(0), "");
}

TEST_F(MatchRecords, RefereesAndTheShortDateAreEmpty) {
    // Every match has an empty referee, and shortDateWithoutYear is empty too.
    for (int32_t i = 0; i < 31; ++i)
        EXPECT_EQ(app->refereeOfMatch(i), "") << i;
    EXPECT_EQ(app->refereeOfMatch(31), "");
    EXPECT_EQ(app->shortDateWithoutYear(), "");
}

// ---- Stages ----

struct StageNameCase {
    int32_t match;
    // true answers the stage identifier; false answers the language's name for the stage.
    bool raw;
    const char* expected;
};

class StageNames : public QueriesTest, public ::testing::WithParamInterface<StageNameCase> {};

TEST_P(StageNames, AreTheIdentifierOrTheLanguagesName) {
    const StageNameCase& c = GetParam();
    EXPECT_TRUE(app->stageOfMatch(c.match, c.raw).equalsExact(c.expected));
}

// Group matches show only their group's name, rounds show their own name, and positions outside
// the schedule give an empty text either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageNames,
    ::testing::Values(StageNameCase{0, false, "Group A"}, StageNameCase{0, true, "G_A_1"},
                      StageNameCase{17, true, "G_A_5"}, StageNameCase{24, false, "Quater-finals"},
                      StageNameCase{24, true, "R_4_1"}, StageNameCase{28, false, "Semi-finals"},
                      StageNameCase{30, false, "Final"}, StageNameCase{30, true, "R_1_F"},
                      StageNameCase{31, true, ""}, StageNameCase{31, false, ""},
                      StageNameCase{-1, true, ""}));

TEST_F(MatchRecords, ALanguageSwitchChangesOnlyTheStageName) {
    // Mark and colour come from the identifier alone, so only the name follows the switch to DE.
    app->loadLocalizationData("DE");
    EXPECT_EQ(app->stageOfMatch(0, false), "Gruppe A");
    EXPECT_EQ(app->stageOfMatch(0, true), "G_A_1");
    EXPECT_EQ(app->stageLetterOfMatch(0), "A");
    EXPECT_EQ(app->colorOfStage("G_A_1"), pf::Color(0xC80913));
}

TEST_F(MatchRecords, AStageTheLanguageLacksHasNoName) {
    // A stage identifier the language lacks gives an empty name, and the stages count stays the
    // same.
    app->matches->index(3)->SetString("Stage_ID", "Q_X_1");
    const int32_t names = app->stages->count();
    EXPECT_EQ(app->stageOfMatch(3, false), "");
    EXPECT_EQ(app->stages->count(), names);
}

struct MarkCase {
    const char* stage;
    const char* expected;
};

class StageMarks : public QueriesTest, public ::testing::WithParamInterface<MarkCase> {};

// As the cases show: for R_1_T and R_1_F the mark is the last field, otherwise the character after
// the first underscore. Case is kept, and too few fields give empty.
TEST_P(StageMarks, AreOneCharacterOfTheIdentifier) {
    EXPECT_TRUE(app->stageLetterOfStage(GetParam().stage).equalsExact(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageMarks,
                         ::testing::Values(MarkCase{"G_C_5", "C"}, MarkCase{"R_4_2", "4"},
                                           MarkCase{"R_2_1", "2"}, MarkCase{"R_8_3", "8"},
                                           MarkCase{"R_1_T", "T"}, MarkCase{"R_1_F", "F"},
                                           MarkCase{"r_1_f", "f"}, MarkCase{"R_1", ""},
                                           MarkCase{"", ""}, MarkCase{"G_", ""}));

TEST_F(MatchRecords, TheMarkOfAMatchIsItsStagesMark) {
    // Match 26 is a quarter-final, so its mark is 4; match 31 is past the schedule and gives
    // empty.
    EXPECT_EQ(app->stageLetterOfMatch(30), "F");
    EXPECT_EQ(app->stageLetterOfMatch(26), "4");
    EXPECT_EQ(app->stageLetterOfMatch(20), "C");
    EXPECT_EQ(app->stageLetterOfMatch(31), "");
}

struct ColourCase {
    const char* stage;
    uint32_t rgb;
};

class StageColours : public QueriesTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(StageColours, AreTheExactValues) {
    EXPECT_EQ(app->colorOfStage(GetParam().stage).value(), GetParam().rgb) << GetParam().stage;
}

// The colour goes by group letter or round, in upper or lower case alike, and a match's full
// identifier takes its group's or round's colour. R_1 without T or F, an unknown prefix and the
// empty text give 0x000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageColours,
    ::testing::Values(
        ColourCase{"G_A", 0xC80913}, ColourCase{"G_B", 0x835809}, ColourCase{"G_C", 0x025C98},
        ColourCase{"G_D", 0x405E14}, ColourCase{"G_E", 0x3C9CD5}, ColourCase{"G_F", 0x671F7D},
        ColourCase{"G_G", 0xE2701D}, ColourCase{"G_H", 0x002A69}, ColourCase{"R_8", 0x00519D},
        ColourCase{"R_4", 0x42598A}, ColourCase{"R_2", 0x505D82}, ColourCase{"R_1_T", 0x5E5E5E},
        ColourCase{"R_1_F", 0x785900}, ColourCase{"G_B_3", 0x835809}, ColourCase{"R_4_3", 0x42598A},
        ColourCase{"r_1_t", 0x5E5E5E}, ColourCase{"g_a_1", 0xC80913}, ColourCase{"R_1", 0x000000},
        ColourCase{"X_1", 0x000000}, ColourCase{"", 0x000000}));

TEST_F(MatchRecords, AGroupAndItsMatchesShareTheirColour) {
    EXPECT_EQ(app->colorOfStage("G_C"), app->colorOfStage(app->stageOfMatch(4, true)));
    // 0x025C98 split into channels gives 0x02 = 2, 0x5C = 92 and 0x98 = 152.
    EXPECT_EQ(app->colorOfStage("G_C").Red(), 2);
    EXPECT_EQ(app->colorOfStage("G_C").Green(), 92);
    EXPECT_EQ(app->colorOfStage("G_C").Blue(), 152);
}

// ---- Match indexes ----

TEST_F(MatchRecords, TheDateIndexOrdersByKickOffThenStage) {
    // Ordered by kick-off first: match 15 at 18:00 comes before match 14 at 20:45 on the same day,
    // and the same holds for 17 and 16, 23 and 22.
    EXPECT_EQ(order(*app->byDateIndex),
              (std::vector<int32_t>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 14,
                                    17, 16, 18, 19, 20, 21, 23, 22, 24, 25, 26, 27, 28, 29, 30}));
}

TEST_F(MatchRecords, TheStageIndexOrdersGroupsThenRounds) {
    // Groups come first, each group's matches in stage-identifier order, then the rounds. Match 17
    // is G_A_5, so it sits before 16 at places 4 and 5.
    EXPECT_EQ(order(*app->byStageIndex),
              (std::vector<int32_t>{0,  1,  8, 9, 17, 16, 2,  3,  10, 11, 18, 19, 4,  5,  12, 13,
                                    20, 21, 6, 7, 15, 14, 23, 22, 24, 26, 25, 27, 28, 29, 30}));
    EXPECT_EQ(app->byStageIndex->getItem(4)->preSortingIndex, 17);
    EXPECT_EQ(app->byStageIndex->getItem(5)->preSortingIndex, 16);
}

TEST_F(MatchRecords, BothIndexesHoldEveryMatchOnce) {
    for (QRV_ComparableItemsSorter* index : {app->byDateIndex.get(), app->byStageIndex.get()}) {
        std::vector<int32_t> indexes = order(*index);
        // Sorting the positions and comparing them with 0 to 30 proves each match appears exactly
        // once in both indexes.
        std::sort(indexes.begin(), indexes.end());
        std::vector<int32_t> all(31);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(indexes, all);
    }
}

TEST_F(MatchRecords, IndexValuesAreTheKickOffAndTheStage) {
    fixZone(2.0);
    AppQueriesProbe::buildIndexes(*app);
    // The date index compares the kick-off text in the zone fixed at 2.0 followed by the stage
    // identifier. list shows one line per item.
    EXPECT_TRUE(app->byDateIndex->getItem(0)->valueToCompare.StringValue().equalsExact(
        "2012-06-08 18:00:00 G_A_1"));
    const pf::String lines = app->byStageIndex->list();
    EXPECT_TRUE(pf::NthField(lines, "\n", 2).equalsExact("1: G_A_2 (1)"));
}

TEST_F(MatchRecords, TheIndexOrderDoesNotFollowTheZoneOrThePreference) {
    const std::vector<int32_t> byDate = order(*app->byDateIndex);
    // The indexes are rebuilt under four zones with conversion off, and the order must stay the
    // one built at start.
    for (double zone : {-11.0, -4.0, 9.0, 14.0}) {
        fixZone(zone);
        app->pref_ConvertMatchDateToLocalTimezone = false;
        AppQueriesProbe::buildIndexes(*app);
        EXPECT_EQ(order(*app->byDateIndex), byDate) << zone;
        EXPECT_EQ(app->byDateIndex->getItemCount(), 31);
    }
}

TEST_F(MatchRecords, TheIndexesCoverTheFirstThirtyOneMatchesOnly) {
    for (int i = 0; i < 3; ++i) {
        // Three empty records are appended, but the rebuilt indexes still hold only the first 31
        // matches.
        app->matches->AppendDict();
    }
    AppQueriesProbe::buildIndexes(*app);
    EXPECT_EQ(app->byDateIndex->getItemCount(), 31);
    EXPECT_EQ(app->byStageIndex->getItemCount(), 31);
}

}  // namespace
