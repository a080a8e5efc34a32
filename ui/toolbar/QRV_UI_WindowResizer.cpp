#include "ui/toolbar/QRV_UI_WindowResizer.h"

#include "assets/PictureAccessors.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Window.h"

void QRV_UI_WindowResizer::Event_Paint(pf::Graphics& g) {
    DrawResizer(g);
}

bool QRV_UI_WindowResizer::Event_MouseDown(int x, int y) {
    WResizerStartX = Left();
    WResizerOffsetX = x;
    WResizerStartY = Top();
    WResizerOffsetY = y;
    isDragged = true;
    return true;
}

void QRV_UI_WindowResizer::Event_MouseDrag(int x, int y) {
    // Locked to the corner, the grip moves as the window grows: the pointer is measured against
    // the spot that was grabbed, so the window follows without drift.
    if (LiveUpdate) ResizeWindow(x - WResizerOffsetX, y - WResizerOffsetY);
}

void QRV_UI_WindowResizer::Event_MouseUp(int x, int y) {
    isDragged = false;
    // Without live updates the grip stayed where it was grabbed: one resize by the whole drag.
    if (!LiveUpdate) ResizeWindow(x - WResizerOffsetX, y - WResizerOffsetY);
    Refresh(true);
}

void QRV_UI_WindowResizer::Event_MouseExit() {}

void QRV_UI_WindowResizer::Event_MouseEnter() {}

void QRV_UI_WindowResizer::DrawResizer(pf::Graphics& g) {
    g.DrawPicture(window_resize_grip(), 0, 0);
}

void QRV_UI_WindowResizer::ResizeWindow(int32_t dx, int32_t dy) {
    pf::Window* top = TrueWindow();
    if (!top) return;
    int32_t w = top->Width() + dx;
    if (w < top->MinWidth()) w = top->MinWidth();
    if (w > top->MaxWidth()) w = top->MaxWidth();
    int32_t h = top->Height() + dy;
    if (h < top->MinHeight()) h = top->MinHeight();
    if (h > top->MaxHeight()) h = top->MaxHeight();
    pf::Window* own = Window();
    if (!own) return;
    own->setWidth(w);
    own->setHeight(h);
}
