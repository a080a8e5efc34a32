#pragma once

#include "platform/core/Color.h"

// Where a skinned button puts its caption, icon and menu indicator, computed from the button's
// fields and its measured caption. Reals become pixels toward zero; a vertical position whose
// remainder is one half moves one pixel down.
namespace QRV_UI_ButtonContentLayout {

// Menu parts: 2 at the left edge, 3 at the right edge.
struct MenuPart {
    int type = 0;
    int leftWidth = 0;
    int rightWidth = 0;
};

// The content of a button in a context of width x height.
struct Content {
    int width = 0;
    int height = 0;
    MenuPart menu;
    // The caption in its style: StringWidth, StringHeight wrapped one pixel wider, TextAscent.
    double textWidth = 0;
    int textHeight = 0;
    int textAscent = 0;
    bool hasIcon = false;
    int iconWidth = 0;
    int iconHeight = 0;
    // Placement codes: 0 centred, 1 start, 2 end, 3 before the caption, 4 after it.
    int iconRefX = 0;
    int iconRefY = 0;
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    int captionOffsetX = 0;
    int captionOffsetY = 0;
};

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Box&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Whether an icon placement code binds the icon to the caption (3 before it, 4 after it).
bool boundToCaption(int iconRef);

// The width left to the content beside the menu part.
int availableWidth(int width, const MenuPart& menu);

// The caption and an icon bound to it (codes 3 and 4), centred in the available area.
Box contentBox(const Content& c);

// The icon's top-left corner, offsets included; codes 3 and 4 place it by the content box.
Point iconPosition(const Content& c, const Box& box);
Point iconPosition(const Content& c);

// The caption's left edge and baseline in the content box, offsets included.
Point captionPosition(const Content& c, const Box& box);
Point captionPosition(const Content& c);

// The caption's colour: the text colour, or each component raised by 127 when the button does not
// look enabled.
pf::Color captionColor(pf::Color textColor, bool looksEnabled);

// The grey copy under a pressed caption, one pixel lower.
pf::Color embossColor();
int embossDrop();

// The menu indicator: one row of a strip of six rows (two per size, normal then dimmed).
struct Indicator {
    int width = 0;
    int height = 0;
    MenuPart menu;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int size = 0;
    // 0 centred vertically, 1 at the top, 2 at the bottom.
    int position = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool dimmed = false;
};

struct IndicatorPiece {
    // Nothing to draw: no menu part, or no row of the strip to take.
    bool draw = false;
    Box source;
    Box destination;
    bool operator==(const IndicatorPiece&) const = default;
};

IndicatorPiece indicatorPiece(const Indicator& m);

// The size by content: the content box's size plus the menu part and the extras.
int widthByContent(const Box& content, const MenuPart& menu, int extraWidth);
int heightByContent(const Box& content, int extraHeight);

// A toolbar button's caption offset: half the height that the icon and one line of text leave
// free in the button (one pixel less in the Gnome look).
int toolbarCaptionOffset(bool gnomeLook, int iconHeight, int buttonHeight, int textHeight);

}  // namespace QRV_UI_ButtonContentLayout
