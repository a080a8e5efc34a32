#pragma once

#include "platform/secrets/SecretStore.h"

namespace pf {

// The desktop's Secret Service (or whatever QtKeychain finds). No plain-text fallback: where no
// store answers, every call is Unavailable.
class KeychainSecretStore : public SecretStore {
public:
    // How long a waiting call (read, write, remove) waits for the store, in milliseconds.
    static constexpr int kTimeoutMs = 5000;

    Status read(const String& service, const String& key, String& secret) override;
    Status write(const String& service, const String& key, const String& secret) override;
    Status remove(const String& service, const String& key) override;

protected:
    // The job's answer when it comes; no loop waits for it.
    void startRead(const String& service, const String& key, ReadDone done) override;
    void startWrite(const String& service, const String& key, const String& secret,
                    Done done) override;
    void startRemove(const String& service, const String& key, Done done) override;
};

}  // namespace pf
