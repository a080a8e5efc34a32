#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/core/Variant.h"
#include "tests/main_window/PagesTest.h"
#include "tests/support/GuiProbe.h"
#include "ui/canvas/QRV_UI_FillPictures.h"

namespace {

using pf::testsupport::GuiProbe;

// Every page and detail panel of the window with the full results, each painted whole.
class Fills : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        open(0, true);
        window->Show();
    }
    void paint() { GuiProbe::widget(*window)->grab(); }
    void tour(int width, int height) {
        window->setBounds(window->Left(), window->Top(), width, height);
        for (const char* page : {"calendar", "groups", "stage2", "options"}) {
            window->switchPanel(page);
            paint();
        }
        window->switchPanel("matchdetail");
        for (const char* panel : {"scorers", "events", "statistics", "formations"}) {
            window->switchDetailPanel(panel);
            paint();
        }
    }
    QRV_UI_FillPictures& fills = QRV_UI_FillPictures::shared();
};

TEST_F(Fills, ReturningToThePagesMakesNoFillPictureAgain) {
    tour(640, 560);
    tour(1400, 1000);
    const auto made = fills.made();
    EXPECT_GT(made, 0u);
    tour(640, 560);
    tour(1400, 1000);
    EXPECT_EQ(fills.made(), made);
    EXPECT_LE(fills.kinds(), 256u);
}

TEST_F(Fills, AFillOfANewSizeIsMadeOnce) {
    tour(640, 560);
    const auto made = fills.made();
    tour(700, 600);
    const auto afterGrowth = fills.made();
    EXPECT_GT(afterGrowth, made);
    tour(700, 600);
    EXPECT_EQ(fills.made(), afterGrowth);
}

// A while after the opening the pages not shown are painted once, so that the first visit of each
// finds its fills made.
TEST_F(Fills, APageFirstVisitedAWhileAfterTheOpeningMakesNoFill) {
    // A size no other test draws at: every fill of it is new.
    window->setBounds(window->Left(), window->Top(), 777, 611);
    paint();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto made = fills.made();
    window->switchPanel("groups");
    paint();
    window->switchPanel("matchdetail");
    paint();
    EXPECT_EQ(fills.made(), made);
}

}  // namespace
