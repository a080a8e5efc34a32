#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gui/Application.h"
#include "platform/gui/System.h"
#include "platform/gui/Window.h"

namespace {

class TestApp : public pf::Application {
  public:
    int opens = 0;
    std::vector<std::string> errors;
    std::function<void()> onOpen;

  protected:
    void Event_Open() override {
        ++opens;
        if (onOpen) onOpen();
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

TEST(Application, NoApplicationObjectOutsideItsLifetime) {
    EXPECT_EQ(pf::app(), nullptr);
}

TEST(System, ScreenAndGestalt) {
    EXPECT_EQ(pf::System::screenAvailableHeight(), 800);  // the offscreen screen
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

}  // namespace
