/*
 * Lets tests reach the native widgets behind controls and windows through NativeBridge. A found
 * widget can be saved as a PNG picture, have a key pressed on it, or have pending events
 * delivered.
 */
#include "tests/support/GuiProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/NativeBridge.h"
#include "platform/gui/RectControl.h"
#include "platform/gui/Window.h"

namespace pf::testsupport {

namespace {
// A missing widget gives false. Otherwise the widget is rendered to a pixmap and saved, and the
// result is whether saving worked.
bool grab(QWidget* w, const String& path) {
    if (!w) return false;
    return w->grab().save(detail::NativeBridge::toQString(path), "PNG");
}
}  // namespace

QWidget* GuiProbe::widget(const RectControl& control) {
    return detail::NativeBridge::widget(control);
}

QWidget* GuiProbe::widget(const Window& window) {
    return detail::NativeBridge::topLevel(window);
}

bool GuiProbe::grabToPng(const Window& window, const String& path) {
    return grab(detail::NativeBridge::topLevel(window), path);
}

bool GuiProbe::grabToPng(const RectControl& control, const String& path) {
    return grab(detail::NativeBridge::widget(control), path);
}

void GuiProbe::processEvents() {
    // Pending deleteLater deletions are run explicitly, because processEvents called outside an
    // event loop leaves them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void GuiProbe::pressKey(QWidget* widget, int key) {
    // sendEvent delivers at once, so events on the stack live long enough, and the key release
    // follows the press before pressKey returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace pf::testsupport
