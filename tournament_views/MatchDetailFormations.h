#pragma once

#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One line of both line-ups: team 1's player (number, role, name) from the left edge and team 2's
// as its mirror image towards the right edge.
class MatchDetailFormations : public QRV_UI_TableCellView {
public:
    pf::String team1PlayerId;
    pf::Ref<pf::Picture> team1PlayerRoleSymbol_S;
    pf::String team2PlayerId;
    pf::Ref<pf::Picture> team2PlayerRoleSymbol_S;
    pf::String team1PlayerName;
    pf::String team2PlayerName;
    pf::Ref<pf::Picture> team1PlayerRoleSymbol_M;
    pf::Ref<pf::Picture> team2PlayerRoleSymbol_M;

    struct Layout {
        // Number, role and name of team 1, then name, role and number of team 2.
        pf::Ref<QRV_UI_Rect> columns[6];
        double textSize = 0;
        CellPaint::Anchor id1;
        CellPaint::Anchor name1;
        CellPaint::Anchor id2;
        CellPaint::Anchor name2;
        pf::Ref<pf::Picture> role1;
        pf::Ref<pf::Picture> role2;
        CellPaint::Anchor role1At;
        CellPaint::Anchor role2At;
    };
    Layout layout(int graphicsWidth, const pf::Ref<QRV_UI_Rect>& r) const;

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
