#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/secrets/KeychainSecretStore.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/MemorySecretStore.h"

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
