#pragma once

#include <functional>

#include "platform/core/Color.h"
#include "platform/gui/Picture.h"

namespace pf {

// A colour rule applied to every pixel of a picture's plane (a mask's greys for a mask), a row at
// a time: each colour the plane holds is worked out once, and the pixels are left as setPixel of
// the rule's colour would leave them.
class PixelMap {
public:
    static void apply(Picture& picture, const std::function<Color(Color)>& rule);
};

}  // namespace pf
