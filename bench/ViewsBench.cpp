// A table of mixed cells on the shipped backdrop: a full paint and one wheel-scroll step (the
// wheel, the bar, the owner's forwarding and the repaint it asks for), each beside one plain blit
// of the backdrop picture at the same size, in the same run. And a page of cell texts drawn
// through a context (which keeps each line's shape) beside the painter shaping them every time.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

#include "assets/PictureAccessors.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"
#include "tests/support/SampleCells.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

namespace {

// A calendar-like table of `cells` cells at width x height with its bar, painted into a picture.
struct Scene {
    pf::Ref<QRV_UI_ScrollViewTable> table = pf::make<QRV_UI_ScrollViewTable>();
    pf::Ref<QRV_UI_RSScrollbar> bar = pf::make<QRV_UI_RSScrollbar>();
    pf::Ref<pf::Picture> target;

    Scene(int width, int height, int cells) {
        table->setBounds(0, 0, width, height);
        table->backgroundImage = Default_desktop_off();
        table->backgroundImageScaleMode = 7;
        table->backgroundImageAlignV = -1;
        bar->setLineStep(10);
        table->vScrollBar = bar;
        bar->valueChanged.bind([this] { table->vScrollChanged(true); });
        viewstest::fillSampleTable(*table, cells);
        target = pf::Picture::create(width, height);
        paint();  // the first paint scales the backdrop once
    }
    void paint() { table->drawIntoGraphics(target->Graphics().get()); }
    // As a canvas on a window paints: one painter for the whole paint.
    void paintOnWidget(QImage& surface) {
        QPainter painter(&surface);
        pf::Ref<pf::Graphics> g =
            pf::detail::NativeBridge::painterGraphics(&painter, surface.width(), surface.height());
        table->drawIntoGraphics(g.get());
        pf::detail::NativeBridge::endPainting(*g);
    }
};

QImage widgetSurface(const benchmark::State& state) {
    return QImage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  QImage::Format_RGB32);
}

void FullPaint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    for (auto _ : state)
        scene.paint();
}

void WheelStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    int step = 1;
    for (auto _ : state) {
        scene.table->Event_MouseWheel(10, 10, 0, step);
        scene.paint();
        step = -step;
    }
}

// The backdrop already at the view's size, drawn once: the least a paint can cost.
void WidgetPaint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    QImage surface = widgetSurface(state);
    for (auto _ : state)
        scene.paintOnWidget(surface);
}

void WidgetWheelStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    QImage surface = widgetSurface(state);
    int step = 1;
    for (auto _ : state) {
        scene.table->Event_MouseWheel(10, 10, 0, step);
        scene.paintOnWidget(surface);
        step = -step;
    }
}

// The backdrop alone, blitted through a widget's painter.
void WidgetBackdropBlit(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto source = Default_desktop_off();
    auto scaled = pf::Picture::create(width, height);
    scaled->Graphics()->DrawPicture(source, 0, 0, width, height, 0, 0, source->Width(),
                                    source->Height());
    QImage surface = widgetSurface(state);
    for (auto _ : state) {
        QPainter painter(&surface);
        pf::Ref<pf::Graphics> g =
            pf::detail::NativeBridge::painterGraphics(&painter, width, height);
        g->DrawPicture(scaled, 0, 0);
        pf::detail::NativeBridge::endPainting(*g);
    }
}

void BackdropBlit(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto source = Default_desktop_off();
    auto scaled = pf::Picture::create(width, height);
    scaled->Graphics()->DrawPicture(source, 0, 0, width, height, 0, 0, source->Width(),
                                    source->Height());
    auto target = pf::Picture::create(width, height);
    auto g = target->Graphics();
    for (auto _ : state)
        g->DrawPicture(scaled, 0, 0);
}

// Texts as a page of cells draws them: names, scores and headings in three scripts.
const char* const kCellTexts[] = {
    "Group A",
    "Quarter-finals",
    "Argentina",
    "Netherlands",
    "2 - 1",
    "21:00",
    "\u0627\u0644\u0645\u062c\u0645\u0648\u0639\u0629 \u0623",
    "\u0627\u0644\u0623\u0631\u062c\u0646\u062a\u064a\u0646",
    "\u0647\u0648\u0644\u0646\u062f\u0627",
    "\u5c0f\u7ec4\u8d5b A\u7ec4",
    "\u963f\u6839\u5ef7",
    "\u8377\u5170",
};

// The texts in rows on a widget-like surface, range(0) rows of them.
void CellTextsDrawString(benchmark::State& state) {
    QImage surface(640, 560, QImage::Format_RGB32);
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QPainter painter(&surface);
        auto g = pf::detail::NativeBridge::painterGraphics(&painter, 640, 560);
        g->setTextSize(12);
        for (int row = 0; row < rows; ++row) {
            g->setBold(row % 3 == 0);
            for (int k = 0; k < 12; ++k)
                g->DrawString(kCellTexts[k], 4.5 + 52 * (k % 12), 14.5 + 14 * row);
        }
        pf::detail::NativeBridge::endPainting(*g);
    }
}

// The same texts through the painter alone: each shaped again on every paint.
void CellTextsPainterDrawText(benchmark::State& state) {
    QImage surface(640, 560, QImage::Format_RGB32);
    const int rows = static_cast<int>(state.range(0));
    QFont plain = QGuiApplication::font();
    plain.setPixelSize(12);
    QFont bold = plain;
    bold.setBold(true);
    QString texts[12];
    for (int k = 0; k < 12; ++k)
        texts[k] = QString::fromUtf8(kCellTexts[k]);
    for (auto _ : state) {
        QPainter painter(&surface);
        for (int row = 0; row < rows; ++row) {
            painter.setFont(row % 3 == 0 ? bold : plain);
            for (int k = 0; k < 12; ++k)
                painter.drawText(QPointF(4.5 + 52 * (k % 12), 14.5 + 14 * row), texts[k]);
        }
    }
}

BENCHMARK(CellTextsDrawString)->Arg(36)->Unit(benchmark::kMicrosecond);
BENCHMARK(CellTextsPainterDrawText)->Arg(36)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackdropBlit)->Args({640, 454})->Args({1400, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(FullPaint)
    ->Args({640, 454, 50})
    ->Args({1400, 1000, 50})
    ->Args({640, 454, 500})
    ->Args({640, 454, 0})
    ->Args({1400, 1000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WheelStep)->Args({640, 454, 50})->Args({1400, 1000, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetBackdropBlit)->Args({640, 454})->Args({1400, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetPaint)
    ->Args({640, 454, 50})
    ->Args({1400, 1000, 50})
    ->Args({640, 454, 500})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetWheelStep)
    ->Args({640, 454, 50})
    ->Args({1400, 1000, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
