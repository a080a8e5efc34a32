/*
 * A fake transport that holds at most one client pointer. start records the request and binds the
 * client, each test command forwards an event while a client is bound, and abort, finish and fail
 * unbind it.
 */
#include "tests/support/net/FakeHttpTransport.h"

namespace svtest {

void FakeHttpTransport::start(const pf::HttpRequest& request, pf::HttpTransportClient& client) {
    // Starting while busy first aborts the earlier request, which counts toward abortCount.
    if (client_) abort();
    started_.push_back(request);
    client_ = &client;
}

void FakeHttpTransport::abort() {
    // The count rises only when a request was under way; aborting while idle just leaves the
    // transport idle.
    if (client_) ++aborts_;
    client_ = nullptr;
}

bool FakeHttpTransport::connect() {
    if (!client_) return false;
    client_->transportConnected();
    return true;
}

bool FakeHttpTransport::data(const std::string& bytes, int64_t total) {
    if (!client_) return false;
    client_->transportData(bytes, total);
    return true;
}

bool FakeHttpTransport::proxyAuthentication(const std::string& host, uint16_t port,
                                            const std::string& realm, std::string* user,
                                            std::string* password) {
    if (!client_) return false;
    std::string u, p;
    const bool answer = client_->transportProxyAuthentication(
        host, port, realm, {{"Proxy-Authenticate", "Basic realm=\"" + realm + "\""}}, u, p);
    if (user) *user = u;
    if (password) *password = p;
    return answer;
}

bool FakeHttpTransport::finish(int status, const pf::HttpHeaderList& headers) {
    if (!client_) return false;
    pf::HttpTransportClient* c = client_;
    // client_ is cleared before the callback, so a client that starts a new request inside
    // transportFinished keeps its new binding.
    client_ = nullptr;
    c->transportFinished(status, headers);
    return true;
}

bool FakeHttpTransport::fail(pf::HttpError error) {
    if (!client_) return false;
    pf::HttpTransportClient* c = client_;
    client_ = nullptr;
    c->transportFailed(error);
    return true;
}

}  // namespace svtest
