#pragma once

#include "platform/core/String.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// A row with one message centred in it, for a detail panel that has no data.
class MatchTextInfoCell : public QRV_UI_TableCellView {
public:
    pf::String textInfo;

    static CellPaint::Anchor textAnchor(const pf::Ref<QRV_UI_Rect>& r);

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
