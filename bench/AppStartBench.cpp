// The start-up's data work (data folder, tournament data, one language, the results) beside the
// start of a bare toolkit window (create, show, first paint), in the same run, warm and each in a
// process of its own; the CPU the program and a bare window with a menu bar use over ten seconds
// of idling. BM_Outside_Start starts the program's executable and a separate bare program
// (bare_menubar_window) in turn and watches both from another X client (needs an X server:
// QT_QPA_PLATFORM=xcb DISPLAY=...).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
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
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/App.h"
#include "bench/BareMenuBar.h"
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

// Once the first window has been painted (the first paint event of any widget), lets the program
// settle for a second, then prints the CPU time (ms) and the context switches of the next ten
// seconds' idling, and ends. Nothing is torn down.
class IdleAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(1000, [] { idleFrom(usageNow()); });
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

    bool seen_ = false;
};

// The program as its main starts it, on a data folder of its own, idling after its first paint.
int measureIdleProgram(int argc, char** argv) {
    setenv("XDG_DATA_HOME", freshFolder().c_str(), 1);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    class App app(argc, argv);
    IdleAfterFirstPaint idle;
    qApp->installEventFilter(&idle);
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

// A bare toolkit window of the main window's size under a menu bar of two menus, idling after its
// first paint.
int measureIdleMenuBarWindow(int argc, char** argv) {
    QApplication toolkit(argc, argv);
    IdleAfterFirstPaint idle;
    toolkit.installEventFilter(&idle);
    QWidget window;
    makeBareMenuBarWindow(window);
    window.show();
    return toolkit.exec();
}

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

// What the system keeps of a running process: its CPU time (ms), its minor page faults (each
// first touch of a page; costly in some virtual machines) and its peak memory (VmHWM, MiB); -1
// where it could not be read.
struct ProcessFigures {
    double cpuMs = -1;
    double faults = -1;
    double peakMiB = -1;
};

ProcessFigures figuresOf(pid_t pid) {
    ProcessFigures figures;
    clockid_t clock{};
    timespec cpu{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &cpu) == 0)
        figures.cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + cpu.tv_nsec / 1e6;
    // The fields after the command's name, from the state (the 3rd) on: minflt is the 10th.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (std::getline(stat, line) && line.rfind(')') != std::string::npos) {
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 10 && fields >> field; ++i)
            if (i == 10) figures.faults = std::atof(field.c_str());
    }
    const long peak = procStatusKiB("VmHWM:", pid);
    if (peak >= 0) figures.peakMiB = peak / 1024.0;
    return figures;
}

// A second connection to the X server that notes when a top-level window created from now on is
// first drawn into (DAMAGE), and the figures of the process that made it at that moment: every
// window made on the root is watched from its creation, before it can be mapped and painted.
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

    // Forgets what was seen: the next first drawing of a window created from now on counts.
    void arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
        pid_ = 0;
        created_.clear();
        firstDrawn_ = 0;
    }
    // The process whose figures are read at that drawing.
    void watchProcess(pid_t pid) {
        std::lock_guard lock(mutex_);
        pid_ = pid;
    }
    // Nothing counts until the next arm().
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }
    // The steady-clock time of the first drawing since arm(), in nanoseconds; 0 while none.
    long long firstDrawn() const { return firstDrawn_.load(); }
    // The process's figures at its first drawing (once firstDrawn() answers).
    ProcessFigures figuresAtFirstDrawing() const {
        std::lock_guard lock(mutex_);
        return figures_;
    }

private:
    // On the watch's thread.
    void note(const xcb_generic_event_t& event, std::chrono::steady_clock::time_point now) {
        const uint8_t type = event.response_type & 0x7f;
        std::lock_guard lock(mutex_);
        if (!armed_) return;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            // Input-only windows answer with an error, which is ignored.
            if (created.parent != x_.root()) return;
            created_.push_back(created.window);
            xcb_damage_create(x_.connection(), xcb_generate_id(x_.connection()), created.window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x_.connection());
        } else if (type == x_.damageEvent() && !firstDrawn_) {
            const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (std::find(created_.begin(), created_.end(), damage.drawable) == created_.end())
                return;
            figures_ = pid_ > 0 ? figuresOf(pid_) : ProcessFigures();
            firstDrawn_ = now.time_since_epoch().count();
        }
    }

    mutable std::mutex mutex_;
    bool armed_ = false;
    pid_t pid_ = 0;
    std::vector<xcb_window_t> created_;
    ProcessFigures figures_;
    std::atomic<long long> firstDrawn_{0};
    XServerWatch x_{false};
};

// Starts the executable with its output dropped and XDG_DATA_HOME set to `dataHome`; 0 on failure.
pid_t startProcess(const std::string& path, const std::string& dataHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + dataHome);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// One start seen from outside: the wall time to the window's first drawing; then the process's
// CPU time, page faults and peak memory; and its peak memory three seconds after the start.
struct SeenStart {
    double ms = -1;
    ProcessFigures first;
    double peak3sMiB = -1;
};

constexpr auto kStartSpan = std::chrono::seconds(3);
constexpr auto kDrawingWait = std::chrono::seconds(10);

// Starts the executable on a fresh data home (holding `results` as the program's results file
// when given), watches it to three seconds after the start, then kills it and removes the folder.
SeenStart startSeen(StartWatcher& watcher, const std::string& path, const std::string& results) {
    SeenStart seen;
    const std::string dataHome = freshFolder();
    if (!results.empty()) {
        const fs::path folder = fs::path(dataHome) / "StadixVantora";
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        fs::copy_file(results, folder / "results.xml");
    }
    watcher.arm();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = startProcess(path, dataHome);
    if (pid > 0) {
        watcher.watchProcess(pid);
        int status = 0;
        while (!watcher.firstDrawn() && std::chrono::steady_clock::now() - start < kDrawingWait &&
               waitpid(pid, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (const long long drawn = watcher.firstDrawn()) {
            seen.ms = (drawn - start.time_since_epoch().count()) / 1e6;
            seen.first = watcher.figuresAtFirstDrawing();
            std::this_thread::sleep_until(start + kStartSpan);
            const long peak = procStatusKiB("VmHWM:", pid);
            if (peak >= 0) seen.peak3sMiB = peak / 1024.0;
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    watcher.disarm();
    std::error_code ignored;
    fs::remove_all(dataHome, ignored);
    return seen;
}

// The figures of one executable over the rounds.
struct Contender {
    Contender(const char* name, std::string path) : name(name), path(std::move(path)) {}
    const char* name;
    std::string path;
    std::vector<double> ms, ratio, cpuMs, faults, firstMiB, overFirstMiB, at3sMiB, over3sMiB;
};

// The program and the bare window with a menu bar (bare_menubar_window, the same size), each a
// process of its own started in turn (each first in its turn), as another X client sees them:
// the wall time from the process's start to the first drawing of its window; then its CPU time,
// page faults and peak memory (VmHWM); and its peak memory three seconds after the start. With
// results, the data folder holds the whole tournament's results as "results.xml"; else it is
// fresh (a first start). SV_BENCH_OTHER_PROGRAM names another build of the program, started in
// the same rounds (other_*). The counters are medians: program_ms, bare_ms and their ratio; the
// CPU ms, page faults and peak MiB of each, and the program's peak over the bare window's
// (over_*). The time is the program's start.
void BM_Outside_Start(benchmark::State& state, bool withResults) {
    if (QGuiApplication::platformName() != "xcb")
        return state.SkipWithError("needs an X server: QT_QPA_PLATFORM=xcb DISPLAY=...");
    StartWatcher watcher;
    if (!watcher.ok()) return state.SkipWithError("the X server lacks DAMAGE");
    const std::string results = withResults ? SV_FULL_RESULTS : "";
    std::vector<Contender> contenders = {{"program", SV_PROGRAM_FILE}, {"bare", SV_BARE_FILE}};
    if (const char* other = std::getenv("SV_BENCH_OTHER_PROGRAM"); other && *other)
        contenders.emplace_back("other", other);
    const std::size_t n = contenders.size();
    std::size_t round = 0;
    for (auto _ : state) {
        std::vector<SeenStart> seen(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (round + k) % n;
            seen[i] = startSeen(watcher, contenders[i].path, results);
            if (seen[i].ms < 0 || seen[i].peak3sMiB < 0 || seen[i].first.peakMiB < 0)
                return state.SkipWithError("a window was not seen drawn or did not report");
        }
        ++round;
        const SeenStart& bare = seen[1];
        for (std::size_t i = 0; i < n; ++i) {
            Contender& c = contenders[i];
            c.ms.push_back(seen[i].ms);
            c.ratio.push_back(seen[i].ms / bare.ms);
            c.cpuMs.push_back(seen[i].first.cpuMs);
            c.faults.push_back(seen[i].first.faults);
            c.firstMiB.push_back(seen[i].first.peakMiB);
            c.overFirstMiB.push_back(seen[i].first.peakMiB - bare.first.peakMiB);
            c.at3sMiB.push_back(seen[i].peak3sMiB);
            c.over3sMiB.push_back(seen[i].peak3sMiB - bare.peak3sMiB);
        }
        state.SetIterationTime(seen[0].ms / 1e3);
    }
    for (const Contender& c : contenders) {
        const std::string name = c.name;
        // The program's ratio and peaks over the bare window's keep their short names.
        const std::string over = name == "program" ? "" : name + "_";
        state.counters[name + "_ms"] = medianOf(c.ms);
        state.counters[name + "_cpu_ms"] = medianOf(c.cpuMs);
        state.counters[name + "_faults"] = medianOf(c.faults);
        state.counters[name + "_first_MiB"] = medianOf(c.firstMiB);
        state.counters[name + "_3s_MiB"] = medianOf(c.at3sMiB);
        if (name == "bare") continue;
        state.counters[over + "ratio"] = medianOf(c.ratio);
        state.counters[over + "over_first_MiB"] = medianOf(c.overFirstMiB);
        state.counters[over + "over_3s_MiB"] = medianOf(c.over3sMiB);
    }
}
BENCHMARK_CAPTURE(BM_Outside_Start, fresh_folder, false)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Outside_Start, with_results, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) {
        if (std::strcmp(argv[2], "application") == 0) return measureColdApplication(argc, argv);
        if (std::strcmp(argv[2], "program-tour") == 0) return measureProgramTour(argc, argv);
        if (std::strcmp(argv[2], "program-idle") == 0) return measureIdleProgram(argc, argv);
        if (std::strcmp(argv[2], "menubar-window-idle") == 0)
            return measureIdleMenuBarWindow(argc, argv);
    }
    QApplication toolkit(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) return measureCold(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
