/*
 * Checks how a table files cells into named panels and shows one panel at a time. Cells added
 * while a panel id is current are stored under that panel, and they reach the displayed list only
 * when showPanel is called for that panel. empty and emptyPanel drop the stored cells and leave no
 * panel current. The second half checks addRows: short lists are made at once, while a long first
 * list is made as layout brings rows near the view, yet its content height, alternation and
 * selection behave as if every row existed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using viewstest::PanelTable;

// A named cell, to tell the shown cells apart.
pf::Ref<QRV_UI_TableCellView> cell(const char* name) {
    auto c = pf::make<QRV_UI_TableCellView>();
    // The name goes in the tag so that shown() can read it back with StringValue and tell the
    // cells apart.
    c->tag = name;
    return c;
}

// The tags of the shown cells, in order.
std::vector<std::string> shown(PanelTable& t) {
    std::vector<std::string> out;
    // Walks only the displayed cells, not those filed under panels that are not shown.
    for (int i = 0; i < t.getCellItemCount(); ++i) {
        out.push_back(t.getCellItem(i)->tag.StringValue().c_str());
    }
    return out;
}

// As the main window builds a match: one scorers row, three event rows.
struct Detail {
    PanelTable table;
    Detail() {
        // Passing false clears without repainting, so the refresh counter is still 0 when each
        // test starts.
        table.empty(false);
        table.setCurrentPanelId("scorers");
        table.addRow(cell("scorers"));
        table.setCurrentPanelId("events");
        table.addRow(cell("e1"));
        table.addRow(cell("e2"));
        // e3 is filed as a section rather than a row, so the layout test below sees it 24 high
        // instead of 48.
        table.addSection(cell("e3"));
    }
};

TEST(MultiPanelTable, CellsAreFiledNotShownUntilTheirPanelIs) {
    Detail d;
    // Filing alone displays nothing, and the current panel id is the one set last.
    EXPECT_EQ(d.table.getCellItemCount(), 0);
    EXPECT_EQ(d.table.getCurrentPanelId(), "events");
    d.table.showPanel("events", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
    // Only the true argument repaints, which gives exactly one refresh here.
    EXPECT_EQ(d.table.refreshes, 1);
    d.table.showPanel("scorers", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"scorers"}));
    EXPECT_EQ(d.table.getCurrentPanelId(), "scorers");
}

TEST(MultiPanelTable, WithoutACurrentPanelNothingIsFiled) {
    PanelTable table;
    // No panel id has been set yet, so this cell is stored nowhere.
    table.addRow(cell("lost"));
    table.setCurrentPanelId("events");
    table.addRow(cell("kept"));
    // emptyPanel drops "kept" and leaves no panel current, so the next addRow is lost as well.
    table.emptyPanel("events", false);
    table.addRow(cell("lost after emptyPanel"));
    table.setCurrentPanelId("events");
    table.showPanel("events", false);
    // Showing "events" again finds its stored cells gone, because emptyPanel dropped "kept".
    EXPECT_TRUE(shown(table).empty());
    // empty also clears the current panel id, so "lost after empty" has no panel to go to.
    table.empty(false);
    table.addRow(cell("lost after empty"));
    table.showPanel("events", false);
    EXPECT_TRUE(shown(table).empty());
}

TEST(MultiPanelTable, AnEmptyIdKeepsTheCurrentPanel) {
    Detail d;
    // An empty id changes nothing, so e4 joins the events panel after e3.
    d.table.setCurrentPanelId("");
    d.table.addRow(cell("e4"));
    d.table.showPanel("events", false);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
}

TEST(MultiPanelTable, APanelMadeCurrentWithoutCellsShowsAnEmptyTable) {
    Detail d;
    d.table.showPanel("events", false);
    // Naming a new current panel is enough for showPanel to know it, so the table shows an empty
    // list instead of keeping the events cells.
    d.table.setCurrentPanelId("formations");
    d.table.showPanel("formations", false);
    EXPECT_TRUE(shown(d.table).empty());
}

TEST(MultiPanelTable, AnUnknownPanelKeepsTheDisplayButStillRepaints) {
    Detail d;
    d.table.showPanel("events", false);
    // "statistics" was never made current, so the display and the current id stay on events, but
    // the true argument still causes one repaint.
    d.table.showPanel("statistics", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(d.table.getCurrentPanelId(), "events");
    EXPECT_EQ(d.table.refreshes, 1);
}

TEST(MultiPanelTable, ShowingTwiceShowsEachCellOnce) {
    Detail d;
    d.table.showPanel("events", false);
    // A second show replaces the displayed list instead of appending to it, so there are still
    // three cells.
    d.table.showPanel("events", false);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
}

TEST(MultiPanelTable, ACellFiledIntoTheShownPanelWaitsForTheNextShow) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.addRow(cell("e4"));
    // The display is a snapshot taken by showPanel, so e4 waits in the panel until the next show.
    EXPECT_EQ(d.table.getCellItemCount(), 3);
    d.table.showPanel("events", false);
    EXPECT_EQ(d.table.getCellItemCount(), 4);
}

TEST(MultiPanelTable, SelectionSurvivesASwitchAndTheRowsAlternateByTheirPlace) {
    Detail d;
    d.table.setBounds(0, 0, 300, 400);
    d.table.showPanel("events", false);
    // Index 1 is e2; the selection is kept on the cell object, so it is still set after scorers is
    // shown and events is shown again.
    d.table.clickCell(1);
    d.table.showPanel("scorers", false);
    d.table.layoutIfNeeded();
    d.table.showPanel("events", false);
    d.table.layoutIfNeeded();
    auto e2 = pf::cast<QRV_UI_TableCellView>(d.table.getCellItem(1));
    EXPECT_TRUE(e2->selected);
    // Alternation follows the position in the displayed list: e2 is at index 1, an odd place, so
    // it alternates.
    EXPECT_TRUE(e2->alternateBackground);
    // Rows default to 48 high and sections to 24, so e1 spans 0..48, e2 48..96, and e3 starts at
    // 96 with height 24.
    EXPECT_EQ(d.table.rect(2), "0,96 300x24");  // e3 was filed as a section
}

TEST(MultiPanelTable, EmptyThenShowShowsNothing) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.empty(true);
    // empty(true) repaints once; the later shows pass false and add nothing to the count.
    EXPECT_EQ(d.table.refreshes, 1);
    d.table.showPanel("events", false);
    d.table.showPanel("scorers", false);
    EXPECT_TRUE(shown(d.table).empty());
    EXPECT_EQ(d.table.getCurrentPanelId(), "");
}

TEST(MultiPanelTable, EmptyingAPanelNotShownClearsTheDisplayAndLeavesNoPanelCurrent) {
    Detail d;
    d.table.showPanel("events", false);
    // Emptying a panel that is not shown still clears the display, and events keeps its three
    // stored cells.
    d.table.emptyPanel("scorers", false);
    EXPECT_TRUE(shown(d.table).empty());
    EXPECT_EQ(d.table.getCurrentPanelId(), "");
    d.table.showPanel("scorers", false);
    EXPECT_TRUE(shown(d.table).empty());
    d.table.showPanel("events", false);
    EXPECT_EQ(shown(d.table).size(), 3u);
}

TEST(MultiPanelTable, EmptyingAnUnknownPanelKeepsTheDisplay) {
    Detail d;
    d.table.showPanel("events", false);
    // Even an unknown panel id clears the current panel, but the display stays and the true
    // argument repaints once.
    d.table.emptyPanel("statistics", true);
    EXPECT_EQ(shown(d.table).size(), 3u);
    EXPECT_EQ(d.table.getCurrentPanelId(), "");
    EXPECT_EQ(d.table.refreshes, 1);
}

// ---- Rows made on demand

// A panel holding a cell, then `count` rows made on demand (each tagged with its number, the rows
// made counted), then a cell, in a table 300 x 240 with rows 24 high.
struct RowList {
    PanelTable table;
    int made = 0;
    explicit RowList(int count) {
        table.setBounds(0, 0, 300, 240);
        table.defaultRowCellHeight = 24;
        table.setCurrentPanelId("events");
        table.addRow(cell("before"));
        // The factory gets the row's number k from 0 up to count - 1 and counts each call in made,
        // so the tests can see how many rows were actually built.
        table.addRows(count, [this](int k) {
            ++made;
            auto row = pf::make<QRV_UI_TableCellView>();
            row->tag = k;
            return row;
        });
        table.addRow(cell("after"));
    }
    // Scrolls to the content row y and lays the table out as a paint does.
    void scrollTo(int y) {
        table.scrollPositionY = y;
        // Setting needLayout makes layoutIfNeeded recompute, so rows are placed for the new scroll
        // position.
        table.needLayout = true;
        table.layoutIfNeeded();
    }
    // The cell under the view point (10, y).
    pf::Ref<QRV_UI_View> at(int y) {
        // The point is in view coordinates, so it is offset by the scroll position; at scroll 0, y
        // 30 lands on row 0, which spans 24..48.
        return table.getCellItem(table.findSubViewIndexByPoint(10, y));
    }
    // The numbers of the rows shown, in order.
    std::vector<int> rowsShown() {
        std::vector<int> out;
        for (int i = 0; i < table.getCellItemCount(); ++i) {
            const pf::Variant tag = table.getCellItem(i)->tag;
            // Only the made rows carry Int32 tags; "before" and "after" carry strings and are
            // skipped.
            if (tag.type() == pf::Variant::Type::Int32) out.push_back(tag.IntegerValue());
        }
        return out;
    }
};

TEST(MultiPanelTable, AShortListIsMadeAndFiledAtOnce) {
    // 256 rows are still made inside the constructor, while the 100000 rows below are not.
    for (int count : {3, 256}) {
        RowList list(count);
        EXPECT_EQ(list.made, count);
        list.table.showPanel("events", false);
        // Plus two for the "before" and "after" cells around the rows.
        EXPECT_EQ(list.table.getCellItemCount(), count + 2);
        EXPECT_EQ(list.rowsShown().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list.rowsShown().back(), count - 1);
    }
}

TEST(MultiPanelTable, ALongListMakesOnlyTheRowsNearTheViewYetScrollsAsAWhole) {
    RowList list(100000);
    // A long list makes no row until a layout needs one.
    EXPECT_EQ(list.made, 0);
    list.table.showPanel("events", false);
    list.scrollTo(0);
    // The single layout at scroll 0 builds only the rows near a 240-high view, far fewer than
    // 100000.
    EXPECT_LT(list.made, 300);
    EXPECT_LT(list.table.getCellItemCount(), 300);
    // Both cells, and every row 24 high: 24 + 100000 * 24 + 24.
    EXPECT_EQ(viewstest::text(*list.table.contentSizeRect), "0,0 300x2400048");
    // y 30 is past "before" (0..24), inside row 0.
    EXPECT_EQ(list.at(30)->tag.IntegerValue(), 0);

    // Row 49999 stands at 24 + 49999 * 24.
    list.scrollTo(1200000);
    // Row k starts at 24 + k * 24, so y 0 at scroll 1200000 is the top of row 49999; y 239 is
    // content 1200239, and (1200239 - 24) / 24 = 50008.
    EXPECT_EQ(list.at(0)->tag.IntegerValue(), 49999);
    EXPECT_EQ(list.at(239)->tag.IntegerValue(), 50008);
    EXPECT_EQ(viewstest::text(*list.table.contentSizeRect), "0,0 300x2400048");
    EXPECT_LT(list.table.getCellItemCount(), 300);
    // made counts every call to the factory over all layouts, so the bound grows with each scroll.
    EXPECT_LT(list.made, 600);

    // Scrolls to the last 240 points: "after" occupies 2400024..2400048, and row 99999 occupies
    // 2400000..2400024.
    list.scrollTo(2400048 - 240);
    EXPECT_EQ(list.at(239)->tag.StringValue(), "after");
    EXPECT_EQ(list.at(215)->tag.IntegerValue(), 99999);
    EXPECT_EQ(list.rowsShown().back(), 99999);
    EXPECT_LT(list.made, 900);
}

TEST(MultiPanelTable, TheRowsOfALongListAlternateAsIfAllWereShown) {
    // "before" is cell 0, row k cell k + 1 and "after" cell 1001 or 1002.
    for (const auto& [count, afterAlternates] : {std::pair{1000, true}, std::pair{1001, false}}) {
        RowList list(count);
        list.table.showPanel("events", false);
        for (int y : {0, 12000, 12024, 23832, 6000}) {
            list.scrollTo(y);
            for (int i = 0; i < list.table.getCellItemCount(); ++i) {
                auto cell = pf::cast<QRV_UI_TableCellView>(list.table.getCellItem(i));
                const pf::Variant tag = cell->tag;
                if (tag.type() == pf::Variant::Type::Int32) {
                    // Row k is cell k + 1, which is an odd place exactly when k is even, so even
                    // rows alternate wherever the scroll stands.
                    EXPECT_EQ(cell->alternateBackground, tag.IntegerValue() % 2 == 0) << y;
                } else if (tag.type() == pf::Variant::Type::String &&
                           tag.StringValue() == "after") {
                    // With 1000 rows "after" is cell 1001, an odd place, and alternates; with 1001
                    // rows it is cell 1002 and does not.
                    EXPECT_EQ(cell->alternateBackground, afterAlternates) << count << " " << y;
                }
            }
        }
    }
}

TEST(MultiPanelTable, ARowOfALongListKeepsItsSelectionOutOfViewUntilAnotherIsClicked) {
    RowList list(100000);
    list.table.showPanel("events", false);
    list.scrollTo(0);
    auto third = list.at(80);
    // At scroll 0, rows 0, 1 and 2 span 24..48, 48..72 and 72..96, so y 80 is row 2.
    ASSERT_EQ(third->tag.IntegerValue(), 2);
    list.table.clickCell(list.table.findSubViewIndexByPoint(10, 80));
    EXPECT_TRUE(third->selected);
    list.scrollTo(1200000);
    list.scrollTo(0);
    // Scrolling away and back returns the same cell object for row 2, still selected.
    EXPECT_EQ(list.at(80), third);
    EXPECT_TRUE(third->selected);

    list.scrollTo(1200000);
    // Selecting row 49999 is a single selection, so it clears row 2 even though row 2 is out of
    // view.
    list.table.clickCell(list.table.findSubViewIndexByPoint(10, 0));
    EXPECT_TRUE(list.at(0)->selected);
    list.scrollTo(0);
    EXPECT_FALSE(list.at(80)->selected);
}

TEST(MultiPanelTable, ASecondLongListOfAPanelIsMadeAtOnce) {
    RowList list(300);
    EXPECT_EQ(list.made, 0);
    // The table's only list of 300 rows is built lazily; this second list of the same panel is
    // made inside addRows, all 300 at once.
    list.table.addRows(300, [&list](int) {
        ++list.made;
        return pf::make<QRV_UI_TableCellView>();
    });
    EXPECT_EQ(list.made, 300);
}

TEST(MultiPanelTable, EmptyingDropsALongList) {
    RowList list(100000);
    list.table.showPanel("events", false);
    list.scrollTo(0);
    list.table.empty(false);
    // After empty, no panel is current and the stored rows are gone, so showing events displays
    // nothing.
    list.table.showPanel("events", false);
    EXPECT_TRUE(shown(list.table).empty());
    RowList other(100000);
    other.table.showPanel("events", false);
    // emptyPanel drops the lazily made list as well; making events current again finds it empty.
    other.table.emptyPanel("events", false);
    other.table.setCurrentPanelId("events");
    other.table.showPanel("events", false);
    EXPECT_TRUE(shown(other.table).empty());
}

}  // namespace
