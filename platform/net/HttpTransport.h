#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

// Error codes of the HTTP client socket's Error event.
enum class HttpError : int32_t {
    InvalidUrl = 1,          // not an absolute http or https address
    InvalidPort = 2,         // proxy port outside 1..65535
    FileError = 3,           // the target file cannot be written
    TooLarge = 4,            // the body, or the head of the answer, passes its size limit
    ConnectionRefused = 10,  // the server or proxy refused the connection
    HostNotFound = 11,       // the host name does not resolve
    ConnectionLost = 12,     // the connection closed before the whole answer arrived
    Timeout = 13,            // no connection, no answer or too slow an answer within the limits
    TlsFailure = 14,         // handshake or certificate verification failed
    ProxyFailure = 15,       // the proxy could not be reached or broke off
    ProtocolFailure = 16,    // an answer that is not HTTP
    Other = 99,
};

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// Bounds on one request's time and on the size of an answer's head. The defaults let a 4 MiB
// file arrive on a slow line (2.3 KiB/s on average) and end a silent or trickling peer in minutes.
struct HttpLimits {
    int connectTimeoutMs = 30'000;  // the connection (a proxy's tunnel and TLS included)
    int idleTimeoutMs = 60'000;     // no byte at all from the peer
    int headTimeoutMs = 60'000;     // from the request sent to the end of the answer's head
    int rateWindowMs = 60'000;      // fewer than minBytesPerWindow in one window: too slow
    int64_t minBytesPerWindow = 1024;
    int totalTimeoutMs = 30 * 60'000;  // the whole request
    int64_t maxHeadBytes = 64 * 1024;  // the answer's head (status line, headers, chunk lines)
};

// One GET request: an absolute http or https address, through an HTTP proxy or direct (an empty
// proxy host: a direct connection, never a proxy of the system or the environment).
struct HttpRequest {
    std::string url;
    std::string proxyHost;
    uint16_t proxyPort = 0;
};

// Receives the progress of one request, on the event thread, one call at a time.
class HttpTransportClient {
public:
    virtual ~HttpTransportClient() = default;
    // The request goes out on an open connection (again after a proxy's challenge).
    virtual void transportConnected() = 0;
    // Body bytes as they arrive; `total` is the announced length, -1 when none.
    virtual void transportData(std::string_view bytes, int64_t total) = 0;
    // A proxy asks for credentials; true answers with `user` and `password`, false gives up (the
    // request then completes with the proxy's 407). `headers`: those of the 407 that the transport
    // knows at that moment (Qt's exposes none).
    virtual bool transportProxyAuthentication(const std::string& proxyHost, uint16_t proxyPort,
                                              const std::string& realm,
                                              const HttpHeaderList& headers, std::string& user,
                                              std::string& password) = 0;
    // The whole answer has arrived: any HTTP status, redirections included (never followed).
    virtual void transportFinished(int status, const HttpHeaderList& headers) = 0;
    // No complete answer: connection, name, TLS or protocol failure.
    virtual void transportFailed(HttpError error) = 0;
};

// Carries one request at a time. After finished, failed or abort() it calls the client no more.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Aborts any request under way, then starts this one; returns at once.
    virtual void start(const HttpRequest& request, HttpTransportClient& client) = 0;
    // Drops the request under way, silently.
    virtual void abort() = 0;
};

}  // namespace pf
