#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/MatchSides.h"
#include "ui/views/QRV_UI_TableCellView.h"

// The strip at the top of the match-detail page: a band with the match number, date and time and
// the stage mark, and below it the venue, both teams with flags and names, and the score boxes.
// The width of the context chooses one of four width classes.
class MatchDetailHeader : public QRV_UI_TableCellView {
public:
    pf::String city;
    pf::String stadium;
    pf::String team1;
    pf::String team2;
    pf::String result1;
    pf::String result2;
    pf::String time;
    pf::String date;
    pf::String stage_or_date;
    int32_t matchNumber = 0;
    pf::Color stageColor;
    pf::Ref<pf::Picture> flag1_S;
    pf::Ref<pf::Picture> flag1_L;
    pf::Ref<pf::Picture> flag2_S;
    pf::Ref<pf::Picture> flag2_L;
    pf::Ref<pf::Picture> flag1_M;
    pf::Ref<pf::Picture> flag2_M;

    // Below 500, below 850, below 1000, from 1000.
    enum class WidthClass { Narrow, Medium, Wide, WideLarge };
    static WidthClass widthClassOf(int graphicsWidth);

    struct Layout {
        WidthClass widthClass = WidthClass::Narrow;
        pf::Ref<QRV_UI_Rect> band;
        pf::Ref<QRV_UI_Rect> numberBox;
        pf::Ref<QRV_UI_Rect> dateStrip;
        pf::Ref<QRV_UI_Rect> stageBox;
        pf::Ref<QRV_UI_Rect> body;
        CellPaint::Anchor number;
        CellPaint::Anchor stageMark;
        double stageMarkSize = 0;
        CellPaint::Anchor dateTime;
        // The venue line, both teams and the score, in the body.
        MatchSides::Match match;
        MatchSides sides;
    };
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
