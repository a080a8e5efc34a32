/*
 * Places and paints one event row. layout divides the row into time, symbol and flag columns by
 * share, and the text column takes the rest. It then takes the text size and the S or M pictures
 * from the context width through DetailRowClass. drawView builds the layout on each paint, draws
 * the row background, and writes the time right-aligned and the text bounded. It finishes with the
 * symbol and the flag, each centred in its column.
 */
#include "tournament_views/MatchDetailEvents.h"

#include "tournament_views/DetailRowClass.h"

namespace {

using namespace CellAlign;

struct MatchDetailEventsDesign {
    double timeColumn = 0.12;
    double symbolColumn = 0.08;
    double flagColumn = 0.08;
    double timeInset = 8;
    double textInset = 8;
    pf::Color text = pf::Color(0xFFFFFF);
};
constexpr MatchDetailEventsDesign kDesign;

}  // namespace

MatchDetailEvents::Layout MatchDetailEvents::layout(int graphicsWidth,
                                                    const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    // Three shares give four columns; 0.12 + 0.08 + 0.08 = 0.28, so the text column, c[3], gets
    // the remaining 0.72 of the width.
    const auto c =
        CellPaint::columns(r, {kDesign.timeColumn, kDesign.symbolColumn, kDesign.flagColumn});
    l.timeColumn = c[0];
    l.symbolColumn = c[1];
    l.flagColumn = c[2];
    l.textColumn = c[3];
    l.textSize = DetailRowClass::textSize(graphicsWidth);
    // The time ends timeInset short of its column's right edge, right-aligned.
    l.time = {l.timeColumn->x_max() - kDesign.timeInset, l.timeColumn->y_med(), kE, kC};
    l.text = {l.textColumn->x_min() + kDesign.textInset, l.textColumn->y_med(), kS, kC};
    // One width test chooses both pictures, so the symbol and the flag always share a size.
    const bool medium = DetailRowClass::isMedium(graphicsWidth);
    l.symbol = medium ? eventSymbol_M : eventSymbol_S;
    l.flag = medium ? eventTeamFlag_M : eventTeamFlag_S;
    l.symbolAt = {l.symbolColumn->x_med(), l.symbolColumn->y_med(), kC, kC};
    l.flagAt = {l.flagColumn->x_med(), l.flagColumn->y_med(), kC, kC};
    return l;
}

void MatchDetailEvents::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::rowBackground(g, r, selected, alternateBackground);
    CellPaint::style(g, kDesign.text, l.textSize, false);
    CellPaint::text(g, eventTime, l.time);
    CellPaint::boundedText(g, eventText, l.text);
    CellPaint::picture(g, l.symbol, l.symbolAt);
    CellPaint::flag(g, l.flag, l.flagAt);
}
