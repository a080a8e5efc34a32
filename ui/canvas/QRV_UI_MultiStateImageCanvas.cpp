/*
 * Picks one frame of a state strip and draws it as the image canvas's nine-slice skin. Setting the
 * strip stores it together with a mask-free copy. At paint time, draw lets getState override the
 * current state. drawState then asks getImageForState for a fresh frame picture and passes it to
 * drawBackground with the inherited caps. The frame's pixels come from the mask-free copy and its
 * mask from the strip's own mask, so both pictures are set together in sourceImage(picture).
 */
#include "ui/canvas/QRV_UI_MultiStateImageCanvas.h"

#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_PictureModule.h"

namespace {

struct StripValues {
    int frameDepth = 32;
    // The mask grey of a pixel that shows nothing.
    pf::Color transparent = pf::Color(0xFFFFFF);
};
const StripValues kStrip;

}  // namespace

QRV_UI_MultiStateImageCanvas::QRV_UI_MultiStateImageCanvas() = default;

void QRV_UI_MultiStateImageCanvas::currentState(int32_t value) {
    // The setter wraps or clamps first, then invalidates so the new state shows.
    setCurrentState(value);
    Invalidate(true);
}

void QRV_UI_MultiStateImageCanvas::numberOfStates(int32_t value) {
    setNumberOfStates(value);
    Invalidate(true);
}

void QRV_UI_MultiStateImageCanvas::sourceImage(const pf::Ref<pf::Picture>& picture) {
    _sourceImage = picture;
    // The mask-free copy is made once here, not at each paint; a nil strip clears it.
    sourceImageWithoutMask =
        picture ? QRV_UI_PictureModule::getPictureCopy(picture, true) : pf::Ref<pf::Picture>();
}

void QRV_UI_MultiStateImageCanvas::setCurrentState(int32_t state) {
    // Wraps rather than clamps: with 4 states, 0 becomes 4 and 5 becomes 1.
    if (state < 1) {
        _currentState = numberOfStates();
    } else if (state > numberOfStates()) {
        _currentState = 1;
    } else {
        _currentState = state;
    }
}

void QRV_UI_MultiStateImageCanvas::setNumberOfStates(int32_t count) {
    _numberOfStates = count < 1 ? 1 : count;
    // Shrinking the count pulls the current state down to the new last one.
    if (currentState() > _numberOfStates) _currentState = _numberOfStates;
}

void QRV_UI_MultiStateImageCanvas::draw(pf::Graphics& g) {
    const int32_t s = getState.raise();
    // This writes the field directly, so no Invalidate is requested during the paint.
    if (s >= 1 && s <= numberOfStates()) _currentState = s;
    drawState(g, currentState());
}

void QRV_UI_MultiStateImageCanvas::drawState(pf::Graphics& g, int32_t state) {
    pf::Ref<pf::Picture> frame = getImageForState(state);
    drawBackground(g, frame, topCapHeight, leftCapWidth, rightCapWidth, bottomCapHeight);
}

pf::Ref<pf::Picture> QRV_UI_MultiStateImageCanvas::getImageForState(int32_t state) {
    const pf::Ref<pf::Picture>& strip = sourceImage();
    if (!strip || numberOfStates() <= 0 || !sourceImageWithoutMask) return nullptr;
    const bool stacked = sourceImageLayout == 0;
    // Frame size is the strip divided by the count, truncated. A 100 x 30 strip of 3 side-by-side
    // states gives 33 x 30 frames, with state 2 starting at x 33.
    const int32_t fw =
        stacked ? strip->Width() : pf::toInt32(strip->Width() / double(numberOfStates()));
    const int32_t fh =
        stacked ? pf::toInt32(strip->Height() / double(numberOfStates())) : strip->Height();
    if (fw < 1 || fh < 1) return nullptr;
    // A new frame picture is built at every paint; nothing is kept between paints.
    pf::Ref<pf::Picture> frame = pf::Picture::create(fw, fh, kStrip.frameDepth);
    if (!frame) return nullptr;
    const int32_t sx = stacked ? 0 : fw * (state - 1);
    const int32_t sy = stacked ? fh * (state - 1) : 0;
    frame->Graphics()->DrawPicture(sourceImageWithoutMask, 0, 0, fw, fh, sx, sy, fw, fh);
    // What the strip does not cover stays transparent.
    pf::Ref<pf::Graphics> mask = frame->Mask(true)->Graphics();
    mask->setForeColor(kStrip.transparent);
    mask->FillRect(0, 0, fw, fh);
    // The strip's mask is read at the same source offsets as the pixels, so transparency stays
    // aligned with the frame; the white fill shows where it does not reach.
    mask->DrawPicture(strip->Mask(true), 0, 0, fw, fh, sx, sy, fw, fh);
    return frame;
}
