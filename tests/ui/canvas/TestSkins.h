#pragma once

#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"

namespace canvastest {

// The nine regions of a colour-coded skin, row by row: top-left, top, top-right, left, centre,
// right, bottom-left, bottom, bottom-right.
inline const std::array<pf::Color, 9> kRegion = {
    pf::Color(0xFF0000), pf::Color(0x00FF00), pf::Color(0x0000FF),
    pf::Color(0xFFFF00), pf::Color(0x00FFFF), pf::Color(0xFF00FF),
    pf::Color(0x800000), pf::Color(0x008000), pf::Color(0x000080)};
enum Region { kTL, kT, kTR, kL, kC, kR, kBL, kB, kBR };

inline const pf::Color kWhite(0xFFFFFF);

// A width x height skin whose nine regions (cut by the caps) each have their own colour.
inline pf::Ref<pf::Picture> nineColourSkin(int width, int height, int top, int left, int right,
                                           int bottom) {
    auto p = pf::Picture::create(width, height);
    auto g = p->Graphics();
    const int xs[4] = {0, left, width - right, width};
    const int ys[4] = {0, top, height - bottom, height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            g->setForeColor(kRegion[row * 3 + col]);
            g->FillRect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
        }
    }
    return p;
}

// A strip of `frames` frames stacked vertically (or side by side), frame k filled with
// colours[k-1].
inline pf::Ref<pf::Picture> colourStrip(int frameWidth, int frameHeight, bool stacked,
                                        const std::vector<pf::Color>& colours) {
    const int n = static_cast<int>(colours.size());
    auto p = pf::Picture::create(stacked ? frameWidth : frameWidth * n,
                                 stacked ? frameHeight * n : frameHeight);
    auto g = p->Graphics();
    for (int k = 0; k < n; ++k) {
        g->setForeColor(colours[static_cast<std::size_t>(k)]);
        g->FillRect(stacked ? 0 : k * frameWidth, stacked ? k * frameHeight : 0, frameWidth,
                    frameHeight);
    }
    return p;
}

}  // namespace canvastest
