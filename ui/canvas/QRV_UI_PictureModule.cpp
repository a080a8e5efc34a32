/*
 * Implements the stateless drawing helpers declared in the header. Picture copies go surface to
 * surface when both pictures have pixel surfaces, and otherwise fall back to per-pixel reads and
 * writes through the drawing contexts. Translucent fills put the colour in the picture and the
 * transparency as one grey over its mask. Text and pictures are positioned by the shared anchored
 * rule. No state is kept between calls beyond the constant values.
 */
#include "ui/canvas/QRV_UI_PictureModule.h"

#include <algorithm>
#include <vector>

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"

namespace QRV_UI_PictureModule {

namespace {

struct PictureModuleValues {
    const char* slowCopyWarning =
        "Warning: using slow method for copy picture in QRV_UI_PictureModule (Linux bug "
        "walkaround or depth <16)";
    // Depth of the translucent fill pictures, which carry a mask.
    int translucentDepth = 32;
    // Transparency in 0..1 times this gives the mask grey.
    double greyScale = 255.0;
};
const PictureModuleValues kValues;

// kBaseline matters only to the vertical placement of text; any code other than kCentre and kEnd
// acts as the start edge.
enum Align : int32_t { kBaseline = 0, kCentre = 2, kEnd = 3 };

// Copies every pixel of one plane into another of the same size.
template <class Source, class Target>
void copyPixels(Source& from, Target& to, int width, int height) {
    // Goes column by column through Pixel and setPixel; this is the slow path.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            to.setPixel(x, y, from.Pixel(x, y));
    }
}

// By the surfaces when both exist, else through the drawing contexts (false).
bool copyPlane(pf::Picture& from, pf::Picture& to, int width, int height) {
    pf::Ref<pf::RGBSurface> src = from.RGBSurface();
    pf::Ref<pf::RGBSurface> dst = to.RGBSurface();
    // A setPixels call that returns false also drops to the per-pixel copy.
    if (src && dst && dst->setPixels(*src)) return true;
    copyPixels(*from.Graphics(), *to.Graphics(), width, height);
    return false;
}

double anchored(double at, double extent, int32_t align) {
    // At 100 with extent 40, kEnd gives 60 and kCentre gives 80; any other code returns at
    // unchanged.
    if (align == kEnd) return at - extent;
    if (align == kCentre) return at - extent / 2;
    return at;
}

}  // namespace

pf::Ref<pf::Picture> getPictureCopy(const pf::Ref<pf::Picture>& picture, bool withoutMask) {
    if (!picture) return nullptr;
    const int width = picture->Width();
    const int height = picture->Height();
    pf::Ref<pf::Picture> copy = pf::Picture::create(width, height, picture->Depth());
    if (!copy) return nullptr;
    // fast is decided from the two colour surfaces and reused below to choose how the mask is
    // copied.
    const bool fast = picture->RGBSurface() && copy->RGBSurface();
    if (!fast) QRV_Debug()->logMessage(kValues.slowCopyWarning);
    // copyPlane tries the surfaces first and falls back on its own.
    copyPlane(*picture, *copy, width, height);
    if (!withoutMask) {
        // A source whose Mask(false) is nil leaves the copy without a mask.
        if (pf::Ref<pf::Picture> mask = picture->Mask(false)) {
            pf::Ref<pf::Picture> copyMask = copy->Mask(true);
            if (fast) {
                copyMask->RGBSurface()->setPixels(*mask->RGBSurface());
            } else {
                copyPixels(*mask->Graphics(), *copyMask->Graphics(), width, height);
            }
        }
    }
    return copy;
}

pf::Ref<pf::Picture> getPictureWithColorAndAlpha(double width, double height, pf::Color color,
                                                 double transparency) {
    if (!(width > 0 && height > 0)) return nullptr;
    pf::Ref<pf::Picture> p =
        pf::Picture::create(pf::toInt32(width), pf::toInt32(height), kValues.translucentDepth);
    if (!p) return nullptr;
    pf::Ref<pf::Graphics> g = p->Graphics();
    g->setForeColor(color);
    g->FillRect(0, 0, p->Width(), p->Height());
    // Transparency 0.5 gives grey 127 and 1.0 gives 255.
    const int grey = pf::toInt32(transparency * kValues.greyScale);
    pf::Ref<pf::Picture> mask = p->Mask(true);
    pf::Ref<pf::Graphics> mg = mask->Graphics();
    // One grey covers the whole mask, so every pixel shares the same transparency.
    mg->setForeColor(pf::RGB(grey, grey, grey));
    mg->FillRect(0, 0, p->Width(), p->Height());
    return p;
}

void fillRectWithColorAndAlpha(pf::Graphics& g, double x, double y, double width, double height,
                               pf::Color color, double transparency) {
    // What drawing getPictureWithColorAndAlpha's picture at the corner gives, without the picture.
    if (!(width > 0 && height > 0)) return;
    const int w = pf::toInt32(width), h = pf::toInt32(height);
    // A width or height below one whole pixel, such as 0.6, passes the first test but draws
    // nothing.
    if (w < 1 || h < 1) return;
    g.FillRectTranslucent(pf::toInt32(x), pf::toInt32(y), w, h, color,
                          pf::toInt32(transparency * kValues.greyScale));
}

void fillRectWithColorAndAlpha(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& rect, pf::Color color,
                               double transparency) {
    if (!rect) return;
    fillRectWithColorAndAlpha(g, rect->x, rect->y, rect->w, rect->h, color, transparency);
}

void drawString(pf::Graphics& g, const pf::String& text, double x, double y, int32_t alignH,
                int32_t alignV, double dx, double dy, const pf::Variant& shadowColor,
                double shadowDx, double shadowDy) {
    double width = 0;
    int lines = 1;
    // When InStr finds no line end (0), the width is the whole text's.
    if (pf::InStr(text, pf::EndOfLine()) == 0) {
        width = g.StringWidth(text);
    } else {
        const std::vector<pf::String> pieces = pf::Split(text, pf::EndOfLine());
        // The block is as wide as its widest line, so every line shares one left edge.
        for (const pf::String& piece : pieces)
            width = std::max(width, g.StringWidth(piece));
        lines = static_cast<int>(pieces.size());
        // Right alignment recurses once per line. Each line's y is y + i x TextHeight, and alignV
        // then applies to that single line.
        if (alignH == kEnd) {
            // Each line right-aligned at x on its own, one line height under the last.
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                drawString(g, pieces[i], x, y + static_cast<double>(i) * g.TextHeight(), alignH,
                           alignV, dx, dy, shadowColor, shadowDx, shadowDy);
            }
            return;
        }
    }
    const double x0 = anchored(x, width, alignH);
    double y0 = y;
    // For codes other than baseline, y first moves down by the ascent to the first baseline. kEnd
    // then lifts it by the block height and kCentre by half of it. For example, TextHeight 12,
    // ascent 9 and 2 lines centred at y 50 give 50 + 9 - 12 = 47.
    if (alignV != kBaseline) {
        const int block = g.TextHeight() * lines;
        y0 = y + g.TextAscent();
        if (alignV == kEnd) y0 -= block;
        if (alignV == kCentre) y0 -= block / 2.0;
    }
    // The shadow is drawn first so the text lies over it, and the caller's colour is back before
    // the text itself is drawn.
    if (shadowColor.type() == pf::Variant::Type::Color) {
        const pf::Color before = g.ForeColor();
        g.setForeColor(shadowColor.ColorValue());
        g.DrawString(text, pf::toInt32(x0 + dx + shadowDx), pf::toInt32(y0 + dy + shadowDy));
        g.setForeColor(before);
    }
    g.DrawString(text, pf::toInt32(x0 + dx), pf::toInt32(y0 + dy));
}

void drawPicture(pf::Graphics& g, const pf::Ref<pf::Picture>& picture, double x, double y,
                 const pf::Variant& width, const pf::Variant& height, int32_t alignH,
                 int32_t alignV, double dx, double dy) {
    if (!picture) return;
    // A nil width or height takes the picture's own; the whole source picture is scaled into w x
    // h.
    const double w = width.IsNil() ? picture->Width() : width.DoubleValue();
    const double h = height.IsNil() ? picture->Height() : height.DoubleValue();
    const double x0 = anchored(x, w, alignH);
    const double y0 = anchored(y, h, alignV);
    g.DrawPicture(picture, pf::toInt32(x0 + dx), pf::toInt32(y0 + dy), pf::toInt32(w),
                  pf::toInt32(h), 0, 0, picture->Width(), picture->Height());
}

void drawPicture(pf::Graphics& g, const pf::Ref<pf::Picture>& picture,
                 const pf::Ref<QRV_UI_Rect>& rect, int32_t alignH, int32_t alignV, double dx,
                 double dy) {
    if (!picture) return;
    if (!rect) {
        // A nil rectangle stands for the picture's own size at the origin, still aligned and moved
        // by (dx, dy).
        drawPicture(g, picture, 0, 0, static_cast<double>(picture->Width()),
                    static_cast<double>(picture->Height()), alignH, alignV, dx, dy);
        return;
    }
    drawPicture(g, picture, rect->x, rect->y, rect->w, rect->h, alignH, alignV, dx, dy);
}

}  // namespace QRV_UI_PictureModule
