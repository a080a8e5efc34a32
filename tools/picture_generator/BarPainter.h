#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The two-frame strips of the bars: toolbars, command bars, the bottom window bar, the options
// group box and the toolbar separator. Frame 1 (top) is the active look, frame 2 the inactive or
// disabled one. Bars stretched both ways are drawn as vertical gradients, their caps as lines.
class BarPainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
