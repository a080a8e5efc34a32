/*
 * Checks CalendarGrouping::entries, which flattens the matches into a list of Entry values. A
 * section entry heads a day or a stage, and the entries after it are that section's match rows.
 * The helpers count rows per section and in total, and collect the matchIndex of rows and of
 * sections. The Calendar fixture runs against the QueriesTest app, and TearDown resets the zone
 * that fixZone set. KickOff::of, which gives the kick-off texts of one match, is checked under the
 * same zone setups.
 */
#include "main_window/CalendarGrouping.h"

#include <string>
#include <vector>

#include "main_window/KickOff.h"
#include "platform/core/Date.h"
#include "tests/app/QueriesTestSupport.h"

namespace {

using Entry = CalendarGrouping::Entry;

// Rows under each section, top to bottom.
std::vector<int> rowsPerSection(const std::vector<Entry>& entries) {
    // Rows before the first section are counted nowhere, because out is still empty then; a
    // section with no rows shows as 0.
    std::vector<int> out;
    for (const Entry& e : entries) {
        if (e.section)
            out.push_back(0);
        else if (!out.empty())
            ++out.back();
    }
    return out;
}

int rowCount(const std::vector<Entry>& entries) {
    int n = 0;
    for (const Entry& e : entries)
        n += e.section ? 0 : 1;
    return n;
}

std::vector<int> rowMatches(const std::vector<Entry>& entries) {
    std::vector<int> out;
    for (const Entry& e : entries)
        if (!e.section) out.push_back(e.matchIndex);
    return out;
}

std::vector<int> sectionMatches(const std::vector<Entry>& entries) {
    std::vector<int> out;
    for (const Entry& e : entries)
        if (e.section) out.push_back(e.matchIndex);
    return out;
}

class Calendar : public QueriesTest {
protected:
    void TearDown() override {
        // Resets the zone before the base teardown so that a zone from fixZone does not reach the
        // next test.
        pf::Date::setZone({});
        QueriesTest::TearDown();
    }
    std::vector<Entry> byDay(const pf::String& filter = "") {
        return CalendarGrouping::entries(*app, CalendarGrouping::ByDay, filter);
    }
    std::vector<Entry> byStage(const pf::String& filter = "") {
        return CalendarGrouping::entries(*app, CalendarGrouping::ByStage, filter);
    }
};

struct ScheduleCase {
    double zone;
    bool convert;
    bool fullResults;
};
void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << "zone " << c.zone << (c.convert ? " converted" : " at +2")
        << (c.fullResults ? ", full" : "");
}

class CalendarSchedule : public Calendar, public ::testing::WithParamInterface<ScheduleCase> {};

// For each of the six cases of zone, conversion switch and results file, the grouping must stay at
// 19 days holding 31 matches and 7 stages of 6, 6, 6, 6, 4, 2 and 1.
TEST_P(CalendarSchedule, NineteenDaysAndSevenStagesOfThirtyOneMatches) {
    const ScheduleCase c = GetParam();
    fixZone(c.zone);
    app->pref_ConvertMatchDateToLocalTimezone = c.convert;
    // Swaps in the full results file, so results must not change how matches are grouped.
    if (c.fullResults) useResultsFile(qtest::fullResultsPath());

    const std::vector<Entry> days = byDay();
    EXPECT_EQ(rowsPerSection(days).size(), 19u);
    EXPECT_EQ(rowCount(days), 31);
    EXPECT_EQ(rowsPerSection(days),
              (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
    // Every day's band is the neutral grey.
    for (const Entry& e : days) {
        if (e.section) {
            // Unlike stage bands, every day band has the same colour.
            EXPECT_EQ(e.bgColor, pf::RGB(93, 93, 93));
        }
    }

    const std::vector<Entry> stages = byStage();
    EXPECT_EQ(rowsPerSection(stages), (std::vector<int>{6, 6, 6, 6, 4, 2, 1}));
    EXPECT_EQ(rowCount(stages), 31);
    // Each stage band is the colour of its stage, the final's own for the last section.
    std::vector<pf::Color> bands;
    for (const Entry& e : stages)
        if (e.section) bands.push_back(e.bgColor);
    EXPECT_EQ(bands, (std::vector<pf::Color>{pf::RGB(0xC8, 0x09, 0x13), pf::RGB(0x83, 0x58, 0x09),
                                             pf::RGB(2, 92, 152), pf::RGB(64, 94, 20),
                                             pf::RGB(0x42, 0x59, 0x8A), pf::RGB(0x50, 0x5D, 0x82),
                                             pf::RGB(0x78, 0x59, 0x00)}));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, CalendarSchedule,
    ::testing::Values(ScheduleCase{0.0, true, false}, ScheduleCase{-4.0, true, false},
                      ScheduleCase{9.0, true, true}, ScheduleCase{9.0, false, false},
                      ScheduleCase{-4.0, true, true}, ScheduleCase{0.0, false, true}));

TEST_F(Calendar, RowsFollowTheKickOffsAndSectionsTheirFirstMatch) {
    fixZone(0.0);
    app->pref_ConvertMatchDateToLocalTimezone = true;
    const std::vector<Entry> days = byDay();
    const std::vector<int> rows = rowMatches(days);
    // Day rows run in match-index order; each stage section carries the index of its stage's first
    // match, for example 24 for the fifth stage.
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(rows.end() - 3, rows.end()), (std::vector<int>{28, 29, 30}));
    EXPECT_EQ(sectionMatches(byStage()), (std::vector<int>{0, 2, 4, 6, 24, 28, 30}));
}

TEST_F(Calendar, KickOffsEitherSideOfLocalMidnightFallOnTwoDays) {
    // 16:00 and 18:45 UTC on the first day are 21:30 and 00:15 at +5.5.
    fixZone(5.5);
    app->pref_ConvertMatchDateToLocalTimezone = true;
    const std::vector<Entry> days = byDay();
    // The second match moves to its own local day: 20 days, one row on the first, and the second
    // section standing for match 1.
    EXPECT_EQ(rowsPerSection(days).size(), 20u);
    EXPECT_EQ(rowsPerSection(days)[0], 1);
    EXPECT_EQ(sectionMatches(days)[1], 1);
    // At the tournament's +2.0 the zone does not matter.
    app->pref_ConvertMatchDateToLocalTimezone = false;
    // Without conversion the grouping falls back to the 19 days.
    EXPECT_EQ(rowsPerSection(byDay()).size(), 19u);
}

struct FilterCase {
    const char* filter;
    std::vector<int> rows;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.filter << '"';
}

class CalendarFilter : public Calendar, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CalendarFilter, ShowsOnlyTheMatchesOfTeamsWhoseNamesHoldTheText) {
    fixZone(0.0);
    const FilterCase c = GetParam();
    // Rows come out in byStage order, so each expected vector pins the order as well as the set of
    // matches.
    EXPECT_EQ(rowMatches(byStage(c.filter)), c.rows) << "filter \"" << c.filter << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    DefaultResults, CalendarFilter,
    ::testing::Values(
        // Spain plays G_C_1, G_C_4 and G_C_5: match indexes 4, 13 and 20.
        FilterCase{"Spain", {4, 13, 20}}, FilterCase{"spain", {4, 13, 20}},
        FilterCase{"SPAIN", {4, 13, 20}},
        // Codes are not searched.
        FilterCase{"ESP", {}},
        // A trailing blank needs a blank after the letters.
        FilterCase{"Spain ", {}},
        // A blank finds "Czech Republic" (group A) and "Republic of Ireland" (group C).
        FilterCase{" ", {1, 8, 16, 5, 13, 21}},
        // Open slots are matched by their placeholders.
        FilterCase{"W2", {28, 29, 30}}, FilterCase{"1A", {24}}, FilterCase{"nowhere", {}}));

TEST_F(Calendar, AFilteredSectionStandsForItsFirstShownMatch) {
    fixZone(0.0);
    const std::vector<Entry> stages = byStage("Spain");
    // Of the stages, only the one with a shown row remains, and its section stands for match 4,
    // the first row shown.
    ASSERT_EQ(sectionMatches(stages), (std::vector<int>{4}));
    const std::vector<Entry> days = byDay("Spain");
    EXPECT_EQ(rowsPerSection(days), (std::vector<int>{1, 1, 1}));
    // Each of the three day sections holds one row, so each section's match equals its row's
    // match.
    EXPECT_EQ(sectionMatches(days), rowMatches(days));
}

TEST_F(Calendar, AnotherOrderShowsNothing) {
    // Order values other than the two named ones, such as 2 and -1, give an empty list.
    EXPECT_TRUE(CalendarGrouping::entries(*app, 2, "").empty());
    EXPECT_TRUE(CalendarGrouping::entries(*app, -1, "").empty());
}

TEST_F(Calendar, KickOffTextsInTheChosenZone) {
    fixZone(-4.0);
    // Match 0 kicks off at 16:00 UTC on 8 June 2012.
    app->pref_ConvertMatchDateToLocalTimezone = false;
    // Without conversion the time is shown at the tournament's +2, so a 16:00 UTC kick-off reads
    // 18:00 even at zone -4.
    KickOff k = KickOff::of(*app, 0);
    EXPECT_TRUE(k.dated);
    EXPECT_EQ(k.shortTime.str(), "18:00");
    EXPECT_EQ(k.monthDay.str(), "6/8");
    app->pref_ConvertMatchDateToLocalTimezone = true;
    k = KickOff::of(*app, 0);
    // Converted to -4, 16:00 UTC becomes 12:00 on the same day.
    EXPECT_EQ(k.shortTime.str(), "12:00");
    // 18:45 UTC on 8 June is 03:45 on the 9th at +9.
    fixZone(9.0);
    k = KickOff::of(*app, 1);
    EXPECT_EQ(k.shortTime.str(), "03:45");
    EXPECT_EQ(k.monthDay.str(), "6/9");
    EXPECT_EQ(k.day, 9);
}

TEST_F(Calendar, AMatchWithoutADateHasEmptyTexts) {
    // Index 31 is one past the 31 scheduled matches (0 to 30), so it has no date and all its texts
    // are empty.
    const KickOff k = KickOff::of(*app, 31);
    EXPECT_FALSE(k.dated);
    EXPECT_EQ(k.shortDate.str(), "");
    EXPECT_EQ(k.longDate.str(), "");
    EXPECT_EQ(k.shortTime.str(), "");
    EXPECT_EQ(k.monthDay.str(), "");
    // Two kick-offs without a date, 31 and -1, count as the same day, while a dated one does not.
    EXPECT_TRUE(k.sameDay(KickOff::of(*app, -1)));
    EXPECT_FALSE(k.sameDay(KickOff::of(*app, 0)));
}

}  // namespace
