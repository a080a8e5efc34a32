#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/MatchSides.h"
#include "tournament_views/StageColumn.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One match of the calendar: the stage column with number, stage mark and kick-off time, the venue
// line, both teams with their flags around two score boxes. The width of the context it is drawn
// into chooses one of four width classes.
class MatchRowCell : public QRV_UI_TableCellView {
public:
    pf::String city;
    pf::String stadium;
    pf::String team1;
    pf::String team2;
    pf::String result1;
    pf::String result2;
    pf::String time;
    pf::String stage_or_date;
    pf::Ref<pf::Picture> flag1;
    pf::Ref<pf::Picture> flag2;
    int32_t matchNumber = 0;
    pf::Color stageColor;
    pf::Ref<pf::Picture> flag1_S;
    pf::Ref<pf::Picture> flag1_L;
    pf::Ref<pf::Picture> flag2_S;
    pf::Ref<pf::Picture> flag2_L;

    // Narrow below 500, medium below 700, wide below 1000, wide with large flags from 1000.
    enum class WidthClass { Narrow, Medium, Wide, WideLarge };
    static WidthClass widthClassOf(int graphicsWidth);

    // Everything one paint places, for the rectangle r in a context graphicsWidth wide.
    struct Layout {
        WidthClass widthClass = WidthClass::Narrow;
        pf::Ref<QRV_UI_Rect> columnA;
        pf::Ref<QRV_UI_Rect> columnB;
        // Number, stage mark and time in column A.
        StageColumn stage;
        // The venue line, both teams and the score, in column B.
        MatchSides::Match match;
        MatchSides sides;
    };
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
