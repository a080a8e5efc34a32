/*
 * Finds the per-user data, resources, temporary and executable folders, each checking a test
 * override path first and falling back to a search when that path is empty. The overrides are
 * function-local statics that the setters write and every lookup reads afresh, so a lookup made
 * after a setter call sees the new path. Resources and ApplicationFolder both start from
 * executableDir. It asks Qt when an application object exists and otherwise reads the
 * /proc/self/exe link.
 */
#include "platform/io/KnownFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pf {

namespace fs = std::filesystem;

namespace {

// Built on first call, so it is ready even when reached from another file's static initialiser; an
// empty string means no override.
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

// Failures such as a missing path or a denied permission come back as false through the
// error_code, never as an exception.
bool isDir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Qt's applicationDirPath needs an application object, so without one the /proc link is read; an
// empty result tells callers that no folder is known.
std::string executableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

Ref<FolderItem> KnownFolder::ApplicationData() {
    if (!appDataOverride().isEmpty()) return FolderItem::fromPath(appDataOverride());
    // As the XDG base directory rules say: $XDG_DATA_HOME when it is an absolute path (a relative
    // one is ignored), else ~/.local/share.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute value counts: "data" is ignored, "/srv/data" is used as it stands.
    if (dataHome && dataHome[0] == '/') return FolderItem::fromPath(String(dataHome));
    // Trailing slashes are trimmed so "/home/u/" gives "/home/u/.local/share"; a home of "/" trims
    // to empty and gives "/.local/share".
    std::string home = QDir::homePath().toStdString();
    while (!home.empty() && home.back() == '/')
        home.pop_back();
    return FolderItem::fromPath(String(home + "/.local/share"));
}

Ref<FolderItem> KnownFolder::Resources() {
    if (!resourcesOverride().isEmpty()) return FolderItem::fromPath(resourcesOverride());
    const std::string dir = executableDir();
    // The folder beside the executable is tried before the installed one, so a build tree's copy
    // wins.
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
