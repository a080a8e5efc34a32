/*
 * Checks DiskSync::file and DiskSync::folder, which return whether a sync reached the disk and,
 * through an optional int pointer, give its error code, 0 on success. A function given to
 * DiskSync::setHook takes the place of the system's sync call. It gets the kind and path of each
 * sync and returns the code that call would give, so failures and retries can be driven without a
 * failing disk. Each test that sets a hook clears it with an empty function before checking, so
 * later calls and tests reach the system again.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    // A regular file synced as a folder fails; the next test shows that its code is ENOTDIR.
    EXPECT_FALSE(DiskSync::folder(FolderItem(dir + "/written")));
}

// The hook sees each sync in place of the system's call and answers for it.
TEST(DiskSync, AHookAnswersInPlaceOfTheSystem) {
    const std::string dir = svtest::makeTempDir("synchook");
    std::vector<std::pair<DiskSync::Kind, std::string>> seen;
    DiskSync::setHook([&seen](DiskSync::Kind kind, const String& path) {
        seen.emplace_back(kind, path.str());
        // Every sync is answered with EIO, so both calls below fail even though the file and the
        // folder exist.
        return EIO;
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

// A sync that fails tells why: the system's code; one that succeeds says 0.
TEST(DiskSync, AFailedSyncTellsWhy) {
    const std::string dir = svtest::makeTempDir("syncwhy");
    svtest::writeFile(dir + "/written", "whole\n");
    struct Case {
        DiskSync::Kind kind;
        std::string path;
        int error;
    };
    for (const Case& c :
         {Case{DiskSync::Kind::File, dir + "/written", 0}, Case{DiskSync::Kind::Folder, dir, 0},
          Case{DiskSync::Kind::File, dir + "/missing", ENOENT},
          Case{DiskSync::Kind::Folder, dir + "/written", ENOTDIR}}) {
        SCOPED_TRACE(c.path);
        // Starting at -1 shows that a success writes 0 rather than leaving the value untouched.
        int error = -1;
        const FolderItem item(c.path);
        const bool done = c.kind == DiskSync::Kind::File ? DiskSync::file(item, &error)
                                                         : DiskSync::folder(item, &error);
        EXPECT_EQ(done, c.error == 0);
        EXPECT_EQ(error, c.error);
    }
}

// What the system's sync call answers: a failing disk or a full one is a failure with its code;
// a file system that has no such step has nothing to lose. A call cut short by a signal is made
// again.
TEST(DiskSync, EachAnswerOfTheSystemsCall) {
    const std::string dir = svtest::makeTempDir("synccodes");
    svtest::writeFile(dir + "/written", "whole\n");
    const struct {
        const char* name;
        std::vector<int> answers;
        int error;
    } cases[] = {
        {"done", {0}, 0},
        {"EIO", {EIO}, EIO},
        {"ENOSPC", {ENOSPC}, ENOSPC},
        {"EDQUOT", {EDQUOT}, EDQUOT},
        {"EINVAL", {EINVAL}, 0},
        {"ENOTSUP", {ENOTSUP}, 0},
        {"ENOSYS", {ENOSYS}, 0},
        {"EINTR then EIO", {EINTR, EIO}, EIO},
        {"EINTR then done", {EINTR, 0}, 0},
    };
    for (const auto& c : cases) {
        for (const DiskSync::Kind kind : {DiskSync::Kind::File, DiskSync::Kind::Folder}) {
            SCOPED_TRACE(std::string(c.name) +
                         (kind == DiskSync::Kind::File ? " file" : " folder"));
            std::size_t calls = 0;
            DiskSync::setHook([&](DiskSync::Kind, const String&) {
                // Answers are handed out in turn, and the last one repeats. For {EINTR, EIO}, the
                // first call gets EINTR with calls at 0 and the second gets EIO with calls at 1,
                // leaving calls at 2.
                return c.answers[std::min(calls++, c.answers.size() - 1)];
            });
            int error = -1;
            const bool done = kind == DiskSync::Kind::File
                                  ? DiskSync::file(FolderItem(dir + "/written"), &error)
                                  : DiskSync::folder(FolderItem(dir), &error);
            DiskSync::setHook({});
            EXPECT_EQ(done, c.error == 0);
            EXPECT_EQ(error, c.error);
            // There is one call per EINTR plus one for the final answer; EINVAL, ENOTSUP and
            // ENOSYS count as success without a retry.
            EXPECT_EQ(calls, c.answers.size());
        }
    }
}
