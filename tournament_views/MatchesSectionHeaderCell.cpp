/*
 * Paints a section header row: a fill in bgColor, a bold white title centred over the part of the
 * row right of its first 12 percent, and a gloss stretched over the whole row last.
 */
#include "tournament_views/MatchesSectionHeaderCell.h"

#include "assets/PictureAccessors.h"

namespace {

struct MatchesSectionHeaderDesign {
    // The width of the match rows' first column.
    double titleAreaStart = 0.12;
    pf::Color text = pf::Color(0xFFFFFF);
    double titleSize = 13;
    bool titleBold = true;
    double titleRaise = 1;
    double padding = 4;
};
constexpr MatchesSectionHeaderDesign kDesign;

}  // namespace

MatchesSectionHeaderCell::Layout MatchesSectionHeaderCell::layout(const pf::Ref<QRV_UI_Rect>& r) {
    Layout l;
    // For a 400-wide row the title area starts 48 in and is 352 wide, leaving 344 of text room
    // after 4 of padding on each side.
    const double start = kDesign.titleAreaStart * r->w;
    l.titleArea = pf::make<QRV_UI_Rect>(r->x + start, r->y, r->w - start, r->h);
    l.title = {l.titleArea->x_med(), l.titleArea->y_med(), CellPaint::kCentre, CellPaint::kCentre};
    l.titleRoom = l.titleArea->w - 2 * kDesign.padding;
    return l;
}

void MatchesSectionHeaderCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(r);
    CellPaint::fill(g, r, bgColor, 0);
    CellPaint::style(g, kDesign.text, kDesign.titleSize, kDesign.titleBold);
    CellPaint::text(g, CellPaint::fit(g, title, l.titleRoom), l.title, -kDesign.titleRaise);
    CellPaint::stretched(g, groupinfo_effect_1(), r);
}
