/*
 * Checks that the bar's silent setters change value and range without raising valueChanged. Plain
 * setters, direct assignment, and the user's arrows, track, keys and thumb each raise it once per
 * change. CountedBar binds its counter only after setting range 0..100 and value 10, so set-up is
 * not counted. PlacedBar puts that bar on a shown window and finds the underlying QScrollBar, so
 * that Qt's test input can click and key it. The setter cases run as one parameterized suite, each
 * named by its case name.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <ostream>

#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

using pf::testsupport::GuiProbe;

// A bar of range 0..100 at 10, counting its valueChanged events.
struct CountedBar {
    pf::Ref<QRV_UI_RSScrollbar> bar = pf::make<QRV_UI_RSScrollbar>();
    int changes = 0;
    CountedBar() {
        bar->setMaximum(100);
        bar->setValue(10);
        // Bound last, so the two set-up changes are not counted.
        bar->valueChanged.bind([this] { ++changes; });
    }
};

enum class Setter { Value, Maximum, Minimum };

struct SetterCase {
    const char* name;
    Setter setter;
    bool silent;
    int n;
    int changes;  // valueChanged events raised
    int value;    // Value read back
    int minimum;
    int maximum;
};

// Lets gtest print a failing case by its name.
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class Setters : public testing::TestWithParam<SetterCase> {};

TEST_P(Setters, SilencedOnesRaiseNothingPlainOnesReportTheChange) {
    const auto& c = GetParam();
    CountedBar b;
    switch (c.setter) {
        case Setter::Value:
            b.bar->value(c.silent, c.n);
            break;
        case Setter::Maximum:
            b.bar->maximum(c.silent, c.n);
            break;
        case Setter::Minimum:
            b.bar->minimum(c.silent, c.n);
            break;
    }
    EXPECT_EQ(b.changes, c.changes);
    EXPECT_EQ(b.bar->Value(), c.value);
    EXPECT_EQ(b.bar->Minimum(), c.minimum);
    EXPECT_EQ(b.bar->Maximum(), c.maximum);
    // The flag never outlives the setter: a plain change right after is reported.
    b.bar->setMinimum(0);
    b.bar->setMaximum(1000);
    b.changes = 0;
    b.bar->setValue(b.bar->Value() + 1);
    EXPECT_EQ(b.changes, 1);
}

// The value is clamped into range: 250 reads back 100, and -5 reads back 0 and is reported. A
// maximum of 5 pulls the value from 10 down to 5, and a minimum of 50 pushes it up to 50. A
// minimum of 120, above the maximum, lifts both the maximum and the value to 120. Setting the
// value the bar already has raises nothing, even when plain.
INSTANTIATE_TEST_SUITE_P(
    RSScrollbar, Setters,
    testing::Values(SetterCase{"ValueSilent", Setter::Value, true, 40, 0, 40, 0, 100},
                    SetterCase{"ValuePlain", Setter::Value, false, 40, 1, 40, 0, 100},
                    SetterCase{"ValueSameSilent", Setter::Value, true, 10, 0, 10, 0, 100},
                    SetterCase{"ValueSamePlain", Setter::Value, false, 10, 0, 10, 0, 100},
                    SetterCase{"ValueAboveRangeSilent", Setter::Value, true, 250, 0, 100, 0, 100},
                    SetterCase{"ValueBelowRangePlain", Setter::Value, false, -5, 1, 0, 0, 100},
                    SetterCase{"MaximumClampsSilent", Setter::Maximum, true, 5, 0, 5, 0, 5},
                    SetterCase{"MaximumClampsPlain", Setter::Maximum, false, 5, 1, 5, 0, 5},
                    SetterCase{"MaximumWiderSilent", Setter::Maximum, true, 596, 0, 10, 0, 596},
                    SetterCase{"MinimumClampsSilent", Setter::Minimum, true, 50, 0, 50, 50, 100},
                    SetterCase{"MinimumClampsPlain", Setter::Minimum, false, 50, 1, 50, 50, 100},
                    SetterCase{"MinimumAboveMaximumSilent", Setter::Minimum, true, 120, 0, 120, 120,
                               120}),
    [](const testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST(RSScrollbar, TheOwnerSeesOnlyValueChanged) {
    QRV_UI_RSScrollbar bar;
    EXPECT_TRUE(bar.ValueChanged.sealed());
}

TEST(RSScrollbar, AssigningTheBarsValueDirectlyIsReported) {
    CountedBar b;
    b.bar->setValue(40);
    EXPECT_EQ(b.changes, 1);
}

TEST(RSScrollbar, TheScrollViewsOrderOfSilentSettersRaisesNothing) {
    CountedBar b;
    // Value 90 comes first, then the range shrinks to 0..20 and then 0..0. Each clamp pulls the
    // value down silently, so it ends at 0 with nothing raised.
    b.bar->value(true, 90);
    b.bar->minimum(true, 0);
    b.bar->maximum(true, 20);
    b.bar->value(true, 20);
    b.bar->minimum(true, 0);
    b.bar->maximum(true, 0);
    b.bar->value(true, 0);
    EXPECT_EQ(b.changes, 0);
    EXPECT_EQ(b.bar->Value(), 0);
}

// A vertical bar on a shown window, 16 x 200, range 0..100, line step 10, page step 40.
struct PlacedBar : CountedBar {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    QScrollBar* widget = nullptr;
    PlacedBar() {
        window->setBounds(10, 10, 100, 240);
        window->addControl(bar, "ScrollBar1");
        bar->setBounds(10, 10, 16, 200);
        bar->setLineStep(10);
        bar->setPageStep(40);
        window->Show();
        GuiProbe::processEvents();
        // The widget is found only after the window is shown and its events are processed.
        widget = static_cast<QScrollBar*>(GuiProbe::widget(*bar));
    }
    // The point of the bar's part `control` in the widget.
    QPoint centreOf(QStyle::SubControl control) const {
        // The style option copies the widget's current state, so the style returns the same
        // rectangle the widget itself uses.
        QStyleOptionSlider opt;
        opt.initFrom(widget);
        opt.orientation = widget->orientation();
        opt.minimum = widget->minimum();
        opt.maximum = widget->maximum();
        opt.sliderPosition = widget->sliderPosition();
        opt.sliderValue = widget->value();
        opt.singleStep = widget->singleStep();
        opt.pageStep = widget->pageStep();
        return widget->style()
            ->subControlRect(QStyle::CC_ScrollBar, &opt, control, widget)
            .center();
    }
};

TEST(RSScrollbar, TheUsersArrowAndTrackClicksAreReportedAlsoAfterASilentSetter) {
    PlacedBar b;
    // From 20, set silently: add line (+10) gives 30, sub line goes back to 20, and add page (+40)
    // gives 60. Each click is raised once.
    b.bar->value(true, 20);
    ASSERT_EQ(b.changes, 0);
    QTest::mouseClick(b.widget, Qt::LeftButton, {}, b.centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(b.bar->Value(), 30);
    EXPECT_EQ(b.changes, 1);
    QTest::mouseClick(b.widget, Qt::LeftButton, {}, b.centreOf(QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(b.bar->Value(), 20);
    EXPECT_EQ(b.changes, 2);
    QTest::mouseClick(b.widget, Qt::LeftButton, {}, b.centreOf(QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(b.bar->Value(), 60);
    EXPECT_EQ(b.changes, 3);
}

TEST(RSScrollbar, AFocusedBarScrollsByItsKeys) {
    PlacedBar b;
    b.bar->value(true, 0);
    b.bar->setAcceptFocus(true);
    EXPECT_EQ(b.widget->focusPolicy(), Qt::StrongFocus);
    b.widget->setFocus();
    struct Step {
        Qt::Key key;
        int value;
    };
    // Line step 10, page step 40, range 0..100.
    const Step steps[] = {{Qt::Key_Down, 10},  {Qt::Key_PageDown, 50}, {Qt::Key_Up, 40},
                          {Qt::Key_PageUp, 0}, {Qt::Key_End, 100},     {Qt::Key_Home, 0}};
    int changes = 0;
    for (const Step& step : steps) {
        QTest::keyClick(b.widget, step.key);
        EXPECT_EQ(b.bar->Value(), step.value) << QTest::toString(step.key);
        // Every key press counts as exactly one reported change.
        EXPECT_EQ(b.changes, ++changes);
    }
}

TEST(RSScrollbar, FocusAndTabStopAreTheBarsOwnChoice) {
    PlacedBar b;
    struct Case {
        bool acceptFocus, tabStop;
        Qt::FocusPolicy policy;
    };
    // Without accepting focus, the policy is NoFocus whatever the tab stop. With focus accepted,
    // the tab stop picks StrongFocus over ClickFocus.
    const Case cases[] = {{false, true, Qt::NoFocus},
                          {false, false, Qt::NoFocus},
                          {true, false, Qt::ClickFocus},
                          {true, true, Qt::StrongFocus}};
    for (const Case& c : cases) {
        b.bar->setAcceptFocus(c.acceptFocus);
        b.bar->setTabStop(c.tabStop);
        EXPECT_EQ(b.bar->AcceptFocus(), c.acceptFocus);
        EXPECT_EQ(b.bar->TabStop(), c.tabStop);
        EXPECT_EQ(b.widget->focusPolicy(), c.policy) << c.acceptFocus << c.tabStop;
    }
    // A plain bar takes no focus.
    QRV_UI_RSScrollbar plain;
    EXPECT_FALSE(plain.AcceptFocus());
    EXPECT_EQ(GuiProbe::widget(plain)->focusPolicy(), Qt::NoFocus);
}

TEST(RSScrollbar, DraggingTheThumbReportsEveryChange) {
    PlacedBar b;
    b.bar->value(true, 0);
    const QPoint thumb = b.centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(b.widget, Qt::LeftButton, {}, thumb);
    // Two moves of 30 pixels each give two reported changes; the release adds none.
    QTest::mouseMove(b.widget, thumb + QPoint(0, 30));
    QTest::mouseMove(b.widget, thumb + QPoint(0, 60));
    QTest::mouseRelease(b.widget, Qt::LeftButton, {}, thumb + QPoint(0, 60));
    EXPECT_GT(b.bar->Value(), 0);
    EXPECT_EQ(b.changes, 2);
}

}  // namespace
