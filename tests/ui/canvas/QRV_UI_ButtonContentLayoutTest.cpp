/*
 * Checks the pure layout functions of QRV_UI_ButtonContentLayout against tables of hand-worked
 * numbers. content, withIcon and withMenu each return a changed copy of a Content, so table rows
 * can nest them. indicator builds an Indicator the same way, with caps of 20 and an 8 x 60
 * picture. Each table test runs every row through one function and names the row that fails. The
 * remaining tests cover size by content, the caption colours and the toolbar caption offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas/QRV_UI_ButtonContentLayout.h"

namespace {

namespace L = QRV_UI_ButtonContentLayout;

// A button of width x height with a caption of textWidth x textHeight (ascent 11).
L::Content content(int width, int height, double textWidth, int textHeight) {
    L::Content c;
    c.width = width;
    c.height = height;
    c.textWidth = textWidth;
    c.textHeight = textHeight;
    // The ascent sets the caption's baseline: the caption's y is the box top plus 11 minus 1, so a
    // box at y 3 puts the caption at 13.
    c.textAscent = 11;
    return c;
}

L::Content withIcon(L::Content c, int w, int h, int refX, int refY) {
    c.hasIcon = true;
    c.iconWidth = w;
    c.iconHeight = h;
    c.iconRefX = refX;
    c.iconRefY = refY;
    return c;
}

L::Content withMenu(L::Content c, int type, int left, int right) {
    // The menu is given as {type, left cap width, right cap width}.
    c.menu = {type, left, right};
    return c;
}

struct BoxCase {
    std::string name;
    L::Content c;
    L::Box box;
};

TEST(ButtonContentLayout, ContentBoxTable) {
    // The rows show how free space is halved. Free width goes toward zero, so 100 - 41 = 59 gives
    // 29 and -5 gives -2. Free height 5 gives 3 and a negative free height gives 0. The fractional
    // width 41.7 counts as 41. Icons at the side widen the box: 16 + 40 = 56, giving x (100 - 56)
    // / 2 = 22. Icons above or below make it taller: 16 + 14 = 30, giving y (48 - 30) / 2 = 9.
    const std::vector<BoxCase> cases = {
        {"caption 41 wide centred in 100", content(100, 20, 41.7, 15), {29, 3, 41, 15}},
        {"left menu part of 20", withMenu(content(100, 20, 41, 15), 2, 20, 0), {39, 3, 41, 15}},
        {"right menu part of 20", withMenu(content(100, 20, 41, 15), 3, 7, 20), {19, 3, 41, 15}},
        {"whole-button menu keeps the full width",
         withMenu(content(100, 20, 41, 15), 1, 20, 20),
         {29, 3, 41, 15}},
        {"free height 4 gives 2", content(100, 20, 41, 16), {29, 2, 41, 16}},
        {"free height -3 gives 0", content(100, 20, 41, 23), {29, 0, 41, 23}},
        {"free width -5 gives -2", content(10, 20, 15, 16), {-2, 2, 15, 16}},
        {"icon left of the caption",
         withIcon(content(100, 30, 40, 14), 16, 16, 3, 0),
         {22, 7, 56, 16}},
        {"icon above the caption",
         withIcon(content(100, 48, 40, 14), 16, 16, 0, 3),
         {30, 9, 40, 30}},
        {"both codes 3", withIcon(content(100, 48, 40, 14), 16, 16, 3, 3), {22, 9, 56, 30}},
        {"icon after and below", withIcon(content(100, 48, 40, 14), 16, 16, 4, 4), {22, 9, 56, 30}},
        {"a centred icon is not in the box",
         withIcon(content(100, 30, 40, 14), 60, 20, 0, 0),
         {30, 8, 40, 14}},
        {"icon wider than the caption above it",
         withIcon(content(100, 48, 10, 14), 32, 32, 0, 3),
         {34, 1, 32, 46}},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(L::contentBox(t.c), t.box) << t.name;
    }
}

struct PointCase {
    std::string name;
    L::Content c;
    L::Point icon;
    L::Point caption;
};

TEST(ButtonContentLayout, IconAndCaptionPositionsTable) {
    // Worked: the centred icon sits at (100 - 16) / 2 + 2 = 44 and (30 - 16) / 2 - 1 = 6. The
    // caption box starts at (30, 8), so the caption sits at 30 + 3 = 33 and 8 + 11 - 1 + 4 = 22.
    L::Content offsets = withIcon(content(100, 30, 40, 14), 16, 16, 0, 0);
    offsets.iconOffsetX = 2;
    offsets.iconOffsetY = -1;
    offsets.captionOffsetX = 3;
    offsets.captionOffsetY = 4;
    // Codes 1 and 2 put the icon at the near and far edges: 100 - 16 = 84 and 30 - 16 = 14. A left
    // cap of 20 adds 20 to the centred icon, giving (80 - 16) / 2 + 20 = 52.
    const std::vector<PointCase> cases = {
        // Box (22, 7, 56, 16): icon at the box's left, centred on the whole height; the caption
        // 16 to the right, centred on the box's height (7 + 8 - 7 = 8), baseline 8 + 11 - 1.
        {"X 3, Y 0", withIcon(content(100, 30, 40, 14), 16, 16, 3, 0), {22, 7}, {38, 18}},
        {"X 4, Y 0", withIcon(content(100, 30, 40, 14), 16, 16, 4, 0), {62, 7}, {22, 18}},
        // Box (30, 9, 40, 30): icon centred on the width, at the box's top; caption 16 lower.
        {"X 0, Y 3", withIcon(content(100, 48, 40, 14), 16, 16, 0, 3), {42, 9}, {30, 35}},
        {"X 0, Y 4", withIcon(content(100, 48, 40, 14), 16, 16, 0, 4), {42, 23}, {30, 19}},
        {"both 3", withIcon(content(100, 48, 40, 14), 16, 16, 3, 3), {22, 9}, {38, 35}},
        // Caption 10 wide centred on a box of 32: 34 + 16 - 5.
        {"narrow caption under a wide icon",
         withIcon(content(100, 48, 10, 14), 32, 32, 0, 3),
         {34, 1},
         {45, 43}},
        {"X 1, Y 1", withIcon(content(100, 30, 40, 14), 16, 16, 1, 1), {0, 0}, {30, 18}},
        {"X 2, Y 2", withIcon(content(100, 30, 40, 14), 16, 16, 2, 2), {84, 14}, {30, 18}},
        {"unknown codes start at 0",
         withIcon(content(100, 30, 40, 14), 16, 16, 7, -1),
         {0, 0},
         {30, 18}},
        {"Y 0 with an odd free height moves down",
         withIcon(content(100, 31, 40, 14), 16, 16, 1, 0),
         {0, 8},
         {30, 19}},
        {"left menu part shifts the icon",
         withMenu(withIcon(content(100, 30, 40, 14), 16, 16, 0, 1), 2, 20, 0),
         {52, 0},
         {40, 18}},
        {"offsets", offsets, {44, 6}, {33, 22}},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(L::iconPosition(t.c), t.icon) << t.name;
        EXPECT_EQ(L::captionPosition(t.c), t.caption) << t.name;
    }
}

// Without hasIcon, the icon's codes and size do not count: box and caption are those of the
// caption alone.
TEST(ButtonContentLayout, WithoutIconTheCaptionIsCentredWhateverTheCodes) {
    L::Content c = content(100, 20, 41, 15);
    c.iconRefX = 3;
    c.iconRefY = 3;
    c.iconWidth = 16;
    c.iconHeight = 16;
    EXPECT_EQ(L::contentBox(c), (L::Box{29, 3, 41, 15}));
    EXPECT_EQ(L::captionPosition(c), (L::Point{29, 13}));
}

struct IndicatorCase {
    std::string name;
    L::Indicator m;
    L::IndicatorPiece piece;
};

// The picture of 60 rows is cut into six rows of 10, and the table shows row = 2 × size, plus 1
// when dimmed. So size 2 dimmed takes row 5 at y 50.
L::Indicator indicator(int width, int height, int menuType, int size, int position) {
    L::Indicator m;
    m.width = width;
    m.height = height;
    m.menu = {menuType, 20, 20};
    m.pictureWidth = 8;
    m.pictureHeight = 60;
    m.size = size;
    m.position = position;
    return m;
}

TEST(ButtonContentLayout, MenuIndicatorTable) {
    L::Indicator dimmed = indicator(80, 22, 1, 0, 0);
    dimmed.dimmed = true;
    L::Indicator shifted = indicator(80, 22, 1, 0, 0);
    shifted.offsetX = -3;
    shifted.offsetY = 2;
    L::Indicator size2dimmed = indicator(80, 22, 1, 2, 1);
    size2dimmed.dimmed = true;
    // Vertically the piece is centred by default: (22 - 10) / 2 = 6. The offsets row moves 68 and
    // 6 to 65 and 8. Menu types 0 and below, and sizes outside 0 to 2, give an empty piece whose
    // draw is false.
    const std::vector<IndicatorCase> cases = {
        {"whole button, size 0, centred",
         indicator(80, 22, 1, 0, 0),
         {true, {0, 0, 8, 10}, {68, 6, 8, 10}}},
        {"disabled takes the dimmed row", dimmed, {true, {0, 10, 8, 10}, {68, 6, 8, 10}}},
        {"size 1 at the top", indicator(80, 22, 1, 1, 1), {true, {0, 20, 8, 10}, {69, 3, 8, 10}}},
        {"size 2 at the top", indicator(80, 22, 1, 2, 1), {true, {0, 40, 8, 10}, {67, 5, 8, 10}}},
        {"size 2 dimmed", size2dimmed, {true, {0, 50, 8, 10}, {67, 5, 8, 10}}},
        {"26 x 26, size 1 at the bottom",
         indicator(26, 26, 1, 1, 2),
         {true, {0, 20, 8, 10}, {15, 13, 8, 10}}},
        {"left menu part", indicator(80, 22, 2, 0, 0), {true, {0, 0, 8, 10}, {7, 6, 8, 10}}},
        {"right menu part", indicator(80, 22, 3, 0, 0), {true, {0, 0, 8, 10}, {66, 6, 8, 10}}},
        {"other menu type at 0", indicator(80, 22, 9, 0, 7), {true, {0, 0, 8, 10}, {0, 0, 8, 10}}},
        {"offsets", shifted, {true, {0, 0, 8, 10}, {65, 8, 8, 10}}},
        {"no menu part", indicator(80, 22, 0, 0, 0), {}},
        {"negative menu type", indicator(80, 22, -1, 0, 0), {}},
        {"size 3 names no row", indicator(80, 22, 1, 3, 0), {}},
        {"negative size names no row", indicator(80, 22, 1, -1, 0), {}},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(L::indicatorPiece(t.m), t.piece) << t.name;
    }
}

TEST(ButtonContentLayout, AnIndicatorPictureTooLowForSixRowsDrawsNothing) {
    L::Indicator m = indicator(80, 22, 1, 0, 0);
    // 60 rows give pieces 10 high, but 5 rows cannot be cut into six, so nothing is drawn; 6 rows
    // still give pieces of one row.
    m.pictureHeight = 5;
    EXPECT_FALSE(L::indicatorPiece(m).draw);
    m.pictureHeight = 6;
    EXPECT_TRUE(L::indicatorPiece(m).draw);
}

TEST(ButtonContentLayout, SizeByContent) {
    const L::Box box{3, 4, 50, 14};
    // The width is the box width plus 12 plus the cap that the type adds. Type 3 adds the right
    // cap (50 + 12 + 20 = 82), type 2 the left cap (69) and type 1 none (62). The height is 14 + 4
    // = 18.
    EXPECT_EQ(L::widthByContent(box, {3, 7, 20}, 12), 82);
    EXPECT_EQ(L::widthByContent(box, {2, 7, 20}, 12), 69);
    EXPECT_EQ(L::widthByContent(box, {1, 7, 20}, 12), 62);
    EXPECT_EQ(L::heightByContent(box, 4), 18);
    // Icon above the caption: 16 + 14 high, the wider of both.
    const L::Box stacked = L::contentBox(withIcon(content(10, 10, 40, 14), 48, 16, 0, 3));
    EXPECT_EQ(L::widthByContent(stacked, {}, 0), 48);
    EXPECT_EQ(L::heightByContent(stacked, 0), 30);
}

TEST(ButtonContentLayout, CaptionColourDimsEachComponentAndClamps) {
    EXPECT_EQ(L::captionColor(pf::Color(0x102030), true), pf::Color(0x102030));
    // Disabled adds 127 to each component and clamps at 255: 0xC8 = 200 gives 255, 0x10 gives 0x8F
    // and 0x20 gives 0x9F.
    EXPECT_EQ(L::captionColor(pf::Color(0x000000), false), pf::Color(0x7F7F7F));
    // Red 200 + 127 is above the scale.
    EXPECT_EQ(L::captionColor(pf::Color(0xC81020), false), pf::Color(0xFF8F9F));
    EXPECT_EQ(L::embossColor(), pf::Color(0x5A5A5A));
}

struct OffsetCase {
    bool gnome;
    int icon;
    int button;
    int text;
    int offset;
};

TEST(ButtonContentLayout, ToolbarCaptionOffsetTable) {
    const std::vector<OffsetCase> cases = {
        {false, 32, 48, 14, 1},                          // a = -16, b = 8
        {false, 31, 47, 15, 0},                          // a = -15, b = 8, trunc(0.5)
        {true, 31, 47, 15, 0},                           // trunc(-0.5)
        {true, 32, 48, 14, 0},                           // -16 + 24 - 7 - 1
        {false, 16, 48, 14, 9},                          // a = -8, b = 16
        {true, 16, 48, 14, 8},  {false, 0, 20, 30, -5},  // b = 10, trunc(-5)
    };
    // A failing row prints all four inputs, since rows differ only in them.
    for (const auto& t : cases) {
        EXPECT_EQ(L::toolbarCaptionOffset(t.gnome, t.icon, t.button, t.text), t.offset)
            << t.gnome << " " << t.icon << " " << t.button << " " << t.text;
    }
}

}  // namespace
