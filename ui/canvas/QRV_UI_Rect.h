#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "ui/canvas/QRV_UI_Point.h"
#include "ui/canvas/QRV_UI_Size.h"

// A rectangle of doubles, the geometry of the drawn interface. (x, y) is the anchor: the left and
// top edges for a non-negative size; a negative width or height extends the rectangle to the left
// of x or above y. The derived edges are computed on every access: the maxima are pixel-inclusive
// (the last pixel covered), and their setters move the rectangle without changing its size.
// Properties read as name() and are set as name(value).
class QRV_UI_Rect : public pf::Object {
public:
    QRV_UI_Rect(double x, double y, double w, double h);
    // Copies the point and the size; a nil one raises NilObjectException.
    QRV_UI_Rect(const pf::Ref<QRV_UI_Point>& p, const pf::Ref<QRV_UI_Size>& s);

    double w;
    double h;
    double x;
    double y;

    double x_med() const;
    void x_med(double v);
    double y_med() const;
    void y_med(double v);
    double x_max() const;
    void x_max(double v);
    double y_max() const;
    void y_max(double v);
    double x_min() const;
    void x_min(double v);
    double y_min() const;
    void y_min(double v);

    // Two lines (carriage return between): the fields, then the derived edges and middles.
    virtual pf::String toString() const;
    // On or inside the pixel-inclusive edges.
    virtual bool IsPointInside(double px, double py) const;
    // Whether the two rectangles overlap on both axes (edges included); neither changes. A nil
    // rectangle raises NilObjectException.
    virtual bool isIntersectingWithRect(const pf::Ref<QRV_UI_Rect>& r) const;
    virtual bool isIntersectingWithRect(double x, double y, double w, double h) const;
    // Width and height both above 0.
    virtual bool isGeometricallyVisible() const;
};
