// Every way the program ends, tried on the program itself under an X server of its own: the last
// change and the window's last place are in prefs.xml, and no working copy is left behind; a
// log-out's SIGHUP that comes while the program ends after its SIGTERM does not cut the end short.
// Under a file-size limit its writes fail instead of ending it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using apptest::exists;
using apptest::listFolder;

// An X server of the test's own, on a display it picks itself.
class XServer {
public:
    XServer() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(xvfb, {"-displayfd", QString::number(fds[1]), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"});
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() { stop(); }

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    // As a session's server ends: told to, then made to.
    void stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (server_.waitForFinished(5000)) return;
        server_.kill();
        server_.waitForFinished(5000);
    }

private:
    QProcess server_;
    std::string display_;
};

// The test's own connection: finds the program's window, moves it, clicks in it, closes it.
class XClient {
public:
    explicit XClient(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // The program's answers to pings come to the root window.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~XClient() {
        if (connection_) xcb_disconnect(connection_);
    }

    // The first window the program shows, waited for up to a minute while it runs; none when it
    // showed none.
    xcb_window_t firstShownWindow(QProcess& program) {
        QElapsedTimer waited;
        waited.start();
        xcb_window_t window = XCB_NONE;
        while ((window = shownWindow()) == XCB_NONE && waited.elapsed() < 60000 &&
               !program.waitForFinished(20)) {
        }
        return window;
    }

    // The program's one mapped top-level window (none while it has not shown one).
    xcb_window_t shownWindow() {
        xcb_window_t found = XCB_NONE;
        auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
            const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                               !attributes->override_redirect;
            std::free(attributes);
            if (shown) found = children[i];
        }
        std::free(tree);
        return found;
    }

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry geometry(xcb_window_t window) {
        Geometry g;
        if (auto* r = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window),
                                             nullptr)) {
            g = {r->x, r->y, r->width, r->height};
            std::free(r);
        }
        return g;
    }

    void move(xcb_window_t window, int x, int y) {
        const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             values);
        xcb_flush(connection_);
    }

    // What a desktop does when the user picks the window: its controls answer only then.
    void focus(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    void click(int rootX, int rootY) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(rootX), static_cast<int16_t>(rootY), 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(connection_);
    }

    // A window manager's message of the protocol `protocol` to the window, with its two data.
    void sendProtocol(xcb_window_t window, const char* protocol, uint32_t first, uint32_t second) {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom(protocol);
        event.data.data32[1] = first;
        event.data.data32[2] = second;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    // What a desktop's close button sends.
    void askToClose(xcb_window_t window) {
        sendProtocol(window, "WM_DELETE_WINDOW", XCB_CURRENT_TIME, 0);
    }

    // Waits until the program has handled everything the server sent it before: it answers a
    // ping in the order of its events.
    bool ping(xcb_window_t window) {
        const uint32_t stamp = ++pings_;
        sendProtocol(window, "_NET_WM_PING", stamp, window);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const bool pong =
                    (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                    reinterpret_cast<xcb_client_message_event_t*>(e)->data.data32[1] == stamp;
                std::free(e);
                if (pong) return true;
            }
            QThread::msleep(5);
        }
        return false;
    }

    // The window's title.
    std::string title(xcb_window_t window) {
        std::string text;
        auto* r =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, atom("_NET_WM_NAME"),
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                   nullptr);
        if (r) {
            text.assign(static_cast<const char*>(xcb_get_property_value(r)),
                        xcb_get_property_value_length(r));
            std::free(r);
        }
        return text;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint32_t pings_ = 0;
};

// Makes the program wait at `place` of its end (HoldAtUnlock.cpp: as it lets go of the data
// folder, its loop over and its last save done; as the toolkit ends; at the process's exit) until
// the test has opened the FIFO `hold` for writing and closed it again.
void holdAtItsEnd(QProcess& program, const std::string& data, const std::string& hold,
                  const char* place) {
    QProcessEnvironment env = program.processEnvironment();
    env.insert("LD_PRELOAD", QStringLiteral(SV_HOLD_AT_UNLOCK));
    env.insert("SV_HOLD_AT", QString::fromLatin1(place));
    env.insert("SV_HOLD_UNLOCK_OF", QString::fromStdString(data));
    env.insert("SV_HOLD_FIFO", QString::fromStdString(hold));
    // Under AddressSanitizer the preloaded library comes before the sanitizer's.
    QString asan = env.value("ASAN_OPTIONS");
    if (!asan.isEmpty()) asan += ':';
    env.insert("ASAN_OPTIONS", asan + "verify_asan_link_order=0");
    program.setProcessEnvironment(env);
}

// The FIFO `hold` open for writing once the program waits on it at its end; -1 when it ended
// without, or did not come there within a minute. Closing it lets the program go on.
int openWhenHeld(QProcess& program, const std::string& hold) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
        const int fd = ::open(hold.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO) return fd;
        program.waitForFinished(5);
    }
    return -1;
}

enum class Ending { Close, Term, Int, Hup, TermThenHup, DisplayLost, Kill };
enum class Last { Change, Move };

struct EndingCase {
    const char* name;
    Ending ending;
    Last last;
    // Where the program is held for a log-out's SIGHUP after its SIGTERM.
    const char* heldAt = "unlock";
};

class AppEndings : public ::testing::TestWithParam<EndingCase> {};

// The toolbar's "Groups" button, in the window's content (205,4 112x48 at the 640x560 the first
// start opens with).
constexpr int kGroupsX = 261;
constexpr int kGroupsY = 28;
constexpr int kContentHeight = 560;

TEST_P(AppEndings, KeepTheLastChangeAndTheWindowsPlace) {
    const EndingCase& c = GetParam();
    XServer server;
    if (!server.ok()) GTEST_SKIP() << "no Xvfb";
    const std::string root = svtest::makeTempDir("endings");
    const std::string data = root + "/data/StadixVantora";
    QProcess program;
    apptest::prepareProgram(program, root, "xcb", server.display());
    // A log-out's SIGHUP after its SIGTERM comes as the program ends: it is held there for it.
    const std::string hold = root + "/hold";
    if (c.ending == Ending::TermThenHup) {
        ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
        holdAtItsEnd(program, data, hold, c.heldAt);
    }
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const pid_t pid = static_cast<pid_t>(program.processId());

    XClient x(server.display());
    const xcb_window_t window = x.firstShownWindow(program);
    ASSERT_NE(window, XCB_NONE);
    const XClient::Geometry shown = x.geometry(window);
    const int menuBar = shown.height - kContentHeight;
    ASSERT_GE(menuBar, 0);
    // Its controls answer once the window is the active one and has been drawn.
    x.focus(window);
    ASSERT_TRUE(x.ping(window));

    // The page's button, until the program has taken the click (a slow start may not have laid
    // out the toolbar yet): the title names the page.
    const auto change = [&] {
        for (int tries = 0; tries < 20 && x.title(window) != "Groups"; ++tries) {
            const XClient::Geometry g = x.geometry(window);
            x.click(g.x + kGroupsX, g.y + menuBar + kGroupsY);
            ASSERT_TRUE(x.ping(window));
        }
        ASSERT_EQ(x.title(window), "Groups");
    };
    const auto move = [&] {
        x.move(window, 200, 150);
        ASSERT_TRUE(x.ping(window));
    };
    // Before a kill only the last step is taken, so that it alone must have asked for the save.
    const bool kill = c.ending == Ending::Kill;
    const bool changed = !kill || c.last == Last::Change;
    const bool moved = !kill || c.last == Last::Move;
    if (c.last == Last::Change) {
        if (moved) move();
        change();
    } else {
        if (changed) change();
        move();
    }
    ASSERT_FALSE(HasFatalFailure());
    if (kill) {
        // A kill leaves no time for anything: the step alone has asked for a save, which comes
        // half a second after it (later on a loaded machine), and the kill comes after it.
        QElapsedTimer saved;
        saved.start();
        while (!exists(data + "/prefs.xml") && saved.elapsed() < 15000)
            QThread::msleep(20);
        QThread::msleep(50);
    } else {
        // The ending comes this long after the program has taken the last step in.
        QThread::msleep(50);
    }

    switch (c.ending) {
        case Ending::Close:
            x.askToClose(window);
            break;
        case Ending::Term:
            ::kill(pid, SIGTERM);
            break;
        case Ending::Int:
            ::kill(pid, SIGINT);
            break;
        case Ending::Hup:
            ::kill(pid, SIGHUP);
            break;
        case Ending::TermThenHup: {
            ::kill(pid, SIGTERM);
            const int held = openWhenHeld(program, hold);
            ASSERT_GE(held, 0) << "the program did not come to its end";
            ::kill(pid, SIGHUP);
            ::close(held);
            break;
        }
        case Ending::DisplayLost:
            server.stop();
            break;
        case Ending::Kill:
            ::kill(pid, SIGKILL);
            break;
    }
    ASSERT_TRUE(program.waitForFinished(15000));
    if (c.ending != Ending::Kill) {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.ending == Ending::DisplayLost ? 1 : 0);
    }

    ASSERT_TRUE(exists(data + "/prefs.xml"));
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(data + "/prefs.xml"));
    ASSERT_FALSE(prefs->error);
    plistDict& saved = *prefs->root();
    EXPECT_EQ(saved.GetString("CurrentPanelId") == "groups", changed);
    EXPECT_EQ(saved.GetInteger("MainWindowLeft", -1), moved ? 200 : 16);
    EXPECT_EQ(saved.GetInteger("MainWindowTop", -1), moved ? 150 : 48);
    EXPECT_EQ(saved.GetInteger("MainWindowWidth", -1), 640);
    EXPECT_EQ(saved.GetInteger("MainWindowHeight", -1), 560);
    for (const std::string& name : listFolder(data))
        EXPECT_EQ(name.find(".sv-work-"), std::string::npos) << name;
}

// Under a file-size limit below what the start writes, the program is not ended by the limit's
// signal: the write fails, the start says so and waits for its message, which a quit signal ends
// (status 1), and nothing it began is left in the folder.
TEST(AppFileSizeLimit, FailsTheStartWithItsMessageInsteadOfEndingTheProgram) {
    XServer server;
    if (!server.ok()) GTEST_SKIP() << "no Xvfb";
    const std::string root = svtest::makeTempDir("fsize");
    const std::string data = root + "/data/StadixVantora";
    QProcess program;
    apptest::prepareProgram(program, root, "xcb", server.display());
    program.setChildProcessModifier([] {
        const rlimit limit{100 * 1024, 100 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Its message is up, and the program waits on it.
    XClient x(server.display());
    const xcb_window_t box = x.firstShownWindow(program);
    ASSERT_NE(box, XCB_NONE);
    ASSERT_TRUE(x.ping(box));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    for (const std::string& name : listFolder(data))
        EXPECT_EQ(name.find(".sv-work-"), std::string::npos) << name;
}

// A quit signal whose save fails (prefs.xml links into a folder that is gone) ends the program
// all the same: the failure goes to stderr instead of a box that would hold a log-out until the
// desktop kills the program. So does a save that fails once the display is gone, where a box
// would end the program before its clean-up.
TEST(AppFailedSaveAtAnEndingWithNobodyThere, EndsTheProgramAndSaysWhyOnStderr) {
    const struct {
        const char* name;
        std::vector<int> sent;  // none: the X server ends right after a move
        int status;
    } cases[] = {{"SIGTERM", {SIGTERM}, 0},
                 {"SIGTERM then SIGHUP", {SIGTERM, SIGHUP}, 0},
                 {"display lost", {}, 1}};
    // The move's save is due half a second after the program took the move in: the display goes
    // well before, or the try does not count (a loaded machine may answer the ping late).
    constexpr int kMoveTakenInMs = 250;
    constexpr int kTries = 5;
    for (const auto& c : cases) {
        int counted = 0;
        for (int attempt = 0; attempt < kTries && counted == 0; ++attempt) {
            XServer server;
            if (!server.ok()) GTEST_SKIP() << "no Xvfb";
            const std::string root = svtest::makeTempDir("failedsave");
            const std::string data = root + "/data/StadixVantora";
            QProcess program;
            apptest::prepareProgram(program, root, "xcb", server.display());
            program.setProcessChannelMode(QProcess::SeparateChannels);
            program.start(QStringLiteral(SV_PROGRAM), {});
            ASSERT_TRUE(program.waitForStarted(10000)) << c.name;
            XClient x(server.display());
            const xcb_window_t window = x.firstShownWindow(program);
            ASSERT_NE(window, XCB_NONE) << c.name;
            ASSERT_TRUE(x.ping(window)) << c.name;
            // The first start's results are in place once its late disk work is through.
            QElapsedTimer started;
            started.start();
            while (!exists(data + "/results.xml") && started.elapsed() < 15000)
                QThread::msleep(20);
            std::filesystem::remove(data + "/prefs.xml");
            std::filesystem::create_symlink("gone/prefs.xml", data + "/prefs.xml");
            if (c.sent.empty()) {
                QElapsedTimer moved;
                moved.start();
                x.move(window, 200, 150);
                ASSERT_TRUE(x.ping(window)) << c.name;
                if (moved.elapsed() > kMoveTakenInMs) {
                    program.kill();
                    program.waitForFinished(15000);
                    continue;
                }
                server.stop();
            }
            ++counted;
            for (int sig : c.sent)
                ::kill(static_cast<pid_t>(program.processId()), sig);
            ASSERT_TRUE(program.waitForFinished(15000)) << c.name << ": still running";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.name;
            EXPECT_EQ(program.exitCode(), c.status) << c.name;
            const std::string said = program.readAllStandardError().toStdString();
            EXPECT_NE(said.find("Unable to save the file " + data + "/prefs.xml"),
                      std::string::npos)
                << c.name << ": " << said;
            EXPECT_TRUE(exists(data + "/results.xml")) << c.name;
            for (const std::string& name : listFolder(data))
                EXPECT_EQ(name.find(".sv-work-"), std::string::npos) << c.name << ": " << name;
        }
        EXPECT_EQ(counted, 1) << c.name << ": the machine never answered in time";
    }
}

const EndingCase kEndings[] = {
    {"CloseAfterAChange", Ending::Close, Last::Change},
    {"CloseAfterAMove", Ending::Close, Last::Move},
    {"SigtermAfterAChange", Ending::Term, Last::Change},
    {"SigtermAfterAMove", Ending::Term, Last::Move},
    {"SigintAfterAChange", Ending::Int, Last::Change},
    {"SigintAfterAMove", Ending::Int, Last::Move},
    {"SighupAfterAChange", Ending::Hup, Last::Change},
    {"SighupAfterAMove", Ending::Hup, Last::Move},
    {"SigtermThenSighupAfterAChange", Ending::TermThenHup, Last::Change},
    {"SigtermThenSighupAfterAMove", Ending::TermThenHup, Last::Move},
    {"SigtermThenSighupAsTheToolkitEnds", Ending::TermThenHup, Last::Change, "toolkit"},
    {"SigtermThenSighupAtTheExit", Ending::TermThenHup, Last::Move, "exit"},
    {"DisplayLostAfterAChange", Ending::DisplayLost, Last::Change},
    {"DisplayLostAfterAMove", Ending::DisplayLost, Last::Move},
    {"KillAfterAChange", Ending::Kill, Last::Change},
    {"KillAfterAMove", Ending::Kill, Last::Move},
};

INSTANTIATE_TEST_SUITE_P(Endings, AppEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
