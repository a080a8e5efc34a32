#include "tournament_views/MatchDetailScorers.h"

#include "assets/PictureAccessors.h"

namespace {

using namespace CellAlign;

struct MatchDetailScorersDesign {
    double upperShare = 0.85;
    // Both areas reach this far past the row's right edge.
    double areaOverhang = 16;
    pf::Color background = pf::Color(0x181818);
    double backgroundTransparency = 0.4;
    double ballTop = 24;
    pf::Color text = pf::Color(0xFFFFFF);
    double scorersSize = 18;
    double scorersTop = 40;
    double scorersGap = 36;
    double coachSize = 14;
};
constexpr MatchDetailScorersDesign kDesign;

}  // namespace

MatchDetailScorers::Layout MatchDetailScorers::layout(const pf::Ref<QRV_UI_Rect>& r) {
    Layout l;
    const double upperH = kDesign.upperShare * r->h;
    l.upper = pf::make<QRV_UI_Rect>(r->x, r->y, r->w + kDesign.areaOverhang, upperH);
    l.lower =
        pf::make<QRV_UI_Rect>(r->x, r->y + upperH, r->w + kDesign.areaOverhang, r->h - upperH);
    const pf::Ref<QRV_UI_Rect>& u = l.upper;
    l.ball = {u->x_med(), u->y_min() + kDesign.ballTop, kC, kS};
    l.scorers1 = {u->x_med() - kDesign.scorersGap, u->y_min() + kDesign.scorersTop, kE, kS};
    l.scorers2 = {u->x_med() + kDesign.scorersGap, u->y_min() + kDesign.scorersTop, kS, kS};
    l.caption = {l.lower->x_med(), l.lower->y_min(), kC, kC};
    l.coach1 = {l.lower->x_med() * 1 / 2, l.lower->y_med(), kC, kC};
    l.coach2 = {l.lower->x_med() * 3 / 2, l.lower->y_med(), kC, kC};
    return l;
}

void MatchDetailScorers::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(r);
    CellPaint::fill(g, r, kDesign.background, kDesign.backgroundTransparency);
    CellPaint::picture(g, soccer_ball(), l.ball);
    CellPaint::style(g, kDesign.text, kDesign.scorersSize, false);
    CellPaint::text(g, result1, l.scorers1);
    CellPaint::text(g, result2, l.scorers2);
    CellPaint::style(g, kDesign.text, kDesign.coachSize, true);
    CellPaint::text(g, coachLabel, l.caption);
    g.setBold(false);
    g.setItalic(true);
    CellPaint::text(g, coach1, l.coach1);
    CellPaint::text(g, coach2, l.coach2);
}
