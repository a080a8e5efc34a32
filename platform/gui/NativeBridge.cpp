/*
 * Tracks the toolkit entries in progress with a depth counter that Depth raises and lowers around
 * each call. It also counts shown pop-ups, converts strings through UTF-8, sets palette colours,
 * and deletes widgets according to the entry depth.
 */
#include "platform/gui/NativeBridge.h"

#include <QColor>
#include <QCoreApplication>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace pf::detail {

namespace {
int g_depth = 0;
unsigned g_popUps = 0;
}  // namespace

NativeBridge::Depth::Depth() {
    ++g_depth;
}
NativeBridge::Depth::~Depth() {
    --g_depth;
}

bool NativeBridge::insideToolkitEntry() {
    return g_depth > 0;
}

namespace {
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, Color c) {
    if (!widget) return;
    // The colour of the enabled control: a disabled one keeps its dimmed look.
    QPalette p = widget->palette();
    const QColor colour(c.Red(), c.Green(), c.Blue());
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(p);
}
}  // namespace

void NativeBridge::setTextColor(QWidget* widget, Color c) {
    setPaletteColor(widget, QPalette::Text, c);
}

void NativeBridge::setBaseColor(QWidget* widget, Color c) {
    setPaletteColor(widget, QPalette::Base, c);
}

QString NativeBridge::toQString(const String& text) {
    // Passes the byte length, so the conversion does not rely on a terminating zero.
    return QString::fromUtf8(text.c_str(), static_cast<qsizetype>(text.byteSize()));
}

String NativeBridge::fromQString(const QString& text) {
    return String(text.toStdString());
}

unsigned NativeBridge::popUpCount() {
    return g_popUps;
}

void NativeBridge::popUpShown() {
    ++g_popUps;
}

QString NativeBridge::menuText(const String& text) {
    // Doubling each ampersand makes the toolkit show one literal "&": "Save & Quit" becomes "Save
    // && Quit".
    return toQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void NativeBridge::dispose(QWidget* widget) {
    if (!widget) return;
    // Without the toolkit's application object nothing can be deleted safely any more; the
    // process is ending.
    if (!QCoreApplication::instance()) return;
    // The widget is hidden at once, so it disappears even when its deletion waits for the event
    // loop.
    widget->hide();
    if (insideToolkitEntry()) {
        widget->deleteLater();
    } else {
        delete widget;
    }
}

}  // namespace pf::detail
