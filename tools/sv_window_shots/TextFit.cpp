#include "tools/sv_window_shots/TextFit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/gui/StaticText.h"
#include "ui/canvas/QRV_UI_BaseButton.h"

namespace {

// The menu indicators by type (4 draws none) and the size correction by indicator size, as the
// button draws them.
using IndicatorAccessor = pf::Ref<pf::Picture> (*)();
struct FitDesign {
    IndicatorAccessor indicators[6] = {&MenuIndicator_downArrow,
                                       &MenuIndicator_rightArrow,
                                       &MenuIndicator_leftArrow,
                                       &MenuIndicator_upArrow,
                                       nullptr,
                                       &MenuIndicator_DoubleArrow};
    int indicatorCorrection[3] = {1, 2, 0};
    int indicatorMargin = 5;
    // Menu parts: 2 at the left edge, 3 at the right edge.
    int menuLeft = 2;
    int menuRight = 3;
};
constexpr FitDesign kFit;

int menuPartWidth(const QRV_UI_BaseButton& b) {
    if (b.menuType == kFit.menuLeft) return b.leftCapMenuWidth;
    if (b.menuType == kFit.menuRight) return b.rightCapMenuWidth;
    return 0;
}

// The place a whole-button menu's indicator takes at the right edge; the caption is centred, so the
// same place is kept free at the left. An indicator at the top or the bottom (positions 1 and 2)
// lies above or below the caption's line and takes none of its width.
int indicatorPlace(const QRV_UI_BaseButton& b) {
    if (b.menuType != 1 || b.menuIndicatorType < 0 || b.menuIndicatorType > 5) return 0;
    if (b.menuIndicatorPosition == 1 || b.menuIndicatorPosition == 2) return 0;
    const IndicatorAccessor accessor = kFit.indicators[b.menuIndicatorType];
    const pf::Ref<pf::Picture> picture = accessor ? accessor() : nullptr;
    if (!picture) return 0;
    const int c = b.menuIndicatorSize >= 0 && b.menuIndicatorSize <= 2
                      ? kFit.indicatorCorrection[b.menuIndicatorSize]
                      : 0;
    return picture->Width() + kFit.indicatorMargin - c;
}

void add(std::vector<TextFit::Overflow>& out, const pf::RectControl& c, const pf::String& text,
         const char* what, int need, int room) {
    if (need <= room) return;
    out.push_back({c.Name().str(), text.str(), what, need, room});
}

void measureButton(QRV_UI_BaseButton& b, const pf::String& text,
                   std::vector<TextFit::Overflow>& out) {
    if (text.isEmpty()) return;
    const pf::String shown = b.caption();
    const bool swap = !shown.equalsExact(text);
    if (swap) b.caption(text);
    const int need = b.getWidthByContent() - menuPartWidth(b) - b.resizeByContentExtraWidth;
    // The content layout measures the caption's height wrapped one pixel wider than its width: a
    // caption measured as more than one line is placed as if it were, off its place.
    const pf::Graphics& g = *b.Graphics();
    const int lines = g.StringHeight(text, std::trunc(g.StringWidth(text)) + 1);
    add(out, b, text, "height", lines, g.TextHeight());
    if (swap) b.caption(shown);
    // The caption is centred: the wider of the skin's side caps and the indicator's place is kept
    // free on both sides.
    int margin = indicatorPlace(b);
    if (b.sourceImage()) margin = std::max({margin, b.leftCapWidth, b.rightCapWidth});
    const int room = b.Width() - menuPartWidth(b) - 2 * margin;
    add(out, b, text, "width", need, room);
}

void measureLabel(const pf::StaticText& l, const pf::String& text,
                  std::vector<TextFit::Overflow>& out) {
    if (text.isEmpty()) return;
    static const pf::Ref<pf::Picture> scratch = pf::Picture::create(1, 1);
    pf::Graphics& g = *scratch->Graphics();
    g.setTextFont("System");
    g.setTextSize(l.TextSize());
    g.setBold(l.Bold());
    g.setItalic(false);
    g.setUnderline(false);
    const int width = static_cast<int>(std::ceil(g.StringWidth(text)));
    if (!l.Multiline()) {
        add(out, l, text, "width", width, l.Width());
        return;
    }
    // A wrapped label breaks lines between words only: a longer word would be cut.
    std::istringstream words(text.str());
    std::string word;
    int widest = 0;
    while (words >> word)
        widest = std::max(widest, static_cast<int>(std::ceil(g.StringWidth(word))));
    add(out, l, text, "word", widest, l.Width());
    add(out, l, text, "height", g.StringHeight(text, l.Width()), l.Height());
}

}  // namespace

void TextFit::measure(pf::RectControl& control, const pf::String* text,
                      std::vector<Overflow>& out) {
    if (auto* button = dynamic_cast<QRV_UI_BaseButton*>(&control)) {
        measureButton(*button, text ? *text : button->caption(), out);
    } else if (auto* label = dynamic_cast<pf::StaticText*>(&control)) {
        measureLabel(*label, text ? *text : label->Text(), out);
    }
}

std::vector<TextFit::Overflow> TextFit::check(class Window7& window) {
    std::vector<Overflow> out;
    for (const Window7::ControlDesign& d : Window7::controlDesigns()) {
        const pf::Ref<pf::RectControl> c = window.controlByName(d.name);
        if (!c || !c->Visible()) continue;
        if (c->Left() < 0 || c->Top() < 0 || c->Left() >= window.Width() ||
            c->Top() >= window.Height())
            continue;
        measure(*c, nullptr, out);
    }
    return out;
}

std::vector<TextFit::Overflow> TextFit::measureAs(class Window7& window, const char* control,
                                                  const pf::String& text) {
    std::vector<Overflow> out;
    if (const pf::Ref<pf::RectControl> c = window.controlByName(control)) measure(*c, &text, out);
    return out;
}

std::string TextFit::report(const std::vector<Overflow>& overflows) {
    std::ostringstream s;
    for (const Overflow& o : overflows)
        s << o.control << " " << o.what << " " << o.need << " > " << o.room << ": " << o.text
          << "\n";
    return s.str();
}
