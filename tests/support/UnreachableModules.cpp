/*
 * Puts a module out of reach in one of three ways for the life of the object, by changing the
 * module folder or the application folder path, and restores them when it is destroyed.
 */
#include "tests/support/UnreachableModules.h"

#include <filesystem>

#include "platform/io/KnownFolder.h"
#include "platform/io/PlatformModule.h"
#include "tests/support/TestEnvironment.h"

namespace svtest {

namespace fs = std::filesystem;

const char* UnreachableModules::name(Way way) {
    switch (way) {
        case Way::EmptyFolderSet:
            return "an empty folder set";
        case Way::ProgramsFolderEmpty:
            return "none beside the program";
        case Way::OfAnotherBuild:
            return "one of another build";
    }
    // Reached only for a value outside the enum's three cases.
    return "?";
}

UnreachableModules::UnreachableModules(Way way, const std::string& fileName)
    : before_(pf::PlatformModule::folder()) {
    const std::string folder = makeTempDir("modules");
    switch (way) {
        case Way::EmptyFolderSet:
            pf::PlatformModule::setFolder(folder);
            break;
        case Way::ProgramsFolderEmpty:
            pf::PlatformModule::setFolder("");
            pf::KnownFolder::setApplicationFolderPath(folder);
            break;
        case Way::OfAnotherBuild:
            // The other build's module is copied into a fresh folder under the requested file
            // name, so a lookup by that name finds it. This overload of copy_file throws on
            // failure.
            fs::copy_file(SV_TEST_MODULES_DIR "/libpf_test_module_other_build.so",
                          fs::path(folder) / fileName);
            pf::PlatformModule::setFolder(folder);
            break;
    }
}

UnreachableModules::~UnreachableModules() {
    pf::PlatformModule::setFolder(before_);
    // The application folder path goes back to empty, not to a saved value.
    pf::KnownFolder::setApplicationFolderPath("");
}

}  // namespace svtest
