/*
 * Lays out and draws one standings row. layout() turns the context width and the row rectangle
 * into the flag picture, anchors, sizes and the room for the name. drawView() then paints from
 * that layout in a fixed order: background, stage tint, column shading, flag, name and numbers, so
 * each layer lies over the ones before it.
 */
#include "tournament_views/GroupRowCell.h"

#include <array>

#include "platform/core/Number.h"

namespace {

// One record per width class: small, medium, large.
struct GroupRowClass {
    CellPaint::PictureSize flag;
    double nameSize;
    double numberSize;
};
// layout() indexes this array by the WidthClass value, so the records must stay in the order
// Small, Medium, Large.
constexpr std::array<GroupRowClass, 3> kClasses{{{CellPaint::PictureSize::Small, 12, 14},
                                                 {CellPaint::PictureSize::Medium, 16, 18},
                                                 {CellPaint::PictureSize::Large, 20, 22}}};

struct GroupRowDesign {
    pf::Color text = pf::Color(0xFFFFFF);
    pf::Color points = pf::Color(0xFFFF00);
    pf::Color selected = pf::Color(0x0000E1);
    double selectedTransparency = 0.15;
    pf::Color plain = pf::Color(0x202020);
    double plainTransparency = 0.1;
    double tintTransparency = 0.5;
    double alternateTintTransparency = 0.4;
    double padding = 4;
};
constexpr GroupRowDesign kDesign;

}  // namespace

GroupRowCell::Layout GroupRowCell::layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    l.widthClass = GroupColumns::widthClassOf(graphicsWidth);
    const GroupRowClass& c = kClasses[static_cast<std::size_t>(l.widthClass)];
    l.columns = GroupColumns::of(r);
    l.flag = CellPaint::bySize(c.flag, flag_S, flag_M, flag_L);
    const pf::Ref<QRV_UI_Rect>& f = l.columns.flagArea;
    const pf::Ref<QRV_UI_Rect>& t = l.columns.nameArea;
    l.flagAt = {f->x_med(), f->y_med(), CellPaint::kCentre, CellPaint::kCentre};
    l.name = {t->x_min(), t->y_med(), CellPaint::kStart, CellPaint::kCentre};
    l.nameSize = c.nameSize;
    // padding pixels stay clear before the numbers; fittedText shrinks or shortens the name to fit
    // this room.
    l.nameRoom = t->w - kDesign.padding;
    for (int k = 0; k < GroupColumns::kColumns; ++k) {
        l.numbers[k] = {l.columns.centre(k), l.columns.numbersArea->y_med(), CellPaint::kCentre,
                        CellPaint::kCentre};
    }
    l.numberSize = c.numberSize;
    return l;
}

void GroupRowCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    if (selected) {
        CellPaint::fill(g, r, kDesign.selected, kDesign.selectedTransparency);
    } else {
        CellPaint::fill(g, r, kDesign.plain, kDesign.plainTransparency);
    }
    // The stage colour is laid over the selected or plain fill, and alternate rows use their own
    // tint transparency.
    CellPaint::fill(
        g, r, stageColor,
        alternateBackground ? kDesign.alternateTintTransparency : kDesign.tintTransparency);
    l.columns.shade(g);
    CellPaint::flag(g, l.flag, l.flagAt);
    CellPaint::style(g, kDesign.text, l.nameSize, false);
    CellPaint::fittedText(g, team, l.name, l.nameRoom);
    // The order matches columns 0 to 6, so pt lands in the last column, the only one drawn in the
    // points colour.
    const int32_t values[GroupColumns::kColumns] = {mp, mw, md, ml, gf, ga, pt};
    // The style is set again after the name because fittedText may leave the context at a smaller
    // size.
    CellPaint::style(g, kDesign.text, l.numberSize, false);
    for (int k = 0; k < GroupColumns::kColumns; ++k) {
        if (k == GroupColumns::kColumns - 1) g.setForeColor(kDesign.points);
        CellPaint::text(g, pf::Str(values[k]), l.numbers[k]);
    }
}
