/*
 * Lays out and paints a bracket match box: layout splits the rectangle into header band, stage
 * column, team area and score column and places every anchor, withBoxWidth widens the score boxes
 * to what the results need, and drawView paints from that adjusted layout. The size class, taken
 * from the view's own Width and Height rather than r, picks the flag pictures; the width alone
 * picks the name size. A name that does not fit falls back to two lines, then the team code, then
 * a shortened name.
 */
#include "tournament_views/Stage2Cell.h"

#include <algorithm>

#include "assets/PictureAccessors.h"

namespace {

using namespace CellAlign;

struct Stage2CellDesign {
    int smallBelowWidth = 240;
    int smallBelowHeight = 100;
    int largeAboveWidth = 350;
    int largeAboveHeight = 180;
    double smallNameSize = 11;
    double nameSize = 15;
    double largeNameSize = 18;
    double smallestName = 9;
    double headerHeight = 0.24;
    double stageColumn = 0.2;
    double teamArea = 0.65;
    pf::Color white = pf::Color(0xFFFFFF);
    pf::Color selected = pf::Color(0x0000E1);
    pf::Color plain = pf::Color(0x101010);
    double backgroundTransparency = 0.15;
    pf::Color header = pf::Color(0x656565);
    double headerTransparency = 0.15;
    double headerTextSize = 12;
    const char* headerSeparator = " :: ";
    double stageMarkSize = 26;
    double stageMarkLongSize = 14;
    double flagInset = 4;
    double nameGap = 4;
    double padding = 4;
};
constexpr Stage2CellDesign kDesign;

// The flags of the small, medium and large classes.
constexpr CellPaint::PictureSize kFlagsOfClass[] = {
    CellPaint::PictureSize::Small, CellPaint::PictureSize::Medium, CellPaint::PictureSize::Large};

}  // namespace

Stage2Cell::SizeClass Stage2Cell::sizeClassOf(int width, int height) {
    // Either dimension below its threshold makes the class small, while large needs both above
    // theirs: 300 by 150 is medium, being neither below 240 by 100 nor above 350 by 180.
    if (width < kDesign.smallBelowWidth || height < kDesign.smallBelowHeight) {
        return SizeClass::Small;
    }
    if (width > kDesign.largeAboveWidth && height > kDesign.largeAboveHeight) {
        return SizeClass::Large;
    }
    return SizeClass::Medium;
}

double Stage2Cell::nameSizeOf(int width) {
    // Only the width counts here, so a 400 by 90 box is of the small class yet gets 18-point
    // names.
    if (width < kDesign.smallBelowWidth) return kDesign.smallNameSize;
    if (width > kDesign.largeAboveWidth) return kDesign.largeNameSize;
    return kDesign.nameSize;
}

Stage2Cell::Layout Stage2Cell::layout(const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    l.sizeClass = sizeClassOf(Width(), Height());
    // Header takes the top 24 percent, then the stage column the left 20 percent, the team area
    // the next 65 and the score column the rest: a 300 by 120 rect gives a 28.8-high header and
    // columns 60, 195 and 45 wide.
    const double hh = r->h * kDesign.headerHeight;
    const double stageW = r->w * kDesign.stageColumn;
    const double teamW = r->w * kDesign.teamArea;
    l.header = pf::make<QRV_UI_Rect>(r->x, r->y, r->w, hh);
    l.stage = pf::make<QRV_UI_Rect>(r->x, r->y + hh, stageW, r->h - hh);
    l.teams = pf::make<QRV_UI_Rect>(r->x + stageW, r->y + hh, teamW, r->h - hh);
    l.scores =
        pf::make<QRV_UI_Rect>(r->x + stageW + teamW, r->y + hh, r->w - (stageW + teamW), r->h - hh);
    const pf::Ref<QRV_UI_Rect>& t = l.teams;
    l.line1 = t->y_med() - t->h / 4;
    l.line2 = t->y_med() + t->h / 4;

    l.headerText = {l.header->x_med(), l.header->y_med(), kC, kC};
    l.headerRoom = l.header->w - 2 * kDesign.padding;
    l.stageColumn = StageColumn::of(l.stage, stage_or_date, time, kDesign.stageMarkSize,
                                    kDesign.stageMarkLongSize);

    const CellPaint::PictureSize flags = kFlagsOfClass[static_cast<std::size_t>(l.sizeClass)];
    l.flag1 = CellPaint::bySize(flags, flag1_S, flag1_M, flag1_L);
    l.flag2 = CellPaint::bySize(flags, flag2_S, flag2_M, flag2_L);
    const double flagX = t->x_min() + kDesign.flagInset;
    l.flag1At = {flagX, l.line1, kS, kC};
    l.flag2At = {flagX, l.line2, kS, kC};
    l.nameSize = nameSizeOf(Width());
    // Each name starts after its own flag's width plus the gap, so flags of different widths give
    // different name starts.
    l.name1 = {flagX + CellPaint::sizeOf(l.flag1).w + kDesign.nameGap, l.line1, kS, kC};
    l.name2 = {flagX + CellPaint::sizeOf(l.flag2).w + kDesign.nameGap, l.line2, kS, kC};
    // Names end before the score column.
    l.name1Room = l.scores->x_min() - kDesign.padding - l.name1.x;
    l.name2Room = l.scores->x_min() - kDesign.padding - l.name2.x;
    l.nameHeight = t->h / 2 - CellPaint::kShadowDrop;

    l.box1 = CellPaint::scoreBox(result1);
    l.box2 = CellPaint::scoreBox(result2);
    l.result1 = {l.scores->x_med(), l.line1, kC, kC};
    l.result2 = {l.scores->x_med(), l.line2, kC, kC};
    l.result1Size = CellPaint::resultSize(result1);
    l.result2Size = CellPaint::resultSize(result2);
    l.resultRoom = CellPaint::resultRoom(score_box_on());
    l.box1At = {l.scores->x_med(), l.line1, kC, kC};
    l.box2At = {l.scores->x_med(), l.line2, kC, kC};
    l.boxWidth = CellPaint::sizeOf(score_box_on()).w;
    return l;
}

Stage2Cell::Layout Stage2Cell::withBoxWidth(const Layout& l, double width) {
    Layout out = l;
    // A width not above the current one changes nothing; boxes only grow.
    if (width <= l.boxWidth) return out;
    out.boxWidth = width;
    // The centre stays on the score column's middle unless the box would pass its right edge: a
    // 45-wide column from 255 with width 60 moves the centre from 277.5 to 270.
    const double centre = std::min(l.scores->x_med(), l.scores->x_max() - width / 2);
    out.box1At.x = centre;
    out.box2At.x = centre;
    out.result1.x = centre;
    out.result2.x = centre;
    const double boxLeft = centre - width / 2 - kDesign.padding;
    // Name rooms only shrink and never below zero, so each name ends a padding short of the
    // widened box's left edge.
    out.name1Room = std::max(0.0, std::min(l.name1Room, boxLeft - l.name1.x));
    out.name2Room = std::max(0.0, std::min(l.name2Room, boxLeft - l.name2.x));
    return out;
}

TextLines Stage2Cell::nameLines(pf::Graphics& g, const pf::String& name, const pf::String& code,
                                double maxWidth, double maxHeight) {
    const double size = g.TextSize();
    // Every attempt starts from g's text size at the call, so the caller must set the name size
    // first.
    const auto fit = [&](const pf::String& s) {
        return TextLines::fit(g, s, TextLines::Breaks::Words, maxWidth, maxHeight, size,
                              kDesign.smallestName);
    };
    TextLines lines = fit(name);
    if (lines.fits()) return lines;
    // A slot's text that names no team is its own code: not tried twice.
    if (!code.isEmpty() && !code.equalsExact(name)) lines = fit(code);
    if (lines.fits()) return lines;
    return TextLines::shortened(g, name, maxWidth, size);
}

void Stage2Cell::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    // The layout is widened to CellPaint::scoreBoxWidth for both results together, so the two
    // boxes stay equally wide.
    const Layout l = withBoxWidth(layout(r), CellPaint::scoreBoxWidth(g, result1, result2));
    // Painting goes back to front: cell fill, header band with its text and gloss, stage column,
    // flags and names, then boxes with the results on top.
    CellPaint::fill(g, r, selected ? kDesign.selected : kDesign.plain,
                    kDesign.backgroundTransparency);
    CellPaint::fill(g, l.header, kDesign.header, kDesign.headerTransparency);
    CellPaint::style(g, kDesign.white, kDesign.headerTextSize, true);
    CellPaint::fittedText(g, date + kDesign.headerSeparator + city, l.headerText, l.headerRoom);
    CellPaint::stretched(g, groupinfo_effect_1(), l.header);

    l.stageColumn.paint(g, stageColor, selected, matchNumber, stage_or_date, time);

    CellPaint::flag(g, l.flag1, l.flag1At);
    CellPaint::flag(g, l.flag2, l.flag2At);
    CellPaint::style(g, kDesign.white, l.nameSize, false);
    nameLines(g, team1, code1, l.name1Room, l.nameHeight).draw(g, l.name1);
    // The name size is set again because fitting or drawing the first name can leave g at another
    // size.
    g.setTextSize(l.nameSize);
    nameLines(g, team2, code2, l.name2Room, l.nameHeight).draw(g, l.name2);

    CellPaint::scoreBox(g, l.box1, l.box1At, l.boxWidth);
    CellPaint::scoreBox(g, l.box2, l.box2At, l.boxWidth);
    CellPaint::result(g, result1, l.result1, l.result1Size);
    CellPaint::result(g, result2, l.result2, l.result2Size);
}
