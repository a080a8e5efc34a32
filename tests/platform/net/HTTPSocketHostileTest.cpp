// HTTPSocket against hostile loopback peers: endless bodies and heads, silence, trickles and
// answers that are no HTTP. Memory and time must stay bounded. Each test runs in a process of its
// own under CTest, so the growth of the process's peak resident size belongs to that test.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/QtHttpTransport.h"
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
using Clock = std::chrono::steady_clock;

// More than any test lets pass: "endless" to the client.
constexpr int64_t kEndless = 1024LL * 1024 * 1024;
// Used to express the 32 MiB memory bound and the 4 MiB file bound in the checks below.
constexpr int64_t kMiB = 1024 * 1024;

// AddressSanitizer keeps freed blocks in quarantine, so the peak then tells nothing of the socket.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMeaningful = false;
#else
constexpr bool kPeakMeaningful = true;
#endif

// Returns the process's high-water resident size. It never falls, so a later reading minus an
// earlier one is the growth in between.
int64_t peakResidentBytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux ru_maxrss is in kilobytes, hence the factor 1024. If getrusage fails, the zeroed
    // struct yields 0.
    return static_cast<int64_t>(u.ru_maxrss) * 1024;
}

// Short limits so that every case ends in about a second.
pf::HttpLimits testLimits() {
    pf::HttpLimits l;
    l.connectTimeoutMs = 700;
    l.idleTimeoutMs = 500;
    l.headTimeoutMs = 800;
    l.rateWindowMs = 400;
    // A peer that sends fewer than 1024 bytes in any 400 ms window is too slow. slowBody sends one
    // byte per 20 ms, about 20 bytes per window, far below that.
    l.minBytesPerWindow = 1024;
    l.totalTimeoutMs = 20'000;
    return l;
}

// Direct talks to the server. Proxy goes through a LocalProxy with Scheme::None, and ProxyAsking
// through one with Scheme::Basic.
enum class Via { Direct, Proxy, ProxyAsking };

struct Hostile {
    const char* name;
    HttpReply reply;
    Via via;
    HttpError error;
    int withinMs;  // the error comes before this
};
// Lets gtest print a failing case by its name rather than as raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) {
    *os << c.name;
}

// The body length is kEndless, 1 GiB. That is far past the 4 MiB cap, so only the cap or a limit
// can end the transfer.
HttpReply endless(int status, bool chunked) {
    HttpReply r;
    r.status = status;
    r.endlessBody = kEndless;
    r.chunked = chunked;
    return r;
}
HttpReply oneEndlessChunk(int status) {
    HttpReply r = endless(status, true);
    r.oneChunk = true;
    return r;
}
HttpReply silent() {
    HttpReply r;
    r.silent = true;
    return r;
}
HttpReply endlessHead() {
    HttpReply r;
    r.endlessHead = true;
    return r;
}
HttpReply slowHead() {
    HttpReply r;
    r.body = "x";
    r.headers.emplace_back("X-Padding", std::string(200, 'p'));
    // The 200 padding bytes alone take at least 200 * 20 ms = 4 s, well past headTimeoutMs of 800.
    r.headByteDelayMs = 20;
    return r;
}
HttpReply slowBody() {
    HttpReply r;
    r.body = LocalHttpServer::patternBody(100'000);
    r.pieceSize = 1;
    r.pieceDelayMs = 20;
    return r;
}
// The given bytes are sent in place of a formed reply, so status line and headers can be anything.
HttpReply raw(std::string bytes) {
    HttpReply r;
    r.raw = std::move(bytes);
    return r;
}

class HTTPSocketHostileTest : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        svtest::ensureCoreApplication();
        server = std::make_unique<LocalHttpServer>();
        // The socket gets a transport built with the short test limits. BodyCap uses the default
        // from make<HTTPSocket>().
        socket = pf::make<HTTPSocket>(std::make_unique<pf::QtHttpTransport>(testLimits()));
        rec = std::make_unique<SocketRecorder>(*socket);
        path = svtest::makeTempDir("hostile") + "/Results_01.plist";
        // Read last in SetUp, so the server, socket and recorder set up before it do not count as
        // growth.
        peakBefore = peakResidentBytes();
    }
    void TearDown() override {
        // Same order as in the body-cap test: recorder before the socket it was built on, then a
        // short run of the event loop.
        rec.reset();
        socket.reset();
        svtest::spin(20);
    }

    std::unique_ptr<LocalHttpServer> server;
    pf::Ref<HTTPSocket> socket;
    std::unique_ptr<SocketRecorder> rec;
    std::string path;
    int64_t peakBefore = 0;
};

TEST_P(HTTPSocketHostileTest, EndsWithItsErrorInTimeAndBoundedMemory) {
    const Hostile& c = GetParam();
    server->setReply("/file", c.reply);
    // Declared here so that the proxy outlives the request and is released only when the test
    // ends.
    std::unique_ptr<LocalProxy> proxy;
    if (c.via != Via::Direct) {
        proxy = std::make_unique<LocalProxy>(c.via == Via::Proxy ? LocalProxy::Scheme::None
                                                                 : LocalProxy::Scheme::Basic);
        // Both proxy modes get the endless challenge body, whichever scheme was chosen.
        proxy->setEndlessChallengeBody(kEndless);
        socket->ProxyAddress = "127.0.0.1";
        socket->ProxyPort = proxy->port();
        rec->password = "wrong";
    }
    const auto start = Clock::now();
    socket->Get(server->url("/file"), pf::FolderItem::fromPath(path));
    // 15 s is well above every withinMs, so a slow end fails the timing check and a stuck one
    // fails the ended check.
    const bool ended = svtest::waitUntil([&] { return rec->ended(); }, 15'000);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Measured and reported before any assertion. The figures reach the output and the XML report
    // even when the case fails.
    const int64_t growth = peakResidentBytes() - peakBefore;
    RecordProperty("ms", static_cast<int>(ms));
    RecordProperty("peakGrowthKiB", static_cast<int>(growth / 1024));
    std::printf("%s: %lld ms, peak resident growth %lld KiB\n", c.name, static_cast<long long>(ms),
                static_cast<long long>(growth / 1024));

    // Under AddressSanitizer the check is skipped. Otherwise growth must stay below 32 MiB while
    // the peer offers 1 GiB.
    if (kPeakMeaningful) {
        EXPECT_LT(growth, 32 * kMiB);
    }
    // The memory check above is an EXPECT, so it still runs when no end came.
    ASSERT_TRUE(ended) << "no end; events: " << rec->shape();
    ASSERT_EQ(rec->last().kind, "Error") << rec->shape();
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(c.error));
    EXPECT_LT(ms, c.withinMs);
    // Whatever part of a body reached the file stays within the 4 MiB cap.
    EXPECT_LE(static_cast<int64_t>(svtest::readFile(path).size()), 4 * kMiB);
    EXPECT_FALSE(socket->IsConnected());
    // The server must see every connection closed within 2 s, not merely the socket report itself
    // disconnected.
    EXPECT_TRUE(svtest::waitUntil([&] { return server->openConnections() == 0; }, 2000))
        << "connection left open";
}

// Each row gives the peer's reply, the route, the error that must end the request and the deadline
// in ms. Endless heads and bodies end in TooLarge, silence and trickles in Timeout, non-HTTP
// answers in ProtocolFailure.
INSTANTIATE_TEST_SUITE_P(
    Peers, HTTPSocketHostileTest,
    ::testing::Values(
        Hostile{"ChunkedEndless", endless(200, true), Via::Direct, HttpError::TooLarge, 5000},
        Hostile{"OneEndlessChunk", oneEndlessChunk(200), Via::Direct, HttpError::TooLarge, 5000},
        Hostile{"EndlessWithoutLength", endless(200, false), Via::Direct, HttpError::TooLarge,
                5000},
        Hostile{"Endless401", endless(401, false), Via::Direct, HttpError::TooLarge, 5000},
        Hostile{"Endless401ThroughProxy", endless(401, false), Via::Proxy, HttpError::TooLarge,
                5000},
        Hostile{"Endless401ChunkedThroughProxy", endless(401, true), Via::Proxy,
                HttpError::TooLarge, 5000},
        Hostile{"Endless407FromProxy", HttpReply{}, Via::ProxyAsking, HttpError::TooLarge, 5000},
        Hostile{"EndlessHead", endlessHead(), Via::Direct, HttpError::TooLarge, 3000},
        Hostile{"Silent", silent(), Via::Direct, HttpError::Timeout, 2000},
        Hostile{"SilentThroughProxy", silent(), Via::Proxy, HttpError::Timeout, 2000},
        Hostile{"SlowHead", slowHead(), Via::Direct, HttpError::Timeout, 2000},
        Hostile{"SlowBody", slowBody(), Via::Direct, HttpError::Timeout, 2000},
        Hostile{"NotHttp", raw("SSH-2.0-OpenSSH_9.2p1\r\n"), Via::Direct,
                HttpError::ProtocolFailure, 2000},
        Hostile{"NotHttpLongLine", raw(std::string(100'000, 'z')), Via::Direct,
                HttpError::ProtocolFailure, 2000},
        Hostile{"BadStatusLine", raw("HTTP/1.1 2x0 OK\r\n\r\n"), Via::Direct,
                HttpError::ProtocolFailure, 2000},
        Hostile{"StatusBelow100", raw("HTTP/1.1 074 Odd\r\n\r\n"), Via::Direct,
                HttpError::ProtocolFailure, 2000},
        Hostile{"StatusZero", raw("HTTP/1.1 000\r\nContent-Length: 0\r\n\r\n"), Via::Direct,
                HttpError::ProtocolFailure, 2000},
        Hostile{"StatusBelow100ThroughProxy", raw("HTTP/1.1 099 Odd\r\n\r\n"), Via::Proxy,
                HttpError::ProtocolFailure, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

// A TLS handshake that the peer never answers is bounded by the connection limit.
TEST_F(HTTPSocketHostileTest, UnansweredHandshakeTimesOut) {
    server->setReply("/file", silent());
    std::string url = server->url("/file");
    // The first four characters, "http", become "https". The client then starts a TLS handshake on
    // the server's plain port, where the silent reply never answers.
    url.replace(0, 4, "https");
    const auto start = Clock::now();
    socket->Get(url, pf::FolderItem::fromPath(path));
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->ended(); }, 10'000)) << rec->shape();
    // The shape is exactly "Error": no Connected event is recorded before the failure.
    EXPECT_EQ(rec->shape(), "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::Timeout));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
}

// Closing during an endless body lets go of the connection at once.
TEST_F(HTTPSocketHostileTest, CloseDuringAnEndlessBodyLetsGo) {
    server->setReply("/file", endless(401, true));
    // then runs for each recorded event. The first Progress closes the socket from inside the
    // handler, during the endless body.
    rec->then = [&](const svtest::SocketEvent& e) {
        if (e.kind == "Progress") socket->Close();
    };
    socket->Get(server->url("/file"), pf::FolderItem::fromPath(path));
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->count("Progress") > 0; }, 5000));
    EXPECT_TRUE(svtest::waitUntil([&] { return server->openConnections() == 0; }, 1000));
    svtest::spin(200);
    // After the extra 200 of loop time the shape is still just Connected and one Progress. Close
    // ends the request without a later Error, Complete or further Progress.
    EXPECT_EQ(rec->shape(), "Connected Progress");
}

}  // namespace
