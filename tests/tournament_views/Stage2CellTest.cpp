/*
 * Tests the bracket's match box: how its width and height choose a size class and a name size, how
 * layout() cuts the box into a header, a stage column, team and score columns and two team lines,
 * and what the drawing puts where. The fixture draws a 300-by-125 box at offset 10,20, so the
 * expected coordinates include that offset. Later tests use celltest::drawnTexts at the bracket's
 * fractional box sizes. They check line breaking, the fallback to a team's code, shortening of
 * huge texts within a time limit, and that line and paragraph separators draw like spaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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
    // The offset from the origin means every expected position shows whether the offset was added.
    const pf::Ref<QRV_UI_Rect> r = pf::make<QRV_UI_Rect>(10, 20, 300, 125);
};

TEST_F(Stage2CellTest, SizeClassesAndNameSizesFollowTheBoxsOwnSize) {
    struct Case {
        int w, h;
        SC expected;
        double nameSize;
    };
    // Large needs both 351 wide and 181 high, so 351×180 and 350×181 stay medium. Medium needs at
    // least 240 by 100 in these cases, so 300×90 is small. Name size depends on width alone: 11
    // below 240, 15 up to 350 and 18 from 351, so 300×90 is small yet takes 15.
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
    // The header is the top 30 pixels. Below it, from x 10, the stage column takes 20% of 300
    // (60), the teams 65% (195) and the scores 15% (45), each starting where the previous one
    // ends.
    EXPECT_DOUBLE_EQ(l.header->h, 30);
    EXPECT_DOUBLE_EQ(l.stage->y, 50);
    EXPECT_DOUBLE_EQ(l.stage->w, 60);
    EXPECT_DOUBLE_EQ(l.teams->x, 70);
    EXPECT_DOUBLE_EQ(l.teams->w, 195);
    EXPECT_DOUBLE_EQ(l.scores->x, 265);
    EXPECT_DOUBLE_EQ(l.scores->w, 45);
    // 287.5 is the score column's middle, 265 + 22.5. The team lines sit at one and three quarters
    // of the 95 pixels below the header: 50 + 23.75 and 50 + 71.25.
    EXPECT_DOUBLE_EQ(l.result1.x, 287.5);
    EXPECT_DOUBLE_EQ(l.line1, 73.75);
    EXPECT_DOUBLE_EQ(l.line2, 121.25);
    // The number is centred at 10 + 30 and sits 3 below the column's top at 50. The time sits 4
    // above the box's bottom at 145.
    EXPECT_DOUBLE_EQ(l.stageColumn.number.x, 40);
    EXPECT_DOUBLE_EQ(l.stageColumn.number.y, 53);
    EXPECT_DOUBLE_EQ(l.stageColumn.time.y, 141);
    // The name follows the flag: 70 + 4 + 40 + 4 = 118.
    EXPECT_DOUBLE_EQ(l.name1.x, 118);
    EXPECT_EQ(l.flag1, box.flag1_M);
}

TEST_F(Stage2CellTest, PicturesAndNamesLandOnTheTeamLines) {
    RecordingGraphics rec(400, 200);
    box.drawIntoGraphicsRect(&rec.g(), r);
    // The pictures centre on the team lines and are truncated. The flag top is 73.75 − 15 = 58.75,
    // giving 58. The score box is 287.5 − 13 wide of centre, giving 274, and 73.75 − 13 = 60.75
    // high, giving 60.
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
    // The first drawing of the name is its shadow, 2 pixels lower than the text drawn after it.
    EXPECT_EQ(spain[0].y, spain[1].y + 2);
    // The header band and the stage column, each filled and its gloss stretched over it.
    EXPECT_EQ(celltest::fillsSized(rec, 300, 30).size(), 1u);
    EXPECT_EQ(celltest::picturesSized(rec, 300, 30).size(), 1u);
    EXPECT_EQ(celltest::fillsSized(rec, 60, 95).size(), 1u);
    EXPECT_EQ(celltest::picturesSized(rec, 60, 95).size(), 1u);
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
    // 300×90 is small, so it takes the S flag even though its name size is the medium 15.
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
    // The recordings match whether or not the context starts bold, so the cell sets the weight of
    // the header and the number itself.
    EXPECT_EQ(plain.lines(), bold.lines());
}

TEST_F(Stage2CellTest, WithoutFlagsTheNamesStartEightPixelsIn) {
    box.flag1_M = nullptr;
    box.flag2_M = nullptr;
    RecordingGraphics rec(400, 200);
    box.drawIntoGraphicsRect(&rec.g(), r);
    // Without the middle flags, the names start at 70 + 8.
    EXPECT_EQ(drawingsOf(rec, "Spain").at(1).x, 78);
    EXPECT_EQ(drawingsOf(rec, "France").at(1).x, 78);
    // No gloss one pixel larger than a middle flag is drawn.
    EXPECT_TRUE(celltest::picturesSized(rec, 42, 32).empty());
}

// The boxes of the bracket at 608 x 560, 640 x 560 and 1000 x 700.
const celltest::BoxSize kBracketBoxes[] = {
    {163, 83, 163.4286, 83.6}, {172, 83, 172.5714, 83.6}, {275, 111, 275.4286, 111.6}};

// Beside score boxes widened for a shoot-out (the least room a name gets), under 12- and 24-hour
// clocks: the lines drawn put together give the name (or its code) and the time.
TEST_F(Stage2CellTest, NamesAndTimesAreDrawnWholeAtNinePixelsOrMore) {
    struct Name {
        const char* name;
        const char* code;
    };
    const Name names[] = {
        {"Republic of Ireland", "IRL"}, {"Bosnia and Herzegovina", "BIH"}, {"Spain", "ESP"}};
    // These are twelve-hour times in three scripts and one 24-hour time. The longer ones may break
    // into two lines.
    const char* const times[] = {"6:45 PM", "오후 6:45", "6:45 μ.μ.", "18:45"};
    // Shoot-out results widen the score boxes and so leave the names the least room.
    box.result1 = "1(4)";
    box.result2 = "1(5)";
    for (const celltest::BoxSize& s : kBracketBoxes) {
        for (const Name& n : names) {
            for (const char* time : times) {
                box.team1 = n.name;
                box.code1 = n.code;
                box.team2 = n.name;
                box.code2 = n.code;
                box.time = time;
                const celltest::BoxTexts t = celltest::drawnTexts(box, s);
                const std::string what = std::to_string(s.w) + " " + n.name + " " + time;
                for (const auto* team : {&t.team1, &t.team2}) {
                    // With spaces removed, the joined lines must equal the name with spaces
                    // removed, so a break may fall at any blank; otherwise the shown text must be
                    // exactly the code.
                    const std::string shown = celltest::joinedWithoutSpaces(*team);
                    EXPECT_TRUE(shown == celltest::withoutSpaces(n.name) || shown == n.code)
                        << what << ": " << shown;
                }
                // misplaced() takes the team's half and the boxes' left edge as bounds, and it
                // must report nothing.
                EXPECT_EQ(celltest::misplaced(t.team1, t.half1, t.boxesLeft), "") << what;
                EXPECT_EQ(celltest::misplaced(t.team2, t.half2, t.boxesLeft), "") << what;
                // The number, the mark, then the time's lines.
                ASSERT_GE(t.stage.size(), 3u) << what;
                // Index 0 is the number and index 1 is the mark, so the time's lines start at 2.
                const std::vector<celltest::DrawnLine> timeLines(t.stage.begin() + 2,
                                                                 t.stage.end());
                EXPECT_EQ(celltest::joinedWithoutSpaces(timeLines), celltest::withoutSpaces(time))
                    << what;
                EXPECT_EQ(celltest::misplaced(timeLines, t.column, t.column.x + t.column.w), "")
                    << what;
                // The mark's digits end above the time.
                EXPECT_LE(t.stage[1].baseline, timeLines.front().top) << what;
            }
        }
    }
}

TEST_F(Stage2CellTest, AtTheSmallestSizeALongNameAndATwelveHourTimeTakeTwoLines) {
    box.team1 = "Republic of Ireland";
    box.code1 = "IRL";
    box.time = "6:45 PM";
    const celltest::BoxTexts t = celltest::drawnTexts(box, kBracketBoxes[0]);
    ASSERT_EQ(t.team1.size(), 2u);
    EXPECT_EQ(t.team1[0].text, "Republic");
    EXPECT_EQ(t.team1[1].text, "of Ireland");
    EXPECT_EQ(t.team1[0].size, 11);
    EXPECT_EQ(t.team1[1].baseline - t.team1[0].baseline, 13);
    // The number, the mark made smaller to stand above the time, the time's two lines.
    ASSERT_EQ(t.stage.size(), 4u);
    EXPECT_EQ(t.stage[0].text, "25");
    EXPECT_EQ(t.stage[1].text, "4");
    // The mark drops from 26 to 14 to leave room for the two time lines.
    EXPECT_EQ(t.stage[1].size, 14);
    EXPECT_EQ(t.stage[2].text, "6:45");
    EXPECT_EQ(t.stage[3].text, "PM");
    EXPECT_EQ(t.stage[2].size, 10);
    // Where a time fits on one line, smaller, the mark keeps its size and place.
    box.time = "18:45";
    const celltest::BoxTexts one = celltest::drawnTexts(box, kBracketBoxes[0]);
    ASSERT_EQ(one.stage.size(), 3u);
    EXPECT_EQ(one.stage[1].size, 26);
    // Centred on the column's middle, 71.3: 30 high with an ascent of 24.
    EXPECT_EQ(one.stage[1].baseline, 80);
    EXPECT_EQ(one.stage[2].text, "18:45");
    EXPECT_EQ(one.stage[2].size, 10);
}

TEST_F(Stage2CellTest, ANameThatFitsNowhereShowsItsCode) {
    box.team1 = "Nederlandsebondsrepubliek";
    box.code1 = "NED";
    const celltest::BoxTexts t = celltest::drawnTexts(box, kBracketBoxes[0]);
    ASSERT_EQ(t.team1.size(), 1u);
    // The code is shown at the full name size, 11, before any shortening is tried.
    EXPECT_EQ(t.team1[0].text, "NED");
    EXPECT_EQ(t.team1[0].size, 11);
    // Without a code: the name shortened, as the last resort.
    box.code1 = "";
    const celltest::BoxTexts shortened = celltest::drawnTexts(box, kBracketBoxes[0]);
    ASSERT_EQ(shortened.team1.size(), 1u);
    const std::string& text = shortened.team1[0].text;
    EXPECT_EQ(text.substr(text.size() - 3), "\xE2\x80\xA6");
    // Only the shortened name drops to size 8, and it ends in the three-byte mark checked above.
    EXPECT_EQ(shortened.team1[0].size, 8);
}

// A knockout slot of a damaged or hostile results file may hold megabytes of text, which is also
// the slot's code: its box is drawn at once, the text's start shortened in the name's room.
TEST_F(Stage2CellTest, ASlotsLongTextIsShortenedAtOnce) {
    const auto repeated = [](const std::string& unit, std::size_t times) {
        std::string out;
        for (std::size_t k = 0; k < times; ++k)
            out += unit;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // Each repeat count divides 4 MiB by the unit's length in bytes, so every long case is about 4
    // MiB.
    const std::size_t fourMiB = 4 * 1024 * 1024;
    const Case cases[] = {
        {"\"ab \" 2,000 times", repeated("ab ", 2000)},
        {"\"ab \" to 4 MiB", repeated("ab ", fourMiB / 3)},
        {"ideographs to 4 MiB", repeated("\u4E2D", fourMiB / 3)},
        {"hyphens to 4 MiB", repeated("a-", fourMiB / 2)},
        {"one word of 4 MiB", std::string(fourMiB, 'a')},
    };
    for (const Case& c : cases) {
        // Name and code both hold the text, so neither fallback avoids the shortening.
        box.team1 = c.text;
        box.code1 = c.text;
        box.team2 = c.text;
        box.code2 = c.text;
        // The clock spans the drawing at all three box sizes for the case.
        const auto start = std::chrono::steady_clock::now();
        for (const celltest::BoxSize& s : kBracketBoxes) {
            const celltest::BoxTexts t = celltest::drawnTexts(box, s);
            for (const auto* team : {&t.team1, &t.team2}) {
                ASSERT_EQ(team->size(), 1u) << c.name;
                const std::string& shown = team->front().text;
                ASSERT_GT(shown.size(), 3u) << c.name;
                const std::size_t kept = shown.size() - 3;
                EXPECT_EQ(shown.substr(kept), "\xE2\x80\xA6") << c.name;
                // The kept part is the text's own start, byte for byte.
                EXPECT_EQ(shown.substr(0, kept), c.text.substr(0, kept)) << c.name;
                // The shortened line ends at or before the score boxes' left edge.
                EXPECT_LE(team->front().right, t.boxesLeft) << c.name;
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    }
}

// A line or paragraph separator in a name (of a results file, say) is a blank: the box looks as
// with a space, on one line or broken there into two.
TEST_F(Stage2CellTest, ALineOrParagraphSeparatorInANameIsABlank) {
    // Draws into a real picture so that pixels, not recorded calls, are compared. It resizes the
    // box and resets the code on each call.
    const auto drawn = [&](const pf::String& name, int w, int h) {
        box.setWidth(w);
        box.setHeight(h);
        box.team1 = name;
        box.code1 = "BIH";
        pf::Ref<pf::Picture> p = pf::Picture::create(w, h);
        box.drawIntoGraphicsRect(p->Graphics().get(), pf::make<QRV_UI_Rect>(0, 0, w, h));
        return p;
    };
    struct Case {
        int w, h;
        std::size_t lines;
    };
    // The large box fits the name on one line and the smallest breaks it at the blank, so both
    // paths are compared.
    const Case cases[] = {{389, 192, 1}, {163, 83, 2}};
    for (const Case& c : cases) {
        const auto spaced = drawn("Bosnia Herzegovina", c.w, c.h);
        // The line count of the spaced name is confirmed first, so each case is known to cover its
        // path.
        ASSERT_EQ(celltest::drawnTexts(box, {c.w, c.h, double(c.w), double(c.h)}).team1.size(),
                  c.lines);
        for (const char* name : {"Bosnia\u2028Herzegovina", "Bosnia\u2029Herzegovina"}) {
            const auto separated = drawn(name, c.w, c.h);
            int differ = 0;
            for (int y = 0; y < c.h; ++y) {
                for (int x = 0; x < c.w; ++x)
                    differ += spaced->Graphics()->Pixel(x, y) != separated->Graphics()->Pixel(x, y);
            }
            EXPECT_EQ(differ, 0) << name << " " << c.w;
        }
    }
}

TEST_F(Stage2CellTest, NothingIsDrawnWithoutAnArea) {
    RecordingGraphics rec(400, 200);
    // Zero height, then zero width.
    box.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 300, 0));
    box.drawIntoGraphicsRect(&rec.g(), pf::make<QRV_UI_Rect>(0, 0, 0, 125));
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
