/*
 * Counts the opens and the closes without writing of one file through a non-blocking inotify
 * descriptor. count drains the queued events into a running total, so each call includes
 * everything since construction. waitFor polls count until it reaches a number or time runs out.
 * If inotify cannot be set up, fd_ is -1 and the count stays 0.
 */
#include "tests/support/FileOpenings.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>

namespace pf::testsupport {

FileOpenings::FileOpenings(const std::string& path)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // If the watch cannot be added, the descriptor is closed and set to -1, so watching() reports
    // false.
    if (fd_ >= 0 && ::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileOpenings::~FileOpenings() {
    if (fd_ >= 0) ::close(fd_);
}

int FileOpenings::count() {
    // The buffer is aligned for inotify_event so that the casts below point at properly aligned
    // records.
    alignas(inotify_event) char events[4096];
    ssize_t n = 0;
    // The descriptor is non-blocking, so read fails once no events are queued, which ends the loop
    // instead of waiting.
    while (fd_ >= 0 && (n = ::read(fd_, events, sizeof events)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->mask & (IN_OPEN | IN_CLOSE_NOWRITE)) ++count_;
            // Each record is the fixed header plus len bytes of name, so the next record starts
            // after both.
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    return count_;
}

bool FileOpenings::waitFor(int n, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (count() < n && clock.elapsed() < ms)
        QThread::msleep(5);
    return count() >= n;
}

}  // namespace pf::testsupport
