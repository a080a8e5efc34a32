#pragma once

#include <QImage>

namespace picgen {

class PictureSet;

// The eight-frame skins of the skinned buttons and the toolbar buttons. Frames stack from the top
// (normal, disabled, over and pressed with the value off, then the same with the value on); each
// frame holds, from the left, the left cap, the centre, the right cap, the left menu cap and the
// right menu cap of its button style.
class ButtonSkinPainter {
public:
    static void addTo(PictureSet& set);
};

}  // namespace picgen
