/*
 * Rewrites a picture's pixels through a colour rule, in place in the plane's image. apply picks a
 * mapper by the image's format. The 32-bit and 8-bit grey mappers cache the stored result for each
 * distinct value, so the rule runs once per value; other formats call the rule for every pixel.
 * Each mapper reports whether any pixel changed, and only then is the plane marked touched.
 */
#include "platform/gui/PixelMap.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

// What a pixel of the probe's format holds once the colour is set into it, as its bytes.
template <class Word>
Word stored(QImage& probe, Color c) {
    // The probe has the target image's format, so the bytes read back are exactly what that format
    // keeps for the colour, including its top byte or its grey conversion.
    probe.setPixelColor(0, 0, QColor(c.Red(), c.Green(), c.Blue()));
    Word w;
    std::memcpy(&w, probe.constScanLine(0), sizeof w);
    return w;
}

// Rows of 32-bit pixels whose colour is the low 24 bits.
bool mapWords(QImage& img, const std::function<Color(Color)>& rule) {
    std::unordered_map<uint32_t, uint32_t> mapped;
    QImage probe(1, 1, img.format());
    bool changed = false;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The rule sees only the colour bits; for example, 0xFF102030 gives 0x102030.
            const uint32_t rgb = row[x] & 0xFFFFFFu;
            // The cache is keyed by the whole word, so pixels with the same colour but different
            // top bytes get separate entries.
            auto it = mapped.find(row[x]);
            if (it == mapped.end())
                it = mapped.emplace(row[x], stored<uint32_t>(probe, rule(Color(rgb)))).first;
            // A pixel counts as changed only when its stored bytes differ, so a rule that returns
            // every colour as it was leaves changed false.
            if (it->second != row[x]) {
                row[x] = it->second;
                changed = true;
            }
        }
    }
    return changed;
}

// Rows of 8-bit greys.
bool mapGreys(QImage& img, const std::function<Color(Color)>& rule) {
    std::array<std::optional<uint8_t>, 256> mapped;
    QImage probe(1, 1, img.format());
    bool changed = false;
    for (int y = 0; y < img.height(); ++y) {
        uint8_t* row = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // There is one slot per grey level, filled the first time that level is met.
            std::optional<uint8_t>& m = mapped[row[x]];
            if (!m) m = stored<uint8_t>(probe, rule(Color(qRgb(row[x], row[x], row[x]))));
            if (*m != row[x]) {
                row[x] = *m;
                changed = true;
            }
        }
    }
    return changed;
}

// Any other format, pixel by pixel.
bool mapPixels(QImage& img, const std::function<Color(Color)>& rule) {
    bool changed = false;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Every pixel is rewritten and counted as changed, so a non-empty image of these
            // formats always reports a change.
            const Color c = rule(Color(img.pixel(x, y) & 0xFFFFFFu));
            img.setPixelColor(x, y, QColor(c.Red(), c.Green(), c.Blue()));
            changed = true;
        }
    }
    return changed;
}

}  // namespace

void PixelMap::apply(Picture& picture, const std::function<Color(Color)>& rule) {
    const std::shared_ptr<Picture::Plane> plane = detail::NativeBridge::plane(picture);
    if (!plane) return;
    QImage& img = detail::NativeBridge::image(*plane);
    if (img.isNull()) return;
    bool changed = false;
    switch (img.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
            changed = mapWords(img, rule);
            break;
        case QImage::Format_Grayscale8:
            changed = mapGreys(img, rule);
            break;
        default:
            changed = mapPixels(img, rule);
            break;
    }
    if (changed) detail::NativeBridge::touched(*plane);
}

}  // namespace pf
