#include "app/App.h"

#include <algorithm>
#include <string>

#include "app/AppConfig.h"
#include "app/data/EmbeddedData.h"
#include "diagnostics/QRV_Debug.h"
#include "main_window/Window7.h"
#include "platform/core/Base64.h"
#include "platform/core/Date.h"
#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/core/Number.h"
#include "platform/core/Random.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/io/SpecialFolder.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "platform/secrets/SecretStore.h"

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

// Suffixes of the files the program keeps beside another.
struct FileSuffixes {
    const char* rewriting = ".temp";
    const char* setAside = ".bad";
};
constexpr FileSuffixes kSuffixes;

// The pieces the download rewriting puts every element on (applied in this order).
struct Rewrite {
    const char* from;
    const char* to;
};
constexpr Rewrite kRewrites[] = {
    {"><", ">\r<"},
    {">\r</", "></"},
    {"></dict>", ">\r</dict>"},
    {"></array>", ">\r</array>"},
    {"></plist>", ">\r</plist>"},
};

// Mirror of each of the five equal draws: the first mirror two times in five.
constexpr int kMirrorOfDraw[] = {0, 0, 1, 2, 3};

pf::Ref<plistDict> emptyTree() {
    auto node = pf::make<plistDict>();
    node->constructor();
    return node;
}

pf::Ref<plist> readDocument(const pf::Ref<pf::FolderItem>& file) {
    auto doc = pf::make<plist>();
    doc->constructor(file);
    return doc;
}

bool hasEntryOfType(plistDict& node, const char* key, const char* type) {
    return node.Exists(key) && node.GetType(key) == type;
}

// A results file the queries can work on.
bool isResultsDocument(plist& doc) {
    if (doc.error) return false;
    plistDict& root = *doc.root();
    return hasEntryOfType(root, "Standing", "dict") &&
           hasEntryOfType(root, "TeamsStage2", "dict") &&
           hasEntryOfType(root, "MatchesResults", "array");
}

bool isLanguageDocument(plist& doc) {
    return !doc.error && hasEntryOfType(*doc.root(), "UIStrings", "dict");
}

// Commas stand for line breaks in embedded texts; Base64 decoding skips them.
std::string decodeEmbedded(const pf::String& base64) {
    if (base64.view().find(',') == std::string_view::npos) return pf::DecodeBase64(base64.view());
    std::string text = base64.str();
    std::replace(text.begin(), text.end(), ',', '\r');
    return pf::DecodeBase64(text);
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every occurrence, left to right, letter case ignored; bytes are kept as they are.
void replaceAllBytes(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        bool match = i + from.size() <= s.size();
        for (std::size_t k = 0; match && k < from.size(); ++k)
            match = lowerAscii(s[i + k]) == lowerAscii(from[k]);
        if (match) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    s = std::move(out);
}

// The preference keys and their entry types, in the order both operations handle them.
enum class PrefType { String, Integer, Boolean };
struct PrefKey {
    const char* key;
    PrefType type;
};
constexpr PrefKey kPrefKeys[] = {
    {"CurrentLanguageID", PrefType::String},
    {"CurrentPanelId", PrefType::String},
    {"CurrentDetailPanelId", PrefType::String},
    {"CurrentDetailMatchIndex", PrefType::Integer},
    {"UpdateOnStart", PrefType::Boolean},
    {"RestoreLastScreen", PrefType::Boolean},
    {"ConvertMatchDateToLocalTimezone", PrefType::Boolean},
    {"ProxyEnabled", PrefType::Boolean},
    {"ProxyAddress", PrefType::String},
    {"ProxyUsername", PrefType::String},
    {"ProxyPassword", PrefType::String},
    {"MainWindowTop", PrefType::Integer},
    {"MainWindowLeft", PrefType::Integer},
    {"MainWindowWidth", PrefType::Integer},
    {"MainWindowHeight", PrefType::Integer},
};

const char* typeName(PrefType t) {
    switch (t) {
        case PrefType::String:
            return "string";
        case PrefType::Integer:
            return "integer";
        case PrefType::Boolean:
            return "boolean";
    }
    return "string";
}

// Drops an entry whose type is not the key's own, so that the setter can store the right one.
void dropMistypedEntry(plistDict& root, const PrefKey& k) {
    if (!root.Exists(k.key) || root.GetType(k.key) == typeName(k.type)) return;
    root.Remove(pf::Variant(pf::String(k.key)));
}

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

// ---- Construction ------------------------------------------------------------------------------

App::App(int& argc, char** argv) : pf::Application(argc, argv) {
    globals = emptyTree();
    standing = emptyTree();
    teamStage2 = emptyTree();
    matchesResults = emptyTree();
    teams = emptyTree();
    stages = emptyTree();
    locations = emptyTree();
    uiStrings = emptyTree();
    matches = emptyTree();
    groups = emptyTree();
    teamsPlayers = emptyTree();
    language = emptyTree();
}

App::App() : pf::Application() {
    globals = emptyTree();
    standing = emptyTree();
    teamStage2 = emptyTree();
    matchesResults = emptyTree();
    teams = emptyTree();
    stages = emptyTree();
    locations = emptyTree();
    uiStrings = emptyTree();
    matches = emptyTree();
    groups = emptyTree();
    teamsPlayers = emptyTree();
    language = emptyTree();
}

App::~App() = default;

class App& App() {
    auto* app = dynamic_cast<class App*>(pf::app());
    if (!app) throw pf::NilObjectException();
    return *app;
}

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

    appBaseDataFolder = pf::SpecialFolder::ApplicationData();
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
}

void App::loadStartLanguage() {
    if (LanguageDataDict.Count() == 0) setLocalizationData();
    // A stored identifier the table lacks falls back to English, which is then stored.
    if (!LanguageDataDict.HasKey(pref_CurrentLanguageID))
        pref_CurrentLanguageID = kStart.languageId;
    loadLocalizationData(pref_CurrentLanguageID);
}

void App::showMainWindow() {
    pf::Ref<class Window7> window = Window7();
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

// ---- Files of the data folder ------------------------------------------------------------------

bool App::dataFolderExists() const {
    return appDataFolder && pf::FolderItem::fromPath(appDataFolder->AbsolutePath())->Directory();
}

pf::Ref<pf::FolderItem> App::dataFile(const pf::String& name) const {
    if (!appDataFolder) return nullptr;
    return pf::FolderItem::fromPath(appDataFolder->AbsolutePath())->Child(name);
}

bool App::writeTransientFile(const pf::String& name, const pf::String& base64) {
    pf::Ref<pf::FolderItem> file = dataFile(name);
    if (!file) return false;
    if (file->Exists()) file->Delete();
    if (file->Exists()) return false;
    pf::Ref<pf::TextOutputStream> out = file->CreateTextFile();
    if (!out) return false;
    out->WriteBytes(decodeEmbedded(base64));
    if (!out->Close()) {
        file->Delete();
        return false;
    }
    return true;
}

void App::setAside(const pf::Ref<pf::FolderItem>& file) {
    if (!file) return;
    pf::Ref<pf::FolderItem> aside = dataFile(file->Name() + kSuffixes.setAside);
    if (aside && !file->ReplaceFile(aside)) file->Delete();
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

// ---- Languages ---------------------------------------------------------------------------------

void App::setLocalizationData() {
    LanguageDataDict.Clear();
    for (const appdata::LanguageData& row : appdata::languageTable()) {
        pf::StringDictionary entry;
        entry.setValue("NAME", pf::String(row.name));
        entry.setValue("ENGLISH_NAME", pf::String(row.englishName));
        entry.setValue("DATA", pf::String(row.data));
        LanguageDataDict.setValue(pf::String(row.id), std::move(entry));
    }
}

void App::loadLocalizationData(const pf::String& languageId) {
    if (LanguageDataDict.Count() == 0) setLocalizationData();
    const pf::StringDictionary* entry = LanguageDataDict.find(languageId);
    if (!entry) return;
    const bool written = writeTransientFile(DBFile_Language, entry->Value("DATA"));
    if (!written) pf::MsgBox("error while creating language data");
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Language);
    if (!written || !file || !file->Exists()) {
        pf::MsgBox("Language file not parsed");
        return;
    }
    pf::Ref<plist> doc = readDocument(file);
    file->Delete();
    if (!isLanguageDocument(*doc)) {
        pf::MsgBox("Language file not parsed");
        return;
    }
    pf::Ref<plistDict> root = doc->root();
    language = root->child("Language");
    uiStrings = root->child("UIStrings");
    teams = root->child("Teams");
    stages = root->child("Stages");
    locations = root->child("Locations");
    currentLanguageLabel = uiStrings->GetString("kOptionsViewLanguageLabel");
    currentLanguageCredits = language->GetString("Credits");
    pref_CurrentLanguageID = languageId;
}

pf::String App::getLocalizedString(const pf::String& key) {
    if (uiStrings->Exists(key)) return uiStrings->GetString(key);
    return key;
}

// ---- Results file ------------------------------------------------------------------------------

bool App::writeDefaultResultsData() {
    ResultsData = pf::String(appdata::ResultsData);
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Results);
    if (!file) return false;
    // Atomic: the file in place stays whole until the new one is complete.
    pf::Ref<pf::TextOutputStream> out = file->CreateTextFileAtomic();
    if (out) out->WriteBytes(decodeEmbedded(ResultsData));
    if (!out || !out->Close()) {
        pf::MsgBox("error while creating default results data");
        return false;
    }
    return true;
}

bool App::updateAppDataWithResultFileName(const pf::String& fileName) {
    pf::Ref<pf::FolderItem> file = dataFile(fileName);
    if (!file || !file->Exists()) return false;
    pf::Ref<plist> doc = readDocument(file);
    if (!isResultsDocument(*doc)) return false;
    pf::Ref<plistDict> root = doc->root();
    globals = root->child("Globals");
    standing = root->child("Standing");
    teamStage2 = root->child("TeamsStage2");
    matchesResults = root->child("MatchesResults");
    return true;
}

void App::loadResultsData() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Results);
    if (file && file->Exists()) {
        if (updateAppDataWithResultFileName(DBFile_Results)) return;
        // Not a results file: kept aside, the default takes its place.
        setAside(file);
    }
    writeDefaultResultsData();
    if (!updateAppDataWithResultFileName(DBFile_Results))
        pf::MsgBox("Unable to load/parse default results data.");
}

void App::resetResultsData() {
    writeDefaultResultsData();
    loadResultsData();
}

void App::cleanUpFiles() {
    for (const pf::String& name : {DBFile_Matches, DBFile_Language}) {
        pf::Ref<pf::FolderItem> file = dataFile(name);
        if (file && file->Exists()) file->Delete();
    }
    deleteDownloadedResultsData();
}

// ---- Results download --------------------------------------------------------------------------

pf::String App::getUpdateUrl() {
    const int draw = std::clamp(pf::toInt32(pf::Floor(5.0 * pf::Rnd())), 0, 4);
    const pf::String url = AppConfig::mirrorUrl(kMirrorOfDraw[draw]);
    QRV_Debug()->logMessage(url);
    return url;
}

pf::Ref<pf::FolderItem> App::getDownloadedResultsFile() {
    return dataFile(DBFile_DownloadedResults);
}

void App::deleteDownloadedResultsData() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_DownloadedResults);
    if (file && file->Exists()) file->Delete();
}

bool App::loadDownloadedResultsData() {
    if (!preProcessResultsData(DBFile_DownloadedResults, DBFile_Results)) return false;
    loadResultsData();
    return true;
}

bool App::preProcessResultsData(const pf::String& sourceName, const pf::String& targetName) {
    pf::Ref<pf::FolderItem> source = dataFile(sourceName);
    if (!source || !source->Exists()) return false;
    pf::Ref<pf::FolderItem> temp = dataFile(sourceName + kSuffixes.rewriting);
    pf::Ref<pf::FolderItem> target = dataFile(targetName);
    // The download goes whatever the outcome; so does a rewriting that is not put in place.
    struct Cleanup {
        pf::Ref<pf::FolderItem> source, temp;
        ~Cleanup() {
            if (source->Exists()) source->Delete();
            if (temp && temp->Exists()) temp->Delete();
        }
    } cleanup{source, temp};

    if (!temp || !target || source->Directory() || source->Length() > AppConfig::kMaxDownloadBytes)
        return false;
    if (temp->Exists()) temp->Delete();
    pf::Ref<pf::TextInputStream> in = source->OpenAsTextFile();
    pf::Ref<pf::TextOutputStream> out = temp->CreateTextFile();
    if (!in || !out) return false;
    bool firstLine = true;
    while (!in->EndOfFile()) {
        std::string line = in->ReadLineBytes();
        // A binary property list is refused: only XML goes in place of the results.
        if (firstLine && line.rfind("bplist", 0) == 0) {
            out->Discard();
            return false;
        }
        firstLine = false;
        for (const std::string& piece : rewriteResultsLine(std::move(line))) {
            out->WriteBytes(piece);
            out->WriteBytes(pf::EndOfLine().view());
        }
    }
    in->Close();
    if (!out->Close()) return false;
    pf::Ref<plist> doc = readDocument(temp);
    if (!isResultsDocument(*doc)) return false;
    return temp->ReplaceFile(target);
}

std::vector<std::string> App::rewriteResultsLine(std::string line) {
    for (const Rewrite& r : kRewrites)
        replaceAllBytes(line, r.from, r.to);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t cr = line.find('\r', start);
        pieces.push_back(line.substr(start, cr == std::string::npos ? cr : cr - start));
        if (cr == std::string::npos) break;
        start = cr + 1;
    }
    return pieces;
}

// ---- Preferences -------------------------------------------------------------------------------

void App::loadPreferences() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_AppPreferences);
    if (!file) return;
    pf::Ref<plist> doc = readDocument(file);
    if (file->Exists() && doc->error) {
        // No property list: kept aside; the next save writes a fresh file.
        setAside(file);
        readProxyPasswordFromStore();
        return;
    }
    plistDict& root = *doc->root();
    pref_CurrentLanguageID = root.GetString("CurrentLanguageID", pref_CurrentLanguageID);
    pref_CurrentPanelId = root.GetString("CurrentPanelId", pref_CurrentPanelId);
    pref_CurrentDetailPanelId = root.GetString("CurrentDetailPanelId", pref_CurrentDetailPanelId);
    pref_CurrentDetailMatchIndex =
        root.GetInteger("CurrentDetailMatchIndex", pref_CurrentDetailMatchIndex);
    pref_UpdateOnStart = root.GetBoolean("UpdateOnStart", pref_UpdateOnStart);
    pref_RestoreLastScreen = root.GetBoolean("RestoreLastScreen", pref_RestoreLastScreen);
    pref_ConvertMatchDateToLocalTimezone =
        root.GetBoolean("ConvertMatchDateToLocalTimezone", pref_ConvertMatchDateToLocalTimezone);
    pref_ProxyEnabled = root.GetBoolean("ProxyEnabled", pref_ProxyEnabled);
    pref_ProxyAddress = root.GetString("ProxyAddress", pref_ProxyAddress);
    pref_ProxyUsername = root.GetString("ProxyUsername", pref_ProxyUsername);
    // A password in clear is what an older file holds: it moves to the secret store at the next
    // save. Otherwise the store has it, if anything does.
    pref_ProxyPassword = root.GetString("ProxyPassword", pref_ProxyPassword);
    if (pref_ProxyPassword.isEmpty()) readProxyPasswordFromStore();
    pref_MainWindowTop = root.GetInteger("MainWindowTop", pref_MainWindowTop);
    pref_MainWindowLeft = root.GetInteger("MainWindowLeft", pref_MainWindowLeft);
    pref_MainWindowWidth = root.GetInteger("MainWindowWidth", pref_MainWindowWidth);
    pref_MainWindowHeight = root.GetInteger("MainWindowHeight", pref_MainWindowHeight);
}

void App::savePreferences() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_AppPreferences);
    if (!file) return;
    pf::Ref<plist> doc = readDocument(file);
    if (file->Exists() && doc->error) {
        setAside(file);
        doc = readDocument(file);
    }
    plistDict& root = *doc->root();
    for (const PrefKey& k : kPrefKeys)
        dropMistypedEntry(root, k);

    int top = pref_MainWindowTop;
    int left = pref_MainWindowLeft;
    int width = pref_MainWindowWidth;
    int height = pref_MainWindowHeight;
    if (pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing()) {
        top = window->Top();
        left = window->Left();
        width = window->Width();
        height = window->Height();
    }
    storeProxyPassword();

    root.SetString("CurrentLanguageID", pref_CurrentLanguageID);
    root.SetString("CurrentPanelId", pref_CurrentPanelId);
    root.SetString("CurrentDetailPanelId", pref_CurrentDetailPanelId);
    root.SetInteger("CurrentDetailMatchIndex", pref_CurrentDetailMatchIndex);
    root.SetBoolean("UpdateOnStart", pref_UpdateOnStart);
    root.SetBoolean("RestoreLastScreen", pref_RestoreLastScreen);
    root.SetBoolean("ConvertMatchDateToLocalTimezone", pref_ConvertMatchDateToLocalTimezone);
    root.SetBoolean("ProxyEnabled", pref_ProxyEnabled);
    root.SetString("ProxyAddress", pref_ProxyAddress);
    root.SetString("ProxyUsername", pref_ProxyUsername);
    root.SetString("ProxyPassword", pf::String());
    root.SetInteger("MainWindowTop", top);
    root.SetInteger("MainWindowLeft", left);
    root.SetInteger("MainWindowWidth", width);
    root.SetInteger("MainWindowHeight", height);
    doc->Save();
    file->SetOwnerOnly();
}

void App::preferenceChanged() {
    savePreferences();
}

void App::readProxyPasswordFromStore() {
    if (secretStoreFailed_) return;
    pf::String secret;
    switch (pf::SecretStore::current().read(AppConfig::kSecretService, AppConfig::kProxyPasswordKey,
                                            secret)) {
        case pf::SecretStore::Status::Ok:
            pref_ProxyPassword = secret;
            storedProxyPassword_ = secret;
            break;
        case pf::SecretStore::Status::NotFound:
            storedProxyPassword_ = pf::String();
            break;
        case pf::SecretStore::Status::Unavailable:
            secretStoreFailed_ = true;
            break;
    }
}

void App::storeProxyPassword() {
    if (secretStoreFailed_ || pref_ProxyPassword.equalsExact(storedProxyPassword_)) return;
    pf::SecretStore& store = pf::SecretStore::current();
    using Status = pf::SecretStore::Status;
    const Status s = pref_ProxyPassword.isEmpty()
                         ? store.remove(AppConfig::kSecretService, AppConfig::kProxyPasswordKey)
                         : store.write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey,
                                       pref_ProxyPassword);
    if (s == Status::Ok || (pref_ProxyPassword.isEmpty() && s == Status::NotFound)) {
        storedProxyPassword_ = pref_ProxyPassword;
    } else {
        secretStoreFailed_ = true;
    }
}
