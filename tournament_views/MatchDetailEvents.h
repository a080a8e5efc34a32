#pragma once

#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One match event: its minute, the event's symbol, the flag of the side concerned and the player
// or the event's text.
class MatchDetailEvents : public QRV_UI_TableCellView {
public:
    pf::String eventTime;
    pf::String eventText;
    pf::Ref<pf::Picture> eventSymbol_S;
    pf::Ref<pf::Picture> eventTeamFlag_S;
    pf::Ref<pf::Picture> eventSymbol_M;
    pf::Ref<pf::Picture> eventTeamFlag_M;

    struct Layout {
        pf::Ref<QRV_UI_Rect> timeColumn;
        pf::Ref<QRV_UI_Rect> symbolColumn;
        pf::Ref<QRV_UI_Rect> flagColumn;
        pf::Ref<QRV_UI_Rect> textColumn;
        double textSize = 0;
        CellPaint::Anchor time;
        CellPaint::Anchor text;
        pf::Ref<pf::Picture> symbol;
        pf::Ref<pf::Picture> flag;
        CellPaint::Anchor symbolAt;
        CellPaint::Anchor flagAt;
    };
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
