#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace picgen {

// A football drawn from its geometry: the truncated icosahedron's twelve pentagons and twenty
// hexagons laid on a sphere, turned so that one pentagon faces the viewer, and projected.
class Football {
public:
    static void paint(QPainter& p, const QPointF& centre, qreal radius, const QColor& patches);
};

}  // namespace picgen
