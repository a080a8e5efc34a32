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
    s.markSize = CellPaint::sizeByLength(mark, kDesign.markShort, markSize, markLongSize);
    s.time = {a.x_med(), a.y_max() - kDesign.timeBottom, CellPaint::kCentre, CellPaint::kEnd};
    s.timeSize =
        CellPaint::sizeByLength(time, kDesign.timeShort, kDesign.timeSize, kDesign.timeLongSize);
    s.room = a.w - 2 * kDesign.padding;
    return s;
}

void StageColumn::paint(pf::Graphics& g, pf::Color stageColor, bool selected, int32_t number,
                        const pf::String& markText, const pf::String& timeText) const {
    CellPaint::fill(g, column, stageColor, selected ? kDesign.selectedTransparency : 0);
    CellPaint::style(g, kDesign.text, kDesign.numberSize, kDesign.numberBold);
    CellPaint::fittedText(g, pf::Str(number), this->number, room);
    CellPaint::style(g, kDesign.text, markSize, false);
    CellPaint::fittedText(g, markText, mark, room);
    CellPaint::style(g, kDesign.text, timeSize, false);
    CellPaint::fittedText(g, timeText, time, room);
    CellPaint::stretched(g, groupinfo_effect_2(), column);
}
