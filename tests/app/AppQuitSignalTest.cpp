// The program itself, ended by the desktop session (SIGTERM) or a terminal (SIGINT): it quits as
// when its window closes, saving the preferences and removing the transient files.
#include <gtest/gtest.h>

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>
#include <string>

#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using apptest::exists;
using apptest::listFolder;
using Strings = std::vector<std::string>;

// Each instance gets one signal number as its parameter and runs the whole program as a child
// process.
class AppQuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(AppQuitSignal, SavesThePreferencesAndQuits) {
    const std::string root = svtest::makeTempDir("signal");
    const std::string data = root + "/data/StadixVantora";
    QProcess program;
    apptest::prepareProgram(program, root, "offscreen");
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // Running: the results written, the window shown.
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms for up to 20 s; the results file appearing under the temporary root is
    // what the test takes as the program running.
    while (!exists(data + "/results.xml") && t.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(exists(data + "/results.xml"));
    QThread::msleep(500);
    // Until the signal arrives, the preferences are not written, so the prefs.xml found afterwards
    // comes from the quit path.
    EXPECT_FALSE(exists(data + "/prefs.xml"));

    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    ASSERT_TRUE(program.waitForFinished(10000));
    // A process killed by the signal's default action would count as a crash, so a normal exit
    // with code 0 shows the program handled the signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(listFolder(data), (Strings{"prefs.xml", "results.xml"}));
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(data + "/prefs.xml"));
    EXPECT_FALSE(prefs->error);
    EXPECT_EQ(prefs->root()->count(), App::preferenceCount());
    EXPECT_EQ(prefs->root()->GetInteger("MainWindowWidth", -1), 640);
}

INSTANTIATE_TEST_SUITE_P(Signals, AppQuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             // Any value other than SIGTERM would also be named SIGINT.
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
