/*
 * Turns any picture into an 8-bit indexed one with every pixel forced opaque. toIndexed first
 * gathers all pixels and the set of distinct colours. If that set fits within maxColours it
 * becomes the palette as is, in ascending QRgb order; otherwise medianCut derives a palette from
 * the pixels. A second pass then writes each pixel's palette index as chosen by nearest.
 */
#include "tools/picture_generator/ColorQuantizer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace picgen {
namespace {

// A box of the median cut: a run of pixels and the channel along which it is widest.
struct Box {
    // The pixels of the box; after a split medianCut keeps the lower half here and moves the upper
    // half into a new box.
    std::vector<QRgb> pixels;

    // Spread of one channel (0 red, 1 green, 2 blue) over the box, found by a full scan on every
    // call.
    int range(int channel) const {
        int lo = 255, hi = 0;
        for (QRgb p : pixels) {
            const int v = channelOf(p, channel);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
    // Ties keep the lower channel, so red wins over green and green over blue when their spreads
    // are equal.
    int widestChannel() const {
        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (range(c) > range(best)) best = c;
        return best;
    }
    static int channelOf(QRgb p, int channel) {
        return channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
    }
    QRgb average() const {
        long long r = 0, g = 0, b = 0;
        for (QRgb p : pixels) {
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
        // Clamping the count to one keeps an empty box from dividing by zero; the n / 2 term
        // rounds to nearest, e.g. reds 10 and 11 sum to 21 and give (21 + 1) / 2 = 11.
        const long long n = std::max<long long>(1, static_cast<long long>(pixels.size()));
        return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                    static_cast<int>((b + n / 2) / n));
    }
};

std::vector<QRgb> medianCut(std::vector<QRgb> pixels, int maxColours) {
    std::vector<Box> boxes;
    boxes.push_back(Box{std::move(pixels)});
    // Stops at maxColours boxes, or earlier when no box can be split, so the palette may be
    // shorter than asked for but always has at least one entry.
    while (static_cast<int>(boxes.size()) < maxColours) {
        // Split the box with the largest spread weighted by its size.
        int pick = -1;
        long long bestScore = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            const Box& b = boxes[static_cast<std::size_t>(i)];
            // A one-pixel box is skipped, and a box whose pixels share one colour scores zero,
            // which never beats bestScore; 100 pixels with a red spread of 40 score 4000.
            if (b.pixels.size() < 2) continue;
            const long long score = static_cast<long long>(b.range(b.widestChannel())) *
                                    static_cast<long long>(b.pixels.size());
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        if (pick < 0) break;
        Box& box = boxes[static_cast<std::size_t>(pick)];
        const int channel = box.widestChannel();
        std::sort(box.pixels.begin(), box.pixels.end(), [channel](QRgb a, QRgb b) {
            return Box::channelOf(a, channel) < Box::channelOf(b, channel);
        });
        // Splits at the median along the widest channel: with 5 pixels the lower 2 stay in this
        // box and the upper 3 go to the new one.
        const auto middle = box.pixels.begin() + static_cast<long>(box.pixels.size() / 2);
        Box upper{std::vector<QRgb>(middle, box.pixels.end())};
        box.pixels.erase(middle, box.pixels.end());
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes)
        palette.push_back(b.average());
    return palette;
}

int nearest(const std::vector<QRgb>& palette, QRgb p) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const QRgb q = palette[static_cast<std::size_t>(i)];
        const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
        // Weighted squared distance counting green most and blue least; the largest value, 9 * 255
        // * 255, fits in an int, and ties go to the earlier entry.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

QImage ColorQuantizer::toIndexed(const QImage& image, int maxColours) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    pixels.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    std::map<QRgb, int> distinct;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Forcing full alpha makes colours that differ only in alpha count as one.
            const QRgb p = line[x] | 0xff000000u;
            pixels.push_back(p);
            distinct.emplace(p, 0);
        }
    }

    std::vector<QRgb> palette;
    if (static_cast<int>(distinct.size()) <= maxColours) {
        for (const auto& [colour, unused] : distinct)
            palette.push_back(colour);
    } else {
        palette = medianCut(pixels, maxColours);
    }

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    std::map<QRgb, int> lookup;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = in[x] | 0xff000000u;
            auto it = lookup.find(p);
            // The nearest search runs once per distinct colour; later pixels of that colour reuse
            // the cached index.
            if (it == lookup.end()) it = lookup.emplace(p, nearest(palette, p)).first;
            out[x] = static_cast<uchar>(it->second);
        }
    }
    return indexed;
}

}  // namespace picgen
