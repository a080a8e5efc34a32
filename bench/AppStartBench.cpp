// The start-up's data work (data folder, tournament data, one language, the results) beside the
// start of a bare toolkit window (create, show, first paint), in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0 &&
        std::strcmp(argv[2], "application") == 0)
        return measureColdApplication(argc, argv);
    QApplication toolkit(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) return measureCold(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
