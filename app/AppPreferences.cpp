// The application object: the preferences file and the proxy password in the secret store.
#include "app/App.h"

#include <cerrno>

#include "app/AppConfig.h"

namespace {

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

// Beside the fifteen, while it holds: the secret store may hold another password than the one
// given last (its write never answered in time, or it was refused), so the next start leaves
// the store's entry alone until the password is edited.
constexpr const char* kStoreMayHoldAnotherKey = "ProxyPasswordNotKept";
}  // namespace

// ---- Preferences -------------------------------------------------------------------------------

void App::loadPreferences() {
    savePendingPreferences();
    keepPreferencesFile_ = false;
    proxyPassword_.fileRead(false);
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_AppPreferences);
    if (!file) return;
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxPreferencesBytes);
    if (doc->readError()) {
        // Not broken, only out of reach (a permission, a failing disk): the start values stay,
        // and the file is never saved over this run.
        keepPreferencesFile_ = true;
        reportUnreadableFile(*file, *doc);
        return;
    }
    if (file->Exists() && !readAsWritten(*doc)) {
        // No property list, or one in a form the reader may misread: kept aside; the next save
        // writes a fresh file. One that cannot be moved stays, and is not written over.
        setAside(file);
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
    // A password in clear is what an older file holds: it moves to the secret store now (below).
    // Otherwise the store has it, if anything does; it is asked once the window shows, and only
    // when a proxy is set.
    pref_ProxyPassword = root.GetString("ProxyPassword", pref_ProxyPassword);
    pref_MainWindowTop = root.GetInteger("MainWindowTop", pref_MainWindowTop);
    pref_MainWindowLeft = root.GetInteger("MainWindowLeft", pref_MainWindowLeft);
    pref_MainWindowWidth = root.GetInteger("MainWindowWidth", pref_MainWindowWidth);
    pref_MainWindowHeight = root.GetInteger("MainWindowHeight", pref_MainWindowHeight);
    savedWindowBounds_ = WindowBounds{pref_MainWindowTop, pref_MainWindowLeft, pref_MainWindowWidth,
                                      pref_MainWindowHeight};
    proxyPassword_.fileRead(hasEntryOfType(root, kStoreMayHoldAnotherKey, "boolean") &&
                            root.GetBoolean(kStoreMayHoldAnotherKey, false));
    if (!pref_ProxyPassword.isEmpty()) moveClearPasswordToStore(file);
}

void App::moveClearPasswordToStore(const pf::Ref<pf::FolderItem>& file) {
    proxyPassword_.store();
    // Out of the file at once, whether the store took it or it lives for this session only.
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxPreferencesBytes);
    if (!readAsWritten(*doc)) return;
    doc->root()->SetString("ProxyPassword", pf::String());
    if (!doc->Save(true))
        reportUnsavedPreferences(*file, doc->saveError());
    else
        reportUnconfirmedSave(*file, doc->unconfirmedError());
    file->SetOwnerOnly();
}

bool App::proxySet() const {
    return pref_ProxyEnabled && !pref_ProxyAddress.isEmpty();
}

void App::readProxyPasswordWhenNeeded() {
    if (proxySet()) proxyPassword_.read();
}

void App::whenProxyPasswordKnown(std::function<void()> then) {
    readProxyPasswordWhenNeeded();
    proxyPassword_.whenKnown(std::move(then));
}

void App::savePreferences() {
    preferencesSave_.cancel();
    // A store's answer would come too late once the display is gone.
    if (!displayLost_) proxyPassword_.store();
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_AppPreferences);
    if (!file || keepPreferencesFile_) return;
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxPreferencesBytes);
    // What cannot be read is not written over.
    if (doc->readError()) return;
    // A tree that may not be what the file says is never written back, nor over that file.
    if (file->Exists() && !readAsWritten(*doc)) {
        if (!setAside(file)) {
            reportUnsavedPreferences(*file, file->LastErrorCode() ? file->LastErrorCode() : EIO);
            return;
        }
        doc = readDocument(file, AppConfig::kMaxPreferencesBytes);
    }
    plistDict& root = *doc->root();
    for (const PrefKey& k : kPrefKeys)
        dropMistypedEntry(root, k);
    // What the file says of the store: an entry while it holds, none otherwise.
    const bool storeMayHoldAnother = proxyPassword_.mayHoldAnother();
    if (!storeMayHoldAnother || !hasEntryOfType(root, kStoreMayHoldAnotherKey, "boolean"))
        root.Remove(pf::Variant(pf::String(kStoreMayHoldAnotherKey)));
    if (storeMayHoldAnother) root.SetBoolean(kStoreMayHoldAnotherKey, true);

    // The live window's bounds; once it is closed or the display is gone, the last ones known.
    if (pf::Ref<pf::Window> window = mainWindow_; window && !window->isClosed() && !displayLost_)
        lastWindowBounds_ = {window->Top(), window->Left(), window->Width(), window->Height()};
    const WindowBounds bounds = lastWindowBounds_.value_or(WindowBounds{
        pref_MainWindowTop, pref_MainWindowLeft, pref_MainWindowWidth, pref_MainWindowHeight});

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
    root.SetInteger("MainWindowTop", bounds.top);
    root.SetInteger("MainWindowLeft", bounds.left);
    root.SetInteger("MainWindowWidth", bounds.width);
    root.SetInteger("MainWindowHeight", bounds.height);
    if (!doc->Save()) {
        reportUnsavedPreferences(*file, doc->saveError());
        return;
    }
    proxyPassword_.fileWritten(storeMayHoldAnother);
    savedWindowBounds_ = bounds;
    file->SetOwnerOnly();
    reportUnconfirmedSave(*file, doc->unconfirmedError());
}

void App::mainWindowBoundsChanged() {
    pf::Ref<pf::Window> window = mainWindow_;
    if (!window || window->isClosed() || displayLost_) return;
    lastWindowBounds_ = {window->Top(), window->Left(), window->Width(), window->Height()};
    // The start places the window where the file says: nothing to write for that.
    const WindowBounds start{pref_MainWindowTop, pref_MainWindowLeft, pref_MainWindowWidth,
                             pref_MainWindowHeight};
    if (*lastWindowBounds_ != savedWindowBounds_.value_or(start)) preferencesSave_.schedule();
}

void App::preferenceChanged() {
    proxyPassword_.passwordChanged();
    readProxyPasswordWhenNeeded();
    preferencesSave_.schedule();
}

void App::whenProxyPasswordStored(std::function<void()> then) {
    proxyPassword_.whenStored(std::move(then));
}

void App::savePendingPreferences() {
    preferencesSave_.runNow();
}

void App::proxyPasswordStoreChanged() {
    if (proxyPassword_.mayHoldAnother() != proxyPassword_.fileSays()) preferencesSave_.schedule();
    if (watchProxyPasswordStore_) watchProxyPasswordStore_();
}

void App::watchProxyPasswordStore(std::function<void()> watch) {
    watchProxyPasswordStore_ = std::move(watch);
}
