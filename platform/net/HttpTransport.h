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
    TooLarge = 4,            // the body passes the download limit
    ConnectionRefused = 10,  // the server or proxy refused the connection
    HostNotFound = 11,       // the host name does not resolve
    ConnectionLost = 12,     // the connection closed before the whole answer arrived
    Timeout = 13,
    TlsFailure = 14,       // handshake or certificate verification failed
    ProxyFailure = 15,     // the proxy could not be reached or broke off
    ProtocolFailure = 16,  // an answer that is not HTTP
    Other = 99,
};

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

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
