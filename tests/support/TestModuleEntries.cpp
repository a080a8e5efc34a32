// The entries of the layer's two modules, for the test module of another build: a transport that
// never answers and a store that holds every secret. A program that took them would show it.
#include "platform/net/QtHttpTransportModule.h"
#include "platform/secrets/KeychainSecretStoreModule.h"

namespace {

class SilentTransport : public pf::HttpTransport {
public:
    void start(const pf::HttpRequest&, pf::HttpTransportClient&) override {}
    void abort() override {}
};

class AnsweringStore : public pf::SecretStore {
public:
    Status read(const pf::String&, const pf::String&, pf::String& secret) override {
        secret = "from another build";
        return Status::Ok;
    }
    Status write(const pf::String&, const pf::String&, const pf::String&) override {
        return Status::Ok;
    }
    Status remove(const pf::String&, const pf::String&) override { return Status::Ok; }
};

}  // namespace

pf::HttpTransport* pfMakeQtHttpTransport(pf::UnhandledHandler) {
    return new SilentTransport();
}

pf::SecretStore* pfMakeKeychainSecretStore(pf::UnhandledHandler) {
    return new AnsweringStore();
}
