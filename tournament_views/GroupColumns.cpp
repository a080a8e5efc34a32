/*
 * Splits a row rectangle by fixed fractions of its width into flag, name and number areas, and
 * picks the width class from the context width. centre() and shade() read numbersArea and
 * columnWidth, so they need an instance built by of().
 */
#include "tournament_views/GroupColumns.h"

#include "tournament_views/CellPaint.h"

namespace {

struct GroupColumnsDesign {
    int mediumFrom = 680;
    int largeFrom = 850;
    double flagArea = 0.12;
    double nameArea = 0.4;
    pf::Color shade = pf::Color(0x000000);
    double shadeTransparency = 0.95;
};
constexpr GroupColumnsDesign kDesign;

}  // namespace

GroupColumns::WidthClass GroupColumns::widthClassOf(int graphicsWidth) {
    if (graphicsWidth >= kDesign.largeFrom) return WidthClass::Large;
    if (graphicsWidth >= kDesign.mediumFrom) return WidthClass::Medium;
    return WidthClass::Small;
}

GroupColumns GroupColumns::of(const pf::Ref<QRV_UI_Rect>& r) {
    GroupColumns c;
    const double flagW = kDesign.flagArea * r->w;
    const double nameW = kDesign.nameArea * r->w;
    c.flagArea = pf::make<QRV_UI_Rect>(r->x, r->y, flagW, r->h);
    c.nameArea = pf::make<QRV_UI_Rect>(r->x + flagW, r->y, nameW, r->h);
    c.groupNameArea = pf::make<QRV_UI_Rect>(r->x, r->y, flagW + nameW, r->h);
    // The numbers area takes what the flag and name fractions leave. For example, a 700-wide row
    // gives a flag area of 84, a name area of 280, a numbers area of 336 and columns 48 wide.
    c.numbersArea = pf::make<QRV_UI_Rect>(r->x + flagW + nameW, r->y, r->w - (flagW + nameW), r->h);
    c.columnWidth = c.numbersArea->w / kColumns;
    return c;
}

double GroupColumns::centre(int k) const {
    return numbersArea->x_min() + columnWidth / 2 + k * columnWidth;
}

// The three translucent fills overlap: the first covers all seven columns, the second covers
// columns 1 to 5, and the third starts at column 4 and is two columns wide (n->w - 5c), so the
// darkness builds up where the fills stack.
void GroupColumns::shade(pf::Graphics& g) const {
    const pf::Ref<QRV_UI_Rect>& n = numbersArea;
    const double c = columnWidth;
    CellPaint::fill(g, n, kDesign.shade, kDesign.shadeTransparency);
    CellPaint::fill(g, pf::make<QRV_UI_Rect>(n->x_min() + c, n->y, n->w - 2 * c, n->h),
                    kDesign.shade, kDesign.shadeTransparency);
    CellPaint::fill(g, pf::make<QRV_UI_Rect>(n->x_min() + 4 * c, n->y, n->w - 5 * c, n->h),
                    kDesign.shade, kDesign.shadeTransparency);
}
