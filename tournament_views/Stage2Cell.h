#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/StageColumn.h"
#include "tournament_views/TextLines.h"
#include "ui/views/QRV_UI_TableCellView.h"

// One knockout match of the bracket: a header band with date and city, the stage column with the
// match number, stage mark and time, and a line per team with flag, name and score box. The box's
// own Width and Height choose its size class.
class Stage2Cell : public QRV_UI_TableCellView {
public:
    pf::String city;
    // Carried for the window; never drawn.
    pf::String stadium;
    pf::String team1;
    pf::String team2;
    pf::String result1;
    pf::String result2;
    pf::String time;
    pf::String date;
    pf::String stage_or_date;
    pf::Ref<pf::Picture> flag1_M;
    pf::Ref<pf::Picture> flag2_M;
    int32_t matchNumber = 0;
    pf::Color stageColor;
    pf::Ref<pf::Picture> flag1_S;
    pf::Ref<pf::Picture> flag1_L;
    pf::Ref<pf::Picture> flag2_S;
    pf::Ref<pf::Picture> flag2_L;
    // The teams' three-letter codes (an open slot's placeholder): shown for a name that does not
    // fit even on two lines.
    pf::String code1;
    pf::String code2;

    // Small when narrower than 240 or lower than 100, large when wider than 350 and higher than
    // 180, medium otherwise.
    enum class SizeClass { Small, Medium, Large };
    static SizeClass sizeClassOf(int width, int height);
    // 11 below 240 wide, 18 above 350, 15 otherwise.
    static double nameSizeOf(int width);

    struct Layout {
        SizeClass sizeClass = SizeClass::Small;
        pf::Ref<QRV_UI_Rect> header;
        pf::Ref<QRV_UI_Rect> stage;
        pf::Ref<QRV_UI_Rect> teams;
        pf::Ref<QRV_UI_Rect> scores;
        double line1 = 0;
        double line2 = 0;
        CellPaint::Anchor headerText;
        double headerRoom = 0;
        // Number, stage mark and time in the stage column.
        StageColumn stageColumn;
        pf::Ref<pf::Picture> flag1;
        pf::Ref<pf::Picture> flag2;
        CellPaint::Anchor flag1At;
        CellPaint::Anchor flag2At;
        double nameSize = 0;
        CellPaint::Anchor name1;
        CellPaint::Anchor name2;
        double name1Room = 0;
        double name2Room = 0;
        // How high a name's lines may be: its half of the team area less the shadow.
        double nameHeight = 0;
        pf::Ref<pf::Picture> box1;
        pf::Ref<pf::Picture> box2;
        CellPaint::Anchor box1At;
        CellPaint::Anchor box2At;
        double boxWidth = 0;
        CellPaint::Anchor result1;
        CellPaint::Anchor result2;
        double result1Size = 0;
        double result2Size = 0;
        // How wide a result may be: the score box's width.
        double resultRoom = 0;
    };
    // For the rectangle r, in the size class of the box's own Width and Height.
    Layout layout(const pf::Ref<QRV_UI_Rect>& r) const;
    // The layout with both score boxes `width` wide: centred on the score column as far as the
    // box's right edge allows, the results centred on them, the names ending before them.
    static Layout withBoxWidth(const Layout& l, double width);
    // A name drawn whole in its room, from g's size down to the smallest name size: on one line,
    // else on two broken between words, else the code; shortened only when even the code does
    // not fit.
    static TextLines nameLines(pf::Graphics& g, const pf::String& name, const pf::String& code,
                               double maxWidth, double maxHeight);

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
