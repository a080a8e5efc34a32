// The widest team, city and stadium names of every language stay inside their cells in every
// size class: nothing is drawn outside the cell's rectangle, and each name keeps within its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tests/tournament_views/CellTexts.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/GroupRowCell.h"
#include "tournament_views/GroupsSectionHeaderCell.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/MatchesSectionHeaderCell.h"
#include "tournament_views/Stage2Cell.h"

namespace {

using celltest::solid;
using celltest::solidFlags;

// Paints the whole context before the cell draws; any pixel outside the cell that no longer has
// this colour was drawn by the cell.
const pf::Color kOutside(0xFF00FF);
// Blank border on each side of the cell, so a context is 40 pixels wider and higher than the cell.
constexpr int kMargin = 20;

// The widest texts of a list at one size.
std::vector<pf::String> widest(std::vector<pf::String> texts, std::size_t count) {
    // A scratch 10 x 10 picture gives a context for measuring only; the widths are taken at text
    // size 16 whatever size the cells later use.
    pf::Ref<pf::Picture> p = pf::Picture::create(10, 10);
    pf::Graphics& g = *p->Graphics();
    g.setTextSize(16);
    // Orders widest first; each comparison measures both strings again.
    std::sort(texts.begin(), texts.end(), [&](const pf::String& a, const pf::String& b) {
        return g.StringWidth(a) > g.StringWidth(b);
    });
    // Keeps the first `count`, and pads a shorter list with empty strings so the callers' indexes
    // 0 and 1 always exist.
    texts.resize(std::min(count, texts.size()));
    while (texts.size() < count)
        texts.push_back("");
    return texts;
}

// One language's widest texts, by the measure of widest().
struct Names {
    std::string language;
    pf::String team1, team2, city, stadium, stage;
};

std::vector<Names> widestNames() {
    std::vector<Names> out;
    for (const std::string& code : CellTexts::languages()) {
        const CellTexts t(code);
        // The two widest team names go into the same match, as team1 and team2.
        const auto teams = widest(t.teams(), 2);
        // Only these four stage ids compete for the widest stage title.
        std::vector<pf::String> stages = {t.stage("G_A"), t.stage("R_4"), t.stage("R_2"),
                                          t.stage("R_1_F")};
        out.push_back({code, teams[0], teams[1], widest(t.cities(), 1)[0],
                       widest(t.stadiums(), 1)[0], widest(stages, 1)[0]});
    }
    return out;
}

// Draws a cell at (kMargin, kMargin, w, h) in a context (w + 2 kMargin) wide; true when no pixel
// outside the cell's rectangle changed.
bool staysInside(int w, int h,
                 const std::function<void(pf::Graphics&, const pf::Ref<QRV_UI_Rect>&)>& draw) {
    // For w = 400, h = 66 the context is 440 x 106 and the cell covers x 20..419, y 20..85.
    const int gw = w + 2 * kMargin;
    const int gh = h + 2 * kMargin;
    pf::Ref<pf::Picture> p = pf::Picture::create(gw, gh);
    pf::Graphics& g = *p->Graphics();
    g.setForeColor(kOutside);
    g.FillRect(0, 0, gw, gh);
    draw(g, pf::make<QRV_UI_Rect>(kMargin, kMargin, w, h));
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            // Pixel is compared by colour equality against kOutside, so any change at all outside
            // the rectangle fails.
            const bool inside = x >= kMargin && x < kMargin + w && y >= kMargin && y < kMargin + h;
            if (!inside && g.Pixel(x, y) != kOutside) return false;
            // Skips the cell's interior: at x = 20 in a row that crosses the cell, x jumps to 20 +
            // w - 1 and the loop's ++x lands on the first right-margin column (420 for w = 400).
            if (inside && x == kMargin) x = kMargin + w - 1;
        }
    }
    return true;
}

class LongNames : public celltest::WithShippedPictures {
protected:
    // Built once per test object, reading all language files and measuring their lists.
    const std::vector<Names> names = widestNames();
};

TEST_F(LongNames, TwentySevenLanguagesAreRead) {
    // Counts the language files found, not only those with long names.
    ASSERT_EQ(names.size(), 27u);
    for (const Names& n : names)
        EXPECT_FALSE(n.team1.isEmpty()) << n.language;
}

TEST_F(LongNames, CalendarCellsKeepThemInside) {
    struct Size {
        int w, h;
    };
    // Context widths 440, 640, 840 and 1140: one of each width class.
    const Size sizes[] = {{400, 66}, {600, 85}, {800, 85}, {1100, 85}};
    for (const Names& n : names) {
        for (const Size& s : sizes) {
            MatchRowCell row;
            row.team1 = n.team1;
            row.team2 = n.team2;
            row.city = n.city;
            row.stadium = n.stadium;
            // Fixed date, time and shoot-out results, so only the names and venues change between
            // runs.
            row.stage_or_date = "6/21";
            row.time = "8:45 PM";
            row.result1 = "1(4)";
            row.result2 = "1(2)";
            solidFlags(row.flag1_S, row.flag1, row.flag1_L);
            solidFlags(row.flag2_S, row.flag2, row.flag2_L);
            EXPECT_TRUE(staysInside(
                s.w, s.h, [&](pf::Graphics& g, const auto& r) { row.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << s.w;
            MatchesSectionHeaderCell head;
            head.title = n.stage;
            // The section header is drawn at height 24 in each of the same widths.
            EXPECT_TRUE(staysInside(
                s.w, 24, [&](pf::Graphics& g, const auto& r) { head.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << s.w;
        }
    }
}

TEST_F(LongNames, CalendarNamesKeepWithinTheirRooms) {
    pf::Ref<pf::Picture> p = pf::Picture::create(10, 10);
    pf::Graphics& g = *p->Graphics();
    const int widths[] = {440, 640, 840, 1140};
    for (const Names& n : names) {
        for (int w : widths) {
            MatchRowCell row;
            row.team1 = n.team1;
            row.team2 = n.team2;
            solidFlags(row.flag1_S, row.flag1, row.flag1_L);
            solidFlags(row.flag2_S, row.flag2, row.flag2_L);
            // Here w is the full width and the rectangle starts at 0, with no margins, unlike the
            // drawing tests above.
            const auto l = row.layout(w, pf::make<QRV_UI_Rect>(0, 0, w, 85));
            // Left edge of the score boxes, taken as 26 plus 8 pixels left of column B's centre
            // line.
            const double boxLeft = l.columnB->x_med() - 8 - 26;
            // Team 1's room lies in column B, left of the score boxes.
            EXPECT_GE(l.sides.name1.x - l.sides.name1Room / 2, l.columnB->x_min());
            EXPECT_LE(l.sides.name1.x + l.sides.name1Room / 2, boxLeft);
            for (const pf::String& name : {n.team1, n.team2}) {
                // Both teams' names are fitted against team 1's room at the layout's name size.
                g.setTextSize(l.sides.nameSize);
                // fit must shorten a long name to the room and still leave something to draw.
                const pf::String shown = CellPaint::fit(g, name, l.sides.name1Room);
                EXPECT_LE(g.StringWidth(shown), l.sides.name1Room) << n.language << " " << w;
                EXPECT_FALSE(shown.isEmpty()) << n.language << " " << w;
            }
        }
    }
}

TEST_F(LongNames, GroupCellsKeepThemInside) {
    struct Size {
        int w, head, row;
    };
    // Context widths 640, 700 and 900: one of each width class.
    const Size sizes[] = {{600, 26, 30}, {660, 32, 40}, {860, 42, 70}};
    for (const Names& n : names) {
        const CellTexts t(n.language);
        for (const Size& s : sizes) {
            GroupRowCell row;
            row.team = n.team1;
            row.flag_S = solid(24, 18);
            row.flag_M = solid(40, 30);
            row.flag_L = solid(60, 45);
            // A two-digit goals value, wider than a single digit.
            row.gf = 12;
            EXPECT_TRUE(staysInside(
                s.w, s.row,
                [&](pf::Graphics& g, const auto& r) { row.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << s.w;
            GroupsSectionHeaderCell head;
            // The header takes a real group title and column labels of the same language, not the
            // widest names.
            head.groupName = t.stage("G_D");
            head.mp = t.ui("kGroupsViewMP");
            head.pt = t.ui("kGroupsViewPT");
            head.ga = t.ui("kGroupsViewGA");
            EXPECT_TRUE(staysInside(
                s.w, s.head,
                [&](pf::Graphics& g, const auto& r) { head.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << s.w;
        }
    }
}

TEST_F(LongNames, BracketBoxesKeepThemInside) {
    struct Size {
        int w, h;
    };
    // Widths and heights of the boxes in the sizes the bracket lays out.
    const Size sizes[] = {{163, 83}, {172, 83}, {275, 112}, {389, 192}};
    for (const Names& n : names) {
        for (const Size& s : sizes) {
            Stage2Cell box;
            box.setWidth(s.w);
            box.setHeight(s.h);
            box.team1 = n.team1;
            box.team2 = n.team2;
            box.city = n.city;
            // A full date with a four-digit year and a time with AM/PM, both among the longest of
            // their kind.
            box.date = "12/31/2012";
            box.time = "8:45 PM";
            box.result1 = "1(4)";
            solidFlags(box.flag1_S, box.flag1_M, box.flag1_L);
            solidFlags(box.flag2_S, box.flag2_M, box.flag2_L);
            EXPECT_TRUE(staysInside(
                s.w, s.h, [&](pf::Graphics& g, const auto& r) { box.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << s.w;
        }
    }
}

// Every team's name in the boxes of the bracket at 608 x 560, 640 x 560 and 1000 x 700, beside
// score boxes widened for a shoot-out: whole on one or two lines, or the team's code, at 9 or more.
TEST_F(LongNames, BracketBoxesDrawEveryNameWhole) {
    // Each size pairs the box's whole-number Width and Height with the fractional rectangle the
    // layout gives it, e.g. 163 and 163.4286.
    const celltest::BoxSize sizes[] = {
        {163, 83, 163.4286, 83.6}, {172, 83, 172.5714, 83.6}, {275, 111, 275.4286, 111.6}};
    for (const std::string& language : CellTexts::languages()) {
        const CellTexts t(language);
        const std::vector<pf::String> teams = t.teams();
        const std::vector<pf::String> codes = t.teamCodes();
        // Each language must list 16 teams and 16 codes, read in the same order so index k pairs a
        // name with its code.
        ASSERT_EQ(teams.size(), 16u) << language;
        ASSERT_EQ(codes.size(), 16u) << language;
        for (std::size_t k = 0; k < teams.size(); ++k) {
            for (const celltest::BoxSize& s : sizes) {
                Stage2Cell box;
                box.team1 = teams[k];
                box.code1 = codes[k];
                box.result1 = "1(4)";
                // Shoot-out results on both sides make the score boxes wider and leave less room
                // for the name.
                box.result2 = "1(5)";
                solidFlags(box.flag1_S, box.flag1_M, box.flag1_L);
                const celltest::BoxTexts drawn = celltest::drawnTexts(box, s);
                const std::string what =
                    language + " " + std::to_string(s.w) + " " + teams[k].str();
                // Spaces are dropped so that a name split over two lines compares equal to the
                // whole name.
                const std::string shown = celltest::joinedWithoutSpaces(drawn.team1);
                EXPECT_TRUE(shown == celltest::withoutSpaces(teams[k].str()) ||
                            shown == codes[k].str())
                    << what << ": " << shown;
                // misplaced gives "" only when every line is at size 9 or more, lies in team 1's
                // half with its shadow, and ends left of the score boxes.
                EXPECT_EQ(celltest::misplaced(drawn.team1, drawn.half1, drawn.boxesLeft), "")
                    << what;
            }
        }
    }
}

TEST_F(LongNames, MatchDetailHeaderKeepsThemInside) {
    // Context widths 480, 640, 900 and 1100: one of each width class.
    const int widths[] = {440, 600, 860, 1060};
    for (const Names& n : names) {
        for (int w : widths) {
            MatchDetailHeader h;
            h.team1 = n.team1;
            h.team2 = n.team2;
            h.city = n.city;
            h.stadium = n.stadium;
            h.date = "Thursday, June 14, 2012";
            h.time = "20:45";
            solidFlags(h.flag1_S, h.flag1_M, h.flag1_L);
            solidFlags(h.flag2_S, h.flag2_M, h.flag2_L);
            EXPECT_TRUE(staysInside(
                w, 142, [&](pf::Graphics& g, const auto& r) { h.drawIntoGraphicsRect(&g, r); }))
                << n.language << " " << w;
        }
    }
}

}  // namespace
