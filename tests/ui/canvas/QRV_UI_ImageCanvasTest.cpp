/*
 * Checks how QRV_UI_ImageCanvas cuts a nine-piece skin and lays it into its area. Each test paints
 * the canvas twice. The first paint goes into a RecordingGraphics, whose calls read back as
 * "DrawPicture dest <- source" lines. The second goes through CanvasPicture::render, so real
 * pixels can be sampled. The parameterised cases vary resize mode, limit, scale and alignment, and
 * compare where the centre piece and the skin's top-left corner land. Separate tests cover the
 * full nine-piece list, default fields, an area narrower than the caps, skins that cannot be cut,
 * the owner's paint event and a field changed between paints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CanvasPicture.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/canvas/TestSkins.h"
#include "ui/canvas/QRV_UI_ImageCanvas.h"

namespace {

using namespace canvastest;
using pf::testsupport::CanvasPicture;
using pf::testsupport::RecordingGraphics;
using Lines = std::vector<std::string>;

// The skin of most cases: 20 x 10 with every cap 1, so the source centre is 18 x 8.
struct SkinCase {
    const char* name;
    int areaW, areaH;
    // Plain integer codes copied straight into resizeMode, resizeLimit, imageAlignH and
    // imageAlignV. Mode 99 and alignment 3 exist to show that unlisted codes fall back to
    // stretching and to left alignment.
    int mode, limit, alignH, alignV;
    double scale;
    // The centre piece's destination, as the recording Graphics writes it.
    const char* centre;
    // The skin's top-left corner in the area.
    int x0, y0;
};

// Only the area and the four codes plus scale come from the case. The picture and the 1-pixel caps
// are the same for every case, and name, centre, x0 and y0 are left for the test to compare.
pf::Ref<QRV_UI_ImageCanvas> skinned(const SkinCase& c) {
    auto canvas = pf::make<QRV_UI_ImageCanvas>();
    canvas->setBounds(0, 0, c.areaW, c.areaH);
    canvas->sourceImage = nineColourSkin(20, 10, 1, 1, 1, 1);
    canvas->topCapHeight = canvas->leftCapWidth = canvas->rightCapWidth = canvas->bottomCapHeight =
        1;
    canvas->resizeMode = c.mode;
    canvas->resizeLimit = c.limit;
    canvas->imageAlignH = c.alignH;
    canvas->imageAlignV = c.alignV;
    canvas->scaleFactor = c.scale;
    return canvas;
}

// With every cap 1, the centre is the only piece whose source starts at 1,1: the top edge starts
// at 1,0 and the left edge at 0,1. A skin that draws no centre gives "none", which no case
// expects.
std::string centreOf(const RecordingGraphics& rec) {
    for (const auto& call : rec.calls()) {
        if (call.srcX == 1 && call.srcY == 1) return RecordingGraphics::line(call);
    }
    return "none";
}

class ImageCanvasSkin : public testing::TestWithParam<SkinCase> {};

TEST_P(ImageCanvasSkin, CentreLandsWhereTheModeLimitScaleAndAlignmentSay) {
    const SkinCase c = GetParam();
    auto canvas = skinned(c);
    RecordingGraphics rec(c.areaW, c.areaH);
    canvas->paintInto(rec.g());
    EXPECT_EQ(centreOf(rec), c.centre);
    // The top-left corner piece starts the skin.
    ASSERT_FALSE(rec.calls().empty());
    // Pieces are recorded top-left first, so the first call's destination corner is the skin's
    // corner even when it lies outside the area.
    EXPECT_EQ(rec.calls()[0].x, c.x0);
    EXPECT_EQ(rec.calls()[0].y, c.y0);

    // On a real canvas: the corner pixel of the skin and the first centre pixel, where inside.
    auto shot = CanvasPicture::render(*canvas);
    ASSERT_TRUE(shot);
    auto g = shot->Graphics();
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < c.areaW && y < c.areaH;
    };
    // Several cases push the skin past the area's edges (FillWidth to y -30, NoSmaller to x -5),
    // so each pixel is sampled only where it falls inside the rendered picture.
    if (inside(c.x0, c.y0)) {
        EXPECT_EQ(g->Pixel(c.x0, c.y0), kRegion[kTL]);
    }
    if (inside(c.x0 + 1, c.y0 + 1)) {
        EXPECT_EQ(g->Pixel(c.x0 + 1, c.y0 + 1), kRegion[kC]);
    }
    // The column just left of the skin must still be kWhite, which shows the skin did not spill
    // leftwards.
    if (inside(c.x0 - 1, c.y0)) {
        EXPECT_EQ(g->Pixel(c.x0 - 1, c.y0), kWhite);
    }
}

// The expected values keep the caps at 1 pixel and the centre at its 18:8 ratio. Natural: skin
// 20x10 in 200x30 gives (200-20)/2 = 90 and (30-10)/2 = 10. FillWidth: centre 198 wide, 198/2.25 =
// 88 tall, skin 90 tall, y (30-90)/2 = -30. FitTall: 38 wide gives 16.9, truncated to 16. Scaled
// 2.0 doubles only the centre: skin 38x18 at 81,6. NegativeOddFreeWidth: (15-20)/2 = -2.5 lands at
// -2, so halves truncate toward zero.
INSTANTIATE_TEST_SUITE_P(
    QRV_UI_ImageCanvas, ImageCanvasSkin,
    testing::Values(
        SkinCase{"Natural", 200, 30, 0, 0, 0, 0, 1.0, "DrawPicture 91,11 18x8 <- 1,1 18x8", 90, 10},
        SkinCase{"StretchH", 200, 30, 1, 0, 0, 0, 1.0, "DrawPicture 1,11 198x8 <- 1,1 18x8", 0, 10},
        SkinCase{"StretchV", 200, 30, 2, 0, 0, 0, 1.0, "DrawPicture 91,1 18x28 <- 1,1 18x8", 90, 0},
        SkinCase{"StretchBoth", 200, 30, 3, 0, 0, 0, 1.0, "DrawPicture 1,1 198x28 <- 1,1 18x8", 0,
                 0},
        SkinCase{"FillWidth", 200, 30, 4, 0, 0, 0, 1.0, "DrawPicture 1,-29 198x88 <- 1,1 18x8", 0,
                 -30},
        SkinCase{"FillHeight", 200, 30, 5, 0, 0, 0, 1.0, "DrawPicture 68,1 63x28 <- 1,1 18x8", 67,
                 0},
        SkinCase{"FitWide", 200, 30, 6, 0, 0, 0, 1.0, "DrawPicture 68,1 63x28 <- 1,1 18x8", 67, 0},
        SkinCase{"FitTall", 40, 200, 6, 0, 0, 0, 1.0, "DrawPicture 1,92 38x16 <- 1,1 18x8", 0, 91},
        SkinCase{"FitEqualRatios", 38, 18, 6, 0, 0, 0, 1.0, "DrawPicture 1,1 36x16 <- 1,1 18x8", 0,
                 0},
        SkinCase{"OtherModeStretches", 200, 30, 99, 0, 0, 0, 1.0,
                 "DrawPicture 1,1 198x28 <- 1,1 18x8", 0, 0},
        SkinCase{"NoLarger", 200, 30, 3, 1, 0, 0, 1.0, "DrawPicture 91,11 18x8 <- 1,1 18x8", 90,
                 10},
        SkinCase{"NoSmaller", 10, 30, 3, 2, 0, 0, 1.0, "DrawPicture -4,1 18x28 <- 1,1 18x8", -5, 0},
        SkinCase{"Scaled", 200, 30, 0, 0, 0, 0, 2.0, "DrawPicture 82,7 36x16 <- 1,1 18x8", 81, 6},
        SkinCase{"ScaledFill", 200, 30, 3, 0, 1, 1, 0.5, "DrawPicture 1,1 99x14 <- 1,1 18x8", 0, 0},
        SkinCase{"Left", 200, 30, 0, 0, 1, 0, 1.0, "DrawPicture 1,11 18x8 <- 1,1 18x8", 0, 10},
        SkinCase{"Right", 200, 30, 0, 0, 2, 0, 1.0, "DrawPicture 181,11 18x8 <- 1,1 18x8", 180, 10},
        SkinCase{"OtherAlignIsLeft", 200, 30, 0, 0, 3, 0, 1.0, "DrawPicture 1,11 18x8 <- 1,1 18x8",
                 0, 10},
        SkinCase{"Top", 200, 30, 0, 0, 0, 1, 1.0, "DrawPicture 91,1 18x8 <- 1,1 18x8", 90, 0},
        SkinCase{"Bottom", 200, 30, 0, 0, 0, 2, 1.0, "DrawPicture 91,21 18x8 <- 1,1 18x8", 90, 20},
        SkinCase{"OddFreeWidth", 25, 10, 0, 0, 0, 0, 1.0, "DrawPicture 3,1 18x8 <- 1,1 18x8", 2, 0},
        SkinCase{"NegativeOddFreeWidth", 15, 10, 0, 0, 0, 0, 1.0,
                 "DrawPicture -1,1 18x8 <- 1,1 18x8", -2, 0}),
    [](const testing::TestParamInfo<SkinCase>& info) { return info.param.name; });

// Pieces come row by row: corners keep 1x1, edges stretch along one axis, and the centre takes the
// remaining 198x28.
TEST(QRV_UI_ImageCanvas, CapsOneStretchedBothWaysCoverTheAreaInNinePieces) {
    auto canvas = skinned({"", 200, 30, 3, 0, 0, 0, 1.0, "", 0, 0});
    RecordingGraphics rec(200, 30);
    canvas->paintInto(rec.g());
    EXPECT_EQ(rec.lines(),
              (Lines{"DrawPicture 0,0 1x1 <- 0,0 1x1", "DrawPicture 1,0 198x1 <- 1,0 18x1",
                     "DrawPicture 199,0 1x1 <- 19,0 1x1", "DrawPicture 0,1 1x28 <- 0,1 1x8",
                     "DrawPicture 1,1 198x28 <- 1,1 18x8", "DrawPicture 199,1 1x28 <- 19,1 1x8",
                     "DrawPicture 0,29 1x1 <- 0,9 1x1", "DrawPicture 1,29 198x1 <- 1,9 18x1",
                     "DrawPicture 199,29 1x1 <- 19,9 1x1"}));
    // One pixel inside each of the nine destination rectangles.
    auto g = CanvasPicture::render(*canvas)->Graphics();
    struct Sample {
        int x, y;
        Region region;
    };
    // The last two samples are the centre's first and last pixel, 1,1 and 198,28, so the centre
    // fills its rectangle exactly.
    for (const Sample s :
         {Sample{0, 0, kTL}, Sample{100, 0, kT}, Sample{199, 0, kTR}, Sample{0, 15, kL},
          Sample{100, 15, kC}, Sample{199, 15, kR}, Sample{0, 29, kBL}, Sample{100, 29, kB},
          Sample{199, 29, kBR}, Sample{1, 1, kC}, Sample{198, 28, kC}}) {
        EXPECT_EQ(g->Pixel(s.x, s.y), kRegion[s.region]) << s.x << "," << s.y;
    }
}

// With no caps set and no mode, the whole 10x6 picture is one piece, drawn unscaled at (30-10)/2 =
// 10 and (20-6)/2 = 7.
TEST(QRV_UI_ImageCanvas, AllDefaultsDrawTheCentreOnlyAtItsOwnSizeCentred) {
    auto canvas = pf::make<QRV_UI_ImageCanvas>();
    canvas->setBounds(0, 0, 30, 20);
    canvas->sourceImage = nineColourSkin(10, 6, 0, 0, 0, 0);
    RecordingGraphics rec(30, 20);
    canvas->paintInto(rec.g());
    EXPECT_EQ(rec.lines(), (Lines{"DrawPicture 10,7 10x6 <- 0,0 10x6"}));
}

// In a 1-pixel area, the right column goes to 1 - 1 = 0, on top of the left one. The top and
// bottom edges, having width 1 - 2 = -1, are not drawn at all. The centre is still recorded with
// that -1 width, giving seven calls.
TEST(QRV_UI_ImageCanvas, AreaNarrowerThanTheSideCapsSkipsTheEdgesAndOverlapsTheColumns) {
    auto canvas = skinned({"", 1, 30, 3, 0, 0, 0, 1.0, "", 0, 0});
    RecordingGraphics rec(1, 30);
    canvas->paintInto(rec.g());
    EXPECT_EQ(rec.lines(),
              (Lines{"DrawPicture 0,0 1x1 <- 0,0 1x1", "DrawPicture 0,0 1x1 <- 19,0 1x1",
                     "DrawPicture 0,1 1x28 <- 0,1 1x8", "DrawPicture 1,1 -1x28 <- 1,1 18x8",
                     "DrawPicture 0,1 1x28 <- 19,1 1x8", "DrawPicture 0,29 1x1 <- 0,9 1x1",
                     "DrawPicture 0,29 1x1 <- 19,9 1x1"}));
}

// Caps of 11 + 11 in a 20-wide picture, or 6 + 5 in a 10-high one, leave nothing to cut. A centre
// of zero width (1 + 18 caps... here 10 + 10 in 20) draws nothing in the fill and fit modes, yet
// stretch mode still draws all nine pieces. In every case, including the canvas with no picture,
// the bound paint handler runs exactly once.
TEST(QRV_UI_ImageCanvas, NothingDrawnForNilOrUncuttableSkinsButTheOwnersPaintRuns) {
    struct Case {
        const char* name;
        int w, h, top, left, right, bottom, mode;
        size_t calls;
    };
    const Case cases[] = {
        {"caps wider than the picture", 20, 10, 0, 11, 11, 0, 3, 0},
        {"caps taller than the picture", 20, 10, 6, 0, 0, 5, 3, 0},
        {"no centre, fill width", 20, 10, 1, 10, 10, 1, 4, 0},
        {"no centre, fill height", 20, 10, 5, 1, 1, 5, 5, 0},
        {"no centre, fit", 20, 10, 1, 10, 10, 1, 6, 0},
        {"no centre, stretched", 20, 10, 1, 10, 10, 1, 3, 9},
    };
    for (const Case& c : cases) {
        auto canvas = pf::make<QRV_UI_ImageCanvas>();
        canvas->setBounds(0, 0, 50, 30);
        canvas->sourceImage = nineColourSkin(c.w, c.h, c.top, c.left, c.right, c.bottom);
        canvas->topCapHeight = c.top;
        canvas->leftCapWidth = c.left;
        canvas->rightCapWidth = c.right;
        canvas->bottomCapHeight = c.bottom;
        canvas->resizeMode = c.mode;
        int painted = 0;
        canvas->paint.bind([&](pf::Graphics&) { ++painted; });
        RecordingGraphics rec(50, 30);
        canvas->paintInto(rec.g());
        EXPECT_EQ(rec.calls().size(), c.calls) << c.name;
        EXPECT_EQ(painted, 1) << c.name;
    }
    auto empty = pf::make<QRV_UI_ImageCanvas>();
    empty->setBounds(0, 0, 10, 10);
    int painted = 0;
    empty->paint.bind([&](pf::Graphics&) { ++painted; });
    RecordingGraphics rec(10, 10);
    empty->paintInto(rec.g());
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(painted, 1);
}

TEST(QRV_UI_ImageCanvas, OldRendererIsOnForTheSkinOnlyAndTheOwnerPaintsOnTop) {
    auto canvas = skinned({"", 40, 20, 3, 0, 0, 0, 1.0, "", 0, 0});
    // Starting at true means the EXPECT_FALSE also fails if the handler never runs.
    bool seen = true;
    canvas->paint.bind([&](pf::Graphics& g) {
        seen = g.UseOldRenderer();
        g.setForeColor(pf::RGB(1, 2, 3));
        g.FillRect(5, 5, 2, 2);
    });
    auto shot = CanvasPicture::render(*canvas);
    EXPECT_FALSE(seen);
    // The owner's 2x2 fill shows over the stretched centre, so the handler paints after the skin;
    // pixel 8,8 is still centre.
    EXPECT_EQ(shot->Graphics()->Pixel(5, 5), pf::RGB(1, 2, 3));
    EXPECT_EQ(shot->Graphics()->Pixel(8, 8), kRegion[kC]);
}

TEST(QRV_UI_ImageCanvas, AChangedFieldShowsAtTheNextPaint) {
    auto canvas = skinned({"", 200, 30, 0, 0, 0, 0, 1.0, "", 0, 0});
    // In natural mode the skin starts at x 90, so 0,15 is white. After switching to stretch mode,
    // the left cap reaches x 0 on the very next render.
    EXPECT_EQ(CanvasPicture::render(*canvas)->Graphics()->Pixel(0, 15), kWhite);
    canvas->resizeMode = 3;
    EXPECT_EQ(CanvasPicture::render(*canvas)->Graphics()->Pixel(0, 15), kRegion[kL]);
}

}  // namespace
