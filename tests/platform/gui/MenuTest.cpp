/*
 * Checks a menu model of named items against the Qt widgets a window builds from it, and the
 * command path through the window. A bar from makeBar is given to a window by setMenuBar, and the
 * window mirrors it into a QMenuBar above its content. Before each command or menu opening, the
 * window runs Event_EnableMenuItems. A command is then offered to the handlers added in
 * AddMenuHandlers before built-in commands such as quitting or text editing. Pop-up menus return
 * the chosen child, either from the real Qt menu or from a scripted popup installed for the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/Application.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/QuitMenuItem.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/ScriptedPopup.h"

namespace {

using pf::testsupport::GuiProbe;

// Builds a named item; the empty default leaves it without a shortcut, which the texts test checks
// on the Edit items.
pf::Ref<pf::MenuItem> item(const char* name, const char* text, const char* shortcut = "") {
    auto i = pf::make<pf::MenuItem>(text);
    i->Name = name;
    i->KeyboardShortcut = shortcut;
    return i;
}

// File (Open, -, Quit) and Edit (the standard editing items).
pf::Ref<pf::MenuBar> makeBar() {
    auto bar = pf::make<pf::MenuBar>();
    auto file = item("FileMenu", "File");
    bar->Append(file);
    file->Append(item("FileOpen", "Open & go", "Cmd+O"));
    file->Append(item("Sep", "-"));
    // Quit is a QuitMenuItem, not a plain MenuItem, and IsQuitItem and the quitting test depend on
    // that.
    auto quit = pf::make<pf::QuitMenuItem>("Quit");
    quit->Name = "FileQuit";
    quit->KeyboardShortcut = "Cmd+Q";
    file->Append(quit);
    auto edit = item("EditMenu", "Edit");
    bar->Append(edit);
    // Each Edit item's name is also its text; the editing test finds the items by these names.
    for (const char* name :
         {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        edit->Append(item(name, name));
    return bar;
}

// Logs each hook so tests can check which hooks ran and in what order. handlerAnswer sets what the
// FileOpen handler returns, and disableOpen makes the enabling pass switch FileOpen off.
class MenuWindow : public pf::Window {
public:
    std::vector<std::string> log;
    bool handlerAnswer = true;
    bool disableOpen = false;

protected:
    void AddMenuHandlers() override {
        log.push_back("add handlers");
        // The handler is registered as "fileopen" while the item is named "FileOpen", so this test
        // relies on handler names matching regardless of case.
        addMenuHandler("fileopen", [this] {
            log.push_back("open");
            return handlerAnswer;
        });
    }
    void Event_Open() override { log.push_back("open window"); }
    void Event_Close() override { log.push_back("close window"); }
    void Event_EnableMenuItems() override {
        log.push_back("enable");
        if (disableOpen) MenuBar()->FindItem("FileOpen")->Enabled = false;
    }
};

TEST(MenuItem, TreeLookupByNameAndPosition) {
    auto bar = makeBar();
    ASSERT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Item(0)->Text, "File");
    // Child ignores case but looks only at direct children; FindItem searches the whole tree and
    // also ignores case.
    EXPECT_EQ(bar->Child("editmenu"), bar->Item(1));
    EXPECT_TRUE(bar->Child("FileOpen").isNil());  // not a direct child
    ASSERT_FALSE(bar->FindItem("FILEQUIT").isNil());
    EXPECT_TRUE(bar->FindItem("FileQuit")->IsQuitItem());
    EXPECT_FALSE(bar->FindItem("FileOpen")->IsQuitItem());
    EXPECT_TRUE(bar->FindItem("Sep")->IsSeparator());
    EXPECT_TRUE(bar->FindItem("Nothing").isNil());
    // A two-item bar has positions 0 and 1, so both 2 and -1 throw.
    EXPECT_THROW(bar->Item(2), pf::OutOfBoundsException);
    EXPECT_THROW(bar->Item(-1), pf::OutOfBoundsException);
    EXPECT_THROW(bar->Append(nullptr), pf::NilObjectException);
}

TEST(WindowMenu, TheBarStandsAboveTheContentWhichKeepsItsSize) {
    auto w = pf::make<MenuWindow>();
    // The minimum and the bounds apply to the content; the bar's height is added on top in the Qt
    // window.
    w->setMinHeight(100);
    w->setBounds(20, 30, 400, 300);
    w->setMenuBar(makeBar());
    EXPECT_EQ(w->Width(), 400);
    EXPECT_EQ(w->Height(), 300);
    QWidget* top = GuiProbe::widget(*w);
    auto* qbar = top->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    const int barHeight = qbar->sizeHint().height();
    EXPECT_GT(barHeight, 0);
    // With a bar of height h, a content 300 high makes the top widget 300 + h and the 100 minimum
    // becomes 100 + h, while Width and Height keep reporting the content alone.
    EXPECT_EQ(top->height(), 300 + barHeight);
    EXPECT_EQ(top->minimumHeight(), 100 + barHeight);
    w->setHeight(250);
    EXPECT_EQ(w->Height(), 250);
    EXPECT_EQ(top->height(), 250 + barHeight);
    w->setHeight(50);  // the minimum holds for the content
    // A request for 50, below the minimum of 100, gives 100.
    EXPECT_EQ(w->Height(), 100);
}

TEST(WindowMenu, TextsShortcutsAndSeparatorsAsModelled) {
    auto w = pf::make<MenuWindow>();
    w->setMenuBar(makeBar());
    auto* qbar = GuiProbe::widget(*w)->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    const auto menus = qbar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "File");
    const auto fileItems = menus[0]->menu()->actions();
    ASSERT_EQ(fileItems.size(), 3);
    // The "&" is doubled in the Qt text so Qt does not read it as a mnemonic marker.
    EXPECT_EQ(fileItems[0]->text(), "Open && go");  // "&" shown as written
    // The model's "Cmd" maps to Qt's "Ctrl".
    EXPECT_EQ(fileItems[0]->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_TRUE(fileItems[1]->isSeparator());
    EXPECT_EQ(fileItems[2]->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(menus[1]->menu()->actions()[0]->shortcut().isEmpty());
}

TEST(WindowMenu, HandlersAreAddedAtCreationAndAnswerTheCommand) {
    // Made through Window::create, the window has already run AddMenuHandlers and then Event_Open,
    // in that order.
    auto w = pf::Window::create<MenuWindow>();
    ASSERT_GE(w->log.size(), 2u);
    EXPECT_EQ(w->log[0], "add handlers");
    EXPECT_EQ(w->log.back(), "open window");
    w->setMenuBar(makeBar());
    w->log.clear();
    // menuCommand runs the enabling pass first and then the handler, and the handler's true answer
    // becomes the result.
    EXPECT_TRUE(w->menuCommand(w->MenuBar()->FindItem("FileOpen")));
    EXPECT_EQ(w->log, (std::vector<std::string>{"enable", "open"}));

    // A handler that declines leaves the item without a built-in command: not handled.
    w->handlerAnswer = false;
    EXPECT_FALSE(w->menuCommand(w->MenuBar()->FindItem("FileOpen")));

    // A disabled item runs nothing.
    w->disableOpen = true;
    w->log.clear();
    // With disableOpen set, the pass switches the item off, so the handler never runs and only
    // "enable" is logged.
    EXPECT_FALSE(w->menuCommand(w->MenuBar()->FindItem("FileOpen")));
    EXPECT_EQ(w->log, (std::vector<std::string>{"enable"}));
    // A null item gives false rather than an exception.
    EXPECT_FALSE(w->menuCommand(nullptr));
}

TEST(WindowMenu, OpeningAMenuRunsTheEnablingPassFirst) {
    auto w = pf::make<MenuWindow>();
    w->setMenuBar(makeBar());
    w->disableOpen = true;
    auto* qbar = GuiProbe::widget(*w)->findChild<QMenuBar*>();
    QMenu* file = qbar->actions()[0]->menu();
    // Emitting aboutToShow directly runs the window's handling of an opening menu without showing
    // it.
    emit file->aboutToShow();
    EXPECT_EQ(w->log.back(), "enable");
    // Action 0 is Open, switched off by the pass; action 1 is the separator; action 2 is Quit,
    // which stays enabled.
    EXPECT_FALSE(file->actions()[0]->isEnabled());
    EXPECT_TRUE(file->actions()[2]->isEnabled());
    // Closed again, every action takes its shortcut; the command checks the item itself.
    emit file->aboutToHide();
    EXPECT_TRUE(file->actions()[0]->isEnabled());
}

TEST(WindowMenu, TheQuitItemQuitsThroughTheApplication) {
    pf::Application app;
    auto w = pf::make<MenuWindow>();
    w->setMenuBar(makeBar());
    w->Show();
    // Queued with zero delay, the command runs only after app.run() has started its event loop.
    QTimer::singleShot(0, [&] { w->menuCommand(w->MenuBar()->FindItem("FileQuit")); });
    // Should the command not quit, this ends the loop with another code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { app.quit(9); });
    // If the command does not quit, the guard ends the loop after 5000 ms with code 9, so the test
    // fails on the exit code instead of hanging.
    guard.start(5000);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(w->log.back(), "close window");  // quitting closes the visible windows
}

TEST(WindowMenu, EditingItemsActOnTheFocusedTextField) {
    auto w = pf::make<MenuWindow>();
    w->setMenuBar(makeBar());
    auto field = pf::make<pf::TextField>();
    w->addControl(field, "Field");
    field->setBounds(10, 10, 200, 24);
    field->setText("hello");
    w->Show();
    auto* edit = static_cast<QLineEdit*>(GuiProbe::widget(*field));
    QWidget* top = GuiProbe::widget(*w);
    // Editing commands act on the focused widget, so the window is activated, the field focused
    // and events processed before focus is asserted.
    top->activateWindow();
    edit->setFocus();
    GuiProbe::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    auto bar = w->MenuBar();
    edit->deselect();
    // enableMenuItems runs the same pass a menu opening runs. With nothing selected, Copy is off
    // while Select All stays on, and Open, which the pass leaves alone, stays enabled.
    w->enableMenuItems();
    EXPECT_FALSE(bar->FindItem("EditCopy")->Enabled);  // nothing selected
    EXPECT_TRUE(bar->FindItem("EditSelectAll")->Enabled);
    EXPECT_TRUE(bar->FindItem("FileOpen")->Enabled);

    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditSelectAll")));
    EXPECT_EQ(edit->selectedText(), "hello");
    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditCut")));
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditPaste")));
    // Two pastes of the cut "hello" give "hellohello"; one Undo then takes back only the last
    // paste.
    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditPaste")));
    EXPECT_EQ(field->Text(), "hellohello");
    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditUndo")));
    EXPECT_EQ(field->Text(), "hello");
    edit->setSelection(0, 2);
    // The selection (0, 2) covers "he", so Clear leaves "llo".
    EXPECT_TRUE(w->menuCommand(bar->FindItem("EditClear")));
    EXPECT_EQ(field->Text(), "llo");

    // A password field gives nothing away.
    field->setPassword(true);
    // Even with all text selected, a password field keeps Copy and Cut disabled.
    edit->selectAll();
    w->enableMenuItems();
    EXPECT_FALSE(bar->FindItem("EditCopy")->Enabled);
    EXPECT_FALSE(bar->FindItem("EditCut")->Enabled);
    w->Close();
}

}  // namespace

namespace {

// Languages (English, Deutsch, -, R&D) with tags 1, 2, -, 3.
pf::Ref<pf::MenuItem> makePopUpMenu() {
    // The tag counter advances only for non-separators, so English, Deutsch and R&D get 1, 2 and
    // 3, and the separator keeps its default tag.
    auto menu = pf::make<pf::MenuItem>();
    const char* texts[] = {"English", "Deutsch", "-", "R&D"};
    int tag = 1;
    for (const char* t : texts) {
        auto i = pf::make<pf::MenuItem>(t);
        if (!i->IsSeparator()) i->Tag = tag++;
        menu->Append(i);
    }
    return menu;
}

struct PopUpScriptGuard {
    // The destructor uninstalls the scripted popup, so it is removed even when an ASSERT ends the
    // test early.
    ~PopUpScriptGuard() { pf::testsupport::ScriptedPopup::uninstall(); }
};

}  // namespace

TEST(MenuPopUp, ScriptedAnswersTheChosenChildOrNil) {
    PopUpScriptGuard guard;
    auto popup = pf::testsupport::ScriptedPopup::install();
    auto menu = makePopUpMenu();
    // Each PopUp call uses one answer, in order. 1 picks Item(1), while -1 and the out-of-range 7
    // both give nil, and the fourth call finds the script empty.
    popup->answer(1);
    popup->answer(-1);
    popup->answer(7);
    int opened = 0;
    popup->whileOpen = [&] { ++opened; };

    EXPECT_EQ(menu->PopUp(), menu->Item(1));
    EXPECT_TRUE(menu->PopUp().isNil());
    EXPECT_TRUE(menu->PopUp().isNil());
    EXPECT_TRUE(menu->PopUp().isNil());  // script used up
    // whileOpen ran on all four calls, including the one with no scripted answer left.
    EXPECT_EQ(opened, 4);
    ASSERT_EQ(popup->shown().size(), 4u);
    EXPECT_EQ(popup->shown()[0], menu.get());
}

TEST(MenuPopUp, ToolkitMenuShowsTheItemsAndAnswersTheTriggeredOne) {
    auto menu = makePopUpMenu();
    QStringList texts;
    // PopUp runs the menu modally, so the inspection is queued to run inside that loop once the
    // menu is the active popup.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!open) return;
        for (QAction* a : open->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Making action 3 active and pressing Return triggers R&D. The close after it stops PopUp
        // from waiting if the key press left the menu open.
        open->setActiveAction(open->actions().at(3));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(open, &enter);
        if (open->isVisible()) open->close();
    });
    pf::Ref<pf::MenuItem> chosen = menu->PopUp();
    EXPECT_EQ(chosen, menu->Item(3));
    // The separator is recorded as "-", and the "&" appears doubled, as in the bar.
    EXPECT_EQ(texts, (QStringList{"English", "Deutsch", "-", "R&&D"}));
}

TEST(MenuPopUp, ToolkitMenuClosedWithoutAChoiceAnswersNil) {
    auto menu = makePopUpMenu();
    QTimer::singleShot(0, [] {
        // Closing the popup without triggering an action is the no-choice case.
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
    });
    EXPECT_TRUE(menu->PopUp().isNil());
}

TEST(MenuPopUp, AnEmptyMenuShowsNothing) {
    auto menu = pf::make<pf::MenuItem>();
    // No timer closes a menu here, so this test depends on PopUp returning nil without opening
    // one.
    EXPECT_TRUE(menu->PopUp().isNil());
}
