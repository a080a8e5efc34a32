/*
 * Finds the per-user data, resources and temporary folders, each checking a test override path
 * first. Application data comes from Qt's generic data location. When Qt gives no path, it falls
 * back to $HOME/.local/share, or to /tmp/.local/share when HOME is unset or empty. The resource
 * search tries "resources" beside the executable, then the installed folder under the install
 * prefix.
 */
#include "platform/io/SpecialFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pf {

namespace fs = std::filesystem;

namespace {

String& appDataOverride() {
    static String s;
    return s;
}
String& resourcesOverride() {
    static String s;
    return s;
}

String fromQ(const QString& q) {
    return String(q.toStdString());
}

bool isDir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string executableDir() {
    // Without an application object the /proc/self/exe link gives the folder; an empty string when
    // it cannot be read.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

Ref<FolderItem> SpecialFolder::ApplicationData() {
    if (!appDataOverride().isEmpty()) return FolderItem::fromPath(appDataOverride());
    String path = fromQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // writableLocation answers an empty string when it cannot determine the location, so the
    // environment is consulted directly.
    if (path.isEmpty()) {
        const char* home = std::getenv("HOME");
        path = String(std::string(home && *home ? home : "/tmp") + "/.local/share");
    }
    return FolderItem::fromPath(path);
}

Ref<FolderItem> SpecialFolder::Resources() {
    if (!resourcesOverride().isEmpty()) return FolderItem::fromPath(resourcesOverride());
    const std::string dir = executableDir();
    // The copy beside the executable comes before the installed one.
    if (!dir.empty() && isDir(dir + "/resources")) return FolderItem::fromPath(dir + "/resources");
    const std::string installed = SV_INSTALL_PREFIX "/share/stadix-vantora/resources";
    if (isDir(installed)) return FolderItem::fromPath(installed);
    // Nil when no candidate is an existing folder.
    return nullptr;
}

Ref<FolderItem> SpecialFolder::Temporary() {
    return FolderItem::fromPath(fromQ(QDir::tempPath()));
}

void SpecialFolder::setApplicationDataPath(const String& path) {
    appDataOverride() = path;
}
void SpecialFolder::setResourcesPath(const String& path) {
    resourcesOverride() = path;
}

}  // namespace pf
