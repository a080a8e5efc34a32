/*
 * Places up to seven bracket boxes at positions worked out from the view's size and draws the
 * joining elbows before the subviews paint. layoutSubViews sets each box's rect and frame from its
 * index; the constructor seals the handler that draws the elbows.
 */
#include "tournament_views/Stage2View.h"

#include <array>

namespace {

struct Stage2ViewDesign {
    // The view's size less this is what the boxes take.
    int margin = 36;
    // Boxes across and down in units of a box.
    double columns = 3.5;
    double rows = 5;
    int penWidth = 3;
    pf::Color line = pf::Color(0xFFFFFF);
};
constexpr Stage2ViewDesign kDesign;

// Upper box, lower box and the box of the next round they lead into.
struct Pairing {
    int upper;
    int lower;
    int target;
};
constexpr std::array<Pairing, 3> kPairings{{{0, 1, 4}, {2, 3, 5}, {4, 5, 6}}};

}  // namespace

Stage2View::Stage2View() {
    QRV_UI_ScrollView::willPaintSubViews.seal(
        [this](pf::Graphics& g) { Stage2View::Event_willPaintSubViews(g); });
}

void Stage2View::layoutSubViews() {
    // Box size is the view's size less the margin spread over 3.5 box widths and 5 heights: a 736
    // by 536 view gives 200 by 100 boxes.
    const double bw = (Width() - kDesign.margin) / kDesign.columns;
    const double bh = (Height() - kDesign.margin) / kDesign.rows;
    double x = 0;
    double y = 0;
    for (int k = 0; k < static_cast<int>(subViewsArray.size()); ++k) {
        switch (k) {
            case 0:
                x = 0;
                y = 0;
                break;
            case 1:
            case 2:
            case 3:
                // Boxes 1 to 3 keep x at 0 and step down a box and a third: with bh 100 the first
                // column's tops are 0, 133.3, 266.7 and 400.
                y = y + bh + bh / 3;
                break;
            case 4:
                // The semi-finals stand a quarter box right of the first column, at 250 for bw
                // 200, with tops 100 - 16.7 = 83.3 and then 283.3.
                x = bw + bw / 4;
                y = bh - (bh / 3) / 2;
                break;
            case 5:
                y = y + bh * 2;
                break;
            case 6:
                // The final stands at 2.5 box widths, 500 for bw 200, with top 233.3 - 25 = 208.3.
                x = bw * 2 + bw / 2;
                y = (bh * 2 + bh / 3) - (bh / 2) / 2;
                break;
            default:
                break;
        }
        setSubViewRect(k, x, y, bw, bh);
        QRV_UI_View& box = *subViewsArray[static_cast<std::size_t>(k)];
        box.setLeft(static_cast<int>(x));
        box.setTop(static_cast<int>(y));
        box.setWidth(static_cast<int>(bw));
        box.setHeight(static_cast<int>(bh));
    }
}

void Stage2View::Event_willPaintSubViews(pf::Graphics& g) {
    const int count = static_cast<int>(subViewsRectArray.size());
    for (const Pairing& p : kPairings) {
        if (p.upper < count && p.lower < count && p.target < count) {
            drawElbows(g, p.upper, p.lower, p.target);
        }
    }
}

void Stage2View::drawElbows(pf::Graphics& g, int upper, int lower, int target) const {
    const double ox = contentAlignOffsetX;
    const double oy = contentAlignOffsetY;
    const QRV_UI_Rect& u = *subViewsRectArray[static_cast<std::size_t>(upper)];
    const QRV_UI_Rect& l = *subViewsRectArray[static_cast<std::size_t>(lower)];
    const QRV_UI_Rect& t = *subViewsRectArray[static_cast<std::size_t>(target)];
    const double a = u.x_max();
    const double b = u.y_med();
    const double c = t.x_min();
    const double d = t.y_med();
    const double e = l.x_max();
    const double f = l.y_med();
    // e1 spans from the upper box's right middle to the target's left middle, e2 from the lower
    // box's right middle to that same point.
    const QRV_UI_Rect e1(a - ox, b - oy, c - a + 1, d - b + 1);
    const QRV_UI_Rect e2(e - ox, d - oy, c - e + 1, f - d + 1);
    g.setPenWidth(kDesign.penWidth);
    g.setForeColor(kDesign.line);
    const auto line = [&g](double x1, double y1, double x2, double y2) {
        g.DrawLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                   static_cast<int>(y2));
    };
    // Each elbow runs across to the midpoint between the columns, down or up it, then across into
    // the target, so both meet at the target's middle.
    line(e1.x_min(), e1.y_min(), e1.x_med(), e1.y_min());
    line(e1.x_med(), e1.y_min(), e1.x_med(), e1.y_max());
    line(e1.x_med(), e1.y_max(), e1.x_max(), e1.y_max());
    line(e2.x_min(), e2.y_max(), e2.x_med(), e2.y_max());
    line(e2.x_med(), e2.y_max(), e2.x_med(), e2.y_min());
    line(e2.x_med(), e2.y_min(), e2.x_max(), e2.y_min());
}
