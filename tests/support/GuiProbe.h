#pragma once

#include "platform/core/String.h"

class QWidget;

namespace pf {
class RectControl;
class Window;
}  // namespace pf

namespace pf::testsupport {

// What tests may reach behind the layer: the widgets, and pictures of them.
class GuiProbe {
public:
    // The control's widget; null when it has none.
    static QWidget* widget(const RectControl& control);
    // The window's top-level widget.
    static QWidget* widget(const Window& window);
    // Renders the window (shown or not) or the control to a PNG file; false on failure.
    static bool grabToPng(const Window& window, const String& path);
    static bool grabToPng(const RectControl& control, const String& path);
    // Delivers pending events, deferred deletions included.
    static void processEvents();
    // Sends one press and release of the key (a Qt::Key) to the widget, without modifiers.
    static void pressKey(QWidget* widget, int key);
};

}  // namespace pf::testsupport
