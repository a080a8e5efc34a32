#include <gtest/gtest.h>

#include "assets/PictureAccessors.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/Stage2Cell.h"

namespace {

using celltest::drawingsOf;
using celltest::solidFlags;
using pf::testsupport::RecordingGraphics;
using SC = Stage2Cell::SizeClass;

class Stage2CellTest : public celltest::WithShippedPictures {
protected:
    void SetUp() override {
        WithShippedPictures::SetUp();
        ASSERT_EQ(score_box_on()->Width(), 26);
        box.setWidth(300);
        box.setHeight(125);
        box.matchNumber = 25;
        box.date = "6/21/12";
        box.city = "Warsaw";
        box.stadium = "National Stadium";
        box.time = "20:45";
        box.stage_or_date = "4";
        box.team1 = "Spain";
        box.team2 = "France";
        box.result1 = "2";
        solidFlags(box.flag1_S, box.flag1_M, box.flag1_L);
        solidFlags(box.flag2_S, box.flag2_M, box.flag2_L);
    }
    Stage2Cell box;
    const pf::Ref<QRV_UI_Rect> r = pf::make<QRV_UI_Rect>(10, 20, 300, 125);
};

TEST_F(Stage2CellTest, SizeClassesAndNameSizesFollowTheBoxsOwnSize) {
    struct Case {
        int w, h;
        SC expected;
        double nameSize;
    };
    const Case cases[] = {{172, 83, SC::Small, 11},   {239, 150, SC::Small, 11},
                          {300, 90, SC::Small, 15},   {240, 100, SC::Medium, 15},
                          {351, 180, SC::Medium, 18}, {350, 181, SC::Medium, 15},
                          {351, 181, SC::Large, 18},  {389, 192, SC::Large, 18}};
    for (const Case& c : cases) {
        EXPECT_EQ(Stage2Cell::sizeClassOf(c.w, c.h), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(Stage2Cell::nameSizeOf(c.w), c.nameSize) << c.w;
    }
}

TEST_F(Stage2CellTest, TheBoxIsCutIntoHeaderStageTeamsAndScores) {
    const auto l = box.layout(r);
    EXPECT_EQ(l.sizeClass, SC::Medium);
    EXPECT_DOUBLE_EQ(l.header->h, 30);
    EXPECT_DOUBLE_EQ(l.stage->y, 50);
    EXPECT_DOUBLE_EQ(l.stage->w, 60);
    EXPECT_DOUBLE_EQ(l.teams->x, 70);
    EXPECT_DOUBLE_EQ(l.teams->w, 195);
    EXPECT_DOUBLE_EQ(l.scores->x, 265);
    EXPECT_DOUBLE_EQ(l.scores->w, 45);
    EXPECT_DOUBLE_EQ(l.result1.x, 287.5);
    EXPECT_DOUBLE_EQ(l.line1, 73.75);
    EXPECT_DOUBLE_EQ(l.line2, 121.25);
    EXPECT_DOUBLE_EQ(l.stageColumn.number.x, 40);
    EXPECT_DOUBLE_EQ(l.stageColumn.number.y, 53);
    EXPECT_DOUBLE_EQ(l.stageColumn.time.y, 141);
    EXPECT_DOUBLE_EQ(l.name1.x, 118);
    EXPECT_EQ(l.flag1, box.flag1_M);
}

TEST_F(Stage2CellTest, PicturesAndNamesLandOnTheTeamLines) {
    RecordingGraphics rec(400, 200);
    box.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, box.flag1_M).at(0)),
              "DrawPicture 74,58 40x30 <- 0,0 40x30");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, box.flag2_M).at(0)),
              "DrawPicture 74,106 40x30 <- 0,0 40x30");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, score_box_on()).at(0)),
              "DrawPicture 274,60 26x26 <- 0,0 26x26");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, score_box_off()).at(0)),
              "DrawPicture 274,108 26x26 <- 0,0 26x26");
    const auto spain = drawingsOf(rec, "Spain");
    ASSERT_EQ(spain.size(), 2u);
    EXPECT_EQ(spain[1].x, 118);
    EXPECT_EQ(spain[0].y, spain[1].y + 2);
    // The glosses stretched over the header band and the stage column.
    EXPECT_EQ(celltest::picturesSized(rec, 300, 30).size(), 2u);
    EXPECT_EQ(celltest::picturesSized(rec, 60, 95).size(), 2u);
    // The header text; the stadium is never drawn; an empty result draws no text.
    EXPECT_EQ(drawingsOf(rec, "6/21/12 :: Warsaw").size(), 2u);
    EXPECT_TRUE(drawingsOf(rec, "National Stadium").empty());
    EXPECT_EQ(drawingsOf(rec, "2").size(), 1u);
}

TEST_F(Stage2CellTest, EachClassDrawsItsFlags) {
    struct Case {
        int w, h;
        const pf::Ref<pf::Picture>* flag;
    };
    const Case cases[] = {{172, 83, &box.flag1_S},
                          {300, 90, &box.flag1_S},
                          {275, 112, &box.flag1_M},
                          {389, 192, &box.flag1_L}};
    for (const Case& c : cases) {
        box.setWidth(c.w);
        box.setHeight(c.h);
        RecordingGraphics rec(400, 200);
        box.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, c.w, c.h));
        EXPECT_EQ(drawingsOf(rec, *c.flag).size(), 1u) << c.w << "x" << c.h;
    }
}

TEST_F(Stage2CellTest, HeaderAndNumberAreDrawnAlikeWhateverTheContextLeftBold) {
    RecordingGraphics plain(400, 200);
    RecordingGraphics bold(400, 200);
    bold.g().setBold(true);
    box.drawIntoGraphicsRect(&plain.g(), r);
    box.drawIntoGraphicsRect(&bold.g(), r);
    EXPECT_EQ(plain.lines(), bold.lines());
}

TEST_F(Stage2CellTest, WithoutFlagsTheNamesStartEightPixelsIn) {
    box.flag1_M = nullptr;
    box.flag2_M = nullptr;
    RecordingGraphics rec(400, 200);
    box.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(drawingsOf(rec, "Spain").at(1).x, 78);
    EXPECT_EQ(drawingsOf(rec, "France").at(1).x, 78);
    EXPECT_TRUE(celltest::picturesSized(rec, 42, 32).empty());
}

TEST_F(Stage2CellTest, NothingIsDrawnWithoutAnArea) {
    RecordingGraphics rec(400, 200);
    box.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 300, 0));
    box.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 0, 125));
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
