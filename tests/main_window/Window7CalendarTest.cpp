/*
 * Tests the calendar page's match table. It covers sections by day or by stage under several
 * machine zones and result sets, and what rows and section headers show. It also covers the team
 * filter typed into the search field, double-clicks that open a match, the time-zone switch, cell
 * heights by table width, and a match without a date. CalendarPageTest reads the table through
 * PagesTest::items and reduces it to row counts per section, row cells or match numbers.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "tests/main_window/PagesTest.h"
#include "tests/support/RecordingGraphics.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/toolbar/QRV_UI_SearchField.h"

namespace {

class CalendarPageTest : public PagesTest {
protected:
    // Rows under each section of the calendar.
    std::vector<int> calendarShape() {
        // Each header starts a new count at zero, and each row after it adds one. A row before any
        // header is dropped. For example, spacer, header, row, row, header, row, spacer gives {2,
        // 1}.
        std::vector<int> out;
        for (auto& item : items(*window->TableMatches())) {
            if (pf::isA<MatchesSectionHeaderCell>(item))
                out.push_back(0);
            else if (pf::isA<MatchRowCell>(item) && !out.empty())
                ++out.back();
        }
        return out;
    }
    std::vector<pf::Ref<MatchRowCell>> calendarRows() {
        std::vector<pf::Ref<MatchRowCell>> out;
        for (auto& item : items(*window->TableMatches()))
            if (auto row = pf::tryCast<MatchRowCell>(item)) out.push_back(row);
        return out;
    }
    std::vector<int> rowNumbers() {
        std::vector<int> out;
        // matchNumber is one-based, so the expected lists here run from 1 to 31.
        for (auto& row : calendarRows())
            out.push_back(row->matchNumber);
        return out;
    }
    // As typed: the field raises textChange, which rebuilds the rows.
    void filter(const char* text) { window->TeamFilterField()->setText(text); }
};

// The machine zone's offset in hours given to open, and whether the full-tournament results are
// written.
struct ZoneCase {
    double zone;
    bool full;
};
// GoogleTest finds this overload and uses it to name each parameter in its output.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << "zone " << c.zone << (c.full ? ", full results" : ", default results");
}

class CalendarPage : public CalendarPageTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(CalendarPage, NineteenDaysThenSevenStages) {
    open(GetParam().zone, GetParam().full);
    auto all = items(*window->TableMatches());
    // 52 items: two spacer entries, 19 day headers and 31 match rows.
    ASSERT_EQ(all.size(), 52u);
    // One spacer at both ends: the same cell, 4 high, without a match.
    EXPECT_EQ(all.front(), all.back());
    EXPECT_EQ(all.front()->Height(), 4);
    // The spacer carries no match, so its tag is nil.
    EXPECT_TRUE(all.front()->tag.IsNil());
    EXPECT_EQ(calendarShape(),
              (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(window->ButtonByDate()->value());
    EXPECT_FALSE(window->ButtonByStage()->value());

    window->ButtonByStage_action(*window->ButtonByStage());
    EXPECT_EQ(window->matchesGroupingOrder, 1);
    EXPECT_FALSE(window->ButtonByDate()->value());
    EXPECT_TRUE(window->ButtonByStage()->value());
    // Four groups of six, then four quarter-finals, two semi-finals and the final. That is 2
    // spacers + 7 headers + 31 rows = 40 items.
    EXPECT_EQ(calendarShape(), (std::vector<int>{6, 6, 6, 6, 4, 2, 1}));
    EXPECT_EQ(items(*window->TableMatches()).size(), 40u);

    // Pressing the shown grouping again builds new cells alike.
    window->ButtonByDate_action(*window->ButtonByDate());
    const auto first = items(*window->TableMatches());
    window->ButtonByDate_action(*window->ButtonByDate());
    const auto second = items(*window->TableMatches());
    ASSERT_EQ(first.size(), second.size());
    // Item 1 is the first section header. A different object after the second press shows the
    // cells are built anew, not reused.
    EXPECT_NE(first[1], second[1]);
    EXPECT_EQ(calendarShape().size(), 19u);
}

INSTANTIATE_TEST_SUITE_P(ZonesAndResults, CalendarPage,
                         ::testing::Values(ZoneCase{0.0, false}, ZoneCase{-4.0, true},
                                           ZoneCase{9.0, true}, ZoneCase{-10.0, false}));

TEST_F(CalendarPageTest, CalendarCellsShowTheirMatch) {
    // Conversion is off, so the machine zone of -4 does not move the shown kick-off time.
    open(-4.0, true, false);
    // Match 0, Poland - Greece, 16:00 UTC on 8 June: 18:00 at the tournament's +2.0.
    auto rows = calendarRows();
    ASSERT_EQ(rows.size(), 31u);
    const pf::Ref<MatchRowCell> row = rows[0];
    EXPECT_EQ(row->matchNumber, 1);
    EXPECT_EQ(row->team1.str(), "Poland");
    EXPECT_EQ(row->team2.str(), "Greece");
    EXPECT_EQ(row->time.str(), "18:00");
    EXPECT_EQ(row->stage_or_date.str(), "A");
    EXPECT_EQ(row->stageColor, pf::RGB(0xC8, 0x09, 0x13));
    EXPECT_FALSE(row->result1.isEmpty());
    EXPECT_FALSE(row->city.isEmpty());
    EXPECT_EQ(row->flag1, POL_M());
    EXPECT_EQ(row->flag1_S, POL_S());
    EXPECT_EQ(row->flag2_L, GRE_L());
    // Item 0 is the spacer, so the first section header is item 1.
    auto header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bgColor, pf::RGB(93, 93, 93));
    EXPECT_EQ(header->title, pf::Date(2012, 6, 8, 18, 0, 0, 2.0).LongDate());

    window->ButtonByStage_action(*window->ButtonByStage());
    rows = calendarRows();
    // By stage, the column that held the stage letter shows month/day instead.
    EXPECT_EQ(rows[0]->stage_or_date.str(), "6/8");
    header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(1));
    EXPECT_EQ(header->title.str(), "Group A");
    // The final's own section, band and title.
    header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(37));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bgColor, pf::RGB(0x78, 0x59, 0x00));
    EXPECT_EQ(header->title.str(), "Final");
}

TEST_F(CalendarPageTest, OpenSlotsShowTheirPlaceholders) {
    open(0.0, false);
    auto rows = calendarRows();
    const pf::Ref<MatchRowCell> final = rows.back();
    EXPECT_EQ(final->matchNumber, 31);
    EXPECT_EQ(final->team1.str(), "W29");
    EXPECT_EQ(final->team2.str(), "W30");
    EXPECT_EQ(final->stage_or_date.str(), "F");
    EXPECT_EQ(final->result1.str(), "");
    EXPECT_EQ(final->flag1, unknown_flag_M());
    EXPECT_EQ(final->flag2_S, unknown_flag_S());
    EXPECT_EQ(final->flag1_L, unknown_flag_L());
}

// Text typed into the filter, and the match numbers expected in calendar order.
struct FilterCase {
    const char* text;
    std::vector<int> numbers;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class CalendarFilter : public CalendarPageTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CalendarFilter, RowsOfTheTeamsThatHoldTheText) {
    open(0.0, false);
    filter(GetParam().text);
    EXPECT_EQ(rowNumbers(), GetParam().numbers) << '"' << GetParam().text << '"';
}

// As these cases expect, the filter matches team names regardless of case. Codes such as "ESP" do
// not match, and a trailing space stops "Spain" from matching. " " finds names that contain a
// space, and "W2" finds the placeholders of matches 29 to 31.
INSTANTIATE_TEST_SUITE_P(DefaultResults, CalendarFilter,
                         ::testing::Values(FilterCase{"Spain", {5, 14, 21}},
                                           FilterCase{"sPaIn", {5, 14, 21}}, FilterCase{"ESP", {}},
                                           FilterCase{"Spain ", {}},
                                           FilterCase{" ", {2, 6, 9, 14, 17, 22}},
                                           FilterCase{"W2", {29, 30, 31}}));

TEST_F(CalendarPageTest, AnEmptyFilterShowsEveryMatchAndNoneLeavesTheSpacers) {
    open(0.0, false);
    filter("nothing of that name");
    auto all = items(*window->TableMatches());
    // Without a match, only the spacer is left, the same cell at both ends.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], all[1]);
    filter("");
    EXPECT_EQ(rowNumbers().size(), 31u);
}

TEST_F(CalendarPageTest, FullResultsResolveTheKnockoutForTheFilter) {
    open(0.0, true);
    filter("spain");
    // Spain's group matches and the knockout matches the results put it in.
    const std::vector<int> numbers = rowNumbers();
    // Only Spain's three group matches are pinned. The knockout rows depend on the results, so
    // each remaining row is only checked to hold Spain.
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 3),
              (std::vector<int>{5, 14, 21}));
    for (auto& row : calendarRows())
        EXPECT_TRUE(row->team1.str() == "Spain" || row->team2.str() == "Spain");
}

TEST_F(CalendarPageTest, ADoubleClickOpensTheRowsOrTheSectionsFirstMatch) {
    open(0.0, false);
    filter("Spain");
    window->ButtonByStage_action(*window->ButtonByStage());
    auto table = window->TableMatches();
    // Spacer, section, rows 5, 14, 21, spacer.
    ASSERT_EQ(table->getCellItemCount() >= 6, true);
    // The items are: spacer 0 (opens nothing), the section at 1 (opens its first match, index 4),
    // the row at 3 (match 14, index 13), and spacer 5 (nothing).
    window->TableMatches_cellDoubleClicked(*table, 0);
    window->TableMatches_cellDoubleClicked(*table, 1);
    window->TableMatches_cellDoubleClicked(*table, 3);
    window->TableMatches_cellDoubleClicked(*table, 5);
    EXPECT_EQ(window->shown, (std::vector<int32_t>{4, 13}));
}

TEST_F(CalendarPageTest, TheTimeZoneSwitchMovesEveryKickOffAtOnce) {
    // Machine zone -4 with conversion on, so times start out in the machine's zone.
    open(-4.0, false, true);
    std::vector<std::string> before;
    for (auto& row : calendarRows())
        before.push_back(row->time.str());
    auto box = pf::tryCast<Stage2Cell>(window->Stage2()->getSubViewAtIndex(6));
    ASSERT_TRUE(box);
    // The final's box at -4 shows 14:45. At the tournament's +2, which is 6 hours later, it
    // becomes 20:45.
    EXPECT_EQ(box->time.str(), "14:45");
    const auto cells = items(*window->TableMatches());

    // The user turns the conversion off.
    auto button = window->Option_TimezoneConversionButton();
    // The value is set first, because the action copies the button's state into the preference.
    button->value(false);
    window->Option_TimezoneConversionButton_action(*button);
    EXPECT_FALSE(app->pref_ConvertMatchDateToLocalTimezone);
    // The same cells, every time six hours later; the final's box too.
    EXPECT_EQ(items(*window->TableMatches()), cells);
    const auto rows = calendarRows();
    ASSERT_EQ(rows.size(), before.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The times are in "HH:MM" form. The hour moves six ahead and wraps at 24, so "20:45"
        // becomes "02:45"; the minutes are kept.
        const int hour = std::stoi(before[k].substr(0, 2));
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d:%s", (hour + 6) % 24,
                      before[k].substr(3).c_str());
        EXPECT_EQ(rows[k]->time.str(), expected) << k;
    }
    EXPECT_EQ(box->time.str(), "20:45");
    // The shift keeps all 19 day sections.
    EXPECT_EQ(calendarShape().size(), 19u);
}

TEST_F(CalendarPageTest, CalendarHeightsByTheTablesWidth) {
    open(0.0, false);
    auto table = window->TableMatches();
    struct Case {
        int width, row, section;
    };
    // Below a width of 500, rows are 66 high and sections 20. From 500 up, they are 85 and 24.
    for (const Case c : {Case{499, 66, 20}, Case{500, 85, 24}, Case{1400, 85, 24}}) {
        table->setWidth(c.width);
        // willPaint needs a graphics to paint into. It sets the heights, which are read
        // afterwards.
        pf::testsupport::RecordingGraphics rec(c.width, 100);
        window->TableMatches_willPaint(*table, rec.g(), nullptr);
        EXPECT_EQ(table->defaultRowCellHeight, c.row) << c.width;
        EXPECT_EQ(table->defaultSectionCellHeight, c.section) << c.width;
    }
}

TEST_F(CalendarPageTest, AMatchWithoutADateOpensADaySectionWithoutTitleOrTimes) {
    open(0.0, false);
    // The second match of the first day loses its kick-off.
    app->matches->index(1)->Remove(pf::Variant("Date"));
    window->ButtonByDate_action(*window->ButtonByDate());
    EXPECT_EQ(calendarShape(),
              (std::vector<int>{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
    // Items 1 and 2 are the first day's header and row, and item 3 is the undated section. Its tag
    // is the match index 1.
    auto header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(3));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag.IntegerValue(), 1);
    EXPECT_EQ(header->title.str(), "");
    auto row = pf::tryCast<MatchRowCell>(window->TableMatches()->getCellItem(4));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->matchNumber, 2);
    EXPECT_EQ(row->time.str(), "");
    EXPECT_EQ(row->team1.str(), "Russia");
    window->ButtonByStage_action(*window->ButtonByStage());
    // By stage, the undated match's day column is empty, and the grouping into stages is
    // unchanged.
    EXPECT_EQ(calendarRows()[1]->stage_or_date.str(), "");
    EXPECT_EQ(calendarShape(), (std::vector<int>{6, 6, 6, 6, 4, 2, 1}));
}

TEST_F(CalendarPageTest, EachChangeOfTheFilterTextRebuildsTheRows) {
    open(0.0, false);
    // Calling setText on its own rebuilds the rows; no other call is needed.
    window->TeamFilterField()->setText("Spain");
    EXPECT_EQ(rowNumbers(), (std::vector<int>{5, 14, 21}));
    window->TeamFilterField()->setText("");
    EXPECT_EQ(rowNumbers().size(), 31u);
}

TEST_F(CalendarPageTest, TheTableIsSetUpWhenItOpens) {
    open(0.0, false);
    auto table = window->TableMatches();
    // The table scrolls with the page's ScrollBar1.
    EXPECT_EQ(table->vScrollBar, window->ScrollBar1());
    EXPECT_EQ(table->backgroundImage, Default_desktop_off());
    EXPECT_EQ(table->backgroundImageAlignH, 0);
    EXPECT_EQ(table->backgroundImageAlignV, -1);
    EXPECT_EQ(table->backgroundImageScaleMode, 7);
    // Opening the table sets the wide heights, 85 and 24.
    window->TableMatches_Open(*table);
    EXPECT_EQ(table->defaultRowCellHeight, 85);
    EXPECT_EQ(table->defaultSectionCellHeight, 24);
}

}  // namespace
