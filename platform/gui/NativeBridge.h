#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"

#include "platform/core/Exception.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"

// Layer-internal: the toolkit objects behind the public classes. Included only by the layer's own
// sources and by pf_testsupport; system code never sees it.
class QImage;
class QPainter;
class QString;
class QWidget;

namespace pf {

class Graphics;
class RectControl;
class Window;

namespace detail {

// One drawing call as a recording context notes it, in the target's pixels (clip origins added).
// For DrawPicture (x, y, width, height) is the destination and (srcX, srcY, srcWidth, srcHeight)
// the source; for DrawLine width and height are the line's extent; DrawString notes its text size
// and bold state.
struct GraphicsCall {
    const char* op = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    String text;
    Color color;
    int srcX = 0;
    int srcY = 0;
    int srcWidth = 0;
    int srcHeight = 0;
    const Picture* picture = nullptr;
    // FillRectTranslucent's mask grey.
    int maskGrey = 0;
    double textSize = 0;
    bool bold = false;
};

class NativeBridge {
public:
    // Every entry from the toolkit into system code (slots, event handlers, timers) goes through
    // here: it counts the entries in progress and routes escaping exceptions to the application.
    template <class Fn>
    static void enter(const char* where, Fn&& fn) noexcept {
        Depth depth;
        guarded(where, std::forward<Fn>(fn));
    }
    // True while some toolkit entry is running further up the stack.
    static bool insideToolkitEntry();
    // Deletes a widget: at once when no toolkit entry is running, else once control returns to the
    // event loop (the widget may be the one whose signal is being delivered).
    static void dispose(QWidget* widget);

    static QString toQString(const String& text);
    static String fromQString(const QString& text);
    // How many toolkit pop-up menus have been shown; a pop-up takes the release of the press
    // during which it opened.
    static unsigned popUpCount();
    static void popUpShown();
    // A menu item's text for the toolkit: shown as written, "&" is no mnemonic marker.
    static QString menuText(const String& text);

    // Controls and windows.
    static QWidget* widget(const RectControl& control);
    static void adopt(RectControl& control, QWidget* widget);
    static QWidget* topLevel(const Window& window);
    // The colours a text control draws its text and its background in.
    static void setTextColor(QWidget* widget, Color c);
    static void setBaseColor(QWidget* widget, Color c);
    static QWidget* content(const Window& window);

    // Pictures: the colour (or grey, for a mask) plane, which drawing contexts share; a note that
    // it was written; the image to draw (colour with the mask applied as alpha).
    static std::shared_ptr<Picture::Plane> plane(const Picture& picture);
    static QImage& image(Picture::Plane& plane);
    static void touched(Picture::Plane& plane);
    // After a fill that covered the whole plane.
    static void filledWhole(Picture::Plane& plane);
    static QImage drawable(const Picture& picture);
    // The one premultiplied pixel every pixel of the drawable image would hold, while the colour
    // plane holds one colour under no mask or one grey (a translucent fill); nothing otherwise.
    static std::optional<std::uint32_t> uniformDrawable(const Picture& picture);
    // The bytes the pictures' pixels take now (colour planes, masks and the images drawn from
    // them; pixels that two planes share count for each), and the most since the last reset.
    static std::int64_t pictureBytes();
    static std::int64_t pictureBytesPeak();
    static void resetPictureBytesPeak();
    // The premultiplied pixel of a colour under a mask grey (0..255).
    static std::uint32_t translucentPixel(Color color, int maskGrey);
    static Ref<Graphics> pictureGraphics(std::shared_ptr<Picture::Plane> plane);
    // A context drawing through a widget's painter while its paint runs (a null painter: one that
    // only measures); endPainting cuts it and every clip of it off the painter.
    static Ref<Graphics> painterGraphics(QPainter* painter, int width, int height);
    static void endPainting(Graphics& g);
    // A picture context that also notes every drawing call into the log.
    static Ref<Graphics> recordingGraphics(std::shared_ptr<Picture::Plane> plane,
                                           std::shared_ptr<std::vector<GraphicsCall>> log);
    // How many lines of text the contexts have shaped so far; a line drawn again in the same
    // font on the same kind of target is not shaped again.
    static std::uint64_t textLinesShaped();

private:
    struct Depth {
        Depth();
        ~Depth();
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
};

}  // namespace detail
}  // namespace pf
