// The body cap of HTTPSocket, figure pinned: exactly 4 MiB is taken, one byte more is refused,
// whether the server announces the length or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/io/FolderItem.h"
#include "platform/net/HTTPSocket.h"
#include "tests/platform/net/SocketRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/net/EventLoop.h"
#include "tests/support/net/LocalHttpServer.h"

namespace {

using pf::HttpError;
using pf::HTTPSocket;
using svtest::HttpReply;
using svtest::LocalHttpServer;
using svtest::SocketRecorder;

// Upper bound on the wait for the socket's end event, so that a case that never ends fails and
// prints the recorded events instead of hanging.
constexpr int kWaitMs = 20000;

// One row of the table: how many bytes the local server sends, whether it announces their length,
// and whether the socket must complete rather than fail.
struct CapCase {
    const char* name;
    std::size_t bytes;
    bool sendLength;
    bool taken;
};

class HTTPSocketBodyCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(HTTPSocketBodyCap, ExactlyFourMebibytesAreTaken) {
    const CapCase& c = GetParam();
    svtest::ensureCoreApplication();
    LocalHttpServer server;
    HttpReply reply;
    // All bytes are 'x'. 4194304 is 4 * 1024 * 1024, the cap itself, so the second and fourth rows
    // are one byte over it.
    reply.body = std::string(c.bytes, 'x');
    reply.sendLength = c.sendLength;
    server.setReply("/file", reply);
    auto socket = pf::make<HTTPSocket>();
    auto rec = std::make_unique<SocketRecorder>(*socket);
    const std::string path = svtest::makeTempDir("cap") + "/Results_01.plist";
    socket->Get(server.url("/file"), pf::FolderItem::fromPath(path));
    ASSERT_TRUE(svtest::waitUntil([&] { return rec->ended(); }, kWaitMs)) << rec->shape();
    if (c.taken) {
        ASSERT_EQ(rec->last().kind, "Complete") << rec->shape();
        EXPECT_EQ(rec->last().status, 200);
        EXPECT_EQ(svtest::readFile(path).size(), 4194304u);
    } else {
        ASSERT_EQ(rec->last().kind, "Error") << rec->shape();
        EXPECT_EQ(rec->last().code, static_cast<int32_t>(HttpError::TooLarge));
        // A refused body may already be partly written to the file, but it never holds more than
        // the cap.
        EXPECT_LE(svtest::readFile(path).size(), 4194304u);
    }
    // The recorder was built on *socket, so it is released first. The event loop then runs briefly
    // while the server still exists.
    rec.reset();
    socket.reset();
    svtest::spin(20);
}

// The name field becomes the test's suffix, for example CapPlusOneWithoutLength.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketBodyCap,
    ::testing::Values(CapCase{"CapWithLength", 4194304, true, true},
                      CapCase{"CapPlusOneWithLength", 4194305, true, false},
                      CapCase{"CapWithoutLength", 4194304, false, true},
                      CapCase{"CapPlusOneWithoutLength", 4194305, false, false}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

}  // namespace
