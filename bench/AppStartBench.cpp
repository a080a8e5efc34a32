// The start-up's data work (data folder, tournament data, one language, the results) beside the
// start of a bare toolkit window (create, show, first paint), in the same run; and the whole start
// of the program (process start to the main window's first paint, fresh data folder) beside a
// bare toolkit window of the same size with a menu bar, with the peak memory of each (VmHWM after
// the first paint); and the CPU each uses over ten seconds of idling. BM_Outside_Start starts both
// in turn as another X client sees them (needs an X server: QT_QPA_PLATFORM=xcb DISPLAY=...).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/resource.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "bench/Median.h"
#include "bench/ProcStatus.h"
#include "bench/XServerWatch.h"
#include "main_window/Window7.h"
#include "platform/io/KnownFolder.h"
#include "platform/secrets/SecretStore.h"

struct AppProbe {
    static void dataStart(class App& app) {
        app.setStartValues();
        app.prepareDataFolder();
        app.loadData();
    }
    // As the program starts: the preferences read before the data.
    static void dataStartWithPreferences(class App& app) {
        app.setStartValues();
        app.prepareDataFolder();
        app.loadPreferences();
        app.loadData();
    }
};

namespace {

namespace fs = std::filesystem;

std::string freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "sv-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Times the data work of one start per iteration; `folderFor` gives each run's data folder
// (untimed).
template <class FolderFor>
void timeDataStarts(benchmark::State& state, FolderFor folderFor) {
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::KnownFolder::setApplicationDataPath(folderFor(run++));
        auto app = std::make_unique<class App>();
        state.ResumeTiming();
        AppProbe::dataStart(*app);
        benchmark::DoNotOptimize(app->matches->count());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    pf::KnownFolder::setApplicationDataPath("");
}

// Every start finds an empty application-data folder: the results file is written too.
void BM_DataStart_FirstRun(benchmark::State& state) {
    const std::string root = freshFolder();
    timeDataStarts(state, [&](int run) {
        const std::string folder = root + "/" + std::to_string(run);
        fs::create_directories(folder);
        return folder;
    });
    fs::remove_all(root);
}
BENCHMARK(BM_DataStart_FirstRun)->Unit(benchmark::kMillisecond);

// The data folder and the results file are there from an earlier run.
void BM_DataStart_NextRun(benchmark::State& state) {
    const std::string root = freshFolder();
    pf::KnownFolder::setApplicationDataPath(root);
    {
        auto app = std::make_unique<class App>();
        AppProbe::dataStart(*app);
    }
    timeDataStarts(state, [&](int) { return root; });
    fs::remove_all(root);
}
BENCHMARK(BM_DataStart_NextRun)->Unit(benchmark::kMillisecond);

// A desktop secret store that takes its time to answer (as one that is started on demand).
class SlowSecretStore : public pf::SecretStore {
public:
    static constexpr int kAnswerMs = 100;
    int reads = 0;
    Status read(const pf::String&, const pf::String&, pf::String&) override {
        ++reads;
        QThread::msleep(kAnswerMs);
        return Status::NotFound;
    }
    Status write(const pf::String&, const pf::String&, const pf::String&) override {
        return Status::Ok;
    }
    Status remove(const pf::String&, const pf::String&) override { return Status::Ok; }
};

// The next run's start with its preferences (no proxy set) and a store answering in 100 ms: the
// store is not asked on the way to the window.
void BM_DataStart_NextRun_PreferencesSlowStore(benchmark::State& state) {
    const std::string root = freshFolder();
    pf::KnownFolder::setApplicationDataPath(root);
    {
        auto app = std::make_unique<class App>();
        AppProbe::dataStartWithPreferences(*app);
        app->savePreferences();
    }
    auto store = std::make_shared<SlowSecretStore>();
    pf::SecretStore::install(store);
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<class App>();
        state.ResumeTiming();
        AppProbe::dataStartWithPreferences(*app);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["storeReads"] = store->reads;
    pf::SecretStore::install(nullptr);
    pf::KnownFolder::setApplicationDataPath("");
    fs::remove_all(root);
}
BENCHMARK(BM_DataStart_NextRun_PreferencesSlowStore)->Unit(benchmark::kMillisecond);

class PaintedWidget : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::lightGray);
        painted = true;
    }
};

// A bare window of the main window's size: created, shown and painted once.
std::unique_ptr<PaintedWidget> showBareWindow() {
    auto w = std::make_unique<PaintedWidget>();
    w->resize(640, 560);
    w->show();
    while (!w->painted)
        QApplication::processEvents();
    return w;
}

void BM_BareWindowStart(benchmark::State& state) {
    for (auto _ : state) {
        auto w = showBareWindow();
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond);

// ---- Cold: the first of each in a process of its own, as at a real start
// --------------------------

// Runs in a child process: one measurement, printed in nanoseconds.
int measureCold(const char* what) {
    QElapsedTimer timer;
    if (std::strcmp(what, "window") == 0) {
        timer.start();
        auto w = showBareWindow();
    } else {
        const std::string folder = freshFolder();
        pf::KnownFolder::setApplicationDataPath(folder);
        auto app = std::make_unique<class App>();
        timer.start();
        AppProbe::dataStart(*app);
        const qint64 ns = timer.nsecsElapsed();
        app.reset();
        fs::remove_all(folder);
        std::printf("%lld\n", static_cast<long long>(ns));
        return 0;
    }
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed()));
    return 0;
}

void runCold(benchmark::State& state, const char* what) {
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--cold", what});
        child.waitForFinished(30000);
        const double ns = child.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(ns / 1e9);
    }
}

void BM_Cold_DataStart_FirstRun(benchmark::State& state) {
    runCold(state, "data");
}
BENCHMARK(BM_Cold_DataStart_FirstRun)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_Cold_BareWindowStart(benchmark::State& state) {
    runCold(state, "window");
}
BENCHMARK(BM_Cold_BareWindowStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The whole start of a bare window, as a user waits for it: the toolkit's application object
// (display connection, fonts, plugins), then the window created, shown and painted once.
int measureColdApplication(int argc, char** argv) {
    QElapsedTimer timer;
    timer.start();
    QApplication toolkit(argc, argv);
    auto w = showBareWindow();
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed()));
    return 0;
}

void BM_Cold_BareApplicationWindowStart(benchmark::State& state) {
    runCold(state, "application");
}
BENCHMARK(BM_Cold_BareApplicationWindowStart)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// ---- The whole program against a bare window with a menu bar, each in a process of its own -----

// Once the first window has been painted (the first paint event of any widget, then the rest of
// that paint) either ends the process at once with a line giving the peak memory in KiB, or, when
// `idle`, lets the program settle for a second, then prints the CPU time (ms) and the context
// switches of the next ten seconds' idling, and ends; or, with `until` (a steady-clock time in
// nanoseconds), prints the CPU time (ms) to the first paint, the peak memory (KiB) then and the
// peak at `until`, and ends then. Nothing is torn down.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool idle = false, long long until = 0) : idle_(idle), until_(until) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            if (until_) {
                QTimer::singleShot(0, [until = until_] { reportUntil(until); });
            } else if (idle_) {
                QTimer::singleShot(1000, [] { idleFrom(usageNow()); });
            } else {
                QTimer::singleShot(0, [] {
                    std::printf("%ld\n", procStatusKiB("VmHWM:"));
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static rusage usageNow() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage;
    }
    static double cpuMs(const rusage& u) {
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    static void idleFrom(rusage before) {
        QTimer::singleShot(10000, [before] {
            const rusage after = usageNow();
            std::printf("%.3f %ld\n", cpuMs(after) - cpuMs(before),
                        (after.ru_nvcsw + after.ru_nivcsw) - (before.ru_nvcsw + before.ru_nivcsw));
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    static void reportUntil(long long until) {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const double cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + cpu.tv_nsec / 1e6;
        const long peak = procStatusKiB("VmHWM:");
        const long faults = usageNow().ru_minflt;
        const long long now = std::chrono::steady_clock::now().time_since_epoch().count();
        const int left = static_cast<int>(std::max(0LL, (until - now) / 1000000));
        QTimer::singleShot(left, Qt::PreciseTimer, [cpuMs, peak, faults] {
            std::printf("%.3f %ld %ld %ld\n", cpuMs, peak, procStatusKiB("VmHWM:"), faults);
            std::fflush(stdout);
            if (const char* data = std::getenv("XDG_DATA_HOME")) {
                std::error_code ignored;
                if (std::string(data).find("sv-bench-") != std::string::npos)
                    fs::remove_all(data, ignored);
            }
            std::_Exit(0);
        });
    }

    bool idle_;
    long long until_;
    bool seen_ = false;
};

// The program as its main starts it, on a data folder of its own.
int measureColdProgram(int argc, char** argv, bool idle = false, long long until = 0) {
    setenv("XDG_DATA_HOME", freshFolder().c_str(), 1);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    class App app(argc, argv);
    FirstPaint firstPaint(idle, until);
    qApp->installEventFilter(&firstPaint);
    installMainWindow(app);
    return app.run();
}

// Resident memory now, in KiB.
long residentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The program after its first paint, taken through every page and all 27 languages twice:
// prints the resident memory after each round, after two idle seconds, and the peak (KiB).
int measureProgramTour(int argc, char** argv) {
    setenv("XDG_DATA_HOME", freshFolder().c_str(), 1);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    class App app(argc, argv);
    installMainWindow(app);
    // The second turn of the loop: after the opening, which made and showed the window.
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] {
            auto window = Window7();
            const char* pages[] = {"calendar", "groups", "stage2", "matchdetail", "options"};
            const char* languages[] = {"CZ", "DA", "DE", "ES",  "FR",  "HR", "IT",  "NL",  "NO",
                                       "PL", "PT", "RO", "SVK", "DL",  "SV", "TR",  "VT",  "EL",
                                       "BG", "RU", "UK", "KA",  "HEB", "AR", "CHS", "CHT", "EN"};
            for (int round = 0; round < 2; ++round) {
                for (const char* page : pages) {
                    window->switchPanel(page);
                    for (const char* language : languages) {
                        window->setLanguage(language);
                        QApplication::processEvents();
                    }
                }
                std::printf("round %d: %ld\n", round + 1, residentKiB());
            }
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < 2500) {
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(20);
            }
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("idle: %ld\npeak: %ld\n", residentKiB(), usage.ru_maxrss);
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    return app.run();
}

// A bare toolkit window of the main window's size under a menu bar of two menus.
int measureColdMenuBarWindow(int argc, char** argv, bool idle = false, long long until = 0) {
    QApplication toolkit(argc, argv);
    FirstPaint firstPaint(idle, until);
    toolkit.installEventFilter(&firstPaint);
    QWidget window;
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("File");
    file->addAction("Reset all data...");
    file->addAction("Quit");
    QMenu* edit = bar->addMenu("Edit");
    for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Clear", "Select all"})
        edit->addAction(item);
    bar->adjustSize();
    window.resize(640, 560 + bar->height());
    window.show();
    return toolkit.exec();
}

// Wall time from starting the child to its line, which carries its peak memory (VmHWM after the
// first paint): peak_MiB the highest of the rounds, peak_median_MiB their median.
void runColdWindow(benchmark::State& state, const char* what) {
    std::vector<double> peaks;
    for (auto _ : state) {
        QElapsedTimer timer;
        QProcess child;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {"--cold", what});
        child.waitForReadyRead(30000);
        const qint64 ns = timer.nsecsElapsed();
        child.waitForFinished(30000);
        peaks.push_back(child.readAllStandardOutput().trimmed().toDouble() / 1024.0);
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
    std::sort(peaks.begin(), peaks.end());
    const std::size_t n = peaks.size();
    state.counters["peak_MiB"] = n ? peaks.back() : 0;
    state.counters["peak_median_MiB"] = n ? (peaks[(n - 1) / 2] + peaks[n / 2]) / 2 : 0;
}

void BM_Cold_ProgramWindowStart(benchmark::State& state) {
    runColdWindow(state, "program");
}
BENCHMARK(BM_Cold_ProgramWindowStart)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_Cold_BareMenuBarWindowStart(benchmark::State& state) {
    runColdWindow(state, "menubar-window");
}
BENCHMARK(BM_Cold_BareMenuBarWindowStart)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Ten seconds of idling after the first paint: CPU time and context switches, per process.
void runIdle(benchmark::State& state, const char* what) {
    double cpuMs = 0, switches = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--cold", what});
        child.waitForFinished(60000);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() == 2) {
            cpuMs += fields[0].toDouble();
            switches += fields[1].toDouble();
        }
    }
    state.counters["idle_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["switches"] = switches / static_cast<double>(state.iterations());
}

void BM_Idle_Program(benchmark::State& state) {
    runIdle(state, "program-idle");
}
BENCHMARK(BM_Idle_Program)->Iterations(2)->Unit(benchmark::kSecond);

void BM_Idle_BareMenuBarWindow(benchmark::State& state) {
    runIdle(state, "menubar-window-idle");
}
BENCHMARK(BM_Idle_BareMenuBarWindow)->Iterations(2)->Unit(benchmark::kSecond);

// ---- The start as another X client sees it -----------------------------------------------------

// A second connection to the X server that notes when a top-level window created from now on is
// first drawn into (DAMAGE): every window made on the root is watched from its creation, before it
// can be mapped and painted.
class StartWatcher {
public:
    StartWatcher() {
        if (!x_.ok()) return;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_.connection(), x_.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x_.connection());
        x_.start([this](const xcb_generic_event_t& event,
                        std::chrono::steady_clock::time_point now) { note(event, now); });
    }
    // The thread ends before what it writes to goes.
    ~StartWatcher() { x_.stop(); }
    bool ok() const { return x_.ok(); }

    // Forgets what was seen: the next first drawing counts.
    void arm() {
        firstDrawn_ = 0;
        armed_ = true;
    }
    // The steady-clock time of the first drawing since arm(), in nanoseconds; 0 while none.
    long long firstDrawn() const { return firstDrawn_.load(); }

private:
    // On the watch's thread: a window made on the root is watched from its creation, before it
    // can be mapped and painted; its first drawing is noted.
    void note(const xcb_generic_event_t& event, std::chrono::steady_clock::time_point now) {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY && armed_) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            // Input-only windows answer with an error, which is ignored.
            if (created.parent == x_.root())
                xcb_damage_create(x_.connection(), xcb_generate_id(x_.connection()), created.window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x_.connection());
        } else if (type == x_.damageEvent() && armed_ && !firstDrawn_) {
            firstDrawn_ = now.time_since_epoch().count();
        }
    }

    std::atomic<bool> armed_{false};
    std::atomic<long long> firstDrawn_{0};
    XServerWatch x_{false};
};

// One start seen from outside: the wall time to the window's first drawing, the CPU the process
// used to its first paint, its peak memory then and three seconds after the start, and the page
// faults it took to its first paint (each first touch of a page; costly in some virtual machines).
struct SeenStart {
    double ms = -1;
    double cpuMs = -1;
    double peakFirstMiB = -1;
    double peak3sMiB = -1;
    double faults = -1;
};

constexpr auto kStartSpan = std::chrono::seconds(3);

SeenStart startSeen(StartWatcher& watcher, const char* what) {
    SeenStart seen;
    const long long start = std::chrono::steady_clock::now().time_since_epoch().count();
    const long long until =
        start + std::chrono::duration_cast<std::chrono::nanoseconds>(kStartSpan).count();
    watcher.arm();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--cold", what, QString::number(until)});
    QElapsedTimer waited;
    waited.start();
    while (!watcher.firstDrawn() && waited.elapsed() < 10000)
        QThread::usleep(200);
    if (const long long drawn = watcher.firstDrawn()) seen.ms = (drawn - start) / 1e6;
    child.waitForFinished(30000);
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() == 4) {
        seen.cpuMs = f[0].toDouble();
        seen.peakFirstMiB = f[1].toDouble() / 1024.0;
        seen.peak3sMiB = f[2].toDouble() / 1024.0;
        seen.faults = f[3].toDouble();
    }
    return seen;
}

// The program and the bare window with a menu bar (same size) started in turn, each from a fresh
// process, as another X client sees them: process start to the first drawing of the window. The
// counters are medians: program_ms, bare_ms and their ratio; the CPU ms each used to its first
// paint; the peak memory (VmHWM) just after the first paint and three seconds after the start,
// and the program's over the bare window's (over_*_MiB); the page faults each took to its first
// paint (*_faults). The time is the program's start.
void BM_Outside_Start(benchmark::State& state) {
    if (QGuiApplication::platformName() != "xcb")
        return state.SkipWithError("needs an X server: QT_QPA_PLATFORM=xcb DISPLAY=...");
    StartWatcher watcher;
    if (!watcher.ok()) return state.SkipWithError("the X server lacks DAMAGE");
    std::vector<double> program, bare, ratio, programCpu, bareCpu, programFirst, bareFirst,
        program3s, bare3s, overFirst, over3s, programFaults, bareFaults;
    int round = 0;
    for (auto _ : state) {
        SeenStart p, b;
        // Interleaved, each first in turn.
        if (round++ % 2 == 0) {
            p = startSeen(watcher, "program-outside");
            b = startSeen(watcher, "menubar-window-outside");
        } else {
            b = startSeen(watcher, "menubar-window-outside");
            p = startSeen(watcher, "program-outside");
        }
        if (p.ms < 0 || b.ms < 0 || p.peak3sMiB < 0 || b.peak3sMiB < 0)
            return state.SkipWithError("a window was not seen drawn or did not report");
        state.SetIterationTime(p.ms / 1e3);
        program.push_back(p.ms);
        bare.push_back(b.ms);
        ratio.push_back(p.ms / b.ms);
        programCpu.push_back(p.cpuMs);
        bareCpu.push_back(b.cpuMs);
        programFirst.push_back(p.peakFirstMiB);
        bareFirst.push_back(b.peakFirstMiB);
        program3s.push_back(p.peak3sMiB);
        bare3s.push_back(b.peak3sMiB);
        overFirst.push_back(p.peakFirstMiB - b.peakFirstMiB);
        over3s.push_back(p.peak3sMiB - b.peak3sMiB);
        programFaults.push_back(p.faults);
        bareFaults.push_back(b.faults);
    }
    state.counters["program_ms"] = medianOf(program);
    state.counters["bare_ms"] = medianOf(bare);
    state.counters["ratio"] = medianOf(ratio);
    state.counters["program_cpu_ms"] = medianOf(programCpu);
    state.counters["bare_cpu_ms"] = medianOf(bareCpu);
    state.counters["program_first_MiB"] = medianOf(programFirst);
    state.counters["bare_first_MiB"] = medianOf(bareFirst);
    state.counters["over_first_MiB"] = medianOf(overFirst);
    state.counters["program_3s_MiB"] = medianOf(program3s);
    state.counters["bare_3s_MiB"] = medianOf(bare3s);
    state.counters["over_3s_MiB"] = medianOf(over3s);
    state.counters["program_faults"] = medianOf(programFaults);
    state.counters["bare_faults"] = medianOf(bareFaults);
}
BENCHMARK(BM_Outside_Start)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) {
        if (std::strcmp(argv[2], "application") == 0) return measureColdApplication(argc, argv);
        if (std::strcmp(argv[2], "program") == 0) return measureColdProgram(argc, argv);
        if (std::strcmp(argv[2], "program-tour") == 0) return measureProgramTour(argc, argv);
        if (std::strcmp(argv[2], "menubar-window") == 0)
            return measureColdMenuBarWindow(argc, argv);
        if (std::strcmp(argv[2], "program-idle") == 0) return measureColdProgram(argc, argv, true);
        if (std::strcmp(argv[2], "menubar-window-idle") == 0)
            return measureColdMenuBarWindow(argc, argv, true);
    }
    if (argc == 4 && std::strcmp(argv[1], "--cold") == 0) {
        const long long until = std::atoll(argv[3]);
        if (std::strcmp(argv[2], "program-outside") == 0)
            return measureColdProgram(argc, argv, false, until);
        if (std::strcmp(argv[2], "menubar-window-outside") == 0)
            return measureColdMenuBarWindow(argc, argv, false, until);
    }
    QApplication toolkit(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) return measureCold(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
