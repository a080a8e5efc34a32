#pragma once

#include "platform/core/Object.h"

// A size of doubles; the argument of the rectangle's (point, size) constructor.
class QRV_UI_Size : public pf::Object {
public:
    QRV_UI_Size(double w, double h) : w(w), h(h) {}

    double w;
    double h;
};
