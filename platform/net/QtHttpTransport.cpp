#include "platform/net/QtHttpTransport.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "platform/core/Exception.h"

namespace pf {

namespace {

HttpHeaderList headerList(const QNetworkReply* reply) {
    HttpHeaderList out;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        out.emplace_back(name.toStdString(), value.toStdString());
    return out;
}

int64_t announcedLength(const QNetworkReply* reply) {
    const QVariant v = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
}

// Qt reports HTTP error statuses as reply errors; these ones still mean a whole answer arrived.
bool isHttpLevel(QNetworkReply::NetworkError e, int status) {
    using E = QNetworkReply;
    switch (e) {
        case E::NoError:
        case E::ContentAccessDenied:
        case E::ContentOperationNotPermittedError:
        case E::ContentNotFoundError:
        case E::AuthenticationRequiredError:
        case E::ContentReSendError:
        case E::ContentConflictError:
        case E::ContentGoneError:
        case E::UnknownContentError:
        case E::ProtocolInvalidOperationError:
        case E::InternalServerError:
        case E::OperationNotImplementedError:
        case E::ServiceUnavailableError:
        case E::UnknownServerError:
            return true;
        case E::ProxyAuthenticationRequiredError:
            return status == 407;
        default:
            return false;
    }
}

HttpError toHttpError(QNetworkReply::NetworkError e) {
    using E = QNetworkReply;
    switch (e) {
        case E::ConnectionRefusedError:
            return HttpError::ConnectionRefused;
        case E::HostNotFoundError:
            return HttpError::HostNotFound;
        case E::RemoteHostClosedError:
            return HttpError::ConnectionLost;
        case E::TimeoutError:
            return HttpError::Timeout;
        case E::SslHandshakeFailedError:
            return HttpError::TlsFailure;
        case E::ProxyConnectionRefusedError:
        case E::ProxyConnectionClosedError:
        case E::ProxyNotFoundError:
        case E::ProxyTimeoutError:
        case E::ProxyAuthenticationRequiredError:
            return HttpError::ProxyFailure;
        case E::ProtocolUnknownError:
        case E::ProtocolFailure:
            return HttpError::ProtocolFailure;
        default:
            return HttpError::Other;
    }
}

}  // namespace

struct QtHttpTransport::Impl {
    QPointer<QNetworkAccessManager> nam;
    QPointer<QNetworkReply> reply;
    HttpTransportClient* client = nullptr;
    // Slots of this transport running now: inside one, Qt objects may only be deleted later.
    int depth = 0;

    struct Depth {
        explicit Depth(Impl& d) : d_(d) { ++d_.depth; }
        ~Depth() { --d_.depth; }
        Impl& d_;
    };

    // Forgets the request under way: no signal of it reaches the client any more. The manager
    // goes at once when possible, so that its thread and connections end with it.
    void drop() {
        client = nullptr;
        if (reply) {
            QObject::disconnect(reply, nullptr, nullptr, nullptr);
            reply->abort();
        }
        if (nam) QObject::disconnect(nam, nullptr, nullptr, nullptr);
        release();
    }
    void release() {
        if (depth == 0) {
            delete reply.data();
            delete nam.data();
        } else {
            if (reply) reply->deleteLater();
            if (nam) nam->deleteLater();
        }
        reply = nullptr;
        nam = nullptr;
    }
    bool current(const QNetworkReply* r) const { return client && reply == r; }

    void onReadyRead(QNetworkReply* r);
    void onFinished(QNetworkReply* r);
    void onProxyAuthentication(QNetworkReply* r, const QNetworkProxy& proxy, QAuthenticator* auth);
};

void QtHttpTransport::Impl::onReadyRead(QNetworkReply* r) {
    if (!current(r)) return;
    const QByteArray bytes = r->readAll();
    if (bytes.isEmpty()) return;
    client->transportData(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          announcedLength(r));
}

void QtHttpTransport::Impl::onFinished(QNetworkReply* r) {
    onReadyRead(r);
    if (!current(r)) return;
    const QVariant statusAttr = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    const QNetworkReply::NetworkError err = r->error();
    const HttpHeaderList headers = headerList(r);
    HttpTransportClient* c = client;
    // Forget the request before telling the client, which may start the next one.
    client = nullptr;
    QObject::disconnect(r, nullptr, nullptr, nullptr);
    if (nam) QObject::disconnect(nam, nullptr, nullptr, nullptr);
    release();
    if (status > 0 && isHttpLevel(err, status))
        c->transportFinished(status, headers);
    else
        c->transportFailed(toHttpError(err));
}

void QtHttpTransport::Impl::onProxyAuthentication(QNetworkReply* r, const QNetworkProxy& proxy,
                                                  QAuthenticator* auth) {
    if (!current(r)) return;
    std::string user, password;
    const bool answer = client->transportProxyAuthentication(
        proxy.hostName().toStdString(), proxy.port(), auth->realm().toStdString(), headerList(r),
        user, password);
    if (!answer || !current(r)) return;
    auth->setUser(QString::fromStdString(user));
    auth->setPassword(QString::fromStdString(password));
}

QtHttpTransport::QtHttpTransport() : d_(std::make_shared<Impl>()) {}

QtHttpTransport::~QtHttpTransport() {
    d_->drop();
}

void QtHttpTransport::abort() {
    d_->drop();
}

void QtHttpTransport::start(const HttpRequest& request, HttpTransportClient& client) {
    d_->drop();
    auto* nam = new QNetworkAccessManager();
    nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    if (request.proxyHost.empty())
        nam->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy,
                                    QString::fromStdString(request.proxyHost), request.proxyPort));

    QNetworkRequest req(QUrl(QString::fromStdString(request.url), QUrl::StrictMode));
    req.setRawHeader("Accept-Encoding", "identity");
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply* r = nam->get(req);
    d_->nam = nam;
    d_->reply = r;
    d_->client = &client;

    // The slots hold the state alive while they run: a client may destroy the transport.
    const std::weak_ptr<Impl> w = d_;
    QObject::connect(r, &QNetworkReply::requestSent, r, [w, r] {
        guarded("QtHttpTransport.requestSent", [&] {
            if (auto d = w.lock(); d && d->current(r)) {
                Impl::Depth in(*d);
                d->client->transportConnected();
            }
        });
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [w, r] {
        guarded("QtHttpTransport.readyRead", [&] {
            if (auto d = w.lock()) {
                Impl::Depth in(*d);
                d->onReadyRead(r);
            }
        });
    });
    QObject::connect(r, &QNetworkReply::finished, r, [w, r] {
        guarded("QtHttpTransport.finished", [&] {
            if (auto d = w.lock()) {
                Impl::Depth in(*d);
                d->onFinished(r);
            }
        });
    });
    QObject::connect(nam, &QNetworkAccessManager::proxyAuthenticationRequired, nam,
                     [w, r](const QNetworkProxy& proxy, QAuthenticator* auth) {
                         guarded("QtHttpTransport.proxyAuthenticationRequired", [&] {
                             if (auto d = w.lock()) {
                                 Impl::Depth in(*d);
                                 d->onProxyAuthentication(r, proxy, auth);
                             }
                         });
                     });
}

}  // namespace pf
