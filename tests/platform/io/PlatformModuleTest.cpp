#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/io/KnownFolder.h"
#include "platform/io/PlatformModule.h"

namespace {

// The folders as the test's main set them are put back after each test.
class PlatformModuleTest : public testing::Test {
protected:
    void TearDown() override {
        pf::PlatformModule::setFolder(buildFolder);
        pf::KnownFolder::setApplicationFolderPath("");
    }
    const pf::String buildFolder = pf::PlatformModule::folder();
};

// What a test module's function answers; -1 when the module was not loaded.
int answerOf(const char* fileName) {
    const auto answer =
        reinterpret_cast<int (*)()>(pf::PlatformModule::function(fileName, "pfTestModuleAnswer"));
    return answer ? answer() : -1;
}

struct StampCase {
    const char* name;
    const char* file;
    bool loaded;
};

void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.file;
}

class ModuleStamp : public PlatformModuleTest, public testing::WithParamInterface<StampCase> {};

// A module is loaded only when it answers this build's stamp; one of another build, or one that
// answers none, is refused, said once.
TEST_P(ModuleStamp, OnlyAModuleOfThisBuildIsLoaded) {
    const StampCase& c = GetParam();
    pf::PlatformModule::setFolder(SV_TEST_MODULES_DIR);
    testing::internal::CaptureStderr();
    const int first = answerOf(c.file);
    const int second = answerOf(c.file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, c.loaded ? 7 : -1);
    EXPECT_EQ(second, c.loaded ? 7 : -1);
    EXPECT_EQ(said, c.loaded ? std::string()
                             : std::string("The module ") + SV_TEST_MODULES_DIR + "/" + c.file +
                                   " is of another build of the program\n");
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, ModuleStamp,
    testing::Values(StampCase{"ThisBuild", "libpf_test_module_this_build.so", true},
                    StampCase{"OtherBuild", "libpf_test_module_other_build.so", false},
                    StampCase{"Unstamped", "libpf_test_module_unstamped.so", false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no folder set, the modules are looked for beside the program only, never in the build's
// folder.
TEST_F(PlatformModuleTest, WithNoFolderSetOnlyTheProgramsFolderIsLookedIn) {
    ASSERT_TRUE(std::filesystem::exists(buildFolder.str() + "/libpf_net_qt.so"));
    pf::PlatformModule::setFolder("");
    pf::KnownFolder::setApplicationFolderPath(SV_TEST_MODULES_DIR);
    EXPECT_EQ(answerOf("libpf_test_module_this_build.so"), 7);
    EXPECT_EQ(pf::PlatformModule::function("libpf_net_qt.so", "pfMakeQtHttpTransport"), nullptr);
}

}  // namespace
