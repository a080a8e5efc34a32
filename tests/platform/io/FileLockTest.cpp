#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/io/FileLock.h"
#include "platform/io/FolderItem.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

using namespace pf;

namespace {

// A process that holds the lock on the item until it is killed; with `startProgram`, it has
// started a program that outlives it (its id in `program`).
pid_t holdInAnotherProcess(const FolderItem& item, bool startProgram, pid_t* program = nullptr) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    FileLock lock;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "60";
    char* argv[] = {sleepPath, seconds, nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        pid_t started = 0;
        if (!lock.TryLock(item) ||
            (startProgram && ::posix_spawn(&started, sleepPath, nullptr, nullptr, argv, environ)))
            ::_exit(1);
        if (::write(ready[1], &started, sizeof started) != sizeof started) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    pid_t started = 0;
    const bool told = pid > 0 && ::read(ready[0], &started, sizeof started) == sizeof started;
    ::close(ready[0]);
    if (program) *program = started;
    return told ? pid : -1;
}

void endProcess(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

TEST(FileLock, TwoHoldersOfAFolderOrAFileExcludeEachOther) {
    const std::string dir = svtest::makeTempDir("lock");
    svtest::writeFile(dir + "/file", "x");
    for (const std::string& path : {dir, dir + "/file"}) {
        const FolderItem item(path);
        FileLock first, second;
        EXPECT_TRUE(first.TryLock(item)) << path;
        EXPECT_TRUE(first.TryLock(item)) << path;
        EXPECT_TRUE(first.Held());
        EXPECT_FALSE(second.TryLock(item)) << path;
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Held());
        first.Release();
        EXPECT_FALSE(first.Held());
        EXPECT_TRUE(second.TryLock(item)) << path;
        EXPECT_FALSE(second.HeldElsewhere());
        {
            FileLock third;
            EXPECT_FALSE(third.TryLock(item));
            second.Release();
            EXPECT_TRUE(third.TryLock(item));
        }
        // Gone with its holder.
        EXPECT_TRUE(first.TryLock(item)) << path;
    }
}

TEST(FileLock, AMissingItemIsNoLockAndAPipeIsNotWaitedFor) {
    const std::string dir = svtest::makeTempDir("lockmissing");
    FileLock lock;
    EXPECT_FALSE(lock.TryLock(FolderItem(dir + "/missing")));
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_EQ(lock.LastErrorCode(), ENOENT);
    // A pipe with no writer is not waited for.
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_TRUE(lock.TryLock(FolderItem(dir + "/pipe")));
}

// A process that ends, however it ends, lets go of its lock; a program it started does not keep
// it.
TEST(FileLock, AKilledHolderLetsGo) {
    for (const bool startProgram : {false, true}) {
        const std::string dir = svtest::makeTempDir("lockkill");
        const FolderItem item(dir);
        pid_t program = 0;
        const pid_t holder = holdInAnotherProcess(item, startProgram, &program);
        ASSERT_GT(holder, 0);
        FileLock lock;
        EXPECT_FALSE(lock.TryLock(item));
        EXPECT_TRUE(lock.HeldElsewhere());
        endProcess(holder);
        EXPECT_TRUE(lock.TryLock(item)) << startProgram;
        if (program > 0) ::kill(program, SIGKILL);
    }
}
