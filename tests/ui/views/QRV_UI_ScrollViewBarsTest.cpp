/*
 * Tests that a scroll view sizes its scrollbars from its content, clamps its scroll position into
 * the bar's range, and reads the position back from a bar. Barred builds a 600 x 404 view around
 * one content sub-view and counts the vertical bar's valueChanged events. Each test sets the size,
 * the position or the bar's values, calls update, and checks both the bar and scrollPositionY.
 * Every test that counts events expects zero, so setting a bar from the view does not report to
 * its owner.
 */
#include <gtest/gtest.h>

#include "tests/support/RecordingGraphics.h"
#include "tests/ui/views/ViewsTestSupport.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

using viewstest::ScrollView;
using viewstest::viewAt;

// A view 600 x 404 over one sub-view of the content size, with a vertical bar whose
// valueChanged events are counted.
struct Barred {
    ScrollView view;
    pf::Ref<QRV_UI_RSScrollbar> bar = pf::make<QRV_UI_RSScrollbar>();
    pf::Ref<QRV_UI_View> content;
    int reported = 0;
    Barred(int contentWidth, int contentHeight) {
        view.setBounds(0, 0, 600, 404);
        content = viewAt(0, 0, contentWidth, contentHeight);
        view.addSubView(content);
        bar->setLineStep(10);
        // Counts reports to the owner, so each test can show that a bar set by the view raised no
        // valueChanged.
        bar->valueChanged.bind([this] { ++reported; });
        view.vScrollBar = bar;
    }
    void update() {
        // needLayout is set before each updateScrollBars, because every test calls update after
        // changing the content or the position.
        view.needLayout = true;
        view.updateScrollBars();
    }
};

TEST(ScrollBars, ContentThatFitsDisablesTheBarAndScrollsToTheStart) {
    Barred b(600, 404);
    // The bar starts with a range and value of its own so that the test can show update resetting
    // them to zero.
    b.bar->maximum(true, 50);
    b.bar->value(true, 30);
    b.view.scrollPositionY = 30;
    b.update();
    EXPECT_FALSE(b.bar->Enabled());
    EXPECT_EQ(b.bar->Minimum(), 0);
    EXPECT_EQ(b.bar->Maximum(), 0);
    EXPECT_EQ(b.bar->PageStep(), 0);
    EXPECT_EQ(b.bar->Value(), 0);
    EXPECT_EQ(b.view.scrollPositionY, 0);
    EXPECT_EQ(b.reported, 0);
}

TEST(ScrollBars, TallerContentGivesTheRangeAndAPositionBeyondItIsClamped) {
    Barred b(600, 1000);
    b.view.scrollPositionY = 700;
    b.update();
    EXPECT_TRUE(b.bar->Enabled());
    EXPECT_EQ(b.bar->Minimum(), 0);
    // The range is the content height less the view height: 1000 - 404 = 596, with a page step of
    // 404, so the position 700 is pulled back to 596.
    EXPECT_EQ(b.bar->Maximum(), 596);
    EXPECT_EQ(b.bar->PageStep(), 404);
    EXPECT_EQ(b.bar->Value(), 596);
    EXPECT_EQ(b.view.scrollPositionY, 596);
    EXPECT_EQ(b.reported, 0);
}

TEST(ScrollBars, ContentThatShrinksWhileScrolledReturnsToTheStart) {
    Barred b(600, 1000);
    b.view.scrollPositionY = 300;
    b.update();
    ASSERT_EQ(b.view.scrollPositionY, 300);
    // 200 fits inside 404, so the bar loses its range and the position of 300 goes back to 0.
    b.content->setHeight(200);
    b.update();
    EXPECT_EQ(b.view.scrollPositionY, 0);
    EXPECT_EQ(b.reported, 0);
}

TEST(ScrollBars, APaintBringsTheBarsInStepWithoutReportingToTheOwner) {
    Barred b(900, 1000);
    auto h = pf::make<QRV_UI_RSScrollbar>();
    int hReported = 0;
    h->valueChanged.bind([&] { ++hReported; });
    b.view.hScrollBar = h;
    b.view.scrollPositionX = 250;
    b.view.scrollPositionY = 40;
    pf::testsupport::RecordingGraphics g(600, 404);
    b.view.drawIntoGraphics(&g.g());
    // 900 - 600 = 300 across with a page of 600, so 250 is already in range and stays; drawing
    // alone updates both bars.
    EXPECT_EQ(h->Maximum(), 300);
    EXPECT_EQ(h->PageStep(), 600);
    EXPECT_EQ(h->Value(), 250);
    EXPECT_EQ(b.bar->Value(), 40);
    EXPECT_EQ(b.reported + hReported, 0);
}

TEST(ScrollBars, ADisabledAxisLeavesItsBarAndPositionAlone) {
    Barred b(600, 1000);
    // With the axis disabled, the bar keeps its maximum of 50 and 700 is not clamped to 596, and
    // vScrollChanged neither moves nor repaints.
    b.view.disableVScrollbar = true;
    b.bar->maximum(true, 50);
    b.bar->value(true, 30);
    b.view.scrollPositionY = 700;
    b.update();
    EXPECT_EQ(b.bar->Maximum(), 50);
    EXPECT_EQ(b.view.scrollPositionY, 700);
    b.view.vScrollChanged(true);
    EXPECT_EQ(b.view.scrollPositionY, 700);
    EXPECT_EQ(b.view.refreshes, 0);
}

TEST(ScrollBars, ScrollChangedTakesTheBarsValueAndRepaintsWhenAsked) {
    Barred b(600, 1000);
    b.update();
    b.bar->value(true, 120);
    // false takes the bar's value without a repaint; true takes it and adds exactly one refresh.
    b.view.vScrollChanged(false);
    EXPECT_EQ(b.view.scrollPositionY, 120);
    EXPECT_EQ(b.view.refreshes, 0);
    b.bar->value(true, 130);
    b.view.vScrollChanged(true);
    EXPECT_EQ(b.view.scrollPositionY, 130);
    EXPECT_EQ(b.view.refreshes, 1);
}

TEST(ScrollBars, WithoutABarScrollChangedDoesNothing) {
    ScrollView view;
    view.scrollPositionX = 12;
    view.hScrollChanged(true);
    view.vScrollChanged(true);
    EXPECT_EQ(view.scrollPositionX, 12);
    EXPECT_EQ(view.refreshes, 0);
}

}  // namespace
