/*
 * Runs GET requests over Qt sockets, writing and parsing HTTP/1.1 itself. start() parses the
 * address, then opens a plain or TLS socket to the server or to the configured HTTP proxy and
 * sends a GET with Connection: close. Socket and timer signals reach the shared Impl only through
 * weak pointers. Each handler checks a generation counter again after every client callback,
 * because the client may abort or restart inside it. Bytes go from onReadable through feed into a
 * step-by-step head parser, then a body parser for Content-Length, chunked or read-until-close
 * framing. A proxy's 407 is answered with Basic or Digest credentials on a new connection.
 */
#include "platform/net/QtHttpTransport.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QNetworkProxy>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/Exception.h"
#include "platform/core/String.h"

namespace pf {

namespace {

// Longest chunk-size line of a chunked body.
constexpr std::size_t kMaxChunkLine = 1024;

// Equality follows the String type's comparison, used for header names, schemes and algorithm
// tokens.
bool sameName(std::string_view a, std::string_view b) {
    return String(std::string(a)) == String(std::string(b));
}

// Strips only spaces and tabs from both ends; an all-blank input gives an empty string.
std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// Where a request goes: the address split into what the request lines need.
struct Target {
    bool https = false;
    std::string host;  // as connected to (no brackets)
    uint16_t port = 0;
    std::string authority;  // host[:port] for Host and CONNECT
    std::string pathQuery;  // origin form of the request target
    std::string absolute;   // absolute form (through a proxy)
};

std::optional<Target> parseTarget(const std::string& url) {
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != "http" && scheme != "https") || u.host().isEmpty())
        return std::nullopt;
    Target t;
    t.https = scheme == "https";
    t.host = u.host(QUrl::FullyEncoded).toStdString();
    const int defaultPort = t.https ? 443 : 80;
    const int port = u.port(defaultPort);
    if (port < 1 || port > 65535) return std::nullopt;
    t.port = static_cast<uint16_t>(port);
    // Only an IPv6 literal holds a colon in the host, so it is the one put in brackets.
    const bool ipv6 = t.host.find(':') != std::string::npos;
    t.authority = (ipv6 ? "[" + t.host + "]" : t.host);
    const std::string hostPort = t.authority + ":" + std::to_string(port);
    // The port goes into Host and the absolute form only when it differs from the scheme's
    // default.
    if (port != defaultPort) t.authority = hostPort;
    t.pathQuery = u.path(QUrl::FullyEncoded).toStdString();
    if (t.pathQuery.empty()) t.pathQuery = "/";
    if (u.hasQuery()) t.pathQuery += "?" + u.query(QUrl::FullyEncoded).toStdString();
    t.absolute = scheme.toStdString() + "://" + t.authority + t.pathQuery;
    return t;
}

std::string md5Hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// One challenge of a Proxy-Authenticate header: the scheme and its parameters (names in lower
// case).
struct Challenge {
    std::string scheme;
    std::map<std::string, std::string> params;
    std::string param(const std::string& name) const {
        const auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};

// Reads one challenge per header value. Example: `Digest realm="a b", nonce=xyz` gives scheme
// "Digest" with realm "a b" and nonce "xyz". Quoted values honour backslash escapes, and unquoted
// ones end at the next comma.
Challenge parseChallenge(const std::string& value) {
    Challenge c;
    const std::string v = trimmed(value);
    const auto sp = v.find_first_of(" \t");
    c.scheme = v.substr(0, sp);
    if (sp == std::string::npos) return c;
    const std::string s = v.substr(sp + 1);
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ','))
            ++i;
        const auto eq = s.find('=', i);
        // A parameter with no '=' ends the parse, keeping what was read so far.
        if (eq == std::string::npos) break;
        std::string name = trimmed(std::string_view(s).substr(i, eq - i));
        name = QByteArray::fromStdString(name).toLower().toStdString();
        i = eq + 1;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::string value;
        if (i < s.size() && s[i] == '"') {
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                value += s[i];
            }
            ++i;
        } else {
            while (i < s.size() && s[i] != ',')
                value += s[i++];
            value = trimmed(value);
        }
        c.params[name] = value;
    }
    return c;
}

// A Digest challenge is answered only with a nonce, an MD5 or MD5-sess algorithm (or none), and a
// qop that is absent or mentions auth.
bool digestUsable(const Challenge& c) {
    const std::string alg = c.param("algorithm");
    const std::string qop = c.param("qop");
    return !c.param("nonce").empty() &&
           (alg.empty() || sameName(alg, "MD5") || sameName(alg, "MD5-sess")) &&
           (qop.empty() || qop.find("auth") != std::string::npos);
}

// The challenge answered: a usable Digest before Basic.
std::optional<Challenge> chooseChallenge(const HttpHeaderList& headers) {
    std::optional<Challenge> basic;
    for (const auto& [name, value] : headers) {
        if (!sameName(name, "Proxy-Authenticate")) continue;
        Challenge c = parseChallenge(value);
        // The first usable Digest wins at once. Of the Basic challenges only the first is kept, as
        // the fallback.
        if (sameName(c.scheme, "Digest") && digestUsable(c)) return c;
        if (sameName(c.scheme, "Basic") && !basic) basic = std::move(c);
    }
    return basic;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// The Proxy-Authorization value answering `c` for one request.
std::string authorization(const Challenge& c, const std::string& user, const std::string& password,
                          const std::string& method, const std::string& uri) {
    // Basic: base64 of "user:password".
    if (sameName(c.scheme, "Basic"))
        return "Basic " + QByteArray::fromStdString(user + ":" + password).toBase64().toStdString();
    const std::string realm = c.param("realm"), nonce = c.param("nonce");
    // A fresh random client nonce each time, written in hex.
    const std::string cnonce =
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
    // The nonce count stays 1, since each value built here is sent once, on its own new
    // connection.
    const std::string nc = "00000001";
    const bool sess = sameName(c.param("algorithm"), "MD5-sess");
    // Digest: HA1 = MD5(user:realm:password), rehashed with nonce and cnonce for MD5-sess. HA2 =
    // MD5(method:uri). The response hashes HA1, nonce, nc, cnonce, "auth" and HA2 when qop is
    // given, else only HA1:nonce:HA2.
    std::string ha1 = md5Hex(user + ":" + realm + ":" + password);
    if (sess) ha1 = md5Hex(ha1 + ":" + nonce + ":" + cnonce);
    const std::string ha2 = md5Hex(method + ":" + uri);
    const bool qop = !c.param("qop").empty();
    const std::string response =
        qop ? md5Hex(ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":auth:" + ha2)
            : md5Hex(ha1 + ":" + nonce + ":" + ha2);
    std::string out = "Digest username=" + quoted(user) + ", realm=" + quoted(realm) +
                      ", nonce=" + quoted(nonce) + ", uri=" + quoted(uri) +
                      ", response=" + quoted(response);
    if (!c.param("algorithm").empty()) out += ", algorithm=" + c.param("algorithm");
    if (!c.param("opaque").empty()) out += ", opaque=" + quoted(c.param("opaque"));
    if (qop) out += ", qop=auth, nc=" + nc + ", cnonce=" + quoted(cnonce);
    return out;
}

// Only plain decimal digits. The 18-digit cap keeps the value below the int64 maximum (19 digits),
// so the loop cannot overflow.
std::optional<int64_t> parseLength(const std::string& s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t n = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Chunk extensions after ';' are ignored. Fifteen hex digits are at most 60 bits, so the value
// fits in int64.
std::optional<int64_t> parseChunkSize(const std::string& line) {
    const std::string s = trimmed(line.substr(0, line.find(';')));
    if (s.empty() || s.size() > 15) return std::nullopt;
    int64_t n = 0;
    for (char ch : s) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return std::nullopt;
        n = n * 16 + d;
    }
    return n;
}

// Maps Qt's socket errors to HttpError; every proxy error, the proxy's own authentication demand
// included, becomes ProxyFailure.
HttpError toHttpError(QAbstractSocket::SocketError e) {
    using E = QAbstractSocket;
    switch (e) {
        case E::ConnectionRefusedError:
            return HttpError::ConnectionRefused;
        case E::HostNotFoundError:
            return HttpError::HostNotFound;
        case E::RemoteHostClosedError:
            return HttpError::ConnectionLost;
        case E::SocketTimeoutError:
            return HttpError::Timeout;
        case E::SslHandshakeFailedError:
        case E::SslInternalError:
        case E::SslInvalidUserDataError:
            return HttpError::TlsFailure;
        case E::ProxyConnectionRefusedError:
        case E::ProxyConnectionClosedError:
        case E::ProxyNotFoundError:
        case E::ProxyProtocolError:
        case E::ProxyConnectionTimeoutError:
        case E::ProxyAuthenticationRequiredError:
            return HttpError::ProxyFailure;
        default:
            return HttpError::Other;
    }
}

}  // namespace

struct QtHttpTransport::Impl {
    // Connecting, then TunnelHead (CONNECT through a proxy for https), Encrypting, Head (the
    // server's answer head) and Body.
    enum class Phase { Connecting, TunnelHead, Encrypting, Head, Body };
    // None: no body. Length: Content-Length. Chunked: chunked coding. Close: the body runs until
    // the peer closes.
    enum class Framing { None, Length, Chunked, Close };
    // Chunked body states: a size line, its data, the CRLF ending the data, then trailer lines
    // after the zero-size chunk.
    enum class Chunk { Size, Data, DataEnd, Trailer };

    HttpLimits limits;
    HttpTransportClient* client = nullptr;
    HttpRequest request;
    Target target;
    bool viaProxy = false;
    QPointer<QTcpSocket> sock;
    // Lets proxyChallenge get a shared pointer for connectNow without one being passed down.
    std::weak_ptr<Impl> selfRef;
    // Deleted later: the last reference may go inside one of their own signals.
    QTimer* phaseTimer = new QTimer();  // connection, then the answer's head
    QTimer* idleTimer = new QTimer();
    QTimer* rateTimer = new QTimer();
    QTimer* totalTimer = new QTimer();
    // Slots of this transport running now: inside one, the socket may only be deleted later.
    int depth = 0;
    // Bumped whenever the request under way is dropped, ended or sent anew.
    unsigned generation = 0;

    // Credentials for the proxy: the header sent with the next attempt, and what it was built of.
    std::string proxyAuthorization;
    // Credentials last sent. The same pair offered again counts as giving up, which stops an
    // endless 407 loop.
    std::optional<std::pair<std::string, std::string>> sentCredentials;

    // The answer.
    Phase phase = Phase::Connecting;
    std::string head;  // bytes of the head not yet taken as lines
    // Head bytes of this answer: interim 1xx heads and chunk trailers count too, against
    // maxHeadBytes.
    int64_t headBytes = 0;
    bool statusSeen = false;
    int status = 0;
    HttpHeaderList headers;
    bool answer407 = false;  // a 407 given up on: read as the answer
    Framing framing = Framing::None;
    // Bytes still due in the Content-Length body or in the current chunk.
    int64_t remaining = 0;
    int64_t total = -1;
    Chunk chunk = Chunk::Size;
    std::string chunkLine;
    // Bytes counted since the rate timer's last check.
    int64_t windowBytes = 0;

    // Raising depth makes closeSocket defer the socket's deletion, since the last reference may be
    // released inside one of the socket's own slots.
    ~Impl() {
        ++depth;
        closeSocket();
        for (QTimer* t : {phaseTimer, idleTimer, rateTimer, totalTimer}) {
            t->stop();
            t->deleteLater();
        }
    }

    // Marks a slot of this transport as running, so closeSocket knows not to delete the socket at
    // once.
    struct Depth {
        explicit Depth(Impl& d) : d_(d) { ++d_.depth; }
        ~Depth() { --d_.depth; }
        Impl& d_;
    };

    // The request under way is still this one (no drop, end or restart since `gen`).
    bool still(unsigned gen) const { return client && generation == gen; }

    // Leaves totalTimer running: it spans reconnections for proxy credentials and is stopped only
    // by drop.
    void stopTimers() {
        phaseTimer->stop();
        idleTimer->stop();
        rateTimer->stop();
    }
    void closeSocket() {
        if (!sock) return;
        // Disconnecting first keeps abort() from emitting into this transport's slots.
        QObject::disconnect(sock, nullptr, nullptr, nullptr);
        sock->abort();
        if (depth == 0)
            delete sock.data();
        else
            sock->deleteLater();
        sock = nullptr;
    }
    // Forgets the request under way: nothing of it reaches the client any more.
    void drop() {
        // Every guard taken before this now fails, so late signals and the caller's loops stop at
        // once.
        ++generation;
        client = nullptr;
        stopTimers();
        totalTimer->stop();
        closeSocket();
    }
    // Status, headers and client are copied first because drop clears the client, and the callback
    // may start a new request on this same Impl.
    void finish() {
        HttpTransportClient* c = client;
        const int s = status;
        const HttpHeaderList h = headers;
        drop();
        if (c) c->transportFinished(s, h);
    }
    void fail(HttpError error) {
        HttpTransportClient* c = client;
        drop();
        if (c) c->transportFailed(error);
    }

    void resetAnswer() {
        head.clear();
        headBytes = 0;
        statusSeen = false;
        status = 0;
        headers.clear();
        framing = Framing::None;
        remaining = 0;
        total = -1;
        chunk = Chunk::Size;
        chunkLine.clear();
        windowBytes = 0;
    }

    void connectNow(const std::shared_ptr<Impl>& self);
    void onConnected();
    void onEncrypted();
    void onReadable();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError e);
    void sendRequest();
    // Each answers false when the request ended or changed meanwhile.
    bool feed(std::string_view bytes);
    bool feedHead(std::string_view& bytes);
    bool takeHeadLine(const std::string& line);
    bool headDone(std::string_view& rest);
    bool proxyChallenge();
    bool feedBody(std::string_view bytes);
    bool deliver(std::string_view bytes);
};

// Each attempt gets a new socket and a clean answer state. A previous socket is closed first,
// which happens when proxy credentials bring a reconnection.
void QtHttpTransport::Impl::connectNow(const std::shared_ptr<Impl>& self) {
    closeSocket();
    resetAnswer();
    QTcpSocket* s = target.https ? new QSslSocket() : new QTcpSocket();
    // The socket's own proxy handling is turned off; the configured proxy is reached by a plain
    // connection and spoken to in HTTP here.
    s->setProxy(QNetworkProxy::NoProxy);
    // Limits Qt's read buffer to the piece size read at a time, so a slow reader holds back the
    // socket instead of buffering without bound.
    s->setReadBufferSize(kReadPieceBytes);
    sock = s;
    const std::weak_ptr<Impl> w = self;
    // Wraps each handler: it runs only while Impl is alive and a request is under way, and counts
    // as a slot through Depth.
    const auto on = [w](const char* where, auto fn) {
        return [w, where, fn](auto&&... args) {
            guarded(where, [&] {
                if (auto d = w.lock(); d && d->client) {
                    Depth in(*d);
                    fn(*d, args...);
                }
            });
        };
    };
    QObject::connect(s, &QTcpSocket::connected, s,
                     on("QtHttpTransport.connected", [](Impl& d) { d.onConnected(); }));
    QObject::connect(s, &QTcpSocket::readyRead, s,
                     on("QtHttpTransport.readyRead", [](Impl& d) { d.onReadable(); }));
    QObject::connect(s, &QTcpSocket::disconnected, s,
                     on("QtHttpTransport.disconnected", [](Impl& d) { d.onDisconnected(); }));
    QObject::connect(
        s, &QAbstractSocket::errorOccurred, s,
        on("QtHttpTransport.error", [](Impl& d, QAbstractSocket::SocketError e) { d.onError(e); }));
    phase = Phase::Connecting;
    // This limit covers the TCP connection, any tunnel and the TLS handshake, until sendRequest
    // restarts the timer for the answer's head.
    phaseTimer->start(limits.connectTimeoutMs);
    if (viaProxy) {
        s->connectToHost(QString::fromStdString(request.proxyHost), request.proxyPort);
    } else if (target.https) {
        auto* ssl = static_cast<QSslSocket*>(s);
        // The encrypted signal is wired here only for a direct https connection; through a proxy,
        // headDone wires it once the tunnel stands.
        QObject::connect(ssl, &QSslSocket::encrypted, ssl,
                         on("QtHttpTransport.encrypted", [](Impl& d) { d.onEncrypted(); }));
        ssl->connectToHostEncrypted(QString::fromStdString(target.host), target.port);
    } else {
        s->connectToHost(QString::fromStdString(target.host), target.port);
    }
}

void QtHttpTransport::Impl::onConnected() {
    // A direct https connection waits for the encrypted signal instead.
    if (!viaProxy) {
        if (!target.https) sendRequest();
        return;
    }
    // Plain http through the proxy: the request goes to the proxy in absolute form.
    if (!target.https) {
        sendRequest();
        return;
    }
    // https through the proxy: a tunnel first.
    std::string out = "CONNECT " + target.host + ":" + std::to_string(target.port) +
                      " HTTP/1.1\r\nHost: " + target.host + ":" + std::to_string(target.port) +
                      "\r\n";
    if (!proxyAuthorization.empty()) out += "Proxy-Authorization: " + proxyAuthorization + "\r\n";
    out += "\r\n";
    sock->write(out.data(), static_cast<qint64>(out.size()));
    phase = Phase::TunnelHead;
    // The idle limit applies while the proxy answers the CONNECT; phaseTimer keeps counting the
    // connection limit.
    idleTimer->start(limits.idleTimeoutMs);
}

void QtHttpTransport::Impl::onEncrypted() {
    sendRequest();
}

void QtHttpTransport::Impl::sendRequest() {
    // Only plain http through a proxy uses the absolute form; a tunnel carries the origin form
    // like a direct connection.
    const bool absolute = viaProxy && !target.https;
    std::string out = "GET " + (absolute ? target.absolute : target.pathQuery) + " HTTP/1.1\r\n";
    out += "Host: " + target.authority + "\r\n";
    out += "Accept-Encoding: identity\r\n";
    out += "Connection: close\r\n";
    if (absolute && !proxyAuthorization.empty())
        out += "Proxy-Authorization: " + proxyAuthorization + "\r\n";
    out += "\r\n";
    sock->write(out.data(), static_cast<qint64>(out.size()));
    phase = Phase::Head;
    // Clears what the tunnel's head left, so the server's head is parsed fresh and its bytes
    // counted from zero.
    resetAnswer();
    phaseTimer->start(limits.headTimeoutMs);
    idleTimer->start(limits.idleTimeoutMs);
    // Called again after each reconnection for proxy credentials.
    client->transportConnected();
}

void QtHttpTransport::Impl::onReadable() {
    const unsigned gen = generation;
    // Stops as soon as a client callback dropped or restarted the request, or the socket went
    // away.
    while (still(gen) && sock && sock->bytesAvailable() > 0) {
        const QByteArray piece = sock->read(kReadPieceBytes);
        if (piece.isEmpty()) break;
        // Each piece restarts the idle limit and adds to the rate window.
        idleTimer->start(limits.idleTimeoutMs);
        windowBytes += piece.size();
        if (!feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size()))))
            return;
    }
}

void QtHttpTransport::Impl::onDisconnected() {
    const unsigned gen = generation;
    // Reads what was still buffered first, so a body framed by the close arrives whole before the
    // end is judged.
    onReadable();
    if (!still(gen)) return;
    if (phase == Phase::Body && framing == Framing::Close)
        finish();
    else
        fail(viaProxy && phase != Phase::Head && phase != Phase::Body ? HttpError::ProxyFailure
                                                                      : HttpError::ConnectionLost);
}

void QtHttpTransport::Impl::onError(QAbstractSocket::SocketError e) {
    // A closed connection ends through disconnected, after the data still buffered.
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    fail(toHttpError(e));
}

bool QtHttpTransport::Impl::feed(std::string_view bytes) {
    // Bytes left after the head's blank line fall through to the body in the same call.
    if (phase == Phase::TunnelHead || phase == Phase::Head) {
        if (!feedHead(bytes)) return false;
        if (bytes.empty()) return true;
    }
    if (phase == Phase::Body) return feedBody(bytes);
    return true;
}

bool QtHttpTransport::Impl::feedHead(std::string_view& bytes) {
    const unsigned gen = generation;
    while (!bytes.empty()) {
        // Takes at most up to the end of the next line, so the rest stays for the body.
        const auto nl = bytes.find('\n');
        const std::size_t n = nl == std::string_view::npos ? bytes.size() : nl + 1;
        head.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        headBytes += static_cast<int64_t>(n);
        if (!statusSeen) {
            static constexpr std::string_view kPrefix = "HTTP/";
            const std::size_t k = std::min(head.size(), kPrefix.size());
            // The prefix is checked as bytes arrive: a peer not sending "HTTP/" fails at its first
            // wrong byte, without waiting for a newline.
            if (head.compare(0, k, kPrefix.substr(0, k)) != 0) {
                fail(HttpError::ProtocolFailure);
                return false;
            }
        }
        if (headBytes > limits.maxHeadBytes) {
            fail(HttpError::TooLarge);
            return false;
        }
        // Waits for the rest of a line split across reads.
        if (head.empty() || head.back() != '\n') continue;
        std::string line = head;
        head.clear();
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A non-empty line, or any line before the status line, is a head line. An empty line
        // after the status ends the head.
        if (!line.empty() || !statusSeen) {
            if (!takeHeadLine(line)) return false;
            continue;
        }
        if (!headDone(bytes)) return false;
        // Returns to feed with the remaining bytes once the body starts. After a tunnel's 200 the
        // bytes were cleared and the loop ends.
        if (!still(gen) || phase == Phase::Body) return still(gen);
        // An interim answer: the next head follows.
    }
    return true;
}

bool QtHttpTransport::Impl::takeHeadLine(const std::string& line) {
    if (!statusSeen) {
        // "HTTP/1.x NNN reason"
        const bool ok = line.size() >= 12 && line.compare(0, 7, "HTTP/1.") == 0 && line[8] == ' ' &&
                        std::all_of(line.begin() + 9, line.begin() + 12,
                                    [](char c) { return c >= '0' && c <= '9'; }) &&
                        (line.size() == 12 || line[12] == ' ');
        // A status below 100 is no answer HTTP knows.
        if (!ok || line[9] == '0') {
            fail(HttpError::ProtocolFailure);
            return false;
        }
        status = std::stoi(line.substr(9, 3));
        statusSeen = true;
        return true;
    }
    // A line that starts with a space or tab continues the previous header's value, joined with
    // one space.
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
        headers.back().second += " " + trimmed(line);
        return true;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        fail(HttpError::ProtocolFailure);
        return false;
    }
    headers.emplace_back(trimmed(std::string_view(line).substr(0, colon)),
                         trimmed(std::string_view(line).substr(colon + 1)));
    return true;
}

bool QtHttpTransport::Impl::headDone(std::string_view& rest) {
    // A 1xx answer is dropped and the next head is read; its bytes keep counting toward the limit.
    if (status >= 100 && status < 200) {
        const int64_t used = headBytes;
        resetAnswer();
        headBytes = used;  // interim heads count toward the limit
        return true;
    }
    if (phase == Phase::TunnelHead) {
        // The first 407 from the tunnel asks for credentials. One given up on becomes the answer,
        // reported as finished with status 407.
        if (status == 407 && !answer407) return proxyChallenge();
        if (status == 407) {
            finish();
            return false;
        }
        if (status != 200) {
            fail(HttpError::ProxyFailure);
            return false;
        }
        auto* ssl = static_cast<QSslSocket*>(sock.data());
        phase = Phase::Encrypting;
        // Bytes after the tunnel's head are dropped; from here the socket carries TLS.
        rest = {};
        // Bound to the current generation, so a handshake finishing after a drop or restart is
        // ignored.
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, [w = selfRef, g = generation] {
            guarded("QtHttpTransport.encrypted", [&] {
                if (auto d = w.lock(); d && d->still(g)) {
                    Depth in(*d);
                    d->onEncrypted();
                }
            });
        });
        // The certificate is checked against the target host, not the proxy.
        ssl->setPeerVerifyName(QString::fromStdString(target.host));
        ssl->startClientEncryption();
        return true;
    }
    if (status == 407 && viaProxy && !answer407) return proxyChallenge();

    // Without chunked coding or a length, the body runs until the connection closes.
    framing = Framing::Close;
    std::optional<int64_t> length;
    for (const auto& [name, value] : headers) {
        if (sameName(name, "Transfer-Encoding")) {
            const std::string v = trimmed(value);
            const auto comma = v.rfind(',');
            // Only the last transfer coding decides, so "gzip, chunked" is read as chunked
            // framing.
            if (sameName(trimmed(comma == std::string::npos ? v : v.substr(comma + 1)), "chunked"))
                framing = Framing::Chunked;
        } else if (sameName(name, "Content-Length")) {
            const auto n = parseLength(trimmed(value));
            // A malformed Content-Length, or two that disagree, fails the request.
            if (!n || (length && *length != *n)) {
                fail(HttpError::ProtocolFailure);
                return false;
            }
            length = n;
        }
    }
    // Chunked framing takes precedence over Content-Length.
    if (framing != Framing::Chunked && length) {
        framing = Framing::Length;
        remaining = *length;
        total = *length;
    }
    if (status == 204 || status == 304) framing = Framing::None;
    phase = Phase::Body;
    phaseTimer->stop();
    // The bytes onReadable already counted are replaced by only the body bytes left in this piece,
    // so the first window measures body bytes.
    windowBytes = static_cast<int64_t>(rest.size());
    rateTimer->start(limits.rateWindowMs);
    // A 204, a 304 or a zero length has no body: the answer is complete at once.
    if (framing == Framing::None || (framing == Framing::Length && remaining == 0)) {
        finish();
        return false;
    }
    return true;
}

// A 407 from the configured proxy: asks the client once per attempt; new credentials are sent on a
// new connection, otherwise the 407 is the answer.
bool QtHttpTransport::Impl::proxyChallenge() {
    const unsigned gen = generation;
    const std::optional<Challenge> challenge = chooseChallenge(headers);
    std::string user, password;
    // Without a usable challenge the client is not asked, and the 407 becomes the answer.
    const bool answered = challenge && client->transportProxyAuthentication(
                                           request.proxyHost, request.proxyPort,
                                           challenge->param("realm"), headers, user, password);
    // The client may have aborted or restarted during the callback.
    if (!still(gen)) return false;
    const auto credentials = std::make_pair(user, password);
    if (answered && sentCredentials != credentials) {
        sentCredentials = credentials;
        proxyAuthorization =
            target.https ? authorization(*challenge, user, password, "CONNECT",
                                         target.host + ":" + std::to_string(target.port))
                         : authorization(*challenge, user, password, "GET", target.absolute);
        ++generation;  // the old connection's bytes are not read any more
        stopTimers();
        if (auto self = selfRef.lock()) connectNow(self);
        // False stops the caller from reading any more of the old socket, which connectNow has
        // closed.
        return false;
    }
    answer407 = true;
    if (phase == Phase::TunnelHead) {
        finish();
        return false;
    }
    std::string_view none;
    // Reruns headDone with answer407 set, so the 407's own body is framed and delivered as the
    // final answer.
    return headDone(none) && still(gen);
}

bool QtHttpTransport::Impl::feedBody(std::string_view bytes) {
    switch (framing) {
        case Framing::None:
            return true;
        case Framing::Close:
            return deliver(bytes);
        case Framing::Length: {
            // Bytes past the announced length are not delivered.
            const auto n = static_cast<std::size_t>(
                std::min<int64_t>(remaining, static_cast<int64_t>(bytes.size())));
            if (!deliver(bytes.substr(0, n))) return false;
            remaining -= static_cast<int64_t>(n);
            if (remaining == 0) {
                finish();
                return false;
            }
            return true;
        }
        case Framing::Chunked:
            break;
    }
    // Example: "5\r\nhello\r\n0\r\n\r\n" reads size 5, delivers "hello", takes the empty line
    // after the data, reads size 0, then ends at the blank line that closes the trailer.
    while (!bytes.empty()) {
        if (chunk == Chunk::Data) {
            const auto n = static_cast<std::size_t>(
                std::min<int64_t>(remaining, static_cast<int64_t>(bytes.size())));
            if (!deliver(bytes.substr(0, n))) return false;
            bytes.remove_prefix(n);
            remaining -= static_cast<int64_t>(n);
            if (remaining == 0) chunk = Chunk::DataEnd;
            continue;
        }
        const auto nl = bytes.find('\n');
        const std::size_t n = nl == std::string_view::npos ? bytes.size() : nl + 1;
        chunkLine.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (chunk == Chunk::Trailer) {
            // Trailer lines count against the head limit; size and data-end lines are held to
            // kMaxChunkLine.
            headBytes += static_cast<int64_t>(n);
            if (headBytes > limits.maxHeadBytes) {
                fail(HttpError::TooLarge);
                return false;
            }
        } else if (chunkLine.size() > kMaxChunkLine) {
            fail(HttpError::ProtocolFailure);
            return false;
        }
        if (chunkLine.back() != '\n') continue;
        std::string line = chunkLine;
        chunkLine.clear();
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only an empty line may follow a chunk's data.
        if (chunk == Chunk::DataEnd) {
            if (!line.empty()) {
                fail(HttpError::ProtocolFailure);
                return false;
            }
            chunk = Chunk::Size;
        } else if (chunk == Chunk::Size) {
            const auto size = parseChunkSize(line);
            if (!size) {
                fail(HttpError::ProtocolFailure);
                return false;
            }
            remaining = *size;
            chunk = *size == 0 ? Chunk::Trailer : Chunk::Data;
        } else if (line.empty()) {
            finish();
            return false;
        }
    }
    return true;
}

// Empty pieces are not passed on. The result says whether the client's callback left this request
// in place.
bool QtHttpTransport::Impl::deliver(std::string_view bytes) {
    if (bytes.empty()) return true;
    const unsigned gen = generation;
    client->transportData(bytes, total);
    return still(gen);
}

QtHttpTransport::QtHttpTransport() : QtHttpTransport(HttpLimits{}) {}

QtHttpTransport::QtHttpTransport(const HttpLimits& limits) : d_(std::make_shared<Impl>()) {
    d_->limits = limits;
    // A weak self reference, used by proxyChallenge to reconnect.
    d_->selfRef = d_;
    // The rate timer is left repeating, so it checks each window in turn while the body lasts.
    for (QTimer* t : {d_->phaseTimer, d_->idleTimer, d_->totalTimer})
        t->setSingleShot(true);
    const std::weak_ptr<Impl> w = d_;
    const auto timeout = [w] {
        guarded("QtHttpTransport.timeout", [&] {
            if (auto d = w.lock(); d && d->client) {
                Impl::Depth in(*d);
                d->fail(HttpError::Timeout);
            }
        });
    };
    QObject::connect(d_->phaseTimer, &QTimer::timeout, d_->phaseTimer, timeout);
    QObject::connect(d_->idleTimer, &QTimer::timeout, d_->idleTimer, timeout);
    QObject::connect(d_->totalTimer, &QTimer::timeout, d_->totalTimer, timeout);
    QObject::connect(d_->rateTimer, &QTimer::timeout, d_->rateTimer, [w] {
        guarded("QtHttpTransport.rate", [&] {
            if (auto d = w.lock(); d && d->client) {
                Impl::Depth in(*d);
                // Example with the defaults: fewer than 1024 bytes in a 60-second window ends the
                // request as too slow; otherwise the count starts over.
                if (d->windowBytes < d->limits.minBytesPerWindow)
                    d->fail(HttpError::Timeout);
                else
                    d->windowBytes = 0;
            }
        });
    });
}

QtHttpTransport::~QtHttpTransport() {
    // Nothing reaches the client once the transport is gone; Impl itself may live until a running
    // slot releases it.
    d_->drop();
}

void QtHttpTransport::abort() {
    d_->drop();
}

void QtHttpTransport::start(const HttpRequest& request, HttpTransportClient& client) {
    // Ends any earlier request first, so its signals and timers no longer reach a client.
    d_->drop();
    const auto target = parseTarget(request.url);
    d_->client = &client;
    d_->request = request;
    d_->viaProxy = !request.proxyHost.empty();
    d_->proxyAuthorization.clear();
    d_->sentCredentials.reset();
    d_->answer407 = false;
    if (!target) {
        // The socket checks addresses first; this stays a failure reported later, never at once.
        const std::weak_ptr<Impl> w = d_;
        // Posted on the event loop with the new generation, so start returns first, and an abort
        // or a newer start cancels the report.
        QTimer::singleShot(0, d_->totalTimer, [w, g = d_->generation] {
            guarded("QtHttpTransport.start", [&] {
                if (auto d = w.lock(); d && d->still(g)) d->fail(HttpError::InvalidUrl);
            });
        });
        return;
    }
    d_->target = *target;
    // The total limit starts once, before the first connection, and spans any reconnections.
    d_->totalTimer->start(d_->limits.totalTimeoutMs);
    d_->connectNow(d_);
}

}  // namespace pf
