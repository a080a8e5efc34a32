#include "platform/io/KnownFolder.h"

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
String& applicationFolderOverride() {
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
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

Ref<FolderItem> KnownFolder::ApplicationData() {
    if (!appDataOverride().isEmpty()) return FolderItem::fromPath(appDataOverride());
    String path = fromQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (path.isEmpty()) {
        const char* home = std::getenv("HOME");
        path = String(std::string(home && *home ? home : "/tmp") + "/.local/share");
    }
    return FolderItem::fromPath(path);
}

Ref<FolderItem> KnownFolder::Resources() {
    if (!resourcesOverride().isEmpty()) return FolderItem::fromPath(resourcesOverride());
    const std::string dir = executableDir();
    if (!dir.empty() && isDir(dir + "/resources")) return FolderItem::fromPath(dir + "/resources");
    const std::string installed = SV_INSTALL_PREFIX "/share/stadix-vantora/resources";
    if (isDir(installed)) return FolderItem::fromPath(installed);
    return nullptr;
}

Ref<FolderItem> KnownFolder::Temporary() {
    return FolderItem::fromPath(fromQ(QDir::tempPath()));
}

Ref<FolderItem> KnownFolder::ApplicationFolder() {
    if (!applicationFolderOverride().isEmpty())
        return FolderItem::fromPath(applicationFolderOverride());
    const std::string dir = executableDir();
    if (dir.empty()) return nullptr;
    return FolderItem::fromPath(dir);
}

void KnownFolder::setApplicationDataPath(const String& path) {
    appDataOverride() = path;
}
void KnownFolder::setResourcesPath(const String& path) {
    resourcesOverride() = path;
}
void KnownFolder::setApplicationFolderPath(const String& path) {
    applicationFolderOverride() = path;
}

}  // namespace pf
