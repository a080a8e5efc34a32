// The store current() answers: the one installed, else the desktop's, from its module.
#include <memory>
#include <utility>

#include "platform/core/Exception.h"
#include "platform/io/PlatformModule.h"
#include "platform/secrets/SecretStore.h"

namespace pf {

namespace {

// entry must match the exported function name in KeychainSecretStoreModule.h, or make finds
// nothing.
struct StoreModule {
    const char* file = PF_KEYCHAIN_MODULE;
    const char* entry = "pfMakeKeychainSecretStore";
};
constexpr StoreModule kStoreModule;

// Where the desktop store's module is missing: no store answers.
class AbsentSecretStore : public SecretStore {
public:
    // The inherited start calls use these, so the Within calls answer Unavailable at once too.
    Status read(const String&, const String&, String&) override { return Status::Unavailable; }
    Status write(const String&, const String&, const String&) override {
        return Status::Unavailable;
    }
    Status remove(const String&, const String&) override { return Status::Unavailable; }
};

// Empty until install or the first current().
std::shared_ptr<SecretStore>& installed() {
    static std::shared_ptr<SecretStore> store;
    return store;
}

std::shared_ptr<SecretStore> desktopStore() {
    if (SecretStore* store =
            PlatformModule::make<SecretStore>(kStoreModule.file, kStoreModule.entry))
        return std::shared_ptr<SecretStore>(store);
    return std::make_shared<AbsentSecretStore>();
}

}  // namespace

void SecretStore::install(std::shared_ptr<SecretStore> store) {
    installed() = std::move(store);
}

SecretStore& SecretStore::current() {
    // Loaded once and kept; after install(nullptr) the next call loads the desktop store again.
    if (!installed()) installed() = desktopStore();
    return *installed();
}

}  // namespace pf
