#include "platform/gui/Application.h"
#include "platform/gui/Picture.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLatin1String>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <future>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/QtDialogPresenter.h"

namespace pf {

namespace {
Application* g_app = nullptr;

// The signal handler's only work: a byte into this pipe, read by the event loop.
int g_signalPipe[2] = {-1, -1};
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
QtMessageHandler g_previousMessageHandler = nullptr;

struct ToolkitDesign {
    // The family that stands for the system font wherever it is installed: the one the tests
    // measure with, so that the program shows texts at the sizes they were fitted to.
    const char* systemFamily = "DejaVu Sans";
    // How the toolkit's warning begins when the X server is gone.
    const char* displayLost = "The X11 connection broke";
};
constexpr ToolkitDesign kToolkit;

// The application font in the system family, the default of every control and of the drawing
// contexts; set before the first widget, whose class fonts a later change would drop. Answers the
// font it replaced.
QFont useSystemFamily() {
    const QFont start = QApplication::font();
    QFont font = start;
    font.setFamily(QString::fromLatin1(kToolkit.systemFamily));
    QApplication::setFont(font);
    return start;
}

bool systemFamilyInstalled() {
    return QFontDatabase::hasFamily(QString::fromLatin1(kToolkit.systemFamily));
}

// The font configuration and the caches of the installed fonts, read into the font library the
// toolkit lists its fonts with: the first half of reading the font list, and the half that needs
// no toolkit.
void readFontConfiguration() {
    FcInit();
}

// Sends the toolkit's quit (the session's end, the toolkit's own) to requestQuit while the loop
// runs, so that every ending takes the program's own way out; the quit that quit() starts passes.
class QuitRequestFilter : public QObject {
public:
    explicit QuitRequestFilter(Application& app) : app_(app) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Quit || watched != QCoreApplication::instance() ||
            !app_.routesToolkitQuits())
            return false;
        detail::NativeBridge::enter("Application.QuitRequested", [this] { app_.requestQuit(); });
        return true;
    }

private:
    Application& app_;
};

void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}
}  // namespace

struct Application::Toolkit {
    // Set when this object started the toolkit.
    std::unique_ptr<QApplication> owned;
    // While run() runs: the pipe's reader and the signal actions to put back.
    std::unique_ptr<QSocketNotifier> signalReader;
    struct sigaction previous[std::size(kQuitSignals)] = {};
    bool signalsCaught = false;
    bool quitSignalled = false;
    // Until settleFont: the toolkit's font as it started, which stands in for a missing system
    // family, and whether the family is installed, read on a thread of its own from the toolkit's
    // start (reading the font list takes a while, and the start reads its data meanwhile); the
    // font configuration that list is read with is read from before the toolkit's start, while
    // the toolkit connects to the display. Gone before the toolkit.
    std::optional<QFont> startFont;
    std::shared_future<void> fontConfiguration;
    std::future<bool> systemFamilyFound;
    std::unique_ptr<QuitRequestFilter> quitFilter;
};

Application::Application(int& argc, char** argv) : toolkit_(std::make_unique<Toolkit>()) {
    if (!QApplication::instance()) {
        // A write past the file-size limit fails (EFBIG) and is reported like any failed write,
        // instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        try {
            toolkit_->fontConfiguration = std::async(std::launch::async, readFontConfiguration);
        } catch (const std::exception&) {
            // No thread to be had: the font list's own reading reads the configuration.
        }
        toolkit_->owned = std::make_unique<QApplication>(argc, argv);
        toolkit_->startFont = useSystemFamily();
        readFontListAhead();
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

void Application::readFontListAhead() {
    if (!toolkit_->startFont || toolkit_->systemFamilyFound.valid()) return;
    // After the configuration's reading, which a second reading beside it would repeat.
    try {
        toolkit_->systemFamilyFound =
            std::async(std::launch::async, [configuration = toolkit_->fontConfiguration] {
                if (configuration.valid()) configuration.wait();
                return systemFamilyInstalled();
            });
    } catch (const std::exception&) {
        // No thread to be had: settleFont reads the list itself.
    }
}

void Application::settleFont() {
    Toolkit* toolkit = g_app ? g_app->toolkit_.get() : nullptr;
    if (!toolkit || !toolkit->startFont || QThread::currentThread() != qApp->thread()) return;
    const bool installed = toolkit->systemFamilyFound.valid() ? toolkit->systemFamilyFound.get()
                                                              : systemFamilyInstalled();
    // The platform's font where the family is missing.
    if (!installed) QApplication::setFont(*toolkit->startFont);
    toolkit->startFont.reset();
}

bool Application::endingUnattended() {
    return g_app && (g_app->toolkit_->quitSignalled || g_app->displayGone_);
}

bool Application::routesToolkitQuits() const {
    return running_ && !quitting_;
}

void Application::start() {
    if (g_app) throw Exception("An application object exists already");
    g_app = this;
    setUnhandledHandler(&Application::forwardUnhandled);
    // Quitting is explicit: closing the last window does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit_->quitFilter = std::make_unique<QuitRequestFilter>(*this);
    QCoreApplication::instance()->installEventFilter(toolkit_->quitFilter.get());
    // Every message of the toolkit passes here on its way to the handler that was in place.
    g_previousMessageHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (g_previousMessageHandler) g_previousMessageHandler(type, context, message);
            // The toolkit says so, then ends the process without a return to the loop.
            if (type == QtWarningMsg && message.startsWith(QLatin1String(kToolkit.displayLost)))
                displayLost();
        });
}

void Application::displayLost() {
    Application* running = g_app;
    if (!running || !running->running_ || !qApp || QThread::currentThread() != qApp->thread())
        return;
    running->running_ = false;
    running->displayGone_ = true;
    detail::NativeBridge::enter("Application.DisplayLost",
                                [running] { running->Event_DisplayLost(); });
    // The process ends next, without a return to the loop: its statics go while no thread of
    // the layer reads for it any more.
    Picture::waitForDrawsAhead();
    if (running->toolkit_->systemFamilyFound.valid()) running->toolkit_->systemFamilyFound.wait();
    if (running->toolkit_->fontConfiguration.valid()) running->toolkit_->fontConfiguration.wait();
}

Application::~Application() {
    toolkit_->quitFilter.reset();
    qInstallMessageHandler(g_previousMessageHandler);
    setUnhandledHandler(nullptr);
    g_app = nullptr;
    if (toolkit_->owned) DialogPresenter::install(nullptr);
    // The quit signals stay caught while the toolkit ends: the rest of a log-out (SIGHUP after
    // SIGTERM) may come now.
    toolkit_->signalReader.reset();
    if (toolkit_->systemFamilyFound.valid()) toolkit_->systemFamilyFound.wait();
    toolkit_->startFont.reset();
    toolkit_->owned.reset();
    restoreQuitSignals();
}

void Application::ignoreQuitSignals() {
    for (const int sig : kQuitSignals)
        ::signal(sig, SIG_IGN);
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
    quitting_ = false;
    watchQuitSignals();
    running_ = true;
    const int result = QApplication::exec();
    running_ = false;
    // The signals stay caught until the object ends: one that comes while the program finishes
    // (a log-out sends SIGTERM, then SIGHUP) must not cut a save short.
    return result != 0 ? result : exitCode_;
}

void Application::watchQuitSignals() {
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    toolkit_->quitSignalled = false;
    // A signal that came between two runs is not this run's.
    char stale[16];
    while (::read(g_signalPipe[0], stale, sizeof stale) > 0) {
    }
    if (toolkit_->signalReader) return;
    toolkit_->signalReader =
        std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(toolkit_->signalReader.get(), &QSocketNotifier::activated,
                     toolkit_->signalReader.get(), [this] {
                         char bytes[16];
                         while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
                         }
                         if (toolkit_->quitSignalled) return;
                         toolkit_->quitSignalled = true;
                         detail::NativeBridge::enter("Application.QuitSignal",
                                                     [this] { Event_QuitSignal(); });
                     });
    struct sigaction action = {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    toolkit_->signalsCaught = true;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        ::sigaction(kQuitSignals[i], nullptr, &toolkit_->previous[i]);
        // One ignored when the program started stays so (started with nohup, or in the
        // background of a shell).
        if (toolkit_->previous[i].sa_handler != SIG_IGN)
            ::sigaction(kQuitSignals[i], &action, nullptr);
    }
}

void Application::restoreQuitSignals() {
    if (!toolkit_->signalsCaught) return;
    toolkit_->signalsCaught = false;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &toolkit_->previous[i], nullptr);
}

void Application::Event_QuitSignal() {
    quit(0);
}

void Application::Event_QuitRequested() {
    quit(0);
}

void Application::requestQuit() {
    Event_QuitRequested();
}

void Application::quit(int code) {
    exitCode_ = code;
    quitting_ = true;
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
