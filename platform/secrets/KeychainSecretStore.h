#pragma once

#include "platform/secrets/SecretStore.h"

namespace pf {

// The desktop's Secret Service (or whatever QtKeychain finds), waited for with a time limit. No
// plain-text fallback: where no store answers, every call is Unavailable.
class KeychainSecretStore : public SecretStore {
public:
    // How long a call waits for the store, in milliseconds.
    static constexpr int kTimeoutMs = 5000;

    Status read(const String& service, const String& key, String& secret) override;
    Status write(const String& service, const String& key, const String& secret) override;
    Status remove(const String& service, const String& key) override;

protected:
    // The job's answer when it comes; no loop waits for it.
    void startRead(const String& service, const String& key, ReadDone done) override;
};

}  // namespace pf
