/*
 * Drives a QRV_UI_BaseButton through scripted Qt mouse events and checks, step by step, its
 * appearance state and the events it raises. Bench builds a window holding a ClickTaker and the
 * button, and binds each button event to append a line to one shared log. It then parks the
 * pointer off the button and clears the log, so each test's log starts at the button's first
 * reaction. run sends each Step to the button's widget, processes events, then compares the
 * appearance state when the step names one. Popup menus are answered by the ScriptedPopup each
 * Bench installs, except where a test uninstalls it to get the toolkit's own menu.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/ScriptedPopup.h"
#include "ui/canvas/QRV_UI_BaseButton.h"
#include "ui/canvas/QRV_UI_ToolbarEventReceiver.h"

// Click scripts through the desktop's mouse events on an offscreen window.

namespace {

using pf::testsupport::GuiProbe;
using pf::testsupport::ScriptedPopup;
using Log = std::vector<std::string>;

// A container that takes the clicks of the buttons on it, as a toolbar does.
class ClickTaker : public pf::Canvas, public QRV_UI_ToolbarEventReceiver {
public:
    // Points at the owning Bench's log and is set in the Bench constructor; receiveEvent
    // dereferences it, so a ClickTaker must have a log before any button on it is clicked.
    Log* log = nullptr;
    QRV_UI_ToolbarEventSender* lastSender = nullptr;
    // Records the event name, which the toolbar test expects to be the button's control name
    // "Button1", and keeps the sender so that test can check it is the button itself.
    void receiveEvent(const pf::String& name, QRV_UI_ToolbarEventSender& sender) override {
        log->push_back("toolbar " + std::string(name.c_str()));
        lastSender = &sender;
    }
};

// Drag sends the same move event as Move; the two differ only so that a script shows whether the
// button is held.
enum class Do { Move, Press, Drag, Release };

struct Step {
    Do what;
    // Points are in the button widget's own coordinates, so a negative value or one beyond 100 x
    // 30 lies outside the button.
    int x, y;
    // The appearance state right after the step; 0 when not checked.
    int state = 0;
};

// A window with one button of 100 x 30 (an optional toolbar under it); the log takes the button's
// events, each action with the value it reads.
struct Bench {
    pf::Ref<pf::Window> window = pf::make<pf::Window>();
    pf::Ref<ClickTaker> toolbar = pf::make<ClickTaker>();
    pf::Ref<QRV_UI_BaseButton> button = pf::make<QRV_UI_BaseButton>();
    // Installed when the Bench is built, so every popup the button shows is answered from the
    // script; the destructor uninstalls it again.
    std::shared_ptr<ScriptedPopup> popup = ScriptedPopup::install();
    Log log;

    // The stored value is written before any event is bound, and the log is cleared at the end, so
    // nothing from setup reaches a test's log.
    explicit Bench(bool inToolbar = false, bool storedValue = false) {
        window->setBounds(40, 40, 300, 120);
        // The toolbar's 300 x 100 covers the button's place at (20, 40), but the button becomes
        // the toolbar's child only with inToolbar.
        toolbar->setBounds(0, 0, 300, 100);
        toolbar->log = &log;
        window->addControl(toolbar, "Toolbar1");
        button->setBounds(20, 40, 100, 30);
        button->value(storedValue);
        if (inToolbar) button->setParent(toolbar.get());
        // The handler reads the value while action runs, so the entry shows whether a toggle
        // flipped the value before action was raised.
        button->action.bind([this] { log.push_back("action " + std::to_string(button->value())); });
        button->mouseEnter.bind([this] { log.push_back("enter"); });
        button->mouseExit.bind([this] { log.push_back("exit"); });
        button->popupMenuAction.bind([this](const pf::Ref<pf::MenuItem>& item) {
            log.push_back("menu " + std::string(item->Text.c_str()));
        });
        window->addControl(button, "Button1");
        window->Show();
        // The window must be active; the inactive-window test shows that presses are refused
        // otherwise.
        window->simulateActivate(true);
        GuiProbe::processEvents();
        // Start with the pointer on the window, away from the button.
        QTest::mouseMove(GuiProbe::widget(*window), QPoint(5, 5));
        GuiProbe::processEvents();
        log.clear();
    }
    ~Bench() { ScriptedPopup::uninstall(); }

    // Gives the button a three-item menu, with answer indices 0, 1 and 2 picking English, Deutsch
    // and Français, and caps of 20 on each side. The type chooses which part opens the menu: the
    // script names below read 0 as none, 1 as the whole button, 2 as the left part and 3 as the
    // right part.
    void menu(int type) {
        auto m = pf::make<pf::MenuItem>();
        for (const char* t : {"English", "Deutsch", "Français"})
            m->Append(pf::make<pf::MenuItem>(t));
        button->popupMenu = m;
        button->menuType = type;
        button->leftCapMenuWidth = 20;
        button->rightCapMenuWidth = 20;
    }

    // The state is read after processEvents, so it reflects every handler the step's event set
    // off. A wrong state is reported with the step's point, and the run carries on with the later
    // steps.
    void run(const std::vector<Step>& steps) {
        QWidget* w = GuiProbe::widget(*button);
        for (const Step& s : steps) {
            const QPoint p(s.x, s.y);
            switch (s.what) {
                case Do::Move:
                case Do::Drag:
                    QTest::mouseMove(w, p);
                    break;
                case Do::Press:
                    QTest::mousePress(w, Qt::LeftButton, {}, p);
                    break;
                case Do::Release:
                    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
                    break;
            }
            GuiProbe::processEvents();
            if (s.state != 0) {
                EXPECT_EQ(button->getApperanceState(), s.state)
                    << "after step at " << s.x << "," << s.y;
            }
        }
    }
};

// Over the button, a press and a release at the same point.
const std::vector<Step> kClick = {
    {Do::Move, 10, 10, 3}, {Do::Press, 10, 10, 4}, {Do::Release, 10, 10, 3}};

// A non-toggle keeps value 0 through the click: the log holds enter from the first move, then one
// action.
TEST(ButtonClicks, APlainClickChangesTheValueThenRaisesAction) {
    Bench b;
    b.run(kClick);
    EXPECT_EQ(b.log, (Log{"enter", "action 0"}));
}

// Each release flips a toggle before action, so the actions read 1 and then 0. The released state
// is 7 with the value set and 3 with it cleared, and a press on the set button shows 8.
TEST(ButtonClicks, AToggleInvertsTheValueBeforeActionAtEachClick) {
    Bench b;
    b.button->toggleable = true;
    b.run({{Do::Move, 10, 10, 3}, {Do::Press, 10, 10, 4}, {Do::Release, 10, 10, 7}});
    b.run({{Do::Press, 12, 12, 8}, {Do::Release, 12, 12, 3}});
    EXPECT_EQ(b.log, (Log{"enter", "action 1", "action 0"}));
}

// At x 150 the pointer is outside the 100-wide button, so the state drops to 1 and a release there
// raises no action and leaves the value false.
TEST(ButtonClicks, DraggedOutAndReleasedOutsideRaisesNothing) {
    Bench b;
    b.run({{Do::Move, 10, 10},
           {Do::Press, 10, 10, 4},
           {Do::Drag, 150, 10, 1},
           {Do::Release, 150, 10, 1},
           {Do::Move, 160, 10, 1}});
    EXPECT_EQ(b.log, (Log{"enter", "exit"}));
    EXPECT_FALSE(b.button->value());
}

// Leaving to y -20 drops the state to 1, and coming back to (50, 15) restores the pressed 4. The
// release inside completes the click, so the toggle's action reads 1.
TEST(ButtonClicks, DraggedOutAndBackInCompletesTheClick) {
    Bench b;
    b.button->toggleable = true;
    b.run({{Do::Move, 10, 10},
           {Do::Press, 10, 10, 4},
           {Do::Drag, 10, -20, 1},
           {Do::Drag, 50, 15, 4},
           {Do::Release, 50, 15, 7}});
    EXPECT_EQ(b.log, (Log{"enter", "action 1"}));
}

// The button is built with value true and then set to false. Both clicks report action 1 and both
// releases end at state 7.
TEST(ButtonClicks, ANonToggleReturnsToTheValueItHadBeforeItsOpen) {
    Bench b(false, true);
    b.button->value(false);
    b.run({{Do::Move, 10, 10, 3}, {Do::Press, 10, 10, 4}, {Do::Release, 10, 10, 7}});
    b.run({{Do::Press, 10, 10, 8}, {Do::Release, 10, 10, 7}});
    EXPECT_EQ(b.log, (Log{"enter", "action 1", "action 1"}));
}

TEST(ButtonClicks, InAToolbarTheToolbarHearsTheClickBeforeAction) {
    Bench b(true);
    b.run(kClick);
    EXPECT_EQ(b.log, (Log{"enter", "toolbar Button1", "action 0"}));
    // Compares through the sender base so that the check is on the very object passed to
    // receiveEvent.
    EXPECT_EQ(b.toolbar->lastSender, static_cast<QRV_UI_ToolbarEventSender*>(b.button.get()));
}

struct MenuScript {
    const char* name;
    int menuType;
    bool withMenu;
    int answer;  // child index; -1 none
    int x;
    // How many popups the ScriptedPopup must have shown: one when a menu exists and the press
    // falls on the part that opens it, otherwise none.
    size_t shown;
    Log log;
};

TEST(ButtonClicks, MenuPressesShowTheMenuOnceAndEndAtRest) {
    const std::vector<MenuScript> scripts = {
        {"whole button, chosen", 1, true, 1, 50, 1, {"enter", "menu Deutsch"}},
        {"whole button, closed", 1, true, -1, 50, 1, {"enter"}},
        {"whole button without menu", 1, false, 0, 50, 0, {"enter"}},
        {"right part, chosen", 3, true, 2, 90, 1, {"enter", "menu Français"}},
        {"right part, click beside it", 3, true, 2, 10, 0, {"enter", "action 0"}},
        {"left part, chosen", 2, true, 0, 5, 1, {"enter", "menu English"}},
        {"left part without menu", 2, false, 0, 5, 0, {"enter"}},
        {"left part without menu, beside it", 2, false, 0, 50, 0, {"enter", "action 0"}},
        {"no menu part", 0, true, 0, 50, 0, {"enter", "action 0"}},
    };
    // Each script gets a fresh Bench, so answers, popups and logs never carry from one row to the
    // next.
    for (const MenuScript& s : scripts) {
        SCOPED_TRACE(s.name);
        Bench b;
        b.menu(s.menuType);
        // Without a menu, a press on the menu part raises neither menu nor action, while a press
        // beside that part still clicks.
        if (!s.withMenu) b.button->popupMenu = nullptr;
        b.popup->answer(s.answer);
        // With caps of 20 on the 100-wide button, x 90 and x 5 fall in the right and left parts,
        // and x 10 and x 50 fall beside them. The small drags after the press check that movement
        // neither reopens the menu nor turns the release into a click.
        b.run({{Do::Move, s.x, 10}, {Do::Press, s.x, 10}, {Do::Drag, s.x + 3, 12}});
        b.run({{Do::Drag, s.x + 1, 11}, {Do::Release, s.x + 1, 11}});
        EXPECT_EQ(b.log, s.log);
        EXPECT_EQ(b.popup->shown().size(), s.shown);
        // At rest: not pressed, under the pointer; a choice leaves the caption alone.
        EXPECT_EQ(b.button->getApperanceState(), 3);
        EXPECT_EQ(b.button->caption(), "");
    }
}

TEST(ButtonClicks, AMenuIsShownOncePerPressAlsoWhenMovedWhileOpen) {
    Bench b;
    b.menu(1);
    b.popup->answer(0);
    b.popup->answer(1);
    QWidget* w = GuiProbe::widget(*b.button);
    // whileOpen moves the pointer while the first menu is open. A shown count of 2 after two
    // presses proves that move opened nothing, and the two queued answers are used in order.
    b.popup->whileOpen = [w] { QTest::mouseMove(w, QPoint(30, 12)); };
    b.run({{Do::Move, 20, 10}, {Do::Press, 20, 10}, {Do::Drag, 25, 10}, {Do::Release, 25, 10}});
    b.run({{Do::Press, 20, 10}, {Do::Release, 20, 10}});
    EXPECT_EQ(b.log, (Log{"enter", "menu English", "menu Deutsch"}));
    EXPECT_EQ(b.popup->shown().size(), 2u);
}

TEST(ButtonClicks, TheToolkitsMenuTakesTheReleaseAndTheButtonStillEndsAtRest) {
    Bench b;
    // Without the scripted popup, the press opens the toolkit's real popup menu.
    ScriptedPopup::uninstall();
    b.menu(1);
    b.run({{Do::Move, 50, 10, 3}});
    // While the menu is open the user lets go of the button (the menu gets the release), then
    // closes the menu without a choice.
    QTimer::singleShot(0, [] {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) return;
        QTest::mouseRelease(open, Qt::LeftButton, {}, QPoint(-5, -5));
        if (open->isVisible()) open->close();
    });
    b.run({{Do::Press, 50, 10}});
    EXPECT_FALSE(b.button->isPressed());
    // The menu took the window's activation and the pointer for a while; once they are back the
    // button shows its over look, not the pressed one. Nothing was chosen or clicked.
    b.window->simulateActivate(true);
    EXPECT_EQ(b.button->getApperanceState(), 3);
    // Only enter and exit may appear; an action or menu entry fails and is printed.
    for (const std::string& e : b.log)
        EXPECT_TRUE(e == "enter" || e == "exit") << e;
}

// A disabled button stays at state 2 through move, press and release, yet still logs enter and
// exit.
TEST(ButtonClicks, ADisabledButtonRefusesPressesButReportsEnterAndExit) {
    Bench b;
    b.button->setEnabled(false);
    b.run({{Do::Move, 10, 10, 2}, {Do::Press, 10, 10, 2}, {Do::Release, 10, 10, 2}});
    b.run({{Do::Move, 150, 10, 2}});
    EXPECT_EQ(b.log, (Log{"enter", "exit"}));
}

// In an inactive window the button also stays at 2 and logs only enter. With worksWhileDeactivated
// it behaves like one in an active window: states 3, 4, 3, an action, and then an exit on leaving.
TEST(ButtonClicks, AnInactiveWindowRefusesPressesUnlessTheButtonWorksWhileDeactivated) {
    Bench b;
    b.window->simulateActivate(false);
    b.run({{Do::Move, 10, 10, 2}, {Do::Press, 10, 10, 2}, {Do::Release, 10, 10, 2}});
    EXPECT_EQ(b.log, (Log{"enter"}));
    b.button->worksWhileDeactivated = true;
    b.run({{Do::Move, 150, 10, 2},
           {Do::Move, 10, 10, 3},
           {Do::Press, 10, 10, 4},
           {Do::Release, 10, 10, 3},
           {Do::Move, 150, 10, 2}});
    EXPECT_EQ(b.log, (Log{"enter", "exit", "enter", "action 0", "exit"}));
}

}  // namespace
