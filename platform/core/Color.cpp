/*
 * Converts between the packed 24-bit colour and its components or HSV, clamping every input so no
 * call can produce a value outside 0..255 per channel.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
int clampByte(int v) {
    return std::clamp(v, 0, 255);
}
double clampUnit(double v) {
    // NaN fails every comparison, so it is mapped to 0 explicitly before clamping.
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}
// Rounds to the nearest byte, so 0.5 gives lround(127.5) = 128.
int toByte(double unit) {
    return clampByte(static_cast<int>(std::lround(unit * 255.0)));
}
}  // namespace

Color Color::fromRGB(int r, int g, int b) {
    return Color((static_cast<uint32_t>(clampByte(r)) << 16) |
                 (static_cast<uint32_t>(clampByte(g)) << 8) | static_cast<uint32_t>(clampByte(b)));
}

Color Color::fromHSV(double h, double s, double v) {
    h = clampUnit(h);
    s = clampUnit(s);
    v = clampUnit(v);
    double r = v, g = v, b = v;
    if (s > 0) {
        // A hue of exactly 1.0 is the same as 0 (red); mapping it keeps the sector in 0..5.999, so
        // i never reaches 6.
        const double sector = (h >= 1.0 ? 0.0 : h) * 6.0;
        const int i = static_cast<int>(sector);
        const double f = sector - i;
        const double p = v * (1 - s);
        const double q = v * (1 - s * f);
        const double t = v * (1 - s * (1 - f));
        // Trace: h=0.5, s=1, v=1 gives sector 3, f=0, p=0, q=1, so the colour is (0,255,255).
        switch (i) {
            case 0:
                r = v, g = t, b = p;
                break;
            case 1:
                r = q, g = v, b = p;
                break;
            case 2:
                r = p, g = v, b = t;
                break;
            case 3:
                r = p, g = q, b = v;
                break;
            case 4:
                r = t, g = p, b = v;
                break;
            default:
                r = v, g = p, b = q;
                break;
        }
    }
    return fromRGB(toByte(r), toByte(g), toByte(b));
}

double Color::Hue() const {
    const int r = Red(), g = Green(), b = Blue();
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    // A grey has no defined hue, so it returns 0.
    if (mx == mn) return 0.0;
    const double d = mx - mn;
    double h;
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h /= 6.0;
    // When red is largest and blue exceeds green, h is negative. For (255,0,128): -128/255/6 is
    // about -0.084, which wraps to about 0.916.
    if (h < 0) h += 1.0;
    return h;
}

double Color::Saturation() const {
    const int mx = std::max({Red(), Green(), Blue()});
    const int mn = std::min({Red(), Green(), Blue()});
    // Black would divide by zero, so its saturation is 0.
    return mx == 0 ? 0.0 : static_cast<double>(mx - mn) / mx;
}

double Color::Value() const {
    return std::max({Red(), Green(), Blue()}) / 255.0;
}

}  // namespace pf
