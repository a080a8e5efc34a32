/*
 * Places and paints the venue line, both teams' flags and names, and the score boxes inside one
 * rectangle. of computes every anchor and room once from the rectangle, the Arrangement and the
 * Match. Names go either below their flags or beside them, and both keep clear of the boxes at the
 * centre. paint measures the box width the results need in g. It then asks withBoxWidth for a copy
 * with wider boxes and less name room, and draw paints that copy. Calling paint rather than draw
 * keeps boxes wide enough for long results.
 */
#include "tournament_views/MatchSides.h"

#include <algorithm>

#include "assets/PictureAccessors.h"

namespace {

using namespace CellAlign;

struct MatchSidesDesign {
    pf::Color white = pf::Color(0xFFFFFF);
    double venueSize = 10;
    double venueTop = 6;
    double venueGap = 8;
    const char* venueSeparator = "::";
    double flagInset = 16;
    double scoreGap = 8;
    double dashSize = 12;
    const char* dash = "-";
    // Free space kept between a fitted text and its neighbours.
    double padding = 4;
};
constexpr MatchSidesDesign kDesign;

}  // namespace

MatchSides MatchSides::of(const pf::Ref<QRV_UI_Rect>& b, const Arrangement& a, const Match& m) {
    MatchSides s;
    const double xm = b->x_med();
    const double ym = b->y_med();
    const double venueY = b->y_min() + kDesign.venueTop;
    // City ends venueGap left of the centre, and stadium starts venueGap right of it. With b from
    // 0 to 400, city.x = 192 and cityRoom = 192 − 4 = 188.
    s.city = {xm - kDesign.venueGap, venueY, kE, kS};
    s.cityRoom = s.city.x - (b->x_min() + kDesign.padding);
    s.separator = {xm, venueY, kC, kS};
    s.stadium = {xm + kDesign.venueGap, venueY, kS, kS};
    s.stadiumRoom = (b->x_max() - kDesign.padding) - s.stadium.x;

    const CellPaint::Size f1 = CellPaint::sizeOf(m.flag1);
    const CellPaint::Size f2 = CellPaint::sizeOf(m.flag2);
    const double boxW = CellPaint::sizeOf(score_box_on()).w;
    // The score boxes take the middle; the names keep clear of them.
    const double leftOfBoxes = xm - kDesign.scoreGap - boxW - kDesign.padding;
    const double rightOfBoxes = xm + kDesign.scoreGap + boxW + kDesign.padding;
    s.nameSize = a.nameSize;
    // Names below: each flag sits raised by flagRaise, with its name below by the flag's height
    // plus nameOffset. The name's room is centred between the padded edge and the boxes.
    if (a.namesBelow) {
        s.flag1At = {xm / 2, ym - a.flagRaise, kC, kC};
        s.flag2At = {xm * 3 / 2, ym - a.flagRaise, kC, kC};
        s.name1 = {xm / 2, ym + f1.h + a.nameOffset, kC, kC};
        s.name2 = {xm * 3 / 2, ym + f2.h + a.nameOffset, kC, kC};
        s.name1Room = CellPaint::centredRoom(s.name1.x, b->x_min() + kDesign.padding, leftOfBoxes);
        s.name2Room = CellPaint::centredRoom(s.name2.x, rightOfBoxes, b->x_max() - kDesign.padding);
    } else {
        s.flag1At = {b->x_min() + kDesign.flagInset, ym, kS, kC};
        s.flag2At = {b->x_max() - kDesign.flagInset, ym, kE, kC};
        s.name1 = {xm / 2 + f1.w * a.flagWidthShare + a.nameOffset, ym, kC, kC};
        s.name2 = {xm * 3 / 2 - f2.w * a.flagWidthShare - a.nameOffset, ym, kC, kC};
        s.name1Room =
            CellPaint::centredRoom(s.name1.x, s.flag1At.x + f1.w + kDesign.padding, leftOfBoxes);
        s.name2Room =
            CellPaint::centredRoom(s.name2.x, rightOfBoxes, s.flag2At.x - f2.w - kDesign.padding);
    }

    s.box1 = CellPaint::scoreBox(m.result1);
    s.box2 = CellPaint::scoreBox(m.result2);
    s.box1At = {xm - kDesign.scoreGap, ym, kE, kC};
    s.box2At = {xm + kDesign.scoreGap, ym, kS, kC};
    s.dash = {xm, ym, kC, kC};
    // Each result is centred on its box's middle. With xm = 200, scoreGap 8 and a box 40 wide,
    // result1.x = 172 and result2.x = 228.
    s.result1 = {xm - kDesign.scoreGap - boxW / 2, ym, kC, kC};
    s.result2 = {xm + kDesign.scoreGap + boxW / 2, ym, kC, kC};
    s.result1Size = CellPaint::resultSize(m.result1);
    s.result2Size = CellPaint::resultSize(m.result2);
    s.resultRoom = CellPaint::resultRoom(score_box_on());
    s.boxWidth = boxW;
    return s;
}

// Only widens: a width at or below boxWidth returns an unchanged copy.
MatchSides MatchSides::withBoxWidth(double width) const {
    MatchSides s = *this;
    if (width <= boxWidth) return s;
    s.boxWidth = width;
    s.result1.x = box1At.x - width / 2;
    s.result2.x = box2At.x + width / 2;
    const double leftOfBoxes = box1At.x - width - kDesign.padding;
    const double rightOfBoxes = box2At.x + width + kDesign.padding;
    // A centred name reaches half its room on each side, hence the doubling. The room is clamped
    // at zero and never exceeds the room of. With box1At.x = 192, width 50 and padding 4,
    // leftOfBoxes = 138, so a name at x = 100 gets at most 76.
    s.name1Room = std::min(name1Room, std::max(0.0, 2 * (leftOfBoxes - name1.x)));
    s.name2Room = std::min(name2Room, std::max(0.0, 2 * (name2.x - rightOfBoxes)));
    return s;
}

void MatchSides::paint(pf::Graphics& g, const Match& m) const {
    // The widened copy is drawn, so this object keeps its layout and paint stays const.
    withBoxWidth(CellPaint::scoreBoxWidth(g, m.result1, m.result2)).draw(g, m);
}

void MatchSides::draw(pf::Graphics& g, const Match& m) const {
    CellPaint::style(g, kDesign.white, kDesign.venueSize, false);
    CellPaint::fittedText(g, m.city, city, cityRoom);
    // The size is set again so the separator is drawn at venueSize whatever size fittedText leaves
    // on g; the same holds for team 2's name.
    g.setTextSize(kDesign.venueSize);
    CellPaint::text(g, kDesign.venueSeparator, separator);
    CellPaint::fittedText(g, m.stadium, stadium, stadiumRoom);

    CellPaint::flag(g, m.flag1, flag1At);
    CellPaint::flag(g, m.flag2, flag2At);

    CellPaint::style(g, kDesign.white, nameSize, false);
    CellPaint::fittedText(g, m.team1, name1, name1Room);
    g.setTextSize(nameSize);
    CellPaint::fittedText(g, m.team2, name2, name2Room);

    // Both boxes use the one boxWidth, so they stay the same width even when only one result is
    // long.
    CellPaint::scoreBox(g, box1, box1At, boxWidth);
    CellPaint::scoreBox(g, box2, box2At, boxWidth);
    CellPaint::style(g, kDesign.white, kDesign.dashSize, false);
    CellPaint::text(g, kDesign.dash, dash);

    // The results come last, so they lie over their boxes.
    CellPaint::result(g, m.result1, result1, result1Size);
    CellPaint::result(g, m.result2, result2, result2Size);
}
