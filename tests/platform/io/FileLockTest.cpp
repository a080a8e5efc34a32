#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/io/FileFaults.h"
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

// An object holds one lock: asked for another item, it keeps the one it holds and says no; the
// item it holds, by any path, it answers for.
TEST(FileLock, ItAnswersForTheItemItHolds) {
    const std::string dir = svtest::makeTempDir("lockother");
    ASSERT_EQ(::mkdir((dir + "/a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir + "/b").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("a", (dir + "/to-a").c_str()), 0);
    const FolderItem a(dir + "/a"), b(dir + "/b");
    FileLock lock;
    ASSERT_TRUE(lock.TryLock(a));
    EXPECT_FALSE(lock.TryLock(b));
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_EQ(lock.LastErrorCode(), EBUSY);
    EXPECT_FALSE(lock.TryLockFolder(b, ".lock"));
    EXPECT_EQ(lock.LastErrorCode(), EBUSY);
    EXPECT_FALSE(lock.TryLock(FolderItem(dir + "/missing")));
    EXPECT_EQ(lock.LastErrorCode(), ENOENT);
    EXPECT_TRUE(lock.TryLock(FolderItem(dir + "/to-a")));
    EXPECT_TRUE(lock.TryLockFolder(a, ".lock"));
    EXPECT_EQ(lock.LastErrorCode(), 0);
    // Still a's, and b free.
    FileLock other;
    EXPECT_FALSE(other.TryLock(a));
    EXPECT_TRUE(other.HeldElsewhere());
    EXPECT_TRUE(other.TryLock(b));
}

// Where the folder's file system takes no lock on a folder (NFS refuses it with EBADF), the kept
// file in it takes the lock: made owner-only, kept when the lock goes, and holders of it exclude
// each other. A folder that takes the lock, or that another holds, gets no such file.
TEST(FileLock, AFolderThatTakesNoLockIsLockedByItsKeptFile) {
    struct Case {
        int folderError;
        bool held, onKeptFile, heldElsewhere;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{EBADF, true, true, false},
                          Case{ENOLCK, true, true, false}, Case{EWOULDBLOCK, false, false, true}}) {
        SCOPED_TRACE(c.folderError);
        const std::string dir = svtest::makeTempDir("lockkept");
        FileFaults::setHook([dir, &c](FileFaults::Operation op, const String& path) {
            return op == FileFaults::Operation::LockFolder && path.str() == dir ? c.folderError : 0;
        });
        const FolderItem folder(dir);
        FileLock first, second;
        EXPECT_EQ(first.TryLockFolder(folder, ".lock"), c.held);
        EXPECT_EQ(first.HeldOnKeptFile(), c.onKeptFile);
        EXPECT_EQ(first.HeldElsewhere(), c.heldElsewhere);
        struct stat st;
        EXPECT_EQ(::lstat((dir + "/.lock").c_str(), &st) == 0, c.onKeptFile);
        if (c.onKeptFile) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_FALSE(second.TryLockFolder(folder, ".lock"));
            EXPECT_TRUE(second.HeldElsewhere());
            EXPECT_FALSE(second.TryLock(FolderItem(dir + "/.lock")));
            EXPECT_TRUE(second.HeldElsewhere());
            first.Release();
            EXPECT_TRUE(FolderItem(dir + "/.lock").IsRegularFile());
            EXPECT_TRUE(second.TryLockFolder(folder, ".lock"));
            EXPECT_TRUE(second.HeldOnKeptFile());
        }
        FileFaults::setHook({});
    }
}

// Anything but a regular file at the kept file's name is left as it is and takes no lock: a link
// is not followed, a pipe not opened. A file that stands there is taken as it is.
TEST(FileLock, TheKeptFileIsNeverALinkOrAnythingButAFile) {
    const std::string dir = svtest::makeTempDir("lockkeptname");
    FileFaults::setHook([](FileFaults::Operation op, const String&) {
        return op == FileFaults::Operation::LockFolder ? EBADF : 0;
    });
    const std::string kept = dir + "/.lock";
    struct Case {
        const char* name;
        std::function<void()> make;
        bool held;
    };
    const Case cases[] = {
        {"a link", [&] { ASSERT_EQ(::symlink("named", kept.c_str()), 0); }, false},
        {"a folder", [&] { ASSERT_EQ(::mkdir(kept.c_str(), 0700), 0); }, false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0); }, false},
        {"a file", [&] { svtest::writeFile(kept, "kept"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(kept);
        c.make();
        FileLock lock;
        EXPECT_EQ(lock.TryLockFolder(FolderItem(dir), ".lock"), c.held);
        EXPECT_FALSE(lock.HeldElsewhere());
        EXPECT_FALSE(lock.NoLockOnFileSystem());
        EXPECT_EQ(lock.LastErrorCode() != 0, !c.held);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/named"));
    EXPECT_EQ(svtest::readFile(kept), "kept");
    FileFaults::setHook({});
}

// A kept file found open to others is made owner-only when it takes the lock; its content stays.
TEST(FileLock, AKeptFileOpenToOthersIsMadeOwnerOnly) {
    FileFaults::setHook([](FileFaults::Operation op, const String&) {
        return op == FileFaults::Operation::LockFolder ? EBADF : 0;
    });
    for (const mode_t found : {0644, 0666, 0604, 0660, 0600}) {
        SCOPED_TRACE(found);
        const std::string dir = svtest::makeTempDir("lockkeptmode");
        const std::string kept = dir + "/.lock";
        svtest::writeFile(kept, "kept");
        ASSERT_EQ(::chmod(kept.c_str(), found), 0);
        FileLock lock;
        EXPECT_TRUE(lock.TryLockFolder(FolderItem(dir), ".lock"));
        EXPECT_TRUE(lock.HeldOnKeptFile());
        struct stat st;
        ASSERT_EQ(::stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(svtest::readFile(kept), "kept");
    }
    FileFaults::setHook({});
}

// Where neither the folder nor its kept file takes a lock, the failure says that the file system
// is the cause, not another holder; so for a file alone. The kept file stays.
TEST(FileLock, AFileSystemThatTakesNoLockIsTheCause) {
    const std::string dir = svtest::makeTempDir("locknone");
    FileFaults::setHook([](FileFaults::Operation op, const String&) {
        return op == FileFaults::Operation::LockFolder ? EBADF : ENOLCK;
    });
    FileLock lock;
    EXPECT_FALSE(lock.TryLockFolder(FolderItem(dir), ".lock"));
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.NoLockOnFileSystem());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_EQ(lock.LastErrorCode(), ENOLCK);
    EXPECT_TRUE(FolderItem(dir + "/.lock").IsRegularFile());
    EXPECT_FALSE(lock.TryLock(FolderItem(dir + "/.lock")));
    EXPECT_TRUE(lock.NoLockOnFileSystem());
    EXPECT_EQ(lock.LastErrorCode(), ENOLCK);
    FileFaults::setHook({});
    // Another cause clears it.
    EXPECT_FALSE(lock.TryLock(FolderItem(dir + "/missing")));
    EXPECT_FALSE(lock.NoLockOnFileSystem());
    EXPECT_EQ(lock.LastErrorCode(), ENOENT);
    EXPECT_TRUE(lock.TryLockFolder(FolderItem(dir), ".lock"));
    EXPECT_FALSE(lock.NoLockOnFileSystem());
}
