#include <gtest/gtest.h>

#include <QWidget>

#include "platform/gui/PagePanel.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

struct Pages : testing::Test {
    void SetUp() override {
        window->addControl(panel, "Panel");
        window->addControl(first, "First");
        window->addControl(second, "Second");
        window->addControl(everywhere, "Everywhere");
        panel->place(first, 0);
        panel->place(second, 1);
        window->Show();
    }
    bool shows(const pf::Ref<pf::StaticText>& c) { return GuiProbe::widget(*c)->isVisible(); }

    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<pf::PagePanel> panel = pf::make<pf::PagePanel>(3);
    pf::Ref<pf::StaticText> first = pf::make<pf::StaticText>();
    pf::Ref<pf::StaticText> second = pf::make<pf::StaticText>();
    pf::Ref<pf::StaticText> everywhere = pf::make<pf::StaticText>();
};

TEST_F(Pages, OnlyTheCurrentPagesControlsShow) {
    EXPECT_EQ(panel->PageCount(), 3);
    EXPECT_EQ(panel->Value(), 0);
    EXPECT_EQ(first->PanelIndex(), 0);
    EXPECT_EQ(second->PanelIndex(), 1);
    EXPECT_EQ(everywhere->PanelIndex(), -1);
    EXPECT_TRUE(shows(first));
    EXPECT_FALSE(shows(second));
    EXPECT_TRUE(shows(everywhere));

    panel->setValue(1);
    EXPECT_FALSE(shows(first));
    EXPECT_TRUE(shows(second));
    EXPECT_TRUE(shows(everywhere));
    // The own flags stay as they were.
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(first->isShown());

    // A page without controls hides both.
    panel->setValue(2);
    EXPECT_FALSE(shows(first));
    EXPECT_FALSE(shows(second));
}

TEST_F(Pages, AValueOutsideThePagesChangesNothing) {
    panel->setValue(1);
    panel->setValue(3);
    panel->setValue(-1);
    EXPECT_EQ(panel->Value(), 1);
    EXPECT_TRUE(shows(second));
}

TEST_F(Pages, AHiddenControlStaysHiddenOnItsPageAndShowsWhenMadeVisible) {
    second->setVisible(false);
    panel->setValue(1);
    EXPECT_FALSE(shows(second));
    second->setVisible(true);
    EXPECT_TRUE(shows(second));
    // Made visible on a page that is not current, it still waits for its page.
    panel->setValue(0);
    second->setVisible(true);
    EXPECT_FALSE(shows(second));
}

TEST_F(Pages, AControlPlacedBeforeItIsOnTheWindowFollowsItsPage) {
    auto late = pf::make<pf::StaticText>();
    panel->place(late, 1);
    window->addControl(late, "Late");
    EXPECT_FALSE(shows(late));
    panel->setValue(1);
    EXPECT_TRUE(shows(late));
}

TEST_F(Pages, ControlsOutliveTheirPanel) {
    window.reset();
    panel.reset();
    EXPECT_EQ(first->PanelIndex(), -1);
    EXPECT_TRUE(first->isShown());
}

}  // namespace
