#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io/FileFaults.h"

namespace pf {

FileLock::~FileLock() {
    Release();
}

void FileLock::clearFailure() {
    heldElsewhere_ = false;
    noLock_ = false;
    lastError_ = 0;
}

void FileLock::fail(int code, bool byHolder, bool noLock) {
    lastError_ = code ? code : EIO;
    heldElsewhere_ = byHolder;
    noLock_ = noLock;
}

bool FileLock::holds(const FolderItem& item) {
    struct stat st;
    if (::stat(item.AbsolutePath().c_str(), &st) != 0) {
        fail(errno);
        return false;
    }
    if (st.st_dev == device_ && st.st_ino == inode_) return true;
    fail(EBUSY);
    return false;
}

bool FileLock::lockDescriptor(int fd, const String& path, bool isFolder) {
    int rc = 0;
    int error = FileFaults::errorFor(
        isFolder ? FileFaults::Operation::LockFolder : FileFaults::Operation::LockFile, path);
    if (!error) {
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        error = rc == 0 ? 0 : errno;
    }
    if (error) {
        ::close(fd);
        fail(error, error == EWOULDBLOCK, error != EWOULDBLOCK);
        return false;
    }
    return true;
}

bool FileLock::TryLock(const FolderItem& item) {
    clearFailure();
    if (fd_ >= 0) return holds(item);
    // Read-only is enough for a lock, and opens a folder too; a pipe does not wait for a writer.
    const int fd =
        ::open(item.AbsolutePath().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        fail(errno);
        ::close(fd);
        return false;
    }
    if (!lockDescriptor(fd, item.AbsolutePath(), S_ISDIR(st.st_mode))) return false;
    fd_ = fd;
    onKeptFile_ = false;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

int FileLock::openKeptFile(const FolderItem& kept) {
    // A device or a pipe at the name is not opened; a link is not followed.
    struct stat st;
    if (::lstat(kept.AbsolutePath().c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return -1;
    }
    // Never written to: opened for writing because a lock over the network needs it.
    const int fd = ::open(kept.AbsolutePath().c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
        fail(errno);
        return -1;
    }
    // What took the name meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(EINVAL);
        ::close(fd);
        return -1;
    }
    // One found open to others is made owner-only; one that is not this user's keeps its modes,
    // and locks as well.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    return fd;
}

bool FileLock::TryLockFolder(const FolderItem& folder, const String& keptName) {
    clearFailure();
    if (fd_ >= 0) return holds(folder);
    struct stat st;
    if (::stat(folder.AbsolutePath().c_str(), &st) != 0) {
        fail(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        fail(ENOTDIR);
        return false;
    }
    if (TryLock(folder) || heldElsewhere_) return Held();
    // No lock on the folder itself on this file system: the kept file takes its place.
    clearFailure();
    const Ref<FolderItem> kept = folder.Child(keptName);
    if (!kept) {
        fail(EINVAL);
        return false;
    }
    const int fd = openKeptFile(*kept);
    if (fd < 0 || !lockDescriptor(fd, kept->AbsolutePath(), false)) return false;
    fd_ = fd;
    onKeptFile_ = true;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    onKeptFile_ = false;
}

}  // namespace pf
