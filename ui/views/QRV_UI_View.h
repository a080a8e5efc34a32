#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Variant.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_Rect.h"

// A retained view: a canvas that paints itself into any graphics context and rectangle. On a
// window the toolkit's paint reaches it through Event_Paint; as a sub-view of a scroll view it is
// never on a window and is painted through drawIntoGraphicsRect. Every paint goes through draw,
// which raises willPaint, lets drawView paint, then raises didPaint.
class QRV_UI_View : public pf::Canvas {
public:
    using PaintEvent = pf::Event<void(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r)>;

    // The view takes the canvas's Paint itself: its owner sees willPaint, paint and didPaint.
    QRV_UI_View();

    // Set and cleared by the owning scroll view's clicks; cells draw their selected look from it.
    bool selected = false;
    // The owner's value, never interpreted by the view.
    pf::Variant tag;
    int parentView = 0;
    int zIndex = 0;
    // A scroll view gives each sub-view a context clipped to its visible rectangle.
    bool clipSubViews = false;
    // When set: the rectangle painted into when none is given, and the view's offset and size
    // inside its Left and Top.
    pf::Ref<QRV_UI_Rect> boundsRect;

    // Raised by the base drawView only.
    PaintEvent paint;
    PaintEvent willPaint;
    PaintEvent didPaint;

    void Event_Paint(pf::Graphics& g) override;
    // Paints into g at r (exactly r, whatever boundsRect says). A nil g paints nothing.
    virtual void drawIntoGraphicsRect(pf::Graphics* g, const pf::Ref<QRV_UI_Rect>& r);
    // Paints into g at boundsRect, or over the whole of g. A nil g paints nothing.
    virtual void drawIntoGraphics(pf::Graphics* g);
    // A new rectangle: (Left, Top, Width, Height), or boundsRect moved by Left and Top.
    virtual pf::Ref<QRV_UI_Rect> getViewRect();

protected:
    virtual void draw(pf::Graphics* g, pf::Ref<QRV_UI_Rect> r);
    // Paints the view into g inside r. The base raises paint and does nothing else.
    virtual void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r);

    // A new picture of the size and depth into which the view painted itself; nil when no
    // picture of that size can be had.
    pf::Ref<pf::Picture> getAsPicture(int width, int height, int depth);
};
