#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FolderItem.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "tests/platform/io/StreamLines.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

using namespace pf;

using svtest::readFile;
using svtest::writeFile;

namespace {

using svtest::readLines;

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb\n\n", {"a", "", "b", ""}},
        {"\xEF\xBB\xBF<?xml?>\r<plist>", {"<?xml?>", "<plist>"}},
    };
    return cases;
}

}  // namespace

TEST(TextInputStream, LinesEndAtCrLfAndCrLf) {
    const std::string dir = svtest::makeTempDir("lines");
    int n = 0;
    for (const auto& c : lineCases()) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        auto mem = TextInputStream::FromBytes(c.bytes);
        EXPECT_EQ(readLines(*mem), c.lines);
        EXPECT_TRUE(mem->EndOfFile());
        EXPECT_EQ(mem->ReadLine().str(), "");  // reading past the end

        const std::string path = dir + "/f" + std::to_string(++n);
        writeFile(path, c.bytes);
        auto file = FolderItem(path).OpenAsTextFile();
        ASSERT_TRUE(file);
        EXPECT_EQ(readLines(*file), c.lines);
    }
}

TEST(TextInputStream, LineEndsAcrossBufferBoundaries) {
    // The stream reads 64 KiB at a time: put a CRLF and a lone CR right on the boundary.
    const std::string dir = svtest::makeTempDir("boundary");
    for (std::size_t len : {65535u, 65534u, 65536u, 131071u}) {
        SCOPED_TRACE(len);
        const std::string first(len, 'a');
        writeFile(dir + "/crlf", first + "\r\nb\rc");
        auto in = FolderItem(dir + "/crlf").OpenAsTextFile();
        ASSERT_TRUE(in);
        EXPECT_EQ(readLines(*in), (std::vector<std::string>{first, "b", "c"}));
        writeFile(dir + "/cr", first + "\rb");
        in = FolderItem(dir + "/cr").OpenAsTextFile();
        EXPECT_EQ(readLines(*in), (std::vector<std::string>{first, "b"}));
    }
}

// Lines longer than half the buffer or than several of its reads, after a short line and before
// another, the last one without an end.
TEST(TextInputStream, LongLinesAmongShortOnesWithEveryEnd) {
    const std::string dir = svtest::makeTempDir("longlines");
    for (std::size_t len : {32768u, 40000u, 65537u, 196613u, 1048576u}) {
        for (const std::string eol : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::to_string(len) + " " + std::to_string(eol.size()));
            std::string a(len, 'a');
            std::string c(len, 'c');
            a[len / 2] = 'A';
            c[len - 1] = 'C';
            writeFile(dir + "/f", "s" + eol + a + eol + "b" + eol + c);
            auto in = FolderItem(dir + "/f").OpenAsTextFile();
            ASSERT_TRUE(in);
            EXPECT_EQ(readLines(*in), (std::vector<std::string>{"s", a, "b", c}));
            EXPECT_EQ(in->ReadLineBytes(), "");
        }
    }
}

TEST(TextInputStream, LongSingleLineAndManyShortOnes) {
    const std::string dir = svtest::makeTempDir("long");
    std::string big(10 * 1024 * 1024, 'x');
    for (std::size_t i = 0; i < big.size(); i += 997)
        big[i] = static_cast<char>('a' + i % 26);
    writeFile(dir + "/big", big);
    const auto start = std::chrono::steady_clock::now();
    auto in = FolderItem(dir + "/big").OpenAsTextFile();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLineBytes(), big);
    EXPECT_TRUE(in->EndOfFile());

    // 200 000 CR-only lines: the line-end search must stay linear.
    std::string many;
    for (int i = 0; i < 200000; ++i)
        many += "<key>k" + std::to_string(i) + "</key>\r";
    writeFile(dir + "/many", many);
    in = FolderItem(dir + "/many").OpenAsTextFile();
    int count = 0;
    std::string last;
    while (!in->EndOfFile()) {
        last = in->ReadLineBytes();
        ++count;
    }
    EXPECT_EQ(count, 200000);
    EXPECT_EQ(last, "<key>k199999</key>");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(TextInputStream, InvalidBytesOnlyInTheTextForm) {
    auto in = TextInputStream::FromBytes("ok\xFF\xC3\xA9\nrest\r\n\xC3");
    EXPECT_EQ(in->ReadLine().str(), "ok\xEF\xBF\xBD\xC3\xA9");
    EXPECT_EQ(in->ReadAll().str(), "rest\r\n\xEF\xBF\xBD");
    EXPECT_TRUE(in->EndOfFile());
    in = TextInputStream::FromBytes("ok\xFF\n");
    EXPECT_EQ(in->ReadLineBytes(), "ok\xFF");
}

// A filter of the lines read (a layout step) takes the stream's own lines and hands out its own.
TEST(TextInputStream, LinesThroughAFilter) {
    const std::string dir = svtest::makeTempDir("filter");
    writeFile(dir + "/f", "a b\r\n\nc\xFF d\n");
    auto in = FolderItem(dir + "/f").OpenAsTextFile();
    ASSERT_TRUE(in);
    int calls = 0;
    std::string pending;
    // Each word of the stream's lines, empty lines dropped.
    in->SetLineFilter([&](TextInputStream& own, std::string& line) {
        ++calls;
        while (pending.empty()) {
            if (own.EndOfFile()) return false;
            pending = own.ReadLineBytes();
        }
        const std::size_t blank = pending.find(' ');
        line = pending.substr(0, blank);
        pending = blank == std::string::npos ? std::string() : pending.substr(blank + 1);
        return true;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_EQ(calls, 1);  // one line asked ahead, once
    EXPECT_EQ(in->ReadLine().str(), "a");
    EXPECT_EQ(in->ReadLineBytes(), "b");
    EXPECT_EQ(in->ReadLine().str(), "c\xEF\xBF\xBD");
    EXPECT_EQ(in->ReadAll().str(), "d");
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadLineBytes(), "");
    const int atEnd = calls;
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(calls, atEnd);  // not asked again after its end

    // Closed: nothing more is read.
    in = FolderItem(dir + "/f").OpenAsTextFile();
    calls = 0;
    in->SetLineFilter([&](TextInputStream& own, std::string& line) {
        ++calls;
        if (own.EndOfFile()) return false;
        line = own.ReadLineBytes();
        return true;
    });
    EXPECT_EQ(in->ReadLineBytes(), "a b");
    in->Close();
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadLineBytes(), "");
    EXPECT_EQ(calls, 1);
}

TEST(TextInputStream, NilForMissingFilesAndFolders) {
    const std::string dir = svtest::makeTempDir("nil");
    EXPECT_FALSE(FolderItem(dir + "/missing").OpenAsTextFile());
    EXPECT_FALSE(FolderItem(dir).OpenAsTextFile());
}

// A read that fails ends the stream and is told, unlike an end of file.
TEST(TextInputStream, AReadThatFailsIsTold) {
    const std::string dir = svtest::makeTempDir("failing");
    writeFile(dir + "/plain", "one\ntwo\n");
    auto plain = TextInputStream::Open(FolderItem(dir + "/plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(readLines(*plain), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(plain->ErrorCode(), 0);
    // The process's own memory at address 0 cannot be read: a real I/O error (where the system
    // gives one).
    if (auto failing = TextInputStream::Open(FolderItem("/proc/self/mem"))) {
        EXPECT_TRUE(failing->EndOfFile());
        EXPECT_EQ(failing->ErrorCode(), EIO);
    }
    // One made on purpose.
    FileFaults::setHook([](FileFaults::Operation op, const String& p) {
        return op == FileFaults::Operation::Read && p.str().ends_with("/plain") ? EIO : 0;
    });
    auto injected = TextInputStream::Open(FolderItem(dir + "/plain"));
    FileFaults::setHook({});
    ASSERT_TRUE(injected);
    EXPECT_EQ(readLines(*injected), std::vector<std::string>{});
    EXPECT_EQ(injected->ErrorCode(), EIO);
}

TEST(TextOutputStream, WritesUtf8WithNewlines) {
    const std::string dir = svtest::makeTempDir("out");
    const std::string path = dir + "/plain.txt";
    writeFile(path, "old content that is longer");
    for (bool atomic : {false, true}) {
        auto out = TextOutputStream::Create(FolderItem(path), atomic);
        ASSERT_TRUE(out);
        out->WriteLine("Ελλάδα");
        out->Write("a");
        out->WriteBytes("\r");
        out->Write("b");
        EXPECT_TRUE(out->Close());
        EXPECT_EQ(readFile(path), "Ελλάδα\na\rb");
    }
    EXPECT_FALSE(TextOutputStream::Create(FolderItem(dir + "/no/such/file"), false));
    EXPECT_FALSE(TextOutputStream::Create(FolderItem(dir + "/no/such/file"), true));
    EXPECT_FALSE(FolderItem(dir).CreateTextFile());
}

// An atomic save is on the disk before it takes the old file's place, and the folder is synced
// once it has. A file sync that fails keeps the old file and leaves nothing beside it; a folder
// sync that fails comes after the rename, which stands: the save is done, and says that the disk
// did not confirm it.
TEST(TextOutputStream, AtomicReachesTheDiskBeforeItReplacesTheOldFile) {
    const std::string dir = svtest::makeTempDir("atomic-sync");
    const std::string path = dir + "/prefs.xml";
    struct Sync {
        DiskSync::Kind kind;
        std::string path, content, target;
    };
    struct Case {
        bool fileSynced, folderSynced;
        bool closed;
        int unconfirmed;
        std::size_t syncs;
        const char* stored;
    };
    for (const Case& c :
         {Case{true, true, true, 0, 2, "new\n"}, Case{false, true, false, 0, 1, "old\n"},
          Case{true, false, true, EIO, 2, "new\n"}}) {
        SCOPED_TRACE(std::to_string(c.fileSynced) + std::to_string(c.folderSynced));
        writeFile(path, "old\n");
        std::vector<Sync> syncs;
        DiskSync::setHook([&](DiskSync::Kind kind, const String& at) {
            syncs.push_back({kind, at.str(), kind == DiskSync::Kind::File ? readFile(at.str()) : "",
                             readFile(path)});
            return (kind == DiskSync::Kind::File ? c.fileSynced : c.folderSynced) ? 0 : EIO;
        });
        auto out = FolderItem(path).CreateTextFileAtomic();
        ASSERT_TRUE(out);
        out->WriteLine("new");
        EXPECT_EQ(out->Close(), c.closed);
        EXPECT_TRUE(out->failed() != c.closed);
        EXPECT_EQ(out->ErrorCode(), c.closed ? 0 : EIO);
        EXPECT_EQ(out->unconfirmedError(), c.unconfirmed);
        DiskSync::setHook({});
        ASSERT_EQ(syncs.size(), c.syncs);
        EXPECT_EQ(syncs[0].kind, DiskSync::Kind::File);
        EXPECT_EQ(syncs[0].path.rfind(path + ".sv-work-", 0), 0u) << syncs[0].path;
        EXPECT_EQ(syncs[0].content, "new\n");
        EXPECT_EQ(syncs[0].target, "old\n");
        if (c.syncs > 1) {
            EXPECT_EQ(syncs[1].kind, DiskSync::Kind::Folder);
            EXPECT_EQ(syncs[1].path, dir);
            EXPECT_EQ(syncs[1].target, "new\n");
        }
        EXPECT_EQ(readFile(path), c.stored);
        EXPECT_EQ(FolderItem(dir).ChildNames().size(), 1u);
    }
}

// A save abandoned by an exception, or a stream that ends without Close, leaves the old file as it
// was and nothing beside it; a plain stream is closed as Close does.
TEST(TextOutputStream, AnAtomicStreamEndedWithoutCloseReplacesNothing) {
    const std::string dir = svtest::makeTempDir("atomic-abandoned");
    const std::string path = dir + "/prefs.xml";
    writeFile(path, "old\n");
    try {
        auto out = FolderItem(path).CreateTextFileAtomic();
        ASSERT_TRUE(out);
        out->WriteLine(std::string(100000, 'n'));
        throw std::runtime_error("abandoned");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_EQ(FolderItem(dir).ChildNames().size(), 1u);

    // Written through a link: the file it names stays as well.
    writeFile(dir + "/own.xml", "own\n");
    ASSERT_EQ(::symlink("own.xml", (dir + "/linked.xml").c_str()), 0);
    {
        auto out = FolderItem(dir + "/linked.xml").CreateTextFileAtomic();
        ASSERT_TRUE(out);
        out->WriteLine("new");
    }
    EXPECT_EQ(readFile(dir + "/own.xml"), "own\n");
    EXPECT_EQ(FolderItem(dir).ChildNames().size(), 3u);

    {
        auto out = FolderItem(path).CreateTextFile();
        ASSERT_TRUE(out);
        out->WriteLine("plain");
    }
    EXPECT_EQ(readFile(path), "plain\n");
}

TEST(TextOutputStream, AtomicKeepsTheOldFileUnlessAllWritesSucceeded) {
    const std::string dir = svtest::makeTempDir("atomic");
    const std::string path = dir + "/prefs.xml";
    const std::string old = "<plist>old</plist>\n";
    writeFile(path, old);
    ::chmod(path.c_str(), 0600);
    const FolderItem file(path);

    // Discard.
    auto out = file.CreateTextFileAtomic();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    out->Discard();
    EXPECT_EQ(readFile(path), old);

    // A write that fails (file size limit): Close reports it, the old file stays.
    {
        svtest::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        out = file.CreateTextFileAtomic();
        ASSERT_TRUE(out);
        for (int i = 0; i < 1000; ++i)
            out->WriteLine("a line of text that goes over the limit");
        const bool closed = out->Close();
        EXPECT_FALSE(closed);
        EXPECT_TRUE(out->failed());
        EXPECT_EQ(readFile(path), old);
    }

    // A write small enough to wait in the buffer fails only when Close flushes it.
    {
        svtest::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        out = file.CreateTextFileAtomic();
        ASSERT_TRUE(out);
        out->WriteBytes(std::string(2000, 'b'));
        const bool closed = out->Close();
        EXPECT_FALSE(closed);
        EXPECT_EQ(readFile(path), old);
    }

    // Interrupted: the process ends in the middle of writing. What it leaves has a fresh name.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = FolderItem(path).CreateTextFileAtomic();
        if (s) s->WriteLine(std::string(100000, 'z'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(readFile(path), old);
    std::vector<std::string> names;
    for (const String& n : FolderItem::fromPath(dir)->ChildNames())
        names.push_back(n.str());
    ASSERT_EQ(names.size(), 2u);
    const std::string left = names[0] == "prefs.xml" ? names[1] : names[0];
    EXPECT_TRUE(FolderItem::IsFreshName(left, "prefs.xml")) << left;
    ::unlink((dir + "/" + left).c_str());

    // Success replaces the content and keeps the permissions.
    out = file.CreateTextFileAtomic();
    out->WriteLine("new");
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(readFile(path), "new\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A failed stream keeps the system's cause of its first failure: a file size limit passed by a
// write that reaches the file (past the stream's buffer), or by the flush of Close; the writes
// and the Close that follow change nothing of it.
TEST(TextOutputStream, AFailureKeepsTheSystemsFirstCause) {
    struct Case {
        const char* name;
        bool atomic;
        int lines;            // of 40 bytes each
        int codeBeforeClose;  // what the writes alone have met
    };
    const Case cases[] = {
        {"atomic, within the buffer", true, 30, 0},
        {"atomic, past the buffer", true, 1000, EFBIG},
        {"plain, within the buffer", false, 30, 0},
        {"plain, past the buffer", false, 1000, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = svtest::makeTempDir("first-cause");
        const FolderItem file(dir + "/results.xml");
        svtest::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        auto out = c.atomic ? file.CreateTextFileAtomic() : file.CreateTextFile();
        ASSERT_TRUE(out);
        for (int i = 0; i < c.lines; ++i)
            out->WriteLine(std::string(39, 'a'));
        EXPECT_EQ(out->ErrorCode(), c.codeBeforeClose);
        EXPECT_FALSE(out->Close());
        EXPECT_TRUE(out->failed());
        EXPECT_EQ(out->ErrorCode(), EFBIG);
        EXPECT_EQ(FolderItem::ErrorText(out->ErrorCode()).str(), "File too large");
    }
}

// A save under a file-size limit (as on a full disk) whose room is used up when a write larger
// than the stream's buffer (16 KiB) comes: that write gets nothing in, and the Close that follows
// fails too. The cause kept is the first one's. Tried in a child process, which alone has the
// limit; it answers with its exit status: the code Close left, 0 for a Close that succeeded.
TEST(TextOutputStream, ALongWriteWithNoRoomLeftKeepsTheFirstCause) {
    for (const bool atomic : {false, true}) {
        SCOPED_TRACE(atomic ? "atomic" : "plain");
        const std::string dir = svtest::makeTempDir("no-room");
        const FolderItem file(dir + "/results.xml");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(254);
            Ref<TextOutputStream> out =
                atomic ? file.CreateTextFileAtomic() : file.CreateTextFile();
            if (!out) _exit(255);
            // The room, in the buffer; then 64 KiB, written past the buffer once it has gone.
            out->WriteLine(std::string(4095, 'a'));
            out->WriteBytes(std::string(65536, 'b'));
            _exit(out->Close() ? 0 : out->ErrorCode());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        EXPECT_EQ(code, EFBIG) << FolderItem::ErrorText(code).str();
    }
}

// An atomic write through a link replaces the file the link names, beside it; the link stays. A
// new file takes the usual permissions, a folder is never replaced.
TEST(TextOutputStream, AtomicWritesThroughALinkAndKeepsIt) {
    const std::string dir = svtest::makeTempDir("atomic-link");
    ASSERT_EQ(::mkdir((dir + "/dotfiles").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir + "/data").c_str(), 0700), 0);
    writeFile(dir + "/dotfiles/prefs.xml", "old\n");
    ::chmod((dir + "/dotfiles/prefs.xml").c_str(), 0640);
    ASSERT_EQ(::symlink("../dotfiles/prefs.xml", (dir + "/data/prefs.xml").c_str()), 0);
    auto out = FolderItem(dir + "/data/prefs.xml").CreateTextFileAtomic();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    EXPECT_TRUE(out->Close());
    struct stat st;
    ASSERT_EQ(::lstat((dir + "/data/prefs.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(dir + "/dotfiles/prefs.xml"), "new\n");
    ASSERT_EQ(::stat((dir + "/dotfiles/prefs.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::vector<std::string> names;
    for (const String& n : FolderItem::fromPath(dir + "/dotfiles")->ChildNames())
        names.push_back(n.str());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.xml"});

    const mode_t mask = ::umask(022);
    out = FolderItem(dir + "/data/new.xml").CreateTextFileAtomic();
    ::umask(mask);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->Close());
    ASSERT_EQ(::stat((dir + "/data/new.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_FALSE(FolderItem(dir + "/dotfiles").CreateTextFileAtomic());
    EXPECT_TRUE(FolderItem::fromPath(dir + "/dotfiles")->Directory());
}

// A relative link is resolved as the system resolves it: ".." after a folder that is itself a
// link leads to the parent of the folder it names. The file written is the one the system reads
// through the link; nothing is made where the path, read as text, would lead.
TEST(TextOutputStream, AtomicThroughARelativeLinkInALinkedFolder) {
    const std::string home = svtest::makeTempDir("atomic-dotdot");
    for (const char* folder : {"/dotfiles", "/dotfiles/data", "/dotfiles/shared", "/dotfiles/store",
                               "/dotfiles/store/deep", "/shared"})
        ASSERT_EQ(::mkdir((home + folder).c_str(), 0700), 0);
    // <home>/data is a link to the dotfiles' folder; in it, links climb out with "..".
    ASSERT_EQ(::symlink("dotfiles/data", (home + "/data").c_str()), 0);
    ASSERT_EQ(::symlink("../shared/prefs.xml", (home + "/dotfiles/data/prefs.xml").c_str()), 0);
    // A chain: a link to a link in a linked folder, each relative with "..".
    ASSERT_EQ(::symlink("store/deep", (home + "/dotfiles/linked").c_str()), 0);
    ASSERT_EQ(::symlink("../linked/results.xml", (home + "/dotfiles/data/results.xml").c_str()), 0);
    ASSERT_EQ(::symlink("../results.xml", (home + "/dotfiles/store/deep/results.xml").c_str()), 0);
    const std::string prefs = home + "/dotfiles/shared/prefs.xml";
    const std::string results = home + "/dotfiles/store/results.xml";
    writeFile(prefs, "old prefs\n");
    ::chmod(prefs.c_str(), 0644);
    writeFile(results, "old results\n");

    for (const char* name : {"prefs.xml", "results.xml"}) {
        SCOPED_TRACE(name);
        const std::string link = home + "/data/" + name;
        const std::string before = readFile(link);
        auto out = FolderItem(link).CreateTextFileAtomic();
        ASSERT_TRUE(out);
        out->WriteLine("new");
        EXPECT_TRUE(out->Close());
        EXPECT_EQ(readFile(link), "new\n") << "was " << before;
        EXPECT_TRUE(FolderItem(link).IsSymbolicLink());
    }
    EXPECT_EQ(readFile(prefs), "new\n");
    EXPECT_EQ(readFile(results), "new\n");
    struct stat st;
    ASSERT_EQ(::stat(prefs.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // Nothing where the paths, read as text, would lead (<home>/shared, <home>) or left beside.
    const std::vector<std::pair<std::string, std::vector<std::string>>> folders = {
        {"", {"data", "dotfiles", "shared"}},
        {"/shared", {}},
        {"/dotfiles/shared", {"prefs.xml"}},
        {"/dotfiles/store", {"deep", "results.xml"}},
        {"/dotfiles/store/deep", {"results.xml"}}};
    for (const auto& [folder, expected] : folders) {
        SCOPED_TRACE(folder);
        std::vector<std::string> names;
        for (const String& n : FolderItem(home + folder).ChildNames())
            names.push_back(n.str());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
    }
}

// Only regular files are opened, and opening never waits (a pipe would wait for its other end).
TEST(TextStreams, OnlyRegularFilesAndNeverAWait) {
    const std::string dir = svtest::makeTempDir("special");
    const std::string fifo = dir + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir + "/folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {fifo, folder, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(TextInputStream::Open(*FolderItem::fromPath(path)));
        EXPECT_FALSE(TextOutputStream::Create(*FolderItem::fromPath(path)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A regular file is read and written as before, a new one created.
    auto out = TextOutputStream::Create(*FolderItem::fromPath(dir + "/plain"));
    ASSERT_TRUE(out);
    out->WriteLine("one");
    EXPECT_TRUE(out->Close());
    auto in = TextInputStream::Open(*FolderItem::fromPath(dir + "/plain"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine().str(), "one");
}

// A fresh file never takes the place of what stands at the name; a reservation the disk cannot
// hold fails with its cause.
TEST(FolderItemFresh, NewNamesBesideAnyObstacle) {
    const std::string dir = svtest::makeTempDir("fresh");
    const std::string named = dir + "/work.xml";
    ASSERT_EQ(::mkfifo(named.c_str(), 0600), 0);
    auto item = FolderItem::fromPath(named);
    auto a = item->CreateFreshFile();
    auto b = item->CreateFreshFile(64 * 1024);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a->AbsolutePath(), b->AbsolutePath());
    for (const auto& f : {a, b}) {
        EXPECT_EQ(f->Name().str().substr(0, 17), "work.xml.sv-work-");
        EXPECT_EQ(f->Name().str().size(), 23u);
        EXPECT_TRUE(FolderItem::IsFreshName(f->Name(), "work.xml"));
        EXPECT_TRUE(f->IsRegularFile());
        EXPECT_EQ(f->Length(), 0);
    }
    {
        svtest::FileSizeLimit limit(1024);
        EXPECT_FALSE(item->CreateFreshFile(64 * 1024));
        EXPECT_EQ(item->LastErrorCode(), EFBIG);
    }
    std::vector<std::string> names;
    for (const String& n : FolderItem::fromPath(dir)->ChildNames())
        names.push_back(n.str());
    std::vector<std::string> expected = {"work.xml", a->Name().str(), b->Name().str()};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(FolderItem::fromPath(named)->IsRegularFile());
    EXPECT_EQ(FolderItem::ErrorText(ENOSPC).str(), "No space left on device");
}

// What stands at a name a plain or a new stream is asked for: a link to a file elsewhere, or one
// to nothing yet.
struct LinkCase {
    const char* name;
    bool targetExists;
};

class StreamAtALink : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        dir = svtest::makeTempDir("link");
        target = svtest::makeTempDir("elsewhere") + "/own.txt";
        if (GetParam().targetExists) writeFile(target, "the user's own bytes\n");
        ASSERT_EQ(::symlink(target.c_str(), (dir + "/work.xml").c_str()), 0);
    }
    // The link is still there, naming what it named, and that is as it was.
    void expectUntouched() {
        struct stat st;
        ASSERT_EQ(::lstat((dir + "/work.xml").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        if (GetParam().targetExists)
            EXPECT_EQ(readFile(target), "the user's own bytes\n");
        else
            EXPECT_NE(::access(target.c_str(), F_OK), 0) << "created through the link";
    }

    std::string dir;
    std::string target;
};

TEST_P(StreamAtALink, APlainOrNewStreamNeverWritesThroughIt) {
    const auto named = FolderItem::fromPath(dir + "/work.xml");
    EXPECT_TRUE(named->IsSymbolicLink());
    EXPECT_FALSE(TextOutputStream::Create(*named));
    expectUntouched();
    EXPECT_FALSE(named->CreateTextFile());
    expectUntouched();
    EXPECT_FALSE(TextOutputStream::CreateNew(*named));
    expectUntouched();
}

// An atomic stream replaces the file the link names and keeps the link: a user's link at a
// stored file goes on working.
TEST_P(StreamAtALink, AnAtomicStreamReplacesWhatTheLinkNames) {
    auto out = FolderItem::fromPath(dir + "/work.xml")->CreateTextFileAtomic();
    ASSERT_TRUE(out);
    out->WriteLine("saved");
    ASSERT_TRUE(out->Close());
    struct stat st;
    ASSERT_EQ(::lstat((dir + "/work.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(target), "saved\n");
}

INSTANTIATE_TEST_SUITE_P(Links, StreamAtALink,
                         ::testing::Values(LinkCase{"ToAFile", true}, LinkCase{"Dangling", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new stream takes the name from a regular file without writing into it: another name of
// that file keeps its bytes. Anything else at the name stays, and nothing waits.
TEST(TextOutputStream, ANewFileNeverWritesIntoWhatStandsAtItsName) {
    const std::string dir = svtest::makeTempDir("new");
    const std::string path = dir + "/work.xml";
    writeFile(path, "old\n");
    ASSERT_EQ(::link(path.c_str(), (dir + "/other name").c_str()), 0);
    auto out = TextOutputStream::CreateNew(*FolderItem::fromPath(path));
    ASSERT_TRUE(out);
    out->WriteLine("new");
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(readFile(dir + "/other name"), "old\n");

    const std::string fifo = dir + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir + "/folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& p : {fifo, folder}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(TextOutputStream::CreateNew(*FolderItem::fromPath(p)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    struct stat st;
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(FolderItem::fromPath(folder)->Directory());
    // Nothing at the name: made.
    auto fresh = TextOutputStream::CreateNew(*FolderItem::fromPath(dir + "/fresh.xml"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->Close());
    EXPECT_TRUE(FolderItem::fromPath(dir + "/fresh.xml")->IsRegularFile());
    EXPECT_FALSE(FolderItem::fromPath(dir + "/fresh.xml")->IsSymbolicLink());
}
