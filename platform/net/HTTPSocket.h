#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Dictionary.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/io/FolderItem.h"
#include "platform/net/HttpTransport.h"

namespace pf {

// The platform layer's asynchronous HTTP client socket: a GET of an absolute http or https address
// whose body goes into a file, direct or through an HTTP proxy. Get returns at once; the events
// follow on the event thread, one at a time:
//   Connected            the request goes out on an open connection (again after a proxy's 407);
//   ReceiveProgress      body bytes so far, the announced length (0 when none), the new bytes;
//   ProxyAuthenticationRequired  the configured proxy wants credentials: true answers with the
//                        user name and password set by the handler. Asked at most once per
//                        request; a proxy that refuses them ends the request with its 407;
//   DownloadComplete     the whole answer arrived, with any HTTP status (redirections are not
//                        followed); the file is closed;
//   Error                no complete answer (an HttpError code: also a connection, answer or
//                        progress slower than the transport's limits, a body or head over its
//                        limit, an answer that is no HTTP); the file is closed and left as is.
// Only one request runs at a time: Get while one is under way, and Close, drop it without any
// further event of it.
class HTTPSocket : public Object {
public:
    using Headers = Ref<StringDictionary>;
    // Body bytes beyond which a download stops with HttpError::TooLarge.
    static constexpr int64_t kMaxBodyBytes = 4 * 1024 * 1024;

    HTTPSocket();
    explicit HTTPSocket(std::unique_ptr<HttpTransport> transport);
    ~HTTPSocket() override;

    // Makes the transport of sockets created afterwards with the default constructor (tests put in
    // a fake); an empty factory restores Qt's, which a socket loads (with its module) at its first
    // request. Where that module is missing, each request fails with HttpError::Other.
    using TransportFactory = std::function<std::unique_ptr<HttpTransport>()>;
    static void setTransportFactory(TransportFactory factory);

    // Proxy host name or address; empty: a direct connection.
    String ProxyAddress;
    // Proxy port; with a proxy address it must lie in 1..65535, else Get fails at once.
    int32_t ProxyPort = 0;

    // True from Connected until the request completes, fails or is dropped.
    bool IsConnected() const;
    // The system's error code of the file when the last request failed with
    // HttpError::FileError (ENOSPC for a full disk, EFBIG past a file-size limit); 0 otherwise.
    int FileErrorCode() const { return fileError_; }
    // Drops the request under way, silently; the file keeps what it has received.
    void Close();
    // Starts a GET of `url` into `file`, dropping any request under way. The file is created new
    // now: a regular file at its name is replaced, never written into; anything else there (a
    // link, a folder, a pipe) is left alone and fails the request. Invalid input (address, proxy
    // port, file) is reported by an Error event, never at once.
    void Get(const String& url, const Ref<FolderItem>& file);

    Event<void()> Connected;
    Event<void(int32_t received, int32_t total, const String& newData)> ReceiveProgress;
    Event<void(int32_t code)> Error;
    Event<void(const String& url, int32_t status, const Headers& headers,
               const Ref<FolderItem>& file)>
        DownloadComplete;
    Event<bool(const String& realm, const Headers& headers, String& user, String& password)>
        ProxyAuthenticationRequired;

private:
    class Request;
    friend class Request;

    void dropRequest();
    void failLater(const std::shared_ptr<Request>& request, HttpError error, int fileError = 0);

    std::unique_ptr<HttpTransport> transport_;
    std::shared_ptr<Request> request_;
    bool connected_ = false;
    int fileError_ = 0;
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace pf
