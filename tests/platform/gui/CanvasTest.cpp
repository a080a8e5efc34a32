/*
 * Exercises the canvas control end to end by sending Qt mouse and wheel events to its widget and
 * checking, through a shared log of strings, which owner events it raises and in what order. The
 * record helper binds every event to append a formatted entry. The Placed fixture puts a canvas on
 * a window so that it has a widget. Canvases on no window are driven through the simulate methods
 * instead. Later tests subclass Canvas and Window to trace open and paint order, render canvases
 * to pictures to read pixels, and check activation, locks, a resize during paint and the window
 * background.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Window.h"
#include "tests/support/CanvasPicture.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::CanvasPicture;
using pf::testsupport::GuiProbe;
using Log = std::vector<std::string>;

// Formats one log entry as the event name followed by x,y. For example, at("drag", 150, -20) gives
// "drag 150,-20", so expected logs compare as plain strings.
std::string at(const char* what, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
}

// Binds every owner event of the canvas to the log; MouseDown answers `takes`.
void record(pf::Canvas& c, Log& log, bool takes) {
    // The returned value decides whether the canvas takes the press. The tests below show that
    // drag and up entries follow only a taken press.
    c.MouseDown.bind([&log, takes](int x, int y) {
        log.push_back(at("down", x, y));
        return takes;
    });
    c.MouseDrag.bind([&log](int x, int y) { log.push_back(at("drag", x, y)); });
    c.MouseUp.bind([&log](int x, int y) { log.push_back(at("up", x, y)); });
    c.MouseMove.bind([&log](int x, int y) { log.push_back(at("move", x, y)); });
    c.DoubleClick.bind([&log](int x, int y) { log.push_back(at("double", x, y)); });
    // Wheel entries add the step counts after the position, as in "wheel 3,4 0,1". Answering true
    // reports the wheel as used.
    c.MouseWheel.bind([&log](int x, int y, int dx, int dy) {
        log.push_back(at("wheel", x, y) + " " + std::to_string(dx) + "," + std::to_string(dy));
        return true;
    });
    // Every lambda captures the log by reference, so the log must outlive any event the canvas can
    // still raise.
    c.Activate.bind([&log] { log.push_back("activate"); });
    c.Deactivate.bind([&log] { log.push_back("deactivate"); });
}

// Places a canvas at (10, 20), 100 x 40, on a 200 x 120 window. Adding it to the window is what
// gives the canvas a widget; an unplaced canvas has none.
struct Placed {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<pf::Canvas> canvas = pf::make<pf::Canvas>();
    Placed() {
        window->setBounds(50, 50, 200, 120);
        canvas->setBounds(10, 20, 100, 40);
        window->addControl(canvas, "Canvas1");
    }
    QWidget* widget() const { return GuiProbe::widget(*canvas); }
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // A release is sent with no buttons held, because the button is already up. Every other
        // event holds the event's own button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent e(type, QPointF(x, y), widget()->mapToGlobal(QPointF(x, y)), button, held,
                      Qt::NoModifier);
        // sendEvent delivers synchronously, so every handler has run before send returns.
        QApplication::sendEvent(widget(), &e);
    }
    bool wheel(int x, int y, QPoint angle) {
        QWheelEvent e(QPointF(x, y), widget()->mapToGlobal(QPointF(x, y)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget(), &e);
        // Reports whether the canvas accepted the event. An unaccepted wheel event is left for the
        // toolkit to pass on to what lies under the widget.
        return e.isAccepted();
    }
};

TEST(Canvas, ACanvasOnNoWindowKeepsPlainBoundsAndHasNoWidget) {
    auto c = pf::make<pf::Canvas>();
    // A negative left and a zero height are stored exactly as given.
    c->setBounds(-5, 7, 300, 0);
    EXPECT_EQ(c->Left(), -5);
    EXPECT_EQ(c->Top(), 7);
    EXPECT_EQ(c->Width(), 300);
    EXPECT_EQ(c->Height(), 0);
    EXPECT_EQ(GuiProbe::widget(*c), nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_FALSE(c->Active());
    // Without a widget, Refresh and UpdateNow must do nothing and must not fail.
    c->Refresh(true);  // nothing to repaint, nothing fails
    c->UpdateNow();
}

TEST(Canvas, PlacedOnAWindowItGetsAWidgetAtItsWindowBounds) {
    Placed p;
    ASSERT_NE(p.widget(), nullptr);
    // The widget geometry is in window coordinates, so the window's own position (50, 50) plays no
    // part. It tracks later setters such as setWidth.
    EXPECT_EQ(p.widget()->geometry(), QRect(10, 20, 100, 40));
    p.canvas->setWidth(60);
    EXPECT_EQ(p.widget()->geometry(), QRect(10, 20, 60, 40));
}

TEST(Canvas, PressRefusedReportsNoDragNorRelease) {
    Placed p;
    Log log;
    record(*p.canvas, log, false);
    p.send(QEvent::MouseButtonPress, 5, 6);
    // After a refused press, both the move with the button held and the release are dropped. Only
    // the move at 12,3, made after the release, is logged.
    p.send(QEvent::MouseMove, 9, 9);
    p.send(QEvent::MouseButtonRelease, 9, 9);
    p.send(QEvent::MouseMove, 12, 3);
    EXPECT_EQ(log, (Log{"down 5,6", "move 12,3"}));
}

TEST(Canvas, PressTakenReportsADragAtOnceThenDragsAndTheRelease) {
    Placed p;
    Log log;
    record(*p.canvas, log, true);
    p.send(QEvent::MouseMove, 1, 2);
    // A taken press reports a drag at the press point at once, before any movement. The canvas
    // keeps the pointer until the release, so a drag outside its bounds is still its own.
    p.send(QEvent::MouseButtonPress, 5, 6);
    p.send(QEvent::MouseMove, 150, -20);  // outside the canvas: still its drag
    p.send(QEvent::MouseButtonRelease, 150, -20);
    p.send(QEvent::MouseMove, 3, 3);
    EXPECT_EQ(log,
              (Log{"move 1,2", "down 5,6", "drag 5,6", "drag 150,-20", "up 150,-20", "move 3,3"}));
}

TEST(Canvas, OtherButtonsAreNotPresses) {
    Placed p;
    Log log;
    record(*p.canvas, log, true);
    // Only the left button counts. Right-button presses and releases log nothing at all.
    p.send(QEvent::MouseButtonPress, 5, 6, Qt::RightButton);
    p.send(QEvent::MouseButtonRelease, 5, 6, Qt::RightButton);
    EXPECT_TRUE(log.empty());
}

TEST(Canvas, DoubleClickIsASecondPressThenDoubleClickAfterItsRelease) {
    Placed p;
    Log log;
    record(*p.canvas, log, true);
    p.send(QEvent::MouseButtonPress, 4, 4);
    p.send(QEvent::MouseButtonRelease, 4, 4);
    // The toolkit sends the second press of a double click as a DblClick event, with no plain
    // press before it. The canvas handles it as another down with its drag, and raises double only
    // after that press's release.
    p.send(QEvent::MouseButtonDblClick, 4, 4);
    p.send(QEvent::MouseButtonRelease, 4, 4);
    EXPECT_EQ(log, (Log{"down 4,4", "drag 4,4", "up 4,4", "down 4,4", "drag 4,4", "up 4,4",
                        "double 4,4"}));
    Log simulated;
    auto c = pf::make<pf::Canvas>();
    record(*c, simulated, false);
    // The simulated form logs two downs and then double. Because the presses are refused, no drag
    // or up follows them.
    c->simulateDoubleClick(7, 8);
    EXPECT_EQ(simulated, (Log{"down 7,8", "down 7,8", "double 7,8"}));
}

TEST(Canvas, WheelStepsArePositiveDownAndRightAndPartialTurnsAddUp) {
    Placed p;
    Log log;
    record(*p.canvas, log, true);
    // Angles are in eighths of a degree, 120 per notch, and the sign is flipped. So -120 vertical
    // gives one step down (+1), and 240 gives -2.
    p.wheel(3, 4, QPoint(0, -120));  // towards the user: down
    p.wheel(3, 4, QPoint(0, 240));   // away: two steps up
    p.wheel(3, 4, QPoint(-120, 0));  // right
    // Partial turns accumulate. The first -60 logs nothing, and the second completes one step, so
    // five wheel events give four entries.
    p.wheel(3, 4, QPoint(0, -60));   // half a step: nothing yet
    p.wheel(3, 4, QPoint(0, -60));   // the other half
    EXPECT_EQ(log, (Log{"wheel 3,4 0,1", "wheel 3,4 0,-2", "wheel 3,4 1,0", "wheel 3,4 0,1"}));
}

TEST(Canvas, AnUnusedWheelGoesOnToWhatLiesUnder) {
    Placed p;
    p.canvas->MouseWheel.bind([](int, int, int, int) { return false; });
    // A handler answering false leaves the event unaccepted, while true accepts it.
    EXPECT_FALSE(p.wheel(1, 1, QPoint(0, 120)));
    p.canvas->MouseWheel.bind([](int, int, int, int) { return true; });
    EXPECT_TRUE(p.wheel(1, 1, QPoint(0, 120)));
}

TEST(Canvas, ReleasePressEndsAPressWhoseReleaseNeverCame) {
    auto c = pf::make<pf::Canvas>();
    Log log;
    record(*c, log, true);
    c->simulateMouseDown(3, 3);
    c->simulateMouseDrag(8, 9);
    EXPECT_TRUE(c->isPressed());
    // The up is raised at the last drag position, 8,9, not at the press point. The second call
    // finds nothing pressed and adds nothing, so there is exactly one up.
    c->releasePress();
    c->releasePress();
    EXPECT_FALSE(c->isPressed());
    EXPECT_EQ(log, (Log{"down 3,3", "drag 3,3", "drag 8,9", "up 8,9"}));
}

TEST(Canvas, APopUpMenuShownDuringAPressEndsThePressWithItsRelease) {
    Placed p;
    Log log;
    record(*p.canvas, log, true);
    auto menu = pf::make<pf::MenuItem>();
    menu->Append(pf::make<pf::MenuItem>("One"));
    // This binding takes the place of record's drag handler and still logs. A log size of 2 means
    // the entry just pushed is the first drag, so the menu pops up once, from inside the drag the
    // press reports at once.
    p.canvas->MouseDrag.bind([&](int x, int y) {
        log.push_back(at("drag", x, y));
        // The toolkit's menu, closed without a choice; it takes the button's release.
        QTimer::singleShot(0, [] {
            if (QWidget* open = QApplication::activePopupWidget()) open->close();
        });
        if (log.size() == 2) menu->PopUp();
    });
    // When this returns, the menu has already opened and closed within the drag handler, and the
    // press has ended with an up at some position.
    p.send(QEvent::MouseButtonPress, 30, 10);
    EXPECT_FALSE(p.canvas->isPressed());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "down 30,10");
    EXPECT_EQ(log[1], "drag 30,10");
    EXPECT_EQ(log[2].substr(0, 3), "up ");
    // The real release arrives after the press has already ended, and must not raise a second up.
    p.send(QEvent::MouseButtonRelease, 30, 10);  // the late release of the same press
    EXPECT_EQ(log.size(), 3u);
}

TEST(Canvas, AnExceptionInAHandlerStaysOnOurSide) {
    Placed p;
    // The exception must not escape through the toolkit's event dispatch. The test passes if both
    // sends return.
    p.canvas->MouseDown.bind([](int, int) -> bool { throw std::runtime_error("boom"); });
    p.send(QEvent::MouseButtonPress, 1, 1);
    p.send(QEvent::MouseButtonRelease, 1, 1);
    SUCCEED();
}

// Records its events in the order the toolkit delivers them.
class TracingCanvas : public pf::Canvas {
public:
    // Holds a pointer to a log it does not own, so the log must outlive the canvas.
    TracingCanvas(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void Event_Open() override { log_->push_back("open " + name_); }
    void Event_Paint(pf::Graphics& g) override {
        log_->push_back("paint " + name_ + " " + std::to_string(g.Width()) + "x" +
                        std::to_string(g.Height()));
        // Filling the whole area red lets the test check both corners of the rendered picture.
        g.setForeColor(pf::RGB(255, 0, 0));
        g.FillRect(0, 0, g.Width(), g.Height());
    }

private:
    Log* log_;
    std::string name_;
};

class TracingWindow : public pf::Window {
public:
    explicit TracingWindow(Log* log) : log_(log) {
        setBounds(0, 0, 200, 100);
        for (const char* name : {"A", "B"}) {
            auto c = pf::make<TracingCanvas>(log, name);
            // The first letter picks the column: A at x 0 and B at x 100, each 100 x 50. They are
            // added before the window opens.
            c->setBounds(name[0] == 'A' ? 0 : 100, 0, 100, 50);
            addControl(c, name);
        }
    }

protected:
    void Event_Open() override { log_->push_back("open window"); }

private:
    Log* log_;
};

TEST(Canvas, OpensInWindowOrderBeforeTheFirstPaint) {
    Log log;
    // Creating the window opens each canvas in the order added, and only then the window itself.
    auto w = pf::Window::create<TracingWindow>(&log);
    EXPECT_EQ(log, (Log{"open A", "open B", "open window"}));
    auto b = w->controlByName("B");
    // Rendering paints B into a picture of B's own size. That gives the 100x50 in the log, and red
    // at (0, 0) and at (99, 49).
    auto picture = CanvasPicture::render(*pf::cast<pf::Canvas>(b));
    EXPECT_EQ(log.back(), "paint B 100x50");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Graphics()->Pixel(0, 0), pf::RGB(255, 0, 0));
    EXPECT_EQ(picture->Graphics()->Pixel(99, 49), pf::RGB(255, 0, 0));
    // A canvas placed on an open window opens at once.
    auto late = pf::make<TracingCanvas>(&log, "C");
    w->addControl(late, "C");
    EXPECT_EQ(log.back(), "open C");
}

TEST(Canvas, ACanvasOnNoWindowOpensOnItsFirstPaintInto) {
    Log log;
    TracingCanvas c(&log, "V");
    c.setBounds(0, 0, 30, 20);
    // With no window, the first render opens the canvas before painting. The second render only
    // paints.
    auto p1 = CanvasPicture::render(c);
    auto p2 = CanvasPicture::render(c);
    EXPECT_EQ(log, (Log{"open V", "paint V 30x20", "paint V 30x20"}));
}

TEST(Canvas, BackdropIsDrawnBeforeThePaint) {
    auto c = pf::make<pf::Canvas>();
    c->setBounds(0, 0, 10, 10);
    // The 4 x 4 blue backdrop is drawn at the top left before the Paint handler. The handler then
    // overwrites (2, 2) with green, and (5, 5), outside both, keeps the white background.
    auto backdrop = pf::Picture::create(4, 4);
    backdrop->Graphics()->setForeColor(pf::RGB(0, 0, 255));
    backdrop->Graphics()->FillRect(0, 0, 4, 4);
    c->setBackdrop(backdrop);
    c->Paint.bind([](pf::Graphics& g) {
        g.setForeColor(pf::RGB(0, 255, 0));
        g.FillRect(2, 2, 1, 1);
    });
    auto p = CanvasPicture::render(*c);
    EXPECT_EQ(p->Graphics()->Pixel(0, 0), pf::RGB(0, 0, 255));
    EXPECT_EQ(p->Graphics()->Pixel(2, 2), pf::RGB(0, 255, 0));
    EXPECT_EQ(p->Graphics()->Pixel(5, 5), pf::RGB(255, 255, 255));
}

TEST(Canvas, ItsOwnGraphicsOutsideAPaintMeasuresAndKeepsItsStyle) {
    Placed p;
    // Outside a paint, Graphics draws nowhere but still measures text. The text size and bold set
    // through it are still reported by a later Graphics call.
    auto g = p.canvas->Graphics();
    ASSERT_TRUE(g);
    g->setTextSize(20);
    g->setBold(true);
    const double wide = g->StringWidth("Calendar");
    EXPECT_GT(wide, 0);
    EXPECT_EQ(p.canvas->Graphics()->TextSize(), 20);
    EXPECT_TRUE(p.canvas->Graphics()->Bold());
    g->FillRect(0, 0, 10, 10);  // draws nowhere, fails nowhere
    g->setTextSize(10);
    // The width measured at size 10 must be smaller than the one measured at size 20, so the
    // measurement follows the current text size.
    EXPECT_LT(g->StringWidth("Calendar"), wide);
}

TEST(Canvas, ActivationReachesEveryCanvasOfTheWindowOnce) {
    Placed p;
    auto second = pf::make<pf::Canvas>();
    p.window->addControl(second, "Canvas2");
    Log log, log2;
    record(*p.canvas, log, true);
    record(*second, log2, true);
    EXPECT_FALSE(p.canvas->Active());
    p.window->simulateActivate(true);
    EXPECT_TRUE(p.canvas->Active());
    // A second activation while already active raises nothing. Each canvas logs exactly one
    // activate and one deactivate.
    p.window->simulateActivate(true);
    p.window->simulateActivate(false);
    EXPECT_FALSE(second->Active());
    EXPECT_EQ(log, (Log{"activate", "deactivate"}));
    EXPECT_EQ(log2, (Log{"activate", "deactivate"}));
}

TEST(Canvas, LocksFollowTheWindowResize) {
    Placed p;
    // From the numbers, the locks read left, top, right, bottom. The window grows by 60 x 30, so
    // this canvas, locked left and right, widens from 100 to 160, and its height stays 40.
    p.canvas->setLocks(true, true, true, false);
    auto pinned = pf::make<pf::Canvas>();
    pinned->setBounds(150, 80, 20, 20);
    // Locked right and bottom only, this canvas keeps its size and moves by the growth: 150 + 60 =
    // 210 and 80 + 30 = 110. Its widget follows.
    pinned->setLocks(false, false, true, true);
    p.window->addControl(pinned, "Pinned");
    p.window->setBounds(50, 50, 260, 150);
    EXPECT_EQ(p.canvas->Width(), 160);
    EXPECT_EQ(p.canvas->Height(), 40);
    EXPECT_EQ(pinned->Left(), 210);
    EXPECT_EQ(pinned->Top(), 110);
    EXPECT_EQ(GuiProbe::widget(*pinned)->geometry(), QRect(210, 110, 20, 20));
}

TEST(Canvas, AResizeFromInsideAPaintIsSeenAtOnceAndPaintedAgain) {
    Placed p;
    std::vector<int> widths;
    p.canvas->Paint.bind([&](pf::Graphics& g) {
        widths.push_back(g.Width());
        // The canvas shrinks once, while it is still 100 wide. Width() reports 70 at once, even
        // inside the paint.
        if (p.canvas->Width() == 100) {
            p.canvas->setWidth(70);
            EXPECT_EQ(p.canvas->Width(), 70);
        }
    });
    p.window->Show();
    // Events are pumped at most 20 times, stopping once a paint 70 wide has been seen.
    for (int i = 0; i < 20 && (widths.empty() || widths.back() != 70); ++i)
        GuiProbe::processEvents();
    ASSERT_GE(widths.size(), 2u);
    EXPECT_EQ(widths.front(), 100);
    EXPECT_EQ(widths.back(), 70);
    p.window->Hide();
}

TEST(Canvas, WindowBackgroundShowsUnderAnUnpaintedCanvas) {
    Placed p;
    // With no paint handler and no backdrop, the canvas shows the window's back colour, sampled at
    // the middle of its 100 x 40 area.
    p.window->setHasBackColor(true);
    p.window->setBackColor(pf::RGB(10, 20, 30));
    auto shot = CanvasPicture::render(*p.canvas);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Graphics()->Pixel(50, 20), pf::RGB(10, 20, 30));
}

}  // namespace
