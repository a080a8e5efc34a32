/*
 * Runs one HTTP GET at a time through a pluggable HttpTransport, streams its body into a file
 * opened with TextOutputStream::CreateNew, and turns the transport's callbacks into the socket's
 * events. The socket owns the current Request through `request_`, and the Request points back
 * through a raw `socket_` that drop() and end() clear, so callbacks arriving after Close, a new
 * Get or the final event do nothing. Get checks its input and reports a failure later through
 * failLater, on a zero-delay timer tied to `context_`, so no Error is raised before Get returns or
 * after the socket is gone. The transport comes from the factory at construction, or from the
 * desktop module at the first Get.
 */
#include "platform/net/HTTPSocket.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/core/Exception.h"
#include "platform/io/PlatformModule.h"
#include "platform/io/TextOutputStream.h"

namespace pf {

namespace {

// The module file and entry symbol from which desktopTransport builds the Qt transport.
struct TransportModule {
    const char* file = PF_QT_HTTP_MODULE;
    const char* entry = "pfMakeQtHttpTransport";
};
constexpr TransportModule kTransportModule;

// A function-local static shared by every socket; an empty factory leaves the choice to
// desktopTransport at the first Get.
HTTPSocket::TransportFactory& transportFactory() {
    static HTTPSocket::TransportFactory factory;
    return factory;
}

// The desktop's transport, Qt's, from its module; nil when the module is missing.
std::unique_ptr<HttpTransport> desktopTransport() {
    return std::unique_ptr<HttpTransport>(
        PlatformModule::make<HttpTransport>(kTransportModule.file, kTransportModule.entry));
}

// Clamps to 0..INT32_MAX for the 32-bit event arguments: 5,000,000,000 becomes 2147483647, and -1
// becomes 0.
int32_t toInt32(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}

bool isHttpAddress(const String& url) {
    const QUrl u(QString::fromStdString(url.str()), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == "http" || scheme == "https") && !u.host().isEmpty();
}

// Repeated header names are merged in arrival order, so two headers of the same name with values
// "a" and "b" become one entry "a, b".
HTTPSocket::Headers toHeaders(const HttpHeaderList& list) {
    auto headers = make<StringDictionary>();
    for (const auto& [name, value] : list) {
        if (String* present = headers->find(String(name)))
            *present += String(", " + value);
        else
            headers->setValue(String(name), String(value));
    }
    return headers;
}

}  // namespace

// Holds the Qt object that scopes posted calls to the socket's life.
struct HTTPSocket::Context {
    // A call posted with this object as its context is not run once the Context is destroyed along
    // with the socket.
    QObject scope;
};

// One GET: the transport's client. Stays alive through each of its callbacks, so a handler may
// drop it (Close, Get) or destroy the socket; `socket_` is cleared when it is dropped.
class HTTPSocket::Request : public HttpTransportClient,
                            public std::enable_shared_from_this<HTTPSocket::Request> {
public:
    Request(HTTPSocket* socket, String url, Ref<FolderItem> file)
        : socket_(socket), url_(std::move(url)), file_(std::move(file)) {}

    bool active() const { return socket_ != nullptr; }
    const String& url() const { return url_; }
    const Ref<FolderItem>& file() const { return file_; }
    // Opens the file; false with the system's code in `error`.
    bool open(int& error) {
        // Cleared so that systemError reports the code CreateNew left, or EIO when it left none.
        errno = 0;
        stream_ = TextOutputStream::CreateNew(*file_);
        error = stream_ ? 0 : systemError();
        return static_cast<bool>(stream_);
    }
    // Detaches from the socket; closes the file. No event follows.
    void drop() {
        // Cleared first, so any later transport callback sees an inactive request.
        socket_ = nullptr;
        closeFile();
    }
    // Ends the request with an error event; `fileError` is the system's code of a FileError.
    void fail(HttpError error, int fileError = 0) {
        // end() detaches before the event is raised, so the Error handler may start a new Get;
        // fileError_ is set only for FileError.
        HTTPSocket* s = end();
        closeFile();
        s->fileError_ = error == HttpError::FileError ? (fileError ? fileError : EIO) : 0;
        s->Error.raise(static_cast<int32_t>(error));
    }

    void transportConnected() override {
        guarded("HTTPSocket.Connected", [&] {
            if (!active()) return;
            // Keeps the request alive through the handler, which may release the socket's
            // reference by Close, Get or destroying the socket.
            auto keep = shared_from_this();
            socket_->connected_ = true;
            socket_->Connected.raise();
        });
    }

    void transportData(std::string_view bytes, int64_t total) override {
        guarded("HTTPSocket.ReceiveProgress", [&] {
            if (!active()) return;
            auto keep = shared_from_this();
            const auto n = static_cast<int64_t>(bytes.size());
            // Checked before anything is written: with 4,194,000 bytes received, a 400-byte chunk
            // makes 4,194,400, which exceeds 4,194,304, so the transfer is aborted and that chunk
            // is never stored.
            if (total > kMaxBodyBytes || received_ + n > kMaxBodyBytes) {
                socket_->transport_->abort();
                fail(HttpError::TooLarge);
                return;
            }
            stream_->WriteBytes(bytes);
            // The stream keeps its first failure's code, and that code becomes the socket's
            // FileErrorCode.
            if (stream_->failed()) {
                const int error = stream_->ErrorCode();
                socket_->transport_->abort();
                fail(HttpError::FileError, error);
                return;
            }
            received_ += n;
            // Received bytes are counted only after a successful write.
            socket_->ReceiveProgress.raise(toInt32(received_), toInt32(total), String(bytes));
        });
    }

    bool transportProxyAuthentication(const std::string& proxyHost, uint16_t proxyPort,
                                      const std::string& realm, const HttpHeaderList& headers,
                                      std::string& user, std::string& password) override {
        bool answer = false;
        guarded("HTTPSocket.ProxyAuthenticationRequired", [&] {
            // Credentials are asked for at most once per request, and only from the configured
            // proxy with the same host and port; otherwise the answer is false.
            if (!active() || answered_) return;
            if (socket_->ProxyAddress.isEmpty() || !(String(proxyHost) == socket_->ProxyAddress) ||
                proxyPort != socket_->ProxyPort)
                return;
            answered_ = true;
            auto keep = shared_from_this();
            String u, p;
            const bool ok =
                socket_->ProxyAuthenticationRequired.raise(String(realm), toHeaders(headers), u, p);
            // The handler may have dropped this request during the event, and then no credentials
            // are returned.
            if (!ok || !active()) return;
            user = u.str();
            password = p.str();
            answer = true;
        });
        return answer;
    }

    void transportFinished(int status, const HttpHeaderList& headers) override {
        guarded("HTTPSocket.DownloadComplete", [&] {
            if (!active()) return;
            auto keep = shared_from_this();
            // The file is closed before DownloadComplete is raised; a failed final flush turns the
            // result into a FileError instead.
            if (int error = 0; !closeFile(&error)) {
                fail(HttpError::FileError, error);
                return;
            }
            HTTPSocket* s = end();
            s->DownloadComplete.raise(url_, status, toHeaders(headers), file_);
        });
    }

    void transportFailed(HttpError error) override {
        guarded("HTTPSocket.Error", [&] {
            if (!active()) return;
            auto keep = shared_from_this();
            fail(error);
        });
    }

private:
    // The code a failed call of the file left, EIO when it left none.
    static int systemError() { return errno ? errno : EIO; }
    // Detaches from the socket before the final event, so that its handler may start anew.
    HTTPSocket* end() {
        HTTPSocket* s = socket_;
        socket_ = nullptr;
        // The socket's request is reset only while it is still this one.
        if (s->request_.get() == this) s->request_.reset();
        s->connected_ = false;
        return s;
    }
    // False when the file could not be written whole; `error` (if given) gets the system's code.
    bool closeFile(int* error = nullptr) {
        // With no stream left, because of an earlier drop or close, there is nothing to write and
        // the call counts as success.
        if (!stream_) return true;
        const bool ok = stream_->Close();
        if (!ok && error) *error = stream_->ErrorCode();
        stream_.reset();
        return ok;
    }

    HTTPSocket* socket_;
    String url_;
    Ref<FolderItem> file_;
    Ref<TextOutputStream> stream_;
    int64_t received_ = 0;
    bool answered_ = false;
};

HTTPSocket::HTTPSocket() : HTTPSocket(nullptr) {}

HTTPSocket::HTTPSocket(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)), context_(std::make_unique<Context>()) {
    // The factory is consulted only when no transport was given; if it is empty, transport_ stays
    // null until Get loads the desktop module.
    if (!transport_ && transportFactory()) transport_ = transportFactory()();
}

HTTPSocket::~HTTPSocket() {
    dropRequest();
}

void HTTPSocket::setTransportFactory(TransportFactory factory) {
    transportFactory() = std::move(factory);
}

bool HTTPSocket::IsConnected() const {
    return connected_;
}

void HTTPSocket::Close() {
    dropRequest();
}

void HTTPSocket::dropRequest() {
    if (request_) {
        // The transport is aborted before the drop; drop then clears socket_, so no event of the
        // old request follows.
        if (transport_) transport_->abort();
        request_->drop();
        request_.reset();
    }
    connected_ = false;
}

void HTTPSocket::failLater(const std::shared_ptr<Request>& request, HttpError error,
                           int fileError) {
    // A weak pointer: if the request was replaced or dropped before the timer fires, it is gone or
    // inactive and no Error is raised.
    std::weak_ptr<Request> weak = request;
    QTimer::singleShot(0, &context_->scope, [weak, error, fileError] {
        guarded("HTTPSocket.Error", [&] {
            if (auto r = weak.lock(); r && r->active()) r->fail(error, fileError);
        });
    });
}

// Checks run in this order: address, proxy port, file, transport; only the first failure is
// reported.
void HTTPSocket::Get(const String& url, const Ref<FolderItem>& file) {
    dropRequest();
    // Cleared so that FileErrorCode describes only the new request.
    fileError_ = 0;
    auto request = std::make_shared<Request>(this, url, file);
    request_ = request;
    const bool viaProxy = !ProxyAddress.isEmpty();
    if (!isHttpAddress(url)) {
        failLater(request, HttpError::InvalidUrl);
    } else if (viaProxy && (ProxyPort < 1 || ProxyPort > 65535)) {
        failLater(request, HttpError::InvalidPort);
    } else if (int error = 0; !file || !request->open(error)) {
        // The file is created before any connection is made; a null file is reported as ENOENT.
        failLater(request, HttpError::FileError, file ? error : ENOENT);
    } else if (!transport_ && !(transport_ = desktopTransport())) {
        // No transport to be had: its module is missing.
        failLater(request, HttpError::Other);
    } else {
        HttpRequest r;
        r.url = url.str();
        if (viaProxy) {
            r.proxyHost = ProxyAddress.str();
            // The range check above keeps the port within uint16_t.
            r.proxyPort = static_cast<uint16_t>(ProxyPort);
        }
        // The request is the transport's client, and the socket keeps it alive through `request_`.
        transport_->start(r, *request);
    }
}

}  // namespace pf
