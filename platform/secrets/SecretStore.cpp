#include "platform/secrets/SecretStore.h"

#include "platform/secrets/KeychainSecretStore.h"

namespace pf {

namespace {
std::shared_ptr<SecretStore>& installed() {
    static std::shared_ptr<SecretStore> store;
    return store;
}
}  // namespace

void SecretStore::install(std::shared_ptr<SecretStore> store) {
    installed() = std::move(store);
}

SecretStore& SecretStore::current() {
    if (!installed()) installed() = std::make_shared<KeychainSecretStore>();
    return *installed();
}

}  // namespace pf
