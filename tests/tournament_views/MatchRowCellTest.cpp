/*
 * Checks how a calendar match row picks one of four width classes from the context width, then
 * sizes its texts, lays out its two columns and draws flags, glosses, score boxes and a bottom
 * rule into a recording context. The fixture fills every text and gives each team solid flag
 * pictures in three sizes, so the tests compare layout() anchors and recorded drawing lines
 * against fixed numbers. The drawn pictures sit where layout() puts their anchors, truncated to
 * whole pixels. Further tests cover empty areas, absent flags, the bold state left in the context
 * and the scaled-picture cache.
 */
#include <gtest/gtest.h>

#include "assets/PictureAccessors.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/ScaledPictureCache.h"

namespace {

using celltest::drawingsOf;
using celltest::solid;
using celltest::solidFlags;
using pf::testsupport::RecordingGraphics;
using WC = MatchRowCell::WidthClass;

class MatchRowCellTest : public celltest::WithShippedPictures {
protected:
    void SetUp() override {
        WithShippedPictures::SetUp();
        // Every score-box position below assumes the shipped picture is 26 by 26, so a different
        // asset fails here rather than in the drawing checks.
        ASSERT_TRUE(score_box_on());
        ASSERT_EQ(score_box_on()->Width(), 26);
        ASSERT_EQ(score_box_on()->Height(), 26);
        row.matchNumber = 9;
        row.stage_or_date = "C";
        row.time = "18:45";
        row.team1 = "Spain";
        row.team2 = "Italy";
        solidFlags(row.flag1_S, row.flag1, row.flag1_L);
        solidFlags(row.flag2_S, row.flag2, row.flag2_L);
    }
    MatchRowCell row;
};

TEST_F(MatchRowCellTest, WidthClassesFollowTheContextWidth) {
    struct Case {
        int g;
        WC expected;
    };
    // The borders are 500, 700 and 1000, and each class starts at its border, so 499 and 500 fall
    // on either side of one.
    const Case cases[] = {{1, WC::Narrow},      {499, WC::Narrow}, {500, WC::Medium},
                          {699, WC::Medium},    {700, WC::Wide},   {999, WC::Wide},
                          {1000, WC::WideLarge}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchRowCell::widthClassOf(c.g), c.expected) << c.g;
}

TEST_F(MatchRowCellTest, EachWidthClassTakesItsFlagsAndSizes) {
    struct Case {
        int g;
        const pf::Ref<pf::Picture>* flag1;
        const pf::Ref<pf::Picture>* flag2;
        double nameSize;
        double markSize;
    };
    // Only the narrow class takes the small flags and the smaller name and mark sizes. Medium and
    // wide share the middle flags, and from 1000 the large flags come in with the same text sizes.
    const Case cases[] = {{499, &row.flag1_S, &row.flag2_S, 14, 28},
                          {500, &row.flag1, &row.flag2, 16, 35},
                          {999, &row.flag1, &row.flag2, 16, 35},
                          {1000, &row.flag1_L, &row.flag2_L, 16, 35}};
    for (const Case& c : cases) {
        const auto l = row.layout(c.g, pf::make<QRV_UI_Rect>(0, 0, c.g, 85));
        EXPECT_EQ(l.match.flag1, *c.flag1) << c.g;
        EXPECT_EQ(l.match.flag2, *c.flag2) << c.g;
        EXPECT_EQ(l.sides.nameSize, c.nameSize) << c.g;
        EXPECT_EQ(l.stage.markSize, c.markSize) << c.g;
    }
}

TEST_F(MatchRowCellTest, TextSizesFollowTheTextsLengths) {
    struct Case {
        const char* mark;
        const char* time;
        const char* result;
        double markNarrow, markWide, timeSize, resultSize;
    };
    // One- and two-character texts keep the full sizes, and an empty text falls back to them too.
    // The longer cases each take the smaller size: a three-character mark, a seven-character time
    // and a four-character shoot-out result.
    const Case cases[] = {{"A", "18:45", "1", 28, 35, 12, 16},
                          {"AB", "18:45", "12", 28, 35, 12, 16},
                          {"6/9", "8:45 PM", "1(4)", 14, 18, 10, 11},
                          {"", "", "", 28, 35, 12, 16}};
    for (const Case& c : cases) {
        row.stage_or_date = c.mark;
        row.time = c.time;
        row.result1 = c.result;
        const auto narrow = row.layout(400, pf::make<QRV_UI_Rect>(0, 0, 400, 66));
        const auto wide = row.layout(800, pf::make<QRV_UI_Rect>(0, 0, 800, 85));
        EXPECT_EQ(narrow.stage.markSize, c.markNarrow) << c.mark;
        EXPECT_EQ(wide.stage.markSize, c.markWide) << c.mark;
        EXPECT_EQ(wide.stage.timeSize, c.timeSize) << c.time;
        EXPECT_EQ(wide.sides.result1Size, c.resultSize) << c.result;
    }
}

TEST_F(MatchRowCellTest, MediumRowPlacesColumnsAnchorsAndPictures) {
    row.result1 = "1";
    RecordingGraphics rec(640, 200);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 85);
    const auto l = row.layout(640, r);
    // At 640 wide, column A takes 12% (76.8) and column B takes 84% (537.6), starting where A
    // ends. The stage number sits at A's middle, 38.4.
    EXPECT_DOUBLE_EQ(l.columnA->w, 76.8);
    EXPECT_DOUBLE_EQ(l.columnB->x, 76.8);
    EXPECT_DOUBLE_EQ(l.columnB->w, 537.6);
    EXPECT_DOUBLE_EQ(l.stage.number.x, 38.4);
    EXPECT_DOUBLE_EQ(l.stage.number.y, 3);
    EXPECT_DOUBLE_EQ(l.stage.time.y, 81);
    // City and stadium flank column B's middle, 76.8 + 268.8 = 345.6, by 8 pixels on each side.
    // The two results flank it by 21.
    EXPECT_DOUBLE_EQ(l.sides.city.x, 337.6);
    EXPECT_DOUBLE_EQ(l.sides.stadium.x, 353.6);
    EXPECT_DOUBLE_EQ(l.sides.city.y, 6);
    // The name anchors are 27% and 81% of 640.
    EXPECT_DOUBLE_EQ(l.sides.name1.x, 172.8);
    EXPECT_DOUBLE_EQ(l.sides.name1.y, 69.5);
    EXPECT_DOUBLE_EQ(l.sides.name2.x, 518.4);
    EXPECT_DOUBLE_EQ(l.sides.result1.x, 324.6);
    EXPECT_DOUBLE_EQ(l.sides.result2.x, 366.6);

    row.drawIntoGraphicsRect(&rec.g(), r);
    const auto flag1 = drawingsOf(rec, row.flag1);
    ASSERT_EQ(flag1.size(), 1u);
    // The flag is centred on the name's x: 172.8 − 20 = 152.8, drawn at 152. Its top at 24 puts
    // its middle at 39, above the name at 69.5.
    EXPECT_EQ(RecordingGraphics::line(flag1[0]), "DrawPicture 152,24 40x30 <- 0,0 40x30");
    const auto flag2 = drawingsOf(rec, row.flag2);
    ASSERT_EQ(flag2.size(), 1u);
    EXPECT_EQ(RecordingGraphics::line(flag2[0]), "DrawPicture 498,24 40x30 <- 0,0 40x30");
    // The gloss one pixel larger all round, over each flag.
    const auto glosses = celltest::picturesSized(rec, 42, 32);
    ASSERT_EQ(glosses.size(), 2u);
    EXPECT_EQ(glosses[0].x, 151);
    EXPECT_EQ(glosses[0].y, 23);
    EXPECT_EQ(glosses[1].x, 497);
    const auto on = drawingsOf(rec, score_box_on());
    const auto off = drawingsOf(rec, score_box_off());
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(off.size(), 1u);
    // Each score box is centred on its result anchor and on the row's middle, then truncated:
    // 324.6 − 13 = 311.6 gives 311, and 42.5 − 13 = 29.5 gives 29. Here the box of the set result
    // is the on picture and the box of the empty one is the off picture.
    EXPECT_EQ(RecordingGraphics::line(on[0]), "DrawPicture 311,29 26x26 <- 0,0 26x26");
    EXPECT_EQ(RecordingGraphics::line(off[0]), "DrawPicture 353,29 26x26 <- 0,0 26x26");
    const auto lines = rec.calls("DrawLine");
    ASSERT_EQ(lines.size(), 1u);
    // A single rule runs along the last row, y 84 of 85, and spans 640 pixels from x 0.
    EXPECT_EQ(RecordingGraphics::line(lines[0]), "DrawLine 0,84 +639,+0");
    // The result without shadow, the other texts with it.
    EXPECT_EQ(drawingsOf(rec, "1").size(), 1u);
    EXPECT_EQ(drawingsOf(rec, "9").size(), 2u);
    EXPECT_EQ(drawingsOf(rec, "::").size(), 2u);
}

TEST_F(MatchRowCellTest, WideRowPutsTheFlagsAtTheEdgesAndTheNamesBeside) {
    RecordingGraphics rec(800, 100);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 800, 85);
    const auto l = row.layout(800, r);
    // In the wide class the names sit at the row's middle height, 42.5, beside the flags rather
    // than under them; the flag's top is 42.5 − 15, truncated to 27.
    EXPECT_DOUBLE_EQ(l.sides.name1.x, 262);
    EXPECT_DOUBLE_EQ(l.sides.name2.x, 602);
    EXPECT_DOUBLE_EQ(l.sides.name1.y, 42.5);
    row.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.flag1).at(0)),
              "DrawPicture 112,27 40x30 <- 0,0 40x30");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.flag2).at(0)),
              "DrawPicture 711,27 40x30 <- 0,0 40x30");
}

TEST_F(MatchRowCellTest, NarrowRowPutsSmallFlagsOnTheQuarterPointsAndNamesBelow) {
    RecordingGraphics rec(420, 100);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 420, 66);
    const auto l = row.layout(420, r);
    // 113.4 is 27% of 420 and is the small flag's centre: 113.4 − 12 and 30 − 9 give the drawn
    // corner 101,21.
    EXPECT_DOUBLE_EQ(l.sides.flag1At.x, 113.4);
    EXPECT_DOUBLE_EQ(l.sides.flag1At.y, 30);
    EXPECT_DOUBLE_EQ(l.sides.name1.y, 54);
    row.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.flag1_S).at(0)),
              "DrawPicture 101,21 24x18 <- 0,0 24x18");
    // The middle-size flag is not drawn at all in the narrow class.
    EXPECT_TRUE(drawingsOf(rec, row.flag1).empty());
}

TEST_F(MatchRowCellTest, TheMatchNumberIsDrawnAlikeWhateverTheContextLeftBold) {
    RecordingGraphics plain(640, 100);
    RecordingGraphics bold(640, 100);
    bold.g().setBold(true);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 85);
    row.matchNumber = 28;
    row.drawIntoGraphicsRect(&plain.g(), r);
    row.drawIntoGraphicsRect(&bold.g(), r);
    // The two recordings are identical, so the cell sets the weight before drawing the number
    // rather than taking the weight it finds in the context.
    EXPECT_EQ(plain.lines(), bold.lines());
    // Left bold by the results.
    EXPECT_TRUE(plain.g().Bold());
}

TEST_F(MatchRowCellTest, NothingIsDrawnWithoutAnArea) {
    struct Case {
        int gw, gh;
        double w, h;
    };
    // The cases are zero width, zero height and negative width.
    const Case cases[] = {{640, 100, 0, 85}, {640, 100, 640, 0}, {640, 100, -5, 85}};
    for (const Case& c : cases) {
        RecordingGraphics rec(c.gw, c.gh);
        row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, c.w, c.h));
        EXPECT_TRUE(rec.calls().empty()) << c.w << "x" << c.h;
        // The text size is never set either, so the cell returns before touching the context.
        EXPECT_EQ(rec.g().TextSize(), 0);
    }
}

TEST_F(MatchRowCellTest, NilPicturesDrawNothingAndTakeNoRoom) {
    row.flag1 = nullptr;
    row.flag2 = nullptr;
    RecordingGraphics rec(640, 100);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 85);
    // Without the 30-pixel flags, the medium row's names rise by exactly that amount, from 69.5 to
    // 39.5.
    EXPECT_DOUBLE_EQ(row.layout(640, r).sides.name1.y, 39.5);
    row.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_TRUE(celltest::picturesSized(rec, 2, 2).empty());
}

TEST_F(MatchRowCellTest, APaintScalesEachPictureOnceAndTheNextPaintNone) {
    // Flags of 44 by 30 need a gloss of 46 by 32, unlike the 40-by-30 flags above.
    row.flag1 = solid(44, 30);
    row.flag2 = solid(44, 30);
    // Clearing the cache first and measuring the difference from the counter makes the result
    // independent of earlier tests.
    ScaledPictureCache::clear();
    const std::size_t before = ScaledPictureCache::scalingsMade();
    RecordingGraphics rec(640, 100);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 85);
    row.drawIntoGraphicsRect(&rec.g(), r);
    // The flags' gloss at 46x32 (both flags) and the stage column's gloss at 76x85.
    EXPECT_EQ(ScaledPictureCache::scalingsMade() - before, 2u);
    row.drawIntoGraphicsRect(&rec.g(), r);
    // The second paint finds both scaled pictures in the cache, so the count stays at two.
    EXPECT_EQ(ScaledPictureCache::scalingsMade() - before, 2u);
}

}  // namespace
