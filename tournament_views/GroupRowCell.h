#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/GroupColumns.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One team of a group's standings: flag, name and the seven numbers of its record, on its group's
// colour.
class GroupRowCell : public QRV_UI_TableCellView {
public:
    pf::String team;
    pf::Ref<pf::Picture> flag_S;
    pf::Color stageColor;
    int32_t mp = 0;
    int32_t mw = 0;
    int32_t md = 0;
    int32_t ml = 0;
    int32_t gf = 0;
    int32_t ga = 0;
    int32_t pt = 0;
    pf::Ref<pf::Picture> flag_L;
    pf::Ref<pf::Picture> flag_M;

    struct Layout {
        GroupColumns::WidthClass widthClass = GroupColumns::WidthClass::Small;
        GroupColumns columns;
        pf::Ref<pf::Picture> flag;
        CellPaint::Anchor flagAt;
        CellPaint::Anchor name;
        double nameSize = 0;
        double nameRoom = 0;
        // The seven numbers, played first, points last.
        CellPaint::Anchor numbers[GroupColumns::kColumns];
        double numberSize = 0;
    };
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
