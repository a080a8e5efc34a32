/*
 * Lays out and paints the match-detail header. layout picks a width-class record, then cuts a band
 * a quarter of the height from the top. The band holds a square number box at the left, a square
 * stage box at the right and the date strip between them. The rest of the rectangle is the body,
 * which goes to MatchSides with the flags of the chosen size. drawView fills the background, band,
 * boxes and texts, glosses the band, then has MatchSides paint the body.
 */
#include "tournament_views/MatchDetailHeader.h"

#include <array>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"

namespace {

using Anchor = CellPaint::Anchor;
using namespace CellAlign;

using Flags = CellPaint::PictureSize;

// One record per width class.
struct DetailHeaderClass {
    int fromWidth;
    Flags flags;
    double stageMarkSize;
    MatchSides::Arrangement sides;
};
// For example, a context 900 wide falls in the third record: medium flags and a stage mark of 18.
constexpr std::array<DetailHeaderClass, 4> kClasses{{
    {0, Flags::Small, 14, {true, 0, 8, 0.5, 14}},
    {500, Flags::Medium, 18, {true, 0, 4, 0.5, 16}},
    {850, Flags::Medium, 18, {false, 0, 6, 0.5, 18}},
    {1000, Flags::Large, 18, {false, 0, 6, 0.5, 22}},
}};

struct MatchDetailHeaderDesign {
    double band = 0.25;
    pf::Color white = pf::Color(0xFFFFFF);
    pf::Color background = pf::Color(0x0A0A0A);
    double backgroundTransparency = 0.1;
    pf::Color bandColour = pf::Color(0x404040);
    // The calendar's day-band grey: the number reads at 4.5:1 under the band's gloss.
    pf::Color numberBox = pf::Color(0x656565);
    double numberSize = 12;
    bool numberBold = false;
    double dateSize = 12;
    const char* dateTimeSeparator = " ";
};
constexpr MatchDetailHeaderDesign kDesign;

}  // namespace

MatchDetailHeader::WidthClass MatchDetailHeader::widthClassOf(int graphicsWidth) {
    // The cast needs these four records in the same order as WidthClass's values.
    return static_cast<WidthClass>(CellPaint::classIndexOf(kClasses, graphicsWidth));
}

MatchDetailHeader::Layout MatchDetailHeader::layout(int graphicsWidth,
                                                    const pf::Ref<QRV_UI_Rect>& r) const {
    Layout l;
    l.widthClass = widthClassOf(graphicsWidth);
    const DetailHeaderClass& c = kClasses[static_cast<std::size_t>(l.widthClass)];
    // With h = 120 and w = 400, q = 30: the number box is 30 × 30 at x, the date strip starts at x
    // + 30 and is 340 wide, and the stage box starts at x + 370.
    const double q = r->h * kDesign.band;
    l.band = pf::make<QRV_UI_Rect>(r->x, r->y, r->w, q);
    l.numberBox = pf::make<QRV_UI_Rect>(r->x, r->y, q, q);
    l.dateStrip = pf::make<QRV_UI_Rect>(r->x + q, r->y, r->w - 2 * q, q);
    // x + q + (w − 2q) is x + w − q, so the stage box's right edge meets the rectangle's.
    l.stageBox = pf::make<QRV_UI_Rect>(r->x + q + (r->w - 2 * q), r->y, q, q);
    l.body = pf::make<QRV_UI_Rect>(r->x, r->y + q, r->w, r->h - q);
    l.number = {l.numberBox->x_med(), l.numberBox->y_med(), kC, kC};
    l.stageMark = {l.stageBox->x_med(), l.stageBox->y_med(), kC, kC};
    l.stageMarkSize = c.stageMarkSize;
    l.dateTime = {l.dateStrip->x_med(), l.dateStrip->y_med(), kC, kC};

    // The flags start null and are then filled with the size the class chooses.
    l.match = {city, stadium, team1, team2, result1, result2, nullptr, nullptr};
    l.match.flag1 = CellPaint::bySize(c.flags, flag1_S, flag1_M, flag1_L);
    l.match.flag2 = CellPaint::bySize(c.flags, flag2_S, flag2_M, flag2_L);
    l.sides = MatchSides::of(l.body, c.sides, l.match);
    return l;
}

void MatchDetailHeader::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    if (!CellPaint::canDraw(g, r)) return;
    const Layout l = layout(g.Width(), r);
    CellPaint::fill(g, r, kDesign.background, kDesign.backgroundTransparency);
    // The band is painted over the translucent background, and the two boxes over the band.
    CellPaint::fill(g, l.band, kDesign.bandColour, 0);
    CellPaint::fill(g, l.numberBox, kDesign.numberBox, 0);
    CellPaint::style(g, kDesign.white, kDesign.numberSize, kDesign.numberBold);
    CellPaint::text(g, pf::Str(matchNumber), l.number);
    CellPaint::fill(g, l.stageBox, stageColor, 0);
    CellPaint::style(g, kDesign.white, l.stageMarkSize, false);
    CellPaint::text(g, stage_or_date, l.stageMark);
    CellPaint::style(g, kDesign.white, kDesign.dateSize, false);
    CellPaint::text(g, date + kDesign.dateTimeSeparator + time, l.dateTime);
    // The gloss covers only the band and comes after its texts so it lies on top; the body is not
    // glossed.
    CellPaint::stretched(g, groupinfo_effect_1(), l.band);

    l.sides.paint(g, l.match);
}
