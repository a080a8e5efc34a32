#pragma once

#include <functional>
#include <memory>

namespace pf {

// Work done once the event loop has handled what waits in it. schedule() asks for one run at the
// next idle moment; asks made before that run give that one run. runNow() does pending work at
// once (before a quit, say); the object's end drops a run not done yet. With a quiet time, the
// run comes that long after the last ask: each ask starts the wait again.
class IdleTask {
public:
    explicit IdleTask(std::function<void()> work, int quietMs = 0);
    IdleTask(const IdleTask&) = delete;
    IdleTask& operator=(const IdleTask&) = delete;
    ~IdleTask();

    void schedule();
    // A run is asked for and not done yet.
    bool pending() const;
    // The pending run now; nothing when none is pending.
    void runNow();
    // Drops the pending run.
    void cancel();

private:
    struct Timer;
    std::function<void()> work_;
    std::unique_ptr<Timer> timer_;
};

}  // namespace pf
