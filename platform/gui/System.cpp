#include "platform/gui/System.h"

#include <QGuiApplication>
#include <QScreen>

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

}  // namespace

int System::screenAvailableHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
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
