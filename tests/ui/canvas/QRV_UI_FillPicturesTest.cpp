/*
 * Checks QRV_UI_FillPictures, a store of fill pictures keyed by whole-pixel size, colour and
 * transparency. It holds at most the number of kinds given first and the number of pixels given
 * second, and drops the least recently used kind past either bound. made(), kinds() and pixels()
 * report pictures drawn, kinds kept and pixels kept.
 */
#include <gtest/gtest.h>

#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_FillPictures.h"

namespace {

const pf::Color kRed(0xFF0000);
const pf::Color kBlue(0x0000FF);

TEST(QRV_UI_FillPictures, AKindSeenBeforeIsDrawnFromTheKeptPicture) {
    // 10 x 5 gives the 50 pixels counted below.
    QRV_UI_FillPictures fills(8, 10000);
    auto first = fills.picture(10, 5, kRed, 0.25);
    ASSERT_TRUE(first);
    // The same whole-pixel size and grey: the same kind.
    EXPECT_EQ(fills.picture(10.7, 5.2, kRed, 0.2505).get(), first.get());
    EXPECT_EQ(fills.made(), 1u);
    EXPECT_EQ(fills.kinds(), 1u);
    EXPECT_EQ(fills.pixels(), 50u);
}

TEST(QRV_UI_FillPictures, AnotherColourSizeOrTransparencyMakesANewPicture) {
    struct Case {
        double width, height;
        pf::Color color;
        double transparency;
    };
    const Case cases[] = {
        {11, 5, kRed, 0.25},   // wider
        {10, 4, kRed, 0.25},   // lower
        {10, 5, kBlue, 0.25},  // colour
        {10, 5, kRed, 0.5},    // transparency
    };
    for (const Case& c : cases) {
        QRV_UI_FillPictures fills(8, 10000);
        auto first = fills.picture(10, 5, kRed, 0.25);
        auto other = fills.picture(c.width, c.height, c.color, c.transparency);
        ASSERT_TRUE(other);
        EXPECT_NE(other.get(), first.get()) << c.width << "x" << c.height;
        // The new picture's size is the requested size cut to whole pixels.
        EXPECT_EQ(other->Width(), static_cast<int>(c.width));
        EXPECT_EQ(other->Height(), static_cast<int>(c.height));
        EXPECT_EQ(other->Graphics()->Pixel(0, 0), c.color);
        EXPECT_EQ(fills.made(), 2u);
        EXPECT_EQ(fills.kinds(), 2u);
    }
}

// With a bound of 3 kinds, reusing a makes b the oldest, so adding the 4 x 1 kind drops b.
TEST(QRV_UI_FillPictures, TheLeastRecentlyUsedKindGoesFirstPastTheCount) {
    QRV_UI_FillPictures fills(3, 10000);
    auto a = fills.picture(1, 1, kRed, 0);
    auto b = fills.picture(2, 1, kRed, 0);
    auto c = fills.picture(3, 1, kRed, 0);
    EXPECT_EQ(fills.picture(1, 1, kRed, 0).get(), a.get());  // a used again: b is the oldest
    fills.picture(4, 1, kRed, 0);
    EXPECT_EQ(fills.kinds(), 3u);
    EXPECT_EQ(fills.pixels(), 8u);  // 1 + 3 + 4
    EXPECT_EQ(fills.made(), 4u);
    EXPECT_EQ(fills.picture(1, 1, kRed, 0).get(), a.get());
    EXPECT_EQ(fills.picture(3, 1, kRed, 0).get(), c.get());
    EXPECT_EQ(fills.made(), 4u);
    // Asking for b's kind again draws it anew and drops the next oldest, keeping 3 kinds.
    EXPECT_NE(fills.picture(2, 1, kRed, 0).get(), b.get());  // b was dropped and is made anew
    EXPECT_EQ(fills.made(), 5u);
    EXPECT_EQ(fills.kinds(), 3u);
}

// A 10000-kind count leaves only the 1000-pixel bound in play.
TEST(QRV_UI_FillPictures, ThePixelBoundHolds) {
    QRV_UI_FillPictures fills(100, 1000);
    fills.picture(20, 20, kRed, 0);   // 400
    fills.picture(20, 20, kBlue, 0);  // 800
    fills.picture(10, 30, kRed, 0);   // 1100 would pass the bound: the oldest goes
    EXPECT_EQ(fills.kinds(), 2u);
    EXPECT_EQ(fills.pixels(), 700u);
    // 40 x 25 is exactly 1000 pixels: it is kept and pushes out every other kind.
    fills.picture(40, 25, kRed, 0);  // the whole bound: everything else goes
    EXPECT_EQ(fills.kinds(), 1u);
    EXPECT_EQ(fills.pixels(), 1000u);
    // Larger than the bound: drawn, never kept.
    auto huge = fills.picture(50, 50, kRed, 0);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Width(), 50);
    EXPECT_EQ(fills.kinds(), 1u);
    EXPECT_EQ(fills.pixels(), 1000u);
    // Since the huge picture was never kept, asking again draws a new one.
    EXPECT_NE(fills.picture(50, 50, kRed, 0).get(), huge.get());
}

TEST(QRV_UI_FillPictures, AnEmptyFillHasNoPictureAndKeepsNothing) {
    QRV_UI_FillPictures fills(8, 10000);
    EXPECT_FALSE(fills.picture(0, 5, kRed, 0));
    EXPECT_FALSE(fills.picture(5, -1, kRed, 0));
    // A width of 0.5 cuts to 0 pixels, so it is empty like the zero and negative sizes.
    EXPECT_FALSE(fills.picture(0.5, 5, kRed, 0));
    EXPECT_EQ(fills.kinds(), 0u);
    EXPECT_EQ(fills.made(), 0u);
}

}  // namespace
