/*
 * Tests drive a table on a shown window with real mouse, wheel and move events and check
 * selection, click and double-click reports, wheel and drag scrolling, and hit-testing. Placed
 * lays out ten rows of 48 in a 300 x 200 table beside a vertical bar whose valueChanged the
 * fixture forwards to vScrollChanged(true). That forwarding is how content follows the wheel.
 * paint renders the table the way the toolkit does and refills the shared log of painted rows with
 * their positions. events records the owner-visible signals in the order they fire, so the tests
 * can compare whole sequences.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Window.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/GuiProbe.h"
#include "tests/ui/views/ViewsTestSupport.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

using pf::testsupport::GuiProbe;
using viewstest::LogCell;
using viewstest::Table;

// A table 300 x 200 on a shown window, with ten rows of 48 (content 480 high), a vertical bar
// whose valueChanged the owner forwards to the table, as the main window does, and a log of the
// table's events and of the rows it paints.
struct Placed {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<Table> table = pf::make<Table>();
    pf::Ref<QRV_UI_RSScrollbar> bar = pf::make<QRV_UI_RSScrollbar>();
    // Shared with every LogCell, so each row drawn appends to the one list that paint clears.
    std::shared_ptr<std::vector<std::string>> painted =
        std::make_shared<std::vector<std::string>>();
    std::vector<std::string> events;
    QWidget* widget = nullptr;

    explicit Placed(int rows = 10) {
        window->setBounds(20, 20, 340, 220);
        window->addControl(table, "TableMatches");
        window->addControl(bar, "ScrollBar1");
        table->setBounds(10, 10, 300, 200);
        bar->setBounds(312, 10, 16, 200);
        bar->setLineStep(10);
        table->vScrollBar = bar;
        bar->valueChanged.bind([this] {
            events.push_back("valueChanged " + std::to_string(bar->Value()));
            // Content follows the bar only through this forwarding, so the wheel tests see
            // scrollPositionY match the bar's value.
            table->vScrollChanged(true);
        });
        table->cellClicked.bind(
            [this](int i) { events.push_back("cellClicked " + std::to_string(i)); });
        table->cellDoubleClicked.bind(
            [this](int i) { events.push_back("cellDoubleClicked " + std::to_string(i)); });
        for (int i = 0; i < rows; ++i)
            table->addRow(pf::make<LogCell>("row" + std::to_string(i), painted));
        // The window is shown and events are processed before the widget is looked up and the
        // first paint runs; right after this, the bar's range is 280 (480 content less 200 high).
        window->Show();
        GuiProbe::processEvents();
        widget = GuiProbe::widget(*table);
        paint();
    }
    // A paint as the toolkit does it; the rows drawn are noted afresh.
    void paint() {
        painted->clear();
        pf::testsupport::CanvasPicture::render(*table);
    }
    pf::Ref<QRV_UI_View> cell(int i) { return table->getCellItem(i); }

    void click(QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
    void doubleClick(QPoint at) {
        // What the desktop sends: press, release, double-click, release.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        // The double-click is sent between the first click and the final release, the same order
        // as a real double-click.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &dbl);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    // A move with no button held.
    void hover(QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }
    void wheel(int notches) {
        const QPoint at(150, 100);
        // A turn towards the user (negative angle) scrolls down.
        QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &e);
    }
};

TEST(ScrollViewMouse, PressAndReleaseOnARowSelectsItAndReportsIt) {
    Placed p;
    // Row 1 covers 48 to 95; a second click on the selected row 2 later deselects it but still
    // reports it.
    p.click(QPoint(150, 60));  // row 1: 48 .. 95
    EXPECT_TRUE(p.cell(1)->selected);
    EXPECT_EQ(p.events, (std::vector<std::string>{"cellClicked 1"}));
    p.click(QPoint(150, 100));
    EXPECT_FALSE(p.cell(1)->selected);
    EXPECT_TRUE(p.cell(2)->selected);
    p.click(QPoint(150, 100));
    EXPECT_FALSE(p.cell(2)->selected);
    EXPECT_EQ(p.events,
              (std::vector<std::string>{"cellClicked 1", "cellClicked 2", "cellClicked 2"}));
}

TEST(ScrollViewMouse, PressAndReleaseOnDifferentRowsIsNoClick) {
    Placed p;
    // The press is on row 0 and the release is on row 1, so nothing is selected or reported.
    QTest::mousePress(p.widget, Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseRelease(p.widget, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_TRUE(p.events.empty());
    EXPECT_FALSE(p.cell(0)->selected);
    EXPECT_FALSE(p.cell(1)->selected);
}

TEST(ScrollViewMouse, TheRowsEdgesAreInclusive) {
    Placed p;
    p.click(QPoint(150, 47));  // row 0's last pixel row
    p.click(QPoint(150, 48));  // row 1's first
    // 299 is the last column of the 300 width, and 96 = 2 * 48 is row 2's first pixel row.
    p.click(QPoint(299, 96));  // last column, row 2
    EXPECT_EQ(p.events,
              (std::vector<std::string>{"cellClicked 0", "cellClicked 1", "cellClicked 2"}));
}

TEST(ScrollViewMouse, ADoubleClickReportsItsClicksThenTheDoubleClick) {
    Placed p;
    // Row 3 covers 144 to 191; each half of the double-click reports a click before the
    // double-click itself.
    p.doubleClick(QPoint(150, 150));  // row 3
    EXPECT_EQ(p.events,
              (std::vector<std::string>{"cellClicked 3", "cellClicked 3", "cellDoubleClicked 3"}));
}

TEST(ScrollViewMouse, ADoubleClickOnEmptySpaceRaisesNothing) {
    // Two rows end at 96, so y 150 hits no row and even the plain clicks go unreported.
    Placed p(2);  // rows end at 96
    p.doubleClick(QPoint(150, 150));
    EXPECT_TRUE(p.events.empty());
}

TEST(ScrollViewMouse, TheWheelMovesTheBarAndTheContentFollowsThroughTheOwner) {
    Placed p;
    ASSERT_EQ(p.bar->Maximum(), 280);
    // One notch gives 10; three more give 10 + 3 * 10 = 40, with one valueChanged per wheel event
    // rather than per notch.
    p.wheel(1);
    EXPECT_EQ(p.bar->Value(), 10);
    EXPECT_EQ(p.table->scrollPositionY, 10);
    p.wheel(3);
    EXPECT_EQ(p.events, (std::vector<std::string>{"valueChanged 10", "valueChanged 40"}));
    p.paint();
    ASSERT_FALSE(p.painted->empty());
    EXPECT_EQ(p.painted->front(), "row0 0,-40 300x48");
    EXPECT_EQ(p.bar->Value(), 40);
    // A click lands on what is drawn under the pointer.
    p.click(QPoint(150, 10));  // content row 50: row 1
    EXPECT_EQ(p.events.back(), "cellClicked 1");
}

TEST(ScrollViewMouse, TheWheelStopsAtTheEndOfTheBar) {
    Placed p;
    // 100 notches would be 1000, but the value stops at the maximum of 280.
    p.wheel(100);
    EXPECT_EQ(p.bar->Value(), 280);
    EXPECT_EQ(p.table->scrollPositionY, 280);
}

TEST(ScrollViewMouse, WithoutBarsTheWheelIsNotTaken) {
    Table table;
    // With no bar the wheel is refused; with only a vertical bar, the call whose last two
    // arguments are 1, 0 is refused and the one with 0, 1 is taken.
    EXPECT_FALSE(table.Event_MouseWheel(5, 5, 0, 1));
    auto bar = pf::make<QRV_UI_RSScrollbar>();
    table.vScrollBar = bar;
    EXPECT_FALSE(table.Event_MouseWheel(5, 5, 1, 0));
    EXPECT_TRUE(table.Event_MouseWheel(5, 5, 0, 1));
}

TEST(ScrollViewMouse, DraggingScrollsByAQuarterOfTheDistanceFromThePressAtEveryDrag) {
    Placed p;
    QTest::mousePress(p.widget, Qt::LeftButton, {}, QPoint(150, 100));
    // The move is 40 below the press, and a quarter of that scrolls by 10. The distance is still
    // measured from the press, so repeating the same move adds another 10.
    QTest::mouseMove(p.widget, QPoint(150, 140));
    EXPECT_EQ(p.table->scrollPositionY, 10);
    QTest::mouseMove(p.widget, QPoint(150, 140));
    EXPECT_EQ(p.table->scrollPositionY, 20);
    // x moved 40 too, but the 300-wide content fits the 300-wide table, so only y advances.
    QTest::mouseMove(p.widget, QPoint(190, 140));  // the content fits across: x stays
    EXPECT_EQ(p.table->scrollPositionX, 0);
    EXPECT_EQ(p.table->scrollPositionY, 30);
    QTest::mouseRelease(p.widget, Qt::LeftButton, {}, QPoint(190, 140));
    // A release over another row than the press is no click.
    EXPECT_TRUE(p.events.empty());
    // The bar takes the position at the next paint, silently.
    p.paint();
    // The drag did not raise valueChanged because events is still empty; the bar catches up to 30
    // only when painting.
    EXPECT_EQ(p.bar->Value(), 30);
    EXPECT_EQ(p.painted->front(), "row0 0,-30 300x48");
}

TEST(ScrollViewMouse, DraggingStopsAtTheContentsBounds) {
    Placed p;
    QTest::mousePress(p.widget, Qt::LeftButton, {}, QPoint(150, 100));
    // Each move is 99 below the press, so each adds roughly a quarter of that; twenty moves
    // overshoot and the position stops at 280, then at 0 going up.
    for (int i = 0; i < 20; ++i)
        QTest::mouseMove(p.widget, QPoint(150, 199));
    EXPECT_EQ(p.table->scrollPositionY, 280);
    for (int i = 0; i < 20; ++i)
        QTest::mouseMove(p.widget, QPoint(150, 0));
    EXPECT_EQ(p.table->scrollPositionY, 0);
    QTest::mouseRelease(p.widget, Qt::LeftButton, {}, QPoint(150, 0));
}

TEST(ScrollViewMouse, ADragOverContentThatFitsChangesNothingAndRepaintsNothing) {
    Table table;
    table.setBounds(0, 0, 300, 200);
    // One default cell fits inside 300 x 200, so the drag finds nothing to scroll and records no
    // refresh.
    table.addRow(pf::make<QRV_UI_TableCellView>());
    table.Event_MouseDown(10, 10);
    table.Event_MouseDrag(200, 190);
    EXPECT_EQ(table.scrollPositionX, 0);
    EXPECT_EQ(table.scrollPositionY, 0);
    EXPECT_EQ(table.refreshes, 0);
}

TEST(ScrollViewMouse, CentredContentIsHitWhereItIsDrawn) {
    // (200 - 96) / 2 = 52, so row 0 is drawn from 52; y 51 is above it and 147 = 52 + 95 is row
    // 1's last pixel row.
    Placed p(2);  // 96 high in 200: centred 52 pixels down
    p.table->setContentAlign(2, 2, true);
    p.paint();
    EXPECT_EQ(p.painted->front(), "row0 0,52 300x48");
    p.click(QPoint(150, 51));
    EXPECT_TRUE(p.events.empty());
    p.click(QPoint(150, 52));
    p.click(QPoint(150, 147));
    EXPECT_EQ(p.events, (std::vector<std::string>{"cellClicked 0", "cellClicked 1"}));
}

TEST(ScrollViewMouse, OverlappingSubViewsHitTheOneAddedLast) {
    viewstest::ScrollView view;
    view.addSubView(viewstest::viewAt(0, 0, 100, 100));
    view.addSubView(viewstest::viewAt(50, 50, 100, 100));
    // (60,60) lies in both views and the later one, index 1, wins; 149 is the last pixel of 50 +
    // 100, so 150 misses both.
    EXPECT_EQ(view.findSubViewIndexByPoint(60, 60), 1);
    EXPECT_EQ(view.findSubViewIndexByPoint(10, 10), 0);
    EXPECT_EQ(view.findSubViewIndexByPoint(149, 149), 1);
    EXPECT_EQ(view.findSubViewIndexByPoint(150, 149), -1);
    EXPECT_TRUE(view.getSubViewAtPoint(150, 149).IsNil());
    EXPECT_EQ(view.getSubViewAtPoint(60, 60).objectAs<QRV_UI_View>(), view.getSubViewAtIndex(1));
}

TEST(ScrollViewMouse, APlainScrollViewReportsItsOwnClickEvents) {
    viewstest::ScrollView view;
    view.addSubView(viewstest::viewAt(0, 0, 100, 100));
    std::vector<std::string> log;
    view.subViewClicked.bind([&](int i) { log.push_back("subViewClicked " + std::to_string(i)); });
    view.subViewDoubleClicked.bind(
        [&](int i) { log.push_back("subViewDoubleClicked " + std::to_string(i)); });
    view.Event_MouseDown(10, 10);
    view.Event_MouseUp(20, 20);
    view.Event_DoubleClick(20, 20);
    // The release at x 120 is outside the 100-wide sub-view, so neither this pair nor the
    // following double-click reports anything.
    view.Event_MouseDown(10, 10);
    view.Event_MouseUp(120, 20);
    view.Event_DoubleClick(120, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"subViewClicked 0", "subViewDoubleClicked 0"}));
}

TEST(ScrollViewMouse, TheOwnerCannotTakeThePointerEvents) {
    viewstest::ScrollView view;
    // Every pointer event and Paint are sealed, so an owner cannot bind over the view's own
    // handling.
    EXPECT_TRUE(view.MouseDown.sealed());
    EXPECT_TRUE(view.MouseDrag.sealed());
    EXPECT_TRUE(view.MouseUp.sealed());
    EXPECT_TRUE(view.MouseMove.sealed());
    EXPECT_TRUE(view.MouseWheel.sealed());
    EXPECT_TRUE(view.DoubleClick.sealed());
    EXPECT_TRUE(view.Paint.sealed());
}

TEST(ScrollViewMouse, AMoveLogsThePointerAndTheRowUnderIt) {
    Placed p(2);
    viewstest::ConsoleLog console;
    // Each move logs its position and the row under it; y 150 is past the two rows' end at 96,
    // giving -1.
    p.hover(QPoint(12, 30));
    p.hover(QPoint(12, 150));
    EXPECT_EQ(
        console.linesStartingWith("Move:"),
        (std::vector<std::string>{"Move: X=12 Y=30 itemIndex=0", "Move: X=12 Y=150 itemIndex=-1"}));
}

}  // namespace
