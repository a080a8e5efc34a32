#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Picture.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/views/ViewsTestSupport.h"

namespace {

using pf::testsupport::RecordingGraphics;
using viewstest::ScrollView;

struct BackgroundCase {
    const char* name;
    int pictureW, pictureH;
    int viewW, viewH;
    int mode, alignH, alignV;
    const char* drawn;  // "x,y wxh" of the picture drawn
};

// The position and size of a picture drawing: "DrawPicture x,y wxh".
std::string placed(const pf::testsupport::RecordingGraphics::Call& c) {
    return std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

class Background : public testing::TestWithParam<BackgroundCase> {};

TEST_P(Background, ThePictureIsSizedByTheModeAndPlacedByTheAlignment) {
    const auto& c = GetParam();
    ScrollView view;
    view.backgroundImage = pf::Picture::create(c.pictureW, c.pictureH);
    view.backgroundImageScaleMode = c.mode;
    view.backgroundImageAlignH = c.alignH;
    view.backgroundImageAlignV = c.alignV;
    RecordingGraphics g(c.viewW, c.viewH);
    view.drawBackground(g.g());
    const auto pictures = g.calls("DrawPicture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(placed(pictures[0]), c.drawn);
    EXPECT_TRUE(g.calls("FillRect").empty());
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, Background,
    testing::Values(
        BackgroundCase{"WholeVisibleCentred", 1000, 500, 600, 400, 6, 0, 0, "0,50 600x300"},
        BackgroundCase{"WholeVisibleBottom", 1000, 500, 600, 400, 6, 0, 2, "0,100 600x300"},
        BackgroundCase{"CoverCentred", 1000, 500, 600, 400, 7, 0, 0, "-100,0 800x400"},
        BackgroundCase{"CoverTop", 1000, 500, 600, 400, 7, 0, -1, "-100,0 800x400"},
        BackgroundCase{"CoverStart", 1000, 500, 600, 400, 7, 1, 1, "0,0 800x400"},
        BackgroundCase{"NaturalBottomRight", 100, 50, 600, 400, 0, 2, 2, "500,350 100x50"},
        BackgroundCase{"NaturalOtherAlignment", 100, 50, 600, 400, 0, -1, 5, "0,0 100x50"},
        BackgroundCase{"NaturalCentred", 100, 50, 600, 400, 0, 0, 0, "250,175 100x50"},
        BackgroundCase{"ToTheWidth", 100, 50, 600, 400, 1, 0, 0, "0,175 600x50"},
        BackgroundCase{"ToTheHeight", 100, 50, 600, 400, 2, 0, 0, "250,0 100x400"},
        BackgroundCase{"Stretched", 100, 50, 600, 400, 3, 0, 0, "0,0 600x400"},
        BackgroundCase{"OtherModeStretches", 100, 50, 600, 400, 9, 0, 0, "0,0 600x400"},
        BackgroundCase{"FillTheWidth", 100, 50, 600, 400, 4, 0, 0, "0,50 600x300"},
        BackgroundCase{"FillTheHeight", 100, 50, 600, 400, 5, 0, 0, "-100,0 800x400"},
        BackgroundCase{"FillTheWidthRounded", 3, 2, 10, 10, 4, 0, 0, "0,1 10x7"},
        BackgroundCase{"EqualRatiosVisible", 300, 200, 600, 400, 6, 0, 0, "0,0 600x400"},
        BackgroundCase{"EqualRatiosCover", 300, 200, 600, 400, 7, 0, 0, "0,0 600x400"},
        BackgroundCase{"OddOverflowCentred", 1000, 500, 601, 400, 7, 0, 0, "-99,0 800x400"}),
    [](const auto& info) { return info.param.name; });

TEST(Background, WithoutAPictureTheWholeViewIsWhite) {
    ScrollView view;
    RecordingGraphics g(60, 40);
    g.g().setForeColor(pf::Color(0x123456));
    view.drawBackground(g.g());
    EXPECT_EQ(g.lines(), (std::vector<std::string>{"FillRect 0,0 60x40"}));
    EXPECT_EQ(g.calls("FillRect")[0].color.value(), 0xFFFFFFu);
}

TEST(Background, AGraphicsWithoutWidthOrHeightDrawsNeitherBackgroundNorBorder) {
    ScrollView view;
    for (auto [w, h] : {std::pair{0, 40}, {60, 0}}) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        view.drawBorder(g.g());
        EXPECT_TRUE(g.calls().empty()) << w << "x" << h;
    }
}

// A picture of one colour.
pf::Ref<pf::Picture> plain(int w, int h, uint32_t rgb) {
    auto p = pf::Picture::create(w, h);
    p->Graphics()->setForeColor(pf::Color(rgb));
    p->Graphics()->FillRect(0, 0, w, h);
    return p;
}

TEST(Background, TheScaledPictureIsKeptPerPictureAndSize) {
    ScrollView view;
    view.backgroundImage = plain(1000, 500, 0xC00000);
    view.backgroundImageScaleMode = 7;
    const auto drawn = [&](int w, int h) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        const auto call = g.calls("DrawPicture").at(0);
        return std::pair{call.picture,
                         placed(call) + " " + std::to_string(g.g().Pixel(5, 5).value())};
    };
    const auto first = drawn(600, 400);
    EXPECT_EQ(first.second, "-100,0 800x400 12582912");
    EXPECT_EQ(drawn(600, 400).first, first.first);
    EXPECT_EQ(drawn(700, 500).second, "-150,0 1000x500 12582912");
    view.backgroundImage = plain(1000, 500, 0x0000C0);
    EXPECT_EQ(drawn(700, 500).second, "-150,0 1000x500 192");
}

TEST(Background, ViewsDrawingOnePictureAtOneSizeShareTheScaledCopy) {
    const auto backdrop = plain(1000, 500, 0xC00000);
    const auto drawnPicture = [](ScrollView& view, int w, int h) {
        RecordingGraphics g(w, h);
        view.drawBackground(g.g());
        return g.calls("DrawPicture").at(0).picture;
    };
    ScrollView first, second, other;
    for (ScrollView* view : {&first, &second, &other}) {
        view->backgroundImage = backdrop;
        view->backgroundImageScaleMode = 7;
    }
    const auto shared = drawnPicture(first, 600, 400);
    EXPECT_EQ(drawnPicture(second, 600, 400), shared);
    EXPECT_NE(drawnPicture(other, 700, 500), shared);
    // Another picture of the same size is scaled on its own.
    other.backgroundImage = plain(1000, 500, 0x0000C0);
    EXPECT_NE(drawnPicture(other, 600, 400), shared);
}

TEST(Background, TheScaledPictureShowsThePicture) {
    ScrollView view;
    auto picture = pf::Picture::create(20, 10);
    picture->Graphics()->setForeColor(pf::Color(0x0000C0));
    picture->Graphics()->FillRect(0, 0, 10, 10);
    picture->Graphics()->setForeColor(pf::Color(0xC00000));
    picture->Graphics()->FillRect(10, 0, 10, 10);
    view.backgroundImage = picture;
    view.backgroundImageScaleMode = 3;
    auto target = pf::Picture::create(200, 50);
    view.drawBackground(*target->Graphics());
    EXPECT_EQ(target->Graphics()->Pixel(5, 25).value(), 0x0000C0u);
    EXPECT_EQ(target->Graphics()->Pixel(195, 25).value(), 0xC00000u);
}

// ---- Border

TEST(Border, TheFrameLiesOnTheOutermostPixels) {
    ScrollView view;
    auto target = pf::Picture::create(50, 40);
    view.drawBorder(*target->Graphics());
    // Between the shadow strips, whether they are drawn or not.
    const auto at = [&](int x, int y) { return target->Graphics()->Pixel(x, y).value(); };
    EXPECT_EQ(at(0, 20), 0x5F5F5Fu);
    EXPECT_EQ(at(49, 20), 0x5F5F5Fu);
    EXPECT_EQ(at(1, 20), 0xFFFFFFu);
    EXPECT_EQ(at(48, 20), 0xFFFFFFu);
    RecordingGraphics g(50, 40);
    view.drawBorder(g.g());
    const auto lines = g.calls("DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_EQ(line.color.value(), 0x5F5F5Fu);
}

TEST(Border, TheShadowStripsAreHalfAsHighAsTheirPicturesAndLeaveTheirSidesOut) {
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    ScrollView view;
    RecordingGraphics g(200, 100);
    view.drawBorder(g.g());
    pf::KnownFolder::setResourcesPath("");
    // The shipped strips are 64 x 24.
    EXPECT_EQ(g.lines(),
              (std::vector<std::string>{"DrawLine 0,0 +199,+0", "DrawLine 199,0 +0,+99",
                                        "DrawLine 199,99 -199,+0", "DrawLine 0,99 +0,-99",
                                        "DrawPicture 0,0 200x12 <- 20,0 24x24",
                                        "DrawPicture 0,88 200x12 <- 20,0 24x24"}));
}

}  // namespace
