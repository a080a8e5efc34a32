// HTTPSocket over a scripted transport: event order, state, file, limits and credentials.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/Exception.h"
#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "tests/platform/net/SocketRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UnreachableModules.h"
#include "tests/support/net/EventLoop.h"
#include "tests/support/net/FakeHttpTransport.h"

namespace {

using pf::HttpError;
using pf::HTTPSocket;
using svtest::FakeHttpTransport;
using svtest::SocketRecorder;

// Never contacted, because every test here runs over the fake transport.
constexpr const char* kUrl =
    "http://mirror.stadixvantora.example/vantora/desktop/live/Results_01.plist";

// The socket owns the fake transport. The fixture keeps a raw pointer to drive it, which is valid
// only while the socket lives.
class HTTPSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        svtest::ensureCoreApplication();
        auto t = std::make_unique<FakeHttpTransport>();
        // The pointer is taken before ownership moves into the socket.
        fake = t.get();
        socket = pf::make<HTTPSocket>(std::move(t));
        rec = std::make_unique<SocketRecorder>(*socket);
        path = svtest::makeTempDir("http") + "/Results_01.plist";
        file = pf::FolderItem::fromPath(path);
    }
    // Lets posted events run.
    void settle() { svtest::spin(20); }

    FakeHttpTransport* fake = nullptr;
    pf::Ref<HTTPSocket> socket;
    std::unique_ptr<SocketRecorder> rec;
    std::string path;
    pf::Ref<pf::FolderItem> file;
};

// The fake raises events synchronously: connect gives Connected, data(bytes, total) gives Progress
// and finish(status, headers) gives Complete. The socket is not connected until connect.
TEST_F(HTTPSocketTest, DownloadRaisesConnectedProgressAndCompleteWithTheFileWritten) {
    socket->Get(kUrl, file);
    ASSERT_EQ(fake->started().size(), 1u);
    EXPECT_EQ(fake->started()[0].url, kUrl);
    EXPECT_EQ(fake->started()[0].proxyHost, "");
    EXPECT_FALSE(socket->IsConnected());

    fake->connect();
    EXPECT_TRUE(socket->IsConnected());
    fake->data("<plist>", 15);
    fake->data("</plist>", 15);
    fake->finish(200, {{"Content-Length", "15"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}});

    EXPECT_EQ(rec->shape(), "Connected Progress+ Complete");
    const auto& p1 = rec->events[1];
    const auto& p2 = rec->events[2];
    // Received counts add up, 7 and then 15, while the total stays at the announced 15.
    EXPECT_EQ((std::pair{p1.received, p1.total}), (std::pair{7, 15}));
    EXPECT_EQ((std::pair{p2.received, p2.total}), (std::pair{15, 15}));
    EXPECT_EQ(p1.text, "<plist>");
    EXPECT_TRUE(p1.connected);

    const auto& done = rec->last();
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(done.text, kUrl);
    EXPECT_EQ(done.file, file);
    EXPECT_FALSE(done.connected);
    // Header lookup ignores case, and repeated Set-Cookie values are joined with ", ".
    EXPECT_EQ(done.headers->Value("content-length").str(), "15");
    EXPECT_EQ(done.headers->Value("SET-COOKIE").str(), "a=1, b=2");
    EXPECT_EQ(svtest::readFile(path), "<plist></plist>");
    EXPECT_FALSE(socket->IsConnected());
}

TEST_F(HTTPSocketTest, UnknownLengthGivesTotalZero) {
    socket->Get(kUrl, file);
    fake->connect();
    // A total of -1 from the transport is reported as 0.
    fake->data("abc", -1);
    fake->finish(200);
    ASSERT_EQ(rec->count("Progress"), 1);
    EXPECT_EQ(rec->events[1].total, 0);
    EXPECT_EQ(rec->events[1].received, 3);
}

TEST_F(HTTPSocketTest, EveryStatusIsACompletion) {
    // The same socket serves each Get in turn. Non-2xx statuses complete and never raise Error.
    for (int status : {404, 302, 206, 304, 500}) {
        socket->Get(kUrl, file);
        fake->connect();
        fake->finish(status);
        ASSERT_EQ(rec->last().kind, "Complete");
        EXPECT_EQ(rec->last().status, status);
    }
    EXPECT_EQ(rec->count("Error"), 0);
}

TEST_F(HTTPSocketTest, TransportFailureIsAnErrorAndClosesTheFile) {
    socket->Get(kUrl, file);
    fake->connect();
    fake->data("part", 100);
    fake->fail(HttpError::ConnectionLost);
    EXPECT_EQ(rec->shape(), "Connected Progress Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::ConnectionLost));
    EXPECT_FALSE(rec->last().connected);
    // The bytes written before the failure stay in the file.
    EXPECT_EQ(svtest::readFile(path), "part");
}

TEST_F(HTTPSocketTest, CloseDropsTheRequestSilently) {
    socket->Get(kUrl, file);
    fake->connect();
    socket->Close();
    EXPECT_FALSE(socket->IsConnected());
    // Close aborts the transport exactly once. No event follows, even after posted events run.
    EXPECT_EQ(fake->abortCount(), 1);
    EXPECT_FALSE(fake->busy());
    settle();
    EXPECT_EQ(rec->shape(), "Connected");
}

TEST_F(HTTPSocketTest, CloseInsideAHandlerEndsTheEvents) {
    rec->then = [&](const svtest::SocketEvent& e) {
        if (e.kind == "Progress") socket->Close();
    };
    socket->Get(kUrl, file);
    fake->connect();
    fake->data("12", 4);
    // data returning false shows that the socket dropped the request once the handler closed it.
    EXPECT_FALSE(fake->data("34", 4));
    EXPECT_EQ(rec->shape(), "Connected Progress");
    EXPECT_FALSE(socket->IsConnected());
}

TEST_F(HTTPSocketTest, GetWhilePendingAbortsThePreviousRequestFirst) {
    socket->Get("http://a.example/first", file);
    socket->Get("http://b.example/second", file);
    // The pending request is aborted before the second one starts, so both appear in started.
    EXPECT_EQ(fake->abortCount(), 1);
    ASSERT_EQ(fake->started().size(), 2u);
    EXPECT_EQ(fake->started()[1].url, "http://b.example/second");
    fake->connect();
    fake->data("second", 6);
    fake->finish(200);
    EXPECT_EQ(rec->shape(), "Connected Progress Complete");
    EXPECT_EQ(rec->last().text, "http://b.example/second");
    EXPECT_EQ(svtest::readFile(path), "second");
}

TEST_F(HTTPSocketTest, ANewGetFromTheCompletionHandlerRuns) {
    int gets = 0;
    rec->then = [&](const svtest::SocketEvent& e) {
        // The counter restarts only on the first Complete. The file then holds only the second
        // body, because the 404 carried none.
        if (e.kind == "Complete" && gets++ == 0) socket->Get("http://b.example/again", file);
    };
    socket->Get(kUrl, file);
    fake->connect();
    fake->finish(404);
    ASSERT_TRUE(fake->busy());
    fake->connect();
    fake->data("ok", 2);
    fake->finish(200);
    EXPECT_EQ(rec->shape(), "Connected Complete Connected Progress Complete");
    EXPECT_EQ(svtest::readFile(path), "ok");
}

TEST_F(HTTPSocketTest, ProxySettingsReachTheTransport) {
    socket->ProxyAddress = "proxy.example";
    socket->ProxyPort = 3128;
    socket->Get(kUrl, file);
    ASSERT_EQ(fake->started().size(), 1u);
    EXPECT_EQ(fake->started()[0].proxyHost, "proxy.example");
    EXPECT_EQ(fake->started()[0].proxyPort, 3128);
}

// Port 0 would be InvalidPort with an address set. With no address the request goes direct, and
// the port is ignored.
TEST_F(HTTPSocketTest, EmptyProxyAddressIsDirectWhateverThePort) {
    socket->ProxyAddress = "";
    socket->ProxyPort = 0;
    socket->Get(kUrl, file);
    ASSERT_EQ(fake->started().size(), 1u);
    EXPECT_EQ(fake->started()[0].proxyHost, "");
}

struct BadInput {
    const char* name;
    const char* url;
    const char* proxy;
    int32_t port;
    HttpError error;
};
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class HTTPSocketBadInputTest : public HTTPSocketTest,
                               public ::testing::WithParamInterface<BadInput> {};

// The error is posted rather than raised inside Get, so it only appears after settle runs the
// loop. No request reaches the transport.
TEST_P(HTTPSocketBadInputTest, FailsWithAnErrorEventAndNoRequest) {
    const BadInput& c = GetParam();
    socket->ProxyAddress = c.proxy;
    socket->ProxyPort = c.port;
    socket->Get(c.url, file);
    EXPECT_TRUE(rec->events.empty()) << "reported inside Get";
    settle();
    EXPECT_TRUE(fake->started().empty());
    EXPECT_EQ(rec->shape(), "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(c.error));
    EXPECT_FALSE(socket->IsConnected());
}

// Valid proxy ports are 1..65535. An ftp URL, a relative URL and an empty URL all fail as
// InvalidUrl.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketBadInputTest,
    ::testing::Values(BadInput{"PortZero", kUrl, "proxy.example", 0, HttpError::InvalidPort},
                      BadInput{"PortNegative", kUrl, "proxy.example", -1, HttpError::InvalidPort},
                      BadInput{"Port65536", kUrl, "proxy.example", 65536, HttpError::InvalidPort},
                      BadInput{"Port70000", kUrl, "proxy.example", 70000, HttpError::InvalidPort},
                      BadInput{"Ftp", "ftp://a.example/x", "", 80, HttpError::InvalidUrl},
                      BadInput{"Relative", "/vantora/x", "", 80, HttpError::InvalidUrl},
                      BadInput{"Empty", "", "", 80, HttpError::InvalidUrl}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPSocketTest, ProxyPortLimitsAreAccepted) {
    socket->ProxyAddress = "proxy.example";
    // Both bounds are accepted. Each new Get aborts the previous request, so started grows by one
    // each round.
    for (int32_t port : {1, 65535}) {
        socket->ProxyPort = port;
        socket->Get(kUrl, file);
        ASSERT_FALSE(fake->started().empty());
        EXPECT_EQ(fake->started().back().proxyPort, port);
    }
}

TEST_F(HTTPSocketTest, FileThatCannotBeCreatedIsAnError) {
    // The parent folder does not exist, so the file cannot be created and no request starts.
    socket->Get(kUrl, pf::FolderItem::fromPath(path + ".missing/inside"));
    settle();
    EXPECT_TRUE(fake->started().empty());
    EXPECT_EQ(rec->shape(), "Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::FileError));
}

// The body goes into a new file: never through a link at the name (to a file elsewhere or to
// nothing yet), never into a file that has another name too.
TEST_F(HTTPSocketTest, TheFileIsNewNeverWrittenThroughALink) {
    // First come a link to an existing file and a link to nothing. Each fails with FileError
    // before any request, the link stays, the target keeps its bytes and the missing target is not
    // created. Then comes a hard link. The download succeeds, but the other name keeps its bytes,
    // so the body went into a new file.
    const std::string elsewhere = svtest::makeTempDir("elsewhere");
    const std::string own = elsewhere + "/own.txt";
    svtest::writeFile(own, "the user's own bytes");
    for (const std::string& target : {own, elsewhere + "/none.txt"}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        socket->Get(kUrl, file);
        settle();
        EXPECT_TRUE(fake->started().empty());
        ASSERT_FALSE(rec->events.empty());
        EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::FileError));
        EXPECT_TRUE(file->IsSymbolicLink());
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    EXPECT_EQ(rec->shape(), "Error Error");
    EXPECT_EQ(svtest::readFile(own), "the user's own bytes");
    EXPECT_FALSE(pf::FolderItem::fromPath(elsewhere + "/none.txt")->Exists());

    ASSERT_EQ(::link(own.c_str(), path.c_str()), 0);
    socket->Get(kUrl, file);
    fake->connect();
    fake->data("body", 4);
    fake->finish(200);
    EXPECT_EQ(rec->last().kind, "Complete");
    EXPECT_EQ(svtest::readFile(path), "body");
    EXPECT_EQ(svtest::readFile(own), "the user's own bytes");
}

// Port 0 posts an error, and the Close before the loop runs it cancels that error.
TEST_F(HTTPSocketTest, CloseBeforeAPostedErrorSilencesIt) {
    socket->ProxyAddress = "proxy.example";
    socket->ProxyPort = 0;
    socket->Get(kUrl, file);
    socket->Close();
    settle();
    EXPECT_TRUE(rec->events.empty());
}

// Two halves that add up to the limit are accepted, and the last Progress reports the full limit.
TEST_F(HTTPSocketTest, BodyUpToTheLimitIsAccepted) {
    const std::string half(HTTPSocket::kMaxBodyBytes / 2, 'x');
    socket->Get(kUrl, file);
    fake->connect();
    fake->data(half, HTTPSocket::kMaxBodyBytes);
    fake->data(half, HTTPSocket::kMaxBodyBytes);
    fake->finish(200);
    EXPECT_EQ(rec->last().kind, "Complete");
    EXPECT_EQ(rec->events[2].received, HTTPSocket::kMaxBodyBytes);
}

TEST_F(HTTPSocketTest, BodyPastTheLimitStopsWithAnError) {
    const std::string half(HTTPSocket::kMaxBodyBytes / 2, 'x');
    socket->Get(kUrl, file);
    fake->connect();
    // Without an announced length, the byte past the limit stops the download. The transport is
    // aborted, and the file keeps exactly the limit.
    fake->data(half, -1);
    fake->data(half, -1);
    fake->data("y", -1);
    EXPECT_EQ(rec->shape(), "Connected Progress+ Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::TooLarge));
    EXPECT_FALSE(fake->busy()) << "transport not aborted";
    EXPECT_EQ(svtest::readFile(path).size(), static_cast<std::size_t>(HTTPSocket::kMaxBodyBytes));
}

TEST_F(HTTPSocketTest, AnnouncedLengthPastTheLimitStopsBeforeWriting) {
    socket->Get(kUrl, file);
    fake->connect();
    // An announced length one byte over the limit fails before the first byte is written, so no
    // Progress is raised.
    fake->data("x", HTTPSocket::kMaxBodyBytes + 1);
    EXPECT_EQ(rec->shape(), "Connected Error");
    EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::TooLarge));
    EXPECT_EQ(svtest::readFile(path), "");
}

TEST_F(HTTPSocketTest, CredentialsAreAnsweredOncePerRequest) {
    // A mixed-case ProxyAddress still matches the lower-case host that asks, so the host
    // comparison ignores case.
    socket->ProxyAddress = "Proxy.Example";
    socket->ProxyPort = 8080;
    socket->Get(kUrl, file);
    fake->connect();
    std::string user, password;
    EXPECT_TRUE(fake->proxyAuthentication("proxy.example", 8080, "Stadix", &user, &password));
    EXPECT_EQ(user, "fan");
    EXPECT_EQ(password, "s3cret");
    ASSERT_EQ(rec->count("Auth"), 1);
    EXPECT_EQ(rec->events[1].text, "Stadix");
    EXPECT_TRUE(rec->events[1].headers->HasKey("proxy-authenticate"));

    // A second challenge within the same request is refused without asking the owner again.
    fake->connect();
    EXPECT_FALSE(fake->proxyAuthentication("proxy.example", 8080, "Stadix"));
    EXPECT_EQ(rec->count("Auth"), 1) << "asked the owner twice";
    fake->finish(407);
    EXPECT_EQ(rec->shape(), "Connected Auth Connected Complete");
    EXPECT_EQ(rec->last().status, 407);

    // The next request may answer again.
    socket->Get(kUrl, file);
    // A new Get resets the once-per-request answer.
    EXPECT_TRUE(fake->proxyAuthentication("proxy.example", 8080, "Stadix"));
    EXPECT_EQ(rec->count("Auth"), 2);
}

TEST_F(HTTPSocketTest, RefusedCredentialsAreNotSent) {
    socket->ProxyAddress = "proxy.example";
    socket->ProxyPort = 8080;
    // The owner is asked once, declines, and no credentials go to the transport.
    rec->answer = false;
    socket->Get(kUrl, file);
    EXPECT_FALSE(fake->proxyAuthentication("proxy.example", 8080, "Stadix"));
    EXPECT_EQ(rec->count("Auth"), 1);
}

struct AuthOrigin {
    const char* name;
    const char* configuredHost;
    int32_t configuredPort;
    const char* askingHost;
    uint16_t askingPort;
};
void PrintTo(const AuthOrigin& c, std::ostream* os) {
    *os << c.name;
}

class HTTPSocketAuthOriginTest : public HTTPSocketTest,
                                 public ::testing::WithParamInterface<AuthOrigin> {};

// A challenge from any host or port other than the configured proxy gets no credentials and raises
// no Auth.
TEST_P(HTTPSocketAuthOriginTest, OnlyTheConfiguredProxyGetsCredentials) {
    const AuthOrigin& c = GetParam();
    socket->ProxyAddress = c.configuredHost;
    socket->ProxyPort = c.configuredPort;
    socket->Get(kUrl, file);
    std::string user;
    EXPECT_FALSE(fake->proxyAuthentication(c.askingHost, c.askingPort, "R", &user));
    EXPECT_EQ(user, "");
    EXPECT_EQ(rec->count("Auth"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketAuthOriginTest,
    ::testing::Values(AuthOrigin{"NoProxyConfigured", "", 80, "", 0},
                      AuthOrigin{"OtherHost", "proxy.example", 3128, "evil.example", 3128},
                      AuthOrigin{"OtherPort", "proxy.example", 3128, "proxy.example", 3129}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPSocketTest, AHandlerThatThrowsIsReportedAndTheDownloadGoesOn) {
    // The variable is static so the capture-free handler can write to it. Clearing it keeps a
    // previous run from passing the check.
    static std::string reported;
    reported.clear();
    pf::setUnhandledHandler([](const std::exception& e, const char* where) {
        reported = std::string(where) + ": " + e.what();
    });
    rec->then = [](const svtest::SocketEvent& e) {
        if (e.kind == "Progress") throw pf::NilObjectException();
    };
    socket->Get(kUrl, file);
    fake->connect();
    fake->data("abc", 3);
    fake->finish(200);
    // The handler is removed before the checks so it cannot affect later tests.
    pf::setUnhandledHandler(nullptr);
    EXPECT_EQ(reported, "HTTPSocket.ReceiveProgress: Nil object");
    EXPECT_EQ(rec->shape(), "Connected Progress Complete");
    EXPECT_EQ(svtest::readFile(path), "abc");
}

TEST_F(HTTPSocketTest, DestroyingTheSocketInsideAHandlerIsSafe) {
    rec->then = [&](const svtest::SocketEvent& e) {
        // Dropping the fixture's reference inside the handler must end the events with no further
        // event.
        if (e.kind == "Progress") socket.reset();
    };
    socket->Get(kUrl, file);
    fake->connect();
    fake->data("abc", 6);
    EXPECT_EQ(rec->shape(), "Connected Progress");
}

// The desktop's transport lies in a module loaded at the first request: where it is missing or of
// another build, the request fails with an error event, as any failure of the transport does, and
// the file is left empty.
TEST_F(HTTPSocketTest, WhereTheTransportsModuleIsOutOfReachARequestFails) {
    // Each way makes the module unreachable in turn. A socket made without a transport then fails
    // through its posted Error with the checked code, and leaves the file empty.
    for (const svtest::UnreachableModules::Way way : svtest::UnreachableModules::kWays) {
        SCOPED_TRACE(svtest::UnreachableModules::name(way));
        svtest::UnreachableModules away(way, "libpf_net_qt.so");
        auto desktop = pf::make<HTTPSocket>();
        SocketRecorder recorder(*desktop);
        desktop->Get(kUrl, file);
        EXPECT_TRUE(recorder.events.empty()) << "reported inside Get";
        settle();
        EXPECT_EQ(recorder.shape(), "Error");
        EXPECT_EQ(recorder.last().code, 99);
        EXPECT_FALSE(desktop->IsConnected());
        EXPECT_EQ(svtest::readFile(path), "");
    }
}

TEST_F(HTTPSocketTest, TransportFactoryServesNewSockets) {
    FakeHttpTransport* made = nullptr;
    // Only sockets built while the factory is set get its transport. It is cleared at once, and
    // the socket keeps the transport it was given.
    HTTPSocket::setTransportFactory([&] {
        auto t = std::make_unique<FakeHttpTransport>();
        made = t.get();
        return t;
    });
    HTTPSocket other;
    HTTPSocket::setTransportFactory(nullptr);
    ASSERT_NE(made, nullptr);
    other.Get(kUrl, file);
    EXPECT_EQ(made->started().size(), 1u);
}

}  // namespace
