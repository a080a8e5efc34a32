#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/secrets/KeychainSecretStore.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UnreachableModules.h"

namespace {

using Status = pf::SecretStore::Status;
using Clock = std::chrono::steady_clock;

// Set by the test run that starts a Secret Service of its own (see CMakeLists.txt).
bool liveSecretService() {
    const char* v = std::getenv("SV_LIVE_SECRET_SERVICE");
    return v && std::string(v) == "1";
}

// Runs the event loop until `done` holds or `ms` have passed; answers done().
bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A session bus that takes the connection and never answers.
class HungBus {
public:
    HungBus() {
        const std::string path = svtest::makeTempDir("hung-bus") + "/bus";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_GE(listener_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.c_str(),
                    std::min(path.size(), sizeof(address.sun_path) - 1));
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(listener_, 8), 0);
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
        unsetenv("DISPLAY");
    }
    ~HungBus() {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::close(listener_);
    }

private:
    int listener_ = -1;
};

// The longest time between two ticks of a 20 ms timer while it lives.
class Ticker {
public:
    Ticker() {
        sinceTick_.start();
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longestGap = std::max(longestGap, sinceTick_.restart()); });
        timer_.start(20);
    }
    qint64 longestGap = 0;

private:
    QElapsedTimer sinceTick_;
    QTimer timer_;
};

TEST(SecretStore, TheInstalledStoreIsCurrentUntilRemoved) {
    auto memory = pf::testsupport::MemorySecretStore::install();
    EXPECT_EQ(&pf::SecretStore::current(), memory.get());
    pf::SecretStore::install(nullptr);
    EXPECT_NE(dynamic_cast<pf::KeychainSecretStore*>(&pf::SecretStore::current()), nullptr);
}

// The desktop's store lies in a module loaded when it is first asked for: where the module is
// missing or of another build, it is a store that never answers.
TEST(SecretStore, WhereItsModuleIsOutOfReachTheDesktopsStoreIsUnavailable) {
    for (const svtest::UnreachableModules::Way way : svtest::UnreachableModules::kWays) {
        SCOPED_TRACE(svtest::UnreachableModules::name(way));
        svtest::UnreachableModules away(way, "libpf_secrets_keychain.so");
        pf::SecretStore::install(nullptr);
        pf::SecretStore& store = pf::SecretStore::current();
        pf::String secret = "unchanged";
        EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
        EXPECT_EQ(secret, "unchanged");
        EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
        EXPECT_EQ(store.remove("StadixVantoraTest", "ProxyPassword"), Status::Unavailable);
        std::vector<Status> reads;
        store.readWithin("StadixVantoraTest", "ProxyPassword", 1000,
                         [&](Status s, const pf::String&) { reads.push_back(s); });
        EXPECT_EQ(reads, std::vector<Status>{Status::Unavailable});
        pf::SecretStore::install(nullptr);
    }
}

// A store that answers after the limit, or within it: a write and a remove give Pending at the
// limit and then the store's answer; an answer in time is the only one; a read is answered once,
// Unavailable at the limit.
TEST(SecretStore, AWriteThatAnswersLateGivesPendingThenTheStoresAnswer) {
    auto memory = pf::testsupport::MemorySecretStore::install();
    pf::SecretStore& store = pf::SecretStore::current();
    std::vector<Status> writes, removes, reads;
    memory->writeAnswerAfterMs = 1000;
    memory->answerAfterMs = 1000;
    store.writeWithin("S", "K", "late", 100, [&](Status s) { writes.push_back(s); });
    store.removeWithin("S", "Other", 100, [&](Status s) { removes.push_back(s); });
    store.readWithin("S", "K", 100, [&](Status s, const pf::String&) { reads.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return writes.size() == 1 && removes.size() == 1; }, 800));
    EXPECT_EQ(writes, std::vector<Status>{Status::Pending});
    EXPECT_EQ(memory->secret("S", "K"), "");
    ASSERT_TRUE(waitUntil([&] { return writes.size() == 2 && removes.size() == 2; }, 3000));
    EXPECT_EQ(writes, (std::vector<Status>{Status::Pending, Status::Ok}));
    EXPECT_EQ(removes, (std::vector<Status>{Status::Pending, Status::NotFound}));
    EXPECT_EQ(memory->secret("S", "K"), "late");
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(reads, std::vector<Status>{Status::Unavailable});

    memory->writeAnswerAfterMs = 20;
    writes.clear();
    store.writeWithin("S", "K", "in time", 300, [&](Status s) { writes.push_back(s); });
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(writes, std::vector<Status>{Status::Ok});
    pf::SecretStore::install(nullptr);
}

TEST(KeychainSecretStore, WithoutADesktopSessionTheStoreIsUnavailableAtOnce) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    if (svtest::ranInFreshProcess()) return;
    // No session bus to ask, none to start.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("DISPLAY");
    pf::KeychainSecretStore store;
    const auto begin = Clock::now();
    EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(3));
}

// A KDE 4 desktop whose wallet cannot be reached: where the keychain would fall back to a file
// in plain text, the store answers Unavailable. The keychain picks its backend, and the session
// bus its connection, once per process: each test that sets them up runs in a process of its own.
struct Kde4WithoutWallet {
    Kde4WithoutWallet() {
        setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
        setenv("KDE_SESSION_VERSION", "4", 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("DISPLAY");
    }
    ~Kde4WithoutWallet() {
        unsetenv("XDG_CURRENT_DESKTOP");
        unsetenv("KDE_SESSION_VERSION");
    }
};

TEST(KeychainSecretStore, NoPlainTextFallbackWhereTheWalletIsMissing) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    if (svtest::ranInFreshProcess()) return;
    Kde4WithoutWallet desktop;
    pf::KeychainSecretStore store;
    EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
}

// The same for a write and a remove that answer later.
TEST(KeychainSecretStore, NoPlainTextFallbackForWritesThatAnswerLater) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    if (svtest::ranInFreshProcess()) return;
    Kde4WithoutWallet desktop;
    pf::KeychainSecretStore store;
    std::vector<Status> answers;
    store.writeWithin("StadixVantoraTest", "ProxyPassword", "pw", 3000,
                      [&](Status s) { answers.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }, 5000));
    store.removeWithin("StadixVantoraTest", "ProxyPassword", 3000,
                       [&](Status s) { answers.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }, 5000));
    EXPECT_EQ(answers, (std::vector<Status>{Status::Unavailable, Status::Unavailable}));
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
}

// A session bus that takes the connection and never answers: the calls end within their limit,
// and the window's thread goes on meanwhile (timers fire, paints would run).
TEST(KeychainSecretStore, AStoreThatNeverAnswersHoldsNoEventForLong) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    if (svtest::ranInFreshProcess()) return;
    HungBus bus;
    Ticker ticker;
    pf::KeychainSecretStore store;
    const auto begin = Clock::now();
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
    EXPECT_LT(Clock::now() - begin,
              std::chrono::milliseconds(2 * pf::KeychainSecretStore::kTimeoutMs + 2000));
    EXPECT_LT(ticker.longestGap, 1000) << "the event thread was held";
}

// Writes and removes for the window's thread: the call returns at once, an answer (Pending when
// the store gave none) comes within the limit, and no loop of the store's holds the thread
// meanwhile.
TEST(KeychainSecretStore, WritesAnswerWithinTheirLimitWithoutHoldingTheThread) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    if (svtest::ranInFreshProcess()) return;
    HungBus bus;
    Ticker ticker;
    pf::KeychainSecretStore store;
    std::vector<Status> answers;
    const auto begin = Clock::now();
    store.writeWithin("StadixVantoraTest", "ProxyPassword", "pw", 1000,
                      [&](Status s) { answers.push_back(s); });
    store.removeWithin("StadixVantoraTest", "ProxyPassword", 1000,
                       [&](Status s) { answers.push_back(s); });
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(500));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(waitUntil([&] { return answers.size() == 2; }, 3000));
    EXPECT_EQ(answers, (std::vector<Status>{Status::Pending, Status::Pending}));
    // The store's own answer has not come.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_LT(ticker.longestGap, 300) << "the event thread was held";
}

TEST(KeychainSecretStore, RoundTripThroughTheSecretService) {
    if (!liveSecretService()) GTEST_SKIP() << "needs a Secret Service (the live test run)";
    pf::KeychainSecretStore store;
    const pf::String service = "StadixVantoraTest";
    ASSERT_EQ(store.write(service, "ProxyPassword", "p<w>&\xC3\xA9"), Status::Ok);
    pf::String secret;
    ASSERT_EQ(store.read(service, "ProxyPassword", secret), Status::Ok);
    EXPECT_EQ(secret, "p<w>&\xC3\xA9");
    EXPECT_EQ(store.remove(service, "ProxyPassword"), Status::Ok);
    EXPECT_EQ(store.read(service, "ProxyPassword", secret), Status::NotFound);
}

TEST(KeychainSecretStore, RoundTripOfWritesThatAnswerLater) {
    if (!liveSecretService()) GTEST_SKIP() << "needs a Secret Service (the live test run)";
    pf::KeychainSecretStore store;
    const pf::String service = "StadixVantoraTest";
    std::vector<Status> answers;
    store.writeWithin(service, "ProxyPassword", "later<&>", pf::KeychainSecretStore::kTimeoutMs,
                      [&](Status s) { answers.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }, 10000));
    EXPECT_EQ(answers[0], Status::Ok);
    pf::String secret;
    ASSERT_EQ(store.read(service, "ProxyPassword", secret), Status::Ok);
    EXPECT_EQ(secret, "later<&>");
    store.removeWithin(service, "ProxyPassword", pf::KeychainSecretStore::kTimeoutMs,
                       [&](Status s) { answers.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }, 10000));
    EXPECT_EQ(answers[1], Status::Ok);
    EXPECT_EQ(store.read(service, "ProxyPassword", secret), Status::NotFound);
}

// The desktop's store, as the program has it: from its module.
TEST(KeychainSecretStore, RoundTripThroughTheDesktopsStoreFromItsModule) {
    if (!liveSecretService()) GTEST_SKIP() << "needs a Secret Service (the live test run)";
    pf::SecretStore::install(nullptr);
    pf::SecretStore& store = pf::SecretStore::current();
    const pf::String service = "StadixVantoraTest";
    std::vector<Status> answers;
    store.writeWithin(service, "ProxyPassword", "module<&>", pf::KeychainSecretStore::kTimeoutMs,
                      [&](Status s) { answers.push_back(s); });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }, 10000));
    EXPECT_EQ(answers[0], Status::Ok);
    pf::String secret;
    store.readWithin(service, "ProxyPassword", pf::KeychainSecretStore::kTimeoutMs,
                     [&](Status s, const pf::String& read) {
                         answers.push_back(s);
                         secret = read;
                     });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }, 10000));
    EXPECT_EQ(answers[1], Status::Ok);
    EXPECT_EQ(secret, "module<&>");
    EXPECT_EQ(store.remove(service, "ProxyPassword"), Status::Ok);
    EXPECT_EQ(store.read(service, "ProxyPassword", secret), Status::NotFound);
    pf::SecretStore::install(nullptr);
}

}  // namespace
