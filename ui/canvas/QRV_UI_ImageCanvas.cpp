/*
 * Draws a skin picture as nine pieces, then hands the same Graphics to the owner. The constructor
 * connects the size-managed canvas's paint to Event_paint, which calls draw and then raises this
 * class's paint. draw turns the old renderer on only around drawBackground. drawBackground sizes
 * the centre from resizeMode, scaleFactor and resizeLimit, places the whole skin by the alignment
 * fields, and issues up to nine DrawPicture calls, each mapping one region of the picture onto one
 * region of g.
 */
#include "ui/canvas/QRV_UI_ImageCanvas.h"

#include "platform/core/Number.h"

namespace {

// kStretchBoth has no case of its own and takes the switch's default, tW x tH.
enum ResizeMode : int32_t {
    kNatural = 0,
    kStretchH = 1,
    kStretchV = 2,
    kStretchBoth = 3,
    kFillWidth = 4,
    kFillHeight = 5,
    kFit = 6
};
// Any other resizeLimit value, 0 included, applies no limit.
enum ResizeLimit : int32_t { kNoLarger = 1, kNoSmaller = 2 };
// placed treats any value other than kCentred and kEnd as kStart.
enum ImageAlign : int32_t { kCentred = 0, kStart = 1, kEnd = 2 };

// Where a skin of `drawn` pixels starts in an area of `area` pixels.
int32_t placed(int32_t area, int32_t drawn, int32_t align) {
    // Centring halves the leftover space and truncates: area 101 and drawn 40 give 30. A skin
    // larger than the area starts before 0.
    if (align == kCentred) return pf::toInt32((area - drawn) / 2.0);
    if (align == kEnd) return area - drawn;
    return 0;
}

}  // namespace

QRV_UI_ImageCanvas::QRV_UI_ImageCanvas() {
    // Connects the size-managed canvas's paint to Event_paint, so owners handle this class's own
    // paint event.
    QRV_UI_SizeManagedCanvas::paint.seal(
        [this](pf::Graphics& g) { QRV_UI_ImageCanvas::Event_paint(g); });
}

void QRV_UI_ImageCanvas::Event_paint(pf::Graphics& g) {
    draw(g);
    paint.raise(g);
}

void QRV_UI_ImageCanvas::draw(pf::Graphics& g) {
    // Saving the setting confines the old renderer to the skin, so what the owner paints
    // afterwards uses the caller's setting.
    const bool oldRenderer = g.UseOldRenderer();
    g.setUseOldRenderer(true);
    drawBackground(g, sourceImage, topCapHeight, leftCapWidth, rightCapWidth, bottomCapHeight);
    g.setUseOldRenderer(oldRenderer);
}

void QRV_UI_ImageCanvas::redraw() {
    QRV_UI_WindowsNoFlickerCanvas::Refresh(false);
}

void QRV_UI_ImageCanvas::drawBackground(pf::Graphics& g, const pf::Ref<pf::Picture>& picture,
                                        int32_t top, int32_t left, int32_t right, int32_t bottom) {
    if (!picture) return;
    const int32_t pw = picture->Width();
    const int32_t ph = picture->Height();
    // sW and sH are the picture's stretchable centre; sR and sB are the source x and y where the
    // right and bottom caps start.
    const int32_t sW = pw - left - right;
    const int32_t sH = ph - top - bottom;
    // A picture smaller than its caps cannot be cut.
    if (sW < 0 || sH < 0) return;
    const int32_t sR = pw - right;
    const int32_t sB = ph - bottom;
    // tW and tH are what the drawing area leaves for the centre; they are negative when the caps
    // alone are larger than the area.
    const int32_t tW = g.Width() - left - right;
    const int32_t tH = g.Height() - top - bottom;

    int32_t mode = resizeMode;
    // Fit picks the axis with the smaller scale. With tW 200, tH 100 and sW 50, sH 50 the scales
    // are 4 and 2, so kFillHeight gives a 100 x 100 centre.
    if (mode == kFit) {
        if (sW == 0 || sH == 0) return;
        mode =
            static_cast<double>(tW) / sW < static_cast<double>(tH) / sH ? kFillWidth : kFillHeight;
    }
    // These defaults serve kStretchBoth and unknown modes.
    int32_t cW = tW;
    int32_t cH = tH;
    switch (mode) {
        case kNatural:
            cW = sW, cH = sH;
            break;
        case kStretchH:
            cW = tW, cH = sH;
            break;
        case kStretchV:
            cW = sW, cH = tH;
            break;
        case kFillWidth:
            if (sW == 0) return;
            // The width fills and the height keeps the proportion: sW 40, sH 20 and tW 100 give cH
            // 50.
            cW = tW, cH = pf::toInt32(sH * (static_cast<double>(tW) / sW));
            break;
        case kFillHeight:
            if (sH == 0) return;
            cW = pf::toInt32(sW * (static_cast<double>(tH) / sH)), cH = tH;
            break;
        default:
            break;
    }
    // Scaling comes after the mode and applies to the centre only; the caps keep their size.
    if (scaleFactor != 1.0) {
        cW = pf::toInt32(cW * scaleFactor);
        cH = pf::toInt32(cH * scaleFactor);
    }
    // Each axis compares the whole skin, caps included, with the picture. It falls back to the
    // natural centre on an axis that breaks the limit.
    if (resizeLimit == kNoLarger) {
        if (left + cW + right > pw) cW = sW;
        if (top + cH + bottom > ph) cH = sH;
    } else if (resizeLimit == kNoSmaller) {
        if (left + cW + right < pw) cW = sW;
        if (top + cH + bottom < ph) cH = sH;
    }
    // Placement measures the whole skin, caps included, against the whole graphics.
    const int32_t x0 = placed(g.Width(), left + cW + right, imageAlignH);
    const int32_t y0 = placed(g.Height(), top + cH + bottom, imageAlignV);
    // xR and yB are where the right and bottom caps begin on the destination.
    const int32_t xR = x0 + left + cW;
    const int32_t yB = y0 + top + cH;

    // Destination first, then source (x, y, width, height each).
    const auto piece = [&](bool when, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx,
                           int32_t sy, int32_t sw, int32_t sh) {
        if (when) g.DrawPicture(picture, dx, dy, dw, dh, sx, sy, sw, sh);
    };
    // A corner or edge is skipped when a cap or the centre extent on its axis is zero. The centre
    // piece is always issued.
    piece(top > 0 && left > 0, x0, y0, left, top, 0, 0, left, top);
    piece(top > 0 && cW > 0, x0 + left, y0, cW, top, left, 0, sW, top);
    piece(top > 0 && right > 0, xR, y0, right, top, sR, 0, right, top);
    piece(left > 0 && cH > 0, x0, y0 + top, left, cH, 0, top, left, sH);
    piece(true, x0 + left, y0 + top, cW, cH, left, top, sW, sH);
    piece(right > 0 && cH > 0, xR, y0 + top, right, cH, sR, top, right, sH);
    piece(bottom > 0 && left > 0, x0, yB, left, bottom, 0, sB, left, bottom);
    piece(bottom > 0 && cW > 0, x0 + left, yB, cW, bottom, left, sB, sW, bottom);
    piece(bottom > 0 && right > 0, xR, yB, right, bottom, sR, sB, right, bottom);
}
