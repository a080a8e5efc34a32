/*
 * Checks the knockout bracket page: its seven boxes in tournament mode, in bracket order, with
 * their placeholder or resolved teams. It also checks the double-click that opens a box's match,
 * recorded by PagesWindow, and the sixteen empty boxes of the other format. Finally it checks the
 * background the view is given when it opens.
 */
#include <vector>

#include "assets/PictureAccessors.h"
#include "tests/main_window/PagesTest.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"

namespace {

using BracketPage = PagesTest;

TEST_F(BracketPage, TheBracketsSevenBoxesInStageOrder) {
    open(0.0, false);
    auto view = window->Stage2();
    ASSERT_EQ(view->getSubViewCount(), 7);
    // Box k holds match index tags[k]. The quarter-finals are laid out 24, 26, 25, 27, not in
    // index order.
    const int tags[] = {24, 26, 25, 27, 28, 29, 30};
    const char* teams1[] = {"1A", "1C", "1B", "1D", "W25", "W26", "W29"};
    const char* teams2[] = {"2B", "2D", "2A", "2C", "W27", "W28", "W30"};
    const char* marks[] = {"4", "4", "4", "4", "2", "2", "F"};
    for (int k = 0; k < 7; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box) << k;
        EXPECT_EQ(box->tag.IntegerValue(), tags[k]);
        // matchNumber is one-based, so tag 24 is match 25.
        EXPECT_EQ(box->matchNumber, tags[k] + 1);
        EXPECT_EQ(box->team1.str(), teams1[k]);
        EXPECT_EQ(box->team2.str(), teams2[k]);
        EXPECT_EQ(box->stage_or_date.str(), marks[k]);
        EXPECT_EQ(box->result1.str(), "");
        EXPECT_EQ(box->flag1_M, unknown_flag_M());
        EXPECT_FALSE(box->city.isEmpty());
        // A double-click asks the window to show the detail of the box's match index, which
        // PagesWindow records in `shown`.
        window->Stage2_subViewDoubleClicked(*view, k);
    }
    EXPECT_EQ(window->shown, (std::vector<int32_t>{24, 26, 25, 27, 28, 29, 30}));
    // Outside the boxes nothing opens.
    window->shown.clear();
    // Index 7 lies past the last box and -1 before the first, so neither may record anything.
    window->Stage2_subViewDoubleClicked(*view, 7);
    window->Stage2_subViewDoubleClicked(*view, -1);
    EXPECT_TRUE(window->shown.empty());
}

TEST_F(BracketPage, TheBracketShowsTheTeamsOfFullResults) {
    open(0.0, true);
    auto view = window->Stage2();
    for (int k = 0; k < 7; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box);
        // With full results, every slot is resolved and no team name is a placeholder starting
        // with "W".
        EXPECT_NE(box->team1.str().substr(0, 1), "W") << k;
        EXPECT_FALSE(box->result1.isEmpty()) << k;
        EXPECT_NE(box->flag1_M, unknown_flag_M()) << k;
    }
}

TEST_F(BracketPage, TheOtherFormatAddsSixteenBoxesThatFindNoMatch) {
    open(0.0, false);
    // After changing the format, the table must be rebuilt and then updated before the view holds
    // the new boxes.
    app->VantoraTournamentMode = false;
    window->buildStage2Table();
    window->updateStage2Table(false);
    auto view = window->Stage2();
    ASSERT_EQ(view->getSubViewCount(), 16);
    for (int k = 0; k < 16; ++k) {
        auto box = pf::tryCast<Stage2Cell>(view->getSubViewAtIndex(k));
        ASSERT_TRUE(box);
        // These boxes ask for match indexes 48 to 63, beyond the 31 loaded matches. So their
        // dates, times and teams stay empty.
        EXPECT_EQ(box->tag.IntegerValue(), 48 + k);
        EXPECT_EQ(box->matchNumber, 49 + k);
        EXPECT_EQ(box->date.str(), "");
        EXPECT_EQ(box->time.str(), "");
        EXPECT_EQ(box->team1.str(), "");
    }
}

TEST_F(BracketPage, TheViewIsSetUpWhenItOpens) {
    open(0.0, false);
    auto view = window->Stage2();
    EXPECT_EQ(view->backgroundImage, Default_desktop_off());
    EXPECT_EQ(view->backgroundImageAlignH, 0);
    EXPECT_EQ(view->backgroundImageAlignV, 2);
    EXPECT_EQ(view->backgroundImageScaleMode, 7);
    EXPECT_FALSE(view->vScrollBar);
}

}  // namespace
