/*
 * Computes a rectangle's edges and middles from its anchor and signed size, and answers
 * containment and overlap tests on them. Each derived value is worked out on one axis by a helper
 * taking (anchor, extent), and each setter inverts the same formula to move the anchor while w and
 * h stay as they are. The tests compare the inclusive min and max edges, so a rectangle of width
 * 10 at x 0 covers 0 through 9.
 */
#include "ui/canvas/QRV_UI_Rect.h"

#include "platform/core/Number.h"

namespace {

// One axis: the anchor and the signed extent.
double axisMin(double a, double ext) {
    // A negative extent puts the minimum at a + ext: x 10 and w -4 give 6.
    return ext < 0 ? a + ext : a;
}
double axisMax(double a, double ext) {
    // Inclusive maximum: x 0 and w 10 give 9. With a negative extent the last pixel is just before
    // the anchor, so x 10 and w -4 give 9.
    return ext < 0 ? a - 1 : a + ext - 1;
}
double axisMed(double a, double ext) {
    // x 0 and w 10 give 5; x 10 and w -4 give 10 + (-5)/2 = 7.5.
    return ext < 0 ? a + (ext - 1) / 2 : a + ext / 2;
}
// Each anchorFor helper solves its matching axis formula for the anchor: anchorForMax(9, 10) gives
// 0.
double anchorForMin(double v, double ext) {
    return ext < 0 ? v - ext : v;
}
double anchorForMax(double v, double ext) {
    return ext < 0 ? v + 1 : v - ext + 1;
}
double anchorForMed(double v, double ext) {
    return ext < 0 ? v - (ext - 1) / 2 : v - ext / 2;
}

// One axis of the overlap test, its three clauses as they stand.
bool axisOverlaps(double aMin, double aMax, double bMin, double bMax) {
    // The axes overlap when a's minimum or maximum lies inside b, or b lies inside a. Bounds are
    // inclusive, so 0..9 and 9..18 overlap.
    const bool minInside = bMin <= aMin && aMin <= bMax;
    const bool maxInside = bMin <= aMax && aMax <= bMax;
    const bool bWithinA = bMin >= aMin && bMax <= aMax;
    return minInside || maxInside || bWithinA;
}

}  // namespace

// Negative sizes are stored as given, not normalised.
QRV_UI_Rect::QRV_UI_Rect(double x, double y, double w, double h) : w(w), h(h), x(x), y(y) {}

// The point's and size's values are copied into the fields; later changes to those objects do not
// reach the rectangle.
QRV_UI_Rect::QRV_UI_Rect(const pf::Ref<QRV_UI_Point>& p, const pf::Ref<QRV_UI_Size>& s)
    : w(s->w), h(s->h), x(p->x), y(p->y) {}

double QRV_UI_Rect::x_med() const {
    return axisMed(x, w);
}
void QRV_UI_Rect::x_med(double v) {
    x = anchorForMed(v, w);
}
double QRV_UI_Rect::y_med() const {
    return axisMed(y, h);
}
void QRV_UI_Rect::y_med(double v) {
    y = anchorForMed(v, h);
}
double QRV_UI_Rect::x_max() const {
    return axisMax(x, w);
}
void QRV_UI_Rect::x_max(double v) {
    x = anchorForMax(v, w);
}
double QRV_UI_Rect::y_max() const {
    return axisMax(y, h);
}
void QRV_UI_Rect::y_max(double v) {
    y = anchorForMax(v, h);
}
double QRV_UI_Rect::x_min() const {
    return axisMin(x, w);
}
void QRV_UI_Rect::x_min(double v) {
    x = anchorForMin(v, w);
}
double QRV_UI_Rect::y_min() const {
    return axisMin(y, h);
}
void QRV_UI_Rect::y_min(double v) {
    y = anchorForMin(v, h);
}

pf::String QRV_UI_Rect::toString() const {
    using pf::Str;
    return "x: " + Str(x) + " y: " + Str(y) + " w: " + Str(w) + " h: " + Str(h) + "\r" +
           "x_min: " + Str(x_min()) + " y_min: " + Str(y_min()) + " x_mid: " + Str(x_med()) +
           " y_mid: " + Str(y_med()) + " x_max: " + Str(x_max()) + " y_max: " + Str(y_max());
}

bool QRV_UI_Rect::IsPointInside(double px, double py) const {
    // Uses the derived edges, so a negative size works too: x 10 and w -4 contain 6 through 9.
    return x_min() <= px && px <= x_max() && y_min() <= py && py <= y_max();
}

bool QRV_UI_Rect::isIntersectingWithRect(const pf::Ref<QRV_UI_Rect>& r) const {
    const bool horizontal = axisOverlaps(x_min(), x_max(), r->x_min(), r->x_max());
    const bool vertical = axisOverlaps(y_min(), y_max(), r->y_min(), r->y_max());
    return horizontal && vertical;
}

bool QRV_UI_Rect::isIntersectingWithRect(double x, double y, double w, double h) const {
    // Builds a temporary rectangle so that both overloads share one test.
    return isIntersectingWithRect(pf::make<QRV_UI_Rect>(x, y, w, h));
}

bool QRV_UI_Rect::isGeometricallyVisible() const {
    // A negative size counts as not visible, even though the edge accessors treat it as extending
    // left or up.
    return w > 0 && h > 0;
}
