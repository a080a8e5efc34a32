#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/FolderItem.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/TestEnvironment.h"

using namespace pf;

using svtest::readFile;
using svtest::writeFile;

TEST(FolderItem, ChildNeverLeavesItsFolder) {
    const FolderItem dir("/data/app");
    for (const std::string& bad :
         {std::string(""), std::string("."), std::string(".."), std::string("../x"),
          std::string("a/b"), std::string("/"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(dir.Child(bad)) << testing::PrintToString(bad);
    }
    EXPECT_EQ(dir.Child("results.xml")->AbsolutePath().str(), "/data/app/results.xml");
    EXPECT_EQ(dir.Child("..x")->AbsolutePath().str(), "/data/app/..x");
    EXPECT_EQ(FolderItem("/").Child("tmp")->AbsolutePath().str(), "/tmp");
}

TEST(FolderItem, NamesAndParents) {
    const FolderItem f("/a/b c/it's.xml");
    EXPECT_EQ(f.Name().str(), "it's.xml");
    EXPECT_EQ(f.Parent()->AbsolutePath().str(), "/a/b c");
    EXPECT_EQ(f.Parent()->Parent()->Parent()->AbsolutePath().str(), "/");
    EXPECT_FALSE(f.Parent()->Parent()->Parent()->Parent());
    EXPECT_EQ(f.ShellPath().str(), "/a/b\\ c/it\\'s.xml");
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
    EXPECT_NE(orphan->LastErrorCode(), 0);

    auto a = sub->Child("a.txt");
    writeFile(a->AbsolutePath().str(), "alpha");
    EXPECT_EQ(a->Length(), 5);
    EXPECT_FALSE(a->Directory());

    auto b = sub->Child("b.txt");
    writeFile(b->AbsolutePath().str(), "beta");
    EXPECT_FALSE(a->CopyFileTo(b));  // never overwrites
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "beta");
    EXPECT_TRUE(a->CopyFileTo(dir));  // into a folder
    EXPECT_EQ(readFile(root + "/a.txt"), "alpha");
    EXPECT_FALSE(a->MoveFileTo(b));
    EXPECT_TRUE(a->Exists());
    auto c = sub->Child("c.txt");
    EXPECT_TRUE(a->MoveFileTo(c));
    EXPECT_FALSE(a->Exists());
    EXPECT_EQ(readFile(c->AbsolutePath().str()), "alpha");

    EXPECT_TRUE(c->ReplaceFile(b));  // atomic rename over
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "alpha");
    EXPECT_FALSE(c->Exists());
    EXPECT_FALSE(c->ReplaceFile(b));
    EXPECT_EQ(readFile(b->AbsolutePath().str()), "alpha");

    EXPECT_TRUE(b->SetOwnerOnly());
    EXPECT_TRUE(sub->SetOwnerOnly());
    struct stat st;
    ::stat(b->AbsolutePath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::stat(sub->AbsolutePath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_FALSE(sub->Delete());  // not empty
    EXPECT_NE(sub->LastErrorCode(), 0);
    EXPECT_TRUE(b->Delete());
    EXPECT_FALSE(b->Delete());
    EXPECT_TRUE(sub->Delete());
    EXPECT_FALSE(sub->Exists());
}

// A fresh name is the name, the program's own part and six random letters or digits: only such a
// name is one, never a user's copy beside the file.
TEST(FolderItem, FreshNamesAreTheProgramsOwn) {
    const String made = FolderItem::FreshName("results.xml");
    EXPECT_EQ(made.str().substr(0, 20), "results.xml.sv-work-");
    EXPECT_EQ(made.str().size(), 26u);
    EXPECT_TRUE(FolderItem::IsFreshName(made, "results.xml"));
    EXPECT_NE(FolderItem::FreshName("results.xml"), made);
    struct Case {
        const char* candidate;
        bool fresh;
    };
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
    for (const char* taken : {"/b", "/folder"}) {
        EXPECT_FALSE(a->RenameWithoutReplacing(FolderItem::fromPath(root + taken)));
        EXPECT_EQ(a->LastErrorCode(), EEXIST);
    }
    EXPECT_EQ(readFile(root + "/a"), "alpha");
    EXPECT_EQ(readFile(root + "/b"), "beta");
    EXPECT_TRUE(a->RenameWithoutReplacing(FolderItem::fromPath(root + "/c")));
    EXPECT_FALSE(a->Exists());
    EXPECT_EQ(readFile(root + "/c"), "alpha");
    // A folder moves as well.
    EXPECT_TRUE(FolderItem::fromPath(root + "/folder")
                    ->RenameWithoutReplacing(FolderItem::fromPath(root + "/moved")));
    EXPECT_TRUE(FolderItem::fromPath(root + "/moved")->Directory());
}

// The XDG base directory rules: a relative $XDG_DATA_HOME is ignored, as an empty or missing one.
TEST(KnownFolder, ARelativeDataHomeIsIgnored) {
    const std::string savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/ann", 1);
    struct Case {
        const char* dataHome;  // nullptr: not set
        const char* expected;
    };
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
    if (savedHome) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

TEST(KnownFolder, DataAndResourceFolders) {
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(),
              std::string(std::getenv("XDG_DATA_HOME")));
    KnownFolder::setApplicationDataPath("/elsewhere");
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(), "/elsewhere");
    KnownFolder::setApplicationDataPath("");
    EXPECT_EQ(KnownFolder::ApplicationData()->AbsolutePath().str(),
              std::string(std::getenv("XDG_DATA_HOME")));

    KnownFolder::setResourcesPath("/res");
    EXPECT_EQ(KnownFolder::Resources()->AbsolutePath().str(), "/res");
    KnownFolder::setResourcesPath("");
    // Beside the executable (no application object here: found through /proc/self/exe).
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string exeDir =
        std::string(exe, static_cast<std::size_t>(n))
            .substr(0, std::string(exe, static_cast<std::size_t>(n)).rfind('/'));
    auto res = FolderItem::fromPath(exeDir + "/resources");
    const bool made = !res->Exists() && res->CreateAsFolder();
    ASSERT_TRUE(res->Directory());
    EXPECT_EQ(KnownFolder::Resources()->AbsolutePath(), res->AbsolutePath());
    if (made) res->Delete();
    EXPECT_TRUE(KnownFolder::Temporary()->Directory());
}
