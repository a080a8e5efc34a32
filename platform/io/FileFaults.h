#pragma once

#include <functional>

#include "platform/core/String.h"

namespace pf {

// Faults of the file system made on purpose, for tests: a hook tells, for an operation on a path,
// the error code it fails with (0: none), as a read-only file system or a failing disk would.
// Without a hook nothing fails on purpose.
class FileFaults {
public:
    enum class Operation {
        // Creating a folder (FolderItem::CreateAsFolder).
        CreateFolder,
        // Reading a file that opened (TextInputStream): its first read fails.
        Read,
        // Taking the lock on a folder (FileLock), as a network file system refuses it.
        LockFolder,
        // Taking the lock on a file (FileLock), as a file system without locks refuses it.
        LockFile,
        // Removing an item that exists (FolderItem::Delete).
        Remove,
        // Renaming without replacing in one step (the path: the new name), as a file system that
        // cannot refuses it (EINVAL).
        RenameNoReplace,
        // Giving a file a second name by a hard link (the path: the new name), as a file system
        // without hard links refuses it (EPERM).
        Link,
        // Emptying a file that holds bytes, or room taken for it (a stream that replaces it,
        // FolderItem::CreateFreshFile).
        Truncate,
        // Writing a file through a stream that opened (TextOutputStream): every write fails, as
        // on a full disk.
        Write,
        // Creating a file (FolderItem::CreateFreshFile, a plain TextOutputStream).
        Create,
        // Giving a file a new name, over the target or not (FolderItem, an atomic
        // TextOutputStream's Close).
        Rename,
    };
    using Hook = std::function<int(Operation operation, const String& path)>;

    // An empty function removes the hook.
    static void setHook(Hook hook);
    // The error the operation on the path fails with; 0 without a hook.
    static int errorFor(Operation operation, const String& path);
};

}  // namespace pf
