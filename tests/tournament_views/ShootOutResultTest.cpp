/*
 * Checks that a penalty shoot-out result such as "1(4)" is drawn once, whole, in bold size 11 on a
 * score box that reaches past it, on the calendar row, the bracket box and the detail header at
 * several sizes each. cells() builds one Drawn per cell and size. Each closure creates, fills and
 * draws a fresh cell, so every drawing starts from the cell's defaults. A second test checks that
 * plain results keep the 26-pixel box and size-16 text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/PictureAccessors.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/Stage2Cell.h"

namespace {

using celltest::drawingsOf;
using celltest::solidFlags;
using pf::testsupport::RecordingGraphics;

// A cell drawn into a context of the given size, filling it.
struct Drawn {
    // Names the kind of cell in failure messages.
    std::string cell;
    int w = 0;
    int h = 0;
    // Builds and draws a new cell on each call. The results are captured by value, so the closure
    // stays valid after cells() returns.
    std::function<void(pf::Graphics&, const pf::Ref<QRV_UI_Rect>&)> draw;
};

class ShootOutResult : public celltest::WithShippedPictures {
protected:
    // The teams of every case and the results under test, on any of the three cells.
    template <class Cell>
    static void showMatch(Cell& cell, const std::string& r1, const std::string& r2) {
        cell.team1 = "Netherlands";
        cell.team2 = "Czech Republic";
        cell.result1 = r1;
        cell.result2 = r2;
    }

    void SetUp() override {
        WithShippedPictures::SetUp();
        ASSERT_EQ(score_box_on()->Width(), 26);
    }

    // The cells of the calendar, the bracket and the detail header, each showing the results.
    std::vector<Drawn> cells(const std::string& r1, const std::string& r2) {
        std::vector<Drawn> out;
        // The calendar widths 440, 640, 840 and 1140 fall in the row's narrow, medium, wide and
        // wide-large classes respectively.
        for (int w : {440, 640, 840, 1140}) {
            out.push_back({"calendar row", w, 85, [=](pf::Graphics& g, const auto& r) {
                               MatchRowCell row;
                               showMatch(row, r1, r2);
                               solidFlags(row.flag1_S, row.flag1, row.flag1_L);
                               solidFlags(row.flag2_S, row.flag2, row.flag2_L);
                               row.drawIntoGraphicsRect(&g, r);
                           }});
        }
        // These are bracket box sizes of the small, medium and large classes.
        const struct { int w, h; } boxes[] = {{172, 83}, {275, 112}, {389, 192}};
        for (const auto& s : boxes) {
            out.push_back({"bracket box", s.w, s.h, [=](pf::Graphics& g, const auto& r) {
                               Stage2Cell box;
                               box.setWidth(s.w);
                               box.setHeight(s.h);
                               showMatch(box, r1, r2);
                               solidFlags(box.flag1_S, box.flag1_M, box.flag1_L);
                               solidFlags(box.flag2_S, box.flag2_M, box.flag2_L);
                               box.drawIntoGraphicsRect(&g, r);
                           }});
        }
        for (int w : {440, 600, 860, 1060}) {
            out.push_back({"detail header", w, 142, [=](pf::Graphics& g, const auto& r) {
                               MatchDetailHeader head;
                               showMatch(head, r1, r2);
                               solidFlags(head.flag1_S, head.flag1_M, head.flag1_L);
                               solidFlags(head.flag2_S, head.flag2_M, head.flag2_L);
                               head.drawIntoGraphicsRect(&g, r);
                           }});
        }
        return out;
    }
};

TEST_F(ShootOutResult, IsDrawnWholeInBoldElevenOnItsScoreBox) {
    const struct {
        const char* r1;
        const char* r2;
    } matches[] = {{"1(4)", "1(2)"}, {"1(10)", "1(9)"}, {"10(9)", "10(8)"}, {"2(11)", "2(10)"}};
    for (const auto& m : matches) {
        for (const Drawn& d : cells(m.r1, m.r2)) {
            const std::string where = d.cell + " " + std::to_string(d.w) + " " + m.r1;
            RecordingGraphics rec(d.w, d.h);
            d.draw(rec.g(), pf::make<QRV_UI_Rect>(0, 0, d.w, d.h));
            const auto boxes = drawingsOf(rec, score_box_on());
            ASSERT_FALSE(boxes.empty()) << where;
            for (const std::string result : {m.r1, m.r2}) {
                const auto texts = drawingsOf(rec, result);
                ASSERT_EQ(texts.size(), 1u) << where << " " << result;
                const auto& t = texts[0];
                EXPECT_EQ(t.textSize, 11) << where << " " << result;
                EXPECT_TRUE(t.bold) << where << " " << result;
                pf::Graphics& g = rec.g();
                // The context is set to the drawn size and weight so that StringWidth measures the
                // text as it was drawn. The texts were already collected, so this does not alter
                // them.
                g.setTextSize(11);
                g.setBold(true);
                const int right = t.x + static_cast<int>(g.StringWidth(result));
                // The score box drawn on the text's line reaches past the text on both sides.
                int boxLeft = d.w, boxRight = 0;
                for (const auto& b : boxes) {
                    // Only boxes whose vertical span contains the text's y count.
                    if (t.y < b.y || t.y > b.y + b.height) continue;
                    boxLeft = std::min(boxLeft, b.x);
                    boxRight = std::max(boxRight, b.x + b.width);
                }
                EXPECT_LT(boxLeft, t.x) << where << " " << result;
                EXPECT_GT(boxRight, right) << where << " " << result;
                // The widened box must still stay inside the cell.
                EXPECT_GE(boxLeft, 0) << where << " " << result;
                EXPECT_LE(boxRight, d.w) << where << " " << result;
            }
        }
    }
}

TEST_F(ShootOutResult, ShortResultsKeepTheScoreBoxAtItsOwnSize) {
    for (const Drawn& d : cells("10", "2")) {
        RecordingGraphics rec(d.w, d.h);
        d.draw(rec.g(), pf::make<QRV_UI_Rect>(0, 0, d.w, d.h));
        const auto boxes = drawingsOf(rec, score_box_on());
        // There are exactly two boxes, one per team, and neither is widened nor drawn from a
        // widened source.
        ASSERT_EQ(boxes.size(), 2u) << d.cell << " " << d.w;
        for (const auto& b : boxes) {
            EXPECT_EQ(b.width, 26) << d.cell << " " << d.w;
            EXPECT_EQ(b.srcWidth, 26) << d.cell << " " << d.w;
        }
        for (const char* result : {"10", "2"}) {
            const auto texts = drawingsOf(rec, result);
            ASSERT_EQ(texts.size(), 1u) << d.cell << " " << d.w;
            // Results without a shoot-out keep size 16.
            EXPECT_EQ(texts[0].textSize, 16) << d.cell << " " << d.w;
        }
    }
}

}  // namespace
