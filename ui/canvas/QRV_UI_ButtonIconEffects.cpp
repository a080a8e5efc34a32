/*
 * Makes an icon's disabled and pressed variants by copying it with its mask into a new 24-bit
 * picture and mapping each pixel through HSV. It also merges one masked picture into another. Both
 * variant functions answer nil when the icon is nil or the copy cannot be created.
 */
#include "ui/canvas/QRV_UI_ButtonIconEffects.h"

#include "platform/core/Color.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/PixelMap.h"

namespace QRV_UI_ButtonIconEffects {

namespace {

struct Effects {
    int copyDepth = 24;
    double disabledSaturationDrop = 0.1;
    double disabledTransparencyRise = 0.45;
    double pressedValueDrop = 0.2;
};
constexpr Effects kEffects;

// The icon drawn into a new picture of its size, its mask into the new picture's mask.
pf::Ref<pf::Picture> copyOf(const pf::Ref<pf::Picture>& icon) {
    if (!icon) return nullptr;
    pf::Ref<pf::Picture> copy =
        pf::Picture::create(icon->Width(), icon->Height(), kEffects.copyDepth);
    if (!copy) return nullptr;
    copy->Graphics()->DrawPicture(icon, 0, 0);
    // The mask is copied as well, so the icon's transparency carries into the variants and the
    // disabled look can raise it.
    copy->Mask(true)->Graphics()->DrawPicture(icon->Mask(true), 0, 0);
    return copy;
}

}  // namespace

pf::Ref<pf::Picture> disabledIcon(const pf::Ref<pf::Picture>& icon) {
    pf::Ref<pf::Picture> c = copyOf(icon);
    if (!c) return nullptr;
    pf::PixelMap::apply(*c, [](pf::Color p) {
        return pf::HSV(p.Hue(), p.Saturation() - kEffects.disabledSaturationDrop, p.Value());
    });
    // Raising the mask value makes the icon more transparent: an opaque 0 becomes 0.45.
    pf::PixelMap::apply(*c->Mask(true), [](pf::Color m) {
        return pf::HSV(m.Hue(), m.Saturation(), m.Value() + kEffects.disabledTransparencyRise);
    });
    return c;
}

pf::Ref<pf::Picture> pressedIcon(const pf::Ref<pf::Picture>& icon) {
    pf::Ref<pf::Picture> c = copyOf(icon);
    if (!c) return nullptr;
    pf::PixelMap::apply(*c, [](pf::Color p) {
        return pf::HSV(p.Hue(), p.Saturation(), p.Value() - kEffects.pressedValueDrop);
    });
    return c;
}

void mergeWithMask(const pf::Ref<pf::Picture>& destination, int x, int y,
                   const pf::Ref<pf::Picture>& source) {
    destination->Graphics()->DrawPicture(source, x, y);
    pf::Ref<pf::Graphics> dm = destination->Mask(true)->Graphics();
    pf::Ref<pf::Graphics> sm = source->Mask(true)->Graphics();
    const int dw = destination->Width();
    const int dh = destination->Height();
    for (int i = 0; i < source->Width(); ++i) {
        // Source pixels that would land outside the destination are skipped on both axes, so the
        // mask is never read or written out of range.
        if (x + i < 0 || x + i >= dw) continue;
        for (int j = 0; j < source->Height(); ++j) {
            if (y + j < 0 || y + j >= dh) continue;
            const double vd = dm->Pixel(x + i, y + j).Value();
            const double vs = sm->Pixel(i, j).Value();
            // Multiplying transparencies makes the result opaque wherever either picture is
            // opaque. Example: 0.5 and 0.4 give 0.2.
            dm->setPixel(x + i, y + j, pf::HSV(0, 0, vd * vs));
        }
    }
}

}  // namespace QRV_UI_ButtonIconEffects
