#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace svtest {

// A real squid on 127.0.0.1 for the tests: started in its own folder with a minimal configuration
// that demands Basic or Digest credentials for one user and allows requests to loopback origins.
// The constructor waits until squid accepts connections and throws std::runtime_error with the
// reason when squid or its helpers are missing or it does not start. The destructor stops it and
// removes the folder.
class SquidProxy {
public:
    enum class Scheme { Basic, Digest };

    SquidProxy(Scheme scheme, std::string realm, std::string user, std::string password);
    ~SquidProxy();
    SquidProxy(const SquidProxy&) = delete;
    SquidProxy& operator=(const SquidProxy&) = delete;

    uint16_t port() const;
    // squid's access log so far (one line per request, with its result such as TCP_DENIED/407).
    std::string accessLog() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace svtest
