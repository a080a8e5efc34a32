#pragma once

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"

namespace pf {
class Canvas;
}

namespace pf::testsupport {

// Pictures of canvases. A canvas on a window is painted by the toolkit as on the screen, over the
// window's background; one on no window is painted through its paintInto over the background
// colour given.
class CanvasPicture {
public:
    // A picture of the canvas at its own size; nil when it has no area.
    static Ref<Picture> render(Canvas& canvas, Color background = Color(0xFFFFFF));
    // The same, written as a PNG file; false on failure.
    static bool renderToPng(Canvas& canvas, const String& path, Color background = Color(0xFFFFFF));
};

}  // namespace pf::testsupport
