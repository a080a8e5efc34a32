#pragma once

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// The header of a day or a stage of the calendar: a colour band with its title centred over the
// match rows' second column, under a gloss.
class MatchesSectionHeaderCell : public QRV_UI_TableCellView {
public:
    pf::String title;
    pf::Color bgColor;

    struct Layout {
        // The header without the match rows' first column.
        pf::Ref<QRV_UI_Rect> titleArea;
        CellPaint::Anchor title;
        double titleRoom = 0;
    };
    static Layout layout(const pf::Ref<QRV_UI_Rect>& r);

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
