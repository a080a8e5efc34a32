/*
 * Draws the page buttons and the small toolbar and audio icons as vector glyphs, then registers
 * them in a PictureSet. Each glyph is a function that fills paths in a given ink on a square grid
 * of units. render scales the painter so that this grid covers the icon's pixels. render draws the
 * glyph twice on separate transparent layers: once in the emboss ink and once in the requested
 * ink. It then lays the emboss layer shifted down under the ink layer, which leaves a light edge
 * below the shape. Overlapping figures are separated with path set operations, not overpainting,
 * so the gaps stay transparent.
 */
#include "tools/picture_generator/IconPainter.h"

#include <QPainterPathStroker>
#include <QtMath>
#include <functional>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// A glyph draws in its ink on a grid of `grid` units.
using Glyph = std::function<void(QPainter&, const QColor& ink)>;

struct IconSize {
    int pixels;
    qreal grid;
    qreal emboss;  // how far below the glyph its light copy lies, in pixels
};
// Pixels equal grid units for both sizes, so render's scale is 1; the light copy lies 1 pixel
// lower.
constexpr IconSize kPageIcon{32, 32.0, 1.0};
constexpr IconSize kSmallIcon{16, 16.0, 1.0};

// Ink of the glyphs.
struct IconInk {
    QColor plain;
    QColor on;
    QColor emboss;
};
constexpr IconInk kInk{theme::kInk, theme::kInkOn, theme::kInkEmboss};

// Turns a stroke into a fillable outline, so it can be united with or subtracted from other shapes
// and filled without depending on the painter's pen.
QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(path);
}

// ---- Page glyphs, 32-unit grid ----

void scoreboard(QPainter& p, const QColor& ink) {
    // The board ends at y=23.5 and the legs start at 23.0, so they overlap by 0.5; simplified()
    // merges them before the score is cut out as a hole. Otherwise the path's default odd-even
    // fill would punch out the overlap.
    QPainterPath board = Shapes::roundedRect(QRectF(3.0, 6.5, 26.0, 17.0), 3.5);
    board.addRect(QRectF(9.0, 23.0, 2.4, 4.0));
    board.addRect(QRectF(20.6, 23.0, 2.4, 4.0));
    board = board.simplified().subtracted(
        Shapes::centredText(QStringLiteral("1:0"), 10.5, true, QPointF(16, 15.0)));
    p.fillPath(board, ink);
}

void calendar(QPainter& p, const QColor& ink) {
    const QRectF body(5.0, 7.0, 22.0, 21.0);
    // The outline is a 2.2-wide stroke of the body; the header band is then clipped to the same
    // rounded rect so its top corners follow the curve.
    p.fillPath(stroked(Shapes::roundedRect(body, 3.0), 2.2), ink);
    p.save();
    p.setClipPath(Shapes::roundedRect(body, 3.0));
    p.fillRect(QRectF(body.left(), body.top(), body.width(), 6.0), ink);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(9.6, 3.5, 2.6, 6.5), 1.3, 1.3);
    p.drawRoundedRect(QRectF(19.8, 3.5, 2.6, 6.5), 1.3, 1.3);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRoundedRect(QRectF(9.0 + col * 5.5, 16.0 + row * 5.5, 3.2, 3.2), 0.6, 0.6);
}

void standings(QPainter& p, const QColor& ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int row = 0; row < 4; ++row) {
        const qreal y = 5.5 + row * 6.0;
        p.drawRoundedRect(QRectF(4.0, y, 4.2, 4.2), 0.8, 0.8);
        // Rows 6 apart at y 5.5, 11.5, 17.5, 23.5; the bars shorten by 2 per row: 17.5, 15.5,
        // 13.5, 11.5.
        p.drawRoundedRect(QRectF(10.5, y + 0.4, 17.5 - row * 2.0, 3.4), 1.7, 1.7);
    }
}

void bracket(QPainter& p, const QColor& ink) {
    QPainterPath lines;
    // Four entries join in pairs at x=9.5, the pairs' midpoints (9.5, 22.5) join at x=16, and its
    // midpoint y=16 leads to the cup.
    for (qreal y : {6.5, 12.5, 19.5, 25.5}) {
        lines.moveTo(3.5, y);
        lines.lineTo(9.5, y);
    }
    lines.moveTo(9.5, 6.5);
    lines.lineTo(9.5, 12.5);
    lines.moveTo(9.5, 19.5);
    lines.lineTo(9.5, 25.5);
    lines.moveTo(9.5, 9.5);
    lines.lineTo(16.0, 9.5);
    lines.moveTo(9.5, 22.5);
    lines.lineTo(16.0, 22.5);
    lines.moveTo(16.0, 9.5);
    lines.lineTo(16.0, 22.5);
    lines.moveTo(16.0, 16.0);
    lines.lineTo(20.5, 16.0);
    // Square caps extend each separate segment by half its width, so the corners where the
    // segments meet are filled.
    p.fillPath(stroked(lines, 2.2, Qt::SquareCap), ink);
    // The cup.
    QPainterPath cup;
    cup.moveTo(21.0, 9.0);
    cup.lineTo(29.5, 9.0);
    // The bowl narrows from its 8.5-wide rim to a point at (25.25, 18), and the stem and base sit
    // below it.
    cup.cubicTo(29.5, 15.5, 27.0, 18.0, 25.25, 18.0);
    cup.cubicTo(23.5, 18.0, 21.0, 15.5, 21.0, 9.0);
    cup.closeSubpath();
    p.fillPath(cup, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(24.3, 17.5, 1.9, 4.0));
    p.drawRoundedRect(QRectF(21.8, 21.0, 6.9, 2.6), 0.8, 0.8);
}

void cog(QPainter& p, const QColor& ink) {
    p.fillPath(Shapes::gear(QPointF(16, 16), 13.0, 10.0, 8, 4.4), ink);
}

// Angles follow Qt's arc convention: degrees, counter-clockwise, with y pointing down on screen;
// hence the minus on sin.
QPainterPath arcArrow(const QPointF& c, qreal r, qreal from, qreal span, qreal width) {
    QPainterPath arc;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, from);
    arc.arcTo(box, from, span);
    QPainterPath shape = stroked(arc, width, Qt::FlatCap);
    // Head at the end of the arc, along its tangent.
    const qreal end = qDegreesToRadians(from + span);
    const QPointF tip(c.x() + r * qCos(end), c.y() - r * qSin(end));
    const qreal dir = span > 0 ? 1 : -1;
    // Travel direction at the arc's end, flipped for negative spans. The head is 2*1.6*width
    // across and reaches 1.9*width ahead: 8.96 and 5.32 for width 2.8.
    const QPointF tangent(-qSin(end) * dir, -qCos(end) * dir);
    const QPointF normal(qCos(end), -qSin(end));
    QPainterPath head;
    head.moveTo(tip + normal * width * 1.6);
    head.lineTo(tip + tangent * width * 1.9);
    head.lineTo(tip - normal * width * 1.6);
    head.closeSubpath();
    return shape.united(head);
}

void refresh(QPainter& p, const QColor& ink) {
    const QPointF c(16, 16);
    // Two clockwise 150-degree arcs that start 180 degrees apart make the pair point-symmetric;
    // they end at 50 and -130 degrees.
    p.fillPath(arcArrow(c, 10.0, 200, -150, 2.8), ink);
    p.fillPath(arcArrow(c, 10.0, 20, -150, 2.8), ink);
}

// ---- Small glyphs, 16-unit grid ----

void smallGear(QPainter& p, const QColor& ink) {
    p.fillPath(Shapes::gear(QPointF(8, 8), 7.2, 5.4, 8, 2.2), ink);
}

void globe(QPainter& p, const QColor& ink) {
    const QPointF c(8, 8);
    QPainterPath lines;
    lines.addEllipse(c, 6.4, 6.4);
    lines.addEllipse(c, 2.8, 6.4);
    lines.moveTo(1.6, 8);
    lines.lineTo(14.4, 8);
    lines.moveTo(2.6, 4.8);
    lines.lineTo(13.4, 4.8);
    lines.moveTo(2.6, 11.2);
    lines.lineTo(13.4, 11.2);
    p.save();
    QPainterPath disc;
    disc.addEllipse(c, 6.9, 6.9);
    // The clip is slightly wider than the 6.4 rim; it trims the flat line ends and the outer half
    // of the rim stroke to one circle.
    p.setClipPath(disc);
    p.fillPath(stroked(lines, 1.15, Qt::FlatCap), ink);
    p.restore();
}

void info(QPainter& p, const QColor& ink) {
    QPainterPath disc;
    disc.addEllipse(QPointF(8, 8), 7.0, 7.0);
    QPainterPath mark;
    mark.addEllipse(QPointF(8, 4.6), 1.15, 1.15);
    mark.addRoundedRect(QRectF(7.05, 6.6, 1.9, 5.6), 0.5, 0.5);
    // The mark is subtracted, so the "i" is a hole that shows whatever lies behind the icon.
    p.fillPath(disc.subtracted(mark), ink);
}

QPainterPath roundedTriangle(const QPointF& a, const QPointF& b, const QPointF& c) {
    QPainterPath t;
    t.moveTo(a);
    t.lineTo(b);
    t.lineTo(c);
    t.closeSubpath();
    // The union with its 1.2-wide round-joined stroke grows the triangle by 0.6 on every side and
    // rounds its corners.
    return t.united(stroked(t, 1.2));
}

void navigation(QPainter& p, const QColor& ink, bool forward, bool toEnd) {
    QPainterPath path;
    if (toEnd) {
        // The end bar goes on the side the arrow points to: right for last, left for first.
        path.addRoundedRect(QRectF(forward ? 11.4 : 2.6, 3.2, 2.0, 9.6), 0.6, 0.6);
        path = path.united(forward ? roundedTriangle({3.4, 3.6}, {10.2, 8}, {3.4, 12.4})
                                   : roundedTriangle({12.6, 3.6}, {5.8, 8}, {12.6, 12.4}));
    } else {
        path = forward ? roundedTriangle({5.0, 3.4}, {11.6, 8}, {5.0, 12.6})
                       : roundedTriangle({11.0, 3.4}, {4.4, 8}, {11.0, 12.6});
    }
    p.fillPath(path, ink);
}

void addSquared(QPainter& p, const QColor& ink) {
    QPainterPath plus;
    plus.moveTo(8, 4.6);
    plus.lineTo(8, 11.4);
    plus.moveTo(4.6, 8);
    plus.lineTo(11.4, 8);
    p.fillPath(stroked(Shapes::roundedRect(QRectF(1.8, 1.8, 12.4, 12.4), 3.0), 1.4), ink);
    p.fillPath(stroked(plus, 1.8, Qt::FlatCap), ink);
}

void note(QPainter& p, const QColor& ink, const QString& number) {
    p.save();
    // The note head is drawn in a rotated frame; save/restore keeps the rotation from reaching the
    // stem and the number.
    p.translate(4.6, 12.2);
    p.rotate(-22);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(0, 0), 2.7, 1.9);
    p.restore();
    QPainterPath stem;
    stem.moveTo(7.0, 11.6);
    stem.lineTo(7.0, 2.2);
    stem.cubicTo(7.6, 4.6, 10.6, 4.8, 10.2, 8.0);
    p.fillPath(stroked(stem, 1.4), ink);
    p.fillPath(Shapes::centredText(number, 7.0, true, QPointF(12.6, 11.4)), ink);
}

// The audio glyphs on their 16-unit grid: where each part lies.
struct AudioDesign {
    QRectF can;    // the air horn's canister
    QRectF valve;  // its valve and push button
    QRectF button;
    qreal neckX;        // where the horn's narrow neck leaves the canister
    qreal coneX;        // where the cone starts to flare
    qreal bellX[2];     // the bell's mouth: silent, sounding
    qreal bellHalf[2];  // half the mouth's height: silent, sounding
    qreal hornAxis;     // the horn's centre line
    qreal waveWidth;    // the sound waves' stroke
    qreal gap;          // the clear gap that separates overlapping figures
    qreal handTilt;     // degrees each clapping hand leans in
};
constexpr AudioDesign kAudio{
    .can = {0.6, 7.2, 5.0, 8.2},
    .valve = {2.1, 5.4, 2.0, 2.2},
    .button = {1.2, 4.2, 3.8, 1.5},
    .neckX = 5.2,
    .coneX = 7.4,
    .bellX = {15.4, 9.6},
    .bellHalf = {5.6, 3.8},
    .hornAxis = 8.6,
    .waveWidth = 1.1,
    .gap = 1.1,
    .handTilt = 14.0,
};

// Silent, the mouth spans y 3.0 to 14.2 at x=15.4; sounding, it spans y 4.8 to 12.4 at x=9.6,
// which leaves room for the waves.
void airHorn(QPainter& p, const QColor& ink, bool sounding) {
    // A canister with its push button, and a horn whose cone flares from a thin neck to a wide
    // mouth; sound waves leave the mouth when it sounds.
    const AudioDesign& d = kAudio;
    QPainterPath shape = Shapes::roundedRect(d.can, 1.4);
    shape.addRect(d.valve);
    shape.addRoundedRect(d.button, 0.6, 0.6);
    const int k = sounding ? 1 : 0;
    const qreal y = d.hornAxis, mouth = d.bellX[k], half = d.bellHalf[k];
    QPainterPath horn;
    horn.moveTo(d.neckX, y - 1.0);
    horn.lineTo(d.coneX, y - 1.0);
    horn.quadTo(mouth - 2.0, y - 1.6, mouth - 0.4, y - half);
    horn.lineTo(mouth, y - half);
    horn.lineTo(mouth, y + half);
    horn.lineTo(mouth - 0.4, y + half);
    horn.quadTo(mouth - 2.0, y + 1.6, d.coneX, y + 1.0);
    horn.lineTo(d.neckX, y + 1.0);
    horn.closeSubpath();
    p.fillPath(shape.united(horn).simplified(), ink);
    if (!sounding) return;
    QPainterPath waves;
    const QPointF c(mouth - 0.6, y);
    // Arcs from -42 to +42 degrees, symmetric about the horn's axis, around a centre just inside
    // the mouth; the outer arc reaches x=14.8.
    for (qreal r : {3.0, 5.8}) {
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        waves.arcMoveTo(box, -42);
        waves.arcTo(box, -42, 84);
    }
    p.fillPath(stroked(waves, d.waveWidth), ink);
}

// Heads and shoulders of one person, centred on x, the head's centre at headY.
QPainterPath person(qreal x, qreal headY, qreal head, qreal shoulders) {
    QPainterPath body;
    body.addEllipse(QPointF(x, headY), head, head);
    // The body rect runs past the 16-unit bottom by half the shoulder width. For the front person
    // it spans y 8.4 to 21, and crowd clips it to the cell.
    const qreal top = headY + head + 0.9;
    body.addRoundedRect(QRectF(x - shoulders / 2, top, shoulders, 16.0 - top + shoulders / 2),
                        shoulders / 2.2, shoulders / 2.2);
    return body;
}

void crowd(QPainter& p, const QColor& ink) {
    // Three supporters: one in front, two behind at the sides, each set apart by a clear gap.
    const QPainterPath front = person(8.0, 4.6, 2.9, 10.0);
    QPainterPath back = person(2.6, 5.4, 2.3, 7.0);
    back.addPath(person(13.4, 5.4, 2.3, 7.0));
    // A stroke of twice the gap grows the front figure by one gap on each side; subtracting it
    // from the back figures leaves a 1.1-unit clear band.
    const QPainterPath halo = front.united(stroked(front, 2 * kAudio.gap));
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, 16, 16));
    p.fillPath(back.simplified().subtracted(halo).intersected(clip), ink);
    p.fillPath(front.simplified().intersected(clip), ink);
}

// One open hand pointing up from the origin: a mitten-shaped palm with the thumb on the given side.
QPainterPath hand(qreal thumbSide) {
    // A corner radius of half the width makes the palm's ends fully round.
    QPainterPath palm = Shapes::roundedRect(QRectF(-2.3, -10.6, 4.6, 11.4), 2.3);
    QPainterPath thumb;
    thumb.moveTo(thumbSide * 1.2, -2.4);
    thumb.lineTo(thumbSide * 3.4, -5.4);
    return palm.united(stroked(thumb, 1.7)).simplified();
}

void clappingHands(QPainter& p, const QColor& ink) {
    // Two hands leaning into each other, the front one set apart by a clear gap, and the strokes
    // of the clap above where they meet.
    const AudioDesign& d = kAudio;
    QTransform left;
    // Translating and then rotating turns each hand about its base point, so the tops lean 14
    // degrees inwards.
    left.translate(4.4, 15.8);
    left.rotate(d.handTilt);
    QTransform right;
    right.translate(11.6, 15.8);
    right.rotate(-d.handTilt);
    const QPainterPath back = left.map(hand(-1));
    const QPainterPath front = right.map(hand(1));
    // The back hand loses the front hand's shape grown by the gap, so the two are set apart by a
    // clear band, as in crowd.
    p.fillPath(back.subtracted(front.united(stroked(front, 2 * d.gap))), ink);
    p.fillPath(front, ink);
    QPainterPath burst;
    burst.moveTo(8.0, 0.6);
    burst.lineTo(8.0, 2.2);
    burst.moveTo(4.6, 1.4);
    burst.lineTo(5.6, 2.8);
    burst.moveTo(11.4, 1.4);
    burst.lineTo(10.4, 2.8);
    p.fillPath(stroked(burst, 1.1), ink);
}

QImage render(const IconSize& size, const Glyph& glyph, const QColor& ink) {
    QImage image = Shapes::blank(size.pixels, size.pixels);
    QImage emboss = Shapes::blank(size.pixels, size.pixels);
    QPainter p;
    Shapes::begin(p, emboss);
    // This scale maps grid units to pixels; both sizes currently give 1.
    p.scale(size.pixels / size.grid, size.pixels / size.grid);
    glyph(p, kInk.emboss);
    p.end();
    QImage ink2 = Shapes::blank(size.pixels, size.pixels);
    Shapes::begin(p, ink2);
    p.scale(size.pixels / size.grid, size.pixels / size.grid);
    glyph(p, ink);
    p.end();
    Shapes::begin(p, image);
    // The emboss layer goes first and one pixel lower, so the ink layer covers it everywhere
    // except along the glyph's lower edges.
    p.drawImage(QPointF(0, size.emboss), emboss);
    p.drawImage(0, 0, ink2);
    p.end();
    return image;
}

struct NamedGlyph {
    const char* name;
    Glyph glyph;
};

}  // namespace

void IconPainter::addTo(PictureSet& set) {
    // Each page glyph gives two pictures, plain and "_on". With the update button that makes 11,
    // the small list adds 13, and the sounding horn adds 1.
    const std::vector<NamedGlyph> pages = {
        {"button_matchdetail", scoreboard},
        {"button_calendar", calendar},
        {"button_groupsstage", standings},
        {"button_secondstage", bracket},
        {"button_options", cog},
    };
    for (const NamedGlyph& page : pages) {
        const Glyph g = page.glyph;
        const QString name = QString::fromLatin1(page.name);
        // The glyph is copied into each lambda, so the lambda outlives the local list.
        set.add(name, [g] { return render(kPageIcon, g, kInk.plain); });
        set.add(name + QStringLiteral("_on"), [g] { return render(kPageIcon, g, kInk.on); });
    }
    set.add(QStringLiteral("button_update"), [] { return render(kPageIcon, refresh, kInk.plain); });

    const std::vector<NamedGlyph> small = {
        {"icon_16_black_gear", smallGear},
        {"icon_16_black_globe", globe},
        {"icon_16_black_info", info},
        {"icon_16_arrowfirst", [](QPainter& p, const QColor& c) { navigation(p, c, false, true); }},
        {"icon_16_arrowprev", [](QPainter& p, const QColor& c) { navigation(p, c, false, false); }},
        {"icon_16_arrownext", [](QPainter& p, const QColor& c) { navigation(p, c, true, false); }},
        {"icon_16_arrowlast", [](QPainter& p, const QColor& c) { navigation(p, c, true, true); }},
        {"icon_add_squared", addSquared},
        {"audio_effects_icons_anthem1",
         [](QPainter& p, const QColor& c) { note(p, c, QStringLiteral("1")); }},
        {"audio_effects_icons_anthem2",
         [](QPainter& p, const QColor& c) { note(p, c, QStringLiteral("2")); }},
        {"audio_effects_icons_airhorn", [](QPainter& p, const QColor& c) { airHorn(p, c, false); }},
        {"audio_effects_icons_crow", crowd},
        {"audio_effects_icons_hands", clappingHands},
    };
    for (const NamedGlyph& icon : small) {
        const Glyph g = icon.glyph;
        set.add(QString::fromLatin1(icon.name), [g] { return render(kSmallIcon, g, kInk.plain); });
    }
    // The sounding horn is registered only in the "_on" ink; the silent horn in the plain ink
    // comes from the small list.
    set.add(QStringLiteral("audio_effects_icons_airhorn_on"), [] {
        return render(
            kSmallIcon, [](QPainter& p, const QColor& c) { airHorn(p, c, true); }, kInk.on);
    });
}

}  // namespace picgen
