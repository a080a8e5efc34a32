// The start-up against a damaged or hostile data folder: special files in place of the data files,
// files too large, binary and damaged preferences holding a clear password, a folder that cannot be
// written.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppConfig.h"
#include "main_window/Window7.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/io/FileFaults.h"
#include "platform/io/PlistConverter.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsEnforced.h"

namespace {

using apptest::prefsFile;

using apptest::exists;
using apptest::listFolder;
using apptest::readFile;
using apptest::writeFile;
using Strings = std::vector<std::string>;

const std::string kOldPrefs = prefsFile(
    "<key>ProxyEnabled</key>\n<true/>\n"
    "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
    "<key>ProxyUsername</key>\n<string>ann</string>\n"
    "<key>ProxyPassword</key>\n<string>clear-secret</string>\n"
    "<key>CurrentPanelId</key>\n<string>groups</string>\n");
// The same with the password taken out.
const std::string kOldPrefsBlanked = prefsFile(
    "<key>ProxyEnabled</key>\n<true/>\n"
    "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"
    "<key>ProxyUsername</key>\n<string>ann</string>\n"
    "<key>ProxyPassword</key>\n<string></string>\n"
    "<key>CurrentPanelId</key>\n<string>groups</string>\n");

// Ends a start-up that hangs: after a while it opens a waiting pipe for writing (its reader then
// sees the end) or, for anything else, ends the process with a message.
class Watchdog {
public:
    Watchdog(std::string fifo, std::chrono::seconds after) : fifo_(std::move(fifo)) {
        thread_ = std::thread([this, after] {
            std::unique_lock lock(m_);
            if (cv_.wait_for(lock, after, [this] { return done_; })) return;
            fired = true;
            if (!fifo_.empty()) {
                const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                return;
            }
            std::fprintf(stderr, "the start-up hangs\n");
            std::_Exit(3);
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    std::atomic<bool> fired{false};

private:
    std::string fifo_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

class AppDamagedFolder : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(dataDir());
    }
};

enum class Special { Fifo, DevZero, TooLarge };
struct SpecialCase {
    const char* name;
    const char* file;
    Special kind;
};
void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.name;
}

class AppSpecialFile : public AppDamagedFolder,
                       public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(AppSpecialFile, StartsNormallyWithTheFileKeptAside) {
    const SpecialCase& c = GetParam();
    const std::string path = file(c.file);
    switch (c.kind) {
        case Special::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Special::DevZero:
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
            break;
        case Special::TooLarge:
            // Valid property lists, padded past their file's limit (1 MiB and 6 MiB: the
            // rewriting of a download of 4 MiB).
            writeFile(path,
                      std::string(c.file) == std::string("prefs.xml")
                          ? prefsFile("<key>ProxyAddress</key>\n<string>proxy.example</string>\n" +
                                      std::string(1024 * 1024, '\n'))
                          : apptest::defaultResults() + std::string(6 * 1024 * 1024, '\n'));
            break;
    }
    const auto start0 = std::chrono::steady_clock::now();
    {
        Watchdog dog(c.kind == Special::Fifo ? path : std::string(), std::chrono::seconds(5));
        start();
        EXPECT_FALSE(dog.fired) << "the start-up blocked on the file";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start0, std::chrono::seconds(5));
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(exists(path + ".bad"));
    // The defaults are in force: no proxy and the default results.
    EXPECT_EQ(app->pref_ProxyAddress, "");
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(app->teamStage2->count(), 14);
    closeWindow();
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(file("prefs.xml")));
    EXPECT_FALSE(prefs->error);
    EXPECT_EQ(prefs->root()->count(), App::preferenceCount());
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppSpecialFile,
    ::testing::Values(SpecialCase{"PrefsFifo", "prefs.xml", Special::Fifo},
                      SpecialCase{"PrefsDevZero", "prefs.xml", Special::DevZero},
                      SpecialCase{"PrefsTooLarge", "prefs.xml", Special::TooLarge},
                      SpecialCase{"ResultsFifo", "results.xml", Special::Fifo},
                      SpecialCase{"ResultsDevZero", "results.xml", Special::DevZero},
                      SpecialCase{"ResultsTooLarge", "results.xml", Special::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// A user's own links at the preferences and the stored results (a dotfiles habit): both are read
// and written through, and stay links.
TEST_F(AppDamagedFolder, UsersLinksAtPrefsAndResultsAreReadAndSavedThrough) {
    const std::string dot = svtest::makeTempDir("dotfiles");
    writeFile(dot + "/prefs.xml",
              prefsFile("<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n"));
    std::string results = apptest::defaultResults();
    const std::string slot = "<string>W28</string>";
    ASSERT_NE(results.find(slot), std::string::npos);
    results.replace(results.find(slot), slot.size(), "<string>ITA</string>");
    writeFile(dot + "/results.xml", results);
    for (const std::string name : {"prefs.xml", "results.xml"})
        ASSERT_EQ(::symlink((dot + "/" + name).c_str(), file(name).c_str()), 0);
    auto stillLinks = [&] {
        for (const std::string name : {"prefs.xml", "results.xml"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::filesystem::is_symlink(file(name)));
            EXPECT_EQ(std::filesystem::read_symlink(file(name)).string(), dot + "/" + name);
        }
        EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
    };

    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    EXPECT_EQ(app->teamStage2->GetString("W28"), "ITA");
    stillLinks();

    app->resetResultsData();
    EXPECT_EQ(readFile(dot + "/results.xml"), apptest::defaultResults());
    EXPECT_EQ(app->teamStage2->GetString("W28"), "W28");
    stillLinks();

    app->pref_ProxyUsername = "ann";
    closeWindow();
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(dot + "/prefs.xml"));
    EXPECT_EQ(prefs->root()->GetString("ProxyUsername"), "ann");
    EXPECT_EQ(prefs->root()->GetString("ProxyAddress"), "proxy.example:3128");
    EXPECT_EQ(prefs->root()->count(), App::preferenceCount());
    stillLinks();
}

// A binary preferences file: read and written through its working copy, which never stays.
TEST_F(AppDamagedFolder, ABinaryPreferencesFileLeavesNoWorkingCopy) {
    writeFile(file("prefs.xml"), kOldPrefs);
    ASSERT_TRUE(pf::PlistConverter::convert(*pf::FolderItem::fromPath(file("prefs.xml")),
                                            pf::PlistConverter::Format::Binary));
    ASSERT_EQ(readFile(file("prefs.xml")).substr(0, 6), "bplist");
    start();
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
    closeWindow();
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(readFile(file("prefs.xml")).substr(0, 6), "bplist");
    EXPECT_EQ(readFile(file("prefs.xml")).find("clear-secret"), std::string::npos);
}

// The clear password of an older file leaves it during the start, not at quit.
TEST_F(AppDamagedFolder, AClearPasswordLeavesTheFileAtStartUp) {
    writeFile(file("prefs.xml"), kOldPrefs);
    start();
    EXPECT_EQ(app->pref_ProxyPassword, "clear-secret");
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
              "clear-secret");
    EXPECT_EQ(readFile(file("prefs.xml")).find("clear-secret"), std::string::npos);
    EXPECT_EQ(apptest::mode(file("prefs.xml")), 0600u);
    // Everything else the file held stays.
    auto doc = pf::make<plist>();
    doc->constructor(pf::FolderItem::fromPath(file("prefs.xml")));
    EXPECT_EQ(doc->root()->GetString("ProxyUsername"), "ann");
    EXPECT_EQ(doc->root()->GetString("CurrentPanelId"), "groups");
}

// Without a secret store, the password still leaves the file; it lives for this run only.
TEST_F(AppDamagedFolder, AClearPasswordLeavesTheFileAlsoWithoutAStore) {
    secrets->available = false;
    writeFile(file("prefs.xml"), kOldPrefs);
    start();
    EXPECT_EQ(app->pref_ProxyPassword, "clear-secret");
    EXPECT_EQ(readFile(file("prefs.xml")).find("clear-secret"), std::string::npos);
}

// A damaged file kept aside keeps what it held, readable by its user only.
TEST_F(AppDamagedFolder, ADamagedPreferencesFileIsKeptAsideOwnerOnly) {
    const std::string damaged = kOldPrefs.substr(0, kOldPrefs.find("<dict>"));  // no "<dict>"
    writeFile(file("prefs.xml") + ".tmp", damaged + "<string>clear-secret</string>\n");
    std::filesystem::rename(file("prefs.xml") + ".tmp", file("prefs.xml"));
    ::chmod(file("prefs.xml").c_str(), 0644);
    start();
    ASSERT_TRUE(exists(file("prefs.xml.bad")));
    EXPECT_EQ(apptest::mode(file("prefs.xml.bad")), 0600u);
}

// A copy of the preferences that the program keeps (the original of a file whose bytes were not
// all its encoding's, a damaged file set aside) holds no proxy password in clear: its value is
// emptied, every other byte kept. Where the value cannot be told for sure, the copy is kept as it
// is and the message says that it may hold the password.
struct KeptCopyCase {
    const char* name;
    std::string prefs;  // as the start finds it
    std::string kept;   // "prefs.xml.bad" after the start; the same bytes: kept as it is
    // The one message, "DIR" standing for the data folder; none when empty.
    std::string message;
    // The file is read: the password goes to the secret store.
    bool read;
};
void PrintTo(const KeptCopyCase& c, std::ostream* os) {
    *os << c.name;
}

// The password's entry as a hand edit leaves it, among the others.
std::string withPassword(const std::string& entry) {
    return "<key>ProxyEnabled</key>\n<true/>\n"
           "<key>ProxyAddress</key>\n<string>proxy.example:3128</string>\n" +
           entry + "<key>CurrentPanelId</key>\n<string>groups</string>\n";
}
// A file cut short before its closing lines.
std::string cutShort(const std::string& text) {
    return text.substr(0, text.size() - std::string("</dict>\n</plist>\n").size());
}
// An ASCII text in UTF-16LE with its byte-order mark.
std::string utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}
// Whether the bytes hold the password: one byte a character, or in UTF-16.
bool holdsSecret(const std::string& bytes) {
    std::string wide;
    for (char c : std::string("clear-secret")) {
        wide += c;
        wide += '\0';
    }
    wide.pop_back();
    return bytes.find("clear-secret") != std::string::npos || bytes.find(wide) != std::string::npos;
}

const std::string kStray = "<key>Remark</key>\n<string>caf\xE9</string>\n";
const std::string kSecret = "<key>ProxyPassword</key>\n<string>clear-secret</string>\n";
const std::string kEmptied = "<key>ProxyPassword</key>\n<string></string>\n";
const std::string kStrayMessage =
    "Some bytes of the file DIR/prefs.xml are not UTF-8: they were read as windows-1252, and the "
    "original is kept as DIR/prefs.xml.bad";
const std::string kOldComment = "<!-- was clear-secret before the ProxyPassword entry -->\n";

class AppKeptCopy : public AppDamagedFolder, public ::testing::WithParamInterface<KeptCopyCase> {};

TEST_P(AppKeptCopy, HoldsNoClearPasswordAndEverythingElseAsItWas) {
    const KeptCopyCase& c = GetParam();
    const bool keptAsItIs = c.kept == c.prefs;
    writeFile(file("prefs.xml"), c.prefs);
    start();
    std::string message = c.message;
    for (std::size_t at = message.find("DIR"); at != std::string::npos; at = message.find("DIR"))
        message.replace(at, 3, dataDir());
    if (message.empty()) {
        EXPECT_TRUE(dialogs->messages().empty());
    } else {
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].str(), message);
    }
    EXPECT_EQ(readFile(file("prefs.xml.bad")), c.kept);
    EXPECT_EQ(apptest::mode(file("prefs.xml.bad")), 0600u);
    EXPECT_EQ(app->pref_ProxyPassword, c.read ? "clear-secret" : "");
    EXPECT_EQ(secrets->secret(AppConfig::kSecretService, AppConfig::kProxyPasswordKey),
              c.read ? "clear-secret" : "");
    auto nothingElseHoldsIt = [&] {
        for (const std::string& name : listFolder(dataDir())) {
            if (name != "prefs.xml.bad" || !keptAsItIs) {
                EXPECT_FALSE(holdsSecret(readFile(file(name)))) << name;
            }
        }
    };
    nothingElseHoldsIt();
    closeWindow();
    nothingElseHoldsIt();
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "prefs.xml.bad", "results.xml"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppKeptCopy,
    ::testing::Values(
        KeptCopyCase{"OlderFormWithAStrayByte", prefsFile(withPassword(kSecret) + kStray),
                     prefsFile(withPassword(kEmptied) + kStray), kStrayMessage, true},
        KeptCopyCase{"DamagedFileSetAside", cutShort(prefsFile(withPassword(kSecret))),
                     cutShort(prefsFile(withPassword(kEmptied))), "", false},
        KeptCopyCase{"ValueOverLines",
                     cutShort(prefsFile(withPassword(
                         "<key>ProxyPassword</key>\n<string>\n  clear-secret\n</string>\n"))),
                     cutShort(prefsFile(withPassword(kEmptied))), "", false},
        KeptCopyCase{"KeyOverLines",
                     cutShort(prefsFile(withPassword(
                         "<key>\n  ProxyPassword\n</key>\n<string>clear-secret</string>\n"))),
                     cutShort(prefsFile(
                         withPassword("<key>\n  ProxyPassword\n</key>\n<string></string>\n"))),
                     "", false},
        KeptCopyCase{"Cdata",
                     cutShort(prefsFile(withPassword("<key>ProxyPassword</key>\n<string><![CDATA["
                                                     "clear-secret</string>]]></string>\n"))),
                     cutShort(prefsFile(withPassword(kEmptied))), "", false},
        KeptCopyCase{"References",
                     cutShort(prefsFile(withPassword(
                         "<key>ProxyPassword</key>\n<string>clear-secret&amp;&#x21;</string>\n"))),
                     cutShort(prefsFile(withPassword(kEmptied))), "", false},
        KeptCopyCase{"Utf16", utf16(cutShort(prefsFile(withPassword(kSecret)))),
                     utf16(cutShort(prefsFile(withPassword(kEmptied)))), "", false},
        KeptCopyCase{"CutShortInTheValue",
                     cutShort(prefsFile(withPassword(""))) +
                         "<key>ProxyPassword</key>\n<string>clear-secret and m",
                     cutShort(prefsFile(withPassword(""))) + "<key>ProxyPassword</key>\n<string>",
                     "", false},
        // The password in a comment: no value can be told.
        KeptCopyCase{"DamagedWithTheNameInAComment",
                     cutShort(prefsFile(kOldComment + withPassword(kSecret))),
                     cutShort(prefsFile(kOldComment + withPassword(kSecret))),
                     "The file DIR/prefs.xml could not be used and is kept as DIR/prefs.xml.bad; "
                     "the copy may hold the proxy password in clear text",
                     false},
        KeptCopyCase{"StrayByteWithTheNameInAComment",
                     prefsFile(kOldComment + withPassword(kSecret) + kStray),
                     prefsFile(kOldComment + withPassword(kSecret) + kStray),
                     kStrayMessage + "; the copy may hold the proxy password in clear text", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged preferences file whose copy without the password cannot be written (no room) stays
// as it is and where it stands; the save says why it cannot write.
TEST_F(AppDamagedFolder, ADamagedPreferencesFileWithoutRoomForItsCopyStaysAsItIs) {
    const std::string damaged = cutShort(kOldPrefs);
    writeFile(file("prefs.xml"), damaged);
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    {
        svtest::FileSizeLimit limit(64);  // the file is larger
        ASSERT_TRUE(limit.active());
        app->loadPreferences();
        app->savePreferences();
    }
    EXPECT_EQ(readFile(file("prefs.xml")), damaged);
    EXPECT_EQ(listFolder(dataDir()), Strings{"prefs.xml"});
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to save the file " + file("prefs.xml") + " (File too large)");
}

// Each bad start keeps its copy beside the earlier ones: none is ever replaced.
class AppSetAside : public AppDamagedFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(AppSetAside, EveryCopySetAsideIsKept) {
    const std::string name = GetParam();
    for (const char* content : {"first broken copy\n", "second broken copy\n", "third\n"}) {
        app.reset();
        writeFile(file(name), content);
        start();
        closeWindow();
    }
    EXPECT_EQ(readFile(file(name + ".bad")), "first broken copy\n");
    EXPECT_EQ(readFile(file(name + ".bad.2")), "second broken copy\n");
    EXPECT_EQ(readFile(file(name + ".bad.3")), "third\n");
    EXPECT_EQ(apptest::mode(file(name + ".bad.3")), 0600u);
    EXPECT_TRUE(dialogs->messages().empty());
}

// Whatever holds the first copy's name stays; the file goes beside it (it was deleted when its
// rename failed).
TEST_P(AppSetAside, AFolderAtTheCopysNameStaysAndTheFileGoesBesideIt) {
    const std::string name = GetParam();
    std::filesystem::create_directories(file(name + ".bad") + "/inside");
    writeFile(file(name), "broken\n");
    start();
    EXPECT_TRUE(exists(file(name + ".bad") + "/inside"));
    EXPECT_EQ(readFile(file(name + ".bad.2")), "broken\n");
}

// A file that cannot be moved aside (here every name for a copy is taken) stays where it stands,
// unused and not written over; the program goes on with the defaults. Changes to the preferences
// are then not saved, and the first save says so.
TEST_P(AppSetAside, AFileThatCannotBeMovedStaysUnused) {
    const std::string name = GetParam();
    writeFile(file(name + ".bad"), "earlier copy\n");
    for (int n = 2; n <= 999; ++n)
        writeFile(file(name + ".bad." + std::to_string(n)), "earlier copy\n");
    const std::string broken = name == "prefs.xml" ? kOldPrefs.substr(0, kOldPrefs.size() - 20)
                                                   : std::string("not a property list\n");
    writeFile(file(name), broken);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(app->pref_ProxyAddress, "");
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    app->pref_CurrentLanguageID = "DE";
    app->preferenceChanged();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    closeWindow();
    const std::vector<pf::String> said = dialogs->messages();
    if (name == "prefs.xml") {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].str(), "Unable to save the file " + file(name) + " (File exists)");
    } else {
        EXPECT_TRUE(said.empty());
    }
    // The preferences stay without their password in clear, emptied before the move was tried.
    EXPECT_EQ(readFile(file(name)), name == "prefs.xml"
                                        ? kOldPrefsBlanked.substr(0, kOldPrefsBlanked.size() - 20)
                                        : broken);
    EXPECT_EQ(readFile(file(name + ".bad")), "earlier copy\n");
    EXPECT_EQ(readFile(file(name + ".bad.999")), "earlier copy\n");
    EXPECT_FALSE(exists(file(name + ".bad.1000")));
    // Nothing else beside it: the other file as usual, no working copy left.
    EXPECT_EQ(listFolder(dataDir()).size(), 999u + 2u);
}

// A link at the name to a user's own file that is no property list goes aside as a link: the file
// it names keeps its content and its mode, and a new file takes the name.
TEST_P(AppSetAside, ALinkGoesAsideAsALinkAndWhatItNamesStaysAsItWas) {
    const std::string name = GetParam();
    const std::string own = base + "/own-notes.txt";
    writeFile(own, "the user's own notes\n");
    ASSERT_EQ(::chmod(own.c_str(), 0644), 0);
    ASSERT_EQ(::symlink(own.c_str(), file(name).c_str()), 0);
    start();
    closeWindow();
    EXPECT_TRUE(dialogs->messages().empty());
    ASSERT_TRUE(std::filesystem::is_symlink(file(name + ".bad")));
    EXPECT_EQ(std::filesystem::read_symlink(file(name + ".bad")).string(), own);
    EXPECT_EQ(readFile(own), "the user's own notes\n");
    EXPECT_EQ(apptest::mode(own), 0644u);
    EXPECT_FALSE(std::filesystem::is_symlink(file(name)));
    EXPECT_TRUE(std::filesystem::is_regular_file(file(name)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppSetAside, ::testing::Values("prefs.xml", "results.xml"), [](const auto& info) {
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

// A data file that exists and cannot be read is not a broken one: it stays where it is, untouched,
// one message names it and the reason, and the program goes on with the defaults in memory.
enum class Unreadable { PermissionDenied, InjectedReadError, FailingDisk };
struct UnreadableCase {
    const char* name;
    const char* file;
    Unreadable kind;
    const char* reason;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class AppUnreadableFile : public AppDamagedFolder,
                          public ::testing::WithParamInterface<UnreadableCase> {
protected:
    void TearDown() override {
        pf::FileFaults::setHook({});
        permissions.reset();
        AppDamagedFolder::TearDown();
    }

    // Makes the file unreadable as the case says; false (the test skipped) when it cannot be.
    bool makeUnreadable(const std::string& path) {
        switch (GetParam().kind) {
            case Unreadable::PermissionDenied:
                ::chmod(path.c_str(), 0);
                permissions = std::make_unique<svtest::PermissionsEnforced>();
                if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
                    ::close(fd);
                    return false;
                }
                return true;
            case Unreadable::InjectedReadError:
                pf::FileFaults::setHook([path](pf::FileFaults::Operation op, const pf::String& p) {
                    return op == pf::FileFaults::Operation::Read && p.str() == path ? EIO : 0;
                });
                return true;
            case Unreadable::FailingDisk: {
                // Reading the process's own memory at address 0 fails as a bad disk does.
                const int fd = ::open("/proc/self/mem", O_RDONLY);
                char byte = 0;
                const bool fails = fd >= 0 && ::read(fd, &byte, 1) < 0 && errno == EIO;
                if (fd >= 0) ::close(fd);
                std::filesystem::remove(path);
                return fails && ::symlink("/proc/self/mem", path.c_str()) == 0;
            }
        }
        return false;
    }

    // The file readable again (for the checks).
    void makeReadable(const std::string& path) {
        pf::FileFaults::setHook({});
        permissions.reset();
        if (GetParam().kind == Unreadable::PermissionDenied) ::chmod(path.c_str(), 0600);
    }

    std::unique_ptr<svtest::PermissionsEnforced> permissions;
};

const std::string kStoredResults = apptest::defaultResults() + "\n<!-- stored -->\n";

TEST_P(AppUnreadableFile, StaysInPlaceWithOneMessageAndTheDefaultsInMemory) {
    const UnreadableCase& c = GetParam();
    const std::string path = file(c.file);
    const bool prefs = std::string(c.file) == "prefs.xml";
    const std::string stored = prefs ? kOldPrefs : kStoredResults;
    writeFile(path, stored);
    if (!makeUnreadable(path)) GTEST_SKIP() << "the file cannot be made unreadable here";
    start();
    // Once, naming the file and the reason, and for the preferences that changes are not kept.
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to read the file " + path + " (" + c.reason + ")" +
                  (prefs ? ", so settings changed in this run will not be kept" : ""));
    EXPECT_EQ(app->pref_ProxyAddress, "");
    EXPECT_EQ(app->pref_CurrentPanelId, "calendar");
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(app->teamStage2->GetString("1A"), "1A");
    EXPECT_EQ(app->matches->count(), 31);
    EXPECT_EQ(app->uiStrings->count(), apptest::uiStringCount());
    // Saved at a change and at quit: never over an unreadable preferences file, also once it can
    // be read again.
    if (prefs) makeReadable(path);
    app->pref_CurrentLanguageID = "DE";
    app->preferenceChanged();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    closeWindow();
    EXPECT_EQ(dialogs->messages().size(), 1u);
    makeReadable(path);
    if (c.kind == Unreadable::FailingDisk) {
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    } else {
        EXPECT_EQ(readFile(path), stored);
    }
    EXPECT_FALSE(exists(path + ".bad"));
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
}

// A second start finds the file as the first left it.
TEST_P(AppUnreadableFile, ASecondStartStillFindsIt) {
    const UnreadableCase& c = GetParam();
    const std::string path = file(c.file);
    writeFile(path, std::string(c.file) == "prefs.xml" ? kOldPrefs : kStoredResults);
    if (!makeUnreadable(path)) GTEST_SKIP() << "the file cannot be made unreadable here";
    for (int run = 0; run < 2; ++run) {
        app.reset();
        start();
        closeWindow();
    }
    EXPECT_EQ(dialogs->messages().size(), 2u);
    makeReadable(path);
    if (c.kind == Unreadable::FailingDisk) {
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    } else {
        EXPECT_EQ(readFile(path), std::string(c.file) == "prefs.xml" ? kOldPrefs : kStoredResults);
    }
    EXPECT_FALSE(exists(path + ".bad"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppUnreadableFile,
    ::testing::Values(UnreadableCase{"ResultsPermissionDenied", "results.xml",
                                     Unreadable::PermissionDenied, "Permission denied"},
                      UnreadableCase{"ResultsReadError", "results.xml",
                                     Unreadable::InjectedReadError, "Input/output error"},
                      UnreadableCase{"ResultsFailingDisk", "results.xml", Unreadable::FailingDisk,
                                     "Input/output error"},
                      UnreadableCase{"PrefsPermissionDenied", "prefs.xml",
                                     Unreadable::PermissionDenied, "Permission denied"},
                      UnreadableCase{"PrefsReadError", "prefs.xml", Unreadable::InjectedReadError,
                                     "Input/output error"},
                      UnreadableCase{"PrefsFailingDisk", "prefs.xml", Unreadable::FailingDisk,
                                     "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's own reset still puts the default in place of a results file that could not be read.
TEST_F(AppDamagedFolder, TheResetReplacesAResultsFileThatCouldNotBeRead) {
    writeFile(file("results.xml"), kStoredResults);
    const std::string path = file("results.xml");
    pf::FileFaults::setHook([path](pf::FileFaults::Operation op, const pf::String& p) {
        return op == pf::FileFaults::Operation::Read && p.str() == path ? EIO : 0;
    });
    start();
    EXPECT_EQ(readFile(path), kStoredResults);
    pf::FileFaults::setHook({});
    app->resetResultsData();
    EXPECT_EQ(readFile(path), apptest::defaultResults());
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(dialogs->messages().size(), 1u);
}

// A user's own links at the data files (a dotfiles habit) keep working: read and saved through
// them, each staying a link, with nothing left beside either file.
TEST_F(AppDamagedFolder, AUsersOwnLinksAreReadAndSavedThrough) {
    const std::string dotfiles = base + "/dotfiles";
    std::filesystem::create_directories(dotfiles);
    writeFile(dotfiles + "/prefs.xml", kOldPrefs);
    writeFile(dotfiles + "/results.xml", kStoredResults);
    ASSERT_EQ(::symlink((dotfiles + "/prefs.xml").c_str(), file("prefs.xml").c_str()), 0);
    ASSERT_EQ(::symlink("../dotfiles/results.xml", file("results.xml").c_str()), 0);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    EXPECT_EQ(app->standing->count(), 4);
    app->resetResultsData();
    closeWindow();
    EXPECT_TRUE(std::filesystem::is_symlink(file("prefs.xml")));
    EXPECT_TRUE(std::filesystem::is_symlink(file("results.xml")));
    EXPECT_EQ(readFile(dotfiles + "/results.xml"), apptest::defaultResults());
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(dotfiles + "/prefs.xml"));
    EXPECT_EQ(prefs->root()->GetString("ProxyAddress"), "proxy.example:3128");
    EXPECT_EQ(prefs->root()->count(), App::preferenceCount());
    EXPECT_EQ(listFolder(dotfiles), (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
}

// The data folder itself a link (a dotfiles habit), its files links that climb out of it with "..":
// the files written are those the system reads through the links, in the folder the data folder's
// link names, and nothing is made where the paths, read as text, would lead.
TEST_F(AppDamagedFolder, RelativeLinksInALinkedDataFolderAreSavedThrough) {
    const std::string dotfiles = base + "/dotfiles";
    std::filesystem::create_directories(dotfiles + "/StadixVantora");
    std::filesystem::create_directories(dotfiles + "/shared");
    std::filesystem::create_directories(base + "/shared");
    std::filesystem::remove(dataDir());
    ASSERT_EQ(::symlink("dotfiles/StadixVantora", dataDir().c_str()), 0);
    writeFile(dotfiles + "/shared/prefs.xml", kOldPrefs);
    writeFile(dotfiles + "/shared/results.xml", kStoredResults);
    for (const char* name : {"prefs.xml", "results.xml"})
        ASSERT_EQ(::symlink((std::string("../shared/") + name).c_str(), file(name).c_str()), 0);
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(app->pref_ProxyAddress, "proxy.example:3128");
    // A download is put in place through the link as well.
    writeFile(file("Results_01.plist"), apptest::downloadedResults());
    EXPECT_TRUE(app->loadDownloadedResultsData());
    EXPECT_NE(readFile(dotfiles + "/shared/results.xml").find("<!-- downloaded -->"),
              std::string::npos);
    EXPECT_EQ(listFolder(base + "/shared"), Strings{});
    app->resetResultsData();
    app->pref_CurrentLanguageID = "DE";
    app->preferenceChanged();
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    closeWindow();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dataDir()));
    EXPECT_TRUE(std::filesystem::is_symlink(file("prefs.xml")));
    EXPECT_TRUE(std::filesystem::is_symlink(file("results.xml")));
    EXPECT_EQ(readFile(dotfiles + "/shared/results.xml"), apptest::defaultResults());
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(dotfiles + "/shared/prefs.xml"));
    EXPECT_EQ(prefs->root()->GetString("CurrentLanguageID"), "DE");
    EXPECT_EQ(prefs->root()->GetString("ProxyAddress"), "proxy.example:3128");
    EXPECT_EQ(listFolder(dotfiles + "/shared"), (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(listFolder(base + "/shared"), Strings{});
    EXPECT_EQ(listFolder(base), (Strings{"StadixVantora", "dotfiles", "shared"}));
}

// The program's own working names taken by something else: the start neither waits nor fails.
struct ObstacleCase {
    const char* name;
    const char* file;
    bool fifo;  // else a folder with content
};
void PrintTo(const ObstacleCase& c, std::ostream* os) {
    *os << c.name;
}

class AppWorkFileObstacle : public AppDamagedFolder,
                            public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(AppWorkFileObstacle, TheStartLoadsEverythingBesideIt) {
    const ObstacleCase& c = GetParam();
    const std::string path = file(c.file);
    if (c.fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        std::filesystem::create_directories(path + "/inside");
    }
    {
        Watchdog dog(c.fifo ? path : std::string(), std::chrono::seconds(5));
        start();
        EXPECT_FALSE(dog.fired) << "the start-up blocked on the file";
    }
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(app->matches->count(), 31);
    EXPECT_EQ(app->uiStrings->count(), apptest::uiStringCount());
    EXPECT_EQ(app->getLocalizedString("kOnlineUpdateError"), "Error!");
    EXPECT_EQ(app->standing->count(), 4);
    closeWindow();
    EXPECT_EQ(listFolder(dataDir()), (Strings{c.file, "prefs.xml", "results.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Names, AppWorkFileObstacle,
                         ::testing::Values(ObstacleCase{"WriteProbeFifo", ".write-probe", true},
                                           ObstacleCase{"WriteProbeFolder", ".write-probe", false},
                                           ObstacleCase{"MatchesFifo", "matches.xml", true},
                                           ObstacleCase{"MatchesFolder", "matches.xml", false},
                                           ObstacleCase{"LanguageFifo", "language.xml", true},
                                           ObstacleCase{"LanguageFolder", "language.xml", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe at the download's name when the update button is pressed (as after the options page):
// the socket's file opens at once, the pipe moved out of its way.
TEST_F(AppDamagedFolder, ADownloadDoesNotWaitOnAPipeAtItsName) {
    start();
    ASSERT_EQ(::mkfifo(file("Results_01.plist").c_str(), 0600), 0);
    {
        Watchdog dog(std::string(), std::chrono::seconds(5));
        pf::Ref<pf::TextOutputStream> out = app->getDownloadedResultsFile()->CreateTextFile();
        ASSERT_TRUE(out);
        out->WriteLine("<plist>");
        EXPECT_TRUE(out->Close());
    }
    EXPECT_TRUE(apptest::exists(file("Results_01.plist.bad")));
    app->deleteDownloadedResultsData();
    EXPECT_TRUE(dialogs->messages().empty());
}

// Fresh copies that a run cut short left beside the working files go at the next start; a user's
// own copies beside them stay, whatever their names.
struct LeftoverCase {
    const char* name;
    bool goes;
};

TEST_F(AppDamagedFolder, OnlyTheProgramsOwnLeftoversGoAtTheStart) {
    const LeftoverCase cases[] = {
        {"prefs.xml.sv-work-a1B2c3", true},
        {"results.xml.sv-work-XyZ789", true},
        {"language.xml.sv-work-qwerty", true},
        {"matches.xml.sv-work-000000", true},
        {".write-probe.sv-work-Ab12Cd", true},
        {"Results_01.plist.sv-work-abcdef", true},
        {"Results_01.plist.temp.sv-work-ZZZZZZ", true},
        // A user's copies.
        {"results.xml.backup", false},
        {"prefs.xml.before", false},
        {"results.xml.euro12", false},
        {"language.xml.qwerty", false},
        {"prefs.xml.a1B2c3", false},
        {"matches.xml.000000", false},
        {"prefs.xml.bad", false},
        {"prefs.xml.abcdefg", false},
        {"notes.txt.abcdef", false},
        {"notes.txt.sv-work-abcdef", false},
        {"results.xml.sv-work-abc", false},
        {"results.xml.sv-work-abc-12", false},
    };
    for (const LeftoverCase& c : cases)
        writeFile(file(c.name), c.goes ? "left over" : "kept");
    // What the program itself makes beside each of its files.
    for (const char* name : {"prefs.xml", "results.xml", "matches.xml", "language.xml",
                             ".write-probe", "Results_01.plist", "Results_01.plist.temp"})
        ASSERT_TRUE(pf::FolderItem::fromPath(file(name))->CreateFreshFile()) << name;
    // A folder with such a name is not one of them.
    std::filesystem::create_directories(file("prefs.xml.sv-work-folder") + "/inside");
    start();
    Strings expected = {"prefs.xml.sv-work-folder", "results.xml"};
    for (const LeftoverCase& c : cases) {
        if (!c.goes) expected.push_back(c.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listFolder(dataDir()), expected);
    for (const LeftoverCase& c : cases) {
        if (!c.goes) {
            EXPECT_EQ(readFile(file(c.name)), "kept") << c.name;
        }
    }
}

// A full disk at the start: one message naming the folder and the cause, then the program ends
// as for a folder that cannot be written; no window of bare text keys.
TEST_F(AppDamagedFolder, AFullDiskGivesOneMessageNamingTheFolderAndTheCause) {
    {
        svtest::FileSizeLimit limit(4096);  // every write past it fails, as on a full disk
        start();
    }
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to write in the data folder " + dataDir() + " (File too large)");
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_EQ(app->matches->count(), 0);
}

// From the event loop: the message, then the loop ends without a window, with a status that
// says the start failed.
TEST_F(AppDamagedFolder, AFolderThatCannotBeWrittenEndsTheRun) {
    std::filesystem::remove_all(dataDir());
    ASSERT_EQ(::symlink("/proc/self/fdinfo", dataDir().c_str()), 0);
    int status = -1;
    EXPECT_FALSE(runSeesAWindow(status));
    EXPECT_EQ(status, 1);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str().rfind("Unable to write in the data folder ", 0), 0u);
}

// The same on a real full disk: a tiny file system, where one can be mounted.
TEST_F(AppDamagedFolder, ARealFullDiskSaysNoSpaceIsLeft) {
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    if (::mount("tmpfs", dataDir().c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{dataDir()};
    // Filled up to the last block.
    {
        std::FILE* f = std::fopen(file("filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0)
            ;
        std::fclose(f);
    }
    start();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].str(),
              "Unable to write in the data folder " + dataDir() + " (No space left on device)");
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
}

// A data folder that cannot be written: one message naming it, not one per file.
TEST_F(AppDamagedFolder, AnUnwritableDataFolderGivesOneMessageNamingIt) {
    // A folder where nobody, not even the superuser, may create a file.
    std::filesystem::remove(dataDir());
    ASSERT_EQ(::symlink("/proc/self/fdinfo", dataDir().c_str()), 0);
    start();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_NE(dialogs->messages()[0].str().find(dataDir()), std::string::npos)
        << dialogs->messages()[0].str();
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
}

// A file system with neither a rename that never replaces nor hard links, as some FUSE, SSH and
// SMB mounts: the renames the program makes in its data folder are plain ones there.
class AppNoExclusiveRename : public AppDamagedFolder {
protected:
    void SetUp() override {
        AppDamagedFolder::SetUp();
        const std::string folder = dataDir() + "/";
        pf::FileFaults::setHook([folder](pf::FileFaults::Operation op, const pf::String& path) {
            if (!path.str().starts_with(folder)) return 0;
            if (op == pf::FileFaults::Operation::RenameNoReplace) return EINVAL;
            return op == pf::FileFaults::Operation::Link ? EPERM : 0;
        });
    }
    void TearDown() override {
        AppDamagedFolder::TearDown();
        pf::FileFaults::setHook({});
    }
    Strings messages() const {
        Strings texts;
        for (const pf::String& text : dialogs->messages())
            texts.push_back(text.str());
        return texts;
    }
};

TEST_F(AppNoExclusiveRename, TheFirstStartWritesTheDefaultResults) {
    start();
    EXPECT_EQ(messages(), Strings{});
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    closeWindow();
    EXPECT_EQ(messages(), Strings{});
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
}

// The original of a preferences file misread is kept beside the copies kept earlier, never over
// one of them.
TEST_F(AppNoExclusiveRename, AMisreadPreferencesFileHasItsOriginalKept) {
    const std::string original = prefsFile("<key>ProxyUsername</key>\n<string>jos\xE9</string>\n");
    struct Case {
        const char* name;
        bool earlierCopy;
        const char* keptAs;
    };
    for (const Case& c : {Case{"the first copy", false, "prefs.xml.bad"},
                          Case{"beside an earlier copy", true, "prefs.xml.bad.2"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        writeFile(file("prefs.xml"), original);
        if (c.earlierCopy) writeFile(file("prefs.xml.bad"), "earlier copy\n");
        dialogs->clear();
        start();
        EXPECT_EQ(app->pref_ProxyUsername.str(), "jos\xC3\xA9");
        EXPECT_EQ(readFile(file(c.keptAs)), original);
        EXPECT_EQ(apptest::mode(file(c.keptAs)), 0600u);
        if (c.earlierCopy) {
            EXPECT_EQ(readFile(file("prefs.xml.bad")), "earlier copy\n");
        }
        EXPECT_NE(readFile(file("prefs.xml")).find("<string>jos\xC3\xA9</string>"),
                  std::string::npos);
        EXPECT_EQ(messages(), Strings{"Some bytes of the file " + file("prefs.xml") +
                                      " are not UTF-8: they were read as windows-1252, and the "
                                      "original is kept as " +
                                      file(c.keptAs)});
        closeWindow();
        app.reset();
    }
}

}  // namespace
