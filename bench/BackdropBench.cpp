// The shipped backdrop (2560x1600) scaled to the sizes the tables draw it at in a 608x560 and a
// 1400x1000 window: decoded whole then scaled by the painter (one copy per size), beside read by
// scanlines straight to all the sizes in one pass. And a resize step's backdrop: the exact copy
// blitted beside a neighbouring copy standing in, drawn scaled. And the first visit to a page of
// the main window with a whole tournament's results, a while after the start (the whole picture,
// where it was read, let go meanwhile).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/App.h"
#include "bench/BenchWindowScene.h"
#include "main_window/Window7.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"

namespace {

// The sizes of the tables' copies: groups, calendar, match detail (bracket as groups).
const std::vector<pf::Picture::Size> kSmallWindow{{726, 454}, {646, 404}, {592, 370}};
const std::vector<pf::Picture::Size> kLargeWindow{{1430, 894}, {1384, 865}};

const std::vector<pf::Picture::Size>& sizesOf(const benchmark::State& state) {
    return state.range(0) == 0 ? kSmallWindow : kLargeWindow;
}

pf::Ref<pf::Picture> openBackdrop() {
    return pf::Picture::open(*pf::KnownFolder::Resources()->Child("Default_desktop_off.jpg"));
}

void WholeDecodeThenScaled(benchmark::State& state) {
    for (auto _ : state) {
        auto backdrop = openBackdrop();
        backdrop->RGBSurface();  // the whole picture decoded and kept
        for (const pf::Picture::Size& s : sizesOf(state)) {
            auto copy = pf::Picture::create(s.width, s.height);
            copy->Graphics()->DrawPicture(backdrop, 0, 0, s.width, s.height, 0, 0,
                                          backdrop->Width(), backdrop->Height());
            benchmark::DoNotOptimize(copy.get());
        }
    }
}

void ScanlinesToAllSizes(benchmark::State& state) {
    for (auto _ : state) {
        auto copies = pf::Picture::drawnAt(openBackdrop(), sizesOf(state));
        benchmark::DoNotOptimize(copies.data());
    }
}

// One paint of the backdrop during a resize: the exact copy blitted, or the copy of the size
// before (range 1 pixels smaller each way) standing in, drawn scaled.
void ResizeStepExact(benchmark::State& state) {
    const pf::Picture::Size s = sizesOf(state).front();
    auto copy = pf::Picture::drawnAt(openBackdrop(), {s}).front();
    auto target = pf::Picture::create(s.width, s.height);
    auto g = target->Graphics();
    for (auto _ : state)
        g->DrawPicture(copy, 0, 0);
}

void ResizeStepStandIn(benchmark::State& state) {
    const pf::Picture::Size s = sizesOf(state).front();
    auto stand = pf::Picture::drawnAt(openBackdrop(), {{s.width - 8, s.height - 5}}).front();
    auto target = pf::Picture::create(s.width, s.height);
    auto g = target->Graphics();
    for (auto _ : state)
        g->DrawPicture(stand, 0, 0, s.width, s.height, 0, 0, stand->Width(), stand->Height());
}

// The application with the full results and its window at a size, its first page painted.
struct Scene : BenchWindowScene {
    Scene(int width, int height) : BenchWindowScene("sv-backdrop", SV_FULL_RESULTS, width, height) {
        window->switchPanel("calendar");
        repaint();
    }
};

// The first visit to a page (0 groups, 1 bracket, 2 match detail) of a window of the size: its
// switch and repaint.
void FirstVisit(benchmark::State& state) {
    const char* pages[] = {"groups", "stage2", "matchdetail"};
    const char* page = pages[state.range(2)];
    // Pictures kept whole are let go soon after their use.
    pf::Picture::setReleaseDelay(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(int(state.range(0)), int(state.range(1)));
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        state.ResumeTiming();
        scene->window->switchPanel(page);
        scene->repaint();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    pf::Picture::setReleaseDelay(0);
}

// 0: the 608x560 window's sizes, 1: the 1400x1000 window's.
BENCHMARK(WholeDecodeThenScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanlinesToAllSizes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeStepExact)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeStepStandIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstVisit)
    ->ArgsProduct({{640}, {560}, {0, 1, 2}})
    ->Args({1400, 1000, 0})
    ->Args({1400, 1000, 1})
    ->Args({1400, 1000, 2})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
