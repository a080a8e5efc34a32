#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace picgen {

// Drawing helpers shared by the painters: blank pictures, paths of common shapes, the ball, the
// cards, text as paths and soft shadows.
class Shapes {
public:
    // A transparent picture with a painter-friendly format.
    static QImage blank(int width, int height);
    // A painter on the picture with antialiasing on.
    static void begin(QPainter& painter, QImage& image);

    static QColor mix(const QColor& a, const QColor& b, qreal t);
    static QColor withAlpha(const QColor& c, int alpha);

    static QPainterPath roundedRect(const QRectF& rect, qreal radius);
    // A shape filled top to bottom with a gradient (replacing what lies beneath), over a copy in
    // `under` one pixel lower: a lifted tile or an embossed badge.
    static void liftedFill(QPainter& p, const QPainterPath& shape, const QColor& under,
                           const QColor& top, const QColor& bottom, bool diagonal = false);
    // A regular polygon around a centre, the first corner at the given angle (degrees, 0 = right,
    // clockwise in picture coordinates).
    static QPainterPath polygon(const QPointF& centre, qreal radius, int corners, qreal angle);
    static QPainterPath gear(const QPointF& centre, qreal outer, qreal inner, int teeth,
                             qreal hole);
    // A text as a path of the given pixel size whose ink box is centred on a point.
    static QPainterPath centredText(const QString& text, qreal pixelSize, bool bold,
                                    const QPointF& centre);
    // The set's font: the same family everywhere, built at a whole pixel size.
    static QFont font(int pixelSize, bool bold);

    // A football of the given radius; patchColour paints its patches and rim.
    static void ball(QPainter& p, const QPointF& centre, qreal radius, const QColor& patchColour);
    // A referee's card, rotated by angle degrees about its centre.
    static void card(QPainter& p, const QPointF& centre, const QSizeF& size, qreal angle,
                     const QColor& colour);
    // A round badge with a white mark, as drawn over the corner of a symbol.
    static void badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill);
    static QPainterPath checkMark(const QPointF& centre, qreal size);
    static QPainterPath crossMark(const QPointF& centre, qreal size);

    // The picture over a soft shadow of itself, blurred by radius and moved down by dy.
    static QImage withShadow(const QImage& image, const QColor& shadow, int radius, qreal dy);
    // A box blur of the picture's alpha, tinted with a colour.
    static QImage blurredAlpha(const QImage& image, const QColor& tint, int radius);
};

}  // namespace picgen
