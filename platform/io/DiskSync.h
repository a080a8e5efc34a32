#pragma once

#include <functional>

#include "platform/core/String.h"

namespace pf {

class FolderItem;

// Puts what was written on the disk: a file's bytes, a folder's names. A file that replaces
// another by a rename has its bytes synced first, so that a power cut leaves the old file or the
// new one, never an empty one; the folder is synced after the rename to keep the new name.
class DiskSync {
public:
    enum class Kind { File, Folder };
    // Syncs the bytes written to the file (by any stream, closed or not). True when they are on
    // the disk, or when the file system has no such step. When false, `error` (if given) gets the
    // system's code.
    static bool file(const FolderItem& file, int* error = nullptr);
    // Syncs the names in the folder. True as for file.
    static bool folder(const FolderItem& folder, int* error = nullptr);
    // Test hook: called in place of each sync with what would be synced; its answer is the
    // sync's, a false one with the code EIO. An empty function restores the system's.
    static void setHook(std::function<bool(Kind kind, const String& path)> hook);
};

}  // namespace pf
