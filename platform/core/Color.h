#pragma once

#include <cstdint>

namespace pf {

// A 24-bit colour: red in bits 16-23, green 8-15, blue 0-7.
class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(uint32_t rgb) : v_(rgb & 0xFFFFFFu) {}

    // Components are clamped to 0..255.
    static Color fromRGB(int r, int g, int b);
    // Hue, saturation and value on 0..1, each clamped to 0..1 (out-of-range input never makes an
    // invalid colour).
    static Color fromHSV(double h, double s, double v);

    constexpr uint32_t value() const { return v_; }
    constexpr int Red() const { return static_cast<int>((v_ >> 16) & 0xFF); }
    constexpr int Green() const { return static_cast<int>((v_ >> 8) & 0xFF); }
    constexpr int Blue() const { return static_cast<int>(v_ & 0xFF); }
    // 0..1; the hue of a grey is 0.
    double Hue() const;
    double Saturation() const;
    double Value() const;

    constexpr bool operator==(const Color&) const = default;

private:
    uint32_t v_ = 0;
};

// The platform layer's global colour functions.
inline Color RGB(int r, int g, int b) {
    return Color::fromRGB(r, g, b);
}
inline Color HSV(double h, double s, double v) {
    return Color::fromHSV(h, s, v);
}

}  // namespace pf
