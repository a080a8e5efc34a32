// The start-up's data work (data folder, tournament data, one language, the results) beside the
// start of a bare toolkit window (create, show, first paint), in the same run; and the whole start
// of the program (process start to the main window's first paint, fresh data folder) beside a
// bare toolkit window of the same size with a menu bar, with the peak memory of each (VmHWM after
// the first paint); and the CPU each uses over ten seconds of idling.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/resource.h>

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
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/ProcStatus.h"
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
// switches of the next ten seconds' idling, and ends. Nothing is torn down.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool idle = false) : idle_(idle) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            if (idle_) {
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

    bool idle_;
    bool seen_ = false;
};

// The program as its main starts it, on a data folder of its own.
int measureColdProgram(int argc, char** argv, bool idle = false) {
    setenv("XDG_DATA_HOME", freshFolder().c_str(), 1);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    class App app(argc, argv);
    FirstPaint firstPaint(idle);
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
int measureColdMenuBarWindow(int argc, char** argv, bool idle = false) {
    QApplication toolkit(argc, argv);
    FirstPaint firstPaint(idle);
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
    QApplication toolkit(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) return measureCold(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
