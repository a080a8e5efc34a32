#pragma once

#include <cstdint>

#include "platform/gui/Canvas.h"

// The grip in a window's bottom-right corner: dragging it resizes the window within its minimum
// and maximum size. The owner places it locked to the right and bottom edges.
class QRV_UI_WindowResizer : public pf::Canvas {
public:
    // The window follows the pointer during the drag; otherwise it is resized once at the release.
    bool LiveUpdate = false;

    void Event_Paint(pf::Graphics& g) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseExit() override;
    void Event_MouseEnter() override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;

protected:
    virtual void DrawResizer(pf::Graphics& g);
    // Resizes the window by (dx, dy), within its size limits.
    virtual void ResizeWindow(int32_t dx, int32_t dy);

    int32_t WResizerOffsetY = 0;
    int32_t WResizerStartY = 0;
    bool isDragged = false;
    int32_t WResizerOffsetX = 0;
    int32_t WResizerStartX = 0;
};
