/*
 * Places and paints one statistic row. layout splits the row into label, team 1 value, symbol and
 * team 2 value columns. It takes the text size and the S or M symbol from the context width
 * through DetailRowClass. drawView draws the row background, writes the label in white and both
 * values in the value colour, then centres the symbol. The two values meet the symbol column from
 * either side.
 */
#include "tournament_views/MatchDetailStatistics.h"

#include "tournament_views/DetailRowClass.h"

namespace {

using namespace CellAlign;

struct MatchDetailStatisticsDesign {
    double labelColumn = 0.6;
    double valueColumn = 0.2;
    double symbolColumn = 0.1;
    double labelInset = 16;
    pf::Color label = pf::Color(0xFFFFFF);
    pf::Color value = pf::Color(0xFFE643);
};
constexpr MatchDetailStatisticsDesign kDesign;

}  // namespace

MatchDetailStatistics::Layout MatchDetailStatistics::layout(int graphicsWidth,
                                                            const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    // 0.6 + 0.2 + 0.1 = 0.9, so the fourth column, team 2's value, takes the remaining 0.1.
    const auto c =
        CellPaint::columns(r, {kDesign.labelColumn, kDesign.valueColumn, kDesign.symbolColumn});
    l.labelColumn = c[0];
    l.value1Column = c[1];
    l.symbolColumn = c[2];
    l.value2Column = c[3];
    l.textSize = DetailRowClass::textSize(graphicsWidth);
    l.label = {l.labelColumn->x_min() + kDesign.labelInset, l.labelColumn->y_med(), kS, kC};
    // Neither value has an inset: value1 ends at its column's right edge and value2 starts at its
    // column's left edge, both hugging the symbol column.
    l.value1 = {l.value1Column->x_max(), l.value1Column->y_med(), kE, kC};
    l.value2 = {l.value2Column->x_min(), l.value2Column->y_med(), kS, kC};
    l.symbol = DetailRowClass::isMedium(graphicsWidth) ? statSymbol_M : statSymbol_S;
    l.symbolAt = {l.symbolColumn->x_med(), l.symbolColumn->y_med(), kC, kC};
    return l;
}

void MatchDetailStatistics::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::rowBackground(g, r, selected, alternateBackground);
    CellPaint::style(g, kDesign.label, l.textSize, false);
    CellPaint::text(g, statLabel, l.label);
    // Only the colour changes here; the size set by style carries over to both values.
    g.setForeColor(kDesign.value);
    CellPaint::text(g, statTeam1Value, l.value1);
    CellPaint::text(g, statTeam2Value, l.value2);
    CellPaint::picture(g, l.symbol, l.symbolAt);
}
