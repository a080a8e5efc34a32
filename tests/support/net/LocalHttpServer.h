#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTcpSocket;

namespace svtest {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One scripted answer of the loopback server.
struct HttpReply {
    int status = 200;
    std::string reason;  // empty: the usual phrase of the status
    HeaderList headers;  // extra header lines
    std::string body;
    bool sendLength = true;  // false: no Content-Length, the body ends when the connection closes
    int pieceSize = 0;       // > 0: the body goes out in pieces of this many bytes
    int pieceDelayMs = 0;    // pause before each piece
    int64_t cutAfter = -1;   // >= 0: the connection is dropped after this many body bytes
    bool silent = false;     // read the request, never answer (until the client goes)
    // Hostile answers. Streamed parts go out as fast as the client reads them (at most about
    // 256 KiB queued), so the server's own memory stays small.
    bool chunked = false;      // Transfer-Encoding: chunked instead of a length
    bool oneChunk = false;     // chunked: the whole body in one chunk announced up front
    int64_t endlessBody = 0;   // > 0: this many more bytes follow `body` (no length is sent)
    bool endlessHead = false;  // header lines that never end (until the client goes)
    int headByteDelayMs = 0;   // > 0: the head goes out one byte at a time with this pause
    std::string raw;           // non-empty: these bytes instead of an HTTP answer, then close
};

// Writes the pieces that `next` gives until it gives an empty one (then closes the connection),
// each after `delayMs`, keeping little queued. Stops when the connection goes.
void pumpPieces(QTcpSocket* socket, std::function<std::string()> next, int delayMs = 0);

// One request as the server (or proxy) received it.
struct ReceivedRequest {
    std::string method;
    std::string target;  // as on the request line: a path, or an absolute URI at a proxy
    std::string version;
    HeaderList headers;
    // The value of a header (name ignoring case), empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// A loopback HTTP/1.1 server on 127.0.0.1 and a port chosen by the system. It answers one request
// per connection with the reply scripted for the request's path (query ignored) and closes; an
// unscripted path gets 404. Optionally speaks TLS with a PEM certificate and key. Serves from the
// thread's event loop.
class LocalHttpServer {
public:
    struct Tls {
        std::string certificatePemFile;
        std::string keyPemFile;
    };
    // The test identity in tests/support/net/tls (self-signed for 127.0.0.1 and localhost).
    static Tls testTls();

    LocalHttpServer();
    explicit LocalHttpServer(const Tls& tls);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t port() const;
    // "http://127.0.0.1:<port><path>" (https with TLS).
    std::string url(const std::string& path) const;
    // "127.0.0.1:<port>".
    std::string hostAndPort() const;

    void setReply(const std::string& path, HttpReply reply);

    int connectionCount() const;
    // Requests received so far, in order.
    const std::vector<ReceivedRequest>& requests() const;
    int requestCount(const std::string& path) const;
    // Connections still open.
    int openConnections() const;

    // A body of n bytes that is easy to check: repeating "0123456789".
    static std::string patternBody(std::size_t n);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace svtest
