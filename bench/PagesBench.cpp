// The main window with a whole tournament's results: a page switch (also as its button makes it,
// saved), the first visit of each page in a fresh window, a double-click on a calendar row, a word
// typed, a scroll step, a language switch and a resize, each with the window's repaint, beside a
// bare repaint of the same window and a blit of a whole window's pixels at the same size, in one
// run. The process's own caches (fonts, pictures) outlive a window: outside_bench's first visits
// start a fresh process instead.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>

#include "app/App.h"
#include "bench/BenchWindowScene.h"
#include "main_window/Window7.h"
#include "tests/support/GuiProbe.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

namespace {

// The application with the full results and its window at a size.
struct Scene : BenchWindowScene {
    Scene(int width, int height) : BenchWindowScene("sv-pages", SV_FULL_RESULTS, width, height) {}
    // What the loop does a quiet time after a change, off the input's path: the preferences the
    // change asked for written. Untimed: each round's write is done before the next round.
    void idle(benchmark::State& state) {
        state.PauseTiming();
        app->savePendingPreferences();
        state.ResumeTiming();
    }
};

// A window of the same size whose paint copies one picture of its whole size: the floor of any
// repaint of the window.
class BlitWidget : public QWidget {
public:
    BlitWidget(int width, int height) : picture_(width, height, QImage::Format_RGB32) {
        picture_.fill(QColor(208, 208, 208));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(width, height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

void FullWindowBlit(benchmark::State& state) {
    BlitWidget widget(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    widget.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(widget.grab());
}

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

// Every page in turn, the match detail and the options included.
void PageSwitchAll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const char* pages[] = {"calendar", "groups", "stage2", "matchdetail", "options"};
    int k = 0;
    for (auto _ : state) {
        scene.window->switchPanel(pages[k++ % 5]);
        scene.repaint();
    }
}

// Pages chosen as their toolbar buttons do it: the switch, the repaint, and the choice saved
// (its write untimed, as it comes later).
void PageClick(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const char* pages[] = {"calendar", "groups", "stage2", "matchdetail", "options"};
    int k = 0;
    for (auto _ : state) {
        scene.window->switchPanel(pages[k++ % 5]);
        scene.app->preferenceChanged();
        scene.repaint();
        scene.idle(state);
    }
}

// A fresh window on `start` for each round (made, shown and painted untimed), then the first
// switch to the page and its repaint.
void FirstVisitFreshWindow(benchmark::State& state, const char* page, const char* start) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Scene scene(width, height);
    for (auto _ : state) {
        state.PauseTiming();
        scene.window->Close();
        scene.window = pf::Window::create<class Window7>();
        scene.window->switchPanel(start);
        scene.window->setBounds(16, 48, width, height);
        scene.window->Show();
        scene.widget = pf::testsupport::GuiProbe::widget(*scene.window);
        scene.repaint();
        state.ResumeTiming();
        scene.window->switchPanel(page);
        scene.repaint();
    }
}

// A double-click on the calendar's first match row, as its handler takes it: the match's detail
// page shown, the choice saved, and the repaint. The calendar is shown again between rounds, and
// the choice written (untimed).
void DetailDoubleClick(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("calendar");
    scene.repaint();
    auto table = scene.window->TableMatches();
    int32_t row = 0;
    while (row < table->getCellItemCount() && table->getCellItem(row)->tag.IsNil())
        ++row;
    for (auto _ : state) {
        state.PauseTiming();
        scene.window->switchPanel("calendar");
        scene.repaint();
        state.ResumeTiming();
        table->doubleClickCell(row);
        scene.repaint();
        scene.idle(state);
    }
    if (scene.app->pref_CurrentPanelId != "matchdetail")
        state.SkipWithError("the double-click did not show the detail page");
}

// A word typed into the proxy address on the options page, key by key, and the repaint.
void ProxyTyping(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("options");
    const std::string word = "proxy:80";
    auto field = scene.window->Option_ProxyAddress();
    for (auto _ : state) {
        for (std::size_t n = 1; n <= word.size(); ++n)
            field->setText(pf::String(word.substr(0, n)));
        scene.repaint();
        scene.idle(state);
    }
}

// English and French in turn, on the calendar, each saved (its write untimed, as it comes later).
void LanguageSwitch(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.window->switchPanel("calendar");
    const char* languages[] = {"FR", "EN"};
    int k = 0;
    for (auto _ : state) {
        scene.window->setLanguage(languages[k++ % 2]);
        scene.repaint();
        scene.idle(state);
    }
}

// From 640x560 to the size and back, each with the repaint; the time is per resize.
void Resize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Scene scene(640, 560);
    scene.window->switchPanel("calendar");
    bool large = false;
    for (auto _ : state) {
        large = !large;
        scene.window->setBounds(16, 48, large ? width : 640, large ? height : 560);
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

BENCHMARK(FullWindowBlit)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BareRepaint)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(PageSwitch)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(PageSwitchAll)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(PageClick)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
#define SV_FIRST_VISIT(page, start)                              \
    BENCHMARK_CAPTURE(FirstVisitFreshWindow, page, #page, start) \
        ->Args({640, 560})                                       \
        ->Args({1400, 1000})                                     \
        ->Unit(benchmark::kMillisecond)
SV_FIRST_VISIT(groups, "calendar");
SV_FIRST_VISIT(stage2, "calendar");
SV_FIRST_VISIT(matchdetail, "calendar");
SV_FIRST_VISIT(options, "calendar");
SV_FIRST_VISIT(calendar, "groups");
BENCHMARK(DetailDoubleClick)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(ProxyTyping)->Args({640, 560})->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageSwitch)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(Resize)->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarScroll)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(GroupsScroll)->Args({640, 560})->Args({1400, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
