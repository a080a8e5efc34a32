/*
 * Checks the single-list table: how cells stack from the top as wide as the table, which height
 * each gets from its own Height, its kind's default or the cell before, how rows alternate by
 * place, and how clicks select cells and raise the table's events. The Stack fixture provides four
 * cells of each kind, and the selection cases run the same clicks under different selection flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/RecordingGraphics.h"
#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using viewstest::Table;
using viewstest::viewAt;

// A table 624 wide holding a spacer of Height 4, a section and two rows.
struct Stack {
    Table table;
    std::vector<pf::Ref<QRV_UI_TableCellView>> cells;
    Stack() {
        // The stacked rects show that a row is 48 high and a section 24 high unless the test
        // changes the defaults.
        table.setBounds(0, 0, 624, 300);
        auto spacer = pf::make<QRV_UI_TableCellView>();
        spacer->setHeight(4);
        // addItem files a cell with no kind; its own Height of 4 is used as given.
        table.addItem(spacer);
        auto section = pf::make<QRV_UI_TableCellView>();
        table.addSection(section);
        auto row1 = pf::make<QRV_UI_TableCellView>();
        auto row2 = pf::make<QRV_UI_TableCellView>();
        table.addRow(row1);
        table.addRow(row2);
        cells = {spacer, section, row1, row2};
    }
    // Lays out first, because rect(i) reports the bounds recorded at the last layout.
    std::vector<std::string> rects() {
        table.layoutIfNeeded();
        std::vector<std::string> out;
        for (int i = 0; i < table.getCellItemCount(); ++i)
            out.push_back(table.rect(i));
        return out;
    }
    // Reads the flags from the kept cell objects, not from the table, in the order spacer,
    // section, row1, row2.
    std::vector<bool> alternates() const {
        std::vector<bool> out;
        for (const auto& c : cells)
            out.push_back(c->alternateBackground);
        return out;
    }
};

TEST(Table, ACellStartsWithoutKindOrSize) {
    QRV_UI_TableCellView cell;
    // -1 marks a cell with no kind, and -1 sizes mean it has no own width or height.
    EXPECT_EQ(cell.cellType, -1);
    EXPECT_FALSE(cell.alternateBackground);
    EXPECT_EQ(cell.Width(), -1);
    EXPECT_EQ(cell.Height(), -1);
}

TEST(Table, CellsStackFromTheTopAsWideAsTheTableAndAlternate) {
    Stack s;
    // Each top is the previous top plus the previous height: 0 + 4 = 4, 4 + 24 = 28, 28 + 48 = 76.
    EXPECT_EQ(s.rects(),
              (std::vector<std::string>{"0,0 624x4", "0,4 624x24", "0,28 624x48", "0,76 624x48"}));
    // Alternation depends only on the place: odd indexes alternate, whatever the cell's kind.
    EXPECT_EQ(s.alternates(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(s.cells[0]->cellType, -1);
    EXPECT_EQ(s.cells[1]->cellType, 1);
    EXPECT_EQ(s.cells[2]->cellType, 0);
    EXPECT_EQ(s.table.getCellItemCount(), 4);
}

struct HeightCase {
    const char* name;
    // A kind of -1 files through addItem, 0 through addRow and 1 through addSection; an own Height
    // of -1 means none.
    std::vector<std::pair<int, int>> cells;  // kind (-1, 0, 1) and own Height
    std::vector<std::string> rects;
};

class Heights : public testing::TestWithParam<HeightCase> {};

TEST_P(Heights, OwnHeightOrTheDefaultOfTheKind) {
    Table table;
    table.setBounds(0, 0, 100, 300);
    table.defaultRowCellHeight = 40;
    table.defaultSectionCellHeight = 20;
    for (auto [kind, height] : GetParam().cells) {
        auto cell = pf::make<QRV_UI_TableCellView>();
        cell->setHeight(height);
        // Left 33 never shows up in the rects: every cell is placed at x 0.
        cell->setLeft(33);  // never read by the table
        if (kind == 0) table.addRow(cell);
        if (kind == 1) table.addSection(cell);
        if (kind == -1) table.addItem(cell);
    }
    table.layoutIfNeeded();
    std::vector<std::string> rects;
    for (int i = 0; i < table.getCellItemCount(); ++i)
        rects.push_back(table.rect(i));
    EXPECT_EQ(rects, GetParam().rects);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Heights,
    testing::Values(HeightCase{"OwnHeightWins", {{0, 30}, {0, -1}}, {"0,0 100x30", "0,30 100x40"}},
                    HeightCase{"ZeroIsAHeight", {{1, 0}, {1, -1}}, {"0,0 100x0", "0,0 100x20"}},
                    HeightCase{"NoKindFollowsTheCellBefore",
                               {{1, -1}, {-1, -1}, {0, -1}, {-1, -5}},
                               {"0,0 100x20", "0,20 100x20", "0,40 100x40", "0,80 100x40"}},
                    HeightCase{
                        "NoKindFirstIsEmpty", {{-1, -1}, {0, -1}}, {"0,0 100x0", "0,0 100x40"}}),
    [](const auto& info) { return info.param.name; });

TEST(Table, AViewThatIsNoCellFollowsTheCellBeforeAndNeverFails) {
    Table table;
    table.setBounds(0, 0, 100, 300);
    table.addRow(pf::make<QRV_UI_TableCellView>());
    // A plain view has its x and width replaced; with no Height of its own it takes the 48 of the
    // row before it.
    table.addItem(viewAt(5, 5, 7, -1));
    // An own Height of 12 is used; it follows the cell above at 48 + 48 = 96.
    table.addItem(viewAt(5, 5, 7, 12));
    table.layoutIfNeeded();
    EXPECT_EQ(table.rect(1), "0,48 100x48");
    EXPECT_EQ(table.rect(2), "0,96 100x12");
}

TEST(Table, NilCellsAreRefused) {
    Table table;
    table.addRow(nullptr);
    table.addSection(nullptr);
    table.addItem(nullptr);
    EXPECT_EQ(table.getCellItemCount(), 0);
}

TEST(Table, DefaultHeightsSetInWillPaintCountInThatPaint) {
    Stack s;
    auto log = std::make_shared<std::vector<std::string>>();
    s.table.willPaint.bind(
        [&](pf::Graphics&, const pf::Ref<QRV_UI_Rect>&) { s.table.defaultRowCellHeight = 60; });
    pf::testsupport::RecordingGraphics g(624, 300);
    s.table.drawIntoGraphics(&g.g());
    EXPECT_EQ(s.table.rect(3), "0,88 624x60");
}

TEST(Table, AnEmptyTableHasNoCellsAndPaintsBackgroundAndBorderOnly) {
    Stack s;
    s.table.empty(false);
    EXPECT_EQ(s.table.getCellItemCount(), 0);
    // An index past the end gives nil rather than failing.
    EXPECT_FALSE(s.table.getCellItem(0));
    pf::testsupport::RecordingGraphics g(624, 300);
    s.table.drawIntoGraphics(&g.g());
    // One FillRect for the background and four DrawLines for the border, with no cell drawn.
    EXPECT_EQ(g.calls("FillRect").size(), 1u);
    EXPECT_EQ(g.calls("DrawLine").size(), 4u);
    s.table.addRow(pf::make<QRV_UI_TableCellView>());
    EXPECT_EQ(s.table.getCellItemCount(), 1);
}

// Every event a table raises, in order.
struct Events {
    std::vector<std::string> log;
    explicit Events(QRV_UI_ScrollViewTable& table) {
        table.cellClicked.bind(
            [this](int i) { log.push_back("cellClicked " + std::to_string(i)); });
        table.cellDoubleClicked.bind(
            [this](int i) { log.push_back("cellDoubleClicked " + std::to_string(i)); });
    }
};

TEST(Table, ClickCellSelectsRepaintsAndReportsTheCell) {
    Stack s;
    Events e(s.table);
    s.table.clickCell(2);
    EXPECT_TRUE(s.cells[2]->selected);
    // Each click repaints once.
    EXPECT_EQ(s.table.refreshes, 1);
    s.table.clickCell(3);
    EXPECT_FALSE(s.cells[2]->selected);
    EXPECT_TRUE(s.cells[3]->selected);
    // A second click on the selected cell clears it, because selection toggles by default.
    s.table.clickCell(3);
    EXPECT_FALSE(s.cells[3]->selected);
    s.table.doubleClickCell(1);
    EXPECT_EQ(e.log, (std::vector<std::string>{"cellClicked 2", "cellClicked 3", "cellClicked 3",
                                               "cellDoubleClicked 1"}));
    // A double click reports the cell but does not select it.
    EXPECT_FALSE(s.cells[1]->selected);
}

TEST(Table, AnIndexOutsideTheTableDoesNothing) {
    Stack s;
    Events e(s.table);
    // -1, 4 and 100 all fall outside the four cells, so the table raises no event and does not
    // repaint.
    for (int index : {-1, 4, 100}) {
        s.table.clickCell(index);
        s.table.doubleClickCell(index);
    }
    EXPECT_TRUE(e.log.empty());
    EXPECT_EQ(s.table.refreshes, 0);
}

TEST(Table, TheScrollViewsClickEventsAreTheTablesOwn) {
    Table table;
    // The scroll view's own click events are reported as sealed; the table reports clicks through
    // cellClicked and cellDoubleClicked.
    EXPECT_TRUE(table.QRV_UI_ScrollView::subViewClicked.sealed());
    EXPECT_TRUE(table.QRV_UI_ScrollView::subViewDoubleClicked.sealed());
}

struct SelectionCase {
    const char* name;
    bool multiple;
    bool toggle;
    std::vector<int> clicks;
    std::vector<bool> selected;  // of the four cells afterwards
};

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, FollowsTheRules) {
    const auto& c = GetParam();
    Stack s;
    s.table.allowMultipleSelection = c.multiple;
    s.table.toggleSelection = c.toggle;
    for (int i : c.clicks)
        s.table.clickCell(i);
    std::vector<bool> selected;
    for (const auto& cell : s.cells)
        selected.push_back(cell->selected);
    EXPECT_EQ(selected, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Selection,
    testing::Values(
        SelectionCase{"Single", false, true, {2}, {false, false, true, false}},
        SelectionCase{"SingleMoves", false, true, {2, 3}, {false, false, false, true}},
        SelectionCase{"SecondClickClears", false, true, {2, 2}, {false, false, false, false}},
        SelectionCase{"NoToggleKeeps", false, false, {2, 2}, {false, false, true, false}},
        SelectionCase{"MultipleFlipsEach", true, true, {1, 3, 1}, {false, false, false, true}},
        SelectionCase{"MultipleNoToggle", true, false, {1, 3, 1}, {false, true, false, true}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
