#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pf {

FileLock::~FileLock() {
    Release();
}

bool FileLock::TryLock(const FolderItem& item) {
    if (fd_ >= 0) return true;
    heldElsewhere_ = false;
    lastError_ = 0;
    // Read-only is enough for a lock, and opens a folder too; a pipe does not wait for a writer.
    const int fd =
        ::open(item.AbsolutePath().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        lastError_ = errno ? errno : EIO;
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        lastError_ = errno ? errno : EIO;
        heldElsewhere_ = lastError_ == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace pf
