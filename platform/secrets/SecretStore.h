#pragma once

#include <functional>
#include <memory>

#include "platform/core/String.h"

namespace pf {

// The desktop's store of secrets (passwords), by service and key. read, write and remove wait for
// the answer; readWithin, writeWithin and removeWithin do not, and are the ones for the window's
// thread. The application uses the desktop's store; tests install one of their own.
class SecretStore {
public:
    enum class Status {
        Ok,
        NotFound,     // the store answered: no secret under that key
        Unavailable,  // no store answered, or it refused
        Pending,      // a write or a remove had no answer within its limit: the store's follows
    };

    virtual ~SecretStore() = default;
    virtual Status read(const String& service, const String& key, String& secret) = 0;
    virtual Status write(const String& service, const String& key, const String& secret) = 0;
    virtual Status remove(const String& service, const String& key) = 0;

    // Answers through `done`, on the event thread, once: the store's answer, or Unavailable when
    // none came within `limitMs`. Nothing waits meanwhile; `done` may run before this returns.
    using ReadDone = std::function<void(Status, const String& secret)>;
    void readWithin(const String& service, const String& key, int limitMs, ReadDone done);
    // A write and a remove answered the same way, except at the limit: `done` gets Pending then,
    // and the store's own answer when it comes (it may never come). A store that answers late
    // may still have taken the write.
    using Done = std::function<void(Status)>;
    void writeWithin(const String& service, const String& key, const String& secret, int limitMs,
                     Done done);
    void removeWithin(const String& service, const String& key, int limitMs, Done done);

    // Installs the store that current() answers; nil restores the desktop's.
    static void install(std::shared_ptr<SecretStore> store);
    static SecretStore& current();

protected:
    // Start a read, a write or a remove that answers through `done` (at most once; never is
    // allowed). The defaults answer read(), write() and remove() at once.
    virtual void startRead(const String& service, const String& key, ReadDone done);
    virtual void startWrite(const String& service, const String& key, const String& secret,
                            Done done);
    virtual void startRemove(const String& service, const String& key, Done done);
};

}  // namespace pf
