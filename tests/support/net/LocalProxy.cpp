/*
 * Implements the loopback forward proxy. The server's newConnection handler passes each socket to
 * accept, which buffers bytes until a full request head parses and records it. It then either
 * answers 407 with a challenge and waits on the same connection for the next head, or switches the
 * connection to forwarding. Forwarding sends CONNECT to tunnel and every other method to forward;
 * both open an upstream socket that is a child of the client socket. The counters and the set of
 * issued Digest nonces live in Impl and are shared by all connections, so a nonce from one
 * connection's challenge is accepted on another.
 */
#include "tests/support/net/LocalProxy.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "tests/support/net/HttpWire.h"

namespace svtest {

namespace {

// Parses `k=v, k="v", ...` after the scheme word.
std::map<std::string, std::string> authParams(const std::string& s) {
    // Keys are lower-cased and values keep their case, so `Username="fan", nc=00000001` gives
    // {"username": "fan", "nc": "00000001"}. A repeated key keeps its last value, and parsing
    // stops at the first pair with no '='.
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    const auto skip = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t'))
            ++i;
    };
    while (true) {
        skip();
        if (i >= s.size()) break;
        const auto eq = s.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = s.substr(i, eq - i);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        i = eq + 1;
        std::string value;
        // Quoted value: a backslash makes the next character literal, and the final ++i steps over
        // the closing quote. Without a closing quote, the value runs to the end of the string.
        if (i < s.size() && s[i] == '"') {
            ++i;
            while (i < s.size() && s[i] != '"') {
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                value += s[i++];
            }
            ++i;
        } else {
            // Unquoted value: it runs to the next comma, and trailing spaces are trimmed.
            while (i < s.size() && s[i] != ',')
                value += s[i++];
            while (!value.empty() && value.back() == ' ')
                value.pop_back();
        }
        for (auto& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out[key] = value;
    }
    return out;
}

}  // namespace

// Per-proxy state shared by every connection's handlers. The counters only grow, and nonces is
// only ever added to in this file.
struct LocalProxy::Impl {
    Scheme scheme;
    std::string realm, user, password;
    QTcpServer server;
    std::vector<ReceivedRequest> requests;
    std::set<std::string> nonces;
    int connections = 0, challenges = 0, credentials = 0, forwarded = 0;
    // Zero or less means an ordinary 407 with a Content-Length. A positive value means a streamed
    // 407 body of this many bytes.
    int64_t endlessChallenge = 0;

    bool authorized(const ReceivedRequest& r) const;
    std::string challenge();
    void accept(QTcpSocket* client);
    void forward(QTcpSocket* client, const ReceivedRequest& r);
    void sendEndlessChallenge(QTcpSocket* client);
    // CONNECT: a raw pipe to host:port once it is reached; answers the upstream socket.
    QTcpSocket* tunnel(QTcpSocket* client, const ReceivedRequest& r);
};

QTcpSocket* LocalProxy::Impl::tunnel(QTcpSocket* client, const ReceivedRequest& r) {
    const auto colon = r.target.rfind(':');
    auto* up = new QTcpSocket(client);
    const QPointer<QTcpSocket> c(client);
    QObject::connect(up, &QTcpSocket::connected, up, [c] {
        const std::string ok = "HTTP/1.1 200 Connection established\r\n\r\n";
        if (c) c->write(ok.data(), static_cast<qint64>(ok.size()));
    });
    QObject::connect(up, &QTcpSocket::readyRead, up, [up, c] {
        if (c) c->write(up->readAll());
    });
    QObject::connect(up, &QTcpSocket::disconnected, client, [c] {
        if (c) c->disconnectFromHost();
    });
    up->connectToHost(QString::fromStdString(r.target.substr(0, colon)),
                      static_cast<quint16>(std::stoi(r.target.substr(colon + 1))));
    return up;
}

// The head is the first piece, followed by 'p' bytes in pieces of at most 64 KiB. For example,
// 150000 gives 65536, 65536 and 18928, then an empty piece, which makes pumpPieces close. Calling
// challenge() here also registers a Digest nonce.
void LocalProxy::Impl::sendEndlessChallenge(QTcpSocket* client) {
    auto head =
        std::make_shared<std::string>(wire::responseHead(407, {},
                                                         {{"Proxy-Authenticate", challenge()},
                                                          {"Content-Type", "text/plain"},
                                                          {"Connection", "close"}}));
    auto left = std::make_shared<int64_t>(endlessChallenge);
    pumpPieces(client, [head, left]() -> std::string {
        // std::exchange leaves the head empty, so the next call moves on to the body.
        if (!head->empty()) return std::exchange(*head, {});
        if (*left <= 0) return {};
        const auto n = std::min<int64_t>(*left, 64 * 1024);
        *left -= n;
        return std::string(static_cast<std::size_t>(n), 'p');
    });
}

// The scheme word is matched ignoring case, and a header without a space fails. Basic compares the
// base64-decoded text with user:password, e.g. "fan:s3cret".
bool LocalProxy::Impl::authorized(const ReceivedRequest& r) const {
    if (scheme == Scheme::None) return true;
    const std::string h = r.header("Proxy-Authorization");
    const auto sp = h.find(' ');
    if (sp == std::string::npos) return false;
    const std::string word = h.substr(0, sp);
    const std::string rest = h.substr(sp + 1);
    if (scheme == Scheme::Basic) {
        if (!wire::equalsNoCase(word, "Basic")) return false;
        const QByteArray plain = QByteArray::fromBase64(QByteArray::fromStdString(rest));
        return plain.toStdString() == user + ":" + password;
    }
    if (!wire::equalsNoCase(word, "Digest")) return false;
    // p is a non-const map, so a missing parameter reads as an empty string and fails the
    // comparisons below. The nonce must be one that challenge() issued. HA2 uses the uri parameter
    // the client sent, not r.target.
    auto p = authParams(rest);
    if (p["username"] != user || p["realm"] != realm || !nonces.count(p["nonce"])) return false;
    if (p["qop"] != "auth" || p["nc"].empty() || p["cnonce"].empty()) return false;
    // An absent algorithm is taken as MD5.
    if (!p["algorithm"].empty() && !wire::equalsNoCase(p["algorithm"], "MD5")) return false;
    const std::string ha1 = wire::md5Hex(user + ":" + realm + ":" + password);
    const std::string ha2 = wire::md5Hex(r.method + ":" + p["uri"]);
    // expected = MD5(HA1:nonce:nc:cnonce:qop:HA2) in lowercase hex. It is compared as a whole
    // string with the client's response.
    const std::string expected = wire::md5Hex(ha1 + ":" + p["nonce"] + ":" + p["nc"] + ":" +
                                              p["cnonce"] + ":" + p["qop"] + ":" + ha2);
    return p["response"] == expected;
}

// Basic carries only the realm. Digest gets a fresh random 64-bit nonce in hex, which is kept in
// nonces so that a later request on any connection can prove it.
std::string LocalProxy::Impl::challenge() {
    if (scheme == Scheme::Basic) return "Basic realm=\"" + realm + "\"";
    const std::string nonce =
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
    nonces.insert(nonce);
    return "Digest realm=\"" + realm + "\", nonce=\"" + nonce + "\", qop=\"auth\", algorithm=MD5";
}

// Per-connection state sits in shared_ptrs captured by the readyRead lambda, so it lives as long
// as that connection. Once forwarding is set, client bytes go to the tunnel if there is one.
// Otherwise they are read and dropped.
void LocalProxy::Impl::accept(QTcpSocket* client) {
    ++connections;
    auto buffer = std::make_shared<std::string>();
    auto forwarding = std::make_shared<bool>(false);
    auto tunnelUp = std::make_shared<QPointer<QTcpSocket>>();
    QObject::connect(
        client, &QTcpSocket::readyRead, client, [this, client, buffer, forwarding, tunnelUp] {
            const QByteArray chunk = client->readAll();
            if (*forwarding) {
                if (*tunnelUp) (*tunnelUp)->write(chunk);
                return;
            }
            buffer->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            // Several heads in one read are handled in order. Each unauthorized head gets its own
            // 407, and the first authorized head ends parsing for this connection.
            while (auto head = wire::takeRequestHead(*buffer)) {
                requests.push_back(*head);
                // Counts every head that carries credentials, whether right or wrong.
                if (head->hasHeader("Proxy-Authorization")) ++credentials;
                if (!authorized(*head)) {
                    ++challenges;
                    if (endlessChallenge > 0) {
                        *forwarding = true;
                        sendEndlessChallenge(client);
                        return;
                    }
                    const std::string body = "credentials required";
                    const std::string resp =
                        wire::responseHead(407, {},
                                           {{"Proxy-Authenticate", challenge()},
                                            {"Content-Type", "text/plain"},
                                            {"Content-Length", std::to_string(body.size())}}) +
                        body;
                    client->write(resp.data(), static_cast<qint64>(resp.size()));
                    // The connection stays open so the client can retry with credentials. The
                    // Content-Length lets it find the end of the 407.
                    continue;
                }
                ++forwarded;
                *forwarding = true;
                if (head->method == "CONNECT")
                    *tunnelUp = tunnel(client, *head);
                else
                    forward(client, *head);
                return;
            }
        });
    // Upstream sockets are children of the client socket, so they are deleted with it.
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}

void LocalProxy::Impl::forward(QTcpSocket* client, const ReceivedRequest& r) {
    const QUrl url(QString::fromStdString(r.target));
    if (r.method != "GET" || !url.isValid() || url.scheme() != "http") {
        const std::string resp = wire::responseHead(501, {}, {{"Content-Length", "0"}});
        client->write(resp.data(), static_cast<qint64>(resp.size()));
        client->disconnectFromHost();
        return;
    }
    auto* up = new QTcpSocket(client);
    std::string out =
        "GET " +
        url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded).toStdString();
    if (out == "GET ") out += "/";
    out += " HTTP/1.1\r\n";
    // Proxy credentials and connection headers are dropped, and "Connection: close" is added, so
    // the origin's close marks the end of the answer.
    for (const auto& [k, v] : r.headers) {
        if (wire::equalsNoCase(k, "Proxy-Authorization") ||
            wire::equalsNoCase(k, "Proxy-Connection") || wire::equalsNoCase(k, "Connection"))
            continue;
        out += k + ": " + v + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    QPointer<QTcpSocket> c(client);
    // The request is written only after the upstream connection is made. out is captured by value.
    QObject::connect(up, &QTcpSocket::connected, up,
                     [up, out] { up->write(out.data(), static_cast<qint64>(out.size())); });
    // Piped with little queued either side, so that an endless answer keeps the proxy small.
    constexpr qint64 kQueued = 256 * 1024;
    // `up` holds at most 64 KiB. pipe moves 64 KiB reads while the client has under 256 KiB
    // queued. The client's bytesWritten re-runs pipe as that queue drains, so with 300 KiB queued
    // nothing moves until writes bring it below the limit.
    up->setReadBufferSize(64 * 1024);
    const auto pipe = [up, c] {
        while (c && up->bytesAvailable() > 0 && c->bytesToWrite() < kQueued)
            c->write(up->read(64 * 1024));
    };
    QObject::connect(up, &QTcpSocket::readyRead, up, pipe);
    QObject::connect(client, &QTcpSocket::bytesWritten, up, pipe);
    // When the origin closes, whatever is left is written without the limit. Then the client is
    // closed, and Qt's disconnectFromHost waits for pending writes first.
    QObject::connect(up, &QTcpSocket::disconnected, client, [c, up] {
        if (!c) return;
        c->write(up->readAll());
        c->disconnectFromHost();
    });
    // A 502 is sent only if upstream ends unconnected for a reason other than the origin closing,
    // such as a refused connection. An origin close is left to the disconnected handler.
    QObject::connect(
        up, &QTcpSocket::errorOccurred, client, [c, up](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError || !c) return;
            if (up->state() != QAbstractSocket::UnconnectedState) return;
            const std::string resp = wire::responseHead(502, {}, {{"Content-Length", "0"}});
            c->write(resp.data(), static_cast<qint64>(resp.size()));
            c->disconnectFromHost();
        });
    // A URI without a port uses 80.
    up->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
}

// Listens on localhost port 0, so the system picks the port. Each signal drains every pending
// connection. If listening fails, the constructor throws.
LocalProxy::LocalProxy(Scheme scheme, std::string realm, std::string user, std::string password)
    : d_(std::make_unique<Impl>()) {
    d_->scheme = scheme;
    d_->realm = std::move(realm);
    d_->user = std::move(user);
    d_->password = std::move(password);
    QObject::connect(&d_->server, &QTcpServer::newConnection, &d_->server, [this] {
        while (QTcpSocket* c = d_->server.nextPendingConnection())
            d_->accept(c);
    });
    if (!d_->server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("LocalProxy: cannot listen");
}

LocalProxy::~LocalProxy() {
    // The listener stops before Impl is destroyed.
    d_->server.close();
}

void LocalProxy::setEndlessChallengeBody(int64_t bytes) {
    // Applies to 407 answers sent after the call.
    d_->endlessChallenge = bytes;
}

uint16_t LocalProxy::port() const {
    return d_->server.serverPort();
}
const std::string& LocalProxy::realm() const {
    return d_->realm;
}
int LocalProxy::connectionCount() const {
    return d_->connections;
}
const std::vector<ReceivedRequest>& LocalProxy::requests() const {
    return d_->requests;
}
int LocalProxy::challengeCount() const {
    return d_->challenges;
}
int LocalProxy::credentialCount() const {
    return d_->credentials;
}
int LocalProxy::forwardedCount() const {
    return d_->forwarded;
}

}  // namespace svtest
