#pragma once

#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

// Pictures that the cells stretch over bands and flags, scaled once per picture and size and kept
// for the next paint. The few most recent sizes are kept; a picture that is gone frees its entries.
class ScaledPictureCache {
public:
    // The picture at width x height: the picture itself at its own size, nil for nil or a size
    // below 1.
    static pf::Ref<pf::Picture> scaled(const pf::Ref<pf::Picture>& source, int width, int height);
    // How many scalings were made since the start (tests).
    static std::size_t scalingsMade();
    static void clear();

    static constexpr std::size_t kCapacity = 64;
};
