#include "ui/toolbar/QRV_UI_Toolbar.h"

#include "assets/PictureAccessors.h"

namespace {

// One skin per style. A cap of kKeep leaves the toolbar's cap as it was; the bottom cap is
// always 1. Style 1 has no picture and only removes the skin.
constexpr int32_t kKeep = -1;
struct ToolbarStyle {
    int32_t style;
    pf::Ref<pf::Picture> (*picture)();
    int32_t leftCapWidth;
    int32_t rightCapWidth;
    int32_t topCapHeight;
};
constexpr ToolbarStyle kToolbarStyles[] = {
    {0, Toolbar_bg_leopard, kKeep, kKeep, kKeep},     {1, nullptr, kKeep, kKeep, kKeep},
    {2, Toolbar_bg_leopard, kKeep, kKeep, kKeep},     {3, Toolbar_bg_tiger, kKeep, kKeep, kKeep},
    {4, bg_leopard_commandbar_dark, kKeep, kKeep, 6}, {5, bg_leopard_commandbar_light, 3, kKeep, 8},
    {6, Toolbar_bg_ActionBarLeopard, 1, 1, 1},        {7, Toolbar_bg_TopActionBarLeopard, 1, 1, 1},
    {8, Toolbar_bg_BottomActionBarLeopard, 1, 1, 1},  {9, Toolbar_bg_leopardFull, kKeep, kKeep, 1},
};
constexpr int32_t kBottomCapHeight = 1;
// The strip's frames lie one above the other; the frame is stretched both ways over the bar.
constexpr int32_t kStripLayout = 0;
constexpr int32_t kOrientation = 0;
constexpr int32_t kResizeMode = 3;

}  // namespace

void QRV_UI_Toolbar::Initialize_PostOpen() {
    setStyle();
    QRV_UI_BaseToolbar::Initialize_PostOpen();
}

void QRV_UI_Toolbar::setStyle() {
    const ToolbarStyle* row = nullptr;
    for (const auto& s : kToolbarStyles)
        if (s.style == style) row = &s;
    if (!row) return;
    if (!row->picture) {
        sourceImage(nullptr);
        return;
    }
    const pf::Ref<pf::Picture> picture = row->picture();
    sourceImage(picture);
    sourceImageLayout = kStripLayout;
    toolBarOrientation = kOrientation;
    resizeMode = kResizeMode;
    // A missing picture leaves the default height as it was (the bar keeps its size).
    if (picture) defaultHeight = static_cast<int32_t>(picture->Height() / 2.0);
    if (row->leftCapWidth != kKeep) leftCapWidth = row->leftCapWidth;
    if (row->rightCapWidth != kKeep) rightCapWidth = row->rightCapWidth;
    if (row->topCapHeight != kKeep) topCapHeight = row->topCapHeight;
    bottomCapHeight = kBottomCapHeight;
}
