#pragma once

#include <functional>

namespace pf {

// Disk work that may wait long on a slow or busy disk (creations, flushes, renames, removals), done
// on a thread of its own in the order it was asked for, so that the window's thread never waits
// for it. What follows a piece of work runs on the event loop's thread.
class DiskWorker {
public:
    // Runs `work` on the worker's thread once the work asked for before it is through; then
    // `done`, if given, on the event loop's thread (or in waitForAll, whichever comes first).
    // Where no thread can be made (the user's thread limit, no memory), the work runs here, at
    // once, and `done` follows as it would. What the work raises goes to the program's handler of
    // unhandled exceptions, on the event loop's thread, before its `done`.
    static void post(std::function<void()> work, std::function<void()> done = {});
    // Waits until the work asked for so far is through, then runs here the `done`s that have not
    // run yet (and those they ask for in turn). The quit waits so, and so does a program that ends
    // without one.
    static void waitForAll();
    // Runs `then` on the event loop's thread once no work is waiting or under way and every
    // `done` has run: here and now when that holds already.
    static void whenIdle(std::function<void()> then);

    // Tests: while set, no thread is had (as under the system's thread limit), so the work runs
    // where it is asked. Set before any work is asked for.
    static void failThreadStartsForTests(bool fail);
};

}  // namespace pf
