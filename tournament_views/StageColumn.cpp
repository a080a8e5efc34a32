/*
 * Places and paints a stage column's number, mark and time: of fixes anchors, sizes and text room
 * from the column rectangle; fitted fits the time text and, when it takes two lines, shrinks the
 * mark and recentres it between number and time; paint calls fitted on each paint before drawing.
 */
#include "tournament_views/StageColumn.h"

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"

namespace {

struct StageColumnDesign {
    pf::Color text = pf::Color(0xFFFFFF);
    double selectedTransparency = 0.25;
    double numberSize = 12;
    bool numberBold = true;
    double numberTop = 3;
    int markShort = 2;
    double timeSize = 12;
    double timeLongSize = 10;
    int timeShort = 5;
    double timeBottom = 3;
    double padding = 1;
    // The smallest sizes of a time drawn whole and of a mark moved above a two-line time.
    double smallestTime = 9;
    double smallestMark = 9;
};
constexpr StageColumnDesign kDesign;

}  // namespace

StageColumn StageColumn::of(const pf::Ref<QRV_UI_Rect>& column, const pf::String& mark,
                            const pf::String& time, double markSize, double markLongSize) {
    StageColumn s;
    s.column = column;
    const QRV_UI_Rect& a = *column;
    s.number = {a.x_med(), a.y_min() + kDesign.numberTop, CellPaint::kCentre, CellPaint::kStart};
    s.mark = {a.x_med(), a.y_med(), CellPaint::kCentre, CellPaint::kCentre};
    // The time likewise drops to its smaller size past five characters.
    s.markSize = CellPaint::sizeByLength(mark, kDesign.markShort, markSize, markLongSize);
    s.time = {a.x_med(), a.y_max() - kDesign.timeBottom, CellPaint::kCentre, CellPaint::kEnd};
    s.timeSize =
        CellPaint::sizeByLength(time, kDesign.timeShort, kDesign.timeSize, kDesign.timeLongSize);
    s.room = a.w - 2 * kDesign.padding;
    return s;
}

StageColumn StageColumn::fitted(pf::Graphics& g, const pf::String& timeText) const {
    StageColumn s = *this;
    CellPaint::style(g, kDesign.text, timeSize, false);
    // A time stands in the lower half of the column.
    const double timeHeight = column->h / 2 - kDesign.timeBottom;
    s.timeLines = TextLines::fit(g, timeText, TextLines::Breaks::DayPeriod, room, timeHeight,
                                 timeSize, kDesign.smallestTime);
    if (!s.timeLines.fits()) s.timeLines = TextLines::shortened(g, timeText, room, timeSize);
    // A one-line time leaves the mark at the size and centred place set by of.
    if (s.timeLines.lines.size() < 2) return s;

    // The mark between the number's block and the time's, both shadows included.
    CellPaint::style(g, kDesign.text, kDesign.numberSize, kDesign.numberBold);
    // top is the number's bottom and bottom the top of a two-line time, each measured in its own
    // style.
    const double top = number.y + g.TextHeight() + CellPaint::kShadowDrop;
    g.setTextSize(s.timeLines.size);
    const double bottom = time.y - 2.0 * g.TextHeight() - CellPaint::kShadowDrop;
    g.setBold(false);
    double size = markSize;
    g.setTextSize(size);
    // Shrinks the mark one point at a time until it fits the gap, but never below smallestMark, so
    // a gap too low for 9 points still gets a 9-point mark.
    while (size > kDesign.smallestMark && g.TextHeight() > bottom - top) {
        size -= 1;
        g.setTextSize(size);
    }
    s.markSize = size;
    // The mark is centred in the gap rather than on the column's middle.
    s.mark.y = (top + bottom) / 2;
    return s;
}

void StageColumn::paint(pf::Graphics& g, pf::Color stageColor, bool selected, int32_t number,
                        const pf::String& markText, const pf::String& timeText) const {
    // Fitting runs on every paint because it measures with g; the number is drawn at this column's
    // anchor, the mark and time at the fitted ones.
    const StageColumn s = fitted(g, timeText);
    CellPaint::fill(g, column, stageColor, selected ? kDesign.selectedTransparency : 0);
    CellPaint::style(g, kDesign.text, kDesign.numberSize, kDesign.numberBold);
    CellPaint::fittedText(g, pf::Str(number), this->number, room);
    CellPaint::style(g, kDesign.text, s.markSize, false);
    CellPaint::fittedText(g, markText, s.mark, room);
    CellPaint::style(g, kDesign.text, s.timeLines.size, false);
    s.timeLines.draw(g, time);
    // The gloss is stretched over the column after the texts.
    CellPaint::stretched(g, groupinfo_effect_2(), column);
}
