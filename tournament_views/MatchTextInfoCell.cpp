/*
 * Draws one message centred in a table row, over the row background set by the selected and
 * alternateBackground flags, in white 12-point plain text.
 */
#include "tournament_views/MatchTextInfoCell.h"

namespace {

struct MatchTextInfoDesign {
    pf::Color text = pf::Color(0xFFFFFF);
    double textSize = 12;
};
constexpr MatchTextInfoDesign kDesign;

}  // namespace

CellPaint::Anchor MatchTextInfoCell::textAnchor(const pf::Ref<QRV_UI_Rect>& r) {
    const pf::Ref<QRV_UI_Rect> area = pf::make<QRV_UI_Rect>(r->x, r->y, r->w, r->h);
    return {area->x_med(), area->y_med(), CellPaint::kCentre, CellPaint::kCentre};
}

void MatchTextInfoCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    // Returns at once when CellPaint::canDraw refuses g and r, so not even the background is
    // painted.
    if (!CellPaint::canDraw(g, r)) return;
    CellPaint::rowBackground(g, r, selected, alternateBackground);
    CellPaint::style(g, kDesign.text, kDesign.textSize, false);
    CellPaint::text(g, textInfo, textAnchor(r));
}
