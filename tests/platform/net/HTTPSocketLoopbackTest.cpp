// HTTPSocket on Qt's network access against loopback servers and proxies.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "tests/platform/net/SocketRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/net/EventLoop.h"
#include "tests/support/net/LocalHttpServer.h"
#include "tests/support/net/LocalProxy.h"

namespace {

using pf::HttpError;
using pf::HTTPSocket;
using svtest::HttpReply;
using svtest::LocalHttpServer;
using svtest::LocalProxy;
using svtest::SocketRecorder;

// Upper bound for each wait in this file, so a download that never ends fails its assertion
// instead of blocking the run.
constexpr int kWaitMs = 10000;
// 5 * 1024 * 1024 = 5242880 bytes. The FiveMiB cases expect TooLarge, so they rely on this being
// more than HTTPSocket::kMaxBodyBytes.
constexpr int64_t kFiveMiB = 5 * 1024 * 1024;

// Builds a reply with only a status and a body set. The helpers further down change copies of it.
HttpReply reply(int status, std::string body) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// Listens on an ephemeral loopback port, reads the number and then destroys the probe when it
// returns. The port is then free and is expected to refuse a connection made soon after.
uint16_t closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Each test gets a fresh origin server, socket, recorder and target file in a new temporary
// folder. The core application is ensured first because the Qt objects need it.
class HTTPSocketLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        svtest::ensureCoreApplication();
        server = std::make_unique<LocalHttpServer>();
        socket = pf::make<HTTPSocket>();
        // The recorder keeps a reference to *socket, so it must be made after the socket and
        // released before it.
        rec = std::make_unique<SocketRecorder>(*socket);
        path = svtest::makeTempDir("http") + "/Results_01.plist";
        file = pf::FolderItem::fromPath(path);
    }
    // Lets Qt delete what it released later (network managers and their threads).
    void TearDown() override {
        // The recorder goes first because it refers to the socket it watches.
        rec.reset();
        socket.reset();
        svtest::spin(20);
    }
    // Starts a GET and waits for its end.
    void download(const std::string& url) {
        // Get returns at once, and the end is seen by polling the recorder. Because this ASSERT
        // sits in a helper, a failure leaves only the helper, and the calling test goes on.
        socket->Get(url, file);
        ASSERT_TRUE(svtest::waitUntil([&] { return rec->ended(); }, kWaitMs))
            << "no end; events: " << rec->shape();
    }
    // Connected first, then only progress with growing counts and the given total, then the end.
    void expectOrderly(int32_t total) {
        // Needs at least the Connected event and an end. The loop checks every event strictly
        // between them.
        ASSERT_GE(rec->events.size(), 2u);
        EXPECT_EQ(rec->events.front().kind, "Connected");
        EXPECT_TRUE(rec->events.front().connected);
        int32_t received = 0;
        for (std::size_t i = 1; i + 1 < rec->events.size(); ++i) {
            const auto& e = rec->events[i];
            ASSERT_EQ(e.kind, "Progress") << rec->shape();
            // Counts must grow strictly, for example 100, 200 and so on up to 1000 for a slow
            // 1000-byte body.
            EXPECT_GT(e.received, received);
            EXPECT_EQ(e.total, total);
            EXPECT_TRUE(e.connected);
            received = e.received;
        }
        // The end event, whether Complete or Error, must see the socket already disconnected.
        EXPECT_FALSE(rec->last().connected);
        EXPECT_FALSE(socket->IsConnected());
    }
    // No event arrives any more.
    void expectQuiet() {
        // Takes a snapshot of the count and runs the loop for 200 ms. Any late event, such as a
        // second end or progress after Close, changes the count.
        const std::size_t n = rec->events.size();
        svtest::spin(200);
        EXPECT_EQ(rec->events.size(), n) << rec->shape();
    }

    std::unique_ptr<LocalHttpServer> server;
    pf::Ref<HTTPSocket> socket;
    std::unique_ptr<SocketRecorder> rec;
    // Name of the target file, read back to compare the written body.
    std::string path;
    // Passed to Get and compared with the file that the Complete event carries.
    pf::Ref<pf::FolderItem> file;
};

// Describes one served scenario: the reply, the expected final status or 0 for an Error with code
// error, and the total that every Progress must report.
struct Served {
    const char* name;
    HttpReply reply;
    int32_t status;  // 0: an error is expected
    HttpError error;
    // This is the body length when Content-Length is sent. For example, "no such file" gives 12
    // and "moved" gives 5. It is 0 when the length is unknown.
    int32_t total;
};
// Makes gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const Served& c, std::ostream* os) {
    *os << c.name;
}

// With no length sent, the socket cannot know the total, so OkWithoutLength expects total 0.
HttpReply withoutLength(HttpReply r) {
    r.sendLength = false;
    return r;
}
// Sends 100-byte pieces 15 ms apart. A 1000-byte body takes about ten pieces over roughly 150 ms,
// which gives several Progress events.
HttpReply slow(HttpReply r) {
    r.pieceSize = 100;
    r.pieceDelayMs = 15;
    return r;
}
// CutConnection cuts a slow body after 500 bytes, so it ends in ConnectionLost rather than
// Complete.
HttpReply cut(HttpReply r, int64_t after) {
    r.cutAfter = after;
    return r;
}
HttpReply with(HttpReply r, std::string name, std::string value) {
    r.headers.emplace_back(std::move(name), std::move(value));
    return r;
}

// A 1000-byte body shared by several cases, which is why their total is 1000.
const std::string kBody = LocalHttpServer::patternBody(1000);

class HTTPSocketServedTest : public HTTPSocketLoopbackTest,
                             public ::testing::WithParamInterface<Served> {};

TEST_P(HTTPSocketServedTest, EventsFileAndStatus) {
    const Served& c = GetParam();
    server->setReply("/file", c.reply);
    // /elsewhere is served so that a followed redirection would show up in its request count.
    server->setReply("/elsewhere", reply(200, "elsewhere"));
    download(server->url("/file"));
    expectOrderly(c.total);
    // A nonzero expected status means the download must end in Complete.
    if (c.status) {
        ASSERT_EQ(rec->last().kind, "Complete") << rec->shape();
        EXPECT_EQ(rec->last().status, c.status);
        EXPECT_EQ(rec->last().text, server->url("/file"));
        EXPECT_EQ(rec->last().file, file);
        // The concatenated Progress data, the expected body and the file contents must all match.
        EXPECT_EQ(rec->progressData(), c.reply.body);
        EXPECT_EQ(svtest::readFile(path), c.reply.body);
        // An empty body raises no Progress, so the event before the end would be Connected, and
        // the check is skipped.
        if (!c.reply.body.empty()) {
            EXPECT_EQ(rec->events[rec->events.size() - 2].received,
                      static_cast<int32_t>(c.reply.body.size()));
        }
    } else {
        ASSERT_EQ(rec->last().kind, "Error") << rec->shape();
        EXPECT_EQ(rec->last().code, static_cast<int32_t>(c.error));
        EXPECT_EQ(rec->count("Complete"), 0);
        // On an error the file may hold part of the body, but never more than the limit.
        EXPECT_LE(svtest::readFile(path).size(),
                  static_cast<std::size_t>(HTTPSocket::kMaxBodyBytes));
    }
    // Exactly one request is made: no retry after an error and no new request for a redirection.
    EXPECT_EQ(server->requestCount("/file"), 1);
    EXPECT_EQ(server->requestCount("/elsewhere"), 0) << "followed a redirection";
    expectQuiet();
}

// Partial expects total 5, the length of its own body, and not the 10 of Content-Range. The
// FiveMiB cases expect total 0: with an announced length no Progress is expected, and without one
// the total is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketServedTest,
    ::testing::Values(
        Served{"Ok", reply(200, kBody), 200, {}, 1000},
        Served{"OkWithoutLength", withoutLength(reply(200, kBody)), 200, {}, 0},
        Served{"OkEmpty", reply(200, ""), 200, {}, 0},
        Served{"NotFound", reply(404, "no such file"), 404, {}, 12},
        Served{"Redirect", with(reply(302, "moved"), "Location", "/elsewhere"), 302, {}, 5},
        Served{"Partial", with(reply(206, "01234"), "Content-Range", "bytes 0-4/10"), 206, {}, 5},
        Served{"SlowBody", slow(reply(200, kBody)), 200, {}, 1000},
        Served{"CutConnection", cut(slow(reply(200, kBody)), 500), 0, HttpError::ConnectionLost,
               1000},
        Served{"FiveMiB", reply(200, std::string(kFiveMiB, 'x')), 0, HttpError::TooLarge, 0},
        Served{"FiveMiBWithoutLength", withoutLength(reply(200, std::string(kFiveMiB, 'x'))), 0,
               HttpError::TooLarge, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPSocketLoopbackTest, SlowBodyReportsProgressWhileConnected) {
    server->setReply("/slow", slow(reply(200, kBody)));
    download(server->url("/slow"));
    expectOrderly(1000);
    // Ten 100-byte pieces must give at least three Progress events, even if reads merge some
    // pieces.
    EXPECT_GE(rec->count("Progress"), 3);
    EXPECT_EQ(rec->last().status, 200);
}

// Checks the request line, including the query, along with the Accept-Encoding and Host headers.
TEST_F(HTTPSocketLoopbackTest, AskedForIdentityEncoding) {
    server->setReply("/ok", reply(200, "x"));
    download(server->url("/ok?x=1"));
    ASSERT_EQ(server->requests().size(), 1u);
    const auto& r = server->requests()[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/ok?x=1");
    EXPECT_EQ(r.header("Accept-Encoding"), "identity");
    EXPECT_EQ(r.header("Host"), server->hostAndPort());
}

// Nothing connects, so the only event is the Error, with no Connected before it.
TEST_F(HTTPSocketLoopbackTest, RefusedConnectionIsAnErrorWithoutConnected) {
    download("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
    EXPECT_EQ(rec->shape(), "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::ConnectionRefused));
}

// Ports 0 and 70000 lie outside 1..65535. A proxy listens anyway to show that nothing tries to
// connect, and the origin sees no connection either.
TEST_F(HTTPSocketLoopbackTest, ProxyPortOutOfRangeFailsWithoutNetwork) {
    LocalProxy proxy(LocalProxy::Scheme::None);
    server->setReply("/ok", reply(200, "x"));
    socket->ProxyAddress = "127.0.0.1";
    for (int32_t port : {0, 70000}) {
        // Clearing the events each round makes the shape describe only this round.
        rec->events.clear();
        socket->ProxyPort = port;
        download(server->url("/ok"));
        EXPECT_EQ(rec->shape(), "Error");
        EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::InvalidPort));
    }
    EXPECT_EQ(proxy.connectionCount(), 0);
    EXPECT_EQ(server->connectionCount(), 0);
}

// Points both the environment and Qt's application proxy at a trap. An empty ProxyAddress must
// still go direct.
TEST_F(HTTPSocketLoopbackTest, EmptyProxyAddressNeverUsesTheSystemProxy) {
    LocalProxy trap(LocalProxy::Scheme::None);
    const std::string trapUrl = "http://127.0.0.1:" + std::to_string(trap.port());
    setenv("http_proxy", trapUrl.c_str(), 1);
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", trap.port()));
    server->setReply("/ok", reply(200, "direct"));
    download(server->url("/ok"));
    // These settings are process-wide. They are put back right after the download and before the
    // checks, so later tests do not inherit them.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    unsetenv("http_proxy");
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(trap.connectionCount(), 0);
    EXPECT_EQ(server->requestCount("/ok"), 1);
}

TEST_F(HTTPSocketLoopbackTest, CloseWhileReceivingEndsEverything) {
    // 5000 bytes in 100-byte pieces 20 ms apart take about a second. A Close in the first Progress
    // handler therefore lands long before the end.
    HttpReply r = reply(200, LocalHttpServer::patternBody(5000));
    r.pieceSize = 100;
    r.pieceDelayMs = 20;
    server->setReply("/slow", r);
    rec->then = [&](const svtest::SocketEvent& e) {
        if (e.kind == "Progress") socket->Close();
    };
    socket->Get(server->url("/slow"), file);
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->count("Progress") > 0; }, kWaitMs));
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_TRUE(svtest::waitUntil([&] { return server->openConnections() == 0; }, kWaitMs))
        << "connection left open";
    expectQuiet();
    EXPECT_EQ(rec->shape(), "Connected Progress");
    // The file holds exactly the data that the one Progress event delivered.
    EXPECT_EQ(svtest::readFile(path), rec->progressData());
}

// The first reply never answers, so the first request is still waiting when the second Get
// replaces it.
TEST_F(HTTPSocketLoopbackTest, SecondGetBeforeConnectedLeavesOneRequestAndOneContent) {
    HttpReply silent;
    silent.silent = true;
    server->setReply("/first", silent);
    server->setReply("/second", reply(200, "second answer"));
    socket->Get(server->url("/first"), file);
    socket->Get(server->url("/second"), file);
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->ended(); }, kWaitMs));
    // 13 is the length of "second answer".
    expectOrderly(13);
    EXPECT_EQ(rec->count("Connected"), 1);
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(rec->last().text, server->url("/second"));
    EXPECT_EQ(svtest::readFile(path), "second answer");
    // The server's open connections drop to zero only if the first request was also dropped.
    EXPECT_TRUE(svtest::waitUntil([&] { return server->openConnections() == 0; }, kWaitMs))
        << "the first request is still open";
    EXPECT_EQ(server->requestCount("/second"), 1);
    expectQuiet();
}

// A 407 from an origin when no proxy is set is an ordinary completion. No Auth event is raised and
// no Proxy-Authorization header is sent.
TEST_F(HTTPSocketLoopbackTest, OriginAsking407WithoutProxyGetsNoCredentials) {
    server->setReply("/auth", with(reply(407, "who?"), "Proxy-Authenticate", "Basic realm=\"x\""));
    download(server->url("/auth"));
    EXPECT_EQ(rec->count("Auth"), 0);
    EXPECT_EQ(rec->last().kind, "Complete");
    EXPECT_EQ(rec->last().status, 407);
    for (const auto& r : server->requests())
        EXPECT_FALSE(r.hasHeader("Proxy-Authorization"));
}

TEST_F(HTTPSocketLoopbackTest, PlainProxyGetsTheAbsoluteAddress) {
    LocalProxy proxy(LocalProxy::Scheme::None);
    server->setReply("/ok", reply(200, "via proxy"));
    socket->ProxyAddress = "127.0.0.1";
    socket->ProxyPort = proxy.port();
    download(server->url("/ok"));
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(svtest::readFile(path), "via proxy");
    ASSERT_EQ(proxy.requests().size(), 1u);
    // Through a proxy, the request target is the whole absolute URL and not just the path.
    EXPECT_EQ(proxy.requests()[0].target, server->url("/ok"));
    EXPECT_EQ(proxy.forwardedCount(), 1);
}

TEST_F(HTTPSocketLoopbackTest, UnreachableProxyIsARefusedConnection) {
    server->setReply("/ok", reply(200, "x"));
    socket->ProxyAddress = "127.0.0.1";
    socket->ProxyPort = closedPort();
    download(server->url("/ok"));
    EXPECT_EQ(rec->shape(), "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::ConnectionRefused));
    // A refused proxy must leave the origin untouched.
    EXPECT_EQ(server->connectionCount(), 0);
}

// Proxies demanding credentials.
struct ProxyCase {
    const char* name;
    LocalProxy::Scheme scheme;
};
void PrintTo(const ProxyCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case puts a proxy demanding one scheme in front of the origin. The tests rely on the
// recorder's default answer matching the proxy's user and password. Setting rec->password or
// rec->answer changes that answer.
class HTTPSocketProxyAuthTest : public HTTPSocketLoopbackTest,
                                public ::testing::WithParamInterface<ProxyCase> {
protected:
    void SetUp() override {
        HTTPSocketLoopbackTest::SetUp();
        // The realm given here is the text that the Auth event reports.
        proxy = std::make_unique<LocalProxy>(GetParam().scheme, "Stadix test", "fan", "s3cret");
        socket->ProxyAddress = "127.0.0.1";
        socket->ProxyPort = proxy->port();
        server->setReply("/Results_01.plist", reply(200, kBody));
    }
    std::unique_ptr<LocalProxy> proxy;
};

TEST_P(HTTPSocketProxyAuthTest, RightCredentialsDownload) {
    download(server->url("/Results_01.plist"));
    EXPECT_EQ(rec->events[0].kind, "Connected");
    ASSERT_EQ(rec->events[1].kind, "Auth") << rec->shape();
    EXPECT_EQ(rec->events[1].text, "Stadix test");
    EXPECT_TRUE(rec->events[1].connected);
    // After the Auth, the request starts again and raises a second Connected. Dropping the first
    // two events leaves that second Connected as the start that expectOrderly checks.
    rec->events.erase(rec->events.begin(), rec->events.begin() + 2);
    expectOrderly(1000);
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(svtest::readFile(path), kBody);
    EXPECT_EQ(proxy->challengeCount(), 1);
    EXPECT_EQ(proxy->credentialCount(), 1);
    EXPECT_EQ(proxy->forwardedCount(), 1);
}

// The wrong answer is sent once, and the proxy's 407 then ends the request as a completion. The
// origin never sees it.
TEST_P(HTTPSocketProxyAuthTest, WrongCredentialsAreSentOnceThenTheProxysAnswerCompletes) {
    rec->password = "wrong";
    download(server->url("/Results_01.plist"));
    EXPECT_EQ(rec->count("Auth"), 1);
    EXPECT_EQ(rec->last().kind, "Complete") << rec->shape();
    EXPECT_EQ(rec->last().status, 407);
    EXPECT_EQ(proxy->credentialCount(), 1);
    EXPECT_EQ(proxy->forwardedCount(), 0);
    EXPECT_EQ(server->requestCount("/Results_01.plist"), 0);
    expectQuiet();
}

// Declining to answer sends no credentials, and the 407 completes the request.
TEST_P(HTTPSocketProxyAuthTest, RefusedCredentialsEndWithThe407) {
    rec->answer = false;
    download(server->url("/Results_01.plist"));
    EXPECT_EQ(rec->count("Auth"), 1);
    EXPECT_EQ(rec->last().kind, "Complete") << rec->shape();
    EXPECT_EQ(rec->last().status, 407);
    EXPECT_EQ(proxy->credentialCount(), 0);
}

// Closing inside the Auth handler keeps credentials from being sent, and no event follows.
TEST_P(HTTPSocketProxyAuthTest, CloseInsideTheCredentialsHandlerEndsTheRequest) {
    rec->then = [&](const svtest::SocketEvent& e) {
        if (e.kind == "Auth") socket->Close();
    };
    socket->Get(server->url("/Results_01.plist"), file);
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->count("Auth") > 0; }, kWaitMs));
    EXPECT_FALSE(socket->IsConnected());
    expectQuiet();
    EXPECT_EQ(rec->shape(), "Connected Auth");
    EXPECT_EQ(proxy->credentialCount(), 0);
    EXPECT_EQ(proxy->forwardedCount(), 0);
}

// Credentials are not kept between requests. After the events are cleared, the second download
// raises its own single Auth.
TEST_P(HTTPSocketProxyAuthTest, EachRequestAnswersAgain) {
    download(server->url("/Results_01.plist"));
    rec->events.clear();
    download(server->url("/Results_01.plist"));
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(rec->count("Auth"), 1);
    EXPECT_EQ(proxy->forwardedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Schemes, HTTPSocketProxyAuthTest,
                         ::testing::Values(ProxyCase{"Basic", LocalProxy::Scheme::Basic},
                                           ProxyCase{"Digest", LocalProxy::Scheme::Digest}),
                         [](const auto& info) { return std::string(info.param.name); });

// https with certificate verification.
class HTTPSocketTlsTest : public HTTPSocketLoopbackTest {
protected:
    // The default TLS configuration is saved after the base SetUp, because the application must
    // exist first.
    void SetUp() override {
        HTTPSocketLoopbackTest::SetUp();
        tls = std::make_unique<LocalHttpServer>(LocalHttpServer::testTls());
        tls->setReply("/ok", reply(200, "secure"));
        saved.emplace(QSslConfiguration::defaultConfiguration());
    }
    // The saved configuration is put back before the base TearDown, so CA certificates added by a
    // test do not reach later tests.
    void TearDown() override {
        QSslConfiguration::setDefaultConfiguration(*saved);
        HTTPSocketLoopbackTest::TearDown();
    }
    std::unique_ptr<LocalHttpServer> tls;
    std::optional<QSslConfiguration> saved;  // made once the application exists
};

TEST_F(HTTPSocketTlsTest, TrustedCertificateDownloads) {
    // Trusting the test certificate through the default configuration is what lets the socket
    // verify the server.
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificates(QString::fromStdString(LocalHttpServer::testTls().certificatePemFile));
    QSslConfiguration::setDefaultConfiguration(c);
    download(tls->url("/ok"));
    // 6 is the length of "secure".
    expectOrderly(6);
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(svtest::readFile(path), "secure");
}

// https through a proxy: a tunnel asked for with CONNECT (credentials answered there), then TLS
// with the origin, verified against the origin's name.
TEST_F(HTTPSocketTlsTest, ThroughAProxyByATunnel) {
    // The proxy's second recorded request is the CONNECT for the origin's host and port, sent
    // after the credentials are answered. Only the tunnelled request reaches the origin.
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificates(QString::fromStdString(LocalHttpServer::testTls().certificatePemFile));
    QSslConfiguration::setDefaultConfiguration(c);
    LocalProxy proxy(LocalProxy::Scheme::Digest);
    socket->ProxyAddress = "127.0.0.1";
    socket->ProxyPort = proxy.port();
    download(tls->url("/ok"));
    EXPECT_EQ(rec->count("Auth"), 1);
    ASSERT_EQ(rec->last().kind, "Complete") << rec->shape();
    EXPECT_EQ(rec->last().status, 200);
    EXPECT_EQ(svtest::readFile(path), "secure");
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[1].method, "CONNECT");
    EXPECT_EQ(proxy.requests()[1].target, tls->hostAndPort());
    EXPECT_EQ(proxy.forwardedCount(), 1);
    EXPECT_EQ(tls->requestCount("/ok"), 1);
}

// Without the test CA the handshake fails, so the origin never receives the HTTP request.
TEST_F(HTTPSocketTlsTest, UntrustedCertificateIsAnError) {
    download(tls->url("/ok"));
    EXPECT_EQ(rec->count("Complete"), 0);
    EXPECT_EQ(rec->last().kind, "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::TlsFailure));
    EXPECT_EQ(tls->requestCount("/ok"), 0);
}

}  // namespace
