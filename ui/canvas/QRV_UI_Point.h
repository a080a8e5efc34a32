#pragma once

#include "platform/core/Object.h"

// A point of doubles; the argument of the rectangle's (point, size) constructor.
class QRV_UI_Point : public pf::Object {
public:
    QRV_UI_Point(double x, double y) : x(x), y(y) {}

    double x;
    double y;
};
