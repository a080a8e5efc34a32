#pragma once

#include <memory>

#include "platform/core/Exception.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Picture.h"

// Layer-internal: the toolkit objects behind the public classes. Included only by the layer's own
// sources and by pf_testsupport; system code never sees it.
class QImage;
class QString;
class QWidget;

namespace pf {

class Graphics;
class RectControl;
class Window;

namespace detail {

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
    // A menu item's text for the toolkit: shown as written, "&" is no mnemonic marker.
    static QString menuText(const String& text);

    // Controls and windows.
    static QWidget* widget(const RectControl& control);
    static void adopt(RectControl& control, QWidget* widget);
    static QWidget* topLevel(const Window& window);
    static QWidget* content(const Window& window);

    // Pictures: the colour (or grey, for a mask) plane, which drawing contexts share; a note that
    // it was written; the image to draw (colour with the mask applied as alpha).
    static std::shared_ptr<Picture::Plane> plane(const Picture& picture);
    static QImage& image(Picture::Plane& plane);
    static void touched(Picture::Plane& plane);
    static QImage drawable(const Picture& picture);
    static Ref<Graphics> pictureGraphics(std::shared_ptr<Picture::Plane> plane);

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
