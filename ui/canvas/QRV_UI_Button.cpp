/*
 * Turns a style number into a look. A table row gives the skin picture and the cap, menu-part,
 * size and margin values, and setStyle copies them into the inherited fields. The owner's
 * Initialize_PostOpen calls setStyle before the base post-open, so the style's fields are already
 * set when the base post-open runs. A skinless row clears the skin and sets only sizes, menu
 * widths and margins; a switch row also makes the button toggle.
 */
#include "ui/canvas/QRV_UI_Button.h"

#include <array>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"

namespace {

// One look: the skin and the fields it sets. A frame-height default height is one eighth of the
// skin's height.
struct ButtonStyle {
    // Returns the skin picture. It is nullptr only in the skinless row, and setStyle returns
    // before it would call it there.
    pf::Ref<pf::Picture> (*skin)();
    int32_t resizeMode;
    // When true, the default height is the skin's height divided by the eight frames, and
    // defaultHeight in the row is not used.
    bool heightFromFrame;
    int32_t defaultHeight;
    int32_t defaultWidth;
    int32_t leftCap, rightCap;
    int32_t leftMenu, rightMenu;
    int32_t topCap, bottomCap;
    int32_t extraWidth, extraHeight;
};

enum class Kind { Skinned, Skinless, Switch };

struct StyleRow {
    Kind kind;
    ButtonStyle look;
};

constexpr int32_t kFrames = 8;
// The layout value that every skinned style writes to sourceImageLayout.
constexpr int32_t kLayoutStacked = 0;

// Style number = index. The skinless row sets only its sizes, menu widths and margins.
const std::array<StyleRow, 10> kStyles = {{
    {Kind::Skinned, {&Button_bg_RoundTextured, 3, false, 23, 120, 7, 7, 22, 22, 7, 7, 12, 4}},
    {Kind::Skinless, {nullptr, 0, false, 23, 120, 0, 0, 20, 20, 0, 0, 12, 4}},
    {Kind::Skinned, {&Button_bg_Plastic, 3, true, 0, 120, 10, 10, 20, 20, 5, 5, 12, 4}},
    {Kind::Skinned, {&Button_bg_RoundTextured, 3, false, 23, 120, 7, 7, 22, 22, 7, 7, 12, 4}},
    {Kind::Skinned, {&Button_bg_Label, 3, true, 0, 120, 11, 11, 20, 20, 8, 8, 12, 4}},
    {Kind::Switch, {&Button_bg_Switch, 1, true, 0, 37, 17, 17, 0, 0, 9, 9, 0, 0}},
    {Kind::Skinned, {&Button_bg_PlasticSquared, 3, true, 0, 120, 3, 3, 16, 16, 2, 2, 12, 4}},
    {Kind::Skinned, {&Button_bg_ActionBarPlastic, 3, true, 0, 25, 3, 3, 16, 16, 2, 2, 12, 4}},
    {Kind::Skinned, {&ButtonPopupMenu_bg_Plastic, 1, true, 0, 120, 10, 20, 20, 20, 5, 5, 12, 4}},
    {Kind::Skinned, {&Button_bg_embossed_white, 3, true, 0, 120, 4, 4, 0, 0, 4, 4, 12, 4}},
}};

}  // namespace

QRV_UI_Button::QRV_UI_Button() = default;

void QRV_UI_Button::Initialize_PreOpen() {
    QRV_UI_BaseButton::Initialize_PreOpen();
}

void QRV_UI_Button::Initialize_PostOpen() {
    setStyle();
    QRV_UI_BaseButton::Initialize_PostOpen();
}

void QRV_UI_Button::setStyle() {
    // A style outside 0..9 leaves every field untouched.
    if (style < 0 || style >= static_cast<int32_t>(kStyles.size())) return;
    const StyleRow& row = kStyles[static_cast<std::size_t>(style)];
    const ButtonStyle& s = row.look;
    // Style 1 clears the skin but keeps the caps, resize mode and layout as they were.
    if (row.kind == Kind::Skinless) {
        sourceImage(nullptr);
        defaultHeight = s.defaultHeight;
        defaultWidth = s.defaultWidth;
        embossCaptionWhenPressed = true;
        leftCapMenuWidth = s.leftMenu;
        rightCapMenuWidth = s.rightMenu;
        resizeByContentExtraWidth = s.extraWidth;
        resizeByContentExtraHeight = s.extraHeight;
        return;
    }
    sourceImage(s.skin());
    sourceImageLayout = kLayoutStacked;
    resizeMode = s.resizeMode;
    // Example: a 184-pixel-high skin with heightFromFrame gives a default height of 184 / 8 = 23.
    if (!s.heightFromFrame) {
        defaultHeight = s.defaultHeight;
    } else if (sourceImage()) {
        // Without its picture the style leaves the default height as it was.
        defaultHeight = pf::toInt32(sourceImage()->Height() / static_cast<double>(kFrames));
    }
    defaultWidth = s.defaultWidth;
    leftCapWidth = s.leftCap;
    rightCapWidth = s.rightCap;
    leftCapMenuWidth = s.leftMenu;
    rightCapMenuWidth = s.rightMenu;
    topCapHeight = s.topCap;
    bottomCapHeight = s.bottomCap;
    // Style 5 only. Because this runs after the owner's open, it overrides any toggleable,
    // menuType, swapPressedState or caption set earlier.
    if (row.kind == Kind::Switch) {
        swapPressedState = true;
        menuType = 0;
        toggleable = true;
        caption(pf::String());
    }
    resizeByContentExtraWidth = s.extraWidth;
    resizeByContentExtraHeight = s.extraHeight;
}
