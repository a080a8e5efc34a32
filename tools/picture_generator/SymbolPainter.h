#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The symbols of match events, player roles and match statistics, small and medium. Each is drawn
// once on a 16-unit grid and scaled to its size, over a soft shadow that keeps it readable on the
// tables' dark and tinted rows.
class SymbolPainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
