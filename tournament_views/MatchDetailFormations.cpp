/*
 * Places and paints one line of both line-ups as mirror images. layout cuts the row into six
 * columns. Team 1's number is right-aligned at the inner edge of the first column and its name
 * runs from the left of the third. Team 2's name ends at the right of the fourth column and its
 * number starts at the left of the sixth. Each role picture sits centred in its own column.
 * drawView switches the foreground colour between numbers and names while keeping one text size.
 */
#include "tournament_views/MatchDetailFormations.h"

#include <algorithm>

#include "tournament_views/DetailRowClass.h"

namespace {

using namespace CellAlign;

struct MatchDetailFormationsDesign {
    // Shares of the width: number, role and name of team 1, then team 2's name and role; team 2's
    // number takes the rest.
    double number = 0.08;
    double role = 0.08;
    double name = 0.34;
    double inset = 4;
    pf::Color numberColour = pf::Color(0xFFE643);
    pf::Color nameColour = pf::Color(0xFFFFFF);
};
constexpr MatchDetailFormationsDesign kDesign;

}  // namespace

MatchDetailFormations::Layout MatchDetailFormations::layout(int graphicsWidth,
                                                            const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    // 0.08 + 0.08 + 0.34 + 0.34 + 0.08 = 0.92, so team 2's number column gets the last 0.08 and
    // mirrors team 1's.
    const auto c = CellPaint::columns(
        r, {kDesign.number, kDesign.role, kDesign.name, kDesign.name, kDesign.role});
    // The copy relies on columns returning six rectangles, the length of l.columns.
    std::copy(c.begin(), c.end(), l.columns);
    l.textSize = DetailRowClass::textSize(graphicsWidth);
    l.id1 = {l.columns[0]->x_max() - kDesign.inset, l.columns[0]->y_med(), kE, kC};
    l.name1 = {l.columns[2]->x_min() + kDesign.inset, l.columns[2]->y_med(), kS, kC};
    l.id2 = {l.columns[5]->x_min() + kDesign.inset, l.columns[5]->y_med(), kS, kC};
    // Team 2's name is end-aligned against its role column, mirroring name1's start against team
    // 1's role.
    l.name2 = {l.columns[3]->x_max() - kDesign.inset, l.columns[3]->y_med(), kE, kC};
    const bool medium = DetailRowClass::isMedium(graphicsWidth);
    l.role1 = medium ? team1PlayerRoleSymbol_M : team1PlayerRoleSymbol_S;
    l.role2 = medium ? team2PlayerRoleSymbol_M : team2PlayerRoleSymbol_S;
    l.role1At = {l.columns[1]->x_med(), l.columns[1]->y_med(), kC, kC};
    l.role2At = {l.columns[4]->x_med(), l.columns[4]->y_med(), kC, kC};
    return l;
}

void MatchDetailFormations::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::rowBackground(g, r, selected, alternateBackground);
    // style sets the size once; the later setForeColor calls change only the colour, so all four
    // texts share l.textSize.
    CellPaint::style(g, kDesign.numberColour, l.textSize, false);
    CellPaint::boundedText(g, team1PlayerId, l.id1);
    g.setForeColor(kDesign.nameColour);
    CellPaint::boundedText(g, team1PlayerName, l.name1);
    g.setForeColor(kDesign.numberColour);
    CellPaint::boundedText(g, team2PlayerId, l.id2);
    g.setForeColor(kDesign.nameColour);
    CellPaint::boundedText(g, team2PlayerName, l.name2);
    CellPaint::picture(g, l.role1, l.role1At);
    CellPaint::picture(g, l.role2, l.role2At);
}
