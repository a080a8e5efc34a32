#pragma once

#include <memory>

#include "platform/net/HttpTransport.h"

namespace pf {

// The default transport: a small HTTP/1.1 client on Qt's TCP and TLS sockets. One connection per
// request ("Connection: close"), identity encoding, no redirect following; through a proxy an
// absolute address for http and a tunnel for https; Basic or MD5 Digest answers to a proxy's
// challenge. The answer is read as it arrives in bounded pieces, whatever its status, so memory
// stays bounded; the limits bound its time and the size of its head.
class QtHttpTransport : public HttpTransport {
public:
    QtHttpTransport();
    explicit QtHttpTransport(const HttpLimits& limits);
    ~QtHttpTransport() override;

    void start(const HttpRequest& request, HttpTransportClient& client) override;
    void abort() override;

    // Largest piece read from the connection at a time, and the socket's read buffer.
    static constexpr int64_t kReadPieceBytes = 64 * 1024;

private:
    struct Impl;
    std::shared_ptr<Impl> d_;
};

}  // namespace pf
