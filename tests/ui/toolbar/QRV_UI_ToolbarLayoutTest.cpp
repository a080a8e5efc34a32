/*
 * Checks the row arithmetic of QRV_UI_ToolbarLayout as plain functions, with no window involved.
 * shares splits a width change over n flexible items. layOut turns a row of items and that change
 * into widths, lefts and two trace strings. holdWidth and takeLayoutTurn keep the toolbar's width
 * at its bounds across successive window widths through a Hold. appendKeepingLast trims a trace to
 * its last bytes. Each table case runs under SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/toolbar/QRV_UI_ToolbarLayout.h"

namespace {

using Layout = QRV_UI_ToolbarLayout;
using Item = Layout::Item;

// A fixed item sets only offset and width, so it is neither flexible, hidden nor a spacer. In the
// layOut cases below it keeps its width and only moves.
Item fixed(int32_t offset, int32_t width) {
    return Item{.offset = offset, .width = width};
}
// keep decides whether minWidth and maxWidth count at all. A -1 leaves that bound unset, and the
// cases below expect any bound below 1 to be treated as none.
Item flexible(int32_t offset, int32_t width, bool keep = false, int32_t minWidth = -1,
              int32_t maxWidth = -1) {
    return Item{.offset = offset,
                .width = width,
                .flexible = true,
                .keepSizeInsideBounds = keep,
                .minWidth = minWidth,
                .maxWidth = maxWidth};
}
Item hidden(int32_t offset, int32_t width) {
    return Item{.offset = offset, .width = width, .hidden = true};
}
Item spacer(int32_t offset, int32_t width) {
    return Item{.offset = offset, .width = width, .spacer = true};
}

// A (0, 20), flexible S (20, 10), B (30, 20), flexible T (50, 10), C (60, 40).
std::vector<Item> fiveItemRow() {
    // Only S and T can change width here, so A, B and C just move by what S and T gained or lost
    // to their left.
    return {fixed(0, 20), flexible(20, 10), fixed(30, 20), flexible(50, 10), fixed(60, 40)};
}

// In the expected splits, each of the first n - 1 items gets the floor of delta / n and the last
// item gets the rest. For example, 10 over 3 is 3, 3, 4, while -10 over 3 is -4, -4 and then -10 -
// (-8) = -2. In every case the shares add up to delta, and n = 0 gives no shares.
TEST(QRV_UI_ToolbarLayout, SharesAddUpToTheChange) {
    struct Case {
        int32_t delta;
        int32_t n;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {7, 2, {3, 4}},         {-7, 2, {-4, -3}}, {-9, 3, {-3, -3, -3}}, {10, 3, {3, 3, 4}},
        {-10, 3, {-4, -4, -2}}, {0, 1, {0}},       {-15, 1, {-15}},       {5, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layout::shares(c.delta, c.n), c.expected) << c.delta << " over " << c.n;
}

TEST(QRV_UI_ToolbarLayout, RowsLaidOutForAWidthChange) {
    struct Case {
        const char* name;
        std::vector<Item> row;
        int32_t toolbarLeft;
        int32_t delta;
        std::vector<int32_t> widths;
        std::vector<int32_t> lefts;
        // A trace is compared only when one is given. offsetsTrace lists index|offset| for the row
        // as passed in. leftsTrace lists index|left<shift>, where shift is the total width change
        // up to and including that item. So 1|20<3>2|33<3> says S grew by 3 and B moved along with
        // it.
        const char* offsetsTrace;  // nullptr: not checked
        const char* leftsTrace;
    };
    // Bound cases worked through. With minimum 8 and delta -9, a first share of -3 would leave 7,
    // so the item stays at 8; the remaining -7 over the two items after it splits -4, -3, giving
    // 8, 6, 7. With maximum 12 and delta 9, the first item stops at 12 and the remaining 7 splits
    // 3, 4, giving 13 and 14. A flexible width of 10 - 15 stops at 0, so the item after it moves
    // by only -10.
    const Case cases[] = {
        {"grown by 7: the last flexible item takes the larger part",
         fiveItemRow(),
         0,
         7,
         {20, 13, 20, 14, 40},
         {0, 20, 33, 53, 67},
         "0|0|1|20|2|30|3|50|4|60|",
         "0|0<0>1|20<3>2|33<3>3|53<7>4|67<7>"},
        {"shrunk by 7: the last flexible item takes the smaller part",
         fiveItemRow(),
         0,
         -7,
         {20, 6, 20, 7, 40},
         {0, 20, 26, 46, 53},
         nullptr,
         "0|0<0>1|20<-4>2|26<-4>3|46<-7>4|53<-7>"},
        {"toolbar away from the window's left edge",
         fiveItemRow(),
         40,
         7,
         {20, 13, 20, 14, 40},
         {40, 60, 73, 93, 107},
         "0|0|1|20|2|30|3|50|4|60|",
         "0|40<0>1|60<3>2|73<3>3|93<7>4|107<7>"},
        {"no change",
         fiveItemRow(),
         0,
         0,
         {20, 10, 20, 10, 40},
         {0, 20, 30, 50, 60},
         nullptr,
         nullptr},
        {"a minimum hands its excess on to the flexible items after it",
         {flexible(0, 10, true, 8), flexible(10, 10), flexible(20, 10)},
         0,
         -9,
         {8, 6, 7},
         {0, 8, 14},
         "0|0|1|10|2|20|",
         "0|0<-2>1|8<-6>2|14<-9>"},
        {"the excess of the last flexible item is dropped",
         {flexible(0, 10), flexible(10, 10, true, -1, 12)},
         0,
         10,
         {15, 12},
         {0, 15},
         nullptr,
         "0|0<5>1|15<7>"},
        {"a maximum hands a positive excess on",
         {flexible(0, 10, true, -1, 12), flexible(10, 10), flexible(20, 10)},
         0,
         9,
         {12, 13, 14},
         {0, 12, 25},
         nullptr,
         "0|0<2>1|12<5>2|25<9>"},
        {"a width below 0 becomes 0 and the items to its right move by what it lost",
         {flexible(0, 10), fixed(10, 20)},
         0,
         -15,
         {0, 20},
         {0, 0},
         "0|0|1|10|",
         "0|0<-10>1|0<-10>"},
        {"bounds count only when the item keeps its size inside them",
         {flexible(0, 10, false, 8), fixed(10, 5)},
         0,
         -6,
         {4, 5},
         {0, 4},
         nullptr,
         nullptr},
        {"a minimum below 1 is no bound",
         {flexible(0, 10, true, 0), fixed(10, 5)},
         0,
         -6,
         {4, 5},
         {0, 4},
         nullptr,
         nullptr},
        {"a width below 0 under a minimum takes the minimum",
         {flexible(0, 10, true, 8), flexible(10, 10), fixed(20, 5)},
         0,
         -30,
         {8, 0, 5},
         {0, 8, 8},
         nullptr,
         "0|0<-2>1|8<-12>2|8<-12>"},
        {"a shrink the flexible items cannot take comes from the hidden items, right first",
         {hidden(0, 26), hidden(26, 26), flexible(52, 3), fixed(55, 50), flexible(105, 3),
          fixed(108, 26)},
         0,
         -20,
         {26, 12, 0, 50, 0, 26},
         {0, 26, 38, 38, 88, 88},
         nullptr,
         "0|0<0>1|26<-14>2|38<-17>3|38<-17>4|88<-20>5|88<-20>"},
        {"a hidden item gives all its room, then the next one to its left",
         {hidden(0, 26), hidden(26, 26), flexible(52, 3), fixed(55, 26)},
         0,
         -40,
         {15, 0, 0, 26},
         {0, 15, 15, 15},
         nullptr,
         nullptr},
        {"then the fixed spacers give way, right first",
         {spacer(0, 4), flexible(4, 2), fixed(6, 50), spacer(56, 4)},
         0,
         -4,
         {4, 0, 50, 2},
         {0, 4, 4, 54},
         nullptr,
         "0|0<0>1|4<-2>2|4<-2>3|54<-4>"},
        {"hidden items give way before spacers; what none can give is still lost",
         {spacer(0, 4), hidden(4, 6), flexible(10, 2), fixed(12, 20)},
         0,
         -20,
         {0, 0, 0, 20},
         {0, 0, 0, 0},
         nullptr,
         nullptr},
        {"a growing row leaves hidden items and spacers as they are",
         {hidden(0, 26), flexible(26, 3), fixed(29, 10), spacer(39, 4)},
         0,
         10,
         {26, 13, 10, 4},
         {0, 26, 39, 49},
         nullptr,
         nullptr},
        {"a shrink the flexible items take leaves hidden items and spacers as they are",
         {hidden(0, 26), flexible(26, 3), fixed(29, 10), spacer(39, 4)},
         0,
         -3,
         {26, 0, 10, 4},
         {0, 26, 26, 36},
         nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the hidden cases the flexible items give what they can first. With delta -20 both
        // 3-wide flexible items drop to 0, and the remaining 14 comes from the rightmost hidden
        // item, which goes from 26 to 12. Spacers give way only after the hidden items, and
        // whatever none of them can give is lost. In the growing case hidden items and spacers
        // keep their widths.
        const Layout::Row row = Layout::layOut(c.row, c.toolbarLeft, c.delta);
        ASSERT_EQ(row.items.size(), c.row.size());
        std::vector<int32_t> widths, lefts;
        for (const auto& p : row.items) {
            widths.push_back(p.width);
            lefts.push_back(p.left);
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(lefts, c.lefts);
        if (c.offsetsTrace) {
            EXPECT_EQ(row.offsetsTrace, c.offsetsTrace);
        }
        if (c.leftsTrace) {
            EXPECT_EQ(row.leftsTrace, c.leftsTrace);
        }
    }
}

// With no flexible item the 50 has nowhere to go, so layOut returns no items and leaves both
// traces empty.
TEST(QRV_UI_ToolbarLayout, ARowWithoutFlexibleItemsIsNotLaidOut) {
    const Layout::Row row = Layout::layOut({fixed(0, 20), fixed(20, 30)}, 0, 50);
    EXPECT_TRUE(row.items.empty());
    EXPECT_EQ(row.offsetsTrace, "");
    EXPECT_EQ(row.leftsTrace, "");
}

// All steps of one case share a single Hold and run in order, so each expected status and
// lastWinWidth follows from the steps before it.
TEST(QRV_UI_ToolbarLayout, ToolbarWidthHeldAtItsBoundsAsTheWindowIsScripted) {
    struct Step {
        int32_t width;        // the toolbar's width found by the run
        int32_t windowWidth;  // W
        int32_t set;          // the width set, -1 for none
        int32_t status;       // resizeStatus after the run
        int32_t lastWinWidth;
        bool laidOut;
    };
    struct Case {
        const char* name;
        Layout::Bounds bounds;
        std::vector<Step> steps;
    };
    // Maximum 600 traced: 610 in a 650 window is set to 600, and the point becomes 650 - 10 = 640.
    // A window of 630 then gives 600 - (640 - 630) = 590 and releases the hold. A window at
    // exactly 640 releases it too, after which 600 at 640 holds again. With bounds not kept, or
    // with bounds below 1, nothing is set and lastWinWidth stays 0.
    const Case cases[] = {
        {"minimum 300",
         {true, 300, -1},
         {
             {280, 320, 300, -1, 340, true},
             {310, 330, 300, -1, 340, false},
             {250, 300, 300, -1, 340, false},  // below the minimum again: held, no new point
             {320, 350, 310, 0, 340, true},
             {320, 360, -1, 0, 340, true},
         }},
        {"maximum 600: reaching it exactly holds",
         {true, -1, 600},
         {
             {600, 640, 600, 1, 640, true},
             {620, 660, 600, 1, 640, false},
             {570, 630, 590, 0, 640, true},
         }},
        {"maximum 600, held, back at exactly the point",
         {true, -1, 600},
         {
             {610, 650, 600, 1, 640, true},
             {600, 640, 600, 0, 640, true},  // at the point itself: released
             {600, 640, 600, 1, 640, true},  // and at the maximum again: held anew
         }},
        {"bounds not kept: never held",
         {false, 300, 600},
         {{280, 320, -1, 0, 0, true}, {700, 740, -1, 0, 0, true}}},
        {"bounds below 1 are none", {true, 0, -1}, {{10, 50, -1, 0, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout::Hold hold;
        int i = 0;
        for (const auto& s : c.steps) {
            SCOPED_TRACE(i++);
            // With minimum 300, a 280 toolbar at window 320 is set to 300, and the point becomes
            // 320 + 20 = 340. At window 350 the answer is 300 + (350 - 340) = 310, and the status
            // returns to 0.
            const auto set = Layout::holdWidth(c.bounds, s.width, s.windowWidth, hold);
            EXPECT_EQ(set.value_or(-1), s.set);
            // takeLayoutTurn is called after holdWidth in each step. This is why the first held
            // step is laid out and the repeat is not, as the state table in the next test shows.
            EXPECT_EQ(Layout::takeLayoutTurn(hold), s.laidOut);
            EXPECT_EQ(hold.resizeStatus, s.status);
            EXPECT_EQ(hold.lastWinWidth, s.lastWinWidth);
        }
    }
}

TEST(QRV_UI_ToolbarLayout, HeldStatesAreNotLaidOutAndJustHeldOnesAre) {
    struct Case {
        int32_t status;
        bool laidOut;
        int32_t after;
    };
    // Negative statuses appear in the minimum cases above and positive ones in the maximum cases.
    // Statuses 0 and ±2 are laid out, with ±2 dropping to ±1; ±1 is skipped and left as it is.
    const Case cases[] = {
        {0, true, 0}, {-2, true, -1}, {2, true, 1}, {-1, false, -1}, {1, false, 1}};
    for (const auto& c : cases) {
        Layout::Hold hold{c.status, 0};
        EXPECT_EQ(Layout::takeLayoutTurn(hold), c.laidOut) << c.status;
        EXPECT_EQ(hold.resizeStatus, c.after) << c.status;
    }
}

// appendKeepingLast keeps the last n bytes of the joined strings: six bytes over a limit of 4 lose
// the first two.
TEST(QRV_UI_ToolbarLayout, TraceKeepsItsLastBytes) {
    EXPECT_EQ(Layout::appendKeepingLast("abc", "def", 4), "cdef");
    EXPECT_EQ(Layout::appendKeepingLast("abc", "def", 6), "abcdef");
    // Empty inputs give an empty result. In the next case, keeping 4 of 5 bytes would start on the
    // second byte of the two-byte character, so the cut moves past it and only 3 bytes remain.
    EXPECT_EQ(Layout::appendKeepingLast("", "", 4), "");
    // A cut inside a two-byte character moves past it.
    EXPECT_EQ(Layout::appendKeepingLast("\xC3\xA9xy", "z", 4), "xyz");
    // At the 16384-byte limit, a full trace gains the 4 new bytes at its end and loses 4 from its
    // start, so its size stays at 16384.
    const std::string full(16384, '7');
    const std::string kept = Layout::appendKeepingLast(full, "0|0|", 16384);
    EXPECT_EQ(kept.size(), 16384u);
    EXPECT_EQ(kept.substr(16380), "0|0|");
}

}  // namespace
