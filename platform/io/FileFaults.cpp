/*
 * Holds one process-wide fault hook behind a mutex, for errorFor to ask what error an operation
 * should fail with.
 */
#include "platform/io/FileFaults.h"

#include <mutex>

namespace pf {

namespace {

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

FileFaults::Hook& hook() {
    static FileFaults::Hook h;
    return h;
}

}  // namespace

void FileFaults::setHook(Hook h) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(h);
}

int FileFaults::errorFor(Operation operation, const String& path) {
    Hook h;
    {
        std::lock_guard lock(hookMutex());
        if (!hook()) return 0;
        // Copied under the lock, called outside it: a hook may call setHook without deadlock.
        h = hook();
    }
    return h(operation, path);
}

}  // namespace pf
