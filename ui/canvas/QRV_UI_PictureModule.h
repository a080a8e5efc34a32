#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_Rect.h"

// Stateless drawing helpers of the drawn interface: picture copies, translucent fills, anchored
// text with an optional shadow, anchored and scaled pictures.
//
// Alignment codes (text and pictures): horizontally 2 centres on x, 3 puts the right edge on x,
// any other code the left edge. Vertically 2 centres on y, 3 puts the bottom on y, any other code
// the top; for text the code 0 makes y the baseline of the first line. All arithmetic is in
// doubles; coordinates become whole pixels (toward zero) when handed to the Graphics.
// Transparency: 0.0 opaque, 1.0 invisible (a mask grey of trunc(255 x transparency)).
namespace QRV_UI_PictureModule {

// A new picture of the same size and depth with the same pixels; unless withoutMask, an existing
// mask is copied too. Nil for nil. Without pixel surfaces the copy goes through the drawing
// contexts, with a warning in the console.
pf::Ref<pf::Picture> getPictureCopy(const pf::Ref<pf::Picture>& picture, bool withoutMask);

// A 32-bit picture of the colour whose mask is the transparency's grey everywhere; nil unless
// width and height are both above 0.
pf::Ref<pf::Picture> getPictureWithColorAndAlpha(double width, double height, pf::Color color,
                                                 double transparency);

// The colour at the transparency over the rectangle (x, y, width, height), pixel for pixel as
// getPictureWithColorAndAlpha's picture drawn at (x, y) (whole pixels toward zero); nothing for a
// rectangle below one pixel. No picture is made.
void fillRectWithColorAndAlpha(pf::Graphics& g, double x, double y, double width, double height,
                               pf::Color color, double transparency);
// The same over the rectangle's stored x, y, w, h; nothing for a nil rectangle.
void fillRectWithColorAndAlpha(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& rect, pf::Color color,
                               double transparency);

// The text anchored at (x, y), moved by (dx, dy), in the context's style and colour. When
// shadowColor holds a colour the text is drawn first in it, moved further by (shadowDx,
// shadowDy), and the context's colour is restored. Lines of a text with line ends start at one
// left edge, except with alignH 3, where each line is right-aligned at x on its own.
void drawString(pf::Graphics& g, const pf::String& text, double x, double y, int32_t alignH,
                int32_t alignV, double dx, double dy, const pf::Variant& shadowColor,
                double shadowDx, double shadowDy);

// The whole picture scaled to width x height (nil: the picture's own size), anchored at (x, y)
// and moved by (dx, dy). A nil picture draws nothing.
void drawPicture(pf::Graphics& g, const pf::Ref<pf::Picture>& picture, double x, double y,
                 const pf::Variant& width, const pf::Variant& height, int32_t alignH,
                 int32_t alignV, double dx, double dy);
// The same with x, y, width and height from the rectangle; a nil rectangle stands for the
// picture's own bounds at (0, 0).
void drawPicture(pf::Graphics& g, const pf::Ref<pf::Picture>& picture,
                 const pf::Ref<QRV_UI_Rect>& rect, int32_t alignH, int32_t alignV, double dx,
                 double dy);

}  // namespace QRV_UI_PictureModule
