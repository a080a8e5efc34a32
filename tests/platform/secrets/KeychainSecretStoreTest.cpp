#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/secrets/KeychainSecretStore.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Status = pf::SecretStore::Status;
using Clock = std::chrono::steady_clock;

// Set by the test run that starts a Secret Service of its own (see CMakeLists.txt).
bool liveSecretService() {
    const char* v = std::getenv("SV_LIVE_SECRET_SERVICE");
    return v && std::string(v) == "1";
}

TEST(SecretStore, TheInstalledStoreIsCurrentUntilRemoved) {
    auto memory = pf::testsupport::MemorySecretStore::install();
    EXPECT_EQ(&pf::SecretStore::current(), memory.get());
    pf::SecretStore::install(nullptr);
    EXPECT_NE(dynamic_cast<pf::KeychainSecretStore*>(&pf::SecretStore::current()), nullptr);
}

TEST(KeychainSecretStore, WithoutADesktopSessionTheStoreIsUnavailableAtOnce) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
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
// in plain text, the store answers Unavailable. The keychain picks its backend once per process;
// ctest runs every test in a process of its own.
TEST(KeychainSecretStore, NoPlainTextFallbackWhereTheWalletIsMissing) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    struct Desktop {
        Desktop() {
            setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
            setenv("KDE_SESSION_VERSION", "4", 1);
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            unsetenv("DISPLAY");
        }
        ~Desktop() {
            unsetenv("XDG_CURRENT_DESKTOP");
            unsetenv("KDE_SESSION_VERSION");
        }
    } desktop;
    pf::KeychainSecretStore store;
    EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
}

// A session bus that takes the connection and never answers: the calls end within their limit,
// and the window's thread goes on meanwhile (timers fire, paints would run).
TEST(KeychainSecretStore, AStoreThatNeverAnswersHoldsNoEventForLong) {
    if (liveSecretService()) GTEST_SKIP() << "a session bus runs in this test run";
    const std::string dir = svtest::makeTempDir("hung-bus");
    const std::string path = dir + "/bus";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
    unsetenv("DISPLAY");

    // The longest time between two ticks of a 20 ms timer while the store is asked.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(20);
    pf::KeychainSecretStore store;
    const auto begin = Clock::now();
    pf::String secret = "unchanged";
    EXPECT_EQ(store.read("StadixVantoraTest", "ProxyPassword", secret), Status::Unavailable);
    EXPECT_EQ(store.write("StadixVantoraTest", "ProxyPassword", "pw"), Status::Unavailable);
    EXPECT_EQ(secret, "unchanged");
    EXPECT_LT(Clock::now() - begin,
              std::chrono::milliseconds(2 * pf::KeychainSecretStore::kTimeoutMs + 2000));
    EXPECT_LT(longestGap, 1000) << "the event thread was held";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::close(listener);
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

}  // namespace
