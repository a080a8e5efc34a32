/*
 * Drives Window7's matches calendar, group tables, knockout bracket and language refresh through
 * the Pages fixture, checking the cells each page builds. SetUp points resources at the test
 * folder and makes the data folder. open() fixes the machine zone, optionally writes the full
 * results fixture, builds and opens the App, and sets the zone-conversion preference, and only
 * then creates the window, so its cells reflect all of these. TearDown closes the window and
 * resets the zone hook and resources path so later tests do not inherit them. Helpers flatten a
 * scroll table into its cell items, count rows per calendar section, and drive the team filter by
 * firing its change handler by hand; PagesWindow records double-click requests instead of opening
 * a detail view.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Date.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "platform/io/KnownFolder.h"
#include "ui/canvas/QRV_UI_BaseButton.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/RecordingGraphics.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

namespace {

// The window, with the matches it was asked to show.
class PagesWindow : public Window7 {
public:
    // Overrides the detail view so a double-click only appends the requested index; tests compare
    // this list, e.g. {4, 13} for match numbers 5 and 14.
    void showDetailOfMatch(int32_t matchIndex) override { shown.push_back(matchIndex); }
    std::vector<int32_t> shown;
};

// Reads from the fixtures folder fixed at build time; open(..., true) writes this text as
// results.xml before the App is built.
std::string fullResults() {
    return apptest::readFile(std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml");
}

class Pages : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set before any App is built in open(); TearDown resets it to an empty path.
        pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
        // Made ahead of open(), which may write results.xml through file().
        std::filesystem::create_directories(dataDir());
    }
    void TearDown() override {
        // window stays null when a test fails before open(), hence the check.
        if (window) window->Close();
        // An empty hook undoes the fixed zone set by open().
        pf::Date::setZone({});
        pf::KnownFolder::setResourcesPath("");
        AppTest::TearDown();
    }
    // The application loaded, at a fixed machine zone, then the window opened.
    void open(double zone, bool full, bool convert = true) {
        // The hook ignores the instant it is given, so every date in the run gets the same offset,
        // e.g. -4.0 hours, whatever its season.
        pf::Date::setZone([zone](int64_t) { return zone; });
        // Only the full case writes a results file, and it does so before the App is built and
        // opened; otherwise no results file is written here.
        if (full) apptest::writeFile(file("results.xml"), fullResults());
        app = std::make_unique<class App>();
        app->Event_Open();
        // Set after Event_Open, so it overrides whatever the open loaded, and before the window
        // exists, so the window's first cells use it.
        app->pref_ConvertMatchDateToLocalTimezone = convert;
        window = pf::Window::create<PagesWindow>();
    }
    // Walks every cell position and keeps only non-null items; the same spacer cell can appear
    // twice, at both ends.
    std::vector<pf::Ref<QRV_UI_View>> items(QRV_UI_ScrollViewTable& table) {
        std::vector<pf::Ref<QRV_UI_View>> out;
        for (int32_t p = 0; p < table.getCellItemCount(); ++p)
            if (auto item = table.getCellItem(p)) out.push_back(item);
        return out;
    }
    // Rows under each section of the calendar.
    std::vector<int> calendarShape() {
        // Each section header opens a new count at 0 and each match row adds 1 to the last count;
        // spacers and any row before the first header are skipped. Header, row, row, header, row
        // gives {2, 1}.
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
        // Keeps only match rows, in table order, dropping spacers and headers.
        std::vector<pf::Ref<MatchRowCell>> out;
        for (auto& item : items(*window->TableMatches()))
            if (auto row = pf::tryCast<MatchRowCell>(item)) out.push_back(row);
        return out;
    }
    std::vector<int> rowNumbers() {
        // matchNumber is one above the match index, e.g. match 0 shows as 1.
        std::vector<int> out;
        for (auto& row : calendarRows())
            out.push_back(row->matchNumber);
        return out;
    }
    void filter(const char* text) {
        // setText alone does not run the window's handler, so the test fires
        // TeamFilterField_textChange itself right after.
        window->TeamFilterField()->setText(text);
        window->TeamFilterField_textChange(*window->TeamFilterField());
    }
    // Set by open(); null until then, which TearDown allows for.
    pf::Ref<PagesWindow> window;
};

// One calendar run: the fixed machine zone in hours and whether the full results fixture is
// loaded.
struct ZoneCase {
    double zone;
    bool full;
};

class CalendarPage : public Pages, public ::testing::WithParamInterface<ZoneCase> {};

// The 52 items are 2 spacer entries, 19 date headers and 31 rows (twelve days of 2 plus seven days
// of 1). By stage there are 7 headers over the same 31 rows, giving 40. The shape must not move
// with the zone or the results file.
TEST_P(CalendarPage, NineteenDaysThenSevenStages) {
    open(GetParam().zone, GetParam().full);
    auto all = items(*window->TableMatches());
    ASSERT_EQ(all.size(), 52u);
    // One spacer at both ends: the same cell, 4 high, without a match.
    EXPECT_EQ(all.front(), all.back());
    EXPECT_EQ(all.front()->Height(), 4);
    EXPECT_TRUE(all.front()->tag.IsNil());
    EXPECT_EQ(calendarShape(),
              (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(window->ButtonByDate()->value());
    EXPECT_FALSE(window->ButtonByStage()->value());

    // Switching grouping flips both toggle buttons, sets matchesGroupingOrder to 1 and rebuilds
    // the table.
    window->ButtonByStage_action(*window->ButtonByStage());
    EXPECT_EQ(window->matchesGroupingOrder, 1);
    EXPECT_FALSE(window->ButtonByDate()->value());
    EXPECT_TRUE(window->ButtonByStage()->value());
    EXPECT_EQ(calendarShape(), (std::vector<int>{6, 6, 6, 6, 4, 2, 1}));
    EXPECT_EQ(items(*window->TableMatches()).size(), 40u);

    // Pressing the shown grouping again builds new cells alike.
    window->ButtonByDate_action(*window->ButtonByDate());
    // Index 1 is the first section header; comparing it across two presses shows the second press
    // built fresh cells rather than reusing them.
    const auto first = items(*window->TableMatches());
    window->ButtonByDate_action(*window->ButtonByDate());
    const auto second = items(*window->TableMatches());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first[1], second[1]);
    EXPECT_EQ(calendarShape().size(), 19u);
}

// The zones include a negative, a positive and a quarter-hour offset, mixed with and without full
// results, and all are expected to give the same 19-day shape.
INSTANTIATE_TEST_SUITE_P(ZonesAndResults, CalendarPage,
                         ::testing::Values(ZoneCase{0.0, false}, ZoneCase{-4.0, true},
                                           ZoneCase{9.0, true}, ZoneCase{5.75, false}));

TEST_F(Pages, CalendarCellsShowTheirMatch) {
    // Conversion is off, so times show at the tournament's offset even though the machine zone is
    // -4.0.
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
    EXPECT_EQ(row->stageColor, pf::RGB(216, 10, 20));
    EXPECT_FALSE(row->result1.isEmpty());
    EXPECT_FALSE(row->city.isEmpty());
    EXPECT_EQ(row->flag1, POL_M());
    EXPECT_EQ(row->flag1_S, POL_S());
    EXPECT_EQ(row->flag2_L, GRE_L());
    // Item 0 is the spacer, so the first header sits at 1.
    auto header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bgColor, pf::RGB(163, 163, 163));
    // The header title is the long date of the first kick-off at +2.0, built with the same Date
    // API.
    EXPECT_EQ(header->title, pf::Date(2012, 6, 8, 18, 0, 0, 2.0).LongDate());

    // By stage, the row's corner shows the date, 6/8, instead of the group letter.
    window->ButtonByStage_action(*window->ButtonByStage());
    rows = calendarRows();
    EXPECT_EQ(rows[0]->stage_or_date.str(), "6/8");
    header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(1));
    EXPECT_EQ(header->title.str(), "Group A");
    // The final's own section, band and title.
    header = pf::tryCast<MatchesSectionHeaderCell>(window->TableMatches()->getCellItem(37));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bgColor, pf::RGB(250, 186, 0));
    EXPECT_EQ(header->title.str(), "Final");
}

TEST_F(Pages, OpenSlotsShowTheirPlaceholders) {
    // Without results, the final's slots keep the bracket placeholders W29 and W30, an empty
    // result and the unknown flag at all three sizes.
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

// A filter text and the match numbers whose rows must remain, in table order.
struct FilterCase {
    const char* text;
    std::vector<int> numbers;
};

class CalendarFilter : public Pages, public ::testing::WithParamInterface<FilterCase> {};

// Runs on the default results, where knockout slots hold placeholders such as W25, so only text in
// those names can match there.
TEST_P(CalendarFilter, RowsOfTheTeamsThatHoldTheText) {
    open(0.0, false);
    filter(GetParam().text);
    EXPECT_EQ(rowNumbers(), GetParam().numbers) << '"' << GetParam().text << '"';
}

// Matching is case-insensitive on the shown team name: sPaIn equals Spain, while the code ESP and
// a trailing space match nothing. A lone space keeps only rows whose names contain a space, and W2
// catches the placeholders of matches 29 to 31.
INSTANTIATE_TEST_SUITE_P(DefaultResults, CalendarFilter,
                         ::testing::Values(FilterCase{"Spain", {5, 14, 21}},
                                           FilterCase{"sPaIn", {5, 14, 21}},
                                           FilterCase{"ESP", {}}, FilterCase{"Spain ", {}},
                                           FilterCase{" ", {2, 6, 9, 14, 17, 22}},
                                           FilterCase{"W2", {29, 30, 31}}));

TEST_F(Pages, AnEmptyFilterShowsEveryMatchAndNoneLeavesTheSpacers) {
    open(0.0, false);
    // With no row left, only the spacer remains, listed at both ends.
    filter("nothing of that name");
    auto all = items(*window->TableMatches());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], all[1]);
    // An empty text lifts the filter and brings back all 31 rows.
    filter("");
    EXPECT_EQ(rowNumbers().size(), 31u);
}

TEST_F(Pages, FullResultsResolveTheKnockoutForTheFilter) {
    // With full results the knockout slots hold real teams, so Spain may match rows past the group
    // stage. The first three must still be its group matches 5, 14 and 21, and every kept row must
    // name Spain.
    open(0.0, true);
    filter("spain");
    // Spain's group matches and the knockout matches the results put it in.
    const std::vector<int> numbers = rowNumbers();
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 3), (std::vector<int>{5, 14, 21}));
    for (auto& row : calendarRows())
        EXPECT_TRUE(row->team1.str() == "Spain" || row->team2.str() == "Spain");
}

TEST_F(Pages, ADoubleClickOpensTheRowsOrTheSectionsFirstMatch) {
    open(0.0, false);
    filter("Spain");
    // By stage the filtered table is spacer 0, Spain's group header 1, rows 2 to 4 for matches 5,
    // 14 and 21, and spacer 5. Spacers open nothing, the header opens its first match (index 4)
    // and row 3 opens match 14 (index 13).
    window->ButtonByStage_action(*window->ButtonByStage());
    auto table = window->TableMatches();
    // Spacer, section, rows 5, 14, 21, spacer.
    ASSERT_EQ(table->getCellItemCount() >= 6, true);
    window->TableMatches_cellDoubleClicked(*table, 0);
    window->TableMatches_cellDoubleClicked(*table, 1);
    window->TableMatches_cellDoubleClicked(*table, 3);
    window->TableMatches_cellDoubleClicked(*table, 5);
    EXPECT_EQ(window->shown, (std::vector<int32_t>{4, 13}));
}

TEST_F(Pages, TheTimeZoneSwitchMovesEveryKickOffAtOnce) {
    // Opens at -4.0 with conversion on, so kick-offs show six hours earlier than at the
    // tournament's +2.0.
    open(-4.0, false, true);
    std::vector<std::string> before;
    for (auto& row : calendarRows())
        before.push_back(row->time.str());
    // Subview 6 is the final's box in the bracket.
    auto box = pf::tryCast<Stage2Cell>(window->Stage2()->getSubViewAtIndex(6));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->time.str(), "14:45");
    // Kept to prove that the switch rewrites texts in the existing cells rather than building new
    // ones.
    const auto cells = items(*window->TableMatches());

    app->pref_ConvertMatchDateToLocalTimezone = false;
    window->updateUILanguage();
    // The same cells, every time six hours later; the final's box too.
    EXPECT_EQ(items(*window->TableMatches()), cells);
    const auto rows = calendarRows();
    ASSERT_EQ(rows.size(), before.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Each time reads as HH:MM; the expected one adds six hours, wraps past midnight and keeps
        // the minutes, e.g. 20:45 becomes 02:45.
        const int hour = std::stoi(before[k].substr(0, 2));
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d:%s", (hour + 6) % 24,
                      before[k].substr(3).c_str());
        EXPECT_EQ(rows[k]->time.str(), expected) << k;
    }
    EXPECT_EQ(box->time.str(), "20:45");
    // The day sections stay at 19 after the shift.
    EXPECT_EQ(calendarShape().size(), 19u);
}

TEST_F(Pages, GroupTablesInDrawOrderWithStandingRows) {
    // The 22 items are 2 spacer entries, 4 group headers and 16 team rows. Group g's header sits
    // at 1 + 5g and its rows at 2 + 5g to 5 + 5g, e.g. group C's header at 11 and its rows at 12
    // to 15.
    open(0.0, false);
    auto all = items(*window->TableGroups());
    ASSERT_EQ(all.size(), 22u);
    EXPECT_EQ(all.front(), all.back());
    EXPECT_EQ(all.front()->Height(), 4);
    const char* groups[] = {"G_A", "G_B", "G_C", "G_D"};
    const char* names[] = {"Group A", "Group B", "Group C", "Group D"};
    for (int g = 0; g < 4; ++g) {
        auto header = pf::tryCast<GroupsSectionHeaderCell>(all[1 + 5 * g]);
        ASSERT_TRUE(header) << g;
        EXPECT_EQ(header->tag.StringValue().str(), groups[g]);
        EXPECT_EQ(header->groupName.str(), names[g]);
        EXPECT_EQ(header->mp.str(), "MP");
        EXPECT_EQ(header->pt.str(), "Pts");
        for (int t = 0; t < 4; ++t) {
            auto row = pf::tryCast<GroupRowCell>(all[2 + 5 * g + t]);
            ASSERT_TRUE(row) << g << " " << t;
            // Each row borrows its group's colour; without results every count is 0.
            EXPECT_EQ(row->stageColor, header->groupColor);
            EXPECT_EQ(row->mp, 0);
            EXPECT_EQ(row->pt, 0);
        }
    }
    auto first = pf::tryCast<GroupRowCell>(all[2]);
    EXPECT_EQ(first->tag.StringValue().str(), "POL");
    EXPECT_EQ(first->team.str(), "Poland");
    EXPECT_EQ(first->flag_M, POL_M());
    // Group A's colour is the same red as its first calendar row's.
    EXPECT_EQ(pf::tryCast<GroupsSectionHeaderCell>(all[1])->groupColor, pf::RGB(216, 10, 20));
}

TEST_F(Pages, GroupRowsKeepTheirTeamsAndCountFullResults) {
    // Full results fill every group match, so the played counts add up to 48.
    open(0.0, true);
    auto all = items(*window->TableGroups());
    ASSERT_EQ(all.size(), 22u);
    int played = 0;
    for (auto& item : all)
        if (auto row = pf::tryCast<GroupRowCell>(item)) played += row->mp;
    // Sixteen teams, three matches each.
    EXPECT_EQ(played, 48);
    // Standing order: points never rise down a group.
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t)
            EXPECT_GE(pf::tryCast<GroupRowCell>(all[2 + 5 * g + t])->pt,
                      pf::tryCast<GroupRowCell>(all[3 + 5 * g + t])->pt);
}

TEST_F(Pages, GroupHeightsByTheTablesWidth) {
    // The row and section heights are chosen in the willPaint handler, so each width is painted
    // once onto a recording surface. Widths under 680 give 30/26, 680 to 849 give 40/32, and 850
    // and up give 70/42; the cases sit on each edge.
    open(0.0, false);
    auto table = window->TableGroups();
    struct Case {
        int width, row, section;
    };
    for (const Case c : {Case{600, 30, 26}, Case{679, 30, 26}, Case{680, 40, 32},
                         Case{849, 40, 32}, Case{850, 70, 42}, Case{1400, 70, 42}}) {
        table->setWidth(c.width);
        pf::testsupport::RecordingGraphics rec(c.width, 100);
        window->TableGroups_willPaint(*table, rec.g(), nullptr);
        EXPECT_EQ(table->defaultRowCellHeight, c.row) << c.width;
        EXPECT_EQ(table->defaultSectionCellHeight, c.section) << c.width;
    }
}

TEST_F(Pages, CalendarHeightsByTheTablesWidth) {
    // Calendar widths under 500 give rows of 66 and sections of 20; 500 and up give 85 and 24.
    open(0.0, false);
    auto table = window->TableMatches();
    struct Case {
        int width, row, section;
    };
    for (const Case c : {Case{499, 66, 20}, Case{500, 85, 24}, Case{1400, 85, 24}}) {
        table->setWidth(c.width);
        pf::testsupport::RecordingGraphics rec(c.width, 100);
        window->TableMatches_willPaint(*table, rec.g(), nullptr);
        EXPECT_EQ(table->defaultRowCellHeight, c.row) << c.width;
        EXPECT_EQ(table->defaultSectionCellHeight, c.section) << c.width;
    }
}

TEST_F(Pages, TheBracketsSevenBoxesInStageOrder) {
    // The boxes run through the quarter-finals as tags 24, 26, 25 and 27, then the semi-finals 28
    // and 29 and the final 30. Each box's match number is its tag plus 1, and its mark reads 4, 2
    // or F.
    open(0.0, false);
    auto view = window->Stage2();
    ASSERT_EQ(view->getSubViewCount(), 7);
    const int tags[] = {24, 26, 25, 27, 28, 29, 30};
    const char* teams1[] = {"1A", "1C", "1B", "1D", "W25", "W26", "W29"};
    const char* teams2[] = {"2B", "2D", "2A", "2C", "W27", "W28", "W30"};
    const char* marks[] = {"4", "4", "4", "4", "2", "2", "F"};
    for (int k = 0; k < 7; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box) << k;
        EXPECT_EQ(box->tag.IntegerValue(), tags[k]);
        EXPECT_EQ(box->matchNumber, tags[k] + 1);
        EXPECT_EQ(box->team1.str(), teams1[k]);
        EXPECT_EQ(box->team2.str(), teams2[k]);
        EXPECT_EQ(box->stage_or_date.str(), marks[k]);
        EXPECT_EQ(box->result1.str(), "");
        EXPECT_EQ(box->flag1_M, unknown_flag_M());
        EXPECT_FALSE(box->city.isEmpty());
        // A double-click sends the box's tag, so shown ends up in box order, not match order.
        window->Stage2_subViewDoubleClicked(*view, k);
    }
    EXPECT_EQ(window->shown, (std::vector<int32_t>{24, 26, 25, 27, 28, 29, 30}));
    // Outside the boxes nothing opens.
    window->shown.clear();
    // An index past the last box or below zero opens nothing.
    window->Stage2_subViewDoubleClicked(*view, 7);
    window->Stage2_subViewDoubleClicked(*view, -1);
    EXPECT_TRUE(window->shown.empty());
}

TEST_F(Pages, TheBracketShowsTheTeamsOfFullResults) {
    // Full results put real teams, results and flags in every box, so no slot keeps a W
    // placeholder.
    open(0.0, true);
    auto view = window->Stage2();
    for (int k = 0; k < 7; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box);
        EXPECT_NE(box->team1.str().substr(0, 1), "W") << k;
        EXPECT_FALSE(box->result1.isEmpty()) << k;
        EXPECT_NE(box->flag1_M, unknown_flag_M()) << k;
    }
}

// Every shown text of the window's controls by name (labels, fields, button captions), and the
// title.
std::map<std::string, std::string> shownTexts(Window7& w) {
    // Tries each designed control as a label, then a button, then a field; controls of other kinds
    // leave no entry. The title goes under the key (title).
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
    // The control's name, as controlDesigns() lists it.
    const char* control;
    // Key looked up with getLocalizedString.
    const char* key;
    // True for labels that show the text followed by a colon.
    bool colon;
};
// Each entry is checked against the App's current strings and then dropped from the comparison, so
// whatever is left must be unchanged.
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
void giveLanguageMenu(Window7& w, class App& app) {
    // Each item is titled Language plus the id and carries the id as its tag; the refresh picks
    // the menu caption by this tag, case ignored, as the missing-key test shows.
    auto menu = pf::make<pf::MenuItem>();
    for (int32_t k = 0; k < app.LanguageDataDict.Count(); ++k) {
        auto item = pf::make<pf::MenuItem>(pf::String("Language ") + app.LanguageDataDict.Key(k));
        item->Tag = pf::Variant(app.LanguageDataDict.Key(k));
        menu->Append(item);
    }
    w.Option_LanguageMenu()->popupMenu = menu;
}

// Each of the 27 languages is loaded after English. The refresh must then set the owned captions,
// the language label with a colon, the credits and the menu caption, and leave every other text
// and the title as before.
TEST_F(Pages, EveryLanguageChangesTheRoutinesCaptionsAndNothingElse) {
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
        // loadLocalizationData must also switch the current language id, which the menu caption
        // follows.
        ASSERT_TRUE(app->pref_CurrentLanguageID == id);
        window->updateUILanguage();
        auto after = shownTexts(*window);
        for (const OwnedText& o : kOwnedTexts) {
            const pf::String text = app->getLocalizedString(o.key);
            EXPECT_EQ(after[o.control], (o.colon ? text + ":" : text).str()) << id.str();
            // Dropping checked entries leaves only the texts the refresh must not touch.
            after.erase(o.control);
        }
        EXPECT_EQ(after["Option_LanguageLabel"], (app->currentLanguageLabel + ":").str());
        EXPECT_EQ(after["Option_LanguageCreditsLabel"], app->currentLanguageCredits.str());
        EXPECT_EQ(after["Option_LanguageMenu"], ("Language " + id).str());
        for (const char* own : {"Option_LanguageLabel", "Option_LanguageCreditsLabel",
                                "Option_LanguageMenu"})
            after.erase(own);
        // Everything else as it was, the title included.
        for (const auto& [name, text] : after)
            EXPECT_EQ(text, before.at(name)) << id.str() << " " << name;
        ++languages;
    }
    EXPECT_EQ(languages, 27);
}

TEST_F(Pages, AMissingKeyShowsTheKeyAndTheMenuIgnoresCase) {
    open(0.0, false);
    giveLanguageMenu(*window, *app);
    // Without the key, the caption falls back to the key itself, while other captions still load.
    app->uiStrings->Remove(pf::Variant("kStatsPaneTitle"));
    // A lowercase id still selects the EN menu item; an unknown id leaves the caption empty.
    app->pref_CurrentLanguageID = "en";
    window->updateUILanguage();
    EXPECT_EQ(window->ToolbarButtonDetail_Statistics()->caption().str(), "kStatsPaneTitle");
    EXPECT_EQ(window->ToolbarButtonDetail_Events()->caption().str(), "Events");
    EXPECT_EQ(window->Option_LanguageMenu()->caption().str(), "Language EN");
    app->pref_CurrentLanguageID = "XX";
    window->updateUILanguage();
    EXPECT_EQ(window->Option_LanguageMenu()->caption().str(), "");
}

TEST_F(Pages, TheRefreshKeepsThePageAndTheCells) {
    open(0.0, false);
    // The options page shows as panel 4; two refreshes in a row must keep it and reuse every cell
    // of both tables.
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
