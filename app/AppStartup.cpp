// The application object: start-up, tournament data and shutdown.
#include "app/App.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "app/AppConfig.h"
#include "app/data/EmbeddedData.h"
#include "assets/PictureLoader.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Date.h"
#include "platform/core/DialogPresenter.h"
#include "platform/gui/System.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/KnownFolder.h"

namespace {

// Start values of the fields.
struct StartValues {
    const char* appDataFolderName = "StadixVantora";
    const char* fileMatches = "matches.xml";
    const char* fileResults = "results.xml";
    const char* fileLanguage = "language.xml";
    const char* fileDownloadedResults = "Results_01.plist";
    const char* filePreferences = "prefs.xml";
    double tournamentGMTOffset = 2.0;
};
constexpr StartValues kStart;

// The exit status of a start that ended with its message.
constexpr int kFailedStartStatus = 1;

// Paths and queries of the link addresses; the hosts are configuration.
struct AddressPaths {
    const char* addLanguage = "/vantora/index_add_language.php";
    const char* donate = "/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=";
    const char* productPage = "/vantora/";
    const char* phoneAppPage = "/vantora/ios/";
    const char* storePage = "/WebObjects/MZStore.woa/wa/viewSoftware?id=";
    const char* storePageEnd = "&mt=8";
    const char* facebookShare = "/sharer.php?u=";
    const char* tweet = "/home?status=<MESSAGE>%20-%3E%20";
    const char* googlePlusShare = "/share?url=";
};
constexpr AddressPaths kPaths;

// Creates a missing folder and its missing parents (owner-only, as for per-user data folders); 0
// when done, else the error code of the step that failed.
int createFolderWithParents(const pf::Ref<pf::FolderItem>& folder) {
    std::vector<pf::Ref<pf::FolderItem>> missing;
    pf::Ref<pf::FolderItem> f = folder;
    while (f && !f->Exists()) {
        missing.push_back(f);
        f = f->Parent();
    }
    if (!f) return ENOENT;
    if (!f->Directory()) return ENOTDIR;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!(*it)->CreateAsFolder()) return (*it)->LastErrorCode() ? (*it)->LastErrorCode() : EIO;
        (*it)->SetOwnerOnly();
    }
    return 0;
}

// A start-up message about a folder: the text, the folder and the cause.
pf::String folderMessage(const char* text, const pf::FolderItem& folder, int error) {
    return pf::String(text) + " " + folder.AbsolutePath() + " (" +
           pf::FolderItem::ErrorText(error) + ")";
}

// The message of a start that cannot lock its data folder with the kept file: what stands at its
// name is in the way, or the file cannot be made in the folder.
pf::String lockFileMessage(const pf::FolderItem& folder, const pf::String& keptName, int error) {
    const pf::Ref<pf::FolderItem> kept = folder.Child(keptName);
    if (!kept || (!kept->Exists() && !kept->IsSymbolicLink()))
        return folderMessage("Unable to write in the data folder", folder, error);
    const pf::String cause = kept->IsSymbolicLink() || !kept->IsRegularFile()
                                 ? pf::String("Not a regular file")
                                 : pf::FolderItem::ErrorText(error);
    return "Stadix Vantora cannot lock the data folder " + folder.AbsolutePath() +
           " with the file " + kept->AbsolutePath() + " (" + cause +
           "). Remove that file, then start Stadix Vantora again.";
}

// The window's bounds (content area) put on the screen they overlap most, or else the nearest one,
// within the window's size limits: a window wholly inside a screen stays where it is.
struct Bounds {
    int left, top, width, height;
};

int64_t overlap(const Bounds& b, const pf::ScreenArea& s) {
    const int64_t w = std::min(b.left + b.width, s.left + s.width) - std::max(b.left, s.left);
    const int64_t h = std::min(b.top + b.height, s.top + s.height) - std::max(b.top, s.top);
    return w > 0 && h > 0 ? w * h : 0;
}

int64_t distanceSquared(const Bounds& b, const pf::ScreenArea& s) {
    const int64_t dx = std::max({0, s.left - (b.left + b.width), b.left - (s.left + s.width)});
    const int64_t dy = std::max({0, s.top - (b.top + b.height), b.top - (s.top + s.height)});
    return dx * dx + dy * dy;
}

Bounds onScreen(Bounds b, const std::vector<pf::ScreenArea>& screens, const pf::Window& window) {
    const auto limit = [](int v, int lo, int hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    b.width = limit(b.width, std::max(window.MinWidth(), 0), window.MaxWidth());
    b.height = limit(b.height, std::max(window.MinHeight(), 0), window.MaxHeight());
    if (screens.empty()) return b;
    const pf::ScreenArea* best = &screens.front();
    for (const auto& s : screens) {
        if (overlap(b, s) == int64_t(b.width) * b.height) return b;  // wholly inside
        if (overlap(b, s) > overlap(b, *best) ||
            (overlap(b, *best) == 0 && overlap(b, s) == 0 &&
             distanceSquared(b, s) < distanceSquared(b, *best)))
            best = &s;
    }
    b.width =
        limit(std::min(b.width, best->width), std::max(window.MinWidth(), 0), window.MaxWidth());
    b.height = limit(std::min(b.height, best->height), std::max(window.MinHeight(), 0),
                     window.MaxHeight());
    b.left = limit(b.left, best->left, best->left + best->width - b.width);
    b.top = limit(b.top, best->top, best->top + best->height - b.height);
    return b;
}

}  // namespace

// ---- Start-up and shutdown ---------------------------------------------------------------------

void App::Event_Open() {
    // A change not written yet is not lost to the start values.
    savePendingPreferences();
    QRV_Debug()->enableLog();
    setStartValues();
    starting_ = true;
    // Without a folder to write in no data can load: a window of bare text keys helps nobody.
    bool started = prepareDataFolder();
    if (started && !quitAsked_) loadPreferences();
    if (started && !quitAsked_) started = loadData();
    starting_ = false;
    if (!started) startFailed_ = true;
    // A quit asked for during a start's message ends the start there.
    if (!started || quitAsked_) {
        closeApplication();
        return;
    }
    showMainWindow();
    // Without a window nothing waits for a paint.
    if (!mainWindow_) finishStartFiles();
}

void App::setStartValues() {
    const AppConfig::Table& c = AppConfig::current();
    const pf::String site = c.makerSite.origin();
    url_addLanguage = site + kPaths.addLanguage;
    url_PayPalDonatePage = c.donationService.origin() + kPaths.donate + c.donationButtonId;
    url_QuorvanHomePage = site;
    url_QuorvanMailTo = "mailto:" + c.contactMail;
    url_StadixSitePage = site + kPaths.productPage;
    url_StadixiOSSitePage = site + kPaths.phoneAppPage;
    url_StadixiOSLIVEAppStorePage =
        c.appStore.origin() + kPaths.storePage + c.storeAppId + kPaths.storePageEnd;
    const pf::String productPage = AppConfig::percentEncode(url_StadixSitePage);
    url_FBShare = c.facebook.origin() + kPaths.facebookShare + productPage;
    url_TWTweet = c.twitter.origin() + kPaths.tweet + productPage;
    url_GPShare = c.googlePlus.origin() + kPaths.googlePlusShare + productPage;

    DBFile_AppPreferences = kStart.filePreferences;
    DBFile_Matches = kStart.fileMatches;
    DBFile_Language = kStart.fileLanguage;
    DBFile_Results = kStart.fileResults;
    DBFile_DownloadedResults = kStart.fileDownloadedResults;

    VantoraTournamentMode = true;

    appBaseDataFolder = pf::KnownFolder::ApplicationData();
    appDataFolderName = kStart.appDataFolderName;

    setPreferenceStartValues();

    localGMTOffset = pf::Date::now().GMTOffset();
    tournamentGMTOffset = kStart.tournamentGMTOffset;
}

bool App::prepareDataFolder() {
    // A failed start says one thing: its message, with no folder left to save in meanwhile (a
    // quit asked for during the message saves nothing).
    const auto fail = [this](const pf::String& message) {
        appDataFolder = nullptr;
        pf::MsgBox(message);
        return false;
    };
    appDataFolder = appBaseDataFolder->Child(appDataFolderName);
    if (!appDataFolder)
        return fail(folderMessage("Unable to create app data folder", *appBaseDataFolder, EINVAL));
    // Every file the program makes in it must have a path the system takes: nothing is created
    // for a folder that could not hold them.
    if (appDataFolder->AbsolutePath().view().size() + 1 + longestWorkFileName() >=
        static_cast<std::size_t>(PATH_MAX))
        return fail(
            folderMessage("Unable to create app data folder", *appDataFolder, ENAMETOOLONG));
    if (!appBaseDataFolder->Exists()) {
        if (const int error = createFolderWithParents(appBaseDataFolder))
            return fail(
                folderMessage("Unable to create main data folder", *appBaseDataFolder, error));
    }
    int error = 0;
    if (!appDataFolder->Exists()) {
        if (!appDataFolder->CreateAsFolder())
            error = appDataFolder->LastErrorCode() ? appDataFolder->LastErrorCode() : EIO;
    } else if (!appDataFolder->Directory()) {
        error = ENOTDIR;
    }
    if (error)
        return fail(folderMessage("Unable to create app data folder", *appDataFolder, error));
    // Nothing of the folder is touched while another running program has it, or while no lock
    // can be taken for a cause the user can remove. A file system that takes no lock at all lets
    // the start go on, told.
    if (!dataFolderLock_.TryLockFolder(*appDataFolder, kLockFileName)) {
        if (dataFolderLock_.HeldElsewhere())
            return fail("Stadix Vantora is already running with the data folder " +
                        appDataFolder->AbsolutePath());
        if (!dataFolderLock_.NoLockOnFileSystem())
            return fail(
                lockFileMessage(*appDataFolder, kLockFileName, dataFolderLock_.LastErrorCode()));
        pf::MsgBox(folderMessage("Stadix Vantora cannot lock the data folder", *appDataFolder,
                                 dataFolderLock_.LastErrorCode()) +
                   ": a second Stadix Vantora started with it would not be stopped. Run only "
                   "one at a time.");
        // A quit during the message comes before the preferences are read: it saves nothing.
        if (quitAsked_) {
            appDataFolder = nullptr;
            return true;
        }
    }
    // Readable by its user only, also when an earlier run made it otherwise.
    appDataFolder->SetOwnerOnly();
    removeLeftoverWorkFiles();
    return true;
}

bool App::loadData() {
    // Its message says that the folder cannot be written: the quit's save says no more, also
    // when the quit comes during the message.
    const auto fail = [this](const pf::String& message) {
        preferencesUnsavedReported_ = true;
        pf::MsgBox(message);
        return false;
    };
    if (!dataFolderExists()) return fail("Unable to continue.");
    if (const int writeError = dataFolderWriteError())
        return fail(
            folderMessage("Unable to write in the data folder", *appDataFolder, writeError));
    loadMatchesData();
    loadStartLanguage();
    loadResultsData();
    buildIndexes();
    return true;
}

void App::loadStartLanguage() {
    if (LanguageDataDict.Count() == 0) setLocalizationData();
    // A stored identifier the table lacks falls back to English, which is then stored.
    if (!LanguageDataDict.HasKey(pref_CurrentLanguageID))
        pref_CurrentLanguageID = startLanguageId();
    loadLocalizationData(pref_CurrentLanguageID);
}

void App::setMainWindowFactory(MainWindowFactory make) {
    mainWindowFactory_ = std::move(make);
}

void App::showMainWindow() {
    if (!mainWindowFactory_) return;
    pf::Ref<pf::Window> window = mainWindowFactory_();
    mainWindow_ = window;
    if (!window) return;
    window->Hide();
    // Bounds saved on a screen that is gone (or edited by hand) come back on a present one.
    const Bounds b = onScreen(
        {pref_MainWindowLeft, pref_MainWindowTop, pref_MainWindowWidth, pref_MainWindowHeight},
        pf::System::availableScreens(), *window);
    window->setTop(b.top);
    window->setLeft(b.left);
    window->setWidth(b.width);
    window->setHeight(b.height);
    window->Show();
    // The secret store may take seconds to answer: asked once the window can be seen. The start's
    // late disk work follows.
    window->runAfterFirstPaint([] {
        if (auto* app = dynamic_cast<class App*>(pf::app())) {
            app->readProxyPasswordWhenNeeded();
            app->finishStartFiles();
        }
    });
}

void App::Event_QuitSignal() {
    endProgram();
}

void App::Event_QuitRequested() {
    endProgram();
}

void App::endProgram() {
    if (starting_) {
        // The start's message ends (so does any other it would show), and the start with it.
        quitAsked_ = true;
        quit(0);
        return;
    }
    if (mainWindow_ && !mainWindow_->isClosed())
        mainWindow_->Close();  // its Close runs closeApplication
    else
        closeApplication();
}

void App::Event_DisplayLost() {
    displayLost_ = true;
    savePendingPreferences();
    finishStartFiles();
    cleanUpFiles();
    // The process ends as soon as this returns: its disk work and its reads are through first.
    pf::DiskWorker::waitForAll();
    assets::PictureLoader::waitForReads();
}

void App::closeApplication() {
    closing_ = true;
    savePreferences();
    finishStartFiles();
    cleanUpFiles();
    // A start that ends early may still be reading a picture.
    assets::PictureLoader::waitForReads();
    // The loop runs on until the store has the newest password: no loop of its own waits for it.
    // The disk work under way is through before the end.
    const int status = startFailed_ ? kFailedStartStatus : 0;
    whenProxyPasswordStored([this, status] {
        pf::DiskWorker::waitForAll();
        quit(status);
    });
}

// ---- Tournament data ---------------------------------------------------------------------------

void App::loadMatchesData() {
    MatchesData = pf::String(appdata::MatchesData);
    pf::Ref<pf::FolderItem> file = writeTransientFile(DBFile_Matches, MatchesData);
    if (!file) {
        reportLoadFailure("error while creating matches data");
        reportLoadFailure("Matches data not parsed");
        return;
    }
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxResultsBytes, Layout::Own);
    removeLater(file);
    if (doc->error) {
        reportLoadFailure("Matches data not parsed");
        return;
    }
    pf::Ref<plistDict> root = doc->root();
    matches = root->child("Matches");
    groups = root->child("Groups");
    teamsPlayers = root->child("TeamsPlayers");
}
