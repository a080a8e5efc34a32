#include <gtest/gtest.h>

#include <QScrollBar>
#include <vector>

#include "platform/gui/ScrollBar.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

TEST(ScrollBar, StartsEmptyAndKeepsItsValueInRange) {
    auto bar = pf::make<pf::ScrollBar>();
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_EQ(bar->Value(), 0);
    bar->setMaximum(100);
    bar->setValue(140);
    EXPECT_EQ(bar->Value(), 100);
    bar->setValue(-3);
    EXPECT_EQ(bar->Value(), 0);
    bar->setMinimum(120);
    EXPECT_EQ(bar->Maximum(), 120);
    EXPECT_EQ(bar->Value(), 120);
}

TEST(ScrollBar, ValueChangedArrivesInsideTheAssignmentThatCausedIt) {
    auto bar = pf::make<pf::ScrollBar>();
    bar->setMaximum(100);
    bar->setValue(60);
    std::vector<int> seen;
    bool inside = false;
    bar->ValueChanged.bind([&] { seen.push_back(inside ? bar->Value() : -1); });
    inside = true;
    bar->setMaximum(25);  // pulls the value in
    bar->setValue(25);    // no change, no report
    bar->setMinimum(30);  // pushes it up
    inside = false;
    EXPECT_EQ(seen, (std::vector<int>{25, 30}));
}

TEST(ScrollBar, StepsAreStored) {
    auto bar = pf::make<pf::ScrollBar>();
    bar->setLineStep(10);
    bar->setPageStep(404);
    EXPECT_EQ(bar->LineStep(), 10);
    EXPECT_EQ(bar->PageStep(), 404);
}

TEST(ScrollBar, LiesAlongItsLongerSide) {
    auto w = pf::make<pf::Window>();
    auto tall = pf::make<pf::ScrollBar>();
    auto wide = pf::make<pf::ScrollBar>();
    w->addControl(tall, "Tall");
    w->addControl(wide, "Wide");
    tall->setBounds(0, 0, 16, 200);
    wide->setBounds(20, 0, 200, 16);
    w->Show();
    GuiProbe::processEvents();
    EXPECT_EQ(static_cast<QScrollBar*>(GuiProbe::widget(*tall))->orientation(), Qt::Vertical);
    EXPECT_EQ(static_cast<QScrollBar*>(GuiProbe::widget(*wide))->orientation(), Qt::Horizontal);
}

}  // namespace
