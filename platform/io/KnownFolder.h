#pragma once

#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/io/FolderItem.h"

namespace pf {

// The folders the system finds by role.
class KnownFolder {
public:
    // The per-user application-data folder ($XDG_DATA_HOME when absolute, else ~/.local/share).
    // Never nil.
    static Ref<FolderItem> ApplicationData();
    // The application's resources folder: "resources" next to the executable, then the installed
    // data folder (<prefix>/share/stadix-vantora/resources). Nil when neither exists.
    static Ref<FolderItem> Resources();
    // The temporary folder.
    static Ref<FolderItem> Temporary();
    // The folder that holds the application's executable; nil when it cannot be found.
    static Ref<FolderItem> ApplicationFolder();

    // Test overrides; an empty path restores the default.
    static void setApplicationDataPath(const String& path);
    static void setResourcesPath(const String& path);
    static void setApplicationFolderPath(const String& path);
};

}  // namespace pf
