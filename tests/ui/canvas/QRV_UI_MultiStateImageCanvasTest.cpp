/*
 * Checks QRV_UI_MultiStateImageCanvas, which cuts its source strip into equal frames and shows the
 * frame for the current state. StripCanvas opens the protected frame cutter and setters so frames
 * can be inspected directly. The tests cover where frames are cut, when no frame is given, how
 * state numbers are brought into range, how the getState event picks the frame, and how the
 * strip's pixels and mask are taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CanvasPicture.h"
#include "tests/ui/canvas/TestSkins.h"
#include "ui/canvas/QRV_UI_MultiStateImageCanvas.h"

namespace {

using namespace canvastest;
using pf::testsupport::CanvasPicture;

// Four distinct colours, so every frame and the left-over area can be told apart by a single
// pixel.
const pf::Color kOne(0x102030);
const pf::Color kTwo(0x405060);
const pf::Color kThree(0x708090);
const pf::Color kLeftover(0xA0B0C0);

// Opens the frame cutting and the state setters to the tests.
class StripCanvas : public QRV_UI_MultiStateImageCanvas {
public:
    using QRV_UI_MultiStateImageCanvas::getImageForState;
    using QRV_UI_MultiStateImageCanvas::setCurrentState;
    using QRV_UI_MultiStateImageCanvas::setNumberOfStates;
};

struct FrameCase {
    const char* name;
    int stripW, stripH, frames, layout, state;
    int frameW, frameH;
    // A pixel of the frame and its colour; the frame's last pixel and its colour.
    pf::Color first, last;
};

class StripFrames : public testing::TestWithParam<FrameCase> {};

// Layout 0 stacks the frames top to bottom. Any other layout, including 7, puts them side by side.
// Frame size is the strip size divided by the frame count, using integer division.
TEST_P(StripFrames, FrameIsCutAtItsPlace) {
    const FrameCase c = GetParam();
    // Frames of 1/n of the strip in the three colours; whatever is left over in a fourth.
    auto strip = pf::Picture::create(c.stripW, c.stripH);
    auto g = strip->Graphics();
    g->setForeColor(kLeftover);
    g->FillRect(0, 0, c.stripW, c.stripH);
    const pf::Color colours[] = {kOne, kTwo, kThree};
    for (int k = 0; k < c.frames; ++k) {
        g->setForeColor(colours[k]);
        if (c.layout == 0) {
            g->FillRect(0, k * (c.stripH / c.frames), c.stripW, c.stripH / c.frames);
        } else {
            g->FillRect(k * (c.stripW / c.frames), 0, c.stripW / c.frames, c.stripH);
        }
    }
    StripCanvas canvas;
    canvas.sourceImage(strip);
    canvas.sourceImageLayout = c.layout;
    canvas.setNumberOfStates(c.frames);
    auto frame = canvas.getImageForState(c.state);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), c.frameW);
    EXPECT_EQ(frame->Height(), c.frameH);
    EXPECT_EQ(frame->Graphics()->Pixel(0, 0), c.first);
    EXPECT_EQ(frame->Graphics()->Pixel(c.frameW - 1, c.frameH - 1), c.last);
}

// States count from 1. In LeftoverRowNeverShown, 61 / 2 = 30 rows per frame, so frame 2 covers
// rows 30..59 and row 60, in kLeftover, belongs to no frame.
INSTANTIATE_TEST_SUITE_P(
    QRV_UI_MultiStateImageCanvas, StripFrames,
    testing::Values(FrameCase{"StackedFirst", 100, 60, 2, 0, 1, 100, 30, kOne, kOne},
                    FrameCase{"StackedSecond", 100, 60, 2, 0, 2, 100, 30, kTwo, kTwo},
                    FrameCase{"LeftoverRowNeverShown", 100, 61, 2, 0, 2, 100, 30, kTwo, kTwo},
                    FrameCase{"SideBySideThird", 90, 20, 3, 1, 3, 30, 20, kThree, kThree},
                    FrameCase{"SideBySideFirst", 90, 20, 3, 7, 1, 30, 20, kOne, kOne}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// A nil strip gives no frame. So does a 10x1 strip cut in two when that leaves a frame of zero
// size. Setting the strip back to nil returns to no frame.
TEST(QRV_UI_MultiStateImageCanvas, NoFrameWithoutStripOrWhenAFrameWouldBeEmpty) {
    StripCanvas canvas;
    canvas.setNumberOfStates(2);
    EXPECT_FALSE(canvas.getImageForState(1));
    canvas.sourceImage(colourStrip(10, 1, true, {kOne}));
    canvas.setNumberOfStates(2);  // a frame of half a row
    EXPECT_FALSE(canvas.getImageForState(1));
    canvas.sourceImage(nullptr);
    EXPECT_FALSE(canvas.getImageForState(1));
}

// With eight states, 0 and -4 become 8, 9 becomes 1, and 5 and 8 stay as set. Lowering the count
// to 2 brings state 5 to 2, and a count of 0 is raised to 1, which also pulls the state to 1.
TEST(QRV_UI_MultiStateImageCanvas, StatesWrapAndTheCountIsAtLeastOne) {
    StripCanvas canvas;
    canvas.setNumberOfStates(8);
    struct Case {
        int set, state;
    };
    for (const Case c : {Case{0, 8}, Case{9, 1}, Case{-4, 8}, Case{5, 5}, Case{8, 8}}) {
        canvas.currentState(c.set);
        EXPECT_EQ(canvas.currentState(), c.state) << c.set;
    }
    canvas.currentState(5);
    canvas.numberOfStates(2);
    EXPECT_EQ(canvas.currentState(), 2);
    canvas.numberOfStates(0);
    EXPECT_EQ(canvas.numberOfStates(), 1);
    EXPECT_EQ(canvas.currentState(), 1);
}

// A 20x10 canvas stretched both ways over three 4x4 frames, starting at state 2. Pixel 10,5 lies
// inside whichever frame is shown.
pf::Ref<QRV_UI_MultiStateImageCanvas> threeStates() {
    auto canvas = pf::make<QRV_UI_MultiStateImageCanvas>();
    canvas->setBounds(0, 0, 20, 10);
    canvas->resizeMode = 3;
    canvas->sourceImage(colourStrip(4, 4, true, {kOne, kTwo, kThree}));
    canvas->numberOfStates(3);
    canvas->currentState(2);
    return canvas;
}

pf::Color shown(QRV_UI_MultiStateImageCanvas& canvas) {
    return CanvasPicture::render(canvas)->Graphics()->Pixel(10, 5);
}

// With no handler bound, getState is treated as answering 0, and the state stays 2. An answer of 3
// becomes the current state. Answers of 0, 4 or -1 lie outside 1..3 and leave it at 3.
TEST(QRV_UI_MultiStateImageCanvas, GetStateChoosesTheFrameAndAnswersOutOfRangeKeepIt) {
    auto canvas = threeStates();
    EXPECT_EQ(shown(*canvas), kTwo);  // unhandled: 0 keeps the state
    int answer = 3;
    canvas->getState.bind([&] { return answer; });
    EXPECT_EQ(shown(*canvas), kThree);
    EXPECT_EQ(canvas->currentState(), 3);
    for (int out : {0, 4, -1}) {
        answer = out;
        EXPECT_EQ(shown(*canvas), kThree) << out;
    }
    answer = 1;
    EXPECT_EQ(shown(*canvas), kOne);
}

// Painting the strip kLeftover after it was set changes nothing until the strip is set again, so
// the colour is copied at set time. The mask, by contrast, is drawn on after that set and still
// takes effect at the next render.
TEST(QRV_UI_MultiStateImageCanvas, PixelsAreCopiedWhenTheStripIsSetTheMaskIsReadAtEachPaint) {
    auto canvas = threeStates();
    auto strip = canvas->sourceImage();
    strip->Graphics()->setForeColor(kLeftover);
    strip->Graphics()->FillRect(0, 0, 4, 12);
    EXPECT_EQ(shown(*canvas), kTwo);
    canvas->sourceImage(strip);
    EXPECT_EQ(shown(*canvas), kLeftover);
    // A transparent frame 2 shows what lies under the canvas.
    strip->Mask(true)->Graphics()->setForeColor(kWhite);
    strip->Mask(true)->Graphics()->FillRect(0, 4, 4, 4);
    canvas->currentState(2);
    EXPECT_EQ(shown(*canvas), kWhite);
}

// A white mask over the top two rows of both side-by-side frames must reappear in each frame's own
// mask, at the same rows, with the lower rows black.
TEST(QRV_UI_MultiStateImageCanvas, TransparentAreasOfTheStripStayTransparentInEveryFrame) {
    auto strip = colourStrip(4, 4, false, {kOne, kTwo});
    auto mask = strip->Mask(true)->Graphics();
    mask->setForeColor(kWhite);
    mask->FillRect(0, 0, 8, 2);  // the top half of both frames
    StripCanvas canvas;
    canvas.sourceImage(strip);
    canvas.sourceImageLayout = 1;
    canvas.setNumberOfStates(2);
    for (int state : {1, 2}) {
        auto frame = canvas.getImageForState(state);
        EXPECT_EQ(frame->Mask(false)->Graphics()->Pixel(1, 0), kWhite) << state;
        EXPECT_EQ(frame->Mask(false)->Graphics()->Pixel(1, 3), pf::RGB(0, 0, 0)) << state;
    }
    // A state outside the strip gives a frame that shows nothing.
    auto outside = canvas.getImageForState(3);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->Mask(false)->Graphics()->Pixel(2, 2), kWhite);
}

}  // namespace
