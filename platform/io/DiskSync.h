#pragma once

#include <functional>
#include <type_traits>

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
    // Test hook: called in place of the system's sync call, once the item is open for it, with
    // what would be synced; its answer is the call's: 0 when done, else the system's code, read
    // as the call's would be. An empty function restores the system's call.
    static void setHook(std::function<int(Kind kind, const String& path)> hook);
    // A hook that answers true or false (read as codes, true would be EPERM) does not build.
    template <class Hook, class Answer = std::invoke_result_t<Hook&, Kind, const String&>,
              class = std::enable_if_t<std::is_same_v<Answer, bool>>>
    static void setHook(Hook hook) = delete;
};

}  // namespace pf
