/*
 * Provides the primitives the painters build on: image and painter setup, colour blending, path
 * builders for polygons, gears, text and marks, and composite drawings such as cards, badges and
 * the ball. Path builders return geometry in the caller's coordinates and leave the painting to
 * the caller. The painting helpers save and restore the painter, so they do not change its pen,
 * brush or transform. Shadows are made by blurring an image's alpha into a tinted copy and drawing
 * the image over it.
 */
#include "tools/picture_generator/Shapes.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <vector>

#include "tools/picture_generator/Football.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// Design values of the shared shapes.
struct ShapeDesign {
    qreal cardRadius;  // card corner radius as a share of its width
    QColor badgeRing;
    qreal markStroke;  // stroke of check and cross marks, as a share of their size
    const char* fontFamily;
    int textPathPixels;  // text paths are built at this size and then scaled
};
constexpr ShapeDesign kShape{
    .cardRadius = 0.16,
    .badgeRing = theme::rgb(0x000000, 110),
    .markStroke = 0.26,
    .fontFamily = "DejaVu Sans",
    .textPathPixels = 200,
};

}  // namespace

// The explicit transparent fill is needed because a new QImage holds uninitialised pixels.
QImage Shapes::blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Shapes::begin(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The pen starts as NoPen, so filled shapes get no outline unless the caller sets a pen.
    painter.setPen(Qt::NoPen);
}

QColor Shapes::mix(const QColor& a, const QColor& b, qreal t) {
    // Each channel moves linearly from a to b. Mixing black with white at t = 0.35 gives 0 + 255 ×
    // 0.35 = 89.25, which rounds to 89.
    const auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor Shapes::withAlpha(const QColor& c, int alpha) {
    QColor out = c;
    out.setAlpha(std::clamp(alpha, 0, 255));
    return out;
}

void Shapes::liftedFill(QPainter& p, const QPainterPath& shape, const QColor& under,
                        const QColor& top, const QColor& bottom, bool diagonal) {
    const QRectF box = shape.boundingRect();
    p.save();
    p.fillPath(shape.translated(0, 1), under);
    // Source mode makes the gradient replace the shifted copy wherever the two overlap, so the
    // under colour shows only as the one-pixel strip below the shape. The gradient's alpha is
    // written as it is, not blended, and restore() returns the previous mode.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    QLinearGradient fill(box.topLeft(), diagonal ? box.bottomRight() : box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(shape, fill);
    p.restore();
}

QPainterPath Shapes::roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Shapes::polygon(const QPointF& centre, qreal radius, int corners, qreal angle) {
    QPolygonF points;
    for (int i = 0; i < corners; ++i) {
        // Corners are evenly spaced from the start angle: six corners at angle 0 land at 0, 60,
        // 120 and so on up to 300 degrees.
        const qreal a = qDegreesToRadians(angle + 360.0 * i / corners);
        points << centre + QPointF(radius * qCos(a), radius * qSin(a));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::gear(const QPointF& centre, qreal outer, qreal inner, int teeth, qreal hole) {
    QPolygonF points;
    // Each tooth spans 60% of its step. With 8 teeth the step is 45 degrees, so tooth 0 rises at
    // -13.5, is flat on top from -7.65 to 7.65, and falls at 13.5. Subtracting 90 degrees later
    // puts tooth 0 straight up.
    const qreal step = 360.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * step;
        // Each tooth: rise, top, fall; the tops are narrower than the roots.
        const qreal angles[4] = {a - step * 0.30, a - step * 0.17, a + step * 0.17,
                                 a + step * 0.30};
        const qreal radii[4] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k) {
            const qreal r = qDegreesToRadians(angles[k] - 90.0);
            points << centre + QPointF(radii[k] * qCos(r), radii[k] * qSin(r));
        }
    }
    QPainterPath body;
    body.addPolygon(points);
    body.closeSubpath();
    // A hole of zero or less returns the solid body.
    if (hole <= 0) return body;
    QPainterPath h;
    h.addEllipse(centre, hole, hole);
    return body.subtracted(h);
}

QFont Shapes::font(int pixelSize, bool bold) {
    QFont f(QString::fromLatin1(kShape.fontFamily));
    // Sizes below 1 are raised to 1. No hinting keeps the outlines off the pixel grid, so paths
    // built from them scale evenly.
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath Shapes::centredText(const QString& text, qreal pixelSize, bool bold,
                                 const QPointF& centre) {
    // Built large and scaled down, so that the size may be fractional and needs no screen DPI.
    QPainterPath path;
    path.addText(0, 0, font(kShape.textPathPixels, bold), text);
    // For a 5.6-pixel label, the 200-pixel path is scaled by 5.6 / 200 = 0.028. Centring uses the
    // ink bounding box, not the baseline, so the visible glyphs sit on the point.
    const qreal scale = pixelSize / kShape.textPathPixels;
    QTransform t;
    t.scale(scale, scale);
    path = t.map(path);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

void Shapes::ball(QPainter& p, const QPointF& centre, qreal radius, const QColor& patchColour) {
    Football::paint(p, centre, radius, patchColour);
}

void Shapes::card(QPainter& p, const QPointF& centre, const QSizeF& size, qreal angle,
                  const QColor& colour) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF rect(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0.0, mix(colour, Qt::white, 0.35));
    fill.setColorAt(0.45, colour);
    fill.setColorAt(1.0, colour.darker(125));
    // A card 8.2 wide gets corners of 8.2 × 0.16 ≈ 1.31 and an outline of max(0.6, 0.574) = 0.6;
    // the floor keeps the edges of small cards visible.
    const qreal r = size.width() * kShape.cardRadius;
    p.setPen(QPen(colour.darker(190), std::max(0.6, size.width() * 0.07)));
    p.setBrush(fill);
    p.drawRoundedRect(rect, r, r);
    p.restore();
}

void Shapes::badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill) {
    p.save();
    // The ring is 18% of the radius wide, with a floor of 0.6. The gradient's focus sits up and to
    // the left of the centre, so the badge looks lit from there.
    p.setPen(QPen(kShape.badgeRing, std::max(0.6, radius * 0.18)));
    QRadialGradient g(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.4);
    g.setColorAt(0, mix(fill, Qt::white, 0.25));
    g.setColorAt(1, fill.darker(115));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

QPainterPath Shapes::checkMark(const QPointF& centre, qreal size) {
    QPainterPath line;
    line.moveTo(centre + QPointF(-0.42 * size, 0.02 * size));
    line.lineTo(centre + QPointF(-0.12 * size, 0.32 * size));
    line.lineTo(centre + QPointF(0.44 * size, -0.30 * size));
    QPainterPathStroker stroker;
    stroker.setWidth(size * kShape.markStroke);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Stroking turns the polyline into a fillable outline, and simplified() merges its overlapping
    // parts into one shape.
    return stroker.createStroke(line).simplified();
}

QPainterPath Shapes::crossMark(const QPointF& centre, qreal size) {
    QPainterPath lines;
    const qreal h = 0.34 * size;
    lines.moveTo(centre + QPointF(-h, -h));
    lines.lineTo(centre + QPointF(h, h));
    lines.moveTo(centre + QPointF(h, -h));
    lines.lineTo(centre + QPointF(-h, h));
    QPainterPathStroker stroker;
    stroker.setWidth(size * kShape.markStroke);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(lines).simplified();
}

QImage Shapes::blurredAlpha(const QImage& image, const QColor& tint, int radius) {
    // Converting first lets every pixel be read as a QRgb whatever the input format; alpha is the
    // same in premultiplied and straight form.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    std::vector<float> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y * w + x)] = qAlpha(line[x]);
    }
    // Two box passes each way approach a gaussian.
    std::vector<float> tmp(a.size());
    const auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int xx = horizontal ? x + d : x;
                    const int yy = horizontal ? y : y + d;
                    // Samples past the edge count toward n but add nothing, so they act as
                    // transparent. With radius 2 at x = 0, two of the five samples are outside,
                    // and the pixel is the sum of its three real samples divided by 5.
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) {
                        ++n;
                        continue;
                    }
                    sum += a[static_cast<std::size_t>(yy * w + xx)];
                    ++n;
                }
                tmp[static_cast<std::size_t>(y * w + x)] = sum / static_cast<float>(n);
            }
        }
        // After the swap, a holds this pass's result and tmp holds the old values, which the next
        // pass overwrites completely.
        a.swap(tmp);
    };
    for (int i = 0; i < 2 && radius > 0; ++i) {
        pass(true);
        pass(false);
    }
    QImage out = blank(w, h);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The tint's own alpha scales the blur, so a tint with alpha 128 halves every shadow
            // value. The result is premultiplied to match the format of blank().
            const float alpha = a[static_cast<std::size_t>(y * w + x)] / 255.0f * tint.alphaF();
            const int al = std::clamp(static_cast<int>(alpha * 255.0f + 0.5f), 0, 255);
            line[x] = qPremultiply(qRgba(tint.red(), tint.green(), tint.blue(), al));
        }
    }
    return out;
}

QImage Shapes::withShadow(const QImage& image, const QColor& shadow, int radius, qreal dy) {
    QImage out = blank(image.width(), image.height());
    QPainter p;
    begin(p, out);
    // The shadow is drawn first and the image over it, in its own place. The output keeps the
    // input's size, so the part of the shadow pushed down by dy past the bottom edge is cut off.
    p.drawImage(QPointF(0, dy), blurredAlpha(image, shadow, radius));
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

}  // namespace picgen
