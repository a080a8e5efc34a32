/*
 * Routes every paint through draw, which takes the given rectangle, else boundsRect, else the
 * whole graphics, raises willPaint, calls the overridable drawView, then raises didPaint.
 * Event_Paint, drawIntoGraphics and getAsPicture pass no rectangle.
 */
#include "ui/views/QRV_UI_View.h"

QRV_UI_View::QRV_UI_View() {
    Paint.seal([](pf::Graphics&) {});
}

void QRV_UI_View::Event_Paint(pf::Graphics& g) {
    draw(&g, nullptr);
}

void QRV_UI_View::drawIntoGraphicsRect(pf::Graphics* g, const pf::Ref<QRV_UI_Rect>& r) {
    draw(g, r);
}

void QRV_UI_View::drawIntoGraphics(pf::Graphics* g) {
    draw(g, nullptr);
}

pf::Ref<QRV_UI_Rect> QRV_UI_View::getViewRect() {
    if (!boundsRect) return pf::make<QRV_UI_Rect>(Left(), Top(), Width(), Height());
    return pf::make<QRV_UI_Rect>(Left() + boundsRect->x_min(), Top() + boundsRect->y_min(),
                                 boundsRect->w, boundsRect->h);
}

void QRV_UI_View::draw(pf::Graphics* g, pf::Ref<QRV_UI_Rect> r) {
    if (!g) return;
    // Example: with no rectangle and no boundsRect, a 200 x 100 graphics is painted at (0, 0, 200,
    // 100).
    if (!r) r = boundsRect ? boundsRect : pf::make<QRV_UI_Rect>(0, 0, g->Width(), g->Height());
    willPaint.raise(*g, r);
    drawView(*g, r);
    didPaint.raise(*g, r);
}

void QRV_UI_View::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) {
    paint.raise(g, r);
}

pf::Ref<pf::Picture> QRV_UI_View::getAsPicture(int width, int height, int depth) {
    auto picture = pf::Picture::create(width, height, depth);
    if (picture) draw(picture->Graphics().get(), nullptr);
    return picture;
}
