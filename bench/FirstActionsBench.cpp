// The first time a user does something in a freshly started program, from the input to the end
// of the last frame painted after it (frames less than 100 ms apart): a click on each detail
// panel's button, a key typed into the calendar's team filter, a change of language. Beside them a
// bare repaint of the whole window through the same loop. Each round starts a fresh process (the
// process's own caches, fonts and pictures, start empty), opens the window at the size, lets the
// loop settle as a user would before acting (the window's work after its opening done), then times
// the one action.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "app/App.h"
#include "bench/BenchDataFolder.h"
#include "main_window/Window7.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/toolbar/QRV_UI_SearchField.h"

namespace {

const char* const kCases[] = {"bare",       "scorers", "events",  "statistics",
                              "formations", "filter",  "language"};

// Counts the update requests the main window's widget is sent: one per frame painted.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window) : window_(window) {}
    int frames = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == window_ && event->type() == QEvent::UpdateRequest) ++frames;
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QWidget* window_;
};

// Runs the loop until the frames that follow an input are painted: the time from `since` to the
// end of the last frame of those that come less than a quiet time apart, in microseconds; -1
// when no frame comes within a second. The caret's blink comes later than the quiet time.
qint64 untilFramesPainted(QWidget* window, const QElapsedTimer& since, int* framesOut) {
    constexpr qint64 kQuietNs = 100'000'000;
    FrameWatch watch(window);
    qApp->installEventFilter(&watch);
    // Wakes the loop's waits, which otherwise sleep until an event.
    QTimer wake;
    wake.start(2);
    qint64 last = -1;
    int frames = 0;
    while (true) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 now = since.nsecsElapsed();
        if (watch.frames > frames) {
            frames = watch.frames;
            last = now;
        }
        if (last < 0 ? now > 1'000'000'000 : now - last > kQuietNs) break;
    }
    qApp->removeEventFilter(&watch);
    *framesOut = frames;
    if (qEnvironmentVariableIsSet("SV_FIRST_FRAMES"))
        std::fprintf(stderr, "%d paints\n", watch.paints);
    return last < 0 ? -1 : last / 1000;
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void click(const pf::RectControl& control) {
    QWidget* w = pf::testsupport::GuiProbe::widget(control);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global(w->mapToGlobal(at.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

pf::Ref<QRV_UI_Button> panelButton(class Window7& window, const std::string& panel) {
    if (panel == "scorers") return window.ToolbarButtonDetail_Scorers();
    if (panel == "events") return window.ToolbarButtonDetail_Events();
    if (panel == "statistics") return window.ToolbarButtonDetail_Statistics();
    return window.ToolbarButtonDetail_Formations();
}

// In a fresh process: the case's time in microseconds on stdout, or a message and status 1.
int measureFirst(const std::string& what, int width, int height) {
    benchDataFolderWithResults("sv-first", SV_FULL_RESULTS);
    auto app = std::make_unique<class App>();
    app->Event_Open();
    auto window = pf::Window::create<class Window7>();
    window->setBounds(16, 48, width, height);
    window->Show();
    QWidget* top = pf::testsupport::GuiProbe::widget(*window);
    // In front, as a user's window is (an X server without a window manager leaves it inactive).
    top->activateWindow();
    const bool panel = what != "bare" && what != "filter" && what != "language";
    // Where the user stands before acting: the detail page on another panel, the calendar, the
    // options.
    if (panel) {
        app->pref_CurrentDetailPanelId = what == "scorers" ? "events" : "scorers";
        window->showDetailOfMatch(0);
    } else if (what == "language") {
        window->switchPanel("options");
    } else {
        window->switchPanel("calendar");
    }
    settle(1500);

    // Under `perf record --control fifo:CTL -D -1`: the profile covers the timed part only.
    const QByteArray perfControl = qgetenv("SV_PERF_CTL");
    const auto tellPerf = [&](const char* command) {
        if (perfControl.isEmpty()) return;
        if (std::FILE* f = std::fopen(perfControl.constData(), "w")) {
            std::fputs(command, f);
            std::fclose(f);
        }
    };
    tellPerf("enable\n");
    timespec begin{};
    clock_gettime(CLOCK_MONOTONIC, &begin);
    QElapsedTimer timer;
    timer.start();
    if (panel) {
        click(*panelButton(*window, what));
    } else if (what == "filter") {
        QLineEdit* edit =
            pf::testsupport::GuiProbe::widget(*window->TeamFilterField())->findChild<QLineEdit*>();
        if (!edit) return std::fprintf(stderr, "no filter field\n"), 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
        QApplication::sendEvent(edit, &release);
    } else if (what == "language") {
        window->setLanguage("FR");
    } else {
        // Every widget of the window, as a repaint of it all.
        top->update();
        for (QWidget* w : top->findChildren<QWidget*>())
            w->update();
    }
    int frames = 0;
    const qint64 us = untilFramesPainted(top, timer, &frames);
    tellPerf("disable\n");
    if (!perfControl.isEmpty()) {
        // The timed span, for `perf record -k CLOCK_MONOTONIC` and `perf report --time`.
        const long long from = begin.tv_sec * 1000000LL + begin.tv_nsec / 1000, to = from + us;
        std::fprintf(stderr, "span %lld.%06lld,%lld.%06lld\n", from / 1000000, from % 1000000,
                     to / 1000000, to % 1000000);
    }
    if (us < 0) return std::fprintf(stderr, "no frame\n"), 1;
    if (qEnvironmentVariableIsSet("SV_FIRST_FRAMES")) std::fprintf(stderr, "%d frames\n", frames);

    if (panel && !(app->pref_CurrentDetailPanelId == pf::String(what)))
        return std::fprintf(stderr, "the click did not switch the panel\n"), 1;
    if (what == "filter" && !(window->TeamFilterField()->Text() == "e"))
        return std::fprintf(stderr, "the key did not reach the filter\n"), 1;
    if (what == "language" && !(app->pref_CurrentLanguageID == "FR"))
        return std::fprintf(stderr, "the language did not change\n"), 1;
    std::printf("%lld\n", static_cast<long long>(us));
    window->Close();
    return 0;
}

void First(benchmark::State& state, const char* what) {
    const QStringList args = {QStringLiteral("--first"), QString::fromLatin1(what),
                              QString::number(state.range(0)), QString::number(state.range(1))};
    double longest = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            const std::string message =
                QString::fromLocal8Bit(child.readAllStandardError()).trimmed().toStdString();
            state.SkipWithError(message.c_str());
            return;
        }
        const double seconds = child.readAllStandardOutput().trimmed().toDouble() / 1e6;
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_ms"] = longest * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    if (argc == 5 && std::strcmp(argv[1], "--first") == 0)
        return measureFirst(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    for (const char* what : kCases) {
        const std::string name = std::string("First/") + what;
        benchmark::RegisterBenchmark(name.c_str(), First, what)
            ->Args({640, 560})
            ->Args({1400, 1000})
            ->Iterations(8)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
