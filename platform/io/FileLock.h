#pragma once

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
    // when the item cannot be opened or its file system takes no such lock (LastErrorCode).
    bool TryLock(const FolderItem& item);
    // Lets go of the lock; nothing when none is held.
    void Release();
    bool Held() const { return fd_ >= 0; }
    // The last TryLock failed because another holder has the lock.
    bool HeldElsewhere() const { return heldElsewhere_; }
    int LastErrorCode() const { return lastError_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    int lastError_ = 0;
};

}  // namespace pf
