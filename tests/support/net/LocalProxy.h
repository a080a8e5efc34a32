#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/net/LocalHttpServer.h"

namespace svtest {

// A loopback forward proxy on 127.0.0.1 and a system-chosen port. It takes absolute-URI GET
// requests (and CONNECT, which it answers with a raw tunnel), demands credentials by the chosen
// scheme (407 with a challenge while they are missing or wrong, keeping the connection open), and
// forwards an accepted request to its origin, piping the answer back and closing. Digest is MD5
// with qop=auth; the response is checked in full.
class LocalProxy {
public:
    enum class Scheme { None, Basic, Digest };

    explicit LocalProxy(Scheme scheme, std::string realm = "Stadix test", std::string user = "fan",
                        std::string password = "s3cret");
    ~LocalProxy();
    LocalProxy(const LocalProxy&) = delete;
    LocalProxy& operator=(const LocalProxy&) = delete;

    // 407 answers then carry a body of this many bytes without a length, streamed as fast as
    // the client reads it, and the connection closes after it (a hostile proxy).
    void setEndlessChallengeBody(int64_t bytes);

    uint16_t port() const;
    const std::string& realm() const;

    int connectionCount() const;
    // Requests received, in order (with their Proxy-Authorization headers).
    const std::vector<ReceivedRequest>& requests() const;
    // 407 answers sent.
    int challengeCount() const;
    // Requests that carried credentials.
    int credentialCount() const;
    // Requests whose credentials were right and that were forwarded.
    int forwardedCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace svtest
