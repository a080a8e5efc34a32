/*
 * Registers every event, statistic and role symbol with a PictureSet, each in two sizes. Each
 * drawing is a function that paints on a 16 × 16 unit grid. render() scales the painter to the
 * target pixel size, runs the drawing and adds a blurred drop shadow. addFamily builds each
 * accessor name from a prefix, the drawing's name and a size letter. It stores a lambda holding
 * copies of the drawing and the size, so nothing is drawn until the set renders that accessor.
 */
#include "tools/picture_generator/SymbolPainter.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

using Drawing = std::function<void(QPainter&)>;

// Symbol sizes and their shadows; drawings use a 16-unit grid.
struct SymbolSize {
    char letter;
    int pixels;
    int shadowRadius;
    qreal shadowDrop;
};
// S pictures are 16 pixels, so one grid unit is one pixel; M pictures are 28 pixels, so one unit
// is 1.75 pixels. Shadow radius and drop grow with the size.
constexpr SymbolSize kSymbolSizes[] = {{'S', 16, 1, 0.6}, {'M', 28, 2, 1.0}};
constexpr qreal kGrid = 16.0;

// Colours of the symbols.
struct SymbolColours {
    QColor patch;    // ball patches
    QColor ownGoal;  // patches of the own-goal ball
    QColor penaltyBadge;
    QColor inArrow;
    QColor outArrow;
    QColor regularTime;  // period marks of the two halves
    QColor extraTime;
    QColor shootOut;
    QColor matchEnd;
    QColor markDark;  // inside of period rings
    QColor light;     // lines drawn in white (posts, poles, speed lines)
    QColor net;
    QColor cornerFlag;
    QColor roleInk;
    QColor possession;
    QColor possessionRest;
    QColor plaster;
    QColor plasterPad;
    QColor metal;
    QColor metalShade;
    QColor outline;
};
constexpr SymbolColours kColours{
    .patch = theme::rgb(0x1f2328),
    .ownGoal = theme::rgb(0xc83030),
    .penaltyBadge = theme::rgb(0x2f7bd0),
    .inArrow = theme::rgb(0x3cb56b),
    .outArrow = theme::rgb(0xe25252),
    .regularTime = theme::rgb(0x4d8fd6),
    .extraTime = theme::rgb(0xe0a030),
    .shootOut = theme::rgb(0x9a6fd6),
    .matchEnd = theme::rgb(0xe8ecf0),
    .markDark = theme::rgb(0x000000, 110),
    .light = theme::rgb(0xf5f7fa),
    .net = theme::rgb(0xd2d8e0, 120),
    .cornerFlag = theme::rgb(0xf0b429),
    .roleInk = theme::rgb(0x15191e),
    .possession = theme::rgb(0x4d8fd6),
    .possessionRest = theme::rgb(0xd7dde4),
    .plaster = theme::rgb(0xe3b58b),
    .plasterPad = theme::rgb(0xf3dcc6),
    .metal = theme::rgb(0xf4f6f8),
    .metalShade = theme::rgb(0x96a0ac),
    .outline = theme::rgb(0x1e2228),
};

// Shirt colours of the four roles, and their letters.
struct RoleLook {
    const char* code;
    QColor shirt;
    const char* letter;
};
// Each entry becomes a kRole accessor such as kRoleDF_S. The array has static storage, which the
// references captured in SymbolPainter::addTo rely on.
constexpr RoleLook kRoles[] = {
    {"DF", {106, 168, 240}, "D"},
    {"FW", {240, 114, 114}, "F"},
    {"GK", {245, 185, 66}, "G"},
    {"MF", {95, 207, 143}, "M"},
};

// ---- Building blocks, in grid units ----

void ballWithBadge(QPainter& p, const QColor& badge, bool cross, const QString& letter) {
    // The ball fills the upper left, with radius 6 about (7, 7). The badge, radius 3.7 at (12,
    // 12), overlaps its lower right. When cross is set, the letter is ignored.
    Shapes::ball(p, QPointF(7.0, 7.0), 6.0, kColours.patch);
    const QPointF c(12.0, 12.0);
    Shapes::badge(p, c, 3.7, badge);
    if (cross)
        p.fillPath(Shapes::crossMark(c, 5.2), theme::kWhite);
    else
        p.fillPath(Shapes::centredText(letter, 5.6, true, c), theme::kWhite);
}

QPainterPath arrowPath(const QRectF& box, bool up) {
    // A block arrow filling the box, its head half the height.
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal cx = box.center().x(), w = box.width();
    const qreal stemHalf = w * 0.2;
    // For the box (2, 1.2, 12, 13.6) used by IN and OUT: cx = 8, stemHalf = 2.4 and headY = 1.2 +
    // 6.8 = 8. The head spans the full width from y 1.2 to 8, and the 4.8-wide stem fills the
    // rest.
    const qreal headY = up ? t + box.height() * 0.5 : b - box.height() * 0.5;
    QPolygonF points;
    if (up) {
        points << QPointF(cx, t) << QPointF(r, headY) << QPointF(cx + stemHalf, headY)
               << QPointF(cx + stemHalf, b) << QPointF(cx - stemHalf, b)
               << QPointF(cx - stemHalf, headY) << QPointF(l, headY);
    } else {
        // The down arrow is the mirror image: its tip is at the bottom centre and its stem runs up
        // to the top edge.
        points << QPointF(cx, b) << QPointF(r, headY) << QPointF(cx + stemHalf, headY)
               << QPointF(cx + stemHalf, t) << QPointF(cx - stemHalf, t)
               << QPointF(cx - stemHalf, headY) << QPointF(l, headY);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

void arrow(QPainter& p, const QRectF& box, bool up, const QColor& colour) {
    const QPainterPath path = arrowPath(box, up);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, Shapes::mix(colour, Qt::white, 0.25));
    fill.setColorAt(1, colour.darker(120));
    p.setPen(QPen(colour.darker(180), 0.7));
    p.setBrush(fill);
    p.drawPath(path);
    // Like every block here that sets a pen, this one puts the pen back to NoPen. That way the
    // next fill in the same drawing, such as the second arrow of kStatChanges, gets no outline.
    p.setPen(Qt::NoPen);
}

void periodMark(QPainter& p, const QColor& colour, bool end, const QString& label) {
    const QPointF c(8, 8);
    // An end mark is a filled badge with a white label. A start mark is a dark disc ringed in the
    // period's colour, with a lightened label.
    if (end) {
        Shapes::badge(p, c, 6.6, colour);
        p.fillPath(Shapes::centredText(label, 7.6, true, c), theme::kWhite);
    } else {
        p.setBrush(kColours.markDark);
        p.setPen(QPen(colour, 1.8));
        p.drawEllipse(c, 5.9, 5.9);
        p.setPen(Qt::NoPen);
        p.fillPath(Shapes::centredText(label, 7.6, true, c), Shapes::mix(colour, Qt::white, 0.35));
    }
}

void matchEnd(QPainter& p) {
    const QPointF c(8, 8);
    Shapes::badge(p, c, 6.6, kColours.matchEnd);
    p.setBrush(kColours.outline);
    // A dark rounded square 5.2 units wide, centred on (8, 8), drawn over the light badge.
    p.drawRoundedRect(QRectF(5.4, 5.4, 5.2, 5.2), 0.8, 0.8);
}

void cards(QPainter& p, bool yellow, bool red) {
    const QSizeF size(8.2, 11.4);
    // Both cards are shrunk to 92% and tilted opposite ways; red is drawn second, so it overlaps
    // yellow. A single card keeps the full size and tilts 10 degrees.
    if (yellow && red) {
        Shapes::card(p, QPointF(6.2, 7.4), size * 0.92, -12, theme::kCardYellow);
        Shapes::card(p, QPointF(10.0, 8.8), size * 0.92, 12, theme::kCardRed);
    } else {
        Shapes::card(p, QPointF(8, 8), size, 10, yellow ? theme::kCardYellow : theme::kCardRed);
    }
}

void shirt(QPainter& p, const RoleLook& role) {
    QPainterPath path;
    path.moveTo(5.3, 1.6);
    path.quadTo(8.0, 4.2, 10.7, 1.6);
    path.lineTo(14.6, 3.5);
    path.lineTo(15.4, 7.3);
    path.lineTo(12.5, 7.8);
    path.lineTo(12.5, 14.6);
    path.lineTo(3.5, 14.6);
    path.lineTo(3.5, 7.8);
    path.lineTo(0.6, 7.3);
    path.lineTo(1.4, 3.5);
    path.closeSubpath();
    // The gradient runs over the shirt's own height, from 1.6 to 14.6: lighter at the collar,
    // darker at the hem.
    QLinearGradient fill(0, 1.6, 0, 14.6);
    fill.setColorAt(0, Shapes::mix(role.shirt, Qt::white, 0.3));
    fill.setColorAt(1, role.shirt.darker(115));
    p.setPen(QPen(role.shirt.darker(200), 0.7));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    // The letter is centred at y 9.6, a little below the middle, so it sits on the body rather
    // than the neckline.
    p.fillPath(Shapes::centredText(QString::fromLatin1(role.letter), 6.6, true, QPointF(8, 9.6)),
               kColours.roleInk);
}

void goalNet(QPainter& p) {
    const QRectF frame(1.6, 2.6, 12.8, 9.0);
    p.save();
    // Clipping keeps the net lines, spaced 2.1 units apart, inside the frame. save and restore
    // drop the clip and the net pen before the posts are drawn.
    p.setClipRect(frame);
    p.setPen(QPen(kColours.net, 0.6));
    for (qreal x = frame.left() + 2.1; x < frame.right(); x += 2.1)
        p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    for (qreal y = frame.top() + 2.1; y < frame.bottom(); y += 2.1)
        p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    p.restore();
    QPen post(kColours.light, 1.5);
    post.setCapStyle(Qt::SquareCap);
    p.setPen(post);
    // The posts run from 1.5 units below the frame, y 13.1, up to 2.6, with the crossbar between
    // them. The ball is drawn last, so it sits in front of the net.
    p.drawLine(QPointF(frame.left(), frame.bottom() + 1.5), frame.topLeft());
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topRight(), QPointF(frame.right(), frame.bottom() + 1.5));
    p.setPen(Qt::NoPen);
    Shapes::ball(p, QPointF(8.0, 10.6), 4.2, kColours.patch);
}

void shootOutDots(QPainter& p) {
    // Two green dots and one red, spaced 5 units apart from x 3 to x 13.
    const QColor colours[3] = {theme::kGoodGreen, theme::kGoodGreen, theme::kBadRed};
    for (int i = 0; i < 3; ++i)
        Shapes::badge(p, QPointF(3.0 + 5.0 * i, 8.0), 2.5, colours[i]);
}

void shots(QPainter& p) {
    QPen speed(Shapes::withAlpha(kColours.light, 200), 1.3);
    speed.setCapStyle(Qt::RoundCap);
    p.setPen(speed);
    p.drawLine(QPointF(1.6, 4.9), QPointF(5.0, 4.9));
    p.drawLine(QPointF(0.9, 8.0), QPointF(5.0, 8.0));
    p.drawLine(QPointF(1.6, 11.1), QPointF(5.0, 11.1));
    p.setPen(Qt::NoPen);
    Shapes::ball(p, QPointF(10.6, 8.0), 4.8, kColours.patch);
}

void cornerFlag(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Shapes::withAlpha(kColours.light, 210), 1.2));
    // Qt arcs use sixteenths of a degree, with 0 at three o'clock and positive angles running
    // counter-clockwise. This draws the quarter circle of radius 6.5 above and to the right of the
    // pole's foot at (4.6, 14.4).
    p.drawArc(QRectF(4.6 - 6.5, 14.4 - 6.5, 13.0, 13.0), 0, 90 * 16);
    QPen pole(kColours.light, 1.3);
    pole.setCapStyle(Qt::RoundCap);
    p.setPen(pole);
    p.drawLine(QPointF(4.6, 14.4), QPointF(4.6, 1.6));
    QPainterPath flag;
    flag.moveTo(5.2, 1.6);
    flag.lineTo(13.8, 4.3);
    flag.lineTo(5.2, 7.0);
    flag.closeSubpath();
    p.setPen(QPen(kColours.cornerFlag.darker(170), 0.6));
    p.setBrush(kColours.cornerFlag);
    p.drawPath(flag);
    p.setPen(Qt::NoPen);
}

void freeKick(QPainter& p) {
    // The ball curls over the wall: a dashed flight line ending in an arrow head.
    const QPointF from(6.4, 9.6), bend(8.4, 0.6), to(14.0, 5.4);
    QPainterPath flight;
    flight.moveTo(from);
    flight.quadTo(bend, to);
    QPen dashes(Shapes::withAlpha(kColours.light, 230), 1.2);
    dashes.setDashPattern({1.6, 1.2});
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flight);
    p.setPen(Qt::NoPen);
    // A quadratic curve ends heading from its control point toward its end point, so the head
    // follows to − bend = (5.6, 4.8), whose length is about 7.38. The tip lies 2.2 units ahead of
    // to; the base lies 1.2 units behind it, reaching 2.0 to either side along the normal n.
    const QPointF along = to - bend;
    const qreal length = std::hypot(along.x(), along.y());
    const QPointF d = along / length, n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to + d * 2.2);
    head.lineTo(to - d * 1.2 + n * 2.0);
    head.lineTo(to - d * 1.2 - n * 2.0);
    head.closeSubpath();
    p.fillPath(head, kColours.light);
    // The ball is drawn last, at the start of the flight, so it covers the tail of the dashed
    // line.
    Shapes::ball(p, QPointF(4.2, 11.8), 3.6, kColours.patch);
}

void offside(QPainter& p) {
    QPen stick(kColours.light, 1.3);
    stick.setCapStyle(Qt::RoundCap);
    p.setPen(stick);
    p.drawLine(QPointF(3.4, 15.0), QPointF(3.4, 1.4));
    p.setPen(Qt::NoPen);
    const QRectF flag(4.0, 1.6, 10.6, 7.6);
    const qreal hw = flag.width() / 2, hh = flag.height() / 2;
    // Four equal quarters alternate red and yellow like a checkerboard, and then one outline is
    // drawn around the whole flag.
    p.fillRect(QRectF(flag.left(), flag.top(), hw, hh), theme::kCardRed);
    p.fillRect(QRectF(flag.left() + hw, flag.top(), hw, hh), theme::kCardYellow);
    p.fillRect(QRectF(flag.left(), flag.top() + hh, hw, hh), theme::kCardYellow);
    p.fillRect(QRectF(flag.left() + hw, flag.top() + hh, hw, hh), theme::kCardRed);
    p.setPen(QPen(kColours.outline, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(flag);
    p.setPen(Qt::NoPen);
}

void whistle(QPainter& p) {
    QPainterPath body;
    body.addEllipse(QPointF(6.2, 9.8), 4.7, 4.7);
    QPainterPath tube;
    tube.addRoundedRect(QRectF(6.2, 5.1, 8.9, 3.8), 1.0, 1.0);
    // Uniting the body and the tube first lets one outline trace the combined shape, with no seam
    // where they join.
    body = body.united(tube);
    QLinearGradient metal(0, 5, 0, 14.5);
    metal.setColorAt(0, kColours.metal);
    metal.setColorAt(1, kColours.metalShade);
    p.setPen(QPen(kColours.outline, 0.8));
    p.setBrush(metal);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(kColours.outline);
    p.drawRoundedRect(QRectF(8.4, 5.1, 2.0, 1.7), 0.4, 0.4);
    p.setBrush(Shapes::withAlpha(kColours.outline, 90));
    // A translucent dark dot at the centre of the body.
    p.drawEllipse(QPointF(6.2, 9.8), 1.6, 1.6);
}

void plaster(QPainter& p) {
    p.save();
    // The strip is drawn about the origin after moving to (8, 8) and turning -38 degrees;
    // restore() undoes both.
    p.translate(8, 8);
    p.rotate(-38);
    const QRectF strip(-7.6, -3.1, 15.2, 6.2);
    p.setPen(QPen(kColours.plaster.darker(170), 0.7));
    p.setBrush(kColours.plaster);
    p.drawRoundedRect(strip, 3.1, 3.1);
    p.setPen(Qt::NoPen);
    p.setBrush(kColours.plasterPad);
    p.drawRect(QRectF(-2.6, -2.2, 5.2, 4.4));
    p.setBrush(kColours.plaster.darker(140));
    // Four small dots sit at each end of the strip, mirrored across the pad.
    for (qreal x : {-5.2, -4.0, 4.0, 5.2})
        for (qreal y : {-1.0, 1.0})
            p.drawEllipse(QPointF(x, y), 0.35, 0.35);
    p.restore();
}

void possession(QPainter& p) {
    const QRectF circle(1.4, 1.4, 13.2, 13.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kColours.possessionRest);
    p.drawEllipse(circle);
    p.setBrush(kColours.possession);
    // A start of 90 × 16 is twelve o'clock. A 216-degree span, running counter-clockwise, covers
    // 60% of the disc. The white line from the centre to the top marks where that share begins.
    p.drawPie(circle, 90 * 16, 216 * 16);
    p.setPen(QPen(kColours.outline, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    p.setPen(QPen(theme::kWhite, 0.8));
    p.drawLine(QPointF(8, 8), QPointF(8, 1.4));
    p.setPen(Qt::NoPen);
}

void ball(QPainter& p, const QColor& patches) {
    Shapes::ball(p, QPointF(8, 8), 6.7, patches);
}

// ---- The symbols by name ----

struct NamedDrawing {
    const char* name;
    Drawing draw;
};

std::vector<NamedDrawing> eventDrawings() {
    // The letter is captured by value, so each lambda keeps its own copy after this function
    // returns.
    const QString p = QStringLiteral("P");
    return {
        {"GA", [](QPainter& q) { ball(q, kColours.ownGoal); }},
        {"GP", [p](QPainter& q) { ballWithBadge(q, kColours.penaltyBadge, false, p); }},
        {"GPPS",
         [](QPainter& q) {
             Shapes::badge(q, QPointF(8, 8), 6.6, theme::kGoodGreen);
             q.fillPath(Shapes::checkMark(QPointF(8, 8.2), 8.0), theme::kWhite);
         }},
        {"GS", [](QPainter& q) { ball(q, kColours.patch); }},
        {"IN", [](QPainter& q) { arrow(q, QRectF(2.0, 1.2, 12.0, 13.6), true, kColours.inArrow); }},
        {"OUT",
         [](QPainter& q) { arrow(q, QRectF(2.0, 1.2, 12.0, 13.6), false, kColours.outArrow); }},
        {"PK", [](QPainter& q) { ballWithBadge(q, theme::kBadRed, true, {}); }},
        {"PKPS",
         [](QPainter& q) {
             Shapes::badge(q, QPointF(8, 8), 6.6, theme::kBadRed);
             q.fillPath(Shapes::crossMark(QPointF(8, 8), 8.0), theme::kWhite);
         }},
        {"RC", [](QPainter& q) { cards(q, false, true); }},
        {"T1E", [](QPainter& q) { periodMark(q, kColours.regularTime, true, "1"); }},
        {"T1S", [](QPainter& q) { periodMark(q, kColours.regularTime, false, "1"); }},
        {"T2E", [](QPainter& q) { periodMark(q, kColours.regularTime, true, "2"); }},
        {"T2S", [](QPainter& q) { periodMark(q, kColours.regularTime, false, "2"); }},
        {"TE1E", [](QPainter& q) { periodMark(q, kColours.extraTime, true, "1"); }},
        {"TE1S", [](QPainter& q) { periodMark(q, kColours.extraTime, false, "1"); }},
        {"TE2E", [](QPainter& q) { periodMark(q, kColours.extraTime, true, "2"); }},
        {"TE2S", [](QPainter& q) { periodMark(q, kColours.extraTime, false, "2"); }},
        {"TEPE", [](QPainter& q) { periodMark(q, kColours.shootOut, true, "P"); }},
        {"TEPS", [](QPainter& q) { periodMark(q, kColours.shootOut, false, "P"); }},
        {"TME", [](QPainter& q) { matchEnd(q); }},
        {"YC", [](QPainter& q) { cards(q, true, false); }},
        {"YRC", [](QPainter& q) { cards(q, true, true); }},
    };
}

std::vector<NamedDrawing> statisticDrawings() {
    const QString p = QStringLiteral("P");
    return {
        {"kStatAutoGoals", [](QPainter& q) { ball(q, kColours.ownGoal); }},
        {"kStatChanges",
         [](QPainter& q) {
             arrow(q, QRectF(0.8, 1.6, 7.0, 12.8), true, kColours.inArrow);
             arrow(q, QRectF(8.2, 1.6, 7.0, 12.8), false, kColours.outArrow);
         }},
        {"kStatCornersKiks", [](QPainter& q) { cornerFlag(q); }},
        {"kStatFoulsCommitted", [](QPainter& q) { whistle(q); }},
        {"kStatFoulsSuffered", [](QPainter& q) { plaster(q); }},
        {"kStatFreeKiks", [](QPainter& q) { freeKick(q); }},
        {"kStatGoals", [](QPainter& q) { goalNet(q); }},
        {"kStatOffSides", [](QPainter& q) { offside(q); }},
        {"kStatPenalty", [p](QPainter& q) { ballWithBadge(q, kColours.penaltyBadge, false, p); }},
        {"kStatPenaltyStage", [](QPainter& q) { shootOutDots(q); }},
        {"kStatPossession", [](QPainter& q) { possession(q); }},
        {"kStatReds", [](QPainter& q) { cards(q, false, true); }},
        {"kStatShots", [](QPainter& q) { shots(q); }},
        {"kStatYellows", [](QPainter& q) { cards(q, true, false); }},
        {"kStatYellowsReds", [](QPainter& q) { cards(q, true, true); }},
    };
}

// The symbol is first drawn on its own image, because the shadow is built from that finished
// alpha.
QImage render(const Drawing& draw, const SymbolSize& size) {
    QImage image = Shapes::blank(size.pixels, size.pixels);
    QPainter p;
    Shapes::begin(p, image);
    p.scale(size.pixels / kGrid, size.pixels / kGrid);
    draw(p);
    p.end();
    return Shapes::withShadow(image, theme::kSymbolShadow, size.shadowRadius, size.shadowDrop);
}

void addFamily(PictureSet& set, const QString& prefix, const std::vector<NamedDrawing>& list) {
    for (const NamedDrawing& d : list) {
        for (const SymbolSize& size : kSymbolSizes) {
            // The drawing and the size are copied into the renderer because list and the loop
            // variables do not outlive this call. For prefix "kEvent", name "GA" and size S, the
            // accessor is kEventGA_S. Statistic names get no prefix, giving names such as
            // kStatGoals_M.
            const Drawing draw = d.draw;
            const SymbolSize s = size;
            set.add(QStringLiteral("%1%2_%3").arg(prefix, QString::fromLatin1(d.name),
                                                  QString(QLatin1Char(s.letter))),
                    [draw, s] { return render(draw, s); });
        }
    }
}

}  // namespace

void SymbolPainter::addTo(PictureSet& set) {
    addFamily(set, QStringLiteral("kEvent"), eventDrawings());
    // Statistic names already begin with kStat, so an empty prefix is passed.
    addFamily(set, QString(), statisticDrawings());
    std::vector<NamedDrawing> roles;
    for (const RoleLook& role : kRoles)
        roles.push_back({role.code, [&role](QPainter& q) { shirt(q, role); }});
    addFamily(set, QStringLiteral("kRole"), roles);
}

}  // namespace picgen
