#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using viewstest::PanelTable;

// A named cell, to tell the shown cells apart.
pf::Ref<QRV_UI_TableCellView> cell(const char* name) {
    auto c = pf::make<QRV_UI_TableCellView>();
    c->tag = name;
    return c;
}

// The tags of the shown cells, in order.
std::vector<std::string> shown(PanelTable& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.getCellItemCount(); ++i) {
        out.push_back(t.getCellItem(i)->tag.StringValue().c_str());
    }
    return out;
}

// As the main window builds a match: one scorers row, three event rows.
struct Detail {
    PanelTable table;
    Detail() {
        table.empty(false);
        table.setCurrentPanelId("scorers");
        table.addRow(cell("scorers"));
        table.setCurrentPanelId("events");
        table.addRow(cell("e1"));
        table.addRow(cell("e2"));
        table.addSection(cell("e3"));
    }
};

TEST(MultiPanelTable, CellsAreFiledNotShownUntilTheirPanelIs) {
    Detail d;
    EXPECT_EQ(d.table.getCellItemCount(), 0);
    EXPECT_EQ(d.table.getCurrentPanelId(), "events");
    d.table.showPanel("events", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(d.table.refreshes, 1);
    d.table.showPanel("scorers", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"scorers"}));
    EXPECT_EQ(d.table.getCurrentPanelId(), "scorers");
}

TEST(MultiPanelTable, WithoutACurrentPanelNothingIsFiled) {
    PanelTable table;
    table.addRow(cell("lost"));
    table.setCurrentPanelId("events");
    table.addRow(cell("kept"));
    table.emptyPanel("events", false);
    table.addRow(cell("lost after emptyPanel"));
    table.setCurrentPanelId("events");
    table.showPanel("events", false);
    EXPECT_TRUE(shown(table).empty());
    table.empty(false);
    table.addRow(cell("lost after empty"));
    table.showPanel("events", false);
    EXPECT_TRUE(shown(table).empty());
}

TEST(MultiPanelTable, AnEmptyIdKeepsTheCurrentPanel) {
    Detail d;
    d.table.setCurrentPanelId("");
    d.table.addRow(cell("e4"));
    d.table.showPanel("events", false);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
}

TEST(MultiPanelTable, APanelMadeCurrentWithoutCellsShowsAnEmptyTable) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.setCurrentPanelId("formations");
    d.table.showPanel("formations", false);
    EXPECT_TRUE(shown(d.table).empty());
}

TEST(MultiPanelTable, AnUnknownPanelKeepsTheDisplayButStillRepaints) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.showPanel("statistics", true);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(d.table.getCurrentPanelId(), "events");
    EXPECT_EQ(d.table.refreshes, 1);
}

TEST(MultiPanelTable, ShowingTwiceShowsEachCellOnce) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.showPanel("events", false);
    EXPECT_EQ(shown(d.table), (std::vector<std::string>{"e1", "e2", "e3"}));
}

TEST(MultiPanelTable, ACellFiledIntoTheShownPanelWaitsForTheNextShow) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.addRow(cell("e4"));
    EXPECT_EQ(d.table.getCellItemCount(), 3);
    d.table.showPanel("events", false);
    EXPECT_EQ(d.table.getCellItemCount(), 4);
}

TEST(MultiPanelTable, SelectionSurvivesASwitchAndTheRowsAlternateByTheirPlace) {
    Detail d;
    d.table.setBounds(0, 0, 300, 400);
    d.table.showPanel("events", false);
    d.table.clickCell(1);
    d.table.showPanel("scorers", false);
    d.table.layoutIfNeeded();
    d.table.showPanel("events", false);
    d.table.layoutIfNeeded();
    auto e2 = pf::cast<QRV_UI_TableCellView>(d.table.getCellItem(1));
    EXPECT_TRUE(e2->selected);
    EXPECT_TRUE(e2->alternateBackground);
    EXPECT_EQ(d.table.rect(2), "0,96 300x24");  // e3 was filed as a section
}

TEST(MultiPanelTable, EmptyThenShowShowsNothing) {
    Detail d;
    d.table.showPanel("events", false);
    d.table.empty(true);
    EXPECT_EQ(d.table.refreshes, 1);
    d.table.showPanel("events", false);
    d.table.showPanel("scorers", false);
    EXPECT_TRUE(shown(d.table).empty());
    EXPECT_EQ(d.table.getCurrentPanelId(), "");
}

TEST(MultiPanelTable, EmptyingAPanelNotShownClearsTheDisplayAndLeavesNoPanelCurrent) {
    Detail d;
    d.table.showPanel("events", false);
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
    d.table.emptyPanel("statistics", true);
    EXPECT_EQ(shown(d.table).size(), 3u);
    EXPECT_EQ(d.table.getCurrentPanelId(), "");
    EXPECT_EQ(d.table.refreshes, 1);
}

}  // namespace
