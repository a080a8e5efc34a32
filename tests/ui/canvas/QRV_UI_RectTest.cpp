/*
 * Checks QRV_UI_Rect, a rectangle held as x, y, w, h in doubles. The tests cover its derived min,
 * max and middle edges on both axes, setters that move it without resizing, point containment, the
 * two intersection overloads, the visibility test, construction from a point and a size, errors on
 * nil arguments, and its two-line debug text.
 */
#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "ui/canvas/QRV_UI_Rect.h"

namespace {

pf::Ref<QRV_UI_Rect> rect(double x, double y, double w, double h) {
    return pf::make<QRV_UI_Rect>(x, y, w, h);
}

struct EdgeCase {
    double x, w;
    double min, max, med;
};

class RectEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(RectEdges, DerivedEdgesOnBothAxes) {
    const EdgeCase c = GetParam();
    // Equal values on both axes let one case check the x and y getters together.
    auto r = rect(c.x, c.x, c.w, c.w);
    EXPECT_DOUBLE_EQ(r->x_min(), c.min);
    EXPECT_DOUBLE_EQ(r->x_max(), c.max);
    EXPECT_DOUBLE_EQ(r->x_med(), c.med);
    EXPECT_DOUBLE_EQ(r->y_min(), c.min);
    EXPECT_DOUBLE_EQ(r->y_max(), c.max);
    EXPECT_DOUBLE_EQ(r->y_med(), c.med);
}

// For w ≥ 0: min is x, max is x + w - 1, and the middle is x + w/2, so 2.5 and 3 give a middle of
// 4. For negative w the middle is (min + max)/2: 10 and -10 give 0..9, hence 4.5. -5 and -1 give
// -6 everywhere. A zero width leaves max one below min.
INSTANTIATE_TEST_SUITE_P(QRV_UI_Rect, RectEdges,
                         testing::Values(EdgeCase{0, 10, 0, 9, 5},      // plain
                                         EdgeCase{10, -10, 0, 9, 4.5},  // negative: other middle
                                         EdgeCase{4, 0, 4, 3, 4},       // zero: max below min
                                         EdgeCase{2.5, 3, 2.5, 4.5, 4},
                                         EdgeCase{-5, -1, -6, -6, -6}));

struct SetterCase {
    const char* what;
    double x, w;
    double value;
    double newX;
};

class RectSetters : public testing::TestWithParam<SetterCase> {};

TEST_P(RectSetters, MoveWithoutResizingAndReadBack) {
    const SetterCase c = GetParam();
    // Every setter must change only x and y and leave w and h alone.
    auto r = rect(c.x, c.x, c.w, c.w);
    const std::string what = c.what;
    double readX = 0, readY = 0;
    if (what == "min") {
        r->x_min(c.value), r->y_min(c.value);
        readX = r->x_min(), readY = r->y_min();
    } else if (what == "max") {
        r->x_max(c.value), r->y_max(c.value);
        readX = r->x_max(), readY = r->y_max();
    } else {
        r->x_med(c.value), r->y_med(c.value);
        readX = r->x_med(), readY = r->y_med();
    }
    EXPECT_DOUBLE_EQ(r->x, c.newX);
    EXPECT_DOUBLE_EQ(r->y, c.newX);
    EXPECT_DOUBLE_EQ(r->w, c.w);
    EXPECT_DOUBLE_EQ(r->h, c.w);
    EXPECT_DOUBLE_EQ(readX, c.value);
    EXPECT_DOUBLE_EQ(readY, c.value);
}

// Setting max 20 with w 10 gives x = 20 - 10 + 1 = 11. With w -10, max is x - 1, so x is 21. For a
// negative width the middle is x - 5.5, so a middle of 20 gives x 25.5.
INSTANTIATE_TEST_SUITE_P(
    QRV_UI_Rect, RectSetters,
    testing::Values(SetterCase{"max", 0, 10, 20, 11}, SetterCase{"min", 10, -10, 5, 15},
                    SetterCase{"med", 0, 0, 7, 7}, SetterCase{"min", 3, 10, -2, -2},
                    SetterCase{"max", 10, -10, 20, 21}, SetterCase{"med", 0, 10, 20, 15},
                    SetterCase{"med", 10, -10, 20, 25.5}));

TEST(QRV_UI_Rect, SetMaxThenMinReadsTheMovedEdge) {
    auto r = rect(0, 0, 10, 10);
    r->x_max(20);
    EXPECT_DOUBLE_EQ(r->x_min(), 11);
}

struct PointCase {
    double x, y, w, h, px, py;
    bool inside;
};

class RectPoints : public testing::TestWithParam<PointCase> {};

// A point is inside when it lies between min and max on both axes, inclusive. So 9 is inside a
// 10-wide rectangle but 9.5 and 10 are not. A zero width, with max below min, contains no point.
TEST_P(RectPoints, InsideThePixelInclusiveEdges) {
    const PointCase c = GetParam();
    EXPECT_EQ(rect(c.x, c.y, c.w, c.h)->IsPointInside(c.px, c.py), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    QRV_UI_Rect, RectPoints,
    testing::Values(PointCase{0, 0, 10, 10, 0, 0, true}, PointCase{0, 0, 10, 10, 9, 9, true},
                    PointCase{0, 0, 10, 10, 10, 5, false}, PointCase{0, 0, 10, 10, 5, 10, false},
                    PointCase{0, 0, 10, 10, -1, 5, false}, PointCase{0, 0, 10, 10, 9.5, 9, false},
                    PointCase{10, 10, -10, -10, 0, 0, true},
                    PointCase{10, 10, -10, -10, 10, 5, false}, PointCase{4, 0, 0, 10, 4, 5, false},
                    PointCase{4, 0, 0, 10, 3, 5, false}));

struct OverlapCase {
    double ax, ay, aw, ah;
    double bx, by, bw, bh;
    bool overlaps;
};

class RectOverlaps : public testing::TestWithParam<OverlapCase> {};

TEST_P(RectOverlaps, BothOverloadsGiveTheClausesAnswer) {
    const OverlapCase c = GetParam();
    auto a = rect(c.ax, c.ay, c.aw, c.ah);
    EXPECT_EQ(a->isIntersectingWithRect(rect(c.bx, c.by, c.bw, c.bh)), c.overlaps);
    EXPECT_EQ(a->isIntersectingWithRect(c.bx, c.by, c.bw, c.bh), c.overlaps);
    // Neither rectangle changes.
    EXPECT_DOUBLE_EQ(a->x, c.ax);
    EXPECT_DOUBLE_EQ(a->w, c.aw);
}

// A zero-width rectangle contains no point yet can still be reported as overlapping. The answer
// therefore does not simply mean the two share a point.
INSTANTIATE_TEST_SUITE_P(
    QRV_UI_Rect, RectOverlaps,
    testing::Values(OverlapCase{0, 0, 10, 10, 10, 0, 10, 10, false},  // side by side
                    OverlapCase{0, 0, 10, 10, 9, 9, 5, 5, true},      // one shared pixel
                    OverlapCase{0, 0, 10, 10, 2, 2, 3, 3, true},      // b inside a
                    OverlapCase{2, 2, 3, 3, 0, 0, 10, 10, true},      // a inside b
                    OverlapCase{4, 0, 0, 10, 4, 0, 5, 10, true},      // zero width, clause 1
                    OverlapCase{4, 0, 0, 10, 0, 0, 4, 10, true},      // zero width, clause 2
                    OverlapCase{0, 0, 10, 10, 10, 0, 0, 10, true},    // clause 3 with zero width
                    OverlapCase{0, 0, 10, 10, 0, 10, 10, 10, false},  // one above the other
                    OverlapCase{0, 0, 10, 10, 10, 10, -10, -10, true},
                    OverlapCase{0, 0, 10, 10, -20, -20, 5, 5, false}));

// Only width and height both above zero count as visible.
TEST(QRV_UI_Rect, VisibleOnlyWithBothSidesAboveZero) {
    EXPECT_TRUE(rect(0, 0, 1, 1)->isGeometricallyVisible());
    EXPECT_FALSE(rect(0, 0, 0, 5)->isGeometricallyVisible());
    EXPECT_FALSE(rect(0, 0, 5, -1)->isGeometricallyVisible());
    EXPECT_FALSE(rect(0, 0, -5, -5)->isGeometricallyVisible());
}

// Changing the point and size after construction must not move the rectangle, so their values are
// taken at construction.
TEST(QRV_UI_Rect, PointAndSizeConstructorCopiesTheirValues) {
    auto p = pf::make<QRV_UI_Point>(1.5, 2);
    auto s = pf::make<QRV_UI_Size>(3, -4);
    auto r = pf::make<QRV_UI_Rect>(p, s);
    p->x = 100;
    s->w = 100;
    EXPECT_DOUBLE_EQ(r->x, 1.5);
    EXPECT_DOUBLE_EQ(r->y, 2);
    EXPECT_DOUBLE_EQ(r->w, 3);
    EXPECT_DOUBLE_EQ(r->h, -4);
}

TEST(QRV_UI_Rect, NilArgumentsRaiseNilObject) {
    auto r = rect(0, 0, 1, 1);
    EXPECT_THROW(r->isIntersectingWithRect(pf::Ref<QRV_UI_Rect>()), pf::NilObjectException);
    EXPECT_THROW(pf::make<QRV_UI_Rect>(pf::Ref<QRV_UI_Point>(), pf::make<QRV_UI_Size>(1, 1)),
                 pf::NilObjectException);
}

TEST(QRV_UI_Rect, DebugTextHasTwoLinesOfLabelledValues) {
    // Lines are separated by \r. Values use the same rules as the getters: 1 + 3/2 = 2.5 and 1 + 3
    // - 1 = 3. The negative width gives a middle of 4.5, and the zero height gives a y_max of -1.
    EXPECT_EQ(rect(1, 2, 3, 4)->toString(),
              "x: 1 y: 2 w: 3 h: 4\rx_min: 1 y_min: 2 x_mid: 2.5 y_mid: 4 x_max: 3 y_max: 5");
    EXPECT_EQ(rect(10, 0, -10, 0)->toString(),
              "x: 10 y: 0 w: -10 h: 0\rx_min: 0 y_min: 0 x_mid: 4.5 y_mid: 0 x_max: 9 y_max: -1");
}

}  // namespace
