/*
 * Checks the groups page's table as the window builds it after the PagesTest fixture's open call,
 * reading its cells by position. Opened with false, every count is zero. Opened with true, the
 * played results are summed and their order within each group is checked. Other tests cover a
 * language change, a group the standing lacks, row heights by width and the table's first setup.
 */
#include "tests/main_window/PagesTest.h"

#include "assets/PictureAccessors.h"
#include "tests/support/RecordingGraphics.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"

namespace {

using GroupsPage = PagesTest;

// Item k as a team row. at() throws std::out_of_range past the end, and callers test the Ref with
// ASSERT_TRUE, so a header or spacer at k must give a false one.
pf::Ref<GroupRowCell> rowAt(const std::vector<pf::Ref<QRV_UI_View>>& all, std::size_t k) {
    return pf::tryCast<GroupRowCell>(all.at(k));
}

// The 22 items are the spacer, then for each group g a header at 1 + 5g and rows at 2 + 5g to 5 +
// 5g, then the spacer again. For g = 2 the header is item 11 and the rows are 12 to 15.
TEST_F(GroupsPage, AHeaderAndFourRowsPerGroupBetweenOneSpacer) {
    open(0.0, false);
    const auto all = items(*window->TableGroups());
    ASSERT_EQ(all.size(), 22u);
    // The same spacer cell stands at both ends.
    EXPECT_EQ(all.front(), all.back());
    EXPECT_EQ(all.front()->Height(), 4);
    EXPECT_TRUE(all.front()->tag.IsNil());
    const char* ids[] = {"G_A", "G_B", "G_C", "G_D"};
    const char* names[] = {"Group A", "Group B", "Group C", "Group D"};
    const pf::Color colours[] = {pf::RGB(0xC8, 0x09, 0x13), pf::RGB(0x83, 0x58, 0x09),
                                 pf::RGB(2, 92, 152), pf::RGB(64, 94, 20)};
    for (int g = 0; g < 4; ++g) {
        auto header = pf::tryCast<GroupsSectionHeaderCell>(all[1 + 5 * g]);
        ASSERT_TRUE(header) << g;
        EXPECT_EQ(header->cellType, 1);
        EXPECT_EQ(header->tag.StringValue().str(), ids[g]);
        EXPECT_EQ(header->groupName.str(), names[g]);
        EXPECT_EQ(header->groupColor, colours[g]);
        EXPECT_EQ(header->mp.str(), "MP");
        EXPECT_EQ(header->mw.str(), "W");
        EXPECT_EQ(header->md.str(), "D");
        EXPECT_EQ(header->ml.str(), "L");
        EXPECT_EQ(header->gf.str(), "GF");
        EXPECT_EQ(header->ga.str(), "GA");
        EXPECT_EQ(header->pt.str(), "Pts");
        for (int t = 0; t < 4; ++t) {
            auto row = rowAt(all, 2 + 5 * g + t);
            ASSERT_TRUE(row) << g << " " << t;
            EXPECT_EQ(row->cellType, 0);
            EXPECT_EQ(row->stageColor, colours[g]);
            EXPECT_EQ(row->mp + row->mw + row->md + row->ml + row->gf + row->ga + row->pt, 0);
        }
    }
    // Group A in the default standing's order: Poland, Greece, Russia, Czech Republic.
    const char* codes[] = {"POL", "GRE", "RUS", "CZE"};
    const char* teams[] = {"Poland", "Greece", "Russia", "Czech Republic"};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(rowAt(all, 2 + t)->tag.StringValue().str(), codes[t]);
        EXPECT_EQ(rowAt(all, 2 + t)->team.str(), teams[t]);
    }
    EXPECT_EQ(rowAt(all, 2)->flag_S, POL_S());
    EXPECT_EQ(rowAt(all, 2)->flag_M, POL_M());
    EXPECT_EQ(rowAt(all, 2)->flag_L, POL_L());
}

TEST_F(GroupsPage, FullResultsCountTheGroupStageInStandingOrder) {
    open(0.0, true);
    const auto all = items(*window->TableGroups());
    ASSERT_EQ(all.size(), 22u);
    int played = 0, goalsFor = 0, goalsAgainst = 0;
    for (const auto& item : all) {
        if (auto row = pf::tryCast<GroupRowCell>(item)) {
            played += row->mp;
            goalsFor += row->gf;
            goalsAgainst += row->ga;
            EXPECT_EQ(row->mw + row->md + row->ml, row->mp) << row->team.str();
            // Two wins and a draw give 3 × 2 + 1 = 7 points.
            EXPECT_EQ(row->pt, 3 * row->mw + row->md) << row->team.str();
        }
    }
    // Sixteen teams of three matches each; every goal scored is conceded once.
    EXPECT_EQ(played, 48);
    EXPECT_EQ(goalsFor, goalsAgainst);
    // Points never rise down a group: row 2 + 5g + t is compared against row 3 + 5g + t for t from
    // 0 to 2.
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t)
            EXPECT_GE(rowAt(all, 2 + 5 * g + t)->pt, rowAt(all, 3 + 5 * g + t)->pt) << g << t;
}

// Updating with true after the DE data loads must rename in place. The items stay the same, the
// Group A header shows the stages text for G_A instead of the English name, and the points are
// kept.
TEST_F(GroupsPage, ALanguageChangeRenamesAndKeepsTheRows) {
    open(0.0, true);
    const auto before = items(*window->TableGroups());
    const int32_t points = rowAt(before, 2)->pt;
    app->loadLocalizationData("DE");
    window->updateGroupsTable(true);
    const auto after = items(*window->TableGroups());
    EXPECT_EQ(after, before);
    EXPECT_EQ(pf::tryCast<GroupsSectionHeaderCell>(after[1])->groupName.str(),
              app->stages->textIfAny("G_A").str());
    EXPECT_NE(pf::tryCast<GroupsSectionHeaderCell>(after[1])->groupName.str(), "Group A");
    EXPECT_EQ(rowAt(after, 2)->pt, points);
}

// Without G_B, rebuilding leaves 22 − 5 = 17 items, so the Group C header moves from item 11 to
// item 6. The standing's count stays the same through both build and update.
TEST_F(GroupsPage, AGroupTheStandingLacksGetsNothingAndNothingIsAdded) {
    open(0.0, false);
    app->standing->Remove(pf::Variant("G_B"));
    const int32_t standingEntries = app->standing->count();
    window->buildGroupsTable();
    window->updateGroupsTable(false);
    const auto all = items(*window->TableGroups());
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(pf::tryCast<GroupsSectionHeaderCell>(all[6])->tag.StringValue().str(), "G_C");
    EXPECT_EQ(app->standing->count(), standingEntries);
}

// Below 680 wide, rows are 30 and sections 26; from 680 to 849 they are 40 and 32; from 850 up
// they are 70 and 42. Each boundary is tried on both sides.
TEST_F(GroupsPage, HeightsByTheTablesWidth) {
    open(0.0, false);
    auto table = window->TableGroups();
    struct Case {
        int width, row, section;
    };
    for (const Case c : {Case{600, 30, 26}, Case{679, 30, 26}, Case{680, 40, 32}, Case{849, 40, 32},
                         Case{850, 70, 42}, Case{1384, 70, 42}}) {
        table->setWidth(c.width);
        pf::testsupport::RecordingGraphics rec(c.width, 100);
        // The paint hook sets the heights, so each width is painted before they are read.
        window->TableGroups_willPaint(*table, rec.g(), nullptr);
        EXPECT_EQ(table->defaultRowCellHeight, c.row) << c.width;
        EXPECT_EQ(table->defaultSectionCellHeight, c.section) << c.width;
    }
}

TEST_F(GroupsPage, TheTableIsSetUpWhenItOpens) {
    open(0.0, false);
    auto table = window->TableGroups();
    EXPECT_EQ(table->vScrollBar, window->ScrollBarGroups());
    EXPECT_EQ(table->backgroundImage, Default_desktop_off());
    EXPECT_EQ(table->backgroundImageAlignH, 0);
    EXPECT_EQ(table->backgroundImageAlignV, 0);
    EXPECT_EQ(table->backgroundImageScaleMode, 7);
}

}  // namespace
