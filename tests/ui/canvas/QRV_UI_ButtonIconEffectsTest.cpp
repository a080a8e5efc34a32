/*
 * Checks the icon variants that QRV_UI_ButtonIconEffects builds for disabled and pressed buttons,
 * and its mask merge. The first tests pin single colours and mask greys within one step of
 * rounding. byHand applies the colour rule pixel by pixel through drawing contexts. The last tests
 * require the variants to match it exactly on varied pictures from drawn, both as pictures and
 * when drawn over a background. A mask grey reads as transparency, with 0 opaque and 255
 * transparent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_ButtonIconEffects.h"

namespace {

namespace fx = QRV_UI_ButtonIconEffects;

// A picture filled with the colour; with a mask of the grey when grey >= 0.
pf::Ref<pf::Picture> solid(int w, int h, pf::Color c, int grey = -1) {
    auto p = pf::Picture::create(w, h);
    p->Graphics()->setForeColor(c);
    p->Graphics()->FillRect(0, 0, w, h);
    // The mask is written only when a grey is given, so -1 leaves the picture to be treated as
    // having no mask, which the disabled test counts as opaque.
    if (grey >= 0) {
        auto m = p->Mask(true)->Graphics();
        m->setForeColor(pf::RGB(grey, grey, grey));
        m->FillRect(0, 0, w, h);
    }
    return p;
}

int maskGrey(const pf::Ref<pf::Picture>& p, int x, int y) {
    // Every mask pixel here is written with equal components, so red alone gives the grey.
    return p->Mask(true)->Graphics()->Pixel(x, y).Red();
}

// Equal within one step of rounding, component by component.
::testing::AssertionResult near(pf::Color actual, int r, int g, int b) {
    // The tolerance of one absorbs rounding in the HSV round trip: 0.9 saturation at value 1
    // yields 25.5, which may come out as 25 or 26.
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

// A 5 x 3 red icon with an opaque mask. Each variant must be a distinct picture of the same size
// at depth 24, and the source's pixel and mask must be unchanged afterwards.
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
    // An opaque mask plus 0.45 gives 0.45 × 255 = 114.75, read as 115.
    EXPECT_TRUE(nearGrey(maskGrey(red, 3, 3), 115));
    // Blue-green keeps its hue.
    const pf::Color teal(0x0080FF);
    auto t = fx::disabledIcon(solid(2, 2, teal, 0));
    EXPECT_NEAR(t->Graphics()->Pixel(1, 1).Hue(), teal.Hue(), 0.01);
    EXPECT_NEAR(t->Graphics()->Pixel(1, 1).Saturation(), 0.9, 0.01);
    // A grey stays grey (saturation clamps at 0); transparency 0.6 reaches 1.
    auto grey = fx::disabledIcon(solid(2, 2, pf::Color(0x808080), 153));
    // 153 is 0.6 of 255, and 0.6 + 0.45 is clamped to 255.
    EXPECT_TRUE(nearGrey(maskGrey(grey, 0, 0), 255));
    auto opaqueGrey = fx::disabledIcon(solid(2, 2, pf::Color(0x808080), 0));
    EXPECT_TRUE(near(opaqueGrey->Graphics()->Pixel(1, 0), 128, 128, 128));
    // An icon without a mask counts as opaque.
    EXPECT_TRUE(nearGrey(maskGrey(fx::disabledIcon(solid(2, 2, pf::Color(0x808080))), 1, 1), 115));
}

TEST(ButtonIconEffects, PressedLowersValueAndKeepsTheMask) {
    auto red = fx::pressedIcon(solid(3, 3, pf::Color(0xFF0000), 0));
    // Red at value 1 drops to 0.8, and 0.8 × 255 = 204. Black at value 0 stays exactly black.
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
    // The source sits at (-3, 2), so destination columns 0 to 6 get source columns 3 to 9, and
    // rows 2 to 11 get source rows 0 to 9. Destination x therefore reads grey 20 × (x + 3), and
    // every other pixel keeps 255.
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
    // (128/255) × (128/255) ≈ 0.252 of 255 gives 64. Pixel (0, 0) lies outside the source and
    // keeps 128.
    EXPECT_TRUE(nearGrey(maskGrey(dest, 1, 1), 64));
    EXPECT_TRUE(nearGrey(maskGrey(dest, 0, 0), 128));
    auto opaque = solid(2, 2, pf::Color(0x000000), 0);
    auto clear = solid(2, 2, pf::Color(0xFFFFFF), 255);
    // An opaque source merged over a fully transparent destination leaves mask 0 and the source's
    // black colour.
    fx::mergeWithMask(clear, 0, 0, opaque);
    EXPECT_EQ(maskGrey(clear, 1, 1), 0);
    EXPECT_EQ(clear->Graphics()->Pixel(1, 1), pf::Color(0x000000));
}

// ---- The looks against the colour rule applied pixel by pixel through drawing contexts

// The rule by hand: every pixel of the icon's copy replaced through its context, column by column.
pf::Ref<pf::Picture> byHand(const pf::Ref<pf::Picture>& icon, double saturationDrop,
                            double valueDrop, double transparencyRise) {
    // Depth 24 matches the variants, and the mask is copied first so the rule works on the icon's
    // own transparency.
    auto copy = pf::Picture::create(icon->Width(), icon->Height(), 24);
    copy->Graphics()->DrawPicture(icon, 0, 0);
    copy->Mask(true)->Graphics()->DrawPicture(icon->Mask(true), 0, 0);
    auto g = copy->Graphics();
    auto m = copy->Mask(true)->Graphics();
    for (int x = 0; x < icon->Width(); ++x) {
        for (int y = 0; y < icon->Height(); ++y) {
            const pf::Color p = g->Pixel(x, y);
            g->setPixel(x, y,
                        pf::HSV(p.Hue(), p.Saturation() - saturationDrop, p.Value() - valueDrop));
            // The mask is touched only for a positive rise, so the pressed rule (rise 0) keeps the
            // mask exactly as copied.
            if (transparencyRise > 0) {
                const pf::Color t = m->Pixel(x, y);
                m->setPixel(x, y, pf::HSV(t.Hue(), t.Saturation(), t.Value() + transparencyRise));
            }
        }
    }
    return copy;
}

// Pictures whose colours cover hues, saturations, values and mask greys: pixel (x, y) of a w x h
// picture from fn(x, y) -> {rgb, mask grey (-1: no mask)}.
struct Pixel {
    // A 24-bit colour; grey -1 means the pixel's mask is not written.
    uint32_t rgb;
    int grey;
};
pf::Ref<pf::Picture> drawn(int w, int h, const std::function<Pixel(int, int)>& fn) {
    auto p = pf::Picture::create(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Pixel px = fn(x, y);
            p->Graphics()->setPixel(x, y, pf::Color(px.rgb));
            if (px.grey >= 0)
                p->Mask(true)->Graphics()->setPixel(x, y, pf::RGB(px.grey, px.grey, px.grey));
        }
    }
    return p;
}

struct LookCase {
    const char* name;
    pf::Ref<pf::Picture> icon;
};

std::vector<LookCase> lookCases() {
    // Row 1 runs red over 0 to 255, green over 0 to 252 and blue through 0, 85, 170 and 255, with
    // greys (x + 3y) mod 256. Row 2 mixes x and y by multiplying and xor to scatter colours and
    // greys. Row 3 has a grey ramp, a black row and a white row. The last rows are a single colour
    // under grey 77 and one pixel under grey 255.
    return {
        {"every red and green at four blues, greys in turn",
         drawn(256, 64,
               [](int x, int y) {
                   return Pixel{
                       (uint32_t(x) << 16) | (uint32_t(y * 4) << 8) | uint32_t((x + y) % 4 * 85),
                       (x + 3 * y) % 256};
               })},
        {"scattered colours over every grey",
         drawn(97, 61,
               [](int x, int y) {
                   const uint32_t h =
                       (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u + 0x9E37u);
                   return Pixel{h & 0xFFFFFF, int((h >> 8) & 0xFF)};
               })},
        {"greys, black and white without a mask",
         drawn(256, 3,
               [](int x, int y) {
                   const uint32_t g = y == 0 ? uint32_t(x) : (y == 1 ? 0u : 0xFFu);
                   return Pixel{(g << 16) | (g << 8) | g, -1};
               })},
        {"one colour under one grey", solid(16, 16, pf::Color(0x3A7BD5), 77)},
        {"one pixel", solid(1, 1, pf::Color(0xC0FFEE), 255)},
    };
}

::testing::AssertionResult samePixels(const pf::Ref<pf::Picture>& a,
                                      const pf::Ref<pf::Picture>& b) {
    // Depth is compared too, so a variant at any other depth fails before any pixel is read. The
    // first differing pixel is reported in hex with its mask grey.
    if (!a || !b || a->Width() != b->Width() || a->Height() != b->Height() ||
        a->Depth() != b->Depth())
        return ::testing::AssertionFailure() << "pictures differ in size or depth";
    for (int x = 0; x < a->Width(); ++x) {
        for (int y = 0; y < a->Height(); ++y) {
            const pf::Color ca = a->Graphics()->Pixel(x, y), cb = b->Graphics()->Pixel(x, y);
            const int ma = maskGrey(a, x, y), mb = maskGrey(b, x, y);
            if (ca != cb || ma != mb)
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << std::hex << ca.value() << "/" << ma
                       << " against " << cb.value() << "/" << mb;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ButtonIconEffects, DisabledLookEqualsTheRuleAppliedPixelByPixel) {
    for (const LookCase& c : lookCases())
        EXPECT_TRUE(samePixels(fx::disabledIcon(c.icon), byHand(c.icon, 0.1, 0, 0.45))) << c.name;
}

TEST(ButtonIconEffects, PressedLookEqualsTheRuleAppliedPixelByPixel) {
    for (const LookCase& c : lookCases())
        EXPECT_TRUE(samePixels(fx::pressedIcon(c.icon), byHand(c.icon, 0, 0.2, 0))) << c.name;
}

// Drawn, the looks give the same pixels as the rule's pictures (also where a plane kept one
// colour).
TEST(ButtonIconEffects, LooksDrawLikeTheRulesPictures) {
    for (const LookCase& c : lookCases()) {
        const std::pair<pf::Ref<pf::Picture>, pf::Ref<pf::Picture>> pairs[] = {
            {fx::disabledIcon(c.icon), byHand(c.icon, 0.1, 0, 0.45)},
            {fx::pressedIcon(c.icon), byHand(c.icon, 0, 0.2, 0)}};
        for (const auto& [look, rule] : pairs) {
            // Both sides are drawn over identical 0x204060 backgrounds, so any difference in how
            // colour and mask combine when drawn shows up as a pixel difference.
            auto a = solid(c.icon->Width(), c.icon->Height(), pf::Color(0x204060));
            auto b = solid(c.icon->Width(), c.icon->Height(), pf::Color(0x204060));
            a->Graphics()->DrawPicture(look, 0, 0);
            b->Graphics()->DrawPicture(rule, 0, 0);
            EXPECT_TRUE(samePixels(a, b)) << c.name;
        }
    }
}

}  // namespace
