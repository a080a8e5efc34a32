#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace svtest {

// While it lives, files above `bytes` cannot be written (also for root): a write past the limit
// fails instead of raising SIGXFSZ. The limit and the signal's handling are restored when it goes,
// also when a failed assertion leaves the test early.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool active() const { return active_; }

private:
    rlimit old_{};
    sighandler_t previous_ = SIG_DFL;
    bool active_ = false;
};

}  // namespace svtest
