#include "tournament_views/MatchRowCell.h"

#include <array>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"

namespace {

using Anchor = CellPaint::Anchor;
constexpr int kS = CellPaint::kStart;
constexpr int kC = CellPaint::kCentre;
constexpr int kE = CellPaint::kEnd;

enum class Flags { Small, Medium, Large };

// One record per width class.
struct MatchRowClass {
    int fromWidth;
    Flags flags;
    double stageMarkSize;
    double stageMarkLongSize;
    MatchSides::Arrangement sides;
};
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
    double stageSelectedTransparency = 0.25;
    double numberSize = 12;
    double numberTop = 3;
    int stageMarkShort = 2;
    double timeSize = 12;
    double timeLongSize = 10;
    int timeShort = 5;
    double timeBottom = 3;
};
constexpr MatchRowDesign kDesign;

const MatchRowClass& classRecord(MatchRowCell::WidthClass c) {
    return kClasses[static_cast<std::size_t>(c)];
}

}  // namespace

MatchRowCell::WidthClass MatchRowCell::widthClassOf(int graphicsWidth) {
    WidthClass result = WidthClass::Narrow;
    for (std::size_t i = 0; i < kClasses.size(); ++i) {
        if (graphicsWidth >= kClasses[i].fromWidth) result = static_cast<WidthClass>(i);
    }
    return result;
}

MatchRowCell::Layout MatchRowCell::layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    l.widthClass = widthClassOf(graphicsWidth);
    const MatchRowClass& c = classRecord(l.widthClass);
    l.columnA = pf::make<QRV_UI_Rect>(r->x, r->y, kDesign.columnA * r->w, r->h);
    l.columnB = pf::make<QRV_UI_Rect>(r->x + kDesign.columnA * r->w, r->y, kDesign.columnB * r->w, r->h);
    const pf::Ref<QRV_UI_Rect>& a = l.columnA;
    const pf::Ref<QRV_UI_Rect>& b = l.columnB;

    l.number = {a->x_med(), a->y_min() + kDesign.numberTop, kC, kS};
    l.stageMark = {a->x_med(), a->y_med(), kC, kC};
    l.stageMarkSize = CellPaint::sizeByLength(stage_or_date, kDesign.stageMarkShort,
                                              c.stageMarkSize, c.stageMarkLongSize);
    l.time = {a->x_med(), a->y_max() - kDesign.timeBottom, kC, kE};
    l.timeSize =
        CellPaint::sizeByLength(time, kDesign.timeShort, kDesign.timeSize, kDesign.timeLongSize);

    l.match = {city, stadium, team1, team2, result1, result2, nullptr, nullptr};
    switch (c.flags) {
        case Flags::Small:
            l.match.flag1 = flag1_S;
            l.match.flag2 = flag2_S;
            break;
        case Flags::Medium:
            l.match.flag1 = flag1;
            l.match.flag2 = flag2;
            break;
        case Flags::Large:
            l.match.flag1 = flag1_L;
            l.match.flag2 = flag2_L;
            break;
    }
    l.sides = MatchSides::of(b, c.sides, l.match);
    return l;
}

void MatchRowCell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);

    if (selected) {
        CellPaint::fill(g, r, kDesign.selected, kDesign.selectedTransparency);
    } else if (alternateBackground) {
        CellPaint::fill(g, r, kDesign.alternate, kDesign.alternateTransparency);
    } else {
        CellPaint::fill(g, r, kDesign.plain, kDesign.plainTransparency);
    }
    CellPaint::fill(g, l.columnA, stageColor, selected ? kDesign.stageSelectedTransparency : 0);

    CellPaint::style(g, kDesign.white, kDesign.numberSize, true);
    CellPaint::text(g, pf::Str(matchNumber), l.number);
    CellPaint::style(g, kDesign.white, l.stageMarkSize, false);
    CellPaint::text(g, stage_or_date, l.stageMark);
    CellPaint::style(g, kDesign.white, l.timeSize, false);
    CellPaint::text(g, time, l.time);
    CellPaint::stretched(g, groupinfo_effect_2(), l.columnA);

    l.sides.paint(g, l.match);

    g.setForeColor(kDesign.white);
    g.setPenWidth(1);
    g.DrawLine(static_cast<int>(r->x_min()), static_cast<int>(r->y_max()),
               static_cast<int>(r->x_max()), static_cast<int>(r->y_max()));
}
