/*
 * Lays out and paints one calendar row. layout splits the row into column A for StageColumn and
 * column B for MatchSides. It then chooses stage-mark sizes, flag sizes and the side arrangement
 * from the width-class record. drawView builds the layout on each paint and fills one of three
 * backgrounds. It paints the stage column and both sides, and closes with a white rule along the
 * bottom edge.
 */
#include "tournament_views/MatchRowCell.h"

#include <array>

#include "assets/PictureAccessors.h"

namespace {

using Anchor = CellPaint::Anchor;
using namespace CellAlign;

using Flags = CellPaint::PictureSize;

// One record per width class.
struct MatchRowClass {
    int fromWidth;
    Flags flags;
    double stageMarkSize;
    double stageMarkLongSize;
    MatchSides::Arrangement sides;
};
// Column B gets medium flags from 500 on and the side-by-side arrangement from 700; the Narrow and
// Medium records use the names-below arrangement.
constexpr std::array<MatchRowClass, 4> kClasses{{
    {0, Flags::Small, 28, 14, {true, 3, 3, 1, 14}},
    {500, Flags::Medium, 35, 18, {true, 3, -3, 1, 16}},
    {700, Flags::Medium, 35, 18, {false, 0, 6, 1, 16}},
    {1000, Flags::Large, 35, 18, {false, 0, 6, 1, 16}},
}};

struct MatchRowDesign {
    double columnA = 0.12;
    double columnB = 0.84;
    pf::Color white = pf::Color(0xFFFFFF);
    pf::Color selected = pf::Color(0x0000E1);
    double selectedTransparency = 0.15;
    pf::Color alternate = pf::Color(0x181818);
    double alternateTransparency = 0.5;
    pf::Color plain = pf::Color(0x040404);
    double plainTransparency = 0.45;
};
constexpr MatchRowDesign kDesign;

// Indexes by the enum's value, so the records must keep WidthClass's order.
const MatchRowClass& classRecord(MatchRowCell::WidthClass c) {
    return kClasses[static_cast<std::size_t>(c)];
}

}  // namespace

MatchRowCell::WidthClass MatchRowCell::widthClassOf(int graphicsWidth) {
    return static_cast<WidthClass>(CellPaint::classIndexOf(kClasses, graphicsWidth));
}

MatchRowCell::Layout MatchRowCell::layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    l.widthClass = widthClassOf(graphicsWidth);
    const MatchRowClass& c = classRecord(l.widthClass);
    // With w = 500, column A is 60 wide, and column B starts 60 from the left edge and is 420
    // wide; the last 0.04 of the width lies in neither.
    l.columnA = pf::make<QRV_UI_Rect>(r->x, r->y, kDesign.columnA * r->w, r->h);
    l.columnB =
        pf::make<QRV_UI_Rect>(r->x + kDesign.columnA * r->w, r->y, kDesign.columnB * r->w, r->h);
    const pf::Ref<QRV_UI_Rect>& b = l.columnB;

    l.stage = StageColumn::of(l.columnA, stage_or_date, time, c.stageMarkSize, c.stageMarkLongSize);
    l.match = {city, stadium, team1, team2, result1, result2, nullptr, nullptr};
    // The medium size uses flag1 and flag2, the fields without a suffix.
    l.match.flag1 = CellPaint::bySize(c.flags, flag1_S, flag1, flag1_L);
    l.match.flag2 = CellPaint::bySize(c.flags, flag2_S, flag2, flag2_L);
    l.sides = MatchSides::of(b, c.sides, l.match);
    return l;
}

void MatchRowCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);

    // Selection wins over the alternate shading, which wins over the plain fill.
    if (selected) {
        CellPaint::fill(g, r, kDesign.selected, kDesign.selectedTransparency);
    } else if (alternateBackground) {
        CellPaint::fill(g, r, kDesign.alternate, kDesign.alternateTransparency);
    } else {
        CellPaint::fill(g, r, kDesign.plain, kDesign.plainTransparency);
    }
    l.stage.paint(g, stageColor, selected, matchNumber, stage_or_date, time);
    l.sides.paint(g, l.match);

    // The rule is drawn after everything else, 1 wide, along the bottom edge, with its coordinates
    // truncated to whole pixels.
    g.setForeColor(kDesign.white);
    g.setPenWidth(1);
    g.DrawLine(static_cast<int>(r->x_min()), static_cast<int>(r->y_max()),
               static_cast<int>(r->x_max()), static_cast<int>(r->y_max()));
}
