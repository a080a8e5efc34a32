#include <gtest/gtest.h>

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
