#pragma once

#include <memory>

#include "platform/net/HttpTransport.h"

namespace pf {

// The default transport, on Qt's network access. Each request gets a fresh network manager (no
// shared connections, cookies or cached credentials), identity encoding, no redirect following,
// no HTTP/2, an explicit proxy or explicitly none, and certificate verification for https.
class QtHttpTransport : public HttpTransport {
  public:
    QtHttpTransport();
    ~QtHttpTransport() override;

    void start(const HttpRequest& request, HttpTransportClient& client) override;
    void abort() override;

  private:
    struct Impl;
    std::shared_ptr<Impl> d_;
};

}  // namespace pf
