#pragma once

#include <functional>

namespace pf {

// Disk work that may wait long on a slow or busy disk (removals, flushes, renames), done on a
// thread of its own in the order it was asked for, so that the window's thread never waits for
// it. What follows a piece of work runs on the event loop's thread.
class DiskWorker {
public:
    // Runs `work` on the worker's thread once the work asked for before it is through; then
    // `done`, if given, on the event loop's thread (or in waitForAll, whichever comes first).
    // Work that raises is through; what it raised is dropped.
    static void post(std::function<void()> work, std::function<void()> done = {});
    // Waits until the work asked for so far is through, then runs here the `done`s that have not
    // run yet. The quit waits so, and so does a program that ends without one.
    static void waitForAll();
};

}  // namespace pf
