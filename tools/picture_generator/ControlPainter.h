#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The skins of the small controls: the search field (two rows of five slices), the window resize
// grip, the scroll views' shadow strips and the menu indicator strips (six rows: sizes 0, 1 and 2,
// each normal then dimmed).
class ControlPainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
