#pragma once

#include "platform/core/String.h"
#include "tournament_views/CellPaint.h"
#include "ui/views/QRV_UI_TableCellView.h"

// The scorers panel's one row: each team's scorers, one line a goal, left and right of the ball,
// and the coaches under a bold caption. The same at every width.
class MatchDetailScorers : public QRV_UI_TableCellView {
public:
    pf::String coachLabel;
    pf::String coach1;
    pf::String coach2;
    pf::String result1;
    pf::String result2;

    struct Layout {
        pf::Ref<QRV_UI_Rect> upper;
        pf::Ref<QRV_UI_Rect> lower;
        CellPaint::Anchor ball;
        CellPaint::Anchor scorers1;
        CellPaint::Anchor scorers2;
        CellPaint::Anchor caption;
        CellPaint::Anchor coach1;
        CellPaint::Anchor coach2;
    };
    static Layout layout(const pf::Ref<QRV_UI_Rect>& r);
    // The least row height at which every scorer line ends above the coach caption, measured in
    // g (whose text style it changes).
    double heightFor(pf::Graphics& g) const;
    // The lines of a scorers text, each ended by a line end: 0 for an empty text.
    static int lineCount(const pf::String& lines);

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;
};
