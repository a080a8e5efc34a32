// One paint of a toolbar button (skin of three cut parts, 32-pixel icon, caption) in its normal,
// pressed and disabled looks, the last two with their icon variants made pixel by pixel; beside
// one plain blit of a picture of the button's size, in the same run.
#include <benchmark/benchmark.h>

#include "assets/PictureAccessors.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/gui/Window.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"

namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 48;

void ToolbarButtonPaint(benchmark::State& state) {
    auto window = pf::make<pf::Window>();
    auto button = pf::make<QRV_UI_ToolbarButton>();
    button->setBounds(0, 0, kWidth, kHeight);
    button->caption("Calendar");
    button->icon = button_calendar();
    window->addControl(button, "Button");
    window->simulateActivate(true);
    button->Initialize();
    button->forceApperanceState(static_cast<int>(state.range(0)));
    auto target = pf::Picture::create(kWidth, kHeight);
    for (auto _ : state)
        button->paintInto(*target->Graphics());
}

void ButtonSizedBlit(benchmark::State& state) {
    auto source = pf::Picture::create(kWidth, kHeight);
    auto target = pf::Picture::create(kWidth, kHeight);
    auto g = target->Graphics();
    for (auto _ : state)
        g->DrawPicture(source, 0, 0);
}

BENCHMARK(ButtonSizedBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToolbarButtonPaint)->Arg(1)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
