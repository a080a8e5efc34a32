/*
 * Tests the layout and drawing of the calendar section header, the group section header and the
 * group row. RecordingGraphics records each drawing call with its position, text and colour.
 * Layout functions are checked against exact coordinates; drawing is checked through the recorded
 * calls, for example the position of a title's drawing, the order of translucent fills and the
 * gloss picture drawn last. Every test uses the WithShippedPictures fixture.
 */
#include <gtest/gtest.h>

#include "assets/PictureAccessors.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"

namespace {

using celltest::drawingsOf;
using celltest::solid;
using pf::testsupport::RecordingGraphics;
using GC = GroupColumns::WidthClass;

using CellsTest = celltest::WithShippedPictures;

TEST_F(CellsTest, CalendarHeaderCentresItsTitleOverTheRowsSecondColumn) {
    MatchesSectionHeaderCell head;
    head.title = "Group C";
    head.bgColor = pf::RGB(163, 163, 163);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 500, 24);
    const auto l = MatchesSectionHeaderCell::layout(r);
    // The title's y is half the 24-pixel height.
    EXPECT_DOUBLE_EQ(l.title.x, 280);
    EXPECT_DOUBLE_EQ(l.title.y, 12);
    RecordingGraphics rec(500, 24);
    head.drawIntoGraphicsRect(&rec.g(), r);
    // Drawn bold at 13, centred on 280.
    EXPECT_TRUE(rec.g().Bold());
    EXPECT_EQ(rec.g().TextSize(), 13);
    const double w = rec.g().StringWidth("Group C");
    const auto title = drawingsOf(rec, "Group C");
    // The title is drawn twice; the second drawing is the one placed by the centring.
    ASSERT_EQ(title.size(), 2u);
    // The x is truncated to int; if w were 50, it would be 255.
    EXPECT_EQ(title[1].x, static_cast<int>(280 - w / 2));
    // The gloss over everything, last.
    EXPECT_EQ(RecordingGraphics::line(rec.calls().back()).substr(0, 27),
              "DrawPicture 0,0 500x24 <- 0");
}

// Neither selection nor alternate background changes the header; the drawn lines must match
// exactly.
TEST_F(CellsTest, CalendarHeaderLooksTheSameSelectedOrAlternate) {
    MatchesSectionHeaderCell head;
    head.title = "Thursday, June 14, 2012";
    const auto r = pf::make<QRV_UI_Rect>(0, 24, 640, 24);
    RecordingGraphics plain(640, 60);
    head.drawIntoGraphicsRect(&plain.g(), r);
    head.selected = true;
    head.alternateBackground = true;
    RecordingGraphics other(640, 60);
    // Bold is set on the context beforehand, yet the output is unchanged, so the cell sets its own
    // boldness.
    other.g().setBold(true);
    head.drawIntoGraphicsRect(&other.g(), r);
    EXPECT_EQ(plain.lines(), other.lines());
}

TEST_F(CellsTest, GroupWidthClassesFollowTheContextWidth) {
    struct Case {
        int g;
        GC expected;
        double headerName, titles, rowName, numbers;
    };
    // The boundaries: below 680 is Small, 680 to 849 is Medium, and 850 upwards is Large.
    const Case cases[] = {{679, GC::Small, 12, 11, 12, 14},
                          {680, GC::Medium, 16, 13, 16, 18},
                          {849, GC::Medium, 16, 13, 16, 18},
                          {850, GC::Large, 20, 15, 20, 22}};
    GroupRowCell row;
    for (const Case& c : cases) {
        // The context's width counts, not the rectangle's.
        const auto r = pf::make<QRV_UI_Rect>(0, 0, 500, 30);
        // The context width c.g is passed apart from the rectangle, which stays 500 wide.
        const auto h = GroupsSectionHeaderCell::layout(c.g, r);
        const auto l = row.layout(c.g, r);
        EXPECT_EQ(h.widthClass, c.expected) << c.g;
        EXPECT_EQ(h.nameSize, c.headerName) << c.g;
        EXPECT_EQ(h.titleSize, c.titles) << c.g;
        EXPECT_EQ(l.nameSize, c.rowName) << c.g;
        EXPECT_EQ(l.numberSize, c.numbers) << c.g;
    }
}

TEST_F(CellsTest, GroupHeaderTitlesStandOverTheRowsNumbers) {
    // Column k is centred at 364 + 48k + 24: 388 for the first, 676 for the seventh.
    const double centres[7] = {388, 436, 484, 532, 580, 628, 676};
    const auto h = GroupsSectionHeaderCell::layout(700, pf::make<QRV_UI_Rect>(0, 0, 700, 32));
    GroupRowCell row;
    const auto l = row.layout(700, pf::make<QRV_UI_Rect>(0, 0, 700, 40));
    EXPECT_DOUBLE_EQ(h.name.x, 182);
    EXPECT_DOUBLE_EQ(h.name.y, 16);
    EXPECT_DOUBLE_EQ(h.columns.numbersArea->x, 364);
    // 336 = 7 columns of 48, filling the rest of the 700 after 364.
    EXPECT_DOUBLE_EQ(h.columns.numbersArea->w, 336);
    EXPECT_DOUBLE_EQ(h.columns.columnWidth, 48);
    for (int k = 0; k < 7; ++k) {
        EXPECT_DOUBLE_EQ(h.titles[k].x, centres[k]) << k;
        EXPECT_DOUBLE_EQ(l.numbers[k].x, centres[k]) << k;
        EXPECT_DOUBLE_EQ(l.numbers[k].y, 20) << k;
    }
    // The flag is centred at x 42 and the name starts at 84.
    EXPECT_DOUBLE_EQ(l.flagAt.x, 42);
    EXPECT_DOUBLE_EQ(l.name.x, 84);
}

TEST_F(CellsTest, GroupRowDrawsFlagNameNumbersAndShading) {
    GroupRowCell row;
    row.team = "Croatia";
    row.flag_S = solid(24, 18);
    row.flag_M = solid(40, 30);
    row.flag_L = solid(60, 45);
    row.mp = 3;
    row.gf = 12;
    // A negative number is still drawn, as "-1".
    row.ga = -1;
    row.pt = 7;
    RecordingGraphics rec(700, 40);
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 700, 40));
    // At 700 wide, the Medium class uses the medium flag, drawn at 42 - 40/2 = 22 and (40 - 30)/2
    // = 5.
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.flag_M).at(0)),
              "DrawPicture 22,5 40x30 <- 0,0 40x30");
    EXPECT_EQ(drawingsOf(rec, "Croatia").at(1).x, 84);
    // Each number, like the title, is drawn twice.
    EXPECT_EQ(drawingsOf(rec, "12").size(), 2u);
    EXPECT_EQ(drawingsOf(rec, "-1").size(), 2u);
    // Points last, in yellow.
    EXPECT_EQ(rec.calls("DrawString").back().text.str(), "7");
    EXPECT_EQ(rec.calls("DrawString").back().color, pf::RGB(255, 255, 0));
    // Background, tint, then the three shadings of the number columns.
    const auto fills = rec.calls("FillRectTranslucent");
    // Five fills are expected, in this order.
    ASSERT_EQ(fills.size(), 5u);
    // The shadings are the whole numbers area, columns 1 to 5 (412 = 364 + 48, 240 = 5 x 48), and
    // columns 4 and 5 (556 = 364 + 4 x 48, 96 = 2 x 48).
    EXPECT_EQ(RecordingGraphics::line(fills[2]), "FillRectTranslucent 364,0 336x40");
    EXPECT_EQ(RecordingGraphics::line(fills[3]), "FillRectTranslucent 412,0 240x40");
    EXPECT_EQ(RecordingGraphics::line(fills[4]), "FillRectTranslucent 556,0 96x40");
}

TEST_F(CellsTest, GroupRowCentresEachNumberOnItsOwnColumn) {
    GroupRowCell row;
    row.team = "Croatia";
    row.mp = 3;
    row.mw = 2;
    row.md = 1;
    row.ml = 0;
    row.gf = 12;
    row.ga = 7;
    row.pt = 5;
    RecordingGraphics rec(700, 40);
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 700, 40));
    // Played, won, drawn, lost, goals for, goals against, points.
    const char* texts[7] = {"3", "2", "1", "0", "12", "7", "5"};
    const double centres[7] = {388, 436, 484, 532, 580, 628, 676};
    // Within one pixel because the drawing's x is an integer.
    for (int k = 0; k < 7; ++k) {
        const auto drawn = drawingsOf(rec, texts[k]);
        ASSERT_EQ(drawn.size(), 2u) << texts[k];
        const double w = rec.g().StringWidth(texts[k]);
        EXPECT_NEAR(drawn[1].x + w / 2, centres[k], 1.0) << texts[k];
    }
}

// A zero width or zero height must draw nothing.
TEST_F(CellsTest, GroupCellsWithoutAnAreaLeaveTheContextAlone) {
    GroupRowCell row;
    GroupsSectionHeaderCell head;
    RecordingGraphics rec(700, 40);
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 0, 40));
    head.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 700, 0));
    EXPECT_TRUE(rec.calls().empty());
    // The text size stays 0 as well, so the context is left untouched.
    EXPECT_EQ(rec.g().TextSize(), 0);
}

// The points title is yellow while the other titles and the name are white, and the gloss comes
// last.
TEST_F(CellsTest, GroupHeaderDrawsPointsTitleYellowAndTheGlossLast) {
    GroupsSectionHeaderCell head;
    head.groupName = "Group C";
    head.mp = "MP";
    head.pt = "Pts";
    RecordingGraphics rec(700, 32);
    head.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 700, 32));
    EXPECT_EQ(drawingsOf(rec, "Pts").at(1).color, pf::RGB(255, 255, 0));
    EXPECT_EQ(drawingsOf(rec, "MP").at(1).color, pf::RGB(255, 255, 255));
    EXPECT_EQ(drawingsOf(rec, "Group C").at(1).color, pf::RGB(255, 255, 255));
    EXPECT_EQ(RecordingGraphics::line(rec.calls().back()).substr(0, 27),
              "DrawPicture 0,0 700x32 <- 0");
}

}  // namespace
