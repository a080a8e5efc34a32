#include <gtest/gtest.h>

#include <QPoint>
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

// A page switch shows one container and hides the others instead of each control on its own.
TEST_F(Pages, TheControlsOfAPageShowAndHideTogetherInOneContainer) {
    auto alsoFirst = pf::make<pf::StaticText>();
    window->addControl(alsoFirst, "AlsoFirst");
    panel->place(alsoFirst, 0);
    QWidget* content = GuiProbe::widget(*everywhere)->parentWidget();
    QWidget* page0 = GuiProbe::widget(*first)->parentWidget();
    QWidget* page1 = GuiProbe::widget(*second)->parentWidget();
    EXPECT_NE(page0, content);
    EXPECT_NE(page1, content);
    EXPECT_NE(page0, page1);
    EXPECT_EQ(GuiProbe::widget(*alsoFirst)->parentWidget(), page0);
    EXPECT_EQ(page0->parentWidget(), content);
    EXPECT_TRUE(page0->isVisible());
    EXPECT_FALSE(page1->isVisible());
    panel->setValue(1);
    EXPECT_FALSE(page0->isVisible());
    EXPECT_TRUE(page1->isVisible());
    // The controls keep their own shown state inside.
    EXPECT_FALSE(GuiProbe::widget(*first)->isHidden());
    EXPECT_TRUE(shows(second));
    EXPECT_TRUE(shows(everywhere));
}

// The containers lie where the panel lies among the window's controls and cover the whole
// content: every control keeps its window coordinates and its place above or below the others.
TEST(PagesStacking, PageControlsKeepTheirPlaceAndCoordinates) {
    auto window = pf::make<pf::Window>();
    window->setBounds(10, 10, 200, 150);
    auto below = pf::make<pf::StaticText>();
    auto panel = pf::make<pf::PagePanel>(2);
    auto onPage = pf::make<pf::StaticText>();
    auto above = pf::make<pf::StaticText>();
    window->addControl(below, "Below");
    window->addControl(panel, "Panel");
    window->addControl(onPage, "OnPage");
    panel->place(onPage, 0);
    window->addControl(above, "Above");
    below->setBounds(0, 0, 100, 100);
    panel->setBounds(190, 0, 10, 10);
    onPage->setBounds(40, 40, 100, 100);
    above->setBounds(80, 80, 100, 60);
    window->Show();
    GuiProbe::processEvents();
    QWidget* content = GuiProbe::widget(*below)->parentWidget();
    EXPECT_EQ(content->childAt(20, 20), GuiProbe::widget(*below));
    EXPECT_EQ(content->childAt(50, 50), GuiProbe::widget(*onPage));
    EXPECT_EQ(content->childAt(90, 90), GuiProbe::widget(*above));
    EXPECT_EQ(GuiProbe::widget(*onPage)->mapTo(content, QPoint(0, 0)), QPoint(40, 40));
    // The containers grow with the window.
    window->setBounds(10, 10, 400, 300);
    onPage->setBounds(300, 200, 50, 50);
    GuiProbe::processEvents();
    EXPECT_EQ(content->childAt(310, 210), GuiProbe::widget(*onPage));
    // Elsewhere the pointer reaches what lies beneath a page.
    EXPECT_EQ(content->childAt(20, 90), GuiProbe::widget(*below));
    panel->setValue(1);
    EXPECT_EQ(content->childAt(310, 210), nullptr);
    EXPECT_EQ(content->childAt(50, 50), GuiProbe::widget(*below));
    window->Close();
}

TEST_F(Pages, ControlsOutliveTheirPanel) {
    window.reset();
    panel.reset();
    EXPECT_EQ(first->PanelIndex(), -1);
    EXPECT_TRUE(first->isShown());
}

}  // namespace
