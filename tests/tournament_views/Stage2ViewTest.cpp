/*
 * Tests the bracket view that lays out match boxes as its sub-views and draws connecting elbows
 * between them. BracketProbe exposes the fractional rectangles that layoutSubViews() computes,
 * while each box's integer Left, Top, Width and Height are those values truncated. fill() replaces
 * the sub-views with numbered, tagged boxes. linesOfPaint() centres the content, paints it into a
 * recorder and keeps the DrawLine calls made up to the end of the sub-view paint. The tests cover
 * box positions and sizes, extra boxes, connector counts and the sealed connector event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingGraphics.h"
#include "tests/tournament_views/CellTestSupport.h"
#include "tournament_views/Stage2Cell.h"
#include "tournament_views/Stage2View.h"

namespace {

using pf::testsupport::RecordingGraphics;

// Reaches the laid-out rectangles.
class BracketProbe : public Stage2View {
public:
    // at() throws if k is past the laid-out boxes.
    const QRV_UI_Rect& rectOf(int k) { return *subViewsRectArray.at(static_cast<std::size_t>(k)); }
    void layout() { layoutSubViews(); }
};

class Stage2ViewTest : public celltest::WithShippedPictures {
protected:
    void fill(int boxes) {
        // Each call starts from zero boxes, so repeated fills in one test do not accumulate.
        bracket.removeAllSubViews(false);
        for (int k = 0; k < boxes; ++k) {
            auto box = pf::make<Stage2Cell>();
            box->matchNumber = 25 + k;
            // Tags run one below the match number.
            box->tag = pf::Variant(int32_t{24 + k});
            bracket.addSubView(box);
        }
    }
    // The lines of a paint at the view's size, centred like the window does, up to the end of
    // the boxes (the border follows).
    std::vector<std::string> linesOfPaint() {
        bracket.setContentAlign(2, 2, false);
        RecordingGraphics rec(bracket.Width(), bracket.Height());
        std::vector<std::string> out;
        // Bound to the event after the sub-views paint, the callback copies the lines drawn so far
        // and so leaves out the border painted afterwards.
        bracket.didPaintSubViews.bind([&](pf::Graphics&) {
            for (const auto& c : rec.calls("DrawLine"))
                out.push_back(RecordingGraphics::line(c));
        });
        bracket.drawIntoGraphics(&rec.g());
        return out;
    }
    BracketProbe bracket;
};

TEST_F(Stage2ViewTest, AtTheDesignSizeTheBoxesStandInThreeColumns) {
    bracket.setWidth(640);
    bracket.setHeight(454);
    fill(7);
    bracket.layout();
    struct Case {
        int k;
        double x, y;
        int left, top;
    };
    // The 640 width, less 36 for the 18-pixel margins on both sides, is shared by three and a half
    // box widths.
    const double bw = 604 / 3.5;
    // The columns start at 0, 1.25 and 2.5 box widths. In the first column the rows are 334.4 / 3
    // apart, and the fourth box ends at 334.4 + 83.6 = 418, which is the height less the margins.
    const Case cases[] = {{0, 0, 0, 0, 0},
                          {1, 0, 111.4666666, 0, 111},
                          {2, 0, 222.9333333, 0, 222},
                          {3, 0, 334.4, 0, 334},
                          {4, 215.7142857, 69.6666666, 215, 69},
                          {5, 215.7142857, 236.8666666, 215, 236},
                          {6, 431.4285714, 174.1666666, 431, 174}};
    for (const Case& c : cases) {
        const QRV_UI_Rect& r = bracket.rectOf(c.k);
        EXPECT_NEAR(r.x, c.x, 1e-6) << c.k;
        EXPECT_NEAR(r.y, c.y, 1e-6) << c.k;
        EXPECT_NEAR(r.w, bw, 1e-9) << c.k;
        EXPECT_NEAR(r.h, 83.6, 1e-9) << c.k;
        const auto box = bracket.getSubViewAtIndex(c.k);
        EXPECT_EQ(box->Left(), c.left) << c.k;
        EXPECT_EQ(box->Top(), c.top) << c.k;
        // 172.571 by 83.6 truncates to 172 by 83.
        EXPECT_EQ(box->Width(), 172) << c.k;
        EXPECT_EQ(box->Height(), 83) << c.k;
    }
}

TEST_F(Stage2ViewTest, BoxSizesFollowTheView) {
    struct Case {
        int w, h;
        int boxW, boxH;
        Stage2Cell::SizeClass sizeClass;
    };
    // The widths match (W − 36) / 3.5 truncated: 964 / 3.5 = 275.4 gives 275, and 1364 / 3.5 =
    // 389.7 gives 389.
    const Case cases[] = {{640, 454, 172, 83, Stage2Cell::SizeClass::Small},
                          {1000, 600, 275, 112, Stage2Cell::SizeClass::Medium},
                          {1400, 1000, 389, 192, Stage2Cell::SizeClass::Large}};
    for (const Case& c : cases) {
        bracket.setWidth(c.w);
        bracket.setHeight(c.h);
        fill(7);
        bracket.layout();
        const auto box = bracket.getSubViewAtIndex(6);
        EXPECT_EQ(box->Width(), c.boxW) << c.w;
        EXPECT_EQ(box->Height(), c.boxH) << c.w;
        EXPECT_EQ(Stage2Cell::sizeClassOf(box->Width(), box->Height()), c.sizeClass) << c.w;
    }
}

TEST_F(Stage2ViewTest, BoxesAfterTheSeventhShareTheFinalsPlace) {
    bracket.setWidth(640);
    bracket.setHeight(454);
    fill(16);
    bracket.layout();
    // Boxes 7 to 15 all take the final's rectangle.
    for (int k = 7; k < 16; ++k) {
        EXPECT_NEAR(bracket.rectOf(k).x, 431.4285714, 1e-6) << k;
        EXPECT_NEAR(bracket.rectOf(k).y, 174.1666666, 1e-6) << k;
    }
}

TEST_F(Stage2ViewTest, ElbowsJoinEachPairToTheNextRoundUnderTheCentredContent) {
    bracket.setWidth(640);
    bracket.setHeight(454);
    fill(7);
    const std::vector<std::string> lines = linesOfPaint();
    // Three pairs, with six lines each.
    ASSERT_EQ(lines.size(), 18u);
    // Boxes 0 and 1 into box 4, shifted by the 18-pixel margin of the centred content.
    const std::vector<std::string> first(lines.begin(), lines.begin() + 6);
    // Each box sends a line right from its middle height to x 212, then up or down to the next
    // box's middle height, then in to that box's left edge at 18 + 215.7, which gives 233. Box 0's
    // middle is 18 + 41.8, giving 59, and box 4's is 18 + 69.67 + 41.8, giving 129.
    EXPECT_EQ(first,
              (std::vector<std::string>{"DrawLine 189,59 +23,+0", "DrawLine 212,59 +0,+70",
                                        "DrawLine 212,129 +21,+0", "DrawLine 189,171 +23,+0",
                                        "DrawLine 212,171 +0,-42", "DrawLine 212,129 +21,+0"}));
}

TEST_F(Stage2ViewTest, ConnectorsOnlyWhereTheirBoxesExist) {
    bracket.setWidth(640);
    bracket.setHeight(454);
    struct Case {
        int boxes;
        std::size_t lines;
    };
    // Pairs (0, 1 -> 4), (2, 3 -> 5) and (4, 5 -> 6), six lines each.
    const Case cases[] = {{0, 0}, {4, 0}, {5, 6}, {6, 12}, {7, 18}, {16, 18}};
    for (const Case& c : cases) {
        fill(c.boxes);
        EXPECT_EQ(linesOfPaint().size(), c.lines) << c.boxes;
    }
}

TEST_F(Stage2ViewTest, TheOwnerCannotTakeTheConnectorEvent) {
    // willPaintSubViews is sealed on the base scroll view, so the bracket's owner cannot bind it.
    EXPECT_TRUE(static_cast<QRV_UI_ScrollView&>(bracket).willPaintSubViews.sealed());
}

}  // namespace
