/*
 * Runs a loopback HTTP or HTTPS server for tests on the Qt event loop. The Listener hands each
 * accepted descriptor to Impl::accept, which wraps it in a plain or TLS socket, buffers bytes
 * until a request head parses, records it, and answers once with the reply set for its path (query
 * ignored) or a 404. A reply goes out at once, in timed pieces through sendPieces, or through
 * pumpPieces fed by a generator for chunked, endless or trickled answers. Nothing is accepted or
 * sent unless the event loop runs.
 */
#include "tests/support/net/LocalHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "tests/support/net/HttpWire.h"

namespace svtest {

namespace {

// Overrides incomingConnection to hand the raw descriptor to its Impl instead of QTcpServer's
// default pending queue, so TLS can be set up before any data flows.
class Listener : public QTcpServer {
public:
    explicit Listener(LocalHttpServer::Impl& owner) : owner_(owner) {}

protected:
    void incomingConnection(qintptr handle) override;

private:
    LocalHttpServer::Impl& owner_;
};

// Throws when the file cannot be opened, which makes the TLS constructor fail loudly.
QByteArray readAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path);
    return f.readAll();
}

}  // namespace

// replies is keyed by path without query, requests keeps arrival order, connections counts
// accepted sockets, and the QPointers in open become null once their sockets are deleted.
struct LocalHttpServer::Impl {
    // The listener is the parent of every socket created in accept.
    Listener listener{*this};
    bool tls = false;
    QSslCertificate certificate;
    QSslKey key;
    std::map<std::string, HttpReply> replies;
    std::vector<ReceivedRequest> requests;
    int connections = 0;
    std::vector<QPointer<QTcpSocket>> open;

    void accept(qintptr handle);
    void onReadable(QTcpSocket* sock);
    void answer(QTcpSocket* sock, const HttpReply& reply);
    static void sendPieces(QPointer<QTcpSocket> sock, std::shared_ptr<const HttpReply> reply,
                           std::size_t offset);
};

namespace {
void Listener::incomingConnection(qintptr handle) {
    owner_.accept(handle);
}
}  // namespace

void LocalHttpServer::Impl::accept(qintptr handle) {
    QTcpSocket* sock = nullptr;
    if (tls) {
        auto* s = new QSslSocket(&listener);
        // A descriptor that cannot be adopted is dropped and not counted.
        if (!s->setSocketDescriptor(handle)) {
            delete s;
            return;
        }
        s->setLocalCertificate(certificate);
        s->setPrivateKey(key);
        // VerifyNone means the server asks no certificate of the client.
        s->setPeerVerifyMode(QSslSocket::VerifyNone);
        s->startServerEncryption();
        sock = s;
    } else {
        sock = new QTcpSocket(&listener);
        if (!sock->setSocketDescriptor(handle)) {
            delete sock;
            return;
        }
    }
    ++connections;
    open.emplace_back(sock);
    auto buffer = std::make_shared<std::string>();
    auto answered = std::make_shared<bool>(false);
    // The buffer and the answered flag are per connection, shared through the lambda's captures.
    // sock is the context object, so the connection goes away when the socket is deleted.
    QObject::connect(sock, &QTcpSocket::readyRead, sock, [this, sock, buffer, answered] {
        const QByteArray chunk = sock->readAll();
        // Once a request has been answered, further bytes are read and dropped: one request per
        // connection.
        if (*answered) return;
        buffer->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        auto head = wire::takeRequestHead(*buffer);
        if (!head) return;
        *answered = true;
        requests.push_back(*head);
        std::string path = head->target;
        // The query is stripped before lookup, so "/file?x=1" finds the reply set for "/file".
        if (const auto q = path.find('?'); q != std::string::npos) path.resize(q);
        auto it = replies.find(path);
        HttpReply reply;
        if (it != replies.end()) {
            reply = it->second;
        } else {
            reply.status = 404;
            reply.body = "not found";
        }
        answer(sock, reply);
    });
    // The socket deletes itself after a disconnect, which nulls its entry in open.
    QObject::connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
}

// Writes generator pieces while less than 256 KiB is queued, and closes the connection when a
// piece comes back empty. With a delay it writes one piece per timer tick; with none it runs again
// on bytesWritten.
void pumpPieces(QTcpSocket* socket, std::function<std::string()> next, int delayMs) {
    constexpr qint64 kQueued = 256 * 1024;
    const QPointer<QTcpSocket> sock(socket);
    // The step's own lambda holds only a weak pointer to itself, so it does not own itself. The
    // destroyed connection below holds the strong one.
    auto step = std::make_shared<std::function<void()>>();
    *step = [sock, next = std::move(next), delayMs, weak = std::weak_ptr(step)]() mutable {
        // Stops as soon as the socket is gone or no longer connected.
        if (!sock || sock->state() != QAbstractSocket::ConnectedState) return;
        while (sock->bytesToWrite() < kQueued) {
            const std::string piece = next();
            if (piece.empty()) {
                sock->disconnectFromHost();
                return;
            }
            sock->write(piece.data(), static_cast<qint64>(piece.size()));
            if (delayMs > 0) {
                // The timer runs on the socket's context, so a deleted socket drops the tick. Its
                // lambda holds a strong pointer that keeps the step alive until the tick.
                if (auto s = weak.lock()) QTimer::singleShot(delayMs, sock.data(), [s] { (*s)(); });
                return;
            }
        }
    };
    // The step lives as long as the connection; with no delay it runs again as data drains.
    QObject::connect(socket, &QObject::destroyed, socket, [step] {});
    // Only the zero-delay mode reruns on bytesWritten; the delayed mode is driven by its own
    // timers.
    if (delayMs == 0)
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [weak = std::weak_ptr(step)] {
            if (auto s = weak.lock()) (*s)();
        });
    (*step)();
}

namespace {

// A generator of the whole hostile answer.
std::function<std::string()> hostileAnswer(const HttpReply& reply) {
    // State: the head and how much of it has been sent, a filler counter, the body, then a count
    // of 'e' bytes still to send, and flags for the final chunk and the single size line.
    struct State {
        std::string head;
        std::size_t headAt = 0;
        int64_t filler = 0;
        std::string body;
        int64_t left = 0;
        bool ended = false;
        bool announced = false;
    };
    auto st = std::make_shared<State>();
    HeaderList headers{{"Connection", "close"}};
    if (reply.chunked) headers.emplace_back("Transfer-Encoding", "chunked");
    headers.insert(headers.end(), reply.headers.begin(), reply.headers.end());
    st->head = wire::responseHead(reply.status, reply.reason, headers);
    // The head's last two bytes are dropped, the CRLF of the blank line, and endless filler
    // headers follow it.
    if (reply.endlessHead) st->head.resize(st->head.size() - 2);  // the blank line never comes
    st->body = reply.body;
    st->left = reply.endlessBody;
    // With trickling, each call returns one head byte, and pumpPieces waits headByteDelayMs
    // between calls.
    const bool trickle = reply.headByteDelayMs > 0, endlessHead = reply.endlessHead;
    const bool chunked = reply.chunked, oneChunk = reply.oneChunk;
    return [st, trickle, endlessHead, chunked, oneChunk]() -> std::string {
        if (st->headAt < st->head.size()) {
            const std::size_t n = trickle ? 1 : st->head.size() - st->headAt;
            std::string out = st->head.substr(st->headAt, n);
            st->headAt += n;
            return out;
        }
        if (endlessHead)
            return "X-Filler-" + std::to_string(st->filler++) + ": " + std::string(1000, 'h') +
                   "\r\n";
        std::string piece;
        // oneChunk sends one size line for body plus endless bytes (body 10, endlessBody 32 gives
        // "2a\r\n"), then unframed data, then "\r\n0\r\n\r\n" to close the chunk and end the body.
        if (oneChunk && !st->announced) {
            st->announced = true;
            char size[32];
            std::snprintf(size, sizeof size, "%llx\r\n",
                          static_cast<unsigned long long>(st->body.size() + st->left));
            return size;
        }
        if (!st->body.empty()) {
            piece.swap(st->body);
        } else if (st->left > 0) {
            // The endless part goes out in pieces of at most 64 KiB of 'e' until the count reaches
            // zero.
            piece.assign(static_cast<std::size_t>(std::min<int64_t>(st->left, 64 * 1024)), 'e');
            st->left -= static_cast<int64_t>(piece.size());
        } else if (chunked && !st->ended) {
            st->ended = true;
            return oneChunk ? "\r\n0\r\n\r\n" : "0\r\n\r\n";
        } else {
            // The empty string tells pumpPieces to close the connection.
            return {};
        }
        if (!chunked || oneChunk) return piece;
        char size[32];
        // Each piece is framed as its own chunk: "hello" gives "5\r\nhello\r\n".
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        return size + piece + "\r\n";
    };
}

}  // namespace

void LocalHttpServer::Impl::answer(QTcpSocket* sock, const HttpReply& reply) {
    // A silent reply records the request but sends nothing; the connection stays open until the
    // client closes it or the server is destroyed.
    if (reply.silent) return;
    // Raw bytes go out verbatim, then the connection closes.
    if (!reply.raw.empty()) {
        sock->write(reply.raw.data(), static_cast<qint64>(reply.raw.size()));
        sock->disconnectFromHost();
        return;
    }
    // Any of these options sends the reply through the generator, with headByteDelayMs as the
    // pump's delay.
    if (reply.chunked || reply.endlessBody > 0 || reply.endlessHead || reply.headByteDelayMs > 0) {
        pumpPieces(sock, hostileAnswer(reply), reply.headByteDelayMs);
        return;
    }
    HeaderList headers;
    // Content-Length is always the full body size, even when cutAfter sends fewer bytes.
    if (reply.sendLength) headers.emplace_back("Content-Length", std::to_string(reply.body.size()));
    headers.emplace_back("Connection", "close");
    headers.insert(headers.end(), reply.headers.begin(), reply.headers.end());
    const std::string head = wire::responseHead(reply.status, reply.reason, headers);
    sock->write(head.data(), static_cast<qint64>(head.size()));
    sendPieces(QPointer<QTcpSocket>(sock), std::make_shared<const HttpReply>(reply), 0);
}

void LocalHttpServer::Impl::sendPieces(QPointer<QTcpSocket> sock,
                                       std::shared_ptr<const HttpReply> reply, std::size_t offset) {
    if (!sock) return;
    const std::size_t size = reply->body.size();
    // A negative cutAfter sends the whole body. Body 100, cutAfter 30 and pieceSize 10 write 10,
    // 20, then 30 bytes in total and then disconnect.
    const std::size_t limit =
        reply->cutAfter >= 0 ? std::min(size, static_cast<std::size_t>(reply->cutAfter)) : size;
    std::size_t n = limit - offset;
    // A pieceSize of zero or less sends everything up to the limit in one write.
    if (reply->pieceSize > 0) n = std::min(n, static_cast<std::size_t>(reply->pieceSize));
    if (n > 0) sock->write(reply->body.data() + offset, static_cast<qint64>(n));
    offset += n;
    if (offset >= limit) {
        sock->disconnectFromHost();
        return;
    }
    // The next piece waits pieceDelayMs on the socket's context, so a deleted socket ends the
    // sequence.
    QTimer::singleShot(reply->pieceDelayMs, sock.data(),
                       [sock, reply, offset] { sendPieces(sock, reply, offset); });
}

// Certificate and key paths come from the compile-time TLS folder.
LocalHttpServer::Tls LocalHttpServer::testTls() {
    return {SV_TEST_TLS_DIR "/localhost-cert.pem", SV_TEST_TLS_DIR "/localhost-key.pem"};
}

LocalHttpServer::LocalHttpServer() : d_(std::make_unique<Impl>()) {
    // Port 0 lets the system choose a free port, which port() then reports.
    if (!d_->listener.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("LocalHttpServer: cannot listen");
}

LocalHttpServer::LocalHttpServer(const Tls& tls) : d_(std::make_unique<Impl>()) {
    d_->tls = true;
    d_->certificate = QSslCertificate(readAll(tls.certificatePemFile), QSsl::Pem);
    // The key is read as PEM RSA; a null certificate or key throws before listening.
    d_->key = QSslKey(readAll(tls.keyPemFile), QSsl::Rsa, QSsl::Pem);
    if (d_->certificate.isNull() || d_->key.isNull())
        throw std::runtime_error("LocalHttpServer: bad certificate or key");
    if (!d_->listener.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("LocalHttpServer: cannot listen");
}

// Closes the listener, then aborts every socket still alive so no client waits on a silent reply.
LocalHttpServer::~LocalHttpServer() {
    d_->listener.close();
    for (auto& s : d_->open)
        if (s) s->abort();
}

uint16_t LocalHttpServer::port() const {
    return d_->listener.serverPort();
}

std::string LocalHttpServer::hostAndPort() const {
    return "127.0.0.1:" + std::to_string(port());
}

std::string LocalHttpServer::url(const std::string& path) const {
    return (d_->tls ? "https://" : "http://") + hostAndPort() + path;
}

void LocalHttpServer::setReply(const std::string& path, HttpReply reply) {
    // Setting a path again replaces its earlier reply; paths are matched without query.
    d_->replies[path] = std::move(reply);
}

int LocalHttpServer::connectionCount() const {
    return d_->connections;
}

const std::vector<ReceivedRequest>& LocalHttpServer::requests() const {
    return d_->requests;
}

int LocalHttpServer::requestCount(const std::string& path) const {
    // Requests are counted by path with the query stripped, as in the lookup.
    return static_cast<int>(
        std::count_if(d_->requests.begin(), d_->requests.end(), [&](const auto& r) {
            std::string p = r.target;
            if (const auto q = p.find('?'); q != std::string::npos) p.resize(q);
            return p == path;
        }));
}

int LocalHttpServer::openConnections() const {
    // Counts only sockets that still exist and are still connected.
    return static_cast<int>(std::count_if(d_->open.begin(), d_->open.end(), [](const auto& s) {
        return s && s->state() == QAbstractSocket::ConnectedState;
    }));
}

std::string LocalHttpServer::patternBody(std::size_t n) {
    // Each byte is the digit of its index mod 10: n = 12 gives "012345678901".
    std::string s(n, '0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('0' + i % 10);
    return s;
}

}  // namespace svtest
