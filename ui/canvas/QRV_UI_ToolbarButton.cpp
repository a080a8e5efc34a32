/*
 * Applies one of three looks to a toolbar button, and draws the skinned frame with the value-on
 * line recessed under the caption. setStyle runs after the owner's open, through
 * Initialize_PostOpen and before the base class's post-open hook; it copies the chosen look's row
 * of kValues into the button's fields. drawBackground asks lineUnderCaption whether the line meets
 * the caption and where. It then gets a copy of the frame from withLineRecessed and paints the
 * frame in pieces through drawWithin, so that only the strip under the caption comes from the
 * copy.
 */
#include "ui/canvas/QRV_UI_ToolbarButton.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_ButtonContentLayout.h"

namespace {

enum class Look { Leopard, Skinless, Gnome };

// One look. A skinned look's default height is one eighth of its skin's height.
struct ToolbarButtonLook {
    // This is null for the skinless look, and setStyle calls it only for the skinned looks.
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
    // The skin's line that gives way under the caption in the value-on frames (see the header).
    int32_t onLineFromBottom;
};

// The look rows are aggregate-initialized in the field order of ToolbarButtonLook. The last field,
// onLineFromBottom, is 3 only in Leopard, so only that look recesses its line.
struct ToolbarButtonValues {
    int32_t defaultTextSize = 11;
    int32_t skinlessStyle = 1;
    int32_t gnomeStyle = 300;
    // The skin stacks this many frames, so a skin 400 pixels tall gives a default height of 50.
    int32_t frames = 8;
    int32_t layoutStacked = 0;
    int32_t resizeMode = 3;
    // The frames of the value on: normal, disabled, over and pressed.
    int32_t firstOnState = 5;
    int32_t lastOnState = 8;
    // Columns either side of the caption's advance where the line gives way too: a glyph's
    // anti-aliased edge may reach two pixels past its advance, and keeps a pixel of ground beyond.
    int32_t clearance = 3;
    ToolbarButtonLook leopard{&ToolbarButton_bg_Leopard, 0, 120, 5, 16, 6, 12, 0, 0, 3, -1, 3};
    ToolbarButtonLook skinless{nullptr, 48, 120, 0, 16, 0, 12, 0, 0, 3, -1, 0};
    ToolbarButtonLook gnome{&ToolbarButton_bg_Gnome, 0, 80, 4, 20, 6, 12, 2, 0, 3, 1, 0};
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
    // A textSize of 0 means unset and becomes 11.
    if (textSize == 0) textSize = kValues.defaultTextSize;
    const Look look = style == kValues.skinlessStyle ? Look::Skinless
                      : style == kValues.gnomeStyle  ? Look::Gnome
                                                     : Look::Leopard;
    const ToolbarButtonLook& l = look == Look::Skinless ? kValues.skinless
                                 : look == Look::Gnome  ? kValues.gnome
                                                        : kValues.leopard;
    // The skinless look sets no caps, so the button keeps whatever cap sizes it already had.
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
    onLineFromBottom = l.onLineFromBottom;
    // This resize comes before the caption offset is computed, so the offset reads the height
    // after the initial sizing.
    if (look != Look::Skinless) initialResize();
    if (icon) {
        captionPositionOffsetY = QRV_UI_ButtonContentLayout::toolbarCaptionOffset(
            look == Look::Gnome, icon->Height(), height(), Graphics()->TextHeight());
    }
}

void QRV_UI_ToolbarButton::drawBackground(pf::Graphics& g, const pf::Ref<pf::Picture>& picture,
                                          int32_t top, int32_t left, int32_t right,
                                          int32_t bottom) {
    // When from lies past to there is no line; in that case, or when the copy fails, the plain
    // frame is drawn.
    const LineUnderCaption line = lineUnderCaption(g, picture, left, right, bottom);
    const pf::Ref<pf::Picture> recessed =
        line.from <= line.to ? withLineRecessed(picture, left, right) : nullptr;
    if (!recessed) {
        QRV_UI_BaseButton::drawBackground(g, picture, top, left, right, bottom);
        return;
    }
    // The frame everywhere but on the line's row under the caption; the recessed frame there.
    const int32_t w = g.Width(), h = g.Height();
    // For example, with w 120, h 50, y 47, from 37 and to 82, the pieces are rows 0 to 46, rows 48
    // to 49, and columns 0 to 36 and 83 to 119 of row 47. The strip is columns 37 to 82 of row 47.
    // A piece with no width or no height is skipped in drawWithin.
    const std::array<Area, 4> around{{{0, 0, w, line.y},
                                      {0, line.y + 1, w, h - line.y - 1},
                                      {0, line.y, line.from, 1},
                                      {line.to + 1, line.y, w - line.to - 1, 1}}};
    for (const Area& a : around)
        drawWithin(g, a, picture, top, left, right, bottom);
    drawWithin(g, {line.from, line.y, line.to - line.from + 1, 1}, recessed, top, left, right,
               bottom);
}

QRV_UI_ToolbarButton::LineUnderCaption QRV_UI_ToolbarButton::lineUnderCaption(
    pf::Graphics& g, const pf::Ref<pf::Picture>& frame, int32_t left, int32_t right,
    int32_t bottom) {
    const int32_t state = currentState();
    // The line must lie within the bottom cap, between 1 and bottom rows up. Only states 5 to 8,
    // the value-on frames, recess it.
    if (!frame || onLineFromBottom < 1 || onLineFromBottom > bottom || caption().isEmpty() ||
        state < kValues.firstOnState || state > kValues.lastOnState) {
        return {};
    }
    // The bottom cap lies at its own height along the bottom of the button.
    const int32_t y = g.Height() - onLineFromBottom;
    const QRV_UI_ButtonContentLayout::Point at = captionAt(g);
    const int32_t captionTop = at.y - g.TextAscent();
    const int32_t textWidth = pf::toInt32(std::ceil(g.StringWidth(caption())));
    if (y < captionTop || y >= captionTop + g.StringHeight(caption(), textWidth + 1)) return {};
    // The columns reach three past each end of the advance but stay between the side caps. For
    // example, at.x 40, textWidth 40, w 120 and caps of 5 give 37 to 82, while at.x 4 would start
    // at 5.
    return {y, std::max(left, at.x - kValues.clearance),
            std::min(g.Width() - right - 1, at.x + textWidth - 1 + kValues.clearance)};
}

pf::Ref<pf::Picture> QRV_UI_ToolbarButton::withLineRecessed(const pf::Ref<pf::Picture>& frame,
                                                            int32_t left, int32_t right) {
    pf::Ref<pf::Picture> mask = frame->Mask(false);
    pf::Ref<pf::Picture> copy = pf::Picture::create(frame->Width(), frame->Height());
    if (!mask || !copy) return nullptr;
    copy->RGBSurface()->setPixels(*frame->RGBSurface());
    copy->Mask(true)->RGBSurface()->setPixels(*mask->RGBSurface());
    const int32_t row = frame->Height() - onLineFromBottom;
    // The colour plane and the mask get the same change, so the recessed row also keeps the
    // transparency of the row above it.
    for (const pf::Ref<pf::Picture>& plane : {copy, copy->Mask(true)}) {
        pf::Ref<pf::RGBSurface> pixels = plane->RGBSurface();
        // Only the columns between the side caps change; the caps keep their own line.
        for (int32_t x = left; x < frame->Width() - right; ++x)
            pixels->setPixel(x, row, pixels->Pixel(x, row - 1));
    }
    return copy;
}

void QRV_UI_ToolbarButton::drawWithin(pf::Graphics& g, const Area& area,
                                      const pf::Ref<pf::Picture>& picture, int32_t top,
                                      int32_t left, int32_t right, int32_t bottom) {
    if (area.w < 1 || area.h < 1) return;
    // A context of the button's size that draws only within the area.
    pf::Ref<pf::Graphics> within =
        g.Clip(area.x, area.y, area.w, area.h)->Clip(-area.x, -area.y, g.Width(), g.Height());
    QRV_UI_BaseButton::drawBackground(*within, picture, top, left, right, bottom);
}
