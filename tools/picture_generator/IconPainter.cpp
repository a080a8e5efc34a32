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
constexpr IconSize kPageIcon{32, 32.0, 1.0};
constexpr IconSize kSmallIcon{16, 16.0, 1.0};

// Ink of the glyphs.
struct IconInk {
    QColor plain;
    QColor on;
    QColor emboss;
};
constexpr IconInk kInk{theme::kInk, theme::kInkOn, theme::kInkEmboss};

QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(path);
}

// ---- Page glyphs, 32-unit grid ----

void scoreboard(QPainter& p, const QColor& ink) {
    QPainterPath board = Shapes::roundedRect(QRectF(3.0, 6.5, 26.0, 17.0), 3.5);
    board.addRect(QRectF(9.0, 23.0, 2.4, 4.0));
    board.addRect(QRectF(20.6, 23.0, 2.4, 4.0));
    board = board.simplified().subtracted(
        Shapes::centredText(QStringLiteral("1:0"), 10.5, true, QPointF(16, 15.0)));
    p.fillPath(board, ink);
}

void calendar(QPainter& p, const QColor& ink) {
    const QRectF body(5.0, 7.0, 22.0, 21.0);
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
        p.drawRoundedRect(QRectF(10.5, y + 0.4, 17.5 - row * 2.0, 3.4), 1.7, 1.7);
    }
}

void bracket(QPainter& p, const QColor& ink) {
    QPainterPath lines;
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
    p.fillPath(stroked(lines, 2.2, Qt::SquareCap), ink);
    // The cup.
    QPainterPath cup;
    cup.moveTo(21.0, 9.0);
    cup.lineTo(29.5, 9.0);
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
    p.fillPath(disc.subtracted(mark), ink);
}

QPainterPath roundedTriangle(const QPointF& a, const QPointF& b, const QPointF& c) {
    QPainterPath t;
    t.moveTo(a);
    t.lineTo(b);
    t.lineTo(c);
    t.closeSubpath();
    return t.united(stroked(t, 1.2));
}

void navigation(QPainter& p, const QColor& ink, bool forward, bool toEnd) {
    QPainterPath path;
    if (toEnd) {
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

void airHorn(QPainter& p, const QColor& ink, bool sounding) {
    // A can with its valve, a thin neck and a flaring bell; sound waves when on.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(0.8, 5.4, 4.2, 9.6), 1.2, 1.2);
    p.drawRect(QRectF(2.0, 3.6, 1.8, 2.2));
    p.drawRoundedRect(QRectF(1.2, 2.4, 3.4, 1.4), 0.5, 0.5);
    const qreal bell = sounding ? 11.6 : 14.8;
    QPainterPath horn;
    horn.moveTo(4.6, 8.2);
    horn.lineTo(8.0, 8.2);
    horn.quadTo(bell - 1.5, 7.6, bell, 4.6);
    horn.lineTo(bell, 13.8);
    horn.quadTo(bell - 1.5, 10.8, 8.0, 10.2);
    horn.lineTo(4.6, 10.2);
    horn.closeSubpath();
    p.fillPath(horn, ink);
    if (!sounding) return;
    p.setBrush(Qt::NoBrush);
    QPen wave(ink, 1.2);
    wave.setCapStyle(Qt::RoundCap);
    p.setPen(wave);
    p.drawArc(QRectF(10.4, 6.0, 4.0, 6.4), -55 * 16, 110 * 16);
    p.drawArc(QRectF(10.2, 3.6, 6.2, 11.2), -50 * 16, 100 * 16);
    p.setPen(Qt::NoPen);
}

void crowd(QPainter& p, const QColor& ink) {
    const QColor back = Shapes::withAlpha(ink, ink.alpha() * 6 / 10);
    const auto person = [&p](qreal x, qreal y, qreal s, const QColor& c) {
        QPainterPath body;
        body.addEllipse(QPointF(x, y), 2.2 * s, 2.2 * s);
        body.addRoundedRect(QRectF(x - 3.6 * s, y + 2.8 * s, 7.2 * s, 5.2 * s), 2.6 * s, 2.6 * s);
        p.fillPath(body, c);
    };
    person(3.6, 6.0, 0.85, back);
    person(12.4, 6.0, 0.85, back);
    QPainterPath gap;
    gap.addEllipse(QPointF(8, 5.6), 3.4, 3.4);
    gap.addRoundedRect(QRectF(2.8, 8.6, 10.4, 7.2), 3.4, 3.4);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(gap, Qt::black);
    p.restore();
    person(8.0, 5.6, 1.0, ink);
}

void clappingHands(QPainter& p, const QColor& ink) {
    // Two mitten-shaped hands leaning together, with strokes where they meet.
    const auto hand = [&p, &ink](qreal x, qreal angle, qreal side) {
        p.save();
        p.translate(x, 10.6);
        p.rotate(angle);
        QPainterPath mitten;
        mitten.addRoundedRect(QRectF(-2.3, -5.6, 4.6, 10.4), 2.3, 2.3);
        mitten.addRoundedRect(QRectF(side < 0 ? -4.4 : 0.8, -0.6, 3.6, 1.8), 0.9, 0.9);
        p.fillPath(mitten.simplified(), ink);
        p.restore();
    };
    hand(4.9, 20, -1);
    hand(11.1, -20, 1);
    QPen stroke(ink, 1.1);
    stroke.setCapStyle(Qt::RoundCap);
    p.setPen(stroke);
    p.drawLine(QPointF(8.0, 0.6), QPointF(8.0, 2.2));
    p.drawLine(QPointF(4.4, 1.4), QPointF(5.2, 2.8));
    p.drawLine(QPointF(11.6, 1.4), QPointF(10.8, 2.8));
    p.setPen(Qt::NoPen);
}

QImage render(const IconSize& size, const Glyph& glyph, const QColor& ink) {
    QImage image = Shapes::blank(size.pixels, size.pixels);
    QImage emboss = Shapes::blank(size.pixels, size.pixels);
    QPainter p;
    Shapes::begin(p, emboss);
    p.scale(size.pixels / size.grid, size.pixels / size.grid);
    glyph(p, kInk.emboss);
    p.end();
    QImage ink2 = Shapes::blank(size.pixels, size.pixels);
    Shapes::begin(p, ink2);
    p.scale(size.pixels / size.grid, size.pixels / size.grid);
    glyph(p, ink);
    p.end();
    Shapes::begin(p, image);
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
    set.add(QStringLiteral("audio_effects_icons_airhorn_on"), [] {
        return render(
            kSmallIcon, [](QPainter& p, const QColor& c) { airHorn(p, c, true); }, kInk.on);
    });
}

}  // namespace picgen
