/*
 * Checks FolderItem and KnownFolder. FolderItem is a path with file operations that return false
 * on failure and keep the system's error code for LastErrorCode. KnownFolder finds the program's
 * folders from the environment or from paths set on it. The rename and move tests use
 * FileFaults::setHook, whose function gets each operation and path and returns an error code to
 * force in place of the system's answer, or 0 to let the file system act. Each of these tests
 * clears the hook with an empty function once the calls under test are done.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/FileFaults.h"
#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/TestEnvironment.h"

using namespace pf;

using svtest::readFile;
using svtest::writeFile;

TEST(FolderItem, ChildNeverLeavesItsFolder) {
    const FolderItem dir("/data/app");
    // Each of these is refused: an empty name, dot, dot-dot, any slash, and an embedded NUL, which
    // the explicit length of 3 keeps inside the string.
    for (const std::string& bad :
         {std::string(""), std::string("."), std::string(".."), std::string("../x"),
          std::string("a/b"), std::string("/"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(dir.Child(bad)) << testing::PrintToString(bad);
    }
    EXPECT_EQ(dir.Child("results.xml")->AbsolutePath().str(), "/data/app/results.xml");
    // Only the exact names dot and dot-dot are refused; a name that merely starts with dots is a
    // child.
    EXPECT_EQ(dir.Child("..x")->AbsolutePath().str(), "/data/app/..x");
    // The root's child gets no doubled slash.
    EXPECT_EQ(FolderItem("/").Child("tmp")->AbsolutePath().str(), "/tmp");
}

TEST(FolderItem, NamesAndParents) {
    const FolderItem f("/a/b c/it's.xml");
    EXPECT_EQ(f.Name().str(), "it's.xml");
    EXPECT_EQ(f.Parent()->AbsolutePath().str(), "/a/b c");
    EXPECT_EQ(f.Parent()->Parent()->Parent()->AbsolutePath().str(), "/");
    // The root has no parent, so the fourth step up gives an empty result.
    EXPECT_FALSE(f.Parent()->Parent()->Parent()->Parent());
    // The space and the quote each get a backslash, so the path reads as one word to a shell.
    EXPECT_EQ(f.ShellPath().str(), "/a/b\\ c/it\\'s.xml");
    // A trailing slash is dropped before the last part is taken as the name.
    EXPECT_EQ(FolderItem("/a/b/").Name().str(), "b");
}

TEST(FolderItem, FileOperationsFailSilently) {
    const std::string root = svtest::makeTempDir("items");
    auto dir = FolderItem::fromPath(root);
    auto sub = dir->Child("StadixVantora");
    EXPECT_FALSE(sub->Exists());
    EXPECT_TRUE(sub->IsWriteable());  // a missing item: its folder decides
    EXPECT_TRUE(sub->CreateAsFolder());
    EXPECT_TRUE(sub->CreateAsFolder());  // exists as a folder
    EXPECT_TRUE(sub->Directory());
    auto orphan = dir->Child("x")->Child("y");
    EXPECT_FALSE(orphan->CreateAsFolder());  // parent missing
    // After a failure, the item holds the system's nonzero code.
    EXPECT_NE(orphan->LastErrorCode(), 0);

    auto a = sub->Child("a.txt");
    writeFile(a->AbsolutePath().str(), "alpha");
    // Length counts bytes: the five of "alpha".
    EXPECT_EQ(a->Length(), 5);
    EXPECT_FALSE(a->Directory());

    auto b = sub->Child("b.txt");
    writeFile(b->AbsolutePath().str(), "beta");
    EXPECT_FALSE(a->CopyFileTo(b));  // never overwrites
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "beta");
    // A file copied into a folder keeps its name there.
    EXPECT_TRUE(a->CopyFileTo(dir));  // into a folder
    EXPECT_EQ(readFile(root + "/a.txt"), "alpha");
    // A move onto an existing file is refused and leaves the source in place.
    EXPECT_FALSE(a->MoveFileTo(b));
    EXPECT_TRUE(a->Exists());
    auto c = sub->Child("c.txt");
    EXPECT_TRUE(a->MoveFileTo(c));
    EXPECT_FALSE(a->Exists());
    EXPECT_EQ(readFile(c->AbsolutePath().str()), "alpha");

    EXPECT_TRUE(c->ReplaceFile(b));  // atomic rename over
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "alpha");
    EXPECT_FALSE(c->Exists());
    // With c already gone, the second replace fails, and b keeps what the first one put there.
    EXPECT_FALSE(c->ReplaceFile(b));
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "alpha");

    EXPECT_TRUE(b->SetOwnerOnly());
    EXPECT_TRUE(sub->SetOwnerOnly());
    struct stat st;
    ::stat(b->AbsolutePath().c_str(), &st);
    // SetOwnerOnly gives a file read and write for the owner only, 0600, and a folder those bits
    // plus search, 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::stat(sub->AbsolutePath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_FALSE(sub->Delete());  // not empty
    EXPECT_NE(sub->LastErrorCode(), 0);
    EXPECT_TRUE(b->Delete());
    // A second delete fails because nothing is left; after it the folder is empty and can be
    // deleted.
    EXPECT_FALSE(b->Delete());
    EXPECT_TRUE(sub->Delete());
    EXPECT_FALSE(sub->Exists());
}

// A fresh name is the name, the program's own part and six random letters or digits: only such a
// name is one, never a user's copy beside the file.
TEST(FolderItem, FreshNamesAreTheProgramsOwn) {
    const String made = FolderItem::FreshName("results.xml");
    EXPECT_EQ(made.str().substr(0, 20), "results.xml.sv-work-");
    // The 20 characters of "results.xml.sv-work-" (eleven for the name, one dot, eight for the
    // program's part) plus six random ones make 26.
    EXPECT_EQ(made.str().size(), 26u);
    EXPECT_TRUE(FolderItem::IsFreshName(made, "results.xml"));
    // The six characters are random, so two calls give different names.
    EXPECT_NE(FolderItem::FreshName("results.xml"), made);
    struct Case {
        const char* candidate;
        bool fresh;
    };
    // Only the exact base name, the exact program part and exactly six ASCII letters or digits
    // pass. Five or seven characters, a hyphen among them, non-ASCII bytes, another base name or a
    // longer one all fail.
    for (const Case& c :
         {Case{"results.xml.sv-work-a1B2c3", true}, Case{"results.xml.sv-work-000000", true},
          Case{"results.xml.backup", false}, Case{"results.xml.euro12", false},
          Case{"results.xml.a1B2c3", false}, Case{"results.xml.sv-work-a1B2c", false},
          Case{"results.xml.sv-work-a1B2c3d", false}, Case{"results.xml.sv-work-a1-2c3", false},
          Case{"results.xml.sv-work-a1B2c\xC3\xA9", false}, Case{"prefs.xml.sv-work-a1B2c3", false},
          Case{"xresults.xml.sv-work-a1B2c3", false}, Case{"results.xml", false}}) {
        EXPECT_EQ(FolderItem::IsFreshName(c.candidate, "results.xml"), c.fresh) << c.candidate;
    }
}

// A rename that never replaces: the earlier item stays, whatever it is.
TEST(FolderItem, RenameWithoutReplacingKeepsWhatStandsThere) {
    const std::string root = svtest::makeTempDir("rename");
    writeFile(root + "/a", "alpha");
    writeFile(root + "/b", "beta");
    ASSERT_EQ(::mkdir((root + "/folder").c_str(), 0700), 0);
    auto a = FolderItem::fromPath(root + "/a");
    // A file and a folder at the target name both give EEXIST.
    for (const char* taken : {"/b", "/folder"}) {
        EXPECT_FALSE(a->RenameWithoutReplacing(FolderItem::fromPath(root + taken)));
        EXPECT_EQ(a->LastErrorCode(), EEXIST);
    }
    EXPECT_EQ(readFile(root + "/a"), "alpha");
    // Neither the source nor the file at the taken name changes.
    EXPECT_EQ(readFile(root + "/b"), "beta");
    EXPECT_TRUE(a->RenameWithoutReplacing(FolderItem::fromPath(root + "/c")));
    EXPECT_FALSE(a->Exists());
    EXPECT_EQ(readFile(root + "/c"), "alpha");
    // A folder moves as well.
    EXPECT_TRUE(FolderItem::fromPath(root + "/folder")
                    ->RenameWithoutReplacing(FolderItem::fromPath(root + "/moved")));
    EXPECT_TRUE(FolderItem::fromPath(root + "/moved")->Directory());
}

// Where the file system refuses the exclusive rename (EINVAL) and then the hard link, the file is
// renamed once nothing stands at the name; a link refused for another reason says that reason.
TEST(FolderItem, RenameWithoutReplacingWithoutExclusiveRenameOrHardLinks) {
    struct Case {
        const char* name;
        int renameError;  // of the exclusive rename; 0: as the file system does
        int linkError;    // of the hard link; 0: as the file system does
        bool targetPresent;
        int error;  // 0: renamed
    };
    // Read together, the rows expect this. An exclusive rename refused with EINVAL or ENOSYS falls
    // back to a hard link. A link refused with EPERM, EOPNOTSUPP, ENOSYS or EMLINK falls back to a
    // plain rename made only while the name is free, giving EEXIST when it is taken. EACCES, EXDEV
    // or ENOSPC from the link, or another code from the rename such as EROFS, is the failure
    // reported.
    const Case cases[] = {
        {"target absent", 0, 0, false, 0},
        {"target present", 0, 0, true, EEXIST},
        {"no exclusive rename, target absent", EINVAL, 0, false, 0},
        {"no exclusive rename, target present", EINVAL, 0, true, EEXIST},
        {"no renameat2 call, target absent", ENOSYS, 0, false, 0},
        {"neither, target absent", EINVAL, EPERM, false, 0},
        {"neither, target present", EINVAL, EPERM, true, EEXIST},
        {"no renameat2 call nor links, target absent", ENOSYS, EPERM, false, 0},
        {"links not supported, target absent", EINVAL, EOPNOTSUPP, false, 0},
        {"links not supported, target present", EINVAL, EOPNOTSUPP, true, EEXIST},
        {"no link call, target absent", EINVAL, ENOSYS, false, 0},
        {"too many links, target absent", EINVAL, EMLINK, false, 0},
        {"link not permitted to this user", EINVAL, EACCES, false, EACCES},
        {"link across file systems", EINVAL, EXDEV, false, EXDEV},
        {"disk full for the link", EINVAL, ENOSPC, false, ENOSPC},
        {"read-only file system", EROFS, EPERM, false, EROFS},
        {"rename not permitted", EACCES, EPERM, false, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = svtest::makeTempDir("rename-faults");
        writeFile(root + "/a", "alpha");
        if (c.targetPresent) writeFile(root + "/b", "beta");
        FileFaults::setHook([&](FileFaults::Operation op, const String& path) {
            // Only paths under this case's root are faulted; any other path gets 0 and the file
            // system acts.
            if (!path.str().starts_with(root)) return 0;
            if (op == FileFaults::Operation::RenameNoReplace) return c.renameError;
            if (op == FileFaults::Operation::Link) return c.linkError;
            return 0;
        });
        auto a = FolderItem::fromPath(root + "/a");
        const bool renamed = a->RenameWithoutReplacing(FolderItem::fromPath(root + "/b"));
        // Cleared at once, so nothing after the rename under test is faulted.
        FileFaults::setHook({});
        EXPECT_EQ(renamed, c.error == 0);
        EXPECT_EQ(a->LastErrorCode(), c.error);
        // On success the source is gone and the target holds its content. On failure the source
        // stays, and the target exists only if the case made it.
        if (c.error == 0) {
            EXPECT_FALSE(a->Exists());
            EXPECT_EQ(readFile(root + "/b"), "alpha");
        } else {
            EXPECT_EQ(readFile(root + "/a"), "alpha");
            EXPECT_EQ(std::filesystem::exists(root + "/b"), c.targetPresent);
        }
        // A file that stood at the name keeps its content whenever the rename fails.
        if (c.targetPresent && c.error) {
            EXPECT_EQ(readFile(root + "/b"), "beta");
        }
        // Removed so that no file of this case is left behind.
        std::filesystem::remove_all(root);
    }
}

// A folder, which no file system links: renamed as well where the rename cannot be exclusive.
TEST(FolderItem, AFolderIsRenamedWithoutAnExclusiveRename) {
    const std::string root = svtest::makeTempDir("rename-folder");
    ASSERT_EQ(::mkdir((root + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((root + "/taken").c_str(), 0700), 0);
    FileFaults::setHook([&](FileFaults::Operation op, const String& path) {
        // Only the exclusive rename is refused. A folder takes no hard link, so this checks the
        // plain rename: a free name is taken, and a taken one gives EEXIST.
        return op == FileFaults::Operation::RenameNoReplace && path.str().starts_with(root) ? EINVAL
                                                                                            : 0;
    });
    auto folder = FolderItem::fromPath(root + "/folder");
    EXPECT_FALSE(folder->RenameWithoutReplacing(FolderItem::fromPath(root + "/taken")));
    EXPECT_EQ(folder->LastErrorCode(), EEXIST);
    EXPECT_TRUE(folder->RenameWithoutReplacing(FolderItem::fromPath(root + "/moved")));
    FileFaults::setHook({});
    EXPECT_FALSE(folder->Exists());
    EXPECT_TRUE(FolderItem::fromPath(root + "/moved")->Directory());
    // The folder at the taken name is left as it was.
    EXPECT_TRUE(FolderItem::fromPath(root + "/taken")->Directory());
}

// Moving a file where the file system has neither: moved, never over what stands there.
TEST(FolderItem, MoveFileToWithoutExclusiveRenameOrHardLinks) {
    const std::string root = svtest::makeTempDir("move-faults");
    writeFile(root + "/a", "alpha");
    writeFile(root + "/b", "beta");
    FileFaults::setHook([&](FileFaults::Operation op, const String& path) {
        if (!path.str().starts_with(root)) return 0;
        if (op == FileFaults::Operation::RenameNoReplace) return EINVAL;
        return op == FileFaults::Operation::Link ? EPERM : 0;
    });
    auto a = FolderItem::fromPath(root + "/a");
    // With both the exclusive rename and the link refused, a move onto an existing file gives
    // EEXIST, and b keeps its content.
    EXPECT_FALSE(a->MoveFileTo(FolderItem::fromPath(root + "/b")));
    EXPECT_EQ(a->LastErrorCode(), EEXIST);
    EXPECT_TRUE(a->MoveFileTo(FolderItem::fromPath(root + "/c")));
    FileFaults::setHook({});
    EXPECT_FALSE(a->Exists());
    EXPECT_EQ(readFile(root + "/b"), "beta");
    EXPECT_EQ(readFile(root + "/c"), "alpha");
}

// The XDG base directory rules: a relative $XDG_DATA_HOME is ignored, as an empty or missing one.
TEST(KnownFolder, ARelativeDataHomeIsIgnored) {
    // HOME and XDG_DATA_HOME are saved so they can be put back after the loop; the later test
    // reads XDG_DATA_HOME.
    const std::string savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/ann", 1);
    struct Case {
        const char* dataHome;  // nullptr: not set
        const char* expected;
    };
    // An absolute value is used with its trailing slash dropped. A relative value, one starting
    // with a dot or a tilde, an empty one, or none at all falls back to .local/share under HOME.
    for (const Case& c :
         {Case{"/data/ann", "/data/ann"}, Case{"/data/ann/", "/data/ann"},
          Case{"relative/data", "/home/ann/.local/share"}, Case{"./data", "/home/ann/.local/share"},
          Case{"~/data", "/home/ann/.local/share"}, Case{"", "/home/ann/.local/share"},
          Case{nullptr, "/home/ann/.local/share"}}) {
        if (c.dataHome) {
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(), c.expected)
            << (c.dataHome ? c.dataHome : "(not set)");
    }
    ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    // HOME is set back as it was, or unset if it was not set before.
    if (savedHome) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

TEST(KnownFolder, DataAndResourceFolders) {
    // With no path set, ApplicationData is XDG_DATA_HOME as the test environment sets it.
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(),
              std::string(std::getenv("XDG_DATA_HOME")));
    KnownFolder::setApplicationDataPath("/elsewhere");
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(), "/elsewhere");
    // An empty path removes the setting, so the environment rules apply again.
    KnownFolder::setApplicationDataPath("");
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(),
              std::string(std::getenv("XDG_DATA_HOME")));

    KnownFolder::setResourcesPath("/res");
    EXPECT_EQ(KnownFolder::Resources()->AbsolutePath().str(), "/res");
    KnownFolder::setResourcesPath("");
    // Beside the executable (no application object here: found through /proc/self/exe).
    char exe[4096];
    // readlink writes no terminating NUL, so n is used as the length; one byte of the buffer is
    // held back.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    // The executable's folder is everything before the last slash of its path.
    const std::string exeDir =
        std::string(exe, static_cast<std::size_t>(n))
            .substr(0, std::string(exe, static_cast<std::size_t>(n)).rfind('/'));
    auto res = FolderItem::fromPath(exeDir + "/resources");
    // made is true only if this test created the folder, so only such a folder is deleted below.
    const bool made = !res->Exists() && res->CreateAsFolder();
    ASSERT_TRUE(res->Directory());
    EXPECT_EQ(KnownFolder::Resources()->AbsolutePath(), res->AbsolutePath());
    if (made) res->Delete();
    // Temporary names a folder that exists.
    EXPECT_TRUE(KnownFolder::Temporary()->Directory());
}
