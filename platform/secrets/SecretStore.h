#pragma once

#include <memory>

#include "platform/core/String.h"

namespace pf {

// The desktop's store of secrets (passwords), by service and key. Calls wait for the answer.
// The application uses the desktop's store; tests install one of their own.
class SecretStore {
public:
    enum class Status {
        Ok,
        NotFound,     // the store answered: no secret under that key
        Unavailable,  // no store answered, or it refused
    };

    virtual ~SecretStore() = default;
    virtual Status read(const String& service, const String& key, String& secret) = 0;
    virtual Status write(const String& service, const String& key, const String& secret) = 0;
    virtual Status remove(const String& service, const String& key) = 0;

    // Installs the store that current() answers; nil restores the desktop's.
    static void install(std::shared_ptr<SecretStore> store);
    static SecretStore& current();
};

}  // namespace pf
