#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace svtest {

// A transport driven by the test: it records the requests started and aborted, and plays a
// request's events on command. Like a real transport it goes silent after abort(), finish() or
// fail(): the commands then do nothing and answer false.
class FakeHttpTransport : public pf::HttpTransport {
public:
    void start(const pf::HttpRequest& request, pf::HttpTransportClient& client) override;
    void abort() override;

    const std::vector<pf::HttpRequest>& started() const { return started_; }
    // Requests aborted while under way.
    int abortCount() const { return aborts_; }
    // A request is under way.
    bool busy() const { return client_ != nullptr; }

    bool connect();
    bool data(const std::string& bytes, int64_t total);
    // A proxy at host:port asks for credentials; answers the client's reply and what it gave.
    bool proxyAuthentication(const std::string& host, uint16_t port, const std::string& realm,
                             std::string* user = nullptr, std::string* password = nullptr);
    bool finish(int status, const pf::HttpHeaderList& headers = {});
    bool fail(pf::HttpError error);

private:
    std::vector<pf::HttpRequest> started_;
    int aborts_ = 0;
    pf::HttpTransportClient* client_ = nullptr;
};

}  // namespace svtest
