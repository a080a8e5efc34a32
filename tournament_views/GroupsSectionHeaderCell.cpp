/*
 * Lays out and paints one group's header cell. layout picks text sizes from the record for the
 * context width's class and takes the column rectangles from GroupColumns. It anchors the name in
 * the name area and each title at its column's centre, on the numbers area's middle line. drawView
 * builds that layout on every paint, fills the cell with the group's colour and shades the
 * columns. It then writes the name and titles and lays the gloss over everything.
 */
#include "tournament_views/GroupsSectionHeaderCell.h"

#include <array>

#include "assets/PictureAccessors.h"

namespace {

// One record per width class: small, medium, large.
struct GroupHeaderClass {
    double nameSize;
    double titleSize;
};
// layout indexes these records by the width class's underlying value, so that value must stay
// below three; a medium context gives names 16 and titles 13.
constexpr std::array<GroupHeaderClass, 3> kClasses{{{12, 11}, {16, 13}, {20, 15}}};

struct GroupsSectionHeaderDesign {
    pf::Color text = pf::Color(0xFFFFFF);
    pf::Color points = pf::Color(0xFFFF00);
    double padding = 4;
    // Space kept between neighbouring titles.
    double titleGap = 2;
};
constexpr GroupsSectionHeaderDesign kDesign;

}  // namespace

GroupsSectionHeaderCell::Layout GroupsSectionHeaderCell::layout(int graphicsWidth,
                                                                const pf::Ref<QRV_UI_Rect>& r) {
    Layout l;
    l.widthClass = GroupColumns::widthClassOf(graphicsWidth);
    const GroupHeaderClass& c = kClasses[static_cast<std::size_t>(l.widthClass)];
    l.columns = GroupColumns::of(r);
    const pf::Ref<QRV_UI_Rect>& g = l.columns.groupNameArea;
    l.name = {g->x_med(), g->y_med(), CellPaint::kCentre, CellPaint::kCentre};
    l.nameSize = c.nameSize;
    l.nameRoom = g->w - 2 * kDesign.padding;
    for (int k = 0; k < GroupColumns::kColumns; ++k) {
        l.titles[k] = {l.columns.centre(k), l.columns.numbersArea->y_med(), CellPaint::kCentre,
                       CellPaint::kCentre};
    }
    l.titleSize = c.titleSize;
    // A column 40 wide leaves each title 38 of room.
    l.titleRoom = l.columns.columnWidth - kDesign.titleGap;
    return l;
}

void GroupsSectionHeaderCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::fill(g, r, groupColor, 0);
    l.columns.shade(g);
    CellPaint::style(g, kDesign.text, l.nameSize, false);
    CellPaint::fittedText(g, groupName, l.name, l.nameRoom);
    // The loop reads every one of the kColumns slots, so this list needs exactly that many
    // entries, in column order.
    const pf::String* titles[GroupColumns::kColumns] = {&mp, &mw, &md, &ml, &gf, &ga, &pt};
    for (int k = 0; k < GroupColumns::kColumns; ++k) {
        // Only the last title, the points column, gets the points colour.
        const bool points = k == GroupColumns::kColumns - 1;
        CellPaint::style(g, points ? kDesign.points : kDesign.text, l.titleSize, false);
        CellPaint::fittedText(g, *titles[k], l.titles[k], l.titleRoom);
    }
    // Drawn last, so the gloss lies over the fill and all the text.
    CellPaint::stretched(g, groupinfo_effect_1(), r);
}
