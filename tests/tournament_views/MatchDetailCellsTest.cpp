/*
 * Tests the match detail cells in two ways: their layout functions, whose anchor points are
 * compared with exact numbers, and their drawing into a RecordingGraphics, whose recorded calls
 * are found by picture, text or size through the celltest helpers. DetailTest loads the shipped
 * pictures through its base class and fills one header with fixed texts and plain flags before
 * every test. Texts are recorded twice, shadow first, so index 1 of drawingsOf picks the text
 * itself. Pixel positions in the recorded lines are the layout's fractional points truncated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "platform/core/String.h"
#include "platform/core/Text.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/MatchDetailEvents.h"
#include "tournament_views/MatchDetailFormations.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchDetailScorers.h"
#include "tournament_views/MatchDetailStatistics.h"
#include "tournament_views/MatchTextInfoCell.h"

namespace {

using celltest::drawingsOf;
using celltest::solid;
using celltest::solidFlags;
using pf::testsupport::RecordingGraphics;
using WC = MatchDetailHeader::WidthClass;

class DetailTest : public celltest::WithShippedPictures {
protected:
    void SetUp() override {
        WithShippedPictures::SetUp();
        // The expected box and ball positions depend on these picture widths; the test stops at
        // once if the shipped pictures differ.
        ASSERT_EQ(score_box_on()->Width(), 26);
        ASSERT_EQ(soccer_ball()->Width(), 40);
        head.matchNumber = 12;
        head.date = "Thursday, June 14, 2012";
        head.time = "20:45";
        head.stage_or_date = "C";
        head.city = "Gdansk";
        head.stadium = "Arena Gdansk";
        head.team1 = "Spain";
        head.team2 = "Italy";
        head.result1 = "1";
        // A shoot-out result, whose width decides the score boxes' size at 640.
        head.result2 = "1(4)";
        solidFlags(head.flag1_S, head.flag1_M, head.flag1_L);
        solidFlags(head.flag2_S, head.flag2_M, head.flag2_L);
    }
    MatchDetailHeader head;
};

TEST_F(DetailTest, HeaderWidthClassesChooseFlagsAndSizes) {
    struct Case {
        int g;
        WC expected;
        const pf::Ref<pf::Picture>* flag;
        double mark, names;
        bool below;
    };
    // Each class change is tried on both sides of its boundary: 499/500, 849/850 and 999/1000.
    const Case cases[] = {{499, WC::Narrow, &head.flag1_S, 14, 14, true},
                          {500, WC::Medium, &head.flag1_M, 18, 16, true},
                          {849, WC::Medium, &head.flag1_M, 18, 16, true},
                          {850, WC::Wide, &head.flag1_M, 18, 18, false},
                          {999, WC::Wide, &head.flag1_M, 18, 18, false},
                          {1000, WC::WideLarge, &head.flag1_L, 18, 22, false}};
    for (const Case& c : cases) {
        const auto l = head.layout(c.g, pf::make<QRV_UI_Rect>(0, 0, c.g, 142));
        EXPECT_EQ(l.widthClass, c.expected) << c.g;
        EXPECT_EQ(l.match.flag1, *c.flag) << c.g;
        EXPECT_EQ(l.stageMarkSize, c.mark) << c.g;
        EXPECT_EQ(l.sides.nameSize, c.names) << c.g;
        // Names sit below the flags exactly when their y differs from the flags' y.
        EXPECT_EQ(l.sides.name1.y != l.sides.flag1At.y, c.below) << c.g;
    }
}

TEST_F(DetailTest, HeaderAt640PlacesBandNumberVenueFlagsAndScoreBoxes) {
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 142);
    const auto l = head.layout(640, r);
    // The band is a quarter of 142; the number is centred in a band-high square, at 35.5 / 2 =
    // 17.75 each way.
    EXPECT_DOUBLE_EQ(l.band->h, 35.5);
    EXPECT_DOUBLE_EQ(l.number.x, 17.75);
    EXPECT_DOUBLE_EQ(l.number.y, 17.75);
    EXPECT_DOUBLE_EQ(l.dateStrip->x, 35.5);
    // The date strip runs between the number square and the stage square: 640 - 2 x 35.5 = 569,
    // and the stage box starts at 640 - 35.5 = 604.5 with its mark at 604.5 + 17.75.
    EXPECT_DOUBLE_EQ(l.dateStrip->w, 569);
    EXPECT_DOUBLE_EQ(l.dateTime.x, 320);
    EXPECT_DOUBLE_EQ(l.stageBox->x, 604.5);
    EXPECT_DOUBLE_EQ(l.stageMark.x, 622.25);
    EXPECT_DOUBLE_EQ(l.body->y, 35.5);
    // The body fills the rest under the band: 35.5 + (142 - 35.5) / 2 = 88.75.
    EXPECT_DOUBLE_EQ(l.body->y_med(), 88.75);
    // Flags at a quarter and three quarters of 640; city and stadium 8 pixels either side of the
    // centre separator.
    EXPECT_DOUBLE_EQ(l.sides.flag1At.x, 160);
    EXPECT_DOUBLE_EQ(l.sides.flag2At.x, 480);
    EXPECT_DOUBLE_EQ(l.sides.name1.y, 122.75);
    EXPECT_DOUBLE_EQ(l.sides.city.x, 312);
    EXPECT_DOUBLE_EQ(l.sides.city.y, 41.5);
    EXPECT_DOUBLE_EQ(l.sides.separator.x, 320);
    EXPECT_DOUBLE_EQ(l.sides.stadium.x, 328);
    EXPECT_EQ(l.sides.result2Size, 11);

    RecordingGraphics rec(640, 142);
    head.drawIntoGraphicsRect(&rec.g(), r);
    // The flag is centred on its point: 160 - 40 / 2 = 140, and 88.75 - 30 / 2 = 73.75 truncated
    // to 73.
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, head.flag1_M).at(0)),
              "DrawPicture 140,73 40x30 <- 0,0 40x30");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, head.flag2_M).at(0)),
              "DrawPicture 460,73 40x30 <- 0,0 40x30");
    const auto boxes = drawingsOf(rec, score_box_on());
    // "1(4)" whole at 11 needs wider boxes: both grow outwards from the dash to 34 pixels, the
    // picture's two ends with its middle stretched between them.
    const std::vector<std::string> expected = {
        "DrawPicture 278,75 13x26 <- 0,0 13x26",  "DrawPicture 291,75 8x26 <- 13,0 1x26",
        "DrawPicture 299,75 13x26 <- 13,0 13x26", "DrawPicture 328,75 13x26 <- 0,0 13x26",
        "DrawPicture 341,75 8x26 <- 13,0 1x26",   "DrawPicture 349,75 13x26 <- 13,0 13x26"};
    ASSERT_EQ(boxes.size(), expected.size());
    for (std::size_t k = 0; k < boxes.size(); ++k)
        EXPECT_EQ(RecordingGraphics::line(boxes[k]), expected[k]);
    // Date and time are drawn as one string joined by a space, once as shadow and once as text.
    EXPECT_EQ(drawingsOf(rec, "Thursday, June 14, 2012 20:45").size(), 2u);
}

TEST_F(DetailTest, HeaderWideClassPutsTheFlagsAtTheBodysEdges) {
    RecordingGraphics rec(850, 142);
    head.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 850, 142));
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, head.flag1_M).at(0)),
              "DrawPicture 16,73 40x30 <- 0,0 40x30");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, head.flag2_M).at(0)),
              "DrawPicture 793,73 40x30 <- 0,0 40x30");
}

TEST_F(DetailTest, HeaderNumberIsPlainWhateverTheContextLeftBold) {
    RecordingGraphics plain(640, 142);
    RecordingGraphics bold(640, 142);
    // A context left bold must give the same drawing as a plain one.
    bold.g().setBold(true);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 640, 142);
    head.drawIntoGraphicsRect(&plain.g(), r);
    head.drawIntoGraphicsRect(&bold.g(), r);
    EXPECT_EQ(plain.lines(), bold.lines());
    RecordingGraphics measure(10, 10);
    measure.g().setTextSize(12);
    const double w = measure.g().StringWidth("12");
    // The number's text starts half its size-12 width left of 17.75, truncated.
    EXPECT_EQ(drawingsOf(plain, "12").at(1).x, static_cast<int>(17.75 - w / 2));
}

TEST_F(DetailTest, ScorersRowHangsTheLinesEitherSideOfTheBall) {
    const auto l = MatchDetailScorers::layout(pf::make<QRV_UI_Rect>(0, 0, 600, 279));
    // The ball is drawn 20 left of this centre, at 288; the scorer lines end 36 left of it, at
    // 272, and team 2's start 36 right of it, at 344.
    EXPECT_DOUBLE_EQ(l.ball.x, 308);
    EXPECT_DOUBLE_EQ(l.ball.y, 24);
    EXPECT_DOUBLE_EQ(l.scorers1.x, 272);
    EXPECT_DOUBLE_EQ(l.scorers2.x, 344);
    EXPECT_DOUBLE_EQ(l.scorers1.y, 40);
    EXPECT_DOUBLE_EQ(l.caption.x, 308);
    EXPECT_NEAR(l.caption.y, 237.15, 1e-9);
    EXPECT_DOUBLE_EQ(l.coach1.x, 154);
    EXPECT_DOUBLE_EQ(l.coach2.x, 462);
    EXPECT_NEAR(l.coach1.y, 258.075, 1e-9);

    MatchDetailScorers row;
    const pf::String eol = pf::EndOfLine();
    row.result1 = pf::String("Morandi 14'") + eol + "Rossi 50'" + eol + "Bruno 88'" + eol;
    row.coach1 = "Trapanese";
    RecordingGraphics rec(600, 279);
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 600, 279));
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, soccer_ball()).at(0)),
              "DrawPicture 288,24 40x40 <- 0,0 40x40");
    // Each scorer line ends 36 pixels left of the ball's centre line, one line under the other.
    const auto first = drawingsOf(rec, "Morandi 14'");
    const auto second = drawingsOf(rec, "Rossi 50'");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // Sets the size and style the scorer lines are expected to be drawn in, to measure them the
    // same way.
    rec.g().setTextSize(18);
    rec.g().setBold(false);
    rec.g().setItalic(false);
    // The line is right-aligned at 272: its start is 272 minus its width, truncated.
    EXPECT_EQ(first[1].x, static_cast<int>(272 - rec.g().StringWidth("Morandi 14'")));
    EXPECT_EQ(second[1].y - first[1].y, rec.g().TextHeight());
    // Left italic, not bold.
    RecordingGraphics after(600, 279);
    row.drawIntoGraphicsRect(&after.g(), pf::make<QRV_UI_Rect>(0, 0, 600, 279));
    // Drawing leaves the context italic and not bold.
    EXPECT_TRUE(after.g().Italic());
    EXPECT_FALSE(after.g().Bold());
}

TEST_F(DetailTest, AScorersRowFarTallerThanItsContextFillsAndDrawsOnlyWhatIsInReach) {
    // 400 lines of the second team, the row 9,000 high and scrolled 4,200 up.
    MatchDetailScorers row;
    const pf::String eol = pf::EndOfLine();
    // Each line ends with an end of line, as in the row above.
    for (int k = 0; k < 400; ++k)
        row.result2 += "Line " + pf::Str(k) + eol;
    RecordingGraphics rec(600, 279);
    // The row starts 4,200 above the context's top and reaches far below its 279-pixel bottom.
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, -4200, 600, 9000));
    // The background only where the context is.
    const auto fills = rec.calls("FillRectTranslucent");
    ASSERT_FALSE(fills.empty());
    // The background fill is cut to the context's own 600 x 279 instead of the row's 9,000.
    EXPECT_EQ(RecordingGraphics::line(fills.at(0)), "FillRectTranslucent 0,0 600x279");
    // One block of the lines from 279 above the context to 279 below it: the lines start at
    // -4160, one text height apart.
    rec.g().setTextSize(18);
    rec.g().setBold(false);
    const int height = rec.g().TextHeight();
    // Lines start 40 below the row's top, at -4160; the first drawn line is the one at or after
    // 279 above the context, and the last is at 558, that is 279 below its bottom, both by integer
    // division by the line height.
    const int first = (-279 + 4160) / height;
    const int last = (558 + 4160) / height;
    std::vector<RecordingGraphics::Call> block;
    for (const auto& c : rec.calls("DrawString"))
        if (c.text.str().rfind("Line ", 0) == 0) block.push_back(c);
    // The lines in reach go out as one string, shadow and text, so block[1] is the text.
    ASSERT_EQ(block.size(), 2u);
    const std::vector<pf::String> lines = pf::Split(block[1].text, eol);
    EXPECT_EQ(lines.front().str(), "Line " + std::to_string(first));
    // The text ends in an end of line, so the split leaves an empty last piece and the last line
    // is the one before it.
    EXPECT_EQ(lines.at(lines.size() - 2).str(), "Line " + std::to_string(last));
    // The text's y is a baseline: the first kept line's top plus the ascent.
    EXPECT_EQ(block[1].y, -4160 + first * height + rec.g().TextAscent());

    // A row inside its context draws the whole text as it is.
    row.result2 = pf::String("Line 0") + eol + "Line 1" + eol + "Line 2" + eol;
    RecordingGraphics inside(600, 279);
    row.drawIntoGraphicsRect(&inside.g(), pf::make<QRV_UI_Rect>(0, 0, 600, 279));
    // A row that fits its context draws result2 unchanged as one string.
    EXPECT_EQ(drawingsOf(inside, row.result2.str()).size(), 2u);
    EXPECT_EQ(RecordingGraphics::line(inside.calls("FillRectTranslucent").at(0)),
              "FillRectTranslucent 0,0 600x279");
}

TEST_F(DetailTest, EventRowAt624PlacesTimeSymbolFlagAndText) {
    MatchDetailEvents row;
    row.eventTime = "45'";
    row.eventText = "11 Luca Morandi";
    row.eventSymbol_S = solid(16, 16);
    row.eventSymbol_M = solid(28, 28);
    row.eventTeamFlag_S = solid(24, 18);
    row.eventTeamFlag_M = solid(40, 30);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 624, 24);
    const auto l = row.layout(624, r);
    // Column positions are fractions of 624: the time column 12% (74.88), ending 9 before its
    // edge, the symbol at 16%, the flag at 24%.
    EXPECT_NEAR(l.timeColumn->w, 74.88, 1e-9);
    EXPECT_NEAR(l.time.x, 65.88, 1e-9);
    EXPECT_NEAR(l.symbolAt.x, 99.84, 1e-9);
    EXPECT_DOUBLE_EQ(l.symbolAt.y, 12);
    EXPECT_NEAR(l.flagAt.x, 149.76, 1e-9);
    EXPECT_NEAR(l.text.x, 182.72, 1e-9);
    EXPECT_EQ(l.textSize, 12);
    // 679/680 is where the small pictures give way to the medium ones and the text grows from 12
    // to 16.
    EXPECT_EQ(row.layout(679, r).symbol, row.eventSymbol_S);
    EXPECT_EQ(row.layout(680, r).symbol, row.eventSymbol_M);
    EXPECT_EQ(row.layout(680, r).flag, row.eventTeamFlag_M);
    EXPECT_EQ(row.layout(680, r).textSize, 16);

    RecordingGraphics rec(624, 24);
    row.drawIntoGraphicsRect(&rec.g(), r);
    // Pictures are centred on their points: 99.84 - 8 truncates to 91 and 12 - 8 = 4; the flag at
    // 149.76 - 12 and 12 - 9.
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.eventSymbol_S).at(0)),
              "DrawPicture 91,4 16x16 <- 0,0 16x16");
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.eventTeamFlag_S).at(0)),
              "DrawPicture 137,3 24x18 <- 0,0 24x18");
    EXPECT_EQ(drawingsOf(rec, "11 Luca Morandi").at(1).x, 182);
    // Without a team: no flag and no gloss.
    row.eventTeamFlag_S = nullptr;
    RecordingGraphics noTeam(624, 24);
    row.drawIntoGraphicsRect(&noTeam.g(), r);
    // Nothing is drawn at 26 x 20 once the small flag is null.
    EXPECT_TRUE(celltest::picturesSized(noTeam, 26, 20).empty());
}

TEST_F(DetailTest, StatisticsRowAt624PlacesLabelValuesAndSymbol) {
    MatchDetailStatistics row;
    row.statLabel = "Corner kicks";
    row.statTeam1Value = "7";
    row.statTeam2Value = "1 [4]";
    row.statSymbol_S = solid(16, 16);
    row.statSymbol_M = solid(28, 28);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 624, 24);
    const auto l = row.layout(624, r);
    EXPECT_DOUBLE_EQ(l.label.x, 16);
    EXPECT_NEAR(l.value1.x, 498.2, 1e-9);
    EXPECT_NEAR(l.symbolAt.x, 530.4, 1e-9);
    EXPECT_DOUBLE_EQ(l.symbolAt.y, 12);
    // The symbol column sits at 85% of 624 and team 2's value at 90%, truncated to 561 when drawn.
    EXPECT_NEAR(l.value2.x, 561.6, 1e-9);
    EXPECT_EQ(row.layout(679, r).symbol, row.statSymbol_S);
    EXPECT_EQ(row.layout(680, r).symbol, row.statSymbol_M);
    RecordingGraphics rec(624, 24);
    row.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(drawingsOf(rec, "Corner kicks").at(1).x, 16);
    EXPECT_EQ(drawingsOf(rec, "1 [4]").at(1).x, 561);
    // Values are drawn yellow and the label white.
    EXPECT_EQ(drawingsOf(rec, "7").at(1).color, pf::RGB(255, 230, 67));
    EXPECT_EQ(drawingsOf(rec, "Corner kicks").at(1).color, pf::RGB(255, 255, 255));
}

TEST_F(DetailTest, FormationRowAt624PlacesNumbersRolesAndNames) {
    MatchDetailFormations row;
    row.team1PlayerId = "1";
    row.team1PlayerName = "Vrdoljak";
    row.team2PlayerId = "12";
    row.team2PlayerName = "Zubizarreta";
    row.team1PlayerRoleSymbol_S = solid(16, 16);
    row.team1PlayerRoleSymbol_M = solid(28, 28);
    row.team2PlayerRoleSymbol_M = solid(28, 28);
    const auto r = pf::make<QRV_UI_Rect>(0, 0, 624, 24);
    const auto l = row.layout(624, r);
    EXPECT_NEAR(l.id1.x, 44.92, 1e-9);
    EXPECT_NEAR(l.role1At.x, 74.88, 1e-9);
    EXPECT_DOUBLE_EQ(l.role1At.y, 12);
    EXPECT_NEAR(l.name1.x, 103.84, 1e-9);
    EXPECT_NEAR(l.name2.x, 519.16, 1e-9);
    // Team 2's role column mirrors team 1's: 624 - 74.88 = 549.12.
    EXPECT_NEAR(l.role2At.x, 549.12, 1e-9);
    EXPECT_NEAR(l.id2.x, 578.08, 1e-9);
    EXPECT_EQ(row.layout(680, r).role1, row.team1PlayerRoleSymbol_M);
    EXPECT_EQ(row.layout(680, r).textSize, 16);
    // Team 2 has no small role symbol: only team 1's is drawn.
    RecordingGraphics rec(624, 24);
    row.drawIntoGraphicsRect(&rec.g(), r);
    EXPECT_EQ(RecordingGraphics::line(drawingsOf(rec, row.team1PlayerRoleSymbol_S).at(0)),
              "DrawPicture 66,4 16x16 <- 0,0 16x16");
    // At 624 the small symbols are chosen, and team 2 has none, so only one 16 x 16 picture
    // appears.
    EXPECT_EQ(celltest::picturesSized(rec, 16, 16).size(), 1u);
    EXPECT_EQ(drawingsOf(rec, "Vrdoljak").at(1).x, 103);
    EXPECT_EQ(drawingsOf(rec, "12").at(1).x, 578);
    // Player numbers are yellow like the statistics values.
    EXPECT_EQ(drawingsOf(rec, "12").at(1).color, pf::RGB(255, 230, 67));
}

TEST_F(DetailTest, TextInfoIsCentredInItsRow) {
    // The anchor is the rectangle's centre: 624 / 2 and 48 + 24 / 2.
    const auto a = MatchTextInfoCell::textAnchor(pf::make<QRV_UI_Rect>(0, 48, 624, 24));
    EXPECT_DOUBLE_EQ(a.x, 312);
    EXPECT_DOUBLE_EQ(a.y, 60);
    MatchTextInfoCell row;
    row.textInfo = "Data not yet available.";
    RecordingGraphics rec(624, 100);
    row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 48, 624, 24));
    // The row's background is its first drawing, over exactly its rectangle.
    EXPECT_EQ(RecordingGraphics::line(rec.calls().at(0)), "FillRectTranslucent 0,48 624x24");
    const double w = rec.g().StringWidth("Data not yet available.");
    // Measured with the recording context at whatever text size the drawing left it.
    EXPECT_EQ(drawingsOf(rec, "Data not yet available.").at(1).x, static_cast<int>(312 - w / 2));
}

TEST_F(DetailTest, DetailRowsTintBySelectionThenAlternation) {
    struct Case {
        bool selected, alternate;
        // Only the red and blue channels at (2, 2) are checked, within 2 for rounding.
        int red, blue;
    };
    // Over white: blue at 0.15, RGB(32, 32, 32) or RGB(8, 8, 8) at 0.6.
    const Case cases[] = {{true, false, 38, 229},
                          {true, true, 38, 229},
                          {false, true, 166, 166},
                          {false, false, 156, 156}};
    for (const Case& c : cases) {
        MatchTextInfoCell row;
        row.selected = c.selected;
        row.alternateBackground = c.alternate;
        RecordingGraphics rec(100, 24);
        row.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 100, 24));
        const pf::Color px = rec.g().Pixel(2, 2);
        EXPECT_NEAR(px.Red(), c.red, 2) << c.selected << c.alternate;
        EXPECT_NEAR(px.Blue(), c.blue, 2) << c.selected << c.alternate;
    }
}

}  // namespace
