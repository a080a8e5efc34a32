/*
 * Checks which rectangle a QRV_UI_View paints into and that it fires willPaint, paint and didPaint
 * in that order. LoggedView binds a handler to each event that appends the event name and the
 * rectangle's text to a log, and the tests compare that log. The precedence is: a rectangle passed
 * to drawIntoGraphicsRect wins over boundsRect. Without boundsRect, getViewRect is the bounds, and
 * a null graphics fires nothing. FillingView overrides drawView to show that the picture form
 * covers every pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Picture.h"
#include "platform/gui/Window.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/ui/views/ViewsTestSupport.h"
#include "ui/views/QRV_UI_View.h"

namespace {

using pf::testsupport::CanvasPicture;
using pf::testsupport::RecordingGraphics;
using viewstest::text;

// A view whose three paint events are noted with their rectangles.
struct LoggedView {
    pf::Ref<QRV_UI_View> view = pf::make<QRV_UI_View>();
    std::vector<std::string> log;
    LoggedView() {
        // note makes one handler per event name; every handler captures this, so all three append
        // to this object's log.
        const auto note = [this](const char* name) {
            return [this, name](pf::Graphics&, const pf::Ref<QRV_UI_Rect>& r) {
                log.push_back(std::string(name) + " " + text(*r));
            };
        };
        view->willPaint.bind(note("willPaint"));
        view->paint.bind(note("paint"));
        view->didPaint.bind(note("didPaint"));
    }
};

TEST(View, OnAWindowItIsPaintedOverTheWholeGraphicsWithTheEventsInOrder) {
    auto window = pf::make<pf::Window>();
    LoggedView v;
    window->addControl(v.view, "Header");
    v.view->setBounds(10, 20, 120, 40);
    ASSERT_TRUE(CanvasPicture::render(*v.view));
    // The assertion keeps end() - 3 in range; only the last three entries are compared, so any
    // earlier paints during rendering do not matter.
    ASSERT_GE(v.log.size(), 3u);
    // On a window the rectangle starts at 0,0 with the view's 120x40 size, not at its 10,20
    // position.
    EXPECT_EQ(std::vector<std::string>(v.log.end() - 3, v.log.end()),
              (std::vector<std::string>{"willPaint 0,0 120x40", "paint 0,0 120x40",
                                        "didPaint 0,0 120x40"}));
}

TEST(View, BoundsRectIsItsOffsetInsideLeftAndTopAndItsDefaultRectangle) {
    LoggedView v;
    v.view->boundsRect = pf::make<QRV_UI_Rect>(5, 5, 50, 20);
    v.view->setBounds(100, 40, 300, 200);
    // getViewRect adds boundsRect's offset to the bounds' left and top (100 + 5, 40 + 5) and takes
    // boundsRect's 50x20 size instead of the bounds' 300x200.
    EXPECT_EQ(text(*v.view->getViewRect()), "105,45 50x20");
    RecordingGraphics g(300, 200);
    // Drawn without a rectangle, the view paints into boundsRect as given, in its own coordinates,
    // not into the offset view rect.
    v.view->drawIntoGraphics(&g.g());
    EXPECT_EQ(v.log, (std::vector<std::string>{"willPaint 5,5 50x20", "paint 5,5 50x20",
                                               "didPaint 5,5 50x20"}));
}

TEST(View, WithoutBoundsRectItsViewRectIsItsBounds) {
    auto v = viewstest::viewAt(10, 20, 100, 30);
    EXPECT_EQ(text(*v->getViewRect()), "10,20 100x30");
}

TEST(View, AGivenRectangleWinsOverBoundsRect) {
    LoggedView v;
    v.view->boundsRect = pf::make<QRV_UI_Rect>(5, 5, 50, 20);
    RecordingGraphics g(300, 200);
    // The negative x and fractional width reach the handlers unchanged.
    v.view->drawIntoGraphicsRect(&g.g(), pf::make<QRV_UI_Rect>(-7, 30, 64.5, 12));
    EXPECT_EQ(v.log, (std::vector<std::string>{"willPaint -7,30 64.5x12", "paint -7,30 64.5x12",
                                               "didPaint -7,30 64.5x12"}));
}

TEST(View, NoGraphicsPaintsNothingAndRaisesNothing) {
    LoggedView v;
    // Neither entry point may fire an event when the graphics is null, even with a rectangle
    // given.
    v.view->drawIntoGraphics(nullptr);
    v.view->drawIntoGraphicsRect(nullptr, pf::make<QRV_UI_Rect>(0, 0, 10, 10));
    EXPECT_TRUE(v.log.empty());
}

// A view that fills what it is given, with the picture form in reach.
class FillingView : public QRV_UI_View {
public:
    using QRV_UI_View::getAsPicture;

protected:
    // The rectangle's doubles are truncated to int before filling.
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override {
        g.setForeColor(pf::Color(0xC00000));
        g.FillRect(static_cast<int>(r->x), static_cast<int>(r->y), static_cast<int>(r->w),
                   static_cast<int>(r->h));
    }
};

TEST(View, AsPictureItPaintsItselfOverTheWholePicture) {
    FillingView v;
    auto picture = v.getAsPicture(200, 100, 32);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 200);
    EXPECT_EQ(picture->Height(), 100);
    EXPECT_EQ(picture->Depth(), 32);
    // Both corners and the centre are sampled; the streamed coordinates name any failing pixel.
    for (auto [x, y] : {std::pair{0, 0}, {199, 99}, {100, 50}}) {
        EXPECT_EQ(picture->Graphics()->Pixel(x, y).value(), 0xC00000u) << x << "," << y;
    }
}

}  // namespace
