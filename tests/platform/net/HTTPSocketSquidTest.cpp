// HTTPSocket through a real squid demanding Basic or Digest credentials.
#include <gtest/gtest.h>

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

constexpr int kWaitMs = 20000;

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

TEST_P(HTTPSocketSquidTest, CredentialsAnsweredOnce) {
    const SquidCase& c = GetParam();
    svtest::ensureCoreApplication();
    std::unique_ptr<SquidProxy> squid;
    try {
        squid = std::make_unique<SquidProxy>(c.scheme, "Stadix test", "fan", "s3cret");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    LocalHttpServer server;
    const std::string body = LocalHttpServer::patternBody(2000);
    svtest::HttpReply r;
    r.body = body;
    server.setReply("/vantora/desktop/live/Results_01.plist", r);

    auto socket = pf::make<HTTPSocket>();
    svtest::SocketRecorder rec(*socket);
    rec.password = c.password;
    socket->ProxyAddress = "127.0.0.1";
    socket->ProxyPort = squid->port();
    const std::string path = svtest::makeTempDir("squid") + "/Results_01.plist";
    socket->Get(server.url("/vantora/desktop/live/Results_01.plist"),
                pf::FolderItem::fromPath(path));
    ASSERT_TRUE(svtest::waitUntil([&] { return rec.ended(); }, kWaitMs)) << rec.shape();

    ASSERT_EQ(rec.last().kind, "Complete") << rec.shape() << "\n" << squid->accessLog();
    EXPECT_EQ(rec.last().status, c.status);
    EXPECT_EQ(rec.count("Auth"), 1);
    EXPECT_EQ(rec.events[0].kind, "Connected");
    EXPECT_TRUE(rec.events[0].connected);
    EXPECT_EQ(rec.events[1].kind, "Auth");
    EXPECT_EQ(rec.events[1].text, "Stadix test");
    EXPECT_FALSE(socket->IsConnected());
    if (c.status == 200) {
        EXPECT_EQ(svtest::readFile(path), body);
        EXPECT_EQ(server.requestCount("/vantora/desktop/live/Results_01.plist"), 1);
    } else {
        EXPECT_EQ(server.requestCount("/vantora/desktop/live/Results_01.plist"), 0);
    }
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
