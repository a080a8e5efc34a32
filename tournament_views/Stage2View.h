#pragma once

#include "platform/gui/Graphics.h"
#include "ui/views/QRV_UI_ScrollView.h"

// The knockout bracket: a scroll view whose boxes stand in three columns by their position in the
// list (four quarter-finals, two semi-finals, the final), laid out afresh from the view's size at
// every layout, with white elbow lines joining two boxes of a round to the box of the next round.
// The lines are drawn under the boxes, and only between boxes that exist.
class Stage2View : public QRV_UI_ScrollView {
public:
    Stage2View();

protected:
    void layoutSubViews() override;

private:
    // Draws the connector lines; the view's own handler of willPaintSubViews.
    void Event_willPaintSubViews(pf::Graphics& g);
    // The elbow from boxes upper and lower into box target.
    void drawElbows(pf::Graphics& g, int upper, int lower, int target) const;
};
