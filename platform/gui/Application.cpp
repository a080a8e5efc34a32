#include "platform/gui/Application.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/QtDialogPresenter.h"

namespace pf {

namespace {
Application* g_app = nullptr;
}

struct Application::Toolkit {
    // Set when this object started the toolkit.
    std::unique_ptr<QApplication> owned;
};

Application::Application(int& argc, char** argv) : toolkit_(std::make_unique<Toolkit>()) {
    if (!QApplication::instance()) {
        toolkit_->owned = std::make_unique<QApplication>(argc, argv);
        // The toolkit's dialogs come with the toolkit application started here; a process that
        // started the toolkit itself (a test) keeps the presenter it installed.
        DialogPresenter::install(std::make_shared<QtDialogPresenter>());
    }
    start();
}

Application::Application() : toolkit_(std::make_unique<Toolkit>()) {
    if (!QApplication::instance()) throw Exception("No toolkit application");
    start();
}

void Application::start() {
    if (g_app) throw Exception("An application object exists already");
    g_app = this;
    setUnhandledHandler(&Application::forwardUnhandled);
    // Quitting is explicit: closing the last window does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    setUnhandledHandler(nullptr);
    g_app = nullptr;
    if (toolkit_->owned) DialogPresenter::install(nullptr);
}

int Application::run() {
    if (!openRaised_) {
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            if (openRaised_) return;
            openRaised_ = true;
            detail::NativeBridge::enter("Application.Open", [this] { Event_Open(); });
        });
    }
    exitCode_ = 0;
    const int result = QApplication::exec();
    return result != 0 ? result : exitCode_;
}

void Application::quit(int code) {
    exitCode_ = code;
    // Unlike exit(), quit() first closes the visible windows.
    QCoreApplication::quit();
}

void Application::UnhandledException(const std::exception& error, const char* where) {
    std::fprintf(stderr, "Unhandled exception in %s: %s\n", where ? where : "?", error.what());
}

void Application::forwardUnhandled(const std::exception& error, const char* where) {
    if (g_app) {
        g_app->UnhandledException(error, where);
    } else {
        std::fprintf(stderr, "Unhandled exception in %s: %s\n", where ? where : "?", error.what());
    }
}

Application* app() {
    return g_app;
}

}  // namespace pf
