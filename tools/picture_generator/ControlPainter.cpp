#include "tools/picture_generator/ControlPainter.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// The search field: rows as high as the control (22); slices of 24 (magnifier, magnifier with
// menu arrow), a centre of 12, and 20 (clear button, empty end). The inner text field lies over
// the centre, so the interior is white between a top and a bottom border.
struct SearchFieldDesign {
    int leftCap;
    int centre;
    int rightCap;
    int rowHeight;
    qreal radius;
    QColor interior[2];  // per row: active, inactive
    QColor border[2];
    QColor innerShadow[2];
    QColor emboss;
    QColor glyph[2];
    QColor clearFill[2];
    QColor clearMark;
};
constexpr SearchFieldDesign kSearch{
    .leftCap = 24,
    .centre = 12,
    .rightCap = 20,
    .rowHeight = 22,
    .radius = 10.0,
    .interior = {theme::rgb(0xffffff), theme::rgb(0xfafbfc)},
    .border = {theme::rgb(0x464e58), theme::rgb(0x8a9199)},
    .innerShadow = {theme::rgb(0x000000, 40), theme::rgb(0x000000, 14)},
    .emboss = theme::rgb(0xffffff, 70),
    .glyph = {theme::rgb(0x545c66), theme::rgb(0x969ca3)},
    .clearFill = {theme::rgb(0x929aa3), theme::rgb(0xc4c8cd)},
    .clearMark = theme::rgb(0xffffff),
};

// The resize grip: a triangle of six dots in the bottom-right corner of a 16 x 16 picture.
struct GripDesign {
    int size;
    QColor dot;
    QColor light;
    int spacing;
};
constexpr GripDesign kGrip{
    .size = 16, .dot = theme::rgb(0x282d34, 190), .light = theme::rgb(0xffffff, 110), .spacing = 4};

// Shadow strips: drawn at half their height over the top and bottom edges of a scroll view, their
// 20 outer columns on each side cut off. Peak darkness at the view's edge.
struct ShadowDesign {
    int width;
    int height;
    qreal peak;
    qreal falloff;  // exponent of the fade
};
constexpr ShadowDesign kShadow{.width = 64, .height = 24, .peak = 0.5, .falloff = 1.8};

// Menu indicators: 8 wide, six rows of 10; the triangles of the three sizes (width and height)
// with their corners rounded by `round`, the gap between the two triangles of the double arrow,
// and the light copy one pixel below, as under the icons of the chrome.
struct IndicatorDesign {
    int width;
    int rowHeight;
    QSizeF glyph[3];
    qreal round[3];
    qreal doubleGap;
    QColor ink;
    QColor emboss;
    int dimmedAlpha;
};
constexpr IndicatorDesign kIndicator{.width = 8,
                                     .rowHeight = 10,
                                     .glyph = {{5.0, 3.0}, {7.0, 4.0}, {8.0, 5.0}},
                                     .round = {0.35, 0.45, 0.55},
                                     .doubleGap = 1.0,
                                     .ink = theme::kInk,
                                     .emboss = theme::kInkEmboss,
                                     .dimmedAlpha = 128};

enum class Arrow { Down, Up, Left, Right, Double };
struct IndicatorSpec {
    const char* accessor;
    Arrow arrow;
};
constexpr IndicatorSpec kIndicators[] = {
    {"MenuIndicator_downArrow", Arrow::Down},     {"MenuIndicator_upArrow", Arrow::Up},
    {"MenuIndicator_leftArrow", Arrow::Left},     {"MenuIndicator_rightArrow", Arrow::Right},
    {"MenuIndicator_DoubleArrow", Arrow::Double},
};

void magnifier(QPainter& p, const QPointF& lens, const QColor& colour) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.6));
    p.drawEllipse(lens, 3.6, 3.6);
    QPen handle(colour, 2.2);
    handle.setCapStyle(Qt::RoundCap);
    p.setPen(handle);
    p.drawLine(lens + QPointF(2.9, 2.9), lens + QPointF(5.6, 5.6));
    p.restore();
}

QImage searchField() {
    const SearchFieldDesign& d = kSearch;
    const int width = 2 * d.leftCap + d.centre + 2 * d.rightCap;
    const int rowHeight = d.rowHeight;
    QImage image = Shapes::blank(width, 2 * rowHeight);
    QPainter p;
    Shapes::begin(p, image);
    for (int row = 0; row < 2; ++row) {
        // One capsule as wide as a left cap, the centre and a right cap, cut into the slices.
        const int capsuleWidth = d.leftCap + d.centre + d.rightCap;
        QImage capsule = Shapes::blank(capsuleWidth, rowHeight);
        QPainter q;
        Shapes::begin(q, capsule);
        const QRectF rect(0.5, 0.5, capsuleWidth - 1.0, rowHeight - 2.0);
        const QPainterPath shape = Shapes::roundedRect(rect, d.radius);
        q.fillPath(shape.translated(0, 1), d.emboss);
        q.setCompositionMode(QPainter::CompositionMode_Source);
        q.fillPath(shape, d.interior[row]);
        q.setCompositionMode(QPainter::CompositionMode_SourceOver);
        q.setClipPath(shape);
        QLinearGradient shadow(0, rect.top(), 0, rect.top() + 3);
        shadow.setColorAt(0, d.innerShadow[row]);
        shadow.setColorAt(1, Qt::transparent);
        q.fillRect(rect, shadow);
        q.setClipping(false);
        q.setPen(QPen(d.border[row], 1.0));
        q.setBrush(Qt::NoBrush);
        q.drawPath(shape);
        q.end();

        const int y = row * rowHeight;
        const QRect left(0, 0, d.leftCap, rowHeight);
        const QRect centre(d.leftCap, 0, d.centre, rowHeight);
        const QRect right(d.leftCap + d.centre, 0, d.rightCap, rowHeight);
        p.drawImage(QPoint(0, y), capsule, left);
        p.drawImage(QPoint(d.leftCap, y), capsule, left);
        p.drawImage(QPoint(2 * d.leftCap, y), capsule, centre);
        p.drawImage(QPoint(2 * d.leftCap + d.centre, y), capsule, right);
        p.drawImage(QPoint(2 * d.leftCap + d.centre + d.rightCap, y), capsule, right);

        // Slice 1: the magnifier; slice 2: the magnifier and a menu arrow.
        magnifier(p, QPointF(10.5, y + 9.0), d.glyph[row]);
        magnifier(p, QPointF(d.leftCap + 8.5, y + 9.0), d.glyph[row]);
        QPainterPath arrow;
        const QPointF a(d.leftCap + 17.5, y + 11.0);
        arrow.moveTo(a + QPointF(-2.5, -1.5));
        arrow.lineTo(a + QPointF(2.5, -1.5));
        arrow.lineTo(a + QPointF(0, 1.5));
        arrow.closeSubpath();
        p.fillPath(arrow, d.glyph[row]);

        // Slice 4: the clear button.
        const QPointF clear(2 * d.leftCap + d.centre + 8.5, y + 10.0);
        p.setPen(Qt::NoPen);
        p.setBrush(d.clearFill[row]);
        p.drawEllipse(clear, 6.0, 6.0);
        QPen mark(d.clearMark, 1.5);
        mark.setCapStyle(Qt::RoundCap);
        p.setPen(mark);
        p.drawLine(clear + QPointF(-2.3, -2.3), clear + QPointF(2.3, 2.3));
        p.drawLine(clear + QPointF(2.3, -2.3), clear + QPointF(-2.3, 2.3));
        p.setPen(Qt::NoPen);
    }
    p.end();
    return image;
}

QImage resizeGrip() {
    const GripDesign& g = kGrip;
    QImage image = Shapes::blank(g.size, g.size);
    QPainter p;
    Shapes::begin(p, image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Dots on the diagonals nearest the corner: one, two, then three.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; i + j < 3; ++j) {
            const int x = g.size - 4 - i * g.spacing;
            const int y = g.size - 4 - j * g.spacing;
            p.fillRect(QRect(x + 1, y + 1, 2, 2), g.light);
            p.fillRect(QRect(x, y, 2, 2), g.dot);
        }
    }
    p.end();
    return image;
}

QImage shadowStrip(bool up) {
    const ShadowDesign& s = kShadow;
    QImage image = Shapes::blank(s.width, s.height);
    QPainter p;
    Shapes::begin(p, image);
    for (int y = 0; y < s.height; ++y) {
        const qreal distance = (up ? y : s.height - 1 - y) + 0.5;
        const qreal t = 1.0 - distance / s.height;
        const int alpha = qRound(255 * s.peak * qPow(t, s.falloff));
        p.fillRect(QRect(0, y, s.width, 1), QColor(0, 0, 0, alpha));
    }
    p.end();
    return image;
}

// A triangle pointing down, w x h with its rounded corners inside that box, centred on the origin.
QPainterPath triangle(const QSizeF& size, qreal round) {
    const qreal w = size.width() / 2 - round, h = size.height() / 2 - round;
    QPainterPath t;
    t.moveTo(-w, -h);
    t.lineTo(0, h);
    t.lineTo(w, -h);
    t.closeSubpath();
    QPainterPathStroker s;
    s.setWidth(2 * round);
    s.setJoinStyle(Qt::RoundJoin);
    return t.united(s.createStroke(t));
}

// One indicator glyph: a triangle in the middle of its row, turned to point its way, over its light
// copy. The glyph's box starts on a whole pixel so that its edges stay crisp.
void arrowGlyph(QPainter& p, Arrow arrow, int size, const QRect& cell, const QColor& ink,
                const QColor& emboss) {
    const IndicatorDesign& d = kIndicator;
    QSizeF g = d.glyph[size];
    // The double arrow's two triangles and the light copy share one row.
    if (arrow == Arrow::Double)
        g.setHeight(std::min(g.height(), (cell.height() - 2 - d.doubleGap) / 2));
    const bool sideways = arrow == Arrow::Left || arrow == Arrow::Right;
    const QSizeF box = arrow == Arrow::Double ? QSizeF(g.width(), 2 * g.height() + d.doubleGap)
                       : sideways             ? g.transposed()
                                              : g;
    const QPointF centre(
        cell.left() + std::floor((cell.width() - box.width()) / 2) + box.width() / 2,
        cell.top() + std::floor((cell.height() - box.height()) / 2) + box.height() / 2);
    const QPainterPath v = triangle(g, d.round[size]);
    QTransform t;
    t.translate(centre.x(), centre.y());
    QPainterPath glyph;
    if (arrow == Arrow::Double) {
        const qreal offset = (g.height() + d.doubleGap) / 2;
        glyph =
            v.translated(0, offset).united(QTransform().scale(1, -1).map(v.translated(0, offset)));
    } else {
        t.rotate(arrow == Arrow::Up      ? 180
                 : arrow == Arrow::Left  ? 90
                 : arrow == Arrow::Right ? -90
                                         : 0);
        glyph = v;
    }
    p.save();
    p.setClipRect(cell);
    p.fillPath(t.map(glyph).translated(0, 1), emboss);
    p.fillPath(t.map(glyph), ink);
    p.restore();
}

QImage indicator(Arrow arrow) {
    const IndicatorDesign& d = kIndicator;
    QImage image = Shapes::blank(d.width, 6 * d.rowHeight);
    QPainter p;
    Shapes::begin(p, image);
    for (int row = 0; row < 6; ++row) {
        const bool dimmed = row % 2;
        const QColor ink = dimmed ? Shapes::withAlpha(d.ink, d.dimmedAlpha) : d.ink;
        const QColor emboss =
            dimmed ? Shapes::withAlpha(d.emboss, d.emboss.alpha() * d.dimmedAlpha / 255) : d.emboss;
        arrowGlyph(p, arrow, row / 2, QRect(0, row * d.rowHeight, d.width, d.rowHeight), ink,
                   emboss);
    }
    p.end();
    return image;
}

}  // namespace

void ControlPainter::addTo(PictureSet& set) {
    set.add(QStringLiteral("SearchField_bg"), [] { return searchField(); });
    set.add(QStringLiteral("window_resize_grip"), [] { return resizeGrip(); });
    set.add(QStringLiteral("shadow_bg_up_80"), [] { return shadowStrip(true); });
    set.add(QStringLiteral("shadow_bg_down_80"), [] { return shadowStrip(false); });
    for (const IndicatorSpec& spec : kIndicators) {
        const Arrow arrow = spec.arrow;
        set.add(QString::fromLatin1(spec.accessor), [arrow] { return indicator(arrow); });
    }
}

}  // namespace picgen
