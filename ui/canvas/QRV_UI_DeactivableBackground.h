#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_MultiStateImageCanvas.h"

// A multi-state canvas for bars and panels behind other controls: a strip of two frames, 1 while
// the control counts as active and enabled, 2 otherwise; it repaints when its window is activated
// or deactivated. It handles the canvas's Activate, Deactivate and mouse events itself and passes
// them to its owner as activate, deactivate, mouseDown, mouseDrag and mouseUp (the drags and the
// release only of a press whose mouseDown answered true). With moveWindowByBackground dragging it
// moves its window. The old renderer stays on for the owner's paint.
class QRV_UI_DeactivableBackground : public QRV_UI_MultiStateImageCanvas {
public:
    QRV_UI_DeactivableBackground();

    pf::Event<void()> activate;
    pf::Event<void()> deactivate;
    // True when the owner takes the press and wants its drags and release.
    pf::Event<bool(int32_t x, int32_t y)> mouseDown;
    pf::Event<void(int32_t x, int32_t y)> mouseDrag;
    pf::Event<void(int32_t x, int32_t y)> mouseUp;

    // Dragging the control moves its window.
    bool moveWindowByBackground = false;

    void draw(pf::Graphics& g) override;

    void Event_Activate() override;
    void Event_Deactivate() override;
    // 1 when live (window active or AutoDeactivate off) and enabled with an enabled parent (or
    // none), else 2.
    int32_t Event_getState();
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

protected:
    void Initialize_PostOpen() override;
    void Initialize_PreOpen() override;

private:
    int32_t clickX = 0;
    int32_t clickY = 0;
    bool handlingPublicMouseDown = false;
};
