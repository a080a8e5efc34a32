#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/String.h"
#include "platform/gui/Graphics.h"
#include "tournament_views/CellPaint.h"
#include "tournament_views/TextLines.h"
#include "ui/canvas/QRV_UI_Rect.h"

// The column on a match's stage colour that the calendar row and the bracket box share: the match
// number at the top, the stage mark in the middle, the kick-off time at the bottom, under a gloss.
class StageColumn {
public:
    // markSize for a mark of up to two characters, markLongSize for a longer one.
    static StageColumn of(const pf::Ref<QRV_UI_Rect>& column, const pf::String& mark,
                          const pf::String& time, double markSize, double markLongSize);
    // The column with the time fitted whole to the column's width: on one line, else as the clock
    // and its day period on two, the mark then as large as it can stand between the number and
    // the time. Leaves g's text style changed.
    StageColumn fitted(pf::Graphics& g, const pf::String& time) const;
    // The colour (lighter when selected), the three texts and the gloss.
    void paint(pf::Graphics& g, pf::Color stageColor, bool selected, int32_t number,
               const pf::String& mark, const pf::String& time) const;

    pf::Ref<QRV_UI_Rect> column;
    CellPaint::Anchor number;
    CellPaint::Anchor mark;
    double markSize = 0;
    CellPaint::Anchor time;
    double timeSize = 0;
    // The time's lines and their size (set by fitted).
    TextLines timeLines;
    // How wide a text of the column may be.
    double room = 0;
};
