#pragma once

#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

// Pictures that the cells stretch over bands and flags, scaled once per picture and size and kept
// for the next paint. The most recent sizes are kept, at most kCapacity of them and kPixels pixels
// in all; past either the least recently used go first. A picture that is gone frees its entries.
class ScaledPictureCache {
public:
    // The picture at width x height: the picture itself at its own size, nil for nil or a size
    // below 1.
    static pf::Ref<pf::Picture> scaled(const pf::Ref<pf::Picture>& source, int width, int height);
    // How many scalings were made since the start (tests).
    static std::size_t scalingsMade();
    // The pictures kept and their pixels (tests).
    static std::size_t kept();
    static std::size_t pixelsKept();
    static void clear();

    static constexpr std::size_t kCapacity = 64;
    // 512 Ki pixels, some 4.5 MiB with masks and the images drawn from them. The bands and flags
    // of all pages at 1400 x 1000 take about 180,000; a picture larger than this is not kept.
    static constexpr std::size_t kPixels = std::size_t{1} << 19;
};
