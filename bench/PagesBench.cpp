// The main window with a whole tournament's results: a page switch and a scroll step, each with
// the window's repaint, beside a bare repaint of the same window at the same size, in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

namespace fs = std::filesystem;

// The application with the full results and its window at a size.
struct Scene {
    std::unique_ptr<class App> app;
    pf::Ref<class Window7> window;
    QWidget* widget = nullptr;

    Scene(int width, int height) {
        std::string pattern = (fs::temp_directory_path() / "sv-pages-XXXXXX").string();
        const std::string base = mkdtemp(pattern.data()) ? pattern : std::string();
        pf::KnownFolder::setApplicationDataPath(base);
        fs::create_directories(base + "/StadixVantora");
        std::ifstream in(SV_FULL_RESULTS);
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(base + "/StadixVantora/results.xml") << text.str();
        app = std::make_unique<class App>();
        app->Event_Open();
        window = pf::Window::create<class Window7>();
        window->setBounds(16, 48, width, height);
        window->Show();
        widget = pf::testsupport::GuiProbe::widget(*window);
        repaint();
    }
    ~Scene() { window->Close(); }
    // The whole window painted now.
    void repaint() { benchmark::DoNotOptimize(widget->grab()); }
};

void BareRepaint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("calendar");
    for (auto _ : state)
        scene.repaint();
}

void PageSwitch(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const char* pages[] = {"calendar", "groups", "stage2", "calendar"};
    int k = 0;
    for (auto _ : state) {
        scene.window->switchPanel(pages[k++ % 4]);
        scene.repaint();
    }
}

void CalendarScroll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("calendar");
    auto bar = scene.window->ScrollBar1();
    int step = 50;
    for (auto _ : state) {
        bar->value(false, bar->Value() + step);
        scene.repaint();
        if (bar->Value() <= 0 || bar->Value() >= bar->Maximum()) step = -step;
    }
}

void GroupsScroll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("groups");
    auto bar = scene.window->ScrollBarGroups();
    int step = 50;
    for (auto _ : state) {
        bar->value(false, bar->Value() + step);
        scene.repaint();
        if (bar->Value() <= 0 || bar->Value() >= bar->Maximum()) step = -step;
    }
}

BENCHMARK(BareRepaint)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(PageSwitch)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarScroll)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(GroupsScroll)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
