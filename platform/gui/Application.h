#pragma once

#include <exception>
#include <memory>

#include "platform/core/Ref.h"

namespace pf {

class MenuBar;

// The application object: one per process. It owns the toolkit's application (or uses the one
// that exists already, as in tests), runs the event loop and raises Open once, right after the
// loop has started. Exceptions that reach an entry from the toolkit go to UnhandledException.
class Application {
public:
    // Starts the toolkit from the command line unless it is running already; argc and argv must
    // outlive the application object.
    Application(int& argc, char** argv);
    // Uses the toolkit application that exists already.
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Runs the event loop until quit(); answers the exit code. From the first run on, while the
    // object lives, SIGTERM, SIGINT and SIGHUP reach Event_QuitSignal from the loop instead of
    // ending the process (one that comes after the loop has ended does nothing).
    int run();
    // SIGTERM, SIGINT and SIGHUP do nothing from now on: for a program that is through, once its
    // application object has ended (the rest of a log-out may still come).
    static void ignoreQuitSignals();
    // Ends the event loop. Visible windows are closed first (their Close is raised).
    void quit(int code = 0);
    // Asks the program to end, as the menu's quit command does: raises Event_QuitRequested. A
    // quit that the toolkit or the desktop's session asks for while the loop runs comes here too.
    void requestQuit();

    // Sets the application font, once the font list read at the start is in (waits for it). Runs
    // before the first window, dialog or text measure; a no-op afterwards and off the GUI thread.
    static void settleFont();
    // The program ends with nobody to answer a box: a quit signal has come this run (nobody may
    // be at the screen: a log-out), or the display is gone.
    static bool endingUnattended();
    // The toolkit's quit goes to requestQuit: the loop runs and quit() has not been called.
    bool routesToolkitQuits() const;

    // The application's menu bar. The desktop shows menus in windows only: a window shows the
    // bar it is given (Window::setMenuBar); this one is kept for the windows that ask for it.
    Ref<pf::MenuBar> MenuBar() const { return menuBar_; }
    void setMenuBar(const Ref<pf::MenuBar>& bar) { menuBar_ = bar; }

protected:
    // Once per process, when the event loop has started.
    virtual void Event_Open() {}
    // The desktop session or the terminal asks the program to end (SIGTERM, SIGINT, SIGHUP when
    // the terminal is gone), once per run. The default quits as quit() does.
    virtual void Event_QuitSignal();
    // The display is gone while the loop runs: the toolkit ends the process (exit status 1) as
    // soon as this returns, without a quit. Runs on the loop's thread; no window may be touched.
    virtual void Event_DisplayLost() {}
    // The user or the desktop asks the program to end: the menu's quit command, the session's
    // end, the toolkit's own quit. The default quits as quit() does.
    virtual void Event_QuitRequested();
    // An exception that reached an entry from the toolkit; the program goes on afterwards. The
    // default writes it to stderr.
    virtual void UnhandledException(const std::exception& error, const char* where);

private:
    static void forwardUnhandled(const std::exception& error, const char* where);
    void start();
    // Starts reading the font list on a thread of its own, while the application font is unset
    // (as the toolkit has started).
    void readFontListAhead();
    void watchQuitSignals();
    void restoreQuitSignals();
    static void displayLost();

    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
    Ref<pf::MenuBar> menuBar_;
    bool openRaised_ = false;
    bool running_ = false;
    // quit() was called this run: the toolkit's quit that follows ends the loop.
    bool quitting_ = false;
    bool displayGone_ = false;
    int exitCode_ = 0;
};

// The application object; null when there is none.
Application* app();

}  // namespace pf
