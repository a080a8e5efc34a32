/*
 * Exercises pf::Window and the controls placed on it, reaching their toolkit widgets through
 * GuiProbe. It covers bounds and size limits, title and visibility, frame buttons, control lookup,
 * Open and Close events, work put off until showing or painting, locks that move or stretch
 * controls on resize, enabled and visible flags, the resizable flag, tab order, and controls
 * nested in other controls. RecordingWindow logs Open and Close into a vector the test owns, so a
 * test can read the order of events after pf::Window::create.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

// Records the order of Open and Close events.
class RecordingWindow : public pf::Window {
public:
    // The log is owned by the test and must outlive the window; each label's Open handler and the
    // window's own events push into it.
    explicit RecordingWindow(std::vector<std::string>* log) : log_(log) {
        for (const char* name : {"First", "Second"}) {
            auto label = pf::make<pf::StaticText>();
            addControl(label, name);
            // Captures name, which points at a string literal, so the text stays valid whenever
            // Open fires.
            label->Open.bind([this, name] { log_->push_back(std::string("open ") + name); });
        }
    }

protected:
    void Event_Open() override { log_->push_back("open window"); }
    void Event_Close() override { log_->push_back("close window"); }

private:
    std::vector<std::string>* log_;
};

TEST(Window, BoundsAreTheContentAreaAndReadBack) {
    auto w = pf::make<pf::Window>();
    w->setBounds(30, 40, 300, 200);
    EXPECT_EQ(w->Left(), 30);
    EXPECT_EQ(w->Top(), 40);
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(w->Height(), 200);
    w->setTop(12);
    w->setHeight(150);
    EXPECT_EQ(w->Top(), 12);
    EXPECT_EQ(w->Height(), 150);
    EXPECT_EQ(w->Left(), 30);
    // Show must not move the window: the widget's geometry matches the content area set before it,
    // 30,12 300x150.
    w->Show();
    EXPECT_EQ(w->Left(), 30);
    EXPECT_EQ(w->Top(), 12);
    EXPECT_EQ(GuiProbe::widget(*w)->geometry(), QRect(30, 12, 300, 150));
}

TEST(Window, SizeLimitsClampEveryResize) {
    auto w = pf::make<pf::Window>();
    w->setMinWidth(64);
    w->setMinHeight(64);
    w->setMaxWidth(500);
    w->setMaxHeight(400);
    // Worked: width 10 rises to the minimum 64 and height 1000 falls to the maximum 400; raising
    // the minimum to 100 then widens the window at once.
    w->setBounds(0, 0, 10, 1000);
    EXPECT_EQ(w->Width(), 64);
    EXPECT_EQ(w->Height(), 400);
    w->setMinWidth(100);
    EXPECT_EQ(w->Width(), 100);
    // The user cannot go below the minimum either.
    EXPECT_EQ(GuiProbe::widget(*w)->minimumSize(), QSize(100, 64));
}

TEST(Window, TitleAndVisibility) {
    auto w = pf::make<pf::Window>();
    w->setTitle("Debug");
    EXPECT_TRUE(w->Title().equalsExact("Debug"));
    EXPECT_FALSE(w->Visible());
    w->Show();
    EXPECT_TRUE(w->Visible());
    w->Hide();
    EXPECT_FALSE(w->Visible());
}

TEST(Window, TheMaximiseButtonCanBeLeftOff) {
    auto w = pf::make<pf::Window>();
    w->Show();
    // Turned off after Show, the maximise hint goes while minimise and close stay, and the window
    // remains visible.
    w->setMaximizeButton(false);
    const Qt::WindowFlags flags = GuiProbe::widget(*w)->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(w->Visible());
}

TEST(Window, ControlsKeepCreationOrderAndAreFoundByName) {
    auto w = pf::make<pf::Window>();
    auto a = pf::make<pf::StaticText>();
    auto b = pf::make<pf::TextField>();
    w->addControl(a, "Label");
    w->addControl(b, "Field");
    ASSERT_EQ(w->ControlCount(), 2);
    EXPECT_EQ(w->Control(0), a);
    EXPECT_EQ(w->Control(1), b);
    // The lookup matches "field" to the control named "Field", so names compare without regard to
    // case.
    EXPECT_EQ(w->controlByName("field"), b);
    EXPECT_TRUE(w->controlByName("Missing").isNil());
    // Only indexes 0 and 1 are valid here; both 2 and -1 throw.
    EXPECT_THROW(w->Control(2), pf::OutOfBoundsException);
    EXPECT_THROW(w->Control(-1), pf::OutOfBoundsException);
    EXPECT_EQ(a->Window(), w.get());
    EXPECT_TRUE(a->Name().equalsExact("Label"));
    // A control is placed once.
    EXPECT_THROW(w->addControl(a, "Again"), pf::Exception);
}

TEST(Window, ControlGeometryIsInWindowCoordinates) {
    auto w = pf::make<pf::Window>();
    auto label = pf::make<pf::StaticText>();
    label->setBounds(392, 61, 360, 20);
    w->addControl(label, "StaticText1");
    EXPECT_EQ(GuiProbe::widget(*label)->geometry(), QRect(392, 61, 360, 20));
    label->setLeft(10);
    EXPECT_EQ(GuiProbe::widget(*label)->geometry(), QRect(10, 61, 360, 20));
}

TEST(Window, OpenRaisesTheControlsFirstThenTheWindow) {
    std::vector<std::string> log;
    auto w = pf::Window::create<RecordingWindow>(&log);
    // Each control's Open comes first, in the order the controls were added, and the window's own
    // Open comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"open First", "open Second", "open window"}));
}

TEST(Window, CloseRaisesCloseOnceAndTheWindowStaysClosed) {
    std::vector<std::string> log;
    auto w = pf::Window::create<RecordingWindow>(&log);
    // Clears the Open entries so that only Close remains to be checked.
    log.clear();
    w->Show();
    w->Close();
    // A second Close raises no second event, and Show after Close leaves the window hidden.
    w->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"close window"}));
    EXPECT_TRUE(w->isClosed());
    EXPECT_FALSE(w->Visible());
    w->Show();
    EXPECT_FALSE(w->Visible());
}

// Work put off until the window has been seen: not before it paints, once after, at once (posted)
// for a window that has painted already, never for a hidden one.
TEST(Window, WorkAfterTheFirstPaint) {
    // Pumps the event loop for about ms milliseconds, in slices of at most 10, so posted and paint
    // events get delivered.
    const auto runEvents = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    auto hidden = pf::make<pf::Window>();
    int hiddenRuns = 0;
    // This window is never shown, so its work must never run.
    hidden->runAfterFirstPaint([&] { ++hiddenRuns; });

    auto w = pf::make<pf::Window>();
    std::vector<std::string> log;
    w->runAfterFirstPaint([&] { log.push_back("first"); });
    runEvents(50);
    EXPECT_TRUE(log.empty()) << "ran before the window was shown";
    w->Show();
    // Even Show itself does not run the work; it waits for events after the paint.
    EXPECT_TRUE(log.empty()) << "ran inside Show";
    runEvents(200);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Work added after the first paint is posted, not run inside the call: the log keeps one entry
    // until events run.
    w->runAfterFirstPaint([&] { log.push_back("later"); });
    EXPECT_EQ(log.size(), 1u);
    runEvents(50);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later"}));
    EXPECT_EQ(hiddenRuns, 0);
}

// Work run as the window is shown: inside its next Show, before the toolkit shows it, with the
// bounds set before Show; once; never for a window closed before it.
TEST(Window, WorkWhenShown) {
    auto w = pf::make<pf::Window>();
    std::vector<std::string> log;
    // Records the size and visibility the callback sees, showing that it runs with bounds set
    // after it was queued, before the widget is visible.
    w->runWhenShown([&] {
        log.push_back("shown " + std::to_string(w->Width()) + "x" + std::to_string(w->Height()) +
                      (w->Visible() ? " visible" : " not visible"));
    });
    w->setWidth(333);
    w->setHeight(222);
    EXPECT_TRUE(log.empty()) << "ran before Show";
    w->Show();
    EXPECT_EQ(log, (std::vector<std::string>{"shown 333x222 not visible"}));
    EXPECT_TRUE(w->Visible());
    w->Hide();
    w->Show();
    // Once run, the work is dropped, so hiding and showing again adds nothing.
    EXPECT_EQ(log.size(), 1u) << "ran again at a later Show";

    auto closed = pf::make<pf::Window>();
    int closedRuns = 0;
    closed->runWhenShown([&] { ++closedRuns; });
    // Closing first means the queued work never runs, even when Show is called afterwards.
    closed->Close();
    closed->Show();
    EXPECT_EQ(closedRuns, 0);
}

TEST(Window, TheToolkitsCloseRaisesClose) {
    std::vector<std::string> log;
    auto w = pf::Window::create<RecordingWindow>(&log);
    log.clear();
    w->Show();
    // Closing the widget directly, as the toolkit does for a user, must still raise the window's
    // Close and mark it closed.
    GuiProbe::widget(*w)->close();
    EXPECT_EQ(log, (std::vector<std::string>{"close window"}));
    EXPECT_TRUE(w->isClosed());
}

struct LockCase {
    const char* name;
    // Lets gtest print a case by its name when a check fails.
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
    bool left, top, right, bottom;
    int expLeft, expTop, expWidth, expHeight;
};

class WindowLocks : public testing::TestWithParam<LockCase> {};

TEST_P(WindowLocks, ResizeMovesOrStretchesByTheLocks) {
    const LockCase& c = GetParam();
    auto w = pf::make<pf::Window>();
    w->setBounds(0, 0, 400, 300);
    auto label = pf::make<pf::StaticText>();
    label->setBounds(10, 20, 100, 50);
    label->setLocks(c.left, c.top, c.right, c.bottom);
    w->addControl(label, "Label");

    // Worked: 400x300 becomes 450x280. LeftTop stays at 10,20 100x50. AllFour stretches to 150
    // wide and 30 high. TopRight moves right by 50 to 60. RightBottom moves to 60, and up by 20 to
    // 0.
    w->setBounds(0, 0, 450, 280);  // 50 wider, 20 lower
    EXPECT_EQ(label->Left(), c.expLeft);
    EXPECT_EQ(label->Top(), c.expTop);
    EXPECT_EQ(label->Width(), c.expWidth);
    EXPECT_EQ(label->Height(), c.expHeight);
}

INSTANTIATE_TEST_SUITE_P(
    All, WindowLocks,
    testing::Values(LockCase{"LeftTop", true, true, false, false, 10, 20, 100, 50},
                    LockCase{"AllFour", true, true, true, true, 10, 20, 150, 30},
                    LockCase{"TopRight", false, true, true, false, 60, 20, 100, 50},
                    LockCase{"RightBottom", false, false, true, true, 60, 0, 100, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Window, AUserResizeAppliesTheLocksToo) {
    auto w = pf::make<pf::Window>();
    w->setBounds(0, 0, 400, 300);
    auto label = pf::make<pf::StaticText>();
    label->setBounds(10, 20, 100, 50);
    label->setLocks(true, true, true, true);
    w->addControl(label, "Label");
    w->Show();
    // The resize goes through the toolkit: 20 wider and 30 taller turns a label locked on all four
    // sides from 100x50 into 120x80, both in the control and in its widget.
    GuiProbe::widget(*w)->resize(420, 330);
    GuiProbe::processEvents();
    EXPECT_EQ(label->Width(), 120);
    EXPECT_EQ(label->Height(), 80);
    EXPECT_EQ(GuiProbe::widget(*label)->size(), QSize(120, 80));
}

TEST(Window, AControlKeepsItsOwnEnabledAndVisibleFlags) {
    auto w = pf::make<pf::Window>();
    auto field = pf::make<pf::TextField>();
    field->setEnabled(false);
    field->setVisible(false);
    // The flags set before the control is added are kept through addControl and Show.
    w->addControl(field, "Field");
    w->Show();
    EXPECT_FALSE(field->Enabled());
    EXPECT_FALSE(GuiProbe::widget(*field)->isEnabled());
    EXPECT_FALSE(GuiProbe::widget(*field)->isVisible());
    field->setVisible(true);
    field->setEnabled(true);
    EXPECT_TRUE(GuiProbe::widget(*field)->isVisible());
    EXPECT_TRUE(GuiProbe::widget(*field)->isEnabled());
}

TEST(Window, AWindowNotResizableByItsFrameIsStillResizedByTheProgram) {
    auto w = pf::make<pf::Window>();
    w->setMinWidth(200);
    w->setMinHeight(100);
    // Not resizable pins the widget's minimum and maximum to its current size, 300x150.
    w->setResizable(false);
    w->setBounds(0, 0, 300, 150);
    QWidget* top = GuiProbe::widget(*w);
    EXPECT_EQ(top->minimumSize(), QSize(300, 150));
    EXPECT_EQ(top->maximumSize(), QSize(300, 150));
    // Worked: a width of 120 rises to the minimum 200, while height 400 is accepted even though
    // the frame was pinned at 150; the pin then follows the new size.
    w->setBounds(0, 0, 120, 400);
    EXPECT_EQ(w->Width(), 200);
    EXPECT_EQ(w->Height(), 400);
    EXPECT_EQ(top->maximumSize(), QSize(200, 400));
    // Resizable again restores the minimum set before, 200x100, without changing the size.
    w->setResizable(true);
    EXPECT_EQ(top->minimumSize(), QSize(200, 100));
    EXPECT_EQ(w->Width(), 200);
}

// Three fields made in the order 8, 7, 6 of their tab indexes.
class FieldsWindow : public pf::Window {
public:
    FieldsWindow() {
        // Created in reverse tab order, so the focus chain can only come out right if tab indexes,
        // not creation order, decide it.
        for (int tab : {8, 7, 6}) {
            auto f = pf::make<pf::TextField>();
            f->setTabIndex(tab);
            addControl(f, "Field" + std::to_string(tab));
        }
    }
};

TEST(Window, TabIndexesOrderTheKeyboardFocus) {
    auto w = pf::Window::create<FieldsWindow>();
    QWidget* eight = GuiProbe::widget(*w->controlByName("Field8"));
    QWidget* seven = GuiProbe::widget(*w->controlByName("Field7"));
    QWidget* six = GuiProbe::widget(*w->controlByName("Field6"));
    // The fields in the order the focus chain meets them, from the sixth on.
    std::vector<QWidget*> order{six};
    // Walks the chain from the sixth field, skipping any other widgets, until it comes back round
    // or has found three fields.
    for (QWidget* w = six->nextInFocusChain(); w != six && order.size() < 3;
         w = w->nextInFocusChain()) {
        if (w == seven || w == eight) order.push_back(w);
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{six, seven, eight}));
}

struct ChildCase {
    const char* name;
    bool left, top, right, bottom;
    int x, y, w, h;
};

// A bar at the bottom, locked to the left, right and bottom edges, with a child in it: the child
// keeps its place in the bar and follows its own locks against the bar, not the window.
class ChildLocks : public testing::TestWithParam<ChildCase> {};

TEST_P(ChildLocks, AControlInsideAnotherFollowsItsParent) {
    const ChildCase& c = GetParam();
    auto w = pf::make<pf::Window>();
    w->setBounds(0, 0, 400, 300);
    auto bar = pf::make<pf::StaticText>();
    auto child = pf::make<pf::StaticText>();
    w->addControl(bar, "Bar");
    w->addControl(child, "Child");
    // The bar's bounds are set after it is added; the child's are given in window coordinates,
    // inside the bar, before it is put in the bar.
    bar->setBounds(0, 250, 400, 50);
    bar->setLocks(true, false, true, true);
    child->setBounds(10, 260, 100, 20);
    child->setParent(bar.get());
    child->setLocks(c.left, c.top, c.right, c.bottom);
    // Worked: the window grows 50 wider and 80 taller, so the bar moves from 250 to 330 and widens
    // to 450. The child, 10 below the bar's top, goes to 340; locked right it moves 50 to 60, and
    // locked left and right it stretches to 150.
    w->setBounds(0, 0, 450, 380);
    EXPECT_EQ(bar->Top(), 330);
    EXPECT_EQ(bar->Width(), 450);
    EXPECT_EQ(child->Left(), c.x);
    EXPECT_EQ(child->Top(), c.y);
    EXPECT_EQ(child->Width(), c.w);
    EXPECT_EQ(child->Height(), c.h);
    // The program moving the parent moves the child too.
    bar->setLeft(5);
    EXPECT_EQ(child->Left(), c.x + 5);
}

INSTANTIATE_TEST_SUITE_P(
    All, ChildLocks,
    testing::Values(ChildCase{"LeftOnly", true, false, false, false, 10, 340, 100, 20},
                    ChildCase{"LeftTop", true, true, false, false, 10, 340, 100, 20},
                    ChildCase{"RightBottom", false, false, true, true, 60, 340, 100, 20},
                    ChildCase{"LeftRight", true, true, true, false, 10, 340, 150, 20}),
    [](const testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

}  // namespace
