#include <gtest/gtest.h>

#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/Application.h"
#include "platform/gui/System.h"
#include "platform/gui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

class TestApp : public pf::Application {
public:
    int opens = 0;
    int quitSignals = 0;
    std::vector<std::string> errors;
    std::function<void()> onOpen;
    // In place of the quit: an ending that takes a while (a save waiting for the secret store).
    std::function<void()> onQuitSignal;

protected:
    void Event_Open() override {
        ++opens;
        if (onOpen) onOpen();
    }
    void Event_QuitSignal() override {
        ++quitSignals;
        if (onQuitSignal)
            onQuitSignal();
        else
            pf::Application::Event_QuitSignal();
    }
    void UnhandledException(const std::exception& error, const char* where) override {
        errors.push_back(std::string(where) + ": " + error.what());
    }
};

class ClosingWindow : public pf::Window {
public:
    int closes = 0;

protected:
    void Event_Close() override { ++closes; }
};

TEST(Application, OpenIsRaisedOnceAfterTheLoopStarts) {
    TestApp app;
    EXPECT_EQ(pf::app(), &app);
    app.onOpen = [&] { app.quit(3); };
    EXPECT_EQ(app.opens, 0);
    EXPECT_EQ(app.run(), 3);
    EXPECT_EQ(app.opens, 1);
    QTimer::singleShot(0, [&] { app.quit(); });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.opens, 1);
}

TEST(Application, AnExceptionInOpenIsReportedAndTheLoopGoesOn) {
    TestApp app;
    app.onOpen = [] { throw pf::OutOfBoundsException(); };
    QTimer::singleShot(0, [&] { app.quit(); });
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(app.errors.size(), 1u);
    EXPECT_EQ(app.errors[0], "Application.Open: Out of bounds");
}

TEST(Application, QuitClosesTheVisibleWindowsOnly) {
    TestApp app;
    auto shown = pf::make<ClosingWindow>();
    auto hidden = pf::make<ClosingWindow>();
    shown->Show();
    app.onOpen = [&] { app.quit(); };
    app.run();
    EXPECT_EQ(shown->closes, 1);
    EXPECT_EQ(hidden->closes, 0);
}

// SIGTERM, SIGINT and SIGHUP during run() quit through the event loop (the windows get their
// Close) and reach the handler once. One that comes after the loop has ended, while the object
// lives (its last save may be under way), does nothing, nor does it quit a later run; once the
// object has ended, the signals' former actions are back.
class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, QuitsThroughTheLoopOnce) {
    struct sigaction before = {};
    ::sigaction(GetParam(), nullptr, &before);
    {
        TestApp app;
        auto shown = pf::make<ClosingWindow>();
        shown->Show();
        app.onOpen = [&] {
            ::raise(GetParam());
            ::raise(GetParam());
        };
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] { app.quit(7); });
        guard.start(5000);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.quitSignals, 1);
        EXPECT_EQ(shown->closes, 1);

        ::raise(GetParam());
        EXPECT_EQ(app.quitSignals, 1);
        QTimer::singleShot(50, [&] { app.quit(3); });
        EXPECT_EQ(app.run(), 3);
        EXPECT_EQ(app.quitSignals, 1);
    }
    struct sigaction after = {};
    ::sigaction(GetParam(), nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             switch (info.param) {
                                 case SIGTERM:
                                     return std::string("SIGTERM");
                                 case SIGINT:
                                     return std::string("SIGINT");
                                 default:
                                     return std::string("SIGHUP");
                             }
                         });

// A second signal read while the first one's ending is under way, the loop still running (a
// log-out's SIGHUP after its SIGTERM, a second Ctrl+C): the ending is not started again.
TEST(Application, ASignalWhileTheEndingIsUnderWayDoesNothing) {
    struct Case {
        const char* name;
        int first;
        int second;
    };
    const Case cases[] = {{"SIGTERM then SIGHUP", SIGTERM, SIGHUP},
                          {"SIGINT twice", SIGINT, SIGINT},
                          {"SIGHUP then SIGTERM", SIGHUP, SIGTERM}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        app.onOpen = [&] { ::raise(c.first); };
        app.onQuitSignal = [&] {
            if (app.quitSignals > 1) return;
            // The second signal comes once this one has been handled; the ending takes longer.
            QTimer::singleShot(20, [&] { ::raise(c.second); });
            QTimer::singleShot(300, [&] { app.quit(4); });
        };
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] { app.quit(7); });
        guard.start(5000);
        EXPECT_EQ(app.run(), 4);
        EXPECT_EQ(app.quitSignals, 1);
    }
}

// A signal ignored before the loop (a program started with nohup) stays ignored.
TEST(Application, ASignalIgnoredBeforehandStaysIgnored) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ::sigaction(SIGHUP, &ignore, &before);
    {
        TestApp app;
        app.onOpen = [&] {
            ::raise(SIGHUP);
            QTimer::singleShot(100, [&] { app.quit(5); });
        };
        EXPECT_EQ(app.run(), 5);
        EXPECT_EQ(app.quitSignals, 0);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

TEST(Application, NoApplicationObjectOutsideItsLifetime) {
    EXPECT_EQ(pf::app(), nullptr);
}

TEST(System, ScreenAndGestalt) {
    EXPECT_EQ(pf::System::screenAvailableHeight(), 800);  // the offscreen screen
    const auto screens = pf::System::availableScreens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].left, 0);
    EXPECT_EQ(screens[0].top, 0);
    EXPECT_EQ(screens[0].width, 800);
    EXPECT_EQ(screens[0].height, 800);
    pf::System::setScreensHook([] { return std::vector<pf::ScreenArea>{{10, 20, 30, 40}}; });
    EXPECT_EQ(pf::System::availableScreens()[0].height, 40);
    pf::System::setScreensHook({});
    int32_t v = 0;
    EXPECT_TRUE(pf::System::gestalt("sysv", v));
    EXPECT_EQ(v, 0x1000);
    EXPECT_FALSE(pf::System::gestalt("abcd", v));
    pf::System::setGestaltHook([](const pf::String&, int32_t& r) {
        r = 0x0FFF;
        return true;
    });
    EXPECT_TRUE(pf::System::gestalt("sysv", v));
    EXPECT_EQ(v, 0x0FFF);
    pf::System::setGestaltHook(nullptr);
}

// The font a process that starts the toolkit itself has once its first window is shown, with the
// given fontconfig file.
std::string probedFont(const std::string& fontsConf) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", QString::fromStdString(fontsConf));
    probe.setProcessEnvironment(env);
    probe.start(SV_FONT_PROBE, {});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return "(failed)";
    return probe.readAllStandardOutput().trimmed().toStdString();
}

// The system family is read on a thread while the start goes on: the first window has it, at the
// toolkit's size; where the family is missing, the toolkit's own font stands.
TEST(Application, TheFirstWindowHasTheSystemFamilyWhereItIsInstalled) {
    const char* installed = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(probedFont(installed), "DejaVu Sans 9");

    const std::string dir = svtest::makeTempDir("fonts");
    std::ofstream(dir + "/fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <dir>/usr/share/fonts/truetype/noto</dir>\n"
           "  <dir>/usr/share/fonts/opentype/noto</dir>\n"
           "  <cachedir>" +
               dir + "/cache</cachedir>\n</fontconfig>\n";
    EXPECT_EQ(probedFont(dir + "/fonts.conf"), "Sans Serif 9");
}

}  // namespace
