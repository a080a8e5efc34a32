// HTTPSocket through a real squid demanding Basic or Digest credentials.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "tests/platform/net/SocketRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/net/EventLoop.h"
#include "tests/support/net/LocalHttpServer.h"
#include "tests/support/net/SquidProxy.h"

namespace {

using pf::HTTPSocket;
using svtest::LocalHttpServer;
using svtest::SquidProxy;

// A longer bound than the loopback tests, since each download goes through an external proxy.
constexpr int kWaitMs = 20000;

// Holds the scheme, the password the recorder answers with, and the final status expected: 200 for
// the right password and 407 for a wrong one.
struct SquidCase {
    const char* name;
    SquidProxy::Scheme scheme;
    const char* password;
    int32_t status;
};
void PrintTo(const SquidCase& c, std::ostream* os) {
    *os << c.name;
}

class HTTPSocketSquidTest : public ::testing::TestWithParam<SquidCase> {};

// One download through a fresh squid; false when the proxy could not be reached at all (no event
// but an error before the request went out), which says nothing about credentials.
struct SquidRun {
    // The socket is made when the object is built. The recorder is added later, in
    // runThroughSquid, once the socket exists.
    std::unique_ptr<SquidProxy> squid;
    LocalHttpServer server;
    pf::Ref<HTTPSocket> socket = pf::make<HTTPSocket>();
    std::unique_ptr<svtest::SocketRecorder> rec;
    std::string path;
    const std::string body = LocalHttpServer::patternBody(2000);
};

// Sets up the proxy, the origin and the recorder, then only starts the Get. Waiting is left to the
// caller, and the proxy's constructor may throw.
void runThroughSquid(const SquidCase& c, SquidRun& run) {
    run.squid = std::make_unique<SquidProxy>(c.scheme, "Stadix test", "fan", "s3cret");
    svtest::HttpReply r;
    r.body = run.body;
    run.server.setReply("/vantora/desktop/live/Results_01.plist", r);
    run.rec = std::make_unique<svtest::SocketRecorder>(*run.socket);
    run.rec->password = c.password;
    run.socket->ProxyAddress = "127.0.0.1";
    run.socket->ProxyPort = run.squid->port();
    run.path = svtest::makeTempDir("squid") + "/Results_01.plist";
    run.socket->Get(run.server.url("/vantora/desktop/live/Results_01.plist"),
                    pf::FolderItem::fromPath(run.path));
}

// A lone Error with no Connected means the proxy was never reached. A credential outcome instead
// ends in Complete, with 407 for a wrong password.
bool proxyUnreachable(const svtest::SocketRecorder& rec) {
    return rec.events.size() == 1 && rec.events[0].kind == "Error";
}

TEST_P(HTTPSocketSquidTest, CredentialsAnsweredOnce) {
    const SquidCase& c = GetParam();
    svtest::ensureCoreApplication();
    // A squid that cannot be reached on a loaded machine gets one more start.
    std::unique_ptr<SquidRun> run;
    // Each attempt gets a fresh SquidRun, so a failed start leaves nothing behind. After the
    // second attempt the result is checked whatever it is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        run = std::make_unique<SquidRun>();
        try {
            runThroughSquid(c, *run);
        } catch (const std::exception& e) {
            // FAIL leaves the test body, so no wait follows a proxy that failed to start.
            FAIL() << e.what();
        }
        ASSERT_TRUE(svtest::waitUntil([&] { return run->rec->ended(); }, kWaitMs))
            << run->rec->shape();
        if (!proxyUnreachable(*run->rec)) break;
        std::printf("squid not reached (error %d), started again\n",
                    static_cast<int>(run->rec->events[0].code));
    }
    svtest::SocketRecorder& rec = *run->rec;
    auto& socket = run->socket;

    // The proxy's access log is appended so a failure shows what the proxy saw.
    ASSERT_EQ(rec.last().kind, "Complete") << rec.shape() << " " << rec.last().code << "\n"
                                           << run->squid->accessLog();
    EXPECT_EQ(rec.last().status, c.status);
    // One Auth either way: a wrong password is sent once, and squid's 407 then completes the
    // request.
    EXPECT_EQ(rec.count("Auth"), 1);
    EXPECT_EQ(rec.events[0].kind, "Connected");
    EXPECT_TRUE(rec.events[0].connected);
    EXPECT_EQ(rec.events[1].kind, "Auth");
    EXPECT_EQ(rec.events[1].text, "Stadix test");
    EXPECT_FALSE(socket->IsConnected());
    if (c.status == 200) {
        EXPECT_EQ(svtest::readFile(run->path), run->body);
        EXPECT_EQ(run->server.requestCount("/vantora/desktop/live/Results_01.plist"), 1);
    } else {
        EXPECT_EQ(run->server.requestCount("/vantora/desktop/live/Results_01.plist"), 0);
    }
    // Any event arriving after the end changes the count during the 200 ms spin.
    const std::size_t n = rec.events.size();
    svtest::spin(200);
    EXPECT_EQ(rec.events.size(), n) << "event after the end: " << rec.shape();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketSquidTest,
    ::testing::Values(SquidCase{"BasicRight", SquidProxy::Scheme::Basic, "s3cret", 200},
                      SquidCase{"BasicWrong", SquidProxy::Scheme::Basic, "wrong", 407},
                      SquidCase{"DigestRight", SquidProxy::Scheme::Digest, "s3cret", 200},
                      SquidCase{"DigestWrong", SquidProxy::Scheme::Digest, "wrong", 407}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
