#pragma once

#include <functional>
#include <memory>

#include "platform/core/String.h"

namespace pf {

// The desktop's store of secrets (passwords), by service and key. read, write and remove wait for
// the answer; readWithin does not. The application uses the desktop's store; tests install one of
// their own.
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

    // Answers through `done`, on the event thread, once: the store's answer, or Unavailable when
    // none came within `limitMs`. Nothing waits meanwhile; `done` may run before this returns.
    using ReadDone = std::function<void(Status, const String& secret)>;
    void readWithin(const String& service, const String& key, int limitMs, ReadDone done);

    // Installs the store that current() answers; nil restores the desktop's.
    static void install(std::shared_ptr<SecretStore> store);
    static SecretStore& current();

protected:
    // Starts a read that answers through `done` (at most once; never is allowed). The default
    // answers read() at once.
    virtual void startRead(const String& service, const String& key, ReadDone done);
};

}  // namespace pf
