#include "ui/canvas/QRV_UI_ButtonIconEffects.h"

#include "platform/core/Color.h"
#include "platform/gui/Graphics.h"

#include <cstdint>
#include <unordered_map>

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
    copy->Mask(true)->Graphics()->DrawPicture(icon->Mask(true), 0, 0);
    return copy;
}

// Replaces every pixel of the surface by fn(pixel). Each colour is worked out once; a pixel that
// keeps its colour is not written.
template <class Fn>
void eachPixel(pf::RGBSurface& s, int width, int height, Fn&& fn) {
    std::unordered_map<uint32_t, pf::Color> mapped;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const pf::Color p = s.Pixel(x, y);
            auto it = mapped.find(p.value());
            if (it == mapped.end()) it = mapped.emplace(p.value(), fn(p)).first;
            if (it->second != p) s.setPixel(x, y, it->second);
        }
    }
}

}  // namespace

pf::Ref<pf::Picture> disabledIcon(const pf::Ref<pf::Picture>& icon) {
    pf::Ref<pf::Picture> c = copyOf(icon);
    if (!c) return nullptr;
    eachPixel(*c->RGBSurface(), c->Width(), c->Height(), [](pf::Color p) {
        return pf::HSV(p.Hue(), p.Saturation() - kEffects.disabledSaturationDrop, p.Value());
    });
    eachPixel(*c->Mask(true)->RGBSurface(), c->Width(), c->Height(), [](pf::Color m) {
        return pf::HSV(m.Hue(), m.Saturation(), m.Value() + kEffects.disabledTransparencyRise);
    });
    return c;
}

pf::Ref<pf::Picture> pressedIcon(const pf::Ref<pf::Picture>& icon) {
    pf::Ref<pf::Picture> c = copyOf(icon);
    if (!c) return nullptr;
    eachPixel(*c->RGBSurface(), c->Width(), c->Height(), [](pf::Color p) {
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
        if (x + i < 0 || x + i >= dw) continue;
        for (int j = 0; j < source->Height(); ++j) {
            if (y + j < 0 || y + j >= dh) continue;
            const double vd = dm->Pixel(x + i, y + j).Value();
            const double vs = sm->Pixel(i, j).Value();
            dm->setPixel(x + i, y + j, pf::HSV(0, 0, vd * vs));
        }
    }
}

}  // namespace QRV_UI_ButtonIconEffects
