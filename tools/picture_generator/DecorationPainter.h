#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The pictures the table cells draw: the gloss over flags, header bands and stage columns, the
// score boxes, the ball, and the tables' backdrop.
class DecorationPainter {
public:
    static void addTo(PictureSet& set);

    static QImage backdrop();
};

}  // namespace picgen
