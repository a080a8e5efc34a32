#include "ui/canvas/QRV_UI_ToolbarButton.h"

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_ButtonContentLayout.h"

namespace {

enum class Look { Leopard, Skinless, Gnome };

// One look. A skinned look's default height is one eighth of its skin's height.
struct ToolbarButtonLook {
    pf::Ref<pf::Picture> (*skin)();
    int32_t skinlessHeight;
    int32_t defaultWidth;
    int32_t sideCap;
    int32_t menuWidth;
    int32_t topBottomCap;
    int32_t extraWidth;
    int32_t extraHeight;
    int32_t iconRefX;
    int32_t iconRefY;
    int32_t iconOffsetY;
};

struct ToolbarButtonValues {
    int32_t defaultTextSize = 11;
    int32_t skinlessStyle = 1;
    int32_t gnomeStyle = 300;
    int32_t frames = 8;
    int32_t layoutStacked = 0;
    int32_t resizeMode = 3;
    ToolbarButtonLook leopard{&ToolbarButton_bg_Leopard, 0, 120, 5, 16, 6, 12, 0, 0, 3, -1};
    ToolbarButtonLook skinless{nullptr, 48, 120, 0, 16, 0, 12, 0, 0, 3, -1};
    ToolbarButtonLook gnome{&ToolbarButton_bg_Gnome, 0, 80, 4, 20, 6, 12, 2, 0, 3, 1};
};
const ToolbarButtonValues kValues;

}  // namespace

QRV_UI_ToolbarButton::QRV_UI_ToolbarButton() = default;

void QRV_UI_ToolbarButton::Initialize_PreOpen() {
    QRV_UI_BaseButton::Initialize_PreOpen();
}

void QRV_UI_ToolbarButton::Initialize_PostOpen() {
    setStyle();
    QRV_UI_BaseButton::Initialize_PostOpen();
}

void QRV_UI_ToolbarButton::setStyle() {
    if (textSize == 0) textSize = kValues.defaultTextSize;
    const Look look = style == kValues.skinlessStyle ? Look::Skinless
                      : style == kValues.gnomeStyle  ? Look::Gnome
                                                     : Look::Leopard;
    const ToolbarButtonLook& l = look == Look::Skinless ? kValues.skinless
                                 : look == Look::Gnome  ? kValues.gnome
                                                        : kValues.leopard;
    if (look == Look::Skinless) {
        sourceImage(nullptr);
        defaultHeight = l.skinlessHeight;
    } else {
        sourceImage(l.skin());
        sourceImageLayout = kValues.layoutStacked;
        resizeMode = kValues.resizeMode;
        // Without its picture the look leaves the default height as it was.
        if (sourceImage()) {
            defaultHeight =
                pf::toInt32(sourceImage()->Height() / static_cast<double>(kValues.frames));
        }
        leftCapWidth = l.sideCap;
        rightCapWidth = l.sideCap;
        topCapHeight = l.topBottomCap;
        bottomCapHeight = l.topBottomCap;
    }
    embossCaptionWhenPressed = true;
    defaultWidth = l.defaultWidth;
    leftCapMenuWidth = l.menuWidth;
    rightCapMenuWidth = l.menuWidth;
    resizeByContentExtraWidth = l.extraWidth;
    resizeByContentExtraHeight = l.extraHeight;
    iconPositionRefX = l.iconRefX;
    iconPositionRefY = l.iconRefY;
    iconPositionOffsetY = l.iconOffsetY;
    if (look != Look::Skinless) initialResize();
    if (icon) {
        captionPositionOffsetY = QRV_UI_ButtonContentLayout::toolbarCaptionOffset(
            look == Look::Gnome, icon->Height(), height(), Graphics()->TextHeight());
    }
}
