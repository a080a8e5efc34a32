#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/DiskSync.h"
#include "platform/io/FolderItem.h"
#include "tests/support/TestEnvironment.h"

using namespace pf;

TEST(DiskSync, AFileAndAFolderReachTheDisk) {
    const std::string dir = svtest::makeTempDir("sync");
    svtest::writeFile(dir + "/written", "whole\n");
    EXPECT_TRUE(DiskSync::file(FolderItem(dir + "/written")));
    EXPECT_TRUE(DiskSync::folder(FolderItem(dir)));
    EXPECT_FALSE(DiskSync::file(FolderItem(dir + "/missing")));
    EXPECT_FALSE(DiskSync::folder(FolderItem(dir + "/missing")));
    EXPECT_FALSE(DiskSync::folder(FolderItem(dir + "/written")));
}

// The hook sees each sync in place of the system and answers for it.
TEST(DiskSync, AHookAnswersInPlaceOfTheSystem) {
    const std::string dir = svtest::makeTempDir("synchook");
    std::vector<std::pair<DiskSync::Kind, std::string>> seen;
    DiskSync::setHook([&seen](DiskSync::Kind kind, const String& path) {
        seen.emplace_back(kind, path.str());
        return false;
    });
    svtest::writeFile(dir + "/written", "whole\n");
    EXPECT_FALSE(DiskSync::file(FolderItem(dir + "/written")));
    EXPECT_FALSE(DiskSync::folder(FolderItem(dir)));
    DiskSync::setHook({});
    const std::vector<std::pair<DiskSync::Kind, std::string>> expected = {
        {DiskSync::Kind::File, dir + "/written"}, {DiskSync::Kind::Folder, dir}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(DiskSync::file(FolderItem(dir + "/written")));
}

// A sync that fails tells why: the system's code, EIO for the hook's refusal; one that succeeds
// says 0.
TEST(DiskSync, AFailedSyncTellsWhy) {
    const std::string dir = svtest::makeTempDir("syncwhy");
    svtest::writeFile(dir + "/written", "whole\n");
    struct Case {
        DiskSync::Kind kind;
        std::string path;
        bool hookRefuses;
        int error;
    };
    for (const Case& c : {Case{DiskSync::Kind::File, dir + "/written", false, 0},
                          Case{DiskSync::Kind::Folder, dir, false, 0},
                          Case{DiskSync::Kind::File, dir + "/missing", false, ENOENT},
                          Case{DiskSync::Kind::Folder, dir + "/written", false, ENOTDIR},
                          Case{DiskSync::Kind::File, dir + "/written", true, EIO},
                          Case{DiskSync::Kind::Folder, dir, true, EIO}}) {
        SCOPED_TRACE(c.path);
        if (c.hookRefuses) DiskSync::setHook([](DiskSync::Kind, const String&) { return false; });
        int error = -1;
        const FolderItem item(c.path);
        const bool done = c.kind == DiskSync::Kind::File ? DiskSync::file(item, &error)
                                                         : DiskSync::folder(item, &error);
        DiskSync::setHook({});
        EXPECT_EQ(done, c.error == 0);
        EXPECT_EQ(error, c.error);
    }
}
