#include "tools/picture_generator/BarPainter.h"

#include <QLinearGradient>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

using theme::kNone;
using theme::rgb;

enum class BarKind {
    Gradient,   // a vertical gradient with optional lines on its edges
    Panel,      // a rounded, darkened inset panel
    Separator,  // an etched vertical line, transparent around it
};

// One look of a bar (active or inactive): its gradient and the lines along its edges; a glass bar
// runs from top to splitAbove in its upper half and from splitTop to bottom in its lower half. A
// panel uses top as its fill, topLine as its border, topLight as its inner shadow and bottomLine as
// its emboss; a separator draws topLine and topLight side by side.
struct BarLook {
    QColor top;
    QColor bottom;
    QColor topLine = kNone;      // row 0
    QColor topLight = kNone;     // row 1
    QColor bottomLine = kNone;   // last row
    QColor bottomShade = kNone;  // row above the last
    QColor sideLine = kNone;     // first and last column
    QColor leftLine = kNone;     // first column only
    QColor splitTop = kNone;     // when set: a glass bar, its lower part from here to bottom
    QColor splitAbove = kNone;   // the upper part's colour just above the split
};

struct BarSpec {
    const char* accessor;
    int width;
    int frameHeight;
    BarKind kind;
    BarLook active;
    BarLook inactive;
};

constexpr BarLook kChromeActive{.top = theme::kChromeTop,
                                .bottom = theme::kChromeBottom,
                                .topLight = theme::kChromeHighlight,
                                .bottomLine = theme::kChromeEdge};
constexpr BarLook kChromeInactive{.top = theme::kChromeInactiveTop,
                                  .bottom = theme::kChromeInactiveBottom,
                                  .topLight = rgb(0xd6d9dd),
                                  .bottomLine = theme::kChromeInactiveEdge};
constexpr BarLook kActionBarInactive{.top = rgb(0xd2d5d9),
                                     .bottom = rgb(0xbec2c7),
                                     .topLine = rgb(0x888d94),
                                     .topLight = rgb(0xe6e8eb),
                                     .bottomLine = rgb(0x888d94),
                                     .sideLine = rgb(0x888d94)};

// Sizes: toolbars 55 high (the top toolbar; the detail toolbar stretches the same skin to 33),
// action bars 23, the calendar filter bar 50 and wider than its left cap of 30, the bottom window
// bar 51 with caps of 2, the group box with caps of 8, the separator 10 x 48.
constexpr BarSpec kBars[] = {
    {"Toolbar_bg_leopard", 8, 55, BarKind::Gradient, kChromeActive, kChromeInactive},
    {"Toolbar_bg_tiger",
     8,
     55,
     BarKind::Gradient,
     {.top = rgb(0xd5dae0),
      .bottom = rgb(0x8d959f),
      .topLight = rgb(0xeef0f3),
      .bottomLine = rgb(0x3a414a),
      .bottomShade = rgb(0x000000, 30),
      .splitTop = rgb(0xa7aeb7),
      .splitAbove = rgb(0xbcc2c9)},
     {.top = rgb(0xdfe2e6),
      .bottom = rgb(0xb0b5bb),
      .topLight = rgb(0xf2f3f5),
      .bottomLine = rgb(0x70767d),
      .splitTop = rgb(0xc0c5ca),
      .splitAbove = rgb(0xcfd3d8)}},
    {"Toolbar_bg_leopardFull",
     8,
     55,
     BarKind::Gradient,
     {.top = rgb(0xb9c0c8),
      .bottom = rgb(0xadb4bc),
      .topLine = rgb(0x59616b),
      .topLight = rgb(0xd3d8dd),
      .bottomLine = rgb(0x59616b),
      .bottomShade = rgb(0x000000, 18)},
     {.top = rgb(0xd3d7dc),
      .bottom = rgb(0xcbd0d5),
      .topLine = theme::kChromeInactiveEdge,
      .topLight = rgb(0xe4e7ea),
      .bottomLine = theme::kChromeInactiveEdge}},
    {"Toolbar_bg_ActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {.top = rgb(0xcfd4da),
      .bottom = rgb(0xb6bdc5),
      .topLine = rgb(0x565e68),
      .topLight = rgb(0xe4e7eb),
      .bottomLine = rgb(0x565e68),
      .sideLine = rgb(0x565e68)},
     kActionBarInactive},
    {"Toolbar_bg_TopActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {.top = rgb(0xb4bbc3),
      .bottom = rgb(0x929aa4),
      .topLine = rgb(0x464e58),
      .topLight = rgb(0xdce0e5),
      .bottomLine = rgb(0x565e68),
      .sideLine = rgb(0x565e68)},
     kActionBarInactive},
    {"Toolbar_bg_BottomActionBarLeopard",
     8,
     23,
     BarKind::Gradient,
     {.top = rgb(0x9aa2ac),
      .bottom = rgb(0x7b838e),
      .topLine = rgb(0x3e454e),
      .topLight = rgb(0xbcc2c9),
      .bottomLine = rgb(0x383f48),
      .sideLine = rgb(0x565e68)},
     kActionBarInactive},
    {"bg_leopard_commandbar_dark",
     40,
     50,
     BarKind::Gradient,
     {.top = rgb(0x7c848e),
      .bottom = rgb(0x646c76),
      .topLine = rgb(0x383e46),
      .topLight = rgb(0xffffff, 40),
      .bottomLine = rgb(0x2e333a),
      .bottomShade = rgb(0x000000, 25)},
     {.top = rgb(0xa8adb3),
      .bottom = rgb(0x969ca3),
      .topLine = rgb(0x6e747b),
      .topLight = rgb(0xffffff, 50),
      .bottomLine = rgb(0x686e75)}},
    {"bg_leopard_commandbar_light",
     16,
     24,
     BarKind::Gradient,
     {.top = rgb(0xd0d4d9),
      .bottom = rgb(0xb8bec5),
      .topLine = rgb(0x848b93),
      .topLight = rgb(0xf0f2f4),
      .bottomLine = rgb(0x787f87),
      .leftLine = rgb(0x848b93)},
     {.top = rgb(0xdadde0),
      .bottom = rgb(0xcacdd2),
      .topLine = rgb(0x9ea3a9),
      .topLight = rgb(0xf2f3f5),
      .bottomLine = rgb(0x969ba1),
      .leftLine = rgb(0x9ea3a9)}},
    {"bg_leopard_bottomwindowbar",
     8,
     51,
     BarKind::Gradient,
     {.top = rgb(0x8f97a1),
      .bottom = rgb(0x737b86),
      .topLine = theme::kChromeEdge,
      .topLight = theme::kChromeHighlight,
      .bottomLine = rgb(0x585f68),
      .bottomShade = rgb(0x656d77)},
     {.top = theme::kChromeInactiveTop,
      .bottom = theme::kChromeInactiveBottom,
      .topLine = theme::kChromeInactiveEdge,
      .topLight = rgb(0xd6d9dd),
      .bottomLine = rgb(0x92979d),
      .bottomShade = rgb(0xa0a5ab)}},
    {"bg_groupbox_darker_25",
     32,
     32,
     BarKind::Panel,
     {.top = rgb(0x000000, 64),
      .bottom = rgb(0x000000, 64),
      .topLine = rgb(0x000000, 96),
      .topLight = rgb(0x000000, 40),
      .bottomLine = rgb(0xffffff, 110)},
     {.top = rgb(0x000000, 38),
      .bottom = rgb(0x000000, 38),
      .topLine = rgb(0x000000, 60),
      .topLight = rgb(0x000000, 22),
      .bottomLine = rgb(0xffffff, 90)}},
    {"ToolbarSeparator_bg_Leopard",
     10,
     48,
     BarKind::Separator,
     {.top = kNone, .bottom = kNone, .topLine = rgb(0x000000, 110), .topLight = rgb(0xffffff, 120)},
     {.top = kNone, .bottom = kNone, .topLine = rgb(0x000000, 55), .topLight = rgb(0xffffff, 70)}},
};

// The group box's corner radius (within its caps of 8), the separator's fade at its ends and where
// a glass bar's two halves meet.
struct BarDesign {
    qreal panelRadius;
    qreal separatorFade;  // share of the height over which the line fades in at each end
    qreal glassSplit;     // share of the height above the split
};
constexpr BarDesign kBarDesign{6.0, 0.3, 0.5};

void gradientFrame(QPainter& p, const BarSpec& spec, const BarLook& look) {
    const int w = spec.width, h = spec.frameHeight;
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, look.top);
    if (look.splitTop.alpha() > 0) {
        fill.setColorAt(kBarDesign.glassSplit, look.splitAbove);
        fill.setColorAt(kBarDesign.glassSplit + 1e-3, look.splitTop);
    }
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
    if (look.leftLine.alpha() > 0) p.fillRect(QRect(0, 0, 1, h), look.leftLine);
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
