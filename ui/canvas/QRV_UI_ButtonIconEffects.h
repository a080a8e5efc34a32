#pragma once

#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

// The icon variants of the skinned buttons, worked on the pictures' pixels, each colour once. A
// mask grey is the pixel's transparency (0 opaque, 1 transparent). Hue, saturation and
// value outside 0..1 are clamped by the colour constructor.
namespace QRV_UI_ButtonIconEffects {

// A 24-bit copy of the icon, its saturation lowered by 0.1 and its transparency raised by 0.45.
// Nil for nil.
pf::Ref<pf::Picture> disabledIcon(const pf::Ref<pf::Picture>& icon);

// A 24-bit copy of the icon, its value lowered by 0.2, its mask as it was. Nil for nil.
pf::Ref<pf::Picture> pressedIcon(const pf::Ref<pf::Picture>& icon);

// Draws the source into the destination at (x, y); where the source lies inside the destination,
// the destination's transparency becomes the product of both transparencies.
void mergeWithMask(const pf::Ref<pf::Picture>& destination, int x, int y,
                   const pf::Ref<pf::Picture>& source);

}  // namespace QRV_UI_ButtonIconEffects
