/*
 * Checks that pf::PixelMap::apply gives the same pixels as applying the same colour rule by hand,
 * pixel by pixel, through the picture's RGB surface. The inputs are pictures of scattered colours
 * built from a seed. Four rules are tried on colour planes of depth 32 and 24 and on masks. Two
 * small cases then check exact colours, and that a picture drawn again after the change shows its
 * new colours.
 */
#include "platform/gui/PixelMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gui/Graphics.h"

namespace {

// A w x h picture of scattered colours over a mask of scattered greys.
pf::Ref<pf::Picture> scattered(int w, int h, uint32_t seed) {
    auto p = pf::Picture::create(w, h);
    auto g = p->Graphics();
    auto m = p->Mask(true)->Graphics();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Mixes x, y and the seed so colours vary from pixel to pixel; the same arguments
            // always give the same picture, which lets a test build two equal copies.
            const uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u + seed);
            g->setPixel(x, y, pf::Color(v & 0xFFFFFF));
            // Takes the mask's grey from other bits of the same value, so the mask varies apart
            // from the colour.
            const int grey = int((v >> 7) & 0xFF);
            m->setPixel(x, y, pf::RGB(grey, grey, grey));
        }
    }
    return p;
}

pf::Color swapped(pf::Color c) {
    return pf::RGB(c.Blue(), c.Red(), c.Green());
}
pf::Color darker(pf::Color c) {
    return pf::RGB(c.Red() / 2, c.Green() / 2, c.Blue() / 2);
}
pf::Color same(pf::Color c) {
    return c;
}
pf::Color coloured(pf::Color c) {
    // A mask keeps a grey of the colour.
    return pf::RGB(c.Red(), 255 - c.Green(), 40);
}

struct RuleCase {
    const char* name;
    pf::Color (*rule)(pf::Color);
};
constexpr RuleCase kRules[] = {
    {"swapped", swapped}, {"darker", darker}, {"same", same}, {"coloured", coloured}};

// The rule written pixel by pixel through the picture's surface.
void byHand(pf::Picture& p, pf::Color (*rule)(pf::Color)) {
    // Each pixel is read and then written once, so the rule never meets its own output.
    auto s = p.RGBSurface();
    for (int x = 0; x < p.Width(); ++x) {
        for (int y = 0; y < p.Height(); ++y)
            s->setPixel(x, y, rule(s->Pixel(x, y)));
    }
}

::testing::AssertionResult samePixels(pf::Picture& a, pf::Picture& b) {
    auto sa = a.RGBSurface();
    auto sb = b.RGBSurface();
    for (int x = 0; x < a.Width(); ++x) {
        for (int y = 0; y < a.Height(); ++y) {
            // Reports the first differing pixel in hex; the loops run over a's size, so b must be
            // at least as large.
            if (sa->Pixel(x, y) != sb->Pixel(x, y))
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << std::hex << sa->Pixel(x, y).value()
                       << " against " << sb->Pixel(x, y).value();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PixelMap, ColourPlaneAsSetPixelLeavesIt) {
    for (const RuleCase& r : kRules) {
        for (int depth : {32, 24}) {
            // Two pictures from the same seed, so the mapped and the hand-made results start from
            // equal pixels and neither change reaches the other.
            auto a = scattered(67, 23, 11);
            auto b = scattered(67, 23, 11);
            auto mapped = pf::Picture::create(67, 23, depth);
            auto byHandPicture = pf::Picture::create(67, 23, depth);
            // Drawing the scattered picture into one made with the given depth puts the same
            // colours on a 32- or 24-bit plane.
            mapped->Graphics()->DrawPicture(a, 0, 0);
            byHandPicture->Graphics()->DrawPicture(b, 0, 0);
            pf::PixelMap::apply(*mapped, r.rule);
            byHand(*byHandPicture, r.rule);
            EXPECT_TRUE(samePixels(*mapped, *byHandPicture)) << r.name << " " << depth;
        }
    }
}

TEST(PixelMap, MaskAsSetPixelLeavesIt) {
    for (const RuleCase& r : kRules) {
        auto a = scattered(256, 5, 3);
        auto b = scattered(256, 5, 3);
        // The rule is applied to the mask picture alone, and only the masks' pixels are compared.
        pf::PixelMap::apply(*a->Mask(true), r.rule);
        byHand(*b->Mask(true), r.rule);
        EXPECT_TRUE(samePixels(*a->Mask(true), *b->Mask(true))) << r.name;
    }
}

TEST(PixelMap, ExpectedColoursAndGreys) {
    auto p = pf::Picture::create(2, 1);
    p->Graphics()->setPixel(0, 0, pf::Color(0x102030));
    p->Graphics()->setPixel(1, 0, pf::Color(0xFFFFFF));
    p->Mask(true)->Graphics()->setPixel(1, 0, pf::RGB(200, 200, 200));
    // Worked: 0x102030 swapped takes blue 0x30, red 0x10 and green 0x20, giving 0x301020, while
    // white stays white. Darkening the mask's grey 200 halves it to 100, which is 0x646464, and
    // the mask pixel never set is expected black.
    pf::PixelMap::apply(*p, swapped);
    pf::PixelMap::apply(*p->Mask(true), darker);
    EXPECT_EQ(p->Graphics()->Pixel(0, 0), pf::Color(0x301020));
    EXPECT_EQ(p->Graphics()->Pixel(1, 0), pf::Color(0xFFFFFF));
    EXPECT_EQ(p->Mask(true)->Graphics()->Pixel(0, 0), pf::Color(0x000000));
    EXPECT_EQ(p->Mask(true)->Graphics()->Pixel(1, 0), pf::Color(0x646464));
}

// A plane drawn once, changed by the rule, is drawn anew with the new colours.
TEST(PixelMap, ADrawnPictureDrawsItsNewColours) {
    auto p = pf::Picture::create(3, 3);
    p->Graphics()->setForeColor(pf::Color(0x0000FF));
    p->Graphics()->FillRect(0, 0, 3, 3);
    auto target = pf::Picture::create(3, 3);
    target->Graphics()->DrawPicture(p, 0, 0);
    EXPECT_EQ(target->Graphics()->Pixel(1, 1), pf::Color(0x0000FF));
    pf::PixelMap::apply(*p, swapped);
    // Drawing p again after the change must show red, 0x0000FF swapped to 0xFF0000, at the centre
    // and at the far corner.
    target->Graphics()->DrawPicture(p, 0, 0);
    EXPECT_EQ(target->Graphics()->Pixel(1, 1), pf::Color(0xFF0000));
    EXPECT_EQ(target->Graphics()->Pixel(2, 2), pf::Color(0xFF0000));
}

}  // namespace
