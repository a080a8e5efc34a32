#include "platform/secrets/KeychainSecretStoreModule.h"

#include "platform/secrets/KeychainSecretStore.h"

pf::SecretStore* pfMakeKeychainSecretStore(pf::UnhandledHandler report) {
    // The module keeps a copy of the layer's core of its own: what it catches goes to the
    // program's handler.
    pf::setUnhandledHandler(report);
    return new pf::KeychainSecretStore();
}
