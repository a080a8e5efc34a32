/*
 * Pure arithmetic for a skinned button's layout. contentBox measures the caption with any
 * caption-bound icon and centres it beside the menu part. iconPosition and captionPosition place
 * their items from that box, and their one-argument forms compute the box themselves.
 * indicatorPiece picks a row of the indicator strip and its destination, and the width, height,
 * colour and toolbar helpers derive the remaining values from the same constants table.
 */
#include "ui/canvas/QRV_UI_ButtonContentLayout.h"

#include <algorithm>

#include "platform/core/Number.h"

namespace QRV_UI_ButtonContentLayout {

namespace {

struct Values {
    // Added before a vertical position is truncated, so that a half pixel moves down.
    double halfPixelDown = 0.6;
    int menuPartLeft = 2;
    int menuPartRight = 3;
    int refCentred = 0;
    int refStart = 1;
    int refEnd = 2;
    int refBefore = 3;
    int refAfter = 4;
    int dimming = 127;
    int embossGrey = 90;
    int embossDrop = 1;
    int indicatorRows = 6;
    int indicatorMargin = 5;
    // Size correction of the indicator by size 0, 1, 2 (0 for any other size).
    int sizeCorrection[3] = {1, 2, 0};
    int indicatorCentred = 0;
    int indicatorTop = 1;
    int indicatorBottom = 2;
    int wholeButtonMenu = 1;
    int gnomeExtraRaise = 1;
};
constexpr Values kValues;

int trunc(double v) {
    return pf::toInt32(v);
}

// Content and centred or end-aligned icons start after a left menu part; a right menu part only
// narrows the available width.
int leftMenuShift(const MenuPart& menu) {
    return menu.type == kValues.menuPartLeft ? menu.leftWidth : 0;
}

int menuPartWidth(const MenuPart& menu) {
    if (menu.type == kValues.menuPartLeft) return menu.leftWidth;
    if (menu.type == kValues.menuPartRight) return menu.rightWidth;
    return 0;
}

int centredDown(double free) {
    return trunc(free / 2 + kValues.halfPixelDown);
}

// The icon on one axis by a code other than 3 and 4.
int iconAlong(int ref, int space, int extent, bool vertical) {
    if (ref == kValues.refCentred) {
        return vertical ? centredDown(space - extent) : trunc((space - extent) / 2.0);
    }
    if (ref == kValues.refEnd) return space - extent;
    return 0;
}

// The caption alone and the icon bound to it.
Box contentSize(const Content& c) {
    Box b;
    b.w = trunc(c.textWidth);
    b.h = c.textHeight;
    if (c.hasIcon && boundToCaption(c.iconRefX)) {
        b.w += c.iconWidth;
        if (!boundToCaption(c.iconRefY)) b.h = std::max(b.h, c.iconHeight);
    }
    if (c.hasIcon && boundToCaption(c.iconRefY)) {
        b.h += c.iconHeight;
        if (!boundToCaption(c.iconRefX)) b.w = std::max(b.w, c.iconWidth);
    }
    return b;
}

}  // namespace

bool boundToCaption(int iconRef) {
    return iconRef == kValues.refBefore || iconRef == kValues.refAfter;
}

int availableWidth(int width, const MenuPart& menu) {
    return width - menuPartWidth(menu);
}

Box contentBox(const Content& c) {
    Box b = contentSize(c);
    // Example: width 100, right menu part 20, box width 56: (80 - 56) / 2 = 12, with no left
    // shift.
    b.x = trunc((availableWidth(c.width, c.menu) - b.w) / 2.0) + leftMenuShift(c.menu);
    b.y = centredDown(c.height - b.h);
    return b;
}

Point iconPosition(const Content& c) {
    return iconPosition(c, contentBox(c));
}

Point iconPosition(const Content& c, const Box& box) {
    Point p;
    p.x = iconAlong(c.iconRefX, availableWidth(c.width, c.menu), c.iconWidth, false) +
          leftMenuShift(c.menu);
    p.y = iconAlong(c.iconRefY, c.height, c.iconHeight, true);
    // The bound codes override the axis values from iconAlong and take the content box's edges
    // instead.
    if (boundToCaption(c.iconRefX) || boundToCaption(c.iconRefY)) {
        if (c.iconRefX == kValues.refBefore) p.x = box.x;
        if (c.iconRefX == kValues.refAfter) p.x = box.x + box.w - c.iconWidth;
        if (c.iconRefY == kValues.refBefore) p.y = box.y;
        if (c.iconRefY == kValues.refAfter) p.y = box.y + box.h - c.iconHeight;
    }
    return {p.x + c.iconOffsetX, p.y + c.iconOffsetY};
}

Point captionPosition(const Content& c) {
    return captionPosition(c, contentBox(c));
}

Point captionPosition(const Content& c, const Box& box) {
    int tx = box.x;
    int ty = box.y;
    // Without an icon the box is the caption alone, so its top-left is used as is.
    if (c.hasIcon) {
        if (c.iconRefX == kValues.refBefore) tx = box.x + c.iconWidth;
        if (c.iconRefY == kValues.refBefore) ty = box.y + c.iconHeight;
        if (boundToCaption(c.iconRefX) && !boundToCaption(c.iconRefY)) {
            // With the icon only beside the caption, the caption is centred vertically in the box.
            // Example: box height 16 and text height 14 move it down by 1.
            ty = trunc(ty + box.h / 2.0 - c.textHeight / 2.0);
        }
        if (boundToCaption(c.iconRefY) && !boundToCaption(c.iconRefX)) {
            tx = trunc(tx + box.w / 2.0 - c.textWidth / 2);
        }
    }
    // The baseline lies textAscent - 1 below the caption's top.
    return {tx + c.captionOffsetX, ty + c.textAscent - 1 + c.captionOffsetY};
}

pf::Color captionColor(pf::Color textColor, bool looksEnabled) {
    if (looksEnabled) return textColor;
    // Example: a black caption is drawn at 127, 127, 127 when the button does not look enabled.
    return pf::RGB(textColor.Red() + kValues.dimming, textColor.Green() + kValues.dimming,
                   textColor.Blue() + kValues.dimming);
}

pf::Color embossColor() {
    return pf::RGB(kValues.embossGrey, kValues.embossGrey, kValues.embossGrey);
}

int embossDrop() {
    return kValues.embossDrop;
}

IndicatorPiece indicatorPiece(const Indicator& m) {
    IndicatorPiece piece;
    const double r = static_cast<double>(m.pictureHeight) / kValues.indicatorRows;
    // Each size has a normal row followed by a dimmed row: size 1 dimmed takes row 3.
    const int row = 2 * m.size + (m.dimmed ? 1 : 0);
    const int rowHeight = trunc(r);
    // No menu part, an empty strip, rows under a pixel high, or a size outside 0..2 leaves draw
    // false.
    if (m.menu.type <= 0 || m.pictureWidth < 1 || rowHeight < 1 || row < 0 ||
        row >= kValues.indicatorRows) {
        return piece;
    }
    const int c = m.size >= 0 && m.size < 3 ? kValues.sizeCorrection[m.size] : 0;
    int x = 0;
    if (m.menu.type == kValues.wholeButtonMenu) {
        // For a whole-button menu, the indicator sits 5 pixels in from the right edge, shifted by
        // the size correction.
        x = m.width - m.pictureWidth - kValues.indicatorMargin + c;
    } else if (m.menu.type == kValues.menuPartLeft) {
        // A left part centres the indicator in it plus one pixel; a right part centres it in the
        // right-most rightWidth pixels.
        x = trunc((m.menu.leftWidth - m.pictureWidth) / 2.0 + 1);
    } else if (m.menu.type == kValues.menuPartRight) {
        x = trunc((m.width - m.menu.rightWidth) + (m.menu.rightWidth - m.pictureWidth) / 2.0);
    }
    int y = 0;
    if (m.position == kValues.indicatorCentred) {
        y = trunc((m.height - r) / 2 + kValues.halfPixelDown);
    } else if (m.position == kValues.indicatorTop) {
        y = kValues.indicatorMargin - c;
    } else if (m.position == kValues.indicatorBottom) {
        y = trunc(m.height - r - kValues.indicatorMargin + c);
    }
    piece.draw = true;
    // Example: a 36-pixel strip gives rows 6 pixels high, and row 3 starts at y 18.
    piece.source = {0, trunc(r * row), m.pictureWidth, rowHeight};
    piece.destination = {x + m.offsetX, y + m.offsetY, m.pictureWidth, rowHeight};
    return piece;
}

int widthByContent(const Box& content, const MenuPart& menu, int extraWidth) {
    return content.w + menuPartWidth(menu) + extraWidth;
}

int heightByContent(const Box& content, int extraHeight) {
    return content.h + extraHeight;
}

// Example: icon 32, button 56, text 14. The non-Gnome form truncates at each step: -16, then 12,
// then 5. The Gnome form truncates once and raises one pixel more: -16 + 28 - 7 - 1 = 4.
int toolbarCaptionOffset(bool gnomeLook, int iconHeight, int buttonHeight, int textHeight) {
    if (gnomeLook) {
        return trunc(-iconHeight / 2.0 + buttonHeight / 2.0 - textHeight / 2.0 -
                     kValues.gnomeExtraRaise);
    }
    const int a = trunc(-iconHeight / 2.0);
    const int b = trunc(a + buttonHeight / 2.0);
    return trunc(b - textHeight / 2.0);
}

}  // namespace QRV_UI_ButtonContentLayout
