#include "tools/picture_generator/DecorationPainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cstdint>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// Sizes: the glosses are stretched over their areas, so theirs only set the smoothness; the score
// boxes fit the bracket's narrow score column (about 26 pixels); the ball sits between the scorer
// columns 72 pixels apart; the backdrop covers a large window.
struct DecorationSizes {
    QSize flagEffect;
    QSize headerGloss;
    QSize stageGloss;
    QSize scoreBox;
    QSize ball;
    QSize backdrop;
};
constexpr DecorationSizes kSizes{.flagEffect = {42, 32},
                                 .headerGloss = {16, 48},
                                 .stageGloss = {96, 96},
                                 .scoreBox = {26, 26},
                                 .ball = {40, 40},
                                 .backdrop = {2560, 1600}};

struct DecorationDesign {
    QColor flagRim;
    QColor flagInnerRim;
    QColor flagGlossTop;
    QColor flagShadeBottom;
    // Header bands: a soft sheen fading out above the middle, a light shade towards the bottom,
    // a fine highlight on the top row and a fine line on the bottom row.
    QColor headerSheen;
    qreal headerSheenEnd;  // share of the height where the sheen has faded out
    QColor headerShade;
    QColor headerTopLine;
    QColor headerBottomLine;
    // Stage columns: the same kind of sheen and shade, and a divider on the right edge.
    QColor stageSheen;
    qreal stageSheenEnd;
    QColor stageShade;
    QColor stageDivider;
    // Score boxes: a white tile lifted by a soft shadow, or an empty recessed slot.
    qreal scoreRadius;
    QColor scoreOnTop;
    QColor scoreOnBottom;
    QColor scoreOnBorder;
    QColor scoreOnShadow;
    QColor scoreOffFill;
    QColor scoreOffInnerShadow;
    QColor scoreOffBorder;
    QColor ballPatch;
    QColor ballShadow;
};
constexpr DecorationDesign kDecor{
    .flagRim = theme::rgb(0x000000, 150),
    .flagInnerRim = theme::rgb(0xffffff, 50),
    .flagGlossTop = theme::rgb(0xffffff, 90),
    .flagShadeBottom = theme::rgb(0x000000, 40),
    .headerSheen = theme::rgb(0xffffff, 44),
    .headerSheenEnd = 0.55,
    .headerShade = theme::rgb(0x000000, 46),
    .headerTopLine = theme::rgb(0xffffff, 80),
    .headerBottomLine = theme::rgb(0x000000, 80),
    .stageSheen = theme::rgb(0xffffff, 40),
    .stageSheenEnd = 0.5,
    .stageShade = theme::rgb(0x000000, 56),
    .stageDivider = theme::rgb(0x000000, 70),
    .scoreRadius = 4.5,
    .scoreOnTop = theme::rgb(0xffffff),
    .scoreOnBottom = theme::rgb(0xe1e5ea),
    .scoreOnBorder = theme::rgb(0x000000, 80),
    .scoreOnShadow = theme::rgb(0x000000, 70),
    .scoreOffFill = theme::rgb(0x000000, 80),
    .scoreOffInnerShadow = theme::rgb(0x000000, 70),
    .scoreOffBorder = theme::rgb(0xffffff, 72),
    .ballPatch = theme::rgb(0x1f2328),
    .ballShadow = theme::rgb(0x000000, 120),
};

// The backdrop: a deep blue-grey field, lighter towards the upper middle, a faint pitch drawn over
// it, a vignette, and a fine grain that keeps the JPEG free of bands.
struct BackdropDesign {
    QColor centre;
    QColor edge;
    QColor pitchLine;
    qreal pitchLineWidth;
    qreal pitchMargin;  // share of the height left around the pitch
    QColor vignette;
    int grain;  // +/- levels of the grain
};
constexpr BackdropDesign kBackdrop{
    .centre = theme::rgb(0x1e2a39),
    .edge = theme::rgb(0x080b10),
    .pitchLine = theme::rgb(0xffffff, 13),
    .pitchLineWidth = 5.0,
    .pitchMargin = 0.1,
    .vignette = theme::rgb(0x000000, 150),
    .grain = 3,
};

QImage flagEffect() {
    const QSize s = kSizes.flagEffect;
    QImage image = Shapes::blank(s.width(), s.height());
    QPainter p;
    Shapes::begin(p, image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer(0, 0, s.width(), s.height());
    // The flag lies one pixel inside: a dark rim around it, a light rim just inside its edge.
    p.setPen(kDecor.flagRim);
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    p.setPen(kDecor.flagInnerRim);
    p.drawRect(outer.adjusted(1, 1, -2, -2));
    p.setPen(Qt::NoPen);
    QLinearGradient gloss(0, 2, 0, s.height() - 2);
    gloss.setColorAt(0.0, kDecor.flagGlossTop);
    gloss.setColorAt(0.48, Shapes::withAlpha(kDecor.flagGlossTop, 30));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    gloss.setColorAt(1.0, kDecor.flagShadeBottom);
    p.fillRect(outer.adjusted(2, 2, -2, -2), gloss);
    p.end();
    return image;
}

// A vertical sheen fading from the top to sheenEnd, then a shade growing to the bottom.
void sheen(QPainter& p, const QRect& rect, const QColor& light, qreal sheenEnd,
           const QColor& shade) {
    QLinearGradient g(0, rect.top(), 0, rect.bottom() + 1);
    g.setColorAt(0.0, light);
    g.setColorAt(sheenEnd, Shapes::withAlpha(light, 0));
    g.setColorAt(sheenEnd + 1e-3, Shapes::withAlpha(shade, 0));
    g.setColorAt(1.0, shade);
    p.fillRect(rect, g);
}

QImage headerGloss() {
    const QSize s = kSizes.headerGloss;
    QImage image = Shapes::blank(s.width(), s.height());
    QPainter p;
    Shapes::begin(p, image);
    sheen(p, image.rect(), kDecor.headerSheen, kDecor.headerSheenEnd, kDecor.headerShade);
    p.fillRect(QRect(0, 0, s.width(), 1), kDecor.headerTopLine);
    p.fillRect(QRect(0, s.height() - 1, s.width(), 1), kDecor.headerBottomLine);
    p.end();
    return image;
}

QImage stageGloss() {
    const QSize s = kSizes.stageGloss;
    QImage image = Shapes::blank(s.width(), s.height());
    QPainter p;
    Shapes::begin(p, image);
    sheen(p, image.rect(), kDecor.stageSheen, kDecor.stageSheenEnd, kDecor.stageShade);
    p.fillRect(QRect(s.width() - 1, 0, 1, s.height()), kDecor.stageDivider);
    p.end();
    return image;
}

QImage scoreBox(bool on) {
    const QSize s = kSizes.scoreBox;
    QImage image = Shapes::blank(s.width(), s.height());
    QPainter p;
    Shapes::begin(p, image);
    // The tile leaves the bottom row to its shadow.
    const QRectF rect(0.5, 0.5, s.width() - 1.0, s.height() - 2.0);
    const QPainterPath box = Shapes::roundedRect(rect, kDecor.scoreRadius);
    if (on) {
        Shapes::liftedFill(p, box, kDecor.scoreOnShadow, kDecor.scoreOnTop, kDecor.scoreOnBottom);
        p.strokePath(box, QPen(kDecor.scoreOnBorder, 1.0));
    } else {
        p.fillPath(box, kDecor.scoreOffFill);
        p.save();
        p.setClipPath(box);
        QLinearGradient inner(0, rect.top(), 0, rect.top() + 4);
        inner.setColorAt(0, kDecor.scoreOffInnerShadow);
        inner.setColorAt(1, Shapes::withAlpha(kDecor.scoreOffInnerShadow, 0));
        p.fillRect(rect, inner);
        p.restore();
        p.strokePath(box, QPen(kDecor.scoreOffBorder, 1.0));
    }
    p.end();
    return image;
}

QImage ball() {
    const QSize s = kSizes.ball;
    QImage image = Shapes::blank(s.width(), s.height());
    QPainter p;
    Shapes::begin(p, image);
    const qreal r = s.width() / 2.0 - 2.5;
    const QPointF c(s.width() / 2.0, s.height() / 2.0 - 0.5);
    Shapes::ball(p, c, r, kDecor.ballPatch);
    p.end();
    return Shapes::withShadow(image, kDecor.ballShadow, 2, 1.5);
}

void pitch(QPainter& p, const QSizeF& size) {
    const BackdropDesign& d = kBackdrop;
    const qreal h = size.height() * (1 - 2 * d.pitchMargin);
    const qreal w = h * 1.55;
    const QRectF field((size.width() - w) / 2, (size.height() - h) / 2, w, h);
    QPen pen(d.pitchLine, d.pitchLineWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(field);
    p.drawLine(QPointF(field.center().x(), field.top()),
               QPointF(field.center().x(), field.bottom()));
    const qreal circle = h * 0.135;
    p.drawEllipse(field.center(), circle, circle);
    const qreal boxH = h * 0.6, boxW = w * 0.16, smallH = h * 0.27, smallW = w * 0.055;
    for (int side = 0; side < 2; ++side) {
        const qreal x = side == 0 ? field.left() : field.right();
        const qreal dir = side == 0 ? 1 : -1;
        p.drawRect(QRectF(x, field.center().y() - boxH / 2, dir * boxW, boxH).normalized());
        p.drawRect(QRectF(x, field.center().y() - smallH / 2, dir * smallW, smallH).normalized());
        const QPointF spot(x + dir * w * 0.11, field.center().y());
        p.setBrush(d.pitchLine);
        p.drawEllipse(spot, d.pitchLineWidth, d.pitchLineWidth);
        p.setBrush(Qt::NoBrush);
        // The arc of the penalty area: the part of the circle around the spot outside the box.
        const QRectF arc(spot.x() - circle, spot.y() - circle, 2 * circle, 2 * circle);
        p.save();
        p.setClipRect(side == 0 ? QRectF(x + boxW, 0, size.width(), size.height())
                                : QRectF(0, 0, x - boxW, size.height()));
        p.drawEllipse(arc);
        p.restore();
    }
    p.setBrush(d.pitchLine);
    p.drawEllipse(field.center(), d.pitchLineWidth, d.pitchLineWidth);
}

}  // namespace

QImage DecorationPainter::backdrop() {
    const BackdropDesign& d = kBackdrop;
    const QSize s = kSizes.backdrop;
    QImage image(s, QImage::Format_RGB32);
    QPainter p;
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient field(QPointF(s.width() * 0.5, s.height() * 0.35), s.width() * 0.75);
    field.setColorAt(0, d.centre);
    field.setColorAt(1, d.edge);
    p.fillRect(image.rect(), field);
    pitch(p, QSizeF(s));
    QRadialGradient vignette(QPointF(s.width() * 0.5, s.height() * 0.5), s.width() * 0.72);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, d.vignette);
    p.fillRect(image.rect(), vignette);
    p.end();

    // Grain from a fixed-seed generator, so every build writes the same picture.
    std::uint32_t seed = 0x2468aceu;
    for (int y = 0; y < s.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n =
                static_cast<int>((seed >> 24) % static_cast<std::uint32_t>(2 * d.grain + 1)) -
                d.grain;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

void DecorationPainter::addTo(PictureSet& set) {
    set.add(QStringLiteral("flag_effect_sx"), [] { return flagEffect(); });
    set.add(QStringLiteral("groupinfo_effect_1"), [] { return headerGloss(); });
    set.add(QStringLiteral("groupinfo_effect_2"), [] { return stageGloss(); });
    set.add(QStringLiteral("score_box_on"), [] { return scoreBox(true); });
    set.add(QStringLiteral("score_box_off"), [] { return scoreBox(false); });
    set.add(QStringLiteral("soccer_ball"), [] { return ball(); });
    set.add(QStringLiteral("Default_desktop_off"), [] { return backdrop(); });
}

}  // namespace picgen
