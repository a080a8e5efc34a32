#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_ButtonIconEffects.h"

namespace {

namespace fx = QRV_UI_ButtonIconEffects;

// A picture filled with the colour; with a mask of the grey when grey >= 0.
pf::Ref<pf::Picture> solid(int w, int h, pf::Color c, int grey = -1) {
    auto p = pf::Picture::create(w, h);
    p->Graphics()->setForeColor(c);
    p->Graphics()->FillRect(0, 0, w, h);
    if (grey >= 0) {
        auto m = p->Mask(true)->Graphics();
        m->setForeColor(pf::RGB(grey, grey, grey));
        m->FillRect(0, 0, w, h);
    }
    return p;
}

int maskGrey(const pf::Ref<pf::Picture>& p, int x, int y) {
    return p->Mask(true)->Graphics()->Pixel(x, y).Red();
}

// Equal within one step of rounding, component by component.
::testing::AssertionResult near(pf::Color actual, int r, int g, int b) {
    if (std::abs(actual.Red() - r) <= 1 && std::abs(actual.Green() - g) <= 1 &&
        std::abs(actual.Blue() - b) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual.Red() << "," << actual.Green() << ","
                                         << actual.Blue() << " for " << r << "," << g << "," << b;
}

::testing::AssertionResult nearGrey(int actual, int expected) {
    if (std::abs(actual - expected) <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got grey " << actual << " for " << expected;
}

TEST(ButtonIconEffects, NilGivesNil) {
    EXPECT_TRUE(fx::disabledIcon(nullptr).isNil());
    EXPECT_TRUE(fx::pressedIcon(nullptr).isNil());
}

TEST(ButtonIconEffects, VariantsAreNewPicturesOfDepth24AndTheIconStaysAsItWas) {
    auto icon = solid(5, 3, pf::Color(0xFF0000), 0);
    for (auto v : {fx::disabledIcon(icon), fx::pressedIcon(icon)}) {
        ASSERT_TRUE(v);
        EXPECT_NE(v, icon);
        EXPECT_EQ(v->Width(), 5);
        EXPECT_EQ(v->Height(), 3);
        EXPECT_EQ(v->Depth(), 24);
    }
    EXPECT_EQ(icon->Graphics()->Pixel(4, 2), pf::Color(0xFF0000));
    EXPECT_EQ(maskGrey(icon, 4, 2), 0);
}

TEST(ButtonIconEffects, DisabledLowersSaturationAndRaisesTransparency) {
    // Red (saturation 1, value 1): saturation 0.9, so green and blue 25.5; opaque becomes 0.45.
    auto red = fx::disabledIcon(solid(4, 4, pf::Color(0xFF0000), 0));
    EXPECT_TRUE(near(red->Graphics()->Pixel(3, 3), 255, 25, 25));
    EXPECT_NEAR(red->Graphics()->Pixel(0, 0).Hue(), 0.0, 0.01);
    EXPECT_TRUE(nearGrey(maskGrey(red, 3, 3), 115));
    // Blue-green keeps its hue.
    const pf::Color teal(0x0080FF);
    auto t = fx::disabledIcon(solid(2, 2, teal, 0));
    EXPECT_NEAR(t->Graphics()->Pixel(1, 1).Hue(), teal.Hue(), 0.01);
    EXPECT_NEAR(t->Graphics()->Pixel(1, 1).Saturation(), 0.9, 0.01);
    // A grey stays grey (saturation clamps at 0); transparency 0.6 reaches 1.
    auto grey = fx::disabledIcon(solid(2, 2, pf::Color(0x808080), 153));
    EXPECT_TRUE(nearGrey(maskGrey(grey, 0, 0), 255));
    auto opaqueGrey = fx::disabledIcon(solid(2, 2, pf::Color(0x808080), 0));
    EXPECT_TRUE(near(opaqueGrey->Graphics()->Pixel(1, 0), 128, 128, 128));
    // An icon without a mask counts as opaque.
    EXPECT_TRUE(nearGrey(maskGrey(fx::disabledIcon(solid(2, 2, pf::Color(0x808080))), 1, 1), 115));
}

TEST(ButtonIconEffects, PressedLowersValueAndKeepsTheMask) {
    auto red = fx::pressedIcon(solid(3, 3, pf::Color(0xFF0000), 0));
    EXPECT_TRUE(near(red->Graphics()->Pixel(2, 2), 204, 0, 0));
    auto black = fx::pressedIcon(solid(3, 3, pf::Color(0x000000), 0));
    EXPECT_EQ(black->Graphics()->Pixel(1, 1), pf::Color(0x000000));
    // A mask of several greys, copied pixel for pixel.
    auto icon = solid(4, 1, pf::Color(0x00FF00), 0);
    auto m = icon->Mask(true)->Graphics();
    const int greys[4] = {0, 64, 200, 255};
    for (int x = 0; x < 4; ++x)
        m->setPixel(x, 0, pf::RGB(greys[x], greys[x], greys[x]));
    auto pressed = fx::pressedIcon(icon);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(maskGrey(pressed, x, 0), greys[x]) << x;
}

TEST(ButtonIconEffects, MergeMultipliesTransparenciesInsideTheDestinationOnly) {
    auto dest = solid(20, 20, pf::Color(0xFFFFFF), 255);
    auto src = solid(10, 10, pf::Color(0x0000FF), 0);
    auto sm = src->Mask(true)->Graphics();
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            sm->setPixel(i, j, pf::RGB(20 * i, 20 * i, 20 * i));
    }
    fx::mergeWithMask(dest, -3, 2, src);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            const bool inside = x <= 6 && y >= 2 && y <= 11;
            // Over a transparent destination the product is the source's own transparency.
            const int expected = inside ? 20 * (x + 3) : 255;
            ASSERT_TRUE(nearGrey(maskGrey(dest, x, y), expected)) << x << "," << y;
        }
    }
}

TEST(ButtonIconEffects, MergeOfHalvesGivesAQuarter) {
    auto dest = solid(4, 4, pf::Color(0xFFFFFF), 128);
    auto src = solid(2, 2, pf::Color(0x000000), 128);
    fx::mergeWithMask(dest, 1, 1, src);
    EXPECT_TRUE(nearGrey(maskGrey(dest, 1, 1), 64));
    EXPECT_TRUE(nearGrey(maskGrey(dest, 0, 0), 128));
    auto opaque = solid(2, 2, pf::Color(0x000000), 0);
    auto clear = solid(2, 2, pf::Color(0xFFFFFF), 255);
    fx::mergeWithMask(clear, 0, 0, opaque);
    EXPECT_EQ(maskGrey(clear, 1, 1), 0);
    EXPECT_EQ(clear->Graphics()->Pixel(1, 1), pf::Color(0x000000));
}

}  // namespace
