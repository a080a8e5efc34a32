/*
 * Declares a statistic row: the caller fills the label, both values and both symbol sizes, and
 * drawView paints them through layout.
 */
#pragma once

#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One match statistic: its name on the left, the two teams' values on either side of its symbol.
class MatchDetailStatistics : public QRV_UI_TableCellView {
public:
    pf::String statTeam1Value;
    pf::String statLabel;
    pf::Ref<pf::Picture> statSymbol_S;
    pf::String statTeam2Value;
    pf::Ref<pf::Picture> statSymbol_M;

    // Filled by layout for one paint; the four columns run left to right as label, team 1 value,
    // symbol and team 2 value.
    struct Layout {
        pf::Ref<QRV_UI_Rect> labelColumn;
        pf::Ref<QRV_UI_Rect> value1Column;
        pf::Ref<QRV_UI_Rect> symbolColumn;
        pf::Ref<QRV_UI_Rect> value2Column;
        double textSize = 0;
        CellPaint::Anchor label;
        CellPaint::Anchor value1;
        CellPaint::Anchor value2;
        pf::Ref<pf::Picture> symbol;
        CellPaint::Anchor symbolAt;
    };
    // Depends only on the context width, r and the two symbol pictures.
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
