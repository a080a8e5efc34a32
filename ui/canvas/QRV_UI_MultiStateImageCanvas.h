#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_ImageCanvas.h"

// The image canvas whose skin is one frame of a state strip: numberOfStates equal frames stacked
// top to bottom (sourceImageLayout 0) or side by side (any other layout), frame k counted from 1,
// each a nine-slice skin of its own with the image canvas's caps. The frame's pixels come from a
// copy of the strip without its mask taken when the strip is set, its transparency from the
// strip's mask at each paint. Before each paint getState may name the state to show.
//
// currentState and numberOfStates repaint when set (read as name(), set as name(value));
// sourceImage(picture) does not. This sourceImage hides the image canvas's field.
class QRV_UI_MultiStateImageCanvas : public QRV_UI_ImageCanvas {
public:
    QRV_UI_MultiStateImageCanvas();

    // The state to show now; answers outside 1..numberOfStates (0 when unhandled) keep the state.
    pf::Event<int32_t()> getState;

    int32_t currentState() const { return _currentState; }
    void currentState(int32_t value);
    int32_t numberOfStates() const { return _numberOfStates; }
    void numberOfStates(int32_t value);
    const pf::Ref<pf::Picture>& sourceImage() const { return _sourceImage; }
    void sourceImage(const pf::Ref<pf::Picture>& picture);

    int32_t sourceImageLayout = 0;

protected:
    // Asks getState, then draws the current state's frame.
    void draw(pf::Graphics& g) override;
    // The frame of the state through drawBackground with the canvas's caps.
    virtual void drawState(pf::Graphics& g, int32_t state);
    // A new picture holding the frame with its transparency; nil without a strip, without frames
    // or when a frame would be smaller than one pixel. A state outside the strip gives a fully
    // transparent frame.
    virtual pf::Ref<pf::Picture> getImageForState(int32_t state);
    // Below 1 wraps to numberOfStates, above it to 1. No repaint.
    virtual void setCurrentState(int32_t state);
    // At least 1; the current state follows a smaller count. No repaint.
    virtual void setNumberOfStates(int32_t count);

    // The strip's pixels without its mask, copied when the strip is set.
    pf::Ref<pf::Picture> sourceImageWithoutMask;

private:
    int32_t _currentState = 0;
    int32_t _numberOfStates = 0;
    pf::Ref<pf::Picture> _sourceImage;
};
