#include "tournament_views/MatchDetailScorers.h"

#include <algorithm>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/core/Text.h"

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
    // Free pixels between the last scorer line's shadow and the coach caption.
    double captionGap = 4;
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

int MatchDetailScorers::lineCount(const pf::String& lines) {
    if (lines.isEmpty()) return 0;
    std::vector<pf::String> pieces = pf::Split(lines, pf::EndOfLine());
    while (!pieces.empty() && pieces.back().isEmpty())
        pieces.pop_back();
    return static_cast<int>(pieces.size());
}

double MatchDetailScorers::heightFor(pf::Graphics& g) const {
    const int lines = std::max(lineCount(result1), lineCount(result2));
    CellPaint::style(g, kDesign.text, kDesign.scorersSize, false);
    const double scorersEnd =
        kDesign.scorersTop + lines * g.TextHeight() + CellPaint::kShadowDrop + kDesign.captionGap;
    CellPaint::style(g, kDesign.text, kDesign.coachSize, true);
    // The caption is centred on the boundary of the upper area.
    return (scorersEnd + g.TextHeight() / 2.0) / kDesign.upperShare;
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
