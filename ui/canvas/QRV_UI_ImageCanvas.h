#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"

// Third level of the drawn-control chain: paints a skin picture as a nine-slice (corner caps at
// their own size, edges stretched along one axis, the centre both ways), the centre sized by
// resizeMode, scaled by scaleFactor, limited against the picture's own size by resizeLimit and
// placed by imageAlignH/V (0 centred, 1 left/top, 2 right/bottom, other left/top). Then it raises
// its own paint so the owner draws on top. Fields take effect at the next paint; redraw repaints.
//
// resizeMode (centre width x height; t = drawing area less caps, s = picture less caps):
// 0 natural, 1 tW x sH, 2 sW x tH, 3 tW x tH, 4 fills the width keeping proportions, 5 fills the
// height keeping proportions, 6 the larger of 4 and 5 that fits; other values as 3.
// resizeLimit: 0 none, 1 never larger than the picture, 2 never smaller; per axis.
class QRV_UI_ImageCanvas : public QRV_UI_SizeManagedCanvas {
public:
    QRV_UI_ImageCanvas();

    // Raised after the skin is drawn, with the same Graphics.
    pf::Event<void(pf::Graphics& g)> paint;

    int32_t bottomCapHeight = 0;
    int32_t imageAlignH = 0;
    int32_t imageAlignV = 0;
    int32_t leftCapWidth = 0;
    int32_t resizeLimit = 0;
    int32_t resizeMode = 0;
    int32_t rightCapWidth = 0;
    double scaleFactor = 1.0;
    pf::Ref<pf::Picture> sourceImage;
    int32_t topCapHeight = 0;

    // Handler of the size-managed canvas's paint.
    void Event_paint(pf::Graphics& g);

protected:
    // The skin: sourceImage with the four caps, with the old renderer on for the skin only.
    virtual void draw(pf::Graphics& g);
    // The nine-slice of the picture into the whole of g; the caps come top, left, right, bottom.
    // Nil, a picture smaller than its caps, or a mode that would divide by an empty centre draws
    // nothing.
    virtual void drawBackground(pf::Graphics& g, const pf::Ref<pf::Picture>& picture, int32_t top,
                                int32_t left, int32_t right, int32_t bottom);
    // Asks for the control to be drawn again (the first level's Refresh without erasing).
    virtual void redraw();
};
