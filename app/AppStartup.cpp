// The application object: start-up, tournament data and shutdown.
#include "app/App.h"

#include <vector>

#include "app/AppConfig.h"
#include "app/data/EmbeddedData.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Date.h"
#include "platform/core/DialogPresenter.h"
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
    int windowTop = 48;
    int windowLeft = 16;
    int windowWidth = 640;
    int windowHeight = 560;
    const char* languageId = "EN";
    const char* panelId = "matchdetail";
    int detailMatchIndex = 0;
    const char* detailPanelId = "scorers";
    double tournamentGMTOffset = 2.0;
};
constexpr StartValues kStart;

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

// Creates a missing folder and its missing parents (owner-only, as for per-user data folders);
// false when the nearest present ancestor is no writeable folder.
bool createFolderWithParents(const pf::Ref<pf::FolderItem>& folder) {
    std::vector<pf::Ref<pf::FolderItem>> missing;
    pf::Ref<pf::FolderItem> f = folder;
    while (f && !f->Exists()) {
        missing.push_back(f);
        f = f->Parent();
    }
    if (!f || !f->Directory() || !f->IsWriteable()) return false;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!(*it)->CreateAsFolder()) return false;
        (*it)->SetOwnerOnly();
    }
    return true;
}

// Whether createFolderWithParents may create the folder.
bool folderCreatable(const pf::Ref<pf::FolderItem>& folder) {
    pf::Ref<pf::FolderItem> f = folder;
    while (f && !f->Exists())
        f = f->Parent();
    return f && f->Directory() && f->IsWriteable();
}

}  // namespace

// ---- Start-up and shutdown ---------------------------------------------------------------------

void App::Event_Open() {
    QRV_Debug()->enableLog();
    setStartValues();
    prepareDataFolder();
    loadPreferences();
    loadData();
    showMainWindow();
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

    pref_MainWindowTop = kStart.windowTop;
    pref_MainWindowLeft = kStart.windowLeft;
    pref_MainWindowWidth = kStart.windowWidth;
    pref_MainWindowHeight = kStart.windowHeight;

    pref_CurrentLanguageID = kStart.languageId;
    pref_CurrentPanelId = kStart.panelId;
    pref_CurrentDetailMatchIndex = kStart.detailMatchIndex;
    pref_CurrentDetailPanelId = kStart.detailPanelId;

    pref_UpdateOnStart = false;
    pref_RestoreLastScreen = false;
    pref_ConvertMatchDateToLocalTimezone = true;
    pref_ProxyEnabled = false;
    pref_ProxyAddress = pf::String();
    pref_ProxyUsername = pf::String();
    pref_ProxyPassword = pf::String();

    localGMTOffset = pf::Date::now().GMTOffset();
    tournamentGMTOffset = kStart.tournamentGMTOffset;
}

void App::prepareDataFolder() {
    if (!appBaseDataFolder->Exists()) {
        if (folderCreatable(appBaseDataFolder)) {
            createFolderWithParents(appBaseDataFolder);
        } else {
            pf::MsgBox("Unable to create main data folder");
        }
    }
    if (!appBaseDataFolder->Exists()) return;
    appDataFolder = appBaseDataFolder->Child(appDataFolderName);
    if (!appDataFolder) return;
    if (!appDataFolder->Exists()) {
        if (appDataFolder->IsWriteable()) {
            appDataFolder->CreateAsFolder();
        } else {
            pf::MsgBox("Unable to create app data folder");
        }
    }
    // Readable by its user only, also when an earlier run made it otherwise.
    if (appDataFolder->Directory()) appDataFolder->SetOwnerOnly();
}

void App::loadData() {
    if (!dataFolderExists()) {
        pf::MsgBox("Unable to continue.");
        return;
    }
    loadMatchesData();
    loadStartLanguage();
    loadResultsData();
    buildIndexes();
}

void App::loadStartLanguage() {
    if (LanguageDataDict.Count() == 0) setLocalizationData();
    // A stored identifier the table lacks falls back to English, which is then stored.
    if (!LanguageDataDict.HasKey(pref_CurrentLanguageID))
        pref_CurrentLanguageID = kStart.languageId;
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
    window->setTop(pref_MainWindowTop);
    window->setLeft(pref_MainWindowLeft);
    window->setWidth(pref_MainWindowWidth);
    window->setHeight(pref_MainWindowHeight);
    window->Show();
}

void App::closeApplication() {
    savePreferences();
    cleanUpFiles();
    quit(0);
}

// ---- Tournament data ---------------------------------------------------------------------------

void App::loadMatchesData() {
    MatchesData = pf::String(appdata::MatchesData);
    const bool written = writeTransientFile(DBFile_Matches, MatchesData);
    if (!written) pf::MsgBox("error while creating matches data");
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Matches);
    if (!written || !file || !file->Exists()) {
        pf::MsgBox("Matches data not parsed");
        return;
    }
    pf::Ref<plist> doc = readDocument(file);
    file->Delete();
    if (doc->error) {
        pf::MsgBox("Matches data not parsed");
        return;
    }
    pf::Ref<plistDict> root = doc->root();
    matches = root->child("Matches");
    groups = root->child("Groups");
    teamsPlayers = root->child("TeamsPlayers");
}
