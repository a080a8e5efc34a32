#include "tools/picture_generator/BarPainter.h"

#include <QLinearGradient>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

constexpr QColor kNone{0, 0, 0, 0};

enum class BarKind {
    Gradient,   // a vertical gradient with optional lines on its edges
    Panel,      // a rounded, darkened inset panel
    Separator,  // an etched vertical line, transparent around it
};

// One look of a bar (active or inactive): its gradient and the lines along its edges.
struct BarLook {
    QColor top;
    QColor bottom;
    QColor topLine;      // row 0
    QColor topLight;     // row 1
    QColor bottomLine;   // last row
    QColor bottomShade;  // row above the last
    QColor sideLine;     // first and last column
};

struct BarSpec {
    const char* accessor;
    int width;
    int frameHeight;
    BarKind kind;
    BarLook active;
    BarLook inactive;
};

// Sizes: toolbars 55 high (the top toolbar; the detail toolbar stretches the same skin to 33),
// action bars 23, the calendar filter bar 50 and wider than its left cap of 30, the bottom window
// bar 51 with caps of 2, the group box with caps of 8, the separator 10 x 48.
constexpr BarSpec kBars[] = {
    {"Toolbar_bg_leopard",
     8,
     55,
     BarKind::Gradient,
     {theme::kChromeTop, theme::kChromeBottom, kNone, theme::kChromeHighlight, theme::kChromeEdge,
      kNone, kNone},
     {theme::kChromeInactiveTop,
      theme::kChromeInactiveBottom,
      kNone,
      {214, 217, 221},
      theme::kChromeInactiveEdge,
      kNone,
      kNone}},
    {"Toolbar_bg_tiger",
     8,
     55,
     BarKind::Gradient,
     {{178, 185, 193}, {126, 134, 144}, kNone, {210, 215, 221}, {58, 65, 74}, {0, 0, 0, 30}, kNone},
     {{198, 202, 207}, {168, 173, 179}, kNone, {220, 223, 227}, {112, 118, 125}, kNone, kNone}},
    {"Toolbar_bg_leopardFull",
     8,
     55,
     BarKind::Gradient,
     {theme::kChromeTop, theme::kChromeBottom, theme::kChromeEdge, theme::kChromeHighlight,
      theme::kChromeEdge, kNone, kNone},
     {theme::kChromeInactiveTop,
      theme::kChromeInactiveBottom,
      theme::kChromeInactiveEdge,
      {214, 217, 221},
      theme::kChromeInactiveEdge,
      kNone,
      kNone}},
    {"Toolbar_bg_ActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {{200, 205, 211},
      {168, 175, 183},
      {86, 94, 104},
      {228, 231, 235},
      {86, 94, 104},
      kNone,
      {86, 94, 104}},
     {{210, 213, 217},
      {190, 194, 199},
      {136, 141, 148},
      {230, 232, 235},
      {136, 141, 148},
      kNone,
      {136, 141, 148}}},
    {"Toolbar_bg_TopActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {{188, 194, 201},
      {156, 164, 173},
      {70, 78, 88},
      {220, 224, 229},
      {86, 94, 104},
      kNone,
      {86, 94, 104}},
     {{204, 208, 212},
      {184, 189, 195},
      {126, 132, 139},
      {226, 229, 232},
      {136, 141, 148},
      kNone,
      {136, 141, 148}}},
    {"Toolbar_bg_BottomActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {{170, 177, 186},
      {140, 148, 158},
      {86, 94, 104},
      {206, 211, 217},
      {56, 63, 72},
      kNone,
      {86, 94, 104}},
     {{198, 202, 207},
      {178, 183, 189},
      {136, 141, 148},
      {222, 225, 229},
      {118, 124, 131},
      kNone,
      {136, 141, 148}}},
    {"bg_leopard_commandbar_dark",
     40,
     50,
     BarKind::Gradient,
     {{124, 132, 142},
      {100, 108, 118},
      {56, 62, 70},
      {255, 255, 255, 40},
      {46, 51, 58},
      {0, 0, 0, 25},
      kNone},
     {{168, 173, 179},
      {150, 156, 163},
      {110, 116, 123},
      {255, 255, 255, 50},
      {104, 110, 117},
      kNone,
      kNone}},
    {"bg_leopard_commandbar_light",
     16,
     24,
     BarKind::Gradient,
     {{208, 212, 217},
      {184, 190, 197},
      {132, 139, 147},
      {240, 242, 244},
      {120, 127, 135},
      kNone,
      {132, 139, 147}},
     {{218, 221, 224},
      {202, 206, 210},
      {158, 163, 169},
      {242, 243, 245},
      {150, 155, 161},
      kNone,
      {158, 163, 169}}},
    {"bg_leopard_bottomwindowbar",
     8,
     51,
     BarKind::Gradient,
     {{158, 166, 175},
      {128, 136, 146},
      theme::kChromeEdge,
      theme::kChromeHighlight,
      {88, 95, 104},
      {112, 120, 130},
      kNone},
     {theme::kChromeInactiveTop,
      theme::kChromeInactiveBottom,
      theme::kChromeInactiveEdge,
      {214, 217, 221},
      {146, 151, 157},
      {160, 165, 171},
      kNone}},
    {"bg_groupbox_darker_25",
     32,
     32,
     BarKind::Panel,
     {{0, 0, 0, 64},
      {0, 0, 0, 64},
      {0, 0, 0, 96},
      {0, 0, 0, 40},
      {255, 255, 255, 110},
      kNone,
      kNone},
     {{0, 0, 0, 38},
      {0, 0, 0, 38},
      {0, 0, 0, 60},
      {0, 0, 0, 22},
      {255, 255, 255, 90},
      kNone,
      kNone}},
    {"ToolbarSeparator_bg_Leopard",
     10,
     48,
     BarKind::Separator,
     {kNone, kNone, {0, 0, 0, 110}, {255, 255, 255, 120}, kNone, kNone, kNone},
     {kNone, kNone, {0, 0, 0, 55}, {255, 255, 255, 70}, kNone, kNone, kNone}},
};

// The group box's corner radius (within its caps of 8) and the separator's fade at its ends.
struct BarDesign {
    qreal panelRadius;
    qreal separatorFade;  // share of the height over which the line fades in at each end
};
constexpr BarDesign kBarDesign{6.0, 0.3};

void gradientFrame(QPainter& p, const BarSpec& spec, const BarLook& look) {
    const int w = spec.width, h = spec.frameHeight;
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.fillRect(QRect(0, 0, w, h), fill);
    const auto row = [&](int y, const QColor& c) {
        if (c.alpha() > 0) p.fillRect(QRect(0, y, w, 1), c);
    };
    row(1, look.topLight);
    row(0, look.topLine);
    row(h - 2, look.bottomShade);
    row(h - 1, look.bottomLine);
    if (look.sideLine.alpha() > 0) {
        p.fillRect(QRect(0, 0, 1, h), look.sideLine);
        p.fillRect(QRect(w - 1, 0, 1, h), look.sideLine);
    }
}

void panelFrame(QPainter& p, const BarSpec& spec, const BarLook& look) {
    const QRectF rect(0.5, 0.5, spec.width - 1.0, spec.frameHeight - 2.0);
    const QPainterPath panel = Shapes::roundedRect(rect, kBarDesign.panelRadius);
    p.save();
    // Emboss under the panel, then the darkening, a soft shadow inside the top edge, the border.
    p.fillPath(panel.translated(0, 1), look.bottomLine);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(panel, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillPath(panel, look.top);
    p.setClipPath(panel);
    QLinearGradient shadow(0, rect.top(), 0, rect.top() + 5);
    shadow.setColorAt(0, look.topLight);
    shadow.setColorAt(1, Qt::transparent);
    p.fillRect(rect, shadow);
    p.setClipping(false);
    p.setPen(QPen(look.topLine, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panel);
    p.restore();
}

void separatorFrame(QPainter& p, const BarSpec& spec, const BarLook& look) {
    const int h = spec.frameHeight;
    const int x = spec.width / 2 - 1;
    const auto line = [&](int column, const QColor& c) {
        QLinearGradient fade(0, 0, 0, h);
        fade.setColorAt(0, Shapes::withAlpha(c, 0));
        fade.setColorAt(kBarDesign.separatorFade, c);
        fade.setColorAt(1 - kBarDesign.separatorFade, c);
        fade.setColorAt(1, Shapes::withAlpha(c, 0));
        p.fillRect(QRect(column, 0, 1, h), fade);
    };
    line(x, look.topLine);
    line(x + 1, look.topLight);
}

QImage barStrip(const BarSpec& spec) {
    QImage strip = Shapes::blank(spec.width, spec.frameHeight * 2);
    QPainter p;
    Shapes::begin(p, strip);
    for (int frame = 0; frame < 2; ++frame) {
        const BarLook& look = frame == 0 ? spec.active : spec.inactive;
        p.save();
        p.translate(0, frame * spec.frameHeight);
        p.setClipRect(QRect(0, 0, spec.width, spec.frameHeight));
        switch (spec.kind) {
            case BarKind::Gradient:
                gradientFrame(p, spec, look);
                break;
            case BarKind::Panel:
                panelFrame(p, spec, look);
                break;
            case BarKind::Separator:
                separatorFrame(p, spec, look);
                break;
        }
        p.restore();
    }
    p.end();
    return strip;
}

}  // namespace

void BarPainter::addTo(PictureSet& set) {
    for (const BarSpec& spec : kBars)
        set.add(QString::fromLatin1(spec.accessor), [&spec] { return barStrip(spec); });
}

}  // namespace picgen
