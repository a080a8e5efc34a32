#include "platform/gui/System.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct GestaltAnswers {
    const char* versionSelector = "sysv";
    int32_t version = 0x1000;
};
constexpr GestaltAnswers kGestalt;

System::GestaltHook& hook() {
    static System::GestaltHook h;
    return h;
}

System::ScreensHook& screensHook() {
    static System::ScreensHook h;
    return h;
}

QClipboard* clipboard() {
    // The clipboard exists only with a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

Color System::FillColor() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Color(0xFFFFFF);
    const QColor c = QGuiApplication::palette().color(QPalette::Window);
    return RGB(c.red(), c.green(), c.blue());
}

int System::screenAvailableHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

std::vector<ScreenArea> System::availableScreens() {
    if (screensHook()) return screensHook()();
    std::vector<ScreenArea> out;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    std::stable_partition(screens.begin(), screens.end(), [&](QScreen* s) { return s == primary; });
    for (QScreen* s : screens) {
        const QRect r = s->availableGeometry();
        out.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return out;
}

void System::setScreensHook(ScreensHook hook) {
    screensHook() = std::move(hook);
}

String System::clipboardText() {
    QClipboard* board = clipboard();
    return board ? detail::NativeBridge::fromQString(board->text()) : String();
}

void System::setClipboardText(const String& text) {
    if (QClipboard* board = clipboard()) board->setText(detail::NativeBridge::toQString(text));
}

bool System::gestalt(const String& selector, int32_t& result) {
    if (hook()) return hook()(selector, result);
    if (selector.equalsExact(kGestalt.versionSelector)) {
        result = kGestalt.version;
        return true;
    }
    return false;
}

void System::setGestaltHook(GestaltHook h) {
    hook() = std::move(h);
}

}  // namespace pf
