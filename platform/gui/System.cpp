/*
 * Answers system queries through Qt: screen geometry, the window fill colour, the clipboard,
 * opening addresses on the desktop and a small gestalt table. Screens, address opening and gestalt
 * each consult a process-wide hook first, held in a function-local static that its setter
 * replaces; an empty std::function falls through to the real behaviour. FillColor,
 * availableScreens and the clipboard check that the application instance is a QGuiApplication and
 * answer a neutral value otherwise, while screenAvailableHeight checks for a primary screen.
 */
#include "platform/gui/System.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct GestaltAnswers {
    const char* versionSelector = "sysv";
    int32_t version = 0x1000;
};
constexpr GestaltAnswers kGestalt;

// Function-local statics, so each hook is built on first use, whatever the order of static
// initialisation.
System::GestaltHook& hook() {
    static System::GestaltHook h;
    return h;
}

System::ScreensHook& screensHook() {
    static System::ScreensHook h;
    return h;
}

System::URLOpenerHook& urlHook() {
    static System::URLOpenerHook h;
    return h;
}

// The schemes the desktop may be given.
constexpr const char* kOpenableSchemes[] = {"http://", "https://", "mailto:"};

QClipboard* clipboard() {
    // The clipboard exists only with a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

Color System::FillColor() {
    // Without a GUI application there is no palette to ask, so the fixed Color(0xFFFFFF) is
    // answered.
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
    // Moves the primary screen to the front while the others keep Qt's order; screens A, B
    // (primary), C become B, A, C.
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

bool System::isOpenableURL(const String& url) {
    // Any byte at or below 0x20 (space and control characters) or DEL rejects the address; bytes
    // of 0x80 and above pass, so UTF-8 text is allowed.
    for (const char ch : url.str()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    for (const char* scheme : kOpenableSchemes) {
        // The length test rejects a bare scheme: "mailto:" alone is 7 bytes, no longer than the
        // scheme, so it fails.
        if (BeginsWith(url, scheme) && url.byteSize() > std::string_view(scheme).size())
            return true;
    }
    return false;
}

bool System::openURL(const String& url) {
    if (!isOpenableURL(url)) return false;
    // Taken as it stands: an address that is not wholly valid is refused, not repaired.
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url.str()), QUrl::StrictMode);
    // An address that passes the character and scheme checks can still fail StrictMode parsing,
    // and is then refused before any hook or the desktop sees it.
    if (!address.isValid()) return false;
    if (urlHook()) {
        // The hook receives the original string, not the parsed QUrl.
        urlHook()(url);
    } else {
        QDesktopServices::openUrl(address);
    }
    return true;
}

void System::setURLOpenerHook(URLOpenerHook h) {
    urlHook() = std::move(h);
}

bool System::gestalt(const String& selector, int32_t& result) {
    // A set hook answers every selector, the built-in one included.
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
