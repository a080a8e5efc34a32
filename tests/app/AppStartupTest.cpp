#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/MenuBar1.h"
#include "main_window/Window7.h"
#include "platform/core/Date.h"
#include "platform/core/Exception.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/gui/QtDialogPresenter.h"
#include "platform/gui/System.h"
#include "platform/io/DiskSync.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FileLock.h"
#include "platform/io/KnownFolder.h"
#include "plist/plist.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsEnforced.h"

namespace {

using apptest::exists;
using apptest::listFolder;
using apptest::readFile;
using apptest::writeFile;
using svtest::FileSizeLimit;
using Strings = std::vector<std::string>;

Strings messages(const pf::testsupport::ScriptedDialogs& d) {
    Strings out;
    for (const pf::String& m : d.messages())
        out.push_back(m.str());
    return out;
}

// Records the languages loaded, in order.
class RecordingApp : public App {
public:
    Strings loads;
    std::function<void()> afterOpen;

    void loadLocalizationData(const pf::String& id) override {
        loads.push_back(id.str());
        App::loadLocalizationData(id);
    }
    void Event_Open() override {
        App::Event_Open();
        if (afterOpen) QTimer::singleShot(0, afterOpen);
    }
};

using AppStartup = AppTest;

TEST_F(AppStartup, AccessorAnswersTheOneApplicationObject) {
    EXPECT_THROW(App(), pf::NilObjectException);
    app = std::make_unique<class App>();
    EXPECT_EQ(&App(), app.get());
    EXPECT_EQ(&App(), &App());
}

TEST_F(AppStartup, TreesAreEmptyNodesBeforeTheOpenEvent) {
    app = std::make_unique<class App>();
    for (const auto& tree : {app->globals, app->standing, app->teamStage2, app->matchesResults,
                             app->teams, app->stages, app->locations, app->uiStrings, app->matches,
                             app->groups, app->teamsPlayers, app->language}) {
        ASSERT_FALSE(tree.isNil());
        EXPECT_EQ(tree->count(), 0);
    }
    EXPECT_FALSE(app->VantoraTournamentMode);
    EXPECT_EQ(app->LanguageDataDict.Count(), 0);
    EXPECT_EQ(app->getLocalizedString("kOk"), "kOk");
}

TEST_F(AppStartup, FirstStartCreatesTheFolderAndLoadsEverything) {
    pf::Date::setZone([](int64_t) { return -4.0; });
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(apptest::mode(dataDir()), 0700u);
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});

    EXPECT_TRUE(app->VantoraTournamentMode);
    EXPECT_EQ(app->appDataFolderName, "StadixVantora");
    EXPECT_EQ(app->appDataFolder->AbsolutePath(), dataDir());
    EXPECT_EQ(app->appBaseDataFolder->AbsolutePath(), base);
    EXPECT_DOUBLE_EQ(app->localGMTOffset, -4.0);
    EXPECT_DOUBLE_EQ(app->tournamentGMTOffset, 2.0);

    EXPECT_EQ(app->matches->count(), 31);
    EXPECT_EQ(app->groups->count(), 4);
    EXPECT_EQ(app->teamsPlayers->count(), 16);
    EXPECT_EQ(app->matches->index(30)->GetString("Stage_ID"), "R_1_F");
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(app->teamStage2->count(), 14);
    EXPECT_EQ(app->teamStage2->GetString("W25"), "W25");
    EXPECT_EQ(app->matchesResults->count(), 0);
    EXPECT_EQ(app->LanguageDataDict.Count(), 27);
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    EXPECT_EQ(app->currentLanguageLabel, "Language");
    EXPECT_EQ(app->teams->GetString("IRL"), "Republic of Ireland");

    // The default results: 99 lines, carriage returns between them, none after the last.
    const std::string results = readFile(file("results.xml"));
    EXPECT_EQ(results, apptest::defaultResults());
    EXPECT_EQ(std::count(results.begin(), results.end(), '\r'), 98);
    EXPECT_NE(results.back(), '\r');

    // The window: built, then placed at the start bounds.
    auto window = pf::ImplicitInstance<class Window7>::existing();
    ASSERT_FALSE(window.isNil());
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Left(), 16);
    EXPECT_EQ(window->Top(), 48);
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 560);
}

TEST_F(AppStartup, StartValuesOfTheAddresses) {
    start();
    EXPECT_EQ(app->url_addLanguage,
              "https://www.stadixvantora.example/vantora/index_add_language.php");
    EXPECT_EQ(app->url_PayPalDonatePage,
              "https://donate.stadixvantora.example/cgi-bin/"
              "webscr?cmd=_s-xclick&hosted_button_id=SVDONATE2012");
    EXPECT_EQ(app->url_QuorvanHomePage, "https://www.stadixvantora.example");
    EXPECT_EQ(app->url_QuorvanMailTo, "mailto:contact@stadixvantora.example");
    EXPECT_EQ(app->url_StadixSitePage, "https://www.stadixvantora.example/vantora/");
    EXPECT_EQ(app->url_StadixiOSSitePage, "https://www.stadixvantora.example/vantora/ios/");
    EXPECT_EQ(app->url_StadixiOSLIVEAppStorePage,
              "https://store.stadixvantora.example/WebObjects/MZStore.woa/wa/"
              "viewSoftware?id=000000000&mt=8");
    const char* product = "https%3A%2F%2Fwww.stadixvantora.example%2Fvantora%2F";
    EXPECT_EQ(app->url_FBShare,
              std::string("https://facebook.stadixvantora.example/sharer.php?u=") + product);
    EXPECT_EQ(app->url_TWTweet,
              std::string("https://twitter.stadixvantora.example/home?status=<MESSAGE>%20-%3E%20") +
                  product);
    EXPECT_EQ(app->url_GPShare,
              std::string("https://plus.stadixvantora.example/share?url=") + product);
}

TEST_F(AppStartup, QuittingSavesThePreferencesAndRemovesTheTransientFiles) {
    start();
    for (const char* name : {"matches.xml", "language.xml", "Results_01.plist"})
        writeFile(file(name), "left over");
    auto window = pf::ImplicitInstance<class Window7>::existing();
    window->setBounds(100, 120, 700, 600);
    closeWindow();
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(apptest::mode(file("prefs.xml")), 0600u);

    // Every preference, with the page the window was on and the bounds of the live window.
    auto prefs = pf::make<plist>();
    prefs->constructor(pf::FolderItem::fromPath(file("prefs.xml")));
    ASSERT_FALSE(prefs->error);
    plistDict& root = *prefs->root();
    EXPECT_EQ(root.count(), App::preferenceCount());
    // The window opens on the calendar when the last page is not restored.
    EXPECT_EQ(root.GetString("CurrentPanelId"), "calendar");
    EXPECT_EQ(root.GetInteger("MainWindowTop", -1), 120);
    EXPECT_EQ(root.GetInteger("MainWindowLeft", -1), 100);
    EXPECT_EQ(root.GetInteger("MainWindowWidth", -1), 700);
    EXPECT_EQ(root.GetInteger("MainWindowHeight", -1), 600);
}

TEST_F(AppStartup, TheNextStartOpensWhereTheLastOneEnded) {
    start();
    pf::ImplicitInstance<class Window7>::existing()->setBounds(90, 80, 700, 610);
    app->pref_CurrentLanguageID = "IT";
    closeWindow();
    app.reset();
    start();
    EXPECT_EQ(app->pref_MainWindowLeft, 90);
    EXPECT_EQ(app->pref_MainWindowHeight, 610);
    auto window = pf::ImplicitInstance<class Window7>::existing();
    EXPECT_EQ(window->Left(), 90);
    EXPECT_EQ(window->Top(), 80);
    EXPECT_EQ(window->Width(), 700);
    EXPECT_EQ(window->Height(), 610);
}

TEST_F(AppStartup, TheInstalledMainWindowIsPlacedAndItsBoundsSaved) {
    app = std::make_unique<class App>();
    pf::Ref<pf::Window> made;
    app->setMainWindowFactory([&made] { return made = pf::Window::create<pf::Window>(); });
    app->Event_Open();
    ASSERT_FALSE(made.isNil());
    EXPECT_TRUE(made->Visible());
    EXPECT_EQ(made->Left(), 16);
    EXPECT_EQ(made->Top(), 48);
    made->setBounds(30, 70, 650, 570);
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    const std::string prefs = readFile(file("prefs.xml"));
    EXPECT_NE(prefs.find("<key>MainWindowLeft</key>\n\t<integer>30</integer>"), std::string::npos);
    EXPECT_NE(prefs.find("<key>MainWindowHeight</key>\n\t<integer>570</integer>"),
              std::string::npos);
    made->Close();
}

TEST_F(AppStartup, WithoutAMainWindowTheDataStillLoad) {
    app = std::make_unique<class App>();
    app->Event_Open();
    EXPECT_EQ(app->matches->count(), 31);
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    app->savePreferences();
    pf::DiskWorker::waitForAll();
    EXPECT_NE(
        readFile(file("prefs.xml")).find("<key>MainWindowWidth</key>\n\t<integer>640</integer>"),
        std::string::npos);
}

TEST_F(AppStartup, TheStoredLanguageIsTheFirstOneLoaded) {
    std::filesystem::create_directories(dataDir());
    writeFile(file("prefs.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "<key>CurrentLanguageID</key>\n<string>DE</string>\n</dict>\n</plist>\n");
    auto recording = std::make_unique<RecordingApp>();
    RecordingApp& r = *recording;
    app = std::move(recording);
    start();
    EXPECT_EQ(r.loads, Strings{"DE"});
    EXPECT_EQ(app->pref_CurrentLanguageID, "DE");
    EXPECT_EQ(app->getLocalizedString("kGroupsViewTitle"), "Gruppen");
}

TEST_F(AppStartup, AnUnknownStoredLanguageLoadsAndStoresEnglish) {
    std::filesystem::create_directories(dataDir());
    writeFile(file("prefs.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "<key>CurrentLanguageID</key>\n<string>SL</string>\n</dict>\n</plist>\n");
    auto recording = std::make_unique<RecordingApp>();
    RecordingApp& r = *recording;
    app = std::move(recording);
    start();
    EXPECT_EQ(r.loads, Strings{"EN"});
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    EXPECT_TRUE(dialogs->messages().empty());
    closeWindow();
    EXPECT_NE(readFile(file("prefs.xml")).find("<string>EN</string>"), std::string::npos);
}

TEST_F(AppStartup, RunsFromTheEventLoopAndQuitsFromTheFileMenu) {
    auto recording = std::make_unique<RecordingApp>();
    RecordingApp& r = *recording;
    app = std::move(recording);
    app->setMenuBar(MenuBar1());
    installMainWindow();
    bool quitChosen = false;
    r.afterOpen = [&] {
        auto window = Window7();
        quitChosen = window->menuCommand(window->MenuBar()->FindItem("FileQuit"));
    };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { app->quit(9); });
    guard.start(10000);
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(quitChosen);
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
}

// ---- The default results after the first paint ------------------------------------------------

// The syncs asked for while it lives (kind and path), each answering `answer`.
class SyncLog {
public:
    explicit SyncLog(bool answer = true) {
        pf::DiskSync::setHook([this, answer](pf::DiskSync::Kind kind, const pf::String& path) {
            syncs.push_back((kind == pf::DiskSync::Kind::File ? "file " : "folder ") + path.str());
            return answer ? 0 : EIO;
        });
    }
    ~SyncLog() { pf::DiskSync::setHook({}); }
    Strings syncs;
};

// The names in the folder, a work file's fresh name as its name and "~".
Strings namesWithFreshOnes(const std::string& folder) {
    Strings names;
    for (const std::string& name : listFolder(folder)) {
        const std::size_t fresh = name.find(".sv-work-");
        names.push_back(fresh == std::string::npos ? name : name.substr(0, fresh) + "~");
    }
    return names;
}

// What happens to a first start's window before its first paint, and what the results file holds
// afterwards.
struct BeforePaintCase {
    const char* name;
    // Done between the start and the first paint; nullptr: nothing.
    std::function<void(class App& app)> act;
    // Once the window has painted (or closed): a text the results file holds; nullptr: the file is
    // the default results.
    const char* holds;
    Strings folder;
};

class AppStartBeforePaint : public AppTest,
                            public ::testing::WithParamInterface<BeforePaintCase> {};

// The start uses the default results at once and neither flushes nor removes a file of its own on
// the way to the window; the results file is written after its first paint, unless a reset or a
// download wrote one first; a quit before the paint writes it too. The write probe goes then.
TEST_P(AppStartBeforePaint, TheDefaultResultsAreWrittenAfterwardsUnlessReplaced) {
    const BeforePaintCase& c = GetParam();
    SyncLog log;
    app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
    EXPECT_EQ(app->teamStage2->count(), 14);
    EXPECT_EQ(app->standing->count(), 4);
    EXPECT_EQ(log.syncs, Strings{}) << "flushed before the first paint";
    // The tournament data and the language were removed right after reading, on the disk worker.
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(log.syncs, Strings{});
    EXPECT_EQ(namesWithFreshOnes(dataDir()), (Strings{".write-probe~", "results.xml~"}));
    if (c.act) c.act(*app);
    if (auto window = pf::ImplicitInstance<class Window7>::existing()) {
        bool painted = false;
        window->runAfterFirstPaint([&painted] { painted = true; });
        ASSERT_TRUE(apptest::waitUntil([&] { return painted; }, 10000));
        // The late disk work runs on the disk worker; a quit waits for it itself.
        pf::DiskWorker::waitForAll();
    }
    EXPECT_TRUE(dialogs->messages().empty());
    const std::string results = readFile(file("results.xml"));
    if (c.holds)
        EXPECT_NE(results.find(c.holds), std::string::npos) << results;
    else
        EXPECT_EQ(results, apptest::defaultResults());
    EXPECT_EQ(listFolder(dataDir()), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    AllCases, AppStartBeforePaint,
    ::testing::Values(
        BeforePaintCase{"Nothing", nullptr, nullptr, {"results.xml"}},
        BeforePaintCase{
            "AQuit", [](class App&) { Window7()->Close(); }, nullptr, {"prefs.xml", "results.xml"}},
        BeforePaintCase{
            "AReset", [](class App& app) { app.resetResultsData(); }, nullptr, {"results.xml"}},
        BeforePaintCase{"ADownload",
                        [](class App& app) {
                            writeFile(app.getDownloadedResultsFile()->AbsolutePath().str(),
                                      apptest::downloadedResults());
                            ASSERT_TRUE(app.loadDownloadedResultsData());
                        },
                        "<!-- downloaded -->",
                        {"results.xml"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a disk that is slow to remove, empty and sync files, the window's thread waits for one
// such call only, from the start through its first paint and the late disk work after it: the
// write probe's room given back. The disk worker removes the tournament data and the language
// right after reading, then the write probe, and puts the default results in place; the fresh
// files the start writes are not emptied first.
TEST_F(AppStartup, TheStartLeavesItsRemovalsAndSyncsToTheDiskWorker) {
    const std::thread::id windowThread = std::this_thread::get_id();
    std::mutex m;
    Strings onWindowThread;
    Strings onWorker;
    const auto slowly = [&](const std::string& what) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::lock_guard<std::mutex> lock(m);
        (std::this_thread::get_id() == windowThread ? onWindowThread : onWorker).push_back(what);
    };
    pf::FileFaults::setHook([&](pf::FileFaults::Operation op, const pf::String& path) {
        const std::string name = path.str().substr(path.str().rfind('/') + 1);
        const std::string work = name.substr(0, name.find(".sv-work-"));
        if (op == pf::FileFaults::Operation::Remove) slowly("remove " + work);
        if (op == pf::FileFaults::Operation::Truncate) slowly("empty " + work);
        return 0;
    });
    pf::DiskSync::setHook([&](pf::DiskSync::Kind kind, const pf::String&) {
        slowly(kind == pf::DiskSync::Kind::File ? "sync file" : "sync folder");
        return 0;
    });
    app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
    bool painted = false;
    Window7()->runAfterFirstPaint([&painted] { painted = true; });
    ASSERT_TRUE(apptest::waitUntil([&] { return painted; }, 10000));
    pf::DiskWorker::waitForAll();
    pf::FileFaults::setHook({});
    pf::DiskSync::setHook({});
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(onWindowThread, Strings{"empty .write-probe"});
    EXPECT_EQ(onWorker, (Strings{"remove matches.xml", "remove language.xml", "remove .write-probe",
                                 "sync file", "sync folder"}));
    EXPECT_EQ(listFolder(dataDir()), Strings{"results.xml"});
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_TRUE(dialogs->messages().empty());
}

// The write after the first paint fails as the start's would have: it says so, and the window
// goes on with the default results.
TEST_F(AppStartup, AFailedWriteOfTheDefaultResultsAfterThePaintSaysSo) {
    SyncLog log(false);
    app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
    EXPECT_EQ(messages(*dialogs), Strings{});
    auto window = Window7();
    bool painted = false;
    window->runAfterFirstPaint([&painted] { painted = true; });
    ASSERT_TRUE(apptest::waitUntil([&] { return painted; }, 10000));
    pf::DiskWorker::waitForAll();
    EXPECT_EQ(messages(*dialogs), Strings{"error while creating default results data"});
    EXPECT_EQ(listFolder(dataDir()), Strings{});
    EXPECT_EQ(app->teamStage2->count(), 14);
    EXPECT_EQ(app->standing->count(), 4);
}

// No thread to be had for the disk work (the user's thread limit): each piece runs where it is
// asked, and the quit ends with the default results, the preferences and no working copy on the
// disk.
TEST_F(AppStartup, WithoutAThreadForTheDiskTheWorkIsDoneAndTheQuitEnds) {
    pf::DiskWorker::failThreadStartsForTests(true);
    app = std::make_unique<class App>();
    installMainWindow();
    app->Event_Open();
    bool painted = false;
    Window7()->runAfterFirstPaint([&painted] { painted = true; });
    ASSERT_TRUE(apptest::waitUntil([&] { return painted; }, 10000));
    app->pref_CurrentPanelId = "groups";
    app->preferenceChanged();
    app->requestQuit();
    pf::DiskWorker::failThreadStartsForTests(false);
    EXPECT_EQ(messages(*dialogs), Strings{});
    EXPECT_EQ(listFolder(dataDir()), (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(readFile(file("results.xml")), apptest::defaultResults());
    EXPECT_NE(readFile(file("prefs.xml")).find("<string>groups</string>"), std::string::npos);
}

// The first start's write of "results.xml", slow and failing, under way as the program ends:
// the object's end and a lost display each wait for it, while the folder is still locked, and tell
// its failure.
TEST_F(AppStartup, AnEndingWaitsForTheFirstResultsWriteWhileTheFolderIsLocked) {
    for (const bool displayLost : {false, true}) {
        SCOPED_TRACE(displayLost ? "a lost display" : "the object's end");
        std::filesystem::remove_all(dataDir());
        dialogs->clear();
        std::atomic<int> renames{0};
        std::atomic<bool> lockedMeanwhile{false};
        const std::string folder = dataDir();
        pf::FileFaults::setHook([&](pf::FileFaults::Operation op, const pf::String& path) {
            if (op != pf::FileFaults::Operation::Rename ||
                path.str().find("/results.xml.sv-work-") == std::string::npos)
                return 0;
            ++renames;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            pf::FileLock other;
            lockedMeanwhile =
                !other.TryLockFolder(pf::FolderItem(folder), ".lock") && other.HeldElsewhere();
            return EIO;
        });
        app = std::make_unique<class App>();
        app->Event_Open();  // no window: the late disk work goes at once
        // The process ends as soon as a lost display's handler returns: it is through by then.
        if (displayLost) {
            app->Event_DisplayLost();
            EXPECT_EQ(renames, 1);
            EXPECT_EQ(messages(*dialogs), Strings{"error while creating default results data"});
        }
        app.reset();
        pf::FileFaults::setHook({});
        EXPECT_EQ(renames, 1);
        EXPECT_TRUE(lockedMeanwhile);
        EXPECT_EQ(messages(*dialogs), Strings{"error while creating default results data"});
        EXPECT_FALSE(exists(file("results.xml")));
    }
}

// ---- Failures ----------------------------------------------------------------------------------

TEST_F(AppStartup, MissingParentsOfTheApplicationDataFolderAreCreated) {
    pf::KnownFolder::setApplicationDataPath(base + "/home/.local/share");
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(exists(base + "/home/.local/share/StadixVantora/results.xml"));
    EXPECT_EQ(apptest::mode(base + "/home/.local"), 0700u);
}

// A data folder that cannot be had: one message names the folder and the cause, nothing loads,
// no preferences are read or written, and the start ends as a quit (no window of bare text keys).
enum class FolderFault {
    UnderAFile,
    AFile,
    APipe,
    ANameTooLong,
    APathTooLong,
    ReadOnlyBase,
    ReadOnlyDataFolder
};
struct FolderFaultCase {
    const char* name;
    FolderFault fault;
    const char* text;    // the message's text
    const char* folder;  // the folder it names, below the test's folder
    const char* cause;
};
void PrintTo(const FolderFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class AppStartFailure : public AppTest, public ::testing::WithParamInterface<FolderFaultCase> {
protected:
    void TearDown() override {
        pf::FileFaults::setHook({});
        AppTest::TearDown();
    }
};

const std::string kLongName(300, 'n');
// Parts that each fit a name, and together no path.
std::string longPath() {
    std::string path;
    for (int i = 0; i < 20; ++i)
        path += "/" + std::string(250, 'p');
    return path;
}

TEST_P(AppStartFailure, OneMessageNamesTheFolderAndTheStartEnds) {
    const FolderFaultCase& c = GetParam();
    std::string dataHome = base + "/share";
    switch (c.fault) {
        case FolderFault::UnderAFile:
            writeFile(base + "/file", "x");
            dataHome = base + "/file/share";
            break;
        case FolderFault::AFile:
            writeFile(dataHome, "x");
            break;
        case FolderFault::APipe:
            ASSERT_EQ(::mkfifo(dataHome.c_str(), 0600), 0);
            break;
        case FolderFault::ANameTooLong:
            dataHome = base + "/" + kLongName;
            break;
        case FolderFault::APathTooLong:
            dataHome = base + longPath();
            break;
        case FolderFault::ReadOnlyBase:
        case FolderFault::ReadOnlyDataFolder: {
            // A read-only file system: every folder made in it fails so.
            if (c.fault == FolderFault::ReadOnlyDataFolder)
                std::filesystem::create_directories(dataHome);
            const std::string readOnly = base;
            pf::FileFaults::setHook([readOnly](pf::FileFaults::Operation op, const pf::String& p) {
                return op == pf::FileFaults::Operation::CreateFolder &&
                               p.str().rfind(readOnly + "/", 0) == 0
                           ? EROFS
                           : 0;
            });
            break;
        }
    }
    pf::KnownFolder::setApplicationDataPath(dataHome);
    writeFile(base + "/unrelated", "kept");
    start();
    std::string folder = base + c.folder;
    if (c.fault == FolderFault::ANameTooLong) folder = base + "/" + kLongName + c.folder;
    if (c.fault == FolderFault::APathTooLong) folder = base + longPath() + c.folder;
    EXPECT_EQ(messages(*dialogs),
              Strings{std::string(c.text) + " " + folder + " (" + c.cause + ")"});
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_TRUE(app->appDataFolder.isNil());
    EXPECT_EQ(app->matches->count(), 0);
    EXPECT_EQ(app->uiStrings->count(), 0);
    EXPECT_EQ(app->LanguageDataDict.Count(), 0);
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    EXPECT_EQ(app->pref_MainWindowWidth, 640);
    // Nothing made: the folder holds what it held.
    Strings expected = {"unrelated"};
    if (c.fault == FolderFault::UnderAFile) expected = {"file", "unrelated"};
    if (c.fault == FolderFault::AFile || c.fault == FolderFault::APipe ||
        c.fault == FolderFault::ReadOnlyDataFolder)
        expected = {"share", "unrelated"};
    EXPECT_EQ(listFolder(base), expected);
    if (c.fault == FolderFault::ReadOnlyDataFolder) {
        EXPECT_EQ(listFolder(dataHome), Strings{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, AppStartFailure,
    ::testing::Values(
        FolderFaultCase{"ApplicationDataUnderAFile", FolderFault::UnderAFile,
                        "Unable to create main data folder", "/file/share", "Not a directory"},
        FolderFaultCase{"ApplicationDataIsAFile", FolderFault::AFile,
                        "Unable to create app data folder", "/share/StadixVantora",
                        "Not a directory"},
        FolderFaultCase{"ApplicationDataIsAPipe", FolderFault::APipe,
                        "Unable to create app data folder", "/share/StadixVantora",
                        "Not a directory"},
        FolderFaultCase{"ANameTooLong", FolderFault::ANameTooLong,
                        "Unable to create main data folder", "", "File name too long"},
        FolderFaultCase{"APathTooLong", FolderFault::APathTooLong,
                        "Unable to create app data folder", "/StadixVantora", "File name too long"},
        FolderFaultCase{"ReadOnlyWithoutTheApplicationData", FolderFault::ReadOnlyBase,
                        "Unable to create main data folder", "/share", "Read-only file system"},
        FolderFaultCase{"ReadOnlyAndEmpty", FolderFault::ReadOnlyDataFolder,
                        "Unable to create app data folder", "/share/StadixVantora",
                        "Read-only file system"}),
    [](const auto& info) { return std::string(info.param.name); });

// From the event loop: the message, then the loop ends without a window, with a status that
// says the start failed.
TEST_F(AppStartup, ADataFolderThatCannotBeMadeEndsTheRun) {
    writeFile(base + "/plain", "x");
    pf::KnownFolder::setApplicationDataPath(base + "/plain");
    int status = -1;
    EXPECT_FALSE(runSeesAWindow(status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(messages(*dialogs).size(), 1u);
}

// Another running program has the data folder, with its download and its working copies under
// way: the start says so in one message and ends with status 1, and nothing of the folder is
// touched, neither by the start nor by the quit that ends it. Once the other has ended, the
// folder is this program's.
TEST_F(AppStartup, ASecondProgramOnTheDataFolderIsToldAndEnds) {
    std::filesystem::create_directories(dataDir());
    ASSERT_EQ(::chmod(dataDir().c_str(), 0755), 0);
    const std::map<std::string, std::string> files = {
        {"results.xml", apptest::defaultResults()},
        {"prefs.xml", apptest::prefsFile("<key>CurrentLanguageID</key>\n<string>IT</string>\n")},
        {"Results_01.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist"},
        {"Results_01.plist.temp.sv-work-Ab12Cd", "<dict>\n"},
        {"prefs.xml.sv-work-Xy34Zw", "<plist version=\"1.0\">\n"},
        {"language.xml.sv-work-Qr56St", "<dict>\n"},
    };
    for (const auto& [name, content] : files)
        writeFile(file(name), content);
    pf::FileLock other;
    ASSERT_TRUE(other.TryLock(pf::FolderItem(dataDir())));

    int status = -1;
    EXPECT_FALSE(runSeesAWindow(status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(messages(*dialogs),
              Strings{"Stadix Vantora is already running with the data folder " + dataDir()});
    std::map<std::string, std::string> after;
    for (const std::string& name : listFolder(dataDir()))
        after[name] = readFile(file(name));
    EXPECT_EQ(after, files);
    EXPECT_EQ(apptest::mode(dataDir()), 0755u);

    other.Release();
    app.reset();
    dialogs->clear();
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_FALSE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_EQ(app->pref_CurrentLanguageID, "IT");
    EXPECT_EQ(listFolder(dataDir()), (Strings{"Results_01.plist", "prefs.xml", "results.xml"}));
    // Held by this program now.
    EXPECT_FALSE(other.TryLock(pf::FolderItem(dataDir())));
}

// A data folder on a file system that takes no lock on a folder (NFS refuses one with EBADF);
// with `noLockAtAll`, none on its kept file ".lock" either.
class NoFolderLock {
public:
    explicit NoFolderLock(const std::string& folder, bool noLockAtAll = false) {
        pf::FileFaults::setHook(
            [folder, noLockAtAll](pf::FileFaults::Operation op, const pf::String& at) {
                if (op == pf::FileFaults::Operation::LockFolder && at.str() == folder) return EBADF;
                if (noLockAtAll && op == pf::FileFaults::Operation::LockFile &&
                    at.str() == folder + "/.lock")
                    return ENOLCK;
                return 0;
            });
    }
    ~NoFolderLock() { pf::FileFaults::setHook({}); }
    NoFolderLock(const NoFolderLock&) = delete;
    NoFolderLock& operator=(const NoFolderLock&) = delete;
};

// The start's message in a real box, and the desktop asks the program to end while it shows (a
// log-out, twice): the box ends at once, the start ends with it and says nothing more, and the
// quit writes nothing (a folder that another program has keeps its files as they are).
class ShownBoxes : public pf::QtDialogPresenter {
public:
    Strings texts;
    void msgBox(const pf::String& text) override {
        texts.push_back(text.str());
        pf::QtDialogPresenter::msgBox(text);
    }
};

enum class StartFault { DataHomeIsAFile, HeldByAnother, FileSizeLimit, NoLockAtAll };
struct QuitDuringMessageCase {
    const char* name;
    StartFault fault;
    const char* message;
    const char* cause;
    int status = 1;
};

// Counts the exceptions that reach an entry from the toolkit.
class CountingApp : public App {
public:
    int unhandled = 0;
    void UnhandledException(const std::exception& error, const char* where) override {
        ++unhandled;
        App::UnhandledException(error, where);
    }
};

class AppQuitDuringTheStartsMessage : public AppTest,
                                      public ::testing::WithParamInterface<QuitDuringMessageCase> {
};

TEST_P(AppQuitDuringTheStartsMessage, EndsTheBoxAndTheStartAndSaysNoMore) {
    const QuitDuringMessageCase& c = GetParam();
    const std::string prefs =
        apptest::prefsFile("<key>CurrentLanguageID</key>\n<string>IT</string>\n");
    pf::FileLock other;
    std::optional<FileSizeLimit> limit;
    std::optional<NoFolderLock> noLock;
    switch (c.fault) {
        case StartFault::DataHomeIsAFile:
            writeFile(base + "/plain", "x");
            pf::KnownFolder::setApplicationDataPath(base + "/plain");
            break;
        case StartFault::HeldByAnother:
            std::filesystem::create_directories(dataDir());
            writeFile(file("prefs.xml"), prefs);
            ASSERT_TRUE(other.TryLock(pf::FolderItem(dataDir())));
            break;
        case StartFault::FileSizeLimit:
            std::filesystem::create_directories(dataDir());
            writeFile(file("prefs.xml"), prefs);
            limit.emplace(16 * 1024);  // the folder's write check takes more
            break;
        case StartFault::NoLockAtAll:
            std::filesystem::create_directories(dataDir());
            writeFile(file("prefs.xml"), prefs);
            noLock.emplace(dataDir(), true);
            break;
    }
    auto boxes = std::make_shared<ShownBoxes>();
    pf::DialogPresenter::install(boxes);
    auto counting = std::make_unique<CountingApp>();
    const CountingApp& counted = *counting;
    app = std::move(counting);
    installMainWindow();
    QTimer::singleShot(300, [] {
        ::raise(SIGTERM);
        ::raise(SIGTERM);
    });
    // Past this the boxes are closed by hand, and the test fails on the time.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        app->quit(9);
    });
    guard.start(4000);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(app->run(), c.status);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2000));
    guard.stop();
    ASSERT_EQ(boxes->texts.size(), 1u) << boxes->texts.back();
    EXPECT_NE(boxes->texts[0].find(c.message), std::string::npos) << boxes->texts[0];
    EXPECT_NE(boxes->texts[0].find(c.cause), std::string::npos) << boxes->texts[0];
    EXPECT_TRUE(pf::ImplicitInstance<class Window7>::existing().isNil());
    EXPECT_EQ(counted.unhandled, 0);
    if (c.fault == StartFault::HeldByAnother) {
        EXPECT_EQ(listFolder(dataDir()), Strings{"prefs.xml"});
    }
    if (c.fault == StartFault::HeldByAnother || c.fault == StartFault::NoLockAtAll) {
        EXPECT_EQ(readFile(file("prefs.xml")), prefs);
    }
    app.reset();
    pf::DialogPresenter::install(dialogs);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AppQuitDuringTheStartsMessage,
    ::testing::Values(
        QuitDuringMessageCase{"DataHomeIsAFile", StartFault::DataHomeIsAFile,
                              "Unable to create app data folder", "(Not a directory)"},
        QuitDuringMessageCase{"HeldByAnother", StartFault::HeldByAnother,
                              "Stadix Vantora is already running with the data folder", ""},
        QuitDuringMessageCase{"FileSizeLimit", StartFault::FileSizeLimit,
                              "Unable to write in the data folder", "(File too large)"},
        QuitDuringMessageCase{"NoLockAtAll", StartFault::NoLockAtAll,
                              "Stadix Vantora cannot lock the data folder", "(No locks available)",
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the data folder takes no lock itself, its kept file ".lock" holds the lock, owner-only
// (also when found open to others): a second program is told and ends, and the file stays
// through the quit and the next start's clean-up of leftovers.
TEST_F(AppStartup, OnAFolderThatTakesNoLockTheKeptFileHoldsIt) {
    NoFolderLock noFolderLock(dataDir());
    std::filesystem::create_directories(dataDir());
    pf::FileLock other;
    ASSERT_TRUE(other.TryLockFolder(pf::FolderItem(dataDir()), ".lock"));
    int status = -1;
    EXPECT_FALSE(runSeesAWindow(status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(messages(*dialogs),
              Strings{"Stadix Vantora is already running with the data folder " + dataDir()});
    EXPECT_EQ(listFolder(dataDir()), Strings{".lock"});

    other.Release();
    ASSERT_EQ(::chmod(file(".lock").c_str(), 0644), 0);
    app.reset();
    dialogs->clear();
    start();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(apptest::mode(file(".lock")), 0600u);
    EXPECT_FALSE(other.TryLockFolder(pf::FolderItem(dataDir()), ".lock"));
    EXPECT_TRUE(other.HeldElsewhere());
    closeWindow();
    app.reset();
    start();
    EXPECT_EQ(listFolder(dataDir()), (Strings{".lock", "prefs.xml", "results.xml"}));
    EXPECT_FALSE(other.TryLockFolder(pf::FolderItem(dataDir()), ".lock"));
}

// Where the data folder takes no lock, what stands at the kept file's name and cannot hold the
// lock (a link, a folder, a pipe, a file this user may not open) ends the start with a message
// that names it and says what to do, with status 1; nothing of the folder is touched. So also for
// a folder in which the file cannot be made. Once it is removed, the program starts.
TEST_F(AppStartup, ALockFileThatCannotBeTakenStopsTheStartAndSaysWhatToDo) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lock)> make;
        const char* cause;
        bool readOnlyFolder;
    };
    const std::string elsewhere = base + "/elsewhere";
    const Case cases[] = {
        {"a link to a file",
         [&](const std::string& lock) {
             writeFile(elsewhere, "the user's own");
             ASSERT_EQ(::symlink(elsewhere.c_str(), lock.c_str()), 0);
         },
         "Not a regular file", false},
        {"a link to nothing",
         [&](const std::string& lock) {
             ASSERT_EQ(::symlink((base + "/nothing").c_str(), lock.c_str()), 0);
         },
         "Not a regular file", false},
        {"a folder", [](const std::string& lock) { ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0); },
         "Not a regular file", false},
        {"a pipe", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
         "Not a regular file", false},
        {"a file this user may not open",
         [](const std::string& lock) {
             writeFile(lock, "");
             ASSERT_EQ(::chmod(lock.c_str(), 0400), 0);
         },
         "Permission denied", false},
        {"no file, a folder that cannot be written", {}, "Permission denied", true},
    };
    const std::string prefs =
        apptest::prefsFile("<key>CurrentLanguageID</key>\n<string>IT</string>\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        writeFile(file("prefs.xml"), prefs);
        if (c.make) c.make(file(".lock"));
        ASSERT_EQ(::chmod(dataDir().c_str(), c.readOnlyFolder ? 0555 : 0755), 0);
        int status = -1;
        {
            NoFolderLock noFolderLock(dataDir());
            svtest::PermissionsEnforced enforced;
            EXPECT_FALSE(runSeesAWindow(status));
        }
        EXPECT_EQ(status, 1);
        const std::string expected =
            c.readOnlyFolder
                ? "Unable to write in the data folder " + dataDir() + " (" + c.cause + ")"
                : "Stadix Vantora cannot lock the data folder " + dataDir() + " with the file " +
                      file(".lock") + " (" + c.cause +
                      "). Remove that file, then start Stadix Vantora again.";
        EXPECT_EQ(messages(*dialogs), Strings{expected});
        EXPECT_EQ(listFolder(dataDir()),
                  c.make ? (Strings{".lock", "prefs.xml"}) : Strings{"prefs.xml"});
        EXPECT_EQ(readFile(file("prefs.xml")), prefs);
        EXPECT_EQ(apptest::mode(dataDir()), c.readOnlyFolder ? 0555u : 0755u);
        if (std::filesystem::exists(elsewhere)) {
            EXPECT_EQ(readFile(elsewhere), "the user's own");
        }
        app.reset();
        dialogs->clear();

        // What the message says to do.
        ASSERT_EQ(::chmod(dataDir().c_str(), 0755), 0);
        std::filesystem::remove(file(".lock"));
        {
            NoFolderLock noFolderLock(dataDir());
            start();
            EXPECT_TRUE(dialogs->messages().empty());
            EXPECT_FALSE(pf::ImplicitInstance<class Window7>::existing().isNil());
            closeWindow();
        }
        EXPECT_EQ(app->pref_CurrentLanguageID, "IT");
        app.reset();
        dialogs->clear();
    }
}

// A data folder on a file system that takes no lock at all: the start says once that a second
// program would not be stopped, and goes on.
TEST_F(AppStartup, AFolderThatTakesNoLockAtAllIsToldOnceAndStarts) {
    std::filesystem::create_directories(dataDir());
    {
        NoFolderLock noLock(dataDir(), true);
        start();
        EXPECT_FALSE(pf::ImplicitInstance<class Window7>::existing().isNil());
        closeWindow();
    }
    EXPECT_EQ(messages(*dialogs),
              Strings{"Stadix Vantora cannot lock the data folder " + dataDir() +
                      " (No locks available): a second Stadix Vantora started with it would not "
                      "be stopped. Run only one at a time."});
    EXPECT_EQ(listFolder(dataDir()), (Strings{".lock", "prefs.xml", "results.xml"}));
}

// The clean-up of a quit, and of a lost display, leaves the kept file while the program holds the
// lock through it: the same file, so that another program finds the folder taken until this one
// has ended.
TEST_F(AppStartup, TheEndsCleanUpLeavesTheKeptFileItHolds) {
    NoFolderLock noFolderLock(dataDir());
    for (const bool displayLost : {false, true}) {
        SCOPED_TRACE(displayLost ? "display lost" : "quit");
        start();
        struct stat held = {};
        ASSERT_EQ(::lstat(file(".lock").c_str(), &held), 0);
        if (displayLost)
            app->Event_DisplayLost();
        else
            closeWindow();
        // Removals handed to the disk's thread included.
        pf::DiskWorker::waitForAll();
        struct stat after = {};
        ASSERT_EQ(::lstat(file(".lock").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, held.st_ino);
        pf::FileLock other;
        EXPECT_FALSE(other.TryLockFolder(pf::FolderItem(dataDir()), ".lock"));
        EXPECT_TRUE(other.HeldElsewhere());
        // The process would end here; the window, which a lost display leaves open, goes first.
        closeWindow();
        app.reset();
        EXPECT_TRUE(other.TryLockFolder(pf::FolderItem(dataDir()), ".lock"));
    }
}

// A relative $XDG_DATA_HOME is ignored: the data folder is made in ~/.local/share, not below the
// working folder.
TEST_F(AppStartup, ARelativeDataHomeIsIgnored) {
    const std::string savedData = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::filesystem::path savedCwd = std::filesystem::current_path();
    std::filesystem::create_directories(base + "/cwd");
    std::filesystem::current_path(base + "/cwd");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    ::setenv("HOME", (base + "/home").c_str(), 1);
    pf::KnownFolder::setApplicationDataPath("");
    start();
    closeWindow();
    std::filesystem::current_path(savedCwd);
    ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(listFolder(base + "/home/.local/share/StadixVantora"),
              (Strings{"prefs.xml", "results.xml"}));
    EXPECT_EQ(listFolder(base + "/cwd"), Strings{});
}

TEST_F(AppStartup, ATransientFileNameThatCannotBeReplacedStopsNoLoad) {
    // Stale "matches.xml" and "language.xml" that cannot be removed (folders with content): the
    // work goes to fresh names beside them.
    std::filesystem::create_directories(file("matches.xml") + "/inside");
    std::filesystem::create_directories(file("language.xml") + "/inside");
    start();
    EXPECT_EQ(messages(*dialogs), Strings{});
    EXPECT_EQ(app->matches->count(), 31);
    EXPECT_EQ(app->groups->count(), 4);
    EXPECT_EQ(app->uiStrings->count(), apptest::uiStringCount());
    EXPECT_EQ(app->getLocalizedString("kOnlineUpdateError"), "Error!");
    EXPECT_EQ(app->standing->count(), 4);
    // Nothing left beside them; what stood there stays.
    EXPECT_EQ(listFolder(dataDir()), (Strings{"language.xml", "matches.xml", "results.xml"}));
    EXPECT_TRUE(exists(file("matches.xml") + "/inside"));
}

TEST_F(AppStartup, AShortWriteIsAFailureWithTheMessageOfItsFile) {
    app = std::make_unique<class App>();
    AppProbe::setStartValues(*app);
    AppProbe::prepareDataFolder(*app);
    {
        FileSizeLimit limit(1024);  // every embedded file is larger
        AppProbe::loadMatchesData(*app);
        app->loadLocalizationData("EN");
        AppProbe::loadResultsData(*app);
    }
    EXPECT_EQ(messages(*dialogs),
              (Strings{"error while creating matches data", "Matches data not parsed",
                       "error while creating language data", "Language file not parsed",
                       "error while creating default results data",
                       "Unable to load/parse default results data."}));
    EXPECT_EQ(listFolder(dataDir()), Strings{});
    EXPECT_EQ(app->matches->count(), 0);
    EXPECT_EQ(app->uiStrings->count(), 0);
    EXPECT_EQ(app->pref_CurrentLanguageID, "EN");
    EXPECT_EQ(app->standing->count(), 0);
}

// Stored bounds against the screens present: a window wholly on a screen stays; one off every
// screen comes back on the one it overlaps most or else the nearest, within its size limits
// (here 300 to 700 wide, 200 to 650 high).
struct PlacementCase {
    const char* name;
    std::vector<pf::ScreenArea> screens;
    int left, top, width, height;  // stored
    int eLeft, eTop, eWidth, eHeight;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// Away from the offscreen platform's own screen edge at 0, where it shifts windows.
const std::vector<pf::ScreenArea> kOneScreen = {{50, 40, 720, 720}};
const std::vector<pf::ScreenArea> kTwoScreens = {{50, 40, 720, 720}, {1920, 0, 1280, 1024}};

class AppWindowPlacement : public AppTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    void TearDown() override {
        pf::System::setScreensHook({});
        AppTest::TearDown();
    }
};

TEST_P(AppWindowPlacement, StoredBoundsComeBackOnAScreen) {
    const PlacementCase& c = GetParam();
    std::filesystem::create_directories(dataDir());
    writeFile(file("prefs.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "<key>MainWindowLeft</key>\n<integer>" +
                  std::to_string(c.left) + "</integer>\n<key>MainWindowTop</key>\n<integer>" +
                  std::to_string(c.top) + "</integer>\n<key>MainWindowWidth</key>\n<integer>" +
                  std::to_string(c.width) + "</integer>\n<key>MainWindowHeight</key>\n<integer>" +
                  std::to_string(c.height) + "</integer>\n</dict>\n</plist>\n");
    pf::System::setScreensHook([screens = c.screens] { return screens; });
    app = std::make_unique<class App>();
    pf::Ref<pf::Window> made;
    app->setMainWindowFactory([&made] {
        made = pf::Window::create<pf::Window>();
        made->setMinWidth(300);
        made->setMinHeight(200);
        made->setMaxWidth(700);
        made->setMaxHeight(650);
        return made;
    });
    app->Event_Open();
    ASSERT_FALSE(made.isNil());
    EXPECT_EQ(made->Left(), c.eLeft);
    EXPECT_EQ(made->Top(), c.eTop);
    EXPECT_EQ(made->Width(), c.eWidth);
    EXPECT_EQ(made->Height(), c.eHeight);
    made->Close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppWindowPlacement,
    ::testing::Values(
        PlacementCase{"Inside", kOneScreen, 60, 48, 640, 560, 60, 48, 640, 560},
        PlacementCase{"FarRightBelow", kOneScreen, 5000, 5000, 640, 560, 130, 200, 640, 560},
        PlacementCase{"FarLeftAbove", kOneScreen, -3000, -3000, 640, 560, 50, 40, 640, 560},
        PlacementCase{"HalfOff", kOneScreen, 500, 100, 640, 560, 130, 100, 640, 560},
        PlacementCase{"TooLargeKeepsItsMaximum", kOneScreen, 0, 0, 5000, 5000, 50, 40, 700, 650},
        PlacementCase{"TooSmallKeepsItsMinimum", kOneScreen, 60, 60, 50, 50, 60, 60, 300, 200},
        PlacementCase{"ScreenSmallerThanTheMinimum",
                      {{100, 100, 250, 150}},
                      900,
                      900,
                      400,
                      300,
                      100,
                      100,
                      300,
                      200},
        PlacementCase{"OnTheSecondScreen", kTwoScreens, 2000, 100, 640, 560, 2000, 100, 640, 560},
        PlacementCase{"BeyondTheSecondScreen", kTwoScreens, 3500, 100, 640, 560, 2560, 100, 640,
                      560},
        PlacementCase{"NearerTheFirstScreen", kTwoScreens, 1000, 100, 640, 560, 130, 100, 640, 560},
        PlacementCase{"NoScreen", {}, 5000, 5000, 640, 560, 5000, 5000, 640, 560}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
