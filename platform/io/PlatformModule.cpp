#include "platform/io/PlatformModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"
#include "platform/io/ModuleStamp.h"

namespace pf {

namespace {

namespace fs = std::filesystem;

struct Modules {
    std::mutex mutex;
    std::string folder;
    // Each module file loaded, by path: its handle, nullptr when it could not be loaded or was
    // refused; and each one found missing, by file name.
    std::map<std::string, void*> loaded;
};

Modules& modules() {
    static Modules* m = new Modules;
    return *m;
}

// The folder a module is looked for in: the one set, else the program's own; "" when unknown.
std::string folderOf(const Modules& m) {
    if (!m.folder.empty()) return m.folder;
    if (const Ref<FolderItem> program = KnownFolder::ApplicationFolder())
        return program->AbsolutePath().str();
    return {};
}

// Whether a loaded module was made by this build: its stamp is the program's (PF_MODULE_STAMP,
// made by the build for both).
bool ofThisBuild(void* handle) {
    const auto stamp = reinterpret_cast<decltype(&pfModuleStamp)>(::dlsym(handle, "pfModuleStamp"));
    return stamp && std::strcmp(stamp(), PF_MODULE_STAMP) == 0;
}

// The module's handle, loaded now if need be; nullptr when it is missing, cannot be loaded or is
// of another build.
void* handleOf(Modules& m, const char* fileName) {
    const std::string folder = folderOf(m);
    const std::string path =
        folder.empty() ? std::string() : (fs::path(folder) / fileName).string();
    if (const auto it = m.loaded.find(path); !path.empty() && it != m.loaded.end())
        return it->second;
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) {
        if (m.loaded.emplace(fileName, nullptr).second)
            std::fprintf(stderr, "The module %s is missing\n", fileName);
        return nullptr;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        std::fprintf(stderr, "Cannot load %s: %s\n", path.c_str(), error ? error : "?");
    } else if (!ofThisBuild(handle)) {
        std::fprintf(stderr, "The module %s is of another build of the program\n", path.c_str());
        ::dlclose(handle);
        handle = nullptr;
    }
    m.loaded.emplace(path, handle);
    return handle;
}

}  // namespace

void* PlatformModule::function(const char* fileName, const char* name) {
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    void* handle = handleOf(m, fileName);
    if (!handle) return nullptr;
    void* f = ::dlsym(handle, name);
    if (!f) std::fprintf(stderr, "The module %s lacks %s\n", fileName, name);
    return f;
}

void PlatformModule::setFolder(const String& folder) {
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    m.folder = folder.str();
}

String PlatformModule::folder() {
    Modules& m = modules();
    std::lock_guard lock(m.mutex);
    return String(m.folder);
}

}  // namespace pf
