#pragma once

#include <sys/types.h>

#include "platform/core/String.h"
#include "platform/io/FolderItem.h"

namespace pf {

// An exclusive advisory lock on a folder or a file, held by this object from a TryLock that
// succeeds until Release or the object's end. The system lets go of it when the process ends,
// however it ends, and programs the process starts do not inherit it. Two objects exclude each
// other, also in one process. It keeps out only those who ask for the same lock.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the item without waiting (also not on a pipe at its name); true when it
    // is held, also when it was already. False when another holder has it (HeldElsewhere), or
    // when the item cannot be opened or its file system takes no such lock (LastErrorCode). An
    // object holds one lock: asked for another item while it holds one, it keeps the one it
    // holds and answers false (LastErrorCode EBUSY).
    bool TryLock(const FolderItem& item);
    // Takes the lock on the folder as TryLock does. Where its file system takes none on a folder
    // (NFS locks only files open for writing), the lock is taken on the file `keptName` in the
    // folder instead: opened for reading and writing, made owner-only when missing or found open
    // to others, never a link or anything but a regular file, and left in place when the lock
    // goes. HeldElsewhere when another holder has either; NoLockOnFileSystem when the kept file
    // takes no lock either.
    bool TryLockFolder(const FolderItem& folder, const String& keptName);
    // Lets go of the lock; nothing when none is held.
    void Release();
    bool Held() const { return fd_ >= 0; }
    // The lock held is on the kept file of TryLockFolder.
    bool HeldOnKeptFile() const { return fd_ >= 0 && onKeptFile_; }
    // The last TryLock failed because another holder has the lock.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // The last TryLock opened the item, but its file system takes no such lock on it.
    bool NoLockOnFileSystem() const { return noLock_; }
    int LastErrorCode() const { return lastError_; }

private:
    // Whether the held lock is for the item (the same folder or file, by any path). False with
    // LastErrorCode set when it is another.
    bool holds(const FolderItem& item);
    // Locks the open descriptor; true when taken. Else it is closed, and the error recorded.
    bool lockDescriptor(int fd, const String& path, bool isFolder);
    // Opens (or makes) the kept file for the lock; -1 with the error recorded.
    int openKeptFile(const FolderItem& kept);
    void clearFailure();
    // Records the failure's code, and whether another holder or the file system is the cause.
    void fail(int code, bool byHolder = false, bool noLock = false);

    int fd_ = -1;
    bool onKeptFile_ = false;
    // The item the lock is for (the folder, also when the kept file holds the lock).
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool heldElsewhere_ = false;
    bool noLock_ = false;
    int lastError_ = 0;
};

}  // namespace pf
