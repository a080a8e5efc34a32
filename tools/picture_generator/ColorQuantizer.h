#pragma once

#include <QImage>

namespace picgen {

// Reduces an opaque picture to an indexed one of at most 256 colours: the exact colours when there
// are few enough, else a median-cut palette with every pixel mapped to its nearest entry.
class ColorQuantizer {
public:
    static QImage toIndexed(const QImage& image, int maxColours = 256);
};

}  // namespace picgen
