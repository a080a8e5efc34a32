#include "tournament_views/MatchDetailFormations.h"

#include "tournament_views/DetailRowClass.h"

namespace {

constexpr int kS = CellPaint::kStart;
constexpr int kC = CellPaint::kCentre;
constexpr int kE = CellPaint::kEnd;

struct MatchDetailFormationsDesign {
    // The first five columns' shares of the width; the sixth takes the rest.
    double shares[5] = {0.08, 0.08, 0.34, 0.34, 0.08};
    double inset = 4;
    pf::Color number = pf::Color(0xFFE643);
    pf::Color name = pf::Color(0xFFFFFF);
};
constexpr MatchDetailFormationsDesign kDesign;

}  // namespace

MatchDetailFormations::Layout MatchDetailFormations::layout(int graphicsWidth,
                                                            const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    double x = r->x;
    double used = 0;
    for (int i = 0; i < 5; ++i) {
        const double w = kDesign.shares[i] * r->w;
        l.columns[i] = pf::make<QRV_UI_Rect>(x, r->y, w, r->h);
        x += w;
        used += w;
    }
    l.columns[5] = pf::make<QRV_UI_Rect>(x, r->y, r->w - used, r->h);
    l.textSize = DetailRowClass::textSize(graphicsWidth);
    l.id1 = {l.columns[0]->x_max() - kDesign.inset, l.columns[0]->y_med(), kE, kC};
    l.name1 = {l.columns[2]->x_min() + kDesign.inset, l.columns[2]->y_med(), kS, kC};
    l.id2 = {l.columns[5]->x_min() + kDesign.inset, l.columns[5]->y_med(), kS, kC};
    l.name2 = {l.columns[3]->x_max() - kDesign.inset, l.columns[3]->y_med(), kE, kC};
    const bool medium = DetailRowClass::isMedium(graphicsWidth);
    l.role1 = medium ? team1PlayerRoleSymbol_M : team1PlayerRoleSymbol_S;
    l.role2 = medium ? team2PlayerRoleSymbol_M : team2PlayerRoleSymbol_S;
    l.role1At = {l.columns[1]->x_med(), l.columns[1]->y_med(), kC, kC};
    l.role2At = {l.columns[4]->x_med(), l.columns[4]->y_med(), kC, kC};
    return l;
}

void MatchDetailFormations::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::rowBackground(g, r, selected, alternateBackground);
    CellPaint::style(g, kDesign.number, l.textSize, false);
    CellPaint::text(g, team1PlayerId, l.id1);
    g.setForeColor(kDesign.name);
    CellPaint::text(g, team1PlayerName, l.name1);
    g.setForeColor(kDesign.number);
    CellPaint::text(g, team2PlayerId, l.id2);
    g.setForeColor(kDesign.name);
    CellPaint::text(g, team2PlayerName, l.name2);
    CellPaint::picture(g, l.role1, l.role1At);
    CellPaint::picture(g, l.role2, l.role2At);
}
