#include "tools/picture_generator/Football.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

struct Vec {
    double x, y, z;
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(const Vec& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    Vec unit() const {
        const double n = std::sqrt(dot(*this));
        return {x / n, y / n, z / n};
    }
};

struct FootballDesign {
    double tiltX;      // degrees, turning the top away from the viewer
    double tiltY;      // degrees, turning the right side away
    double spin;       // degrees about the line of sight
    int edgeSteps;     // points per edge laid on the sphere
    int limbSteps;     // points along the limb where a face is cut
    double limbAngle;  // degrees from the line of sight shown at the ball's edge
    double bulge;      // < 1 enlarges the middle of the ball against its edge
    qreal smallBelow;  // balls of fewer pixels' radius show less of the sphere, so fewer patches
    double smallLimbAngle;
    double smallBulge;
    QColor light;
    QColor mid;
    QColor edge;
    qreal seam;  // seam width as a share of the radius
    int seamAlpha;
    QColor highlight;
    int rimAlpha;
    qreal rim;  // outline width as a share of the radius
};
constexpr FootballDesign kBall{
    .tiltX = -7.0,
    .tiltY = -7.0,
    .spin = 0.0,
    .edgeSteps = 12,
    .limbSteps = 8,
    .limbAngle = 94.0,
    .bulge = 0.72,
    .smallBelow = 10.0,
    .smallLimbAngle = 74.0,
    .smallBulge = 0.9,
    .light = theme::rgb(0xffffff),
    .mid = theme::rgb(0xe9edf1),
    .edge = theme::rgb(0x8e99a6),
    .seam = 0.05,
    .seamAlpha = 150,
    .highlight = theme::rgb(0xffffff, 110),
    .rimAlpha = 190,
    .rim = 0.07,
};

struct Face {
    std::vector<Vec> corners;  // on the unit sphere, in order around the face
    Vec centre;
    bool pentagon;
};

std::vector<Vec> cyclic(const Vec& v) {
    return {v, {v.y, v.z, v.x}, {v.z, v.x, v.y}};
}

std::vector<Vec> withSigns(const Vec& v) {
    std::vector<Vec> out;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                const Vec s{v.x * sx, v.y * sy, v.z * sz};
                if (std::none_of(out.begin(), out.end(), [&s](const Vec& o) {
                        return std::abs(o.x - s.x) + std::abs(o.y - s.y) + std::abs(o.z - s.z) <
                               1e-9;
                    }))
                    out.push_back(s);
            }
    return out;
}

std::vector<Vec> allOf(std::initializer_list<Vec> bases) {
    std::vector<Vec> out;
    for (const Vec& b : bases)
        for (const Vec& s : withSigns(b))
            for (const Vec& c : cyclic(s))
                if (std::none_of(out.begin(), out.end(), [u = c.unit()](const Vec& o) {
                        return (o - u).dot(o - u) < 1e-12;
                    }))
                    out.push_back(c.unit());
    return out;
}

Vec rotate(const Vec& v, const Vec& axis, double degrees) {
    const double a = qDegreesToRadians(degrees), c = std::cos(a), s = std::sin(a);
    const Vec k = axis.unit();
    return v * c + k.cross(v) * s + k * (k.dot(v) * (1 - c));
}

// The faces, turned to face the viewer (+z), computed once.
const std::vector<Face>& faces() {
    static const std::vector<Face> all = [] {
        const double phi = (1 + std::sqrt(5.0)) / 2;
        const std::vector<Vec> vertices =
            allOf({{0, 1, 3 * phi}, {1, 2 + phi, 2 * phi}, {phi, 2, 2 * phi + 1}});
        const std::vector<Vec> pentagons = allOf({{0, 1, phi}});
        const std::vector<Vec> hexagons = allOf({{1, 1, 1}, {0, phi, 1 / phi}});

        // Turn the first pentagon to the viewer, then tilt for depth.
        const Vec front = pentagons.front();
        const Vec axis = front.cross({0, 0, 1});
        const double angle = qRadiansToDegrees(std::acos(std::clamp(front.z, -1.0, 1.0)));
        const auto face = [&](Vec v) {
            return axis.dot(axis) > 1e-12 ? rotate(v, axis, angle) : v;
        };
        // The corner of the front pentagon nearest to it, turned to point straight up.
        Vec corner = vertices.front();
        for (const Vec& v : vertices)
            if (v.dot(front) > corner.dot(front)) corner = v;
        const Vec up = face(corner);
        const double upright = 90.0 - qRadiansToDegrees(std::atan2(up.y, up.x)) + kBall.spin;
        const auto turn = [&](Vec v) {
            v = rotate(face(v), {0, 0, 1}, upright);
            v = rotate(v, {1, 0, 0}, kBall.tiltX);
            return rotate(v, {0, 1, 0}, kBall.tiltY);
        };

        std::vector<Face> out;
        const auto build = [&](const std::vector<Vec>& centres, std::size_t count, bool pentagon) {
            for (const Vec& c : centres) {
                std::vector<Vec> near = vertices;
                std::partial_sort(near.begin(), near.begin() + static_cast<long>(count), near.end(),
                                  [&c](const Vec& a, const Vec& b) { return a.dot(c) > b.dot(c); });
                near.resize(count);
                const Vec u = (near.front() - c * near.front().dot(c)).unit();
                const Vec v = c.cross(u);
                std::sort(near.begin(), near.end(), [&](const Vec& a, const Vec& b) {
                    return std::atan2(a.dot(v), a.dot(u)) < std::atan2(b.dot(v), b.dot(u));
                });
                Face f{{}, turn(c), pentagon};
                for (const Vec& n : near)
                    f.corners.push_back(turn(n));
                out.push_back(f);
            }
        };
        build(pentagons, 5, true);
        build(hexagons, 6, false);
        std::sort(out.begin(), out.end(),
                  [](const Face& a, const Face& b) { return a.centre.z < b.centre.z; });
        return out;
    }();
    return all;
}

// The visible part of a face. Points are placed by their angle from the line of sight (a view
// that shows the patches round the edge less squeezed than a plain projection would);
// the outline is cut where it passes the limb angle, and the cut follows the ball's edge. Empty
// when the face lies wholly behind.
QPainterPath outline(const Face& f, const QPointF& centre, qreal radius, bool small) {
    const double limbAngle = small ? kBall.smallLimbAngle : kBall.limbAngle;
    const double bulge = small ? kBall.smallBulge : kBall.bulge;
    const double limbZ = std::cos(qDegreesToRadians(limbAngle));
    const double limb = qDegreesToRadians(limbAngle);
    std::vector<Vec> ring;
    const std::size_t n = f.corners.size();
    for (std::size_t i = 0; i < n; ++i)
        for (int s = 0; s < kBall.edgeSteps; ++s) {
            const double t = static_cast<double>(s) / kBall.edgeSteps;
            ring.push_back((f.corners[i] * (1 - t) + f.corners[(i + 1) % n] * t).unit());
        }
    const auto shown = [limbZ](const Vec& v) { return v.z >= limbZ; };
    const auto first = std::find_if(ring.begin(), ring.end(), shown);
    if (first == ring.end()) return {};
    std::rotate(ring.begin(), first, ring.end());

    const auto project = [&](const Vec& v) {
        const double rho = std::pow(std::acos(std::clamp(v.z, -1.0, 1.0)) / limb, bulge);
        const double angle = std::atan2(v.y, v.x);
        return QPointF(centre.x() + radius * rho * std::cos(angle),
                       centre.y() - radius * rho * std::sin(angle));
    };
    const auto edgePoint = [&](double angle) {
        return QPointF(centre.x() + radius * std::cos(angle),
                       centre.y() - radius * std::sin(angle));
    };
    QPainterPath path;
    path.moveTo(project(ring.front()));
    double exitAngle = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec& a = ring[i];
        const Vec& b = ring[(i + 1) % ring.size()];
        if (shown(a) != shown(b)) {
            const double t = (a.z - limbZ) / (a.z - b.z);
            const Vec m = a + (b - a) * t;
            const double angle = std::atan2(m.y, m.x);
            if (shown(a)) {
                exitAngle = angle;
                path.lineTo(edgePoint(angle));
            } else {
                // Along the edge, the short way, from where the outline left it.
                double sweep = angle - exitAngle;
                while (sweep > M_PI)
                    sweep -= 2 * M_PI;
                while (sweep < -M_PI)
                    sweep += 2 * M_PI;
                for (int k = 1; k <= kBall.limbSteps; ++k)
                    path.lineTo(edgePoint(exitAngle + sweep * k / kBall.limbSteps));
            }
        }
        if (shown(b) && i + 1 < ring.size()) path.lineTo(project(b));
    }
    path.closeSubpath();
    return path;
}

}  // namespace

void Football::paint(QPainter& p, const QPointF& centre, qreal radius, const QColor& patches) {
    const bool small = radius * std::abs(p.transform().m11()) < kBall.smallBelow;
    p.save();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.5);
    shade.setColorAt(0.0, kBall.light);
    shade.setColorAt(0.5, kBall.mid);
    shade.setColorAt(1.0, kBall.edge);
    p.fillPath(disc, shade);
    p.setClipPath(disc);

    QPen seam(QColor(patches.red(), patches.green(), patches.blue(), kBall.seamAlpha),
              std::max(0.45, radius * kBall.seam));
    seam.setJoinStyle(Qt::RoundJoin);
    for (const Face& f : faces()) {
        const QPainterPath shape = outline(f, centre, radius, small);
        if (shape.isEmpty()) continue;
        if (f.pentagon) {
            // Patches darken towards the limb like the rest of the ball.
            QColor c = patches;
            const double lit = 0.75 + 0.25 * std::max(0.0, f.centre.z);
            c.setRgbF(c.redF() * lit, c.greenF() * lit, c.blueF() * lit);
            p.fillPath(shape, c);
        } else {
            // Hexagons cover whatever lies behind them.
            p.fillPath(shape, shade);
        }
        p.strokePath(shape, seam);
    }
    QRadialGradient gloss(centre - QPointF(radius * 0.4, radius * 0.45), radius * 0.55);
    gloss.setColorAt(0, kBall.highlight);
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(disc, gloss);
    p.setClipping(false);
    p.setPen(QPen(QColor(patches.red(), patches.green(), patches.blue(), kBall.rimAlpha),
                  std::max(0.6, radius * kBall.rim)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - radius * kBall.rim / 2, radius - radius * kBall.rim / 2);
    p.restore();
}

}  // namespace picgen
