#pragma once

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/GroupColumns.h"
#include "ui/views/QRV_UI_TableCellView.h"

// The header of one group in the standings: the group's name and the seven column titles on the
// group's colour, under a gloss.
class GroupsSectionHeaderCell : public QRV_UI_TableCellView {
public:
    pf::String groupName;
    pf::Color groupColor;
    pf::String mp;
    pf::String mw;
    pf::String md;
    pf::String ml;
    pf::String gf;
    pf::String ga;
    pf::String pt;

    struct Layout {
        GroupColumns::WidthClass widthClass = GroupColumns::WidthClass::Small;
        GroupColumns columns;
        CellPaint::Anchor name;
        double nameSize = 0;
        double nameRoom = 0;
        // The seven titles, played first, points last.
        CellPaint::Anchor titles[GroupColumns::kColumns];
        double titleSize = 0;
        double titleRoom = 0;
    };
    static Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r);

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
