#include "platform/io/PlatformModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"

namespace pf {

namespace {

namespace fs = std::filesystem;

struct Modules {
    std::mutex mutex;
    std::string folder;
    // Each module file looked for, by path: its handle, nullptr when it could not be loaded.
    std::map<std::string, void*> loaded;
};

Modules& modules() {
    static Modules* m = new Modules;
    return *m;
}

// The folders a module is looked for in, in order: the one set, else the program's own and the
// build's.
std::vector<std::string> folders(const Modules& m) {
    if (!m.folder.empty()) return {m.folder};
    std::vector<std::string> out;
    if (const Ref<FolderItem> program = KnownFolder::ApplicationFolder())
        out.push_back(program->AbsolutePath().str());
    out.emplace_back(PF_MODULES_BUILD_DIR);
    return out;
}

// The module's handle, loaded now if need be; nullptr when it is missing or cannot be loaded.
void* handleOf(Modules& m, const char* fileName) {
    std::string tried;
    for (const std::string& folder : folders(m)) {
        const std::string path = (fs::path(folder) / fileName).string();
        if (const auto it = m.loaded.find(path); it != m.loaded.end()) {
            if (it->second) return it->second;
            continue;
        }
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            std::fprintf(stderr, "Cannot load %s: %s\n", path.c_str(), error ? error : "?");
        }
        m.loaded.emplace(path, handle);
        if (handle) return handle;
        tried = path;
    }
    if (tried.empty() && m.loaded.emplace(fileName, nullptr).second)
        std::fprintf(stderr, "The module %s is missing\n", fileName);
    return nullptr;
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

}  // namespace pf
