/*
 * Checks the free functions of QRV_UI_PictureModule. These build a picture of one colour with a
 * uniform grey mask, fill a rectangle translucently, copy a picture with or without its mask, and
 * draw pictures and text anchored by alignment codes. RecordingGraphics turns each drawing call
 * into a text line with its colour, mask grey and text, so positions can be compared exactly. Real
 * pictures are used where pixel output matters: the fill matching the drawn picture, blending over
 * existing pixels, and copying at low depth.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Text.h"
#include "tests/support/RecordingGraphics.h"
#include "ui/canvas/QRV_UI_PictureModule.h"

namespace {

namespace pm = QRV_UI_PictureModule;
using pf::testsupport::RecordingGraphics;

const pf::Color kRed(0xFF0000);
const pf::Color kBlue(0x0000FF);
const pf::Color kGreen(0x00FF00);

pf::Ref<pf::Picture> solid(int w, int h, pf::Color c) {
    auto p = pf::Picture::create(w, h);
    p->Graphics()->setForeColor(c);
    p->Graphics()->FillRect(0, 0, w, h);
    return p;
}

TEST(QRV_UI_PictureModule, TranslucentPictureHasTheColourAndAUniformGreyMask) {
    struct Case {
        double transparency;
        int grey;
    };
    // The mask grey is the transparency times 255, truncated: 0.5 gives 127.5, stored as 127, and
    // 0.999 gives 254.7, stored as 254.
    for (const Case c : {Case{0.0, 0}, Case{1.0, 255}, Case{0.5, 127}, Case{0.999, 254}}) {
        auto p = pm::getPictureWithColorAndAlpha(10, 5, kRed, c.transparency);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Width(), 10);
        EXPECT_EQ(p->Height(), 5);
        EXPECT_EQ(p->Depth(), 32);
        EXPECT_EQ(p->Graphics()->Pixel(9, 4), kRed);
        auto mask = p->Mask(false);
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask->Graphics()->Pixel(0, 0), pf::RGB(c.grey, c.grey, c.grey)) << c.transparency;
        EXPECT_EQ(mask->Graphics()->Pixel(9, 4), pf::RGB(c.grey, c.grey, c.grey));
    }
    EXPECT_FALSE(pm::getPictureWithColorAndAlpha(0, 5, kRed, 0));
    EXPECT_FALSE(pm::getPictureWithColorAndAlpha(5, -1, kRed, 0));
    // Sizes are truncated before the check, so 0.5 wide becomes 0 and gives nil, just like 0 or
    // -1.
    EXPECT_FALSE(pm::getPictureWithColorAndAlpha(0.5, 5, kRed, 0));  // below one pixel
}

// The fill truncates x, y, w and h toward zero: -2.7 becomes -2 and 4.9 becomes 4. It records one
// translucent fill with mask grey 0.25 × 255 = 63.75, stored as 63. A size that truncates to 0 or
// less records nothing.
TEST(QRV_UI_PictureModule, FillIsOneTranslucentFillAtTheTruncatedCornerAndMakesNoPicture) {
    struct Case {
        double x, y, w, h;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {2.7, 3.2, 10, 5, {"FillRectTranslucent 2,3 10x5"}},
        {-2.7, 0, 4.9, 3, {"FillRectTranslucent -2,0 4x3"}},
        {1, 1, 0, 5, {}},
        {1, 1, 5, -3, {}},
        {1, 1, 0.9, 5, {}},  // below one pixel
    };
    for (const Case& c : cases) {
        RecordingGraphics rec(40, 40);
        // pictureBytes must be unchanged after the fill, which shows the fill allocates no picture
        // of its own.
        const std::int64_t bytes = pf::detail::NativeBridge::pictureBytes();
        pm::fillRectWithColorAndAlpha(rec.g(), c.x, c.y, c.w, c.h, kRed, 0.25);
        EXPECT_EQ(pf::detail::NativeBridge::pictureBytes(), bytes);
        EXPECT_EQ(rec.lines(), c.calls) << c.x << "," << c.y;
        for (const auto& call : rec.calls()) {
            EXPECT_EQ(call.color, kRed);
            EXPECT_EQ(call.maskGrey, 63);
        }
        // The QRV_UI_Rect overload must record the same lines. A nil rectangle, tested after the
        // loop, records nothing.
        RecordingGraphics byRect(40, 40);
        pm::fillRectWithColorAndAlpha(byRect.g(), pf::make<QRV_UI_Rect>(c.x, c.y, c.w, c.h), kRed,
                                      0.25);
        EXPECT_EQ(byRect.lines(), c.calls);
    }
    RecordingGraphics rec(10, 10);
    pm::fillRectWithColorAndAlpha(rec.g(), pf::Ref<QRV_UI_Rect>(), kRed, 0.25);
    EXPECT_TRUE(rec.calls().empty());
}

// The fill gives the pixels of getPictureWithColorAndAlpha's picture drawn at its corner: every
// transparency's grey, colours, fractional and clipped places, over a varied ground.
TEST(QRV_UI_PictureModule, FillDrawsWhatItsPictureDrawnAtTheCornerWould) {
    // All 257 steps from 0 to 1, plus -0.5 and 1.5 beyond the range and a few odd values, are
    // tried at each place. Places include fractional corners, corners past the top-left edge, and
    // areas running off the 32x24 picture.
    struct Place {
        double x, y, w, h;
        int cx, cy, cw, ch;  // a clip of the context first, none when cw is 0
    };
    const Place places[] = {{2.7, 3.2, 10.9, 5.5, 0, 0, 0, 0},
                            {-2.7, -1.5, 9, 7, 0, 0, 0, 0},
                            {25.5, 14, 20, 20, 0, 0, 0, 0},
                            {3, 2, 20, 12, 10, 5, 8, 30}};
    // The places also include one drawn through a clipped context.
    std::vector<double> transparencies;
    for (int k = 0; k <= 256; ++k)
        transparencies.push_back(k / 256.0);
    for (double t : {-0.5, 1.5, 0.1, 0.2, 0.35, 0.6, 0.85, 0.95})
        transparencies.push_back(t);
    const pf::Color colours[] = {kRed, pf::Color(0x025C98), pf::Color(0xE69B10), pf::Color(0)};
    // The ground gives nearly every pixel a different colour, so a blend that is off shows as a
    // differing pixel.
    const auto ground = [](pf::Graphics& g) {
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 32; ++x)
                g.setPixel(x, y, pf::RGB((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, x * y));
        }
    };
    for (const Place& at : places) {
        for (double t : transparencies) {
            // t × 1000 mod 4 spreads the four colours across the transparencies, so each colour
            // meets many greys.
            const pf::Color colour = colours[static_cast<int>(t * 1000) % 4];
            auto byPicture = pf::Picture::create(32, 24);
            auto byFill = pf::Picture::create(32, 24);
            ground(*byPicture->Graphics());
            ground(*byFill->Graphics());
            const auto context = [&](const pf::Ref<pf::Picture>& p) {
                return at.cw ? p->Graphics()->Clip(at.cx, at.cy, at.cw, at.ch) : p->Graphics();
            };
            // The picture is placed at the corner truncated toward zero, as the fill does, so the
            // two pictures must agree pixel for pixel.
            context(byPicture)->DrawPicture(pm::getPictureWithColorAndAlpha(at.w, at.h, colour, t),
                                            static_cast<int>(at.x), static_cast<int>(at.y));
            pm::fillRectWithColorAndAlpha(*context(byFill), at.x, at.y, at.w, at.h, colour, t);
            int differ = 0;
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 32; ++x)
                    differ += byPicture->Graphics()->Pixel(x, y) != byFill->Graphics()->Pixel(x, y);
            }
            EXPECT_EQ(differ, 0) << "transparency " << t << " at " << at.x << "," << at.y;
        }
    }
}

TEST(QRV_UI_PictureModule, TranslucentFillBlendsOverWhatIsThere) {
    auto target = solid(4, 4, pf::RGB(255, 255, 255));
    // Black at transparency 0.5 over white gives red near 128. Transparency 1.0 leaves the pixel
    // untouched, and pixels outside the fill stay white.
    pm::fillRectWithColorAndAlpha(*target->Graphics(), 1, 1, 2, 2, pf::RGB(0, 0, 0), 0.5);
    const pf::Color mid = target->Graphics()->Pixel(1, 1);
    EXPECT_NEAR(mid.Red(), 128, 2);
    EXPECT_EQ(target->Graphics()->Pixel(0, 0), pf::RGB(255, 255, 255));
    pm::fillRectWithColorAndAlpha(*target->Graphics(), 0, 0, 1, 1, pf::RGB(0, 0, 0), 1.0);
    EXPECT_EQ(target->Graphics()->Pixel(0, 0), pf::RGB(255, 255, 255));
}

// A second argument of false keeps the mask and true drops it. Mask pixels never set read back
// black. A source without a mask gives a copy without one, and a nil source gives nil.
TEST(QRV_UI_PictureModule, CopyTakesThePixelsAndTheMaskOnlyWhenAsked) {
    auto src = solid(3, 2, kBlue);
    src->Graphics()->setPixel(2, 1, kRed);
    src->Mask(true)->Graphics()->setPixel(1, 0, pf::RGB(200, 200, 200));

    auto withMask = pm::getPictureCopy(src, false);
    ASSERT_TRUE(withMask);
    EXPECT_EQ(withMask->Width(), 3);
    EXPECT_EQ(withMask->Height(), 2);
    EXPECT_EQ(withMask->Graphics()->Pixel(2, 1), kRed);
    EXPECT_EQ(withMask->Graphics()->Pixel(0, 0), kBlue);
    ASSERT_TRUE(withMask->Mask(false));
    EXPECT_EQ(withMask->Mask(false)->Graphics()->Pixel(1, 0), pf::RGB(200, 200, 200));
    EXPECT_EQ(withMask->Mask(false)->Graphics()->Pixel(0, 0), pf::RGB(0, 0, 0));

    auto withoutMask = pm::getPictureCopy(src, true);
    EXPECT_EQ(withoutMask->Graphics()->Pixel(2, 1), kRed);
    EXPECT_FALSE(withoutMask->Mask(false));

    auto plain = pm::getPictureCopy(solid(2, 2, kGreen), false);
    EXPECT_FALSE(plain->Mask(false));
    EXPECT_FALSE(pm::getPictureCopy(nullptr, false));
}

// A depth-8 picture has no pixel surface, so the copy takes another path. It must still copy
// pixels and mask, keep depth 8, and write the warning to the log exactly once.
TEST(QRV_UI_PictureModule, CopyWithoutPixelSurfaceWarnsOnceAndStillCopies) {
    auto console = QRV_Debug();
    console->enableLog();
    console->debugEnabled = true;
    console->clearLog();
    auto src = pf::Picture::create(2, 2, 8);  // no pixel surface below depth 16
    src->Graphics()->setPixel(1, 1, kRed);
    src->Mask(true)->Graphics()->setPixel(0, 1, pf::RGB(255, 255, 255));
    auto copy = pm::getPictureCopy(src, false);
    // Debug output is switched off straight after the copy, before any ASSERT can return early and
    // leave it on.
    console->debugEnabled = false;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Depth(), 8);
    EXPECT_EQ(copy->Graphics()->Pixel(1, 1), kRed);
    EXPECT_EQ(copy->Mask(false)->Graphics()->Pixel(0, 1), pf::RGB(255, 255, 255));
    const pf::String log = console->Log()->Text();
    const pf::String warning =
        "Warning: using slow method for copy picture in QRV_UI_PictureModule (Linux bug "
        "walkaround or depth <16)";
    // InStr gives a 1-based position or 0 when not found. A second search starting after the first
    // hit must find nothing.
    const int first = pf::InStr(log, warning);
    EXPECT_GT(first, 0);
    EXPECT_EQ(pf::InStr(first + 1, log, warning), 0);
}

// A nil w or h means the picture's own size in that direction. Alignment codes are 1 for start, 2
// for centre and 3 for end; others act like start. dx and dy are added last, and the sum is
// truncated.
struct PictureCase {
    const char* name;
    double x, y;
    pf::Variant w, h;
    int alignH, alignV;
    double dx, dy;
    const char* call;
};

class DrawPictureAlignment : public testing::TestWithParam<PictureCase> {};

TEST_P(DrawPictureAlignment, LandsInTheDestinationRectangle) {
    const PictureCase c = GetParam();
    auto picture = solid(8, 6, kRed);
    RecordingGraphics rec(100, 100);
    pm::drawPicture(rec.g(), picture, c.x, c.y, c.w, c.h, c.alignH, c.alignV, c.dx, c.dy);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(RecordingGraphics::line(rec.calls()[0]), c.call);
}

// EndEnd: 50 - 20 + 2 = 32 and 40 - 10 + 3 = 33. OwnHeight: height 6, so 10 - 6 = 4.
// OwnSizeCentred: 10 - 8/2 = 6 and 10 - 6/2 = 7. FractionsTowardZero: 10.5 - 2.5 + 0.9 = 8.9 gives
// 8, and -3.5 gives -3. IntegerSizes shows int32 sizes are accepted as well as doubles.
INSTANTIATE_TEST_SUITE_P(
    QRV_UI_PictureModule, DrawPictureAlignment,
    testing::Values(PictureCase{"EndEnd", 50, 40, 20.0, 10.0, 3, 3, 2, 3,
                                "DrawPicture 32,33 20x10 <- 0,0 8x6"},
                    PictureCase{"CentreCentre", 50, 40, 20.0, 10.0, 2, 2, 0, 0,
                                "DrawPicture 40,35 20x10 <- 0,0 8x6"},
                    PictureCase{"StartCodes", 50, 40, 20.0, 10.0, 1, 0, 0, 0,
                                "DrawPicture 50,40 20x10 <- 0,0 8x6"},
                    PictureCase{"OtherCodes", 50, 40, 20.0, 10.0, 7, -1, 0, 0,
                                "DrawPicture 50,40 20x10 <- 0,0 8x6"},
                    PictureCase{"OwnWidth", 10, 10, nullptr, 7.0, 0, 0, 0, 0,
                                "DrawPicture 10,10 8x7 <- 0,0 8x6"},
                    PictureCase{"OwnHeight", 10, 10, 5.0, nullptr, 0, 3, 0, 0,
                                "DrawPicture 10,4 5x6 <- 0,0 8x6"},
                    PictureCase{"OwnSizeCentred", 10, 10, nullptr, nullptr, 2, 2, 0, 0,
                                "DrawPicture 6,7 8x6 <- 0,0 8x6"},
                    PictureCase{"FractionsTowardZero", 10.5, -3.5, 5.0, 5.0, 2, 0, 0.9, 0,
                                "DrawPicture 8,-3 5x5 <- 0,0 8x6"},
                    PictureCase{"IntegerSizes", 0, 0, int32_t{12}, int32_t{4}, 3, 3, 0, 0,
                                "DrawPicture -12,-4 12x4 <- 0,0 8x6"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// The rectangle supplies x, y, w and h, followed by alignH, alignV, dx and dy: 5 + 1 = 6 and 6 + 2
// = 8. A nil rectangle draws the picture at 0,0 at its own size. A nil picture records nothing.
TEST(QRV_UI_PictureModule, RectangleFormOfDrawPicture) {
    auto picture = solid(8, 6, kRed);
    RecordingGraphics rec(100, 100);
    pm::drawPicture(rec.g(), picture, pf::make<QRV_UI_Rect>(5, 6, 30, 20), 1, 1, 1, 2);
    pm::drawPicture(rec.g(), picture, pf::Ref<QRV_UI_Rect>(), 0, 1, 0, 0);
    pm::drawPicture(rec.g(), picture, pf::make<QRV_UI_Rect>(50, 40, 20, 10), 3, 3, 2, 3);
    pm::drawPicture(rec.g(), nullptr, pf::make<QRV_UI_Rect>(5, 6, 30, 20), 1, 1, 0, 0);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"DrawPicture 6,8 30x20 <- 0,0 8x6",
                                                     "DrawPicture 0,0 8x6 <- 0,0 8x6",
                                                     "DrawPicture 32,33 20x10 <- 0,0 8x6"}));
}

// The expected positions come from the context's own metrics, which the module only reads.
struct TextCase {
    const char* name;
    int alignH, alignV;
};

class DrawStringAlignment : public testing::TestWithParam<TextCase> {};

// Horizontally, code 2 centres on x and code 3 ends at x. Vertically, 0 puts the baseline at y.
// Any other code starts from the top, at y plus the ascent; 2 then lifts by half a line height and
// 3 by a whole one. The offsets 3 and -2 are added before truncation.
TEST_P(DrawStringAlignment, OneLineAnchoredByTheCodes) {
    const TextCase c = GetParam();
    RecordingGraphics rec(300, 200);
    pf::Graphics& g = rec.g();
    g.setTextSize(14);
    const pf::String text = "Group A";
    const double width = g.StringWidth(text);
    const int ascent = g.TextAscent();
    const int lineHeight = g.TextHeight();
    pm::drawString(g, text, 100, 50, c.alignH, c.alignV, 3, -2, nullptr, 0, 0);
    ASSERT_EQ(rec.calls().size(), 1u);
    double left = 100;
    if (c.alignH == 2) left = 100 - width / 2;
    if (c.alignH == 3) left = 100 - width;
    double baseline = 50;
    if (c.alignV != 0) baseline = 50 + ascent;
    if (c.alignV == 2) baseline -= lineHeight / 2.0;
    if (c.alignV == 3) baseline -= lineHeight;
    EXPECT_EQ(rec.calls()[0].x, static_cast<int>(left + 3));
    EXPECT_EQ(rec.calls()[0].y, static_cast<int>(baseline - 2));
    EXPECT_EQ(std::string(rec.calls()[0].text.c_str()), "Group A");
}

INSTANTIATE_TEST_SUITE_P(QRV_UI_PictureModule, DrawStringAlignment,
                         testing::Values(TextCase{"LeftBaseline", 0, 0}, TextCase{"LeftTop", 1, 1},
                                         TextCase{"CentreMiddle", 2, 2},
                                         TextCase{"RightBottom", 3, 3},
                                         TextCase{"OtherCodes", 9, 9}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

// Centred text of several lines is one call, positioned by the widest line. Bottom alignment lifts
// the baseline by the line height once per line.
TEST(QRV_UI_PictureModule, TwoLinesCentredAreOneCallFromTheWidestLine) {
    RecordingGraphics rec(300, 200);
    pf::Graphics& g = rec.g();
    const pf::String text = "Semi-final\nA";
    const double widest = g.StringWidth("Semi-final");
    pm::drawString(g, text, 100, 80, 2, 3, 0, 0, nullptr, 0, 0);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].x, static_cast<int>(100 - widest / 2));
    EXPECT_EQ(rec.calls()[0].y, 80 + g.TextAscent() - 2 * g.TextHeight());
    EXPECT_EQ(rec.calls()[0].text, text);
}

// Right alignment draws each line as its own call, each ending at x, and each line one TextHeight
// below the one before.
TEST(QRV_UI_PictureModule, TwoLinesRightAlignedAreSeparateCallsEndingAtX) {
    RecordingGraphics rec(300, 200);
    pf::Graphics& g = rec.g();
    pm::drawString(g, "Semi-final\nA", 100, 20, 3, 0, 0, 0, nullptr, 0, 0);
    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Semi-final");
    EXPECT_EQ(calls[0].x, static_cast<int>(100 - g.StringWidth("Semi-final")));
    EXPECT_EQ(calls[0].y, 20);
    EXPECT_EQ(calls[1].text, "A");
    EXPECT_EQ(calls[1].x, static_cast<int>(100 - g.StringWidth("A")));
    EXPECT_EQ(calls[1].y, 20 + g.TextHeight());
}

// A shadow is drawn only when the shadow argument holds a colour. Nil, an integer, a string or a
// double give a single call in the current fore colour.
TEST(QRV_UI_PictureModule, ShadowOnlyForAColourAndTheForeColourComesBack) {
    for (const pf::Variant& notColour :
         {pf::Variant(), pf::Variant(int32_t{0}), pf::Variant("red"), pf::Variant(1.5)}) {
        RecordingGraphics rec(100, 50);
        rec.g().setForeColor(kBlue);
        pm::drawString(rec.g(), "1 - 0", 10, 20, 0, 0, 0, 0, notColour, 1, 1);
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].color, kBlue);
    }
    RecordingGraphics rec(100, 50);
    rec.g().setForeColor(kBlue);
    // The shadow goes first, in red, at 10 + 2 + 1 = 13 and 20 + 3 - 1 = 22. The text follows in
    // blue at 12,23, and the fore colour is blue again afterwards.
    pm::drawString(rec.g(), "1 - 0", 10, 20, 0, 0, 2, 3, pf::Variant(kRed), 1, -1);
    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color, kRed);
    EXPECT_EQ(calls[0].x, 13);
    EXPECT_EQ(calls[0].y, 22);
    EXPECT_EQ(calls[1].color, kBlue);
    EXPECT_EQ(calls[1].x, 12);
    EXPECT_EQ(calls[1].y, 23);
    EXPECT_EQ(rec.g().ForeColor(), kBlue);
}

}  // namespace
