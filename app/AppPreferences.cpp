// The application object: the preferences file and the proxy password in the secret store.
#include "app/App.h"

#include <cerrno>
#include <iterator>
#include <variant>

#include "app/AppConfig.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/TextOutputStream.h"

namespace {

// Every preference the file keeps, in the order it is read and written: its key, the field of
// the application object that holds it (its type is the entry's type) and the field's start
// value. The proxy password is written empty (the secret store keeps it); the window's bounds are
// written as the window last had them.
using PrefField = std::variant<pf::String App::*, int32_t App::*, bool App::*>;
using PrefStart = std::variant<const char*, int32_t, bool>;
struct Preference {
    const char* key;
    PrefField field;
    PrefStart start;
};
// The language a start falls back to.
constexpr const char* kStartLanguageId = "EN";
const Preference kPreferences[] = {
    {"CurrentLanguageID", &App::pref_CurrentLanguageID, kStartLanguageId},
    {"CurrentPanelId", &App::pref_CurrentPanelId, "matchdetail"},
    {"CurrentDetailPanelId", &App::pref_CurrentDetailPanelId, "scorers"},
    {"CurrentDetailMatchIndex", &App::pref_CurrentDetailMatchIndex, int32_t{0}},
    {"UpdateOnStart", &App::pref_UpdateOnStart, false},
    {"RestoreLastScreen", &App::pref_RestoreLastScreen, false},
    {"ConvertMatchDateToLocalTimezone", &App::pref_ConvertMatchDateToLocalTimezone, true},
    {"ProxyEnabled", &App::pref_ProxyEnabled, false},
    {"ProxyAddress", &App::pref_ProxyAddress, ""},
    {"ProxyUsername", &App::pref_ProxyUsername, ""},
    {"ProxyPassword", &App::pref_ProxyPassword, ""},
    {"MainWindowTop", &App::pref_MainWindowTop, int32_t{48}},
    {"MainWindowLeft", &App::pref_MainWindowLeft, int32_t{16}},
    {"MainWindowWidth", &App::pref_MainWindowWidth, int32_t{640}},
    {"MainWindowHeight", &App::pref_MainWindowHeight, int32_t{560}},
};

const char* typeName(const PrefField& field) {
    switch (field.index()) {
        case 0:
            return "string";
        case 1:
            return "integer";
        default:
            return "boolean";
    }
}

// Drops an entry whose type is not the key's own, so that the setter can store the right one.
void dropMistypedEntry(plistDict& root, const Preference& p) {
    if (!root.Exists(p.key) || root.GetType(p.key) == typeName(p.field)) return;
    root.Remove(pf::Variant(pf::String(p.key)));
}

// The preference's field of the application object, read from the file's entry (the field's
// value when it has none).
void readPreference(class App& app, plistDict& root, const Preference& p) {
    if (auto text = std::get_if<pf::String App::*>(&p.field))
        app.*(*text) = root.GetString(p.key, app.*(*text));
    else if (auto number = std::get_if<int32_t App::*>(&p.field))
        app.*(*number) = root.GetInteger(p.key, app.*(*number));
    else if (auto flag = std::get_if<bool App::*>(&p.field))
        app.*(*flag) = root.GetBoolean(p.key, app.*(*flag));
}

void writePreference(const class App& app, plistDict& root, const Preference& p) {
    if (auto text = std::get_if<pf::String App::*>(&p.field))
        root.SetString(p.key, app.*(*text));
    else if (auto number = std::get_if<int32_t App::*>(&p.field))
        root.SetInteger(p.key, app.*(*number));
    else if (auto flag = std::get_if<bool App::*>(&p.field))
        root.SetBoolean(p.key, app.*(*flag));
}

void startPreference(class App& app, const Preference& p) {
    if (auto text = std::get_if<pf::String App::*>(&p.field))
        app.*(*text) = pf::String(std::get<const char*>(p.start));
    else if (auto number = std::get_if<int32_t App::*>(&p.field))
        app.*(*number) = std::get<int32_t>(p.start);
    else if (auto flag = std::get_if<bool App::*>(&p.field))
        app.*(*flag) = std::get<bool>(p.start);
}

// What becomes of the settings while the file cannot be written over.
constexpr const char* kChangesNotKept = "settings changed in this run will not be kept";

// Beside the preferences above, while it holds: the secret store may hold another password than
// the field's (its write was under way at the save, never answered, was refused or skipped), so
// the next start leaves the store's entry alone until the password is edited.
constexpr const char* kStoreMayHoldAnotherKey = "ProxyPasswordNotKept";
}  // namespace

// ---- Preferences -------------------------------------------------------------------------------

void App::setPreferenceStartValues() {
    for (const Preference& p : kPreferences)
        startPreference(*this, p);
}

int32_t App::preferenceCount() {
    return static_cast<int32_t>(std::size(kPreferences));
}

pf::String App::startLanguageId() {
    return kStartLanguageId;
}

void App::loadPreferences() {
    // A change not written yet is on the disk before the file is read.
    savePendingPreferences();
    pf::DiskWorker::waitForAll();
    keepPreferencesFile_ = false;
    proxyPassword_.fileRead(false);
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_AppPreferences);
    if (!file) return;
    pf::Ref<plist> doc = readDocument(file, AppConfig::kMaxPreferencesBytes);
    if (doc->readError()) {
        // Not broken, only out of reach (a permission, a failing disk): the start values stay,
        // and the file is never saved over this run.
        keepPreferencesFile_ = true;
        reportUnreadableFile(*file, *doc, kChangesNotKept);
        return;
    }
    if (file->Exists() && !readAsWritten(*doc)) {
        // No property list, or one in a form the reader may misread: kept aside; the next save
        // writes a fresh file. One that cannot be moved stays, and is not written over.
        setAside(file);
        return;
    }
    // Bytes that are no characters of its encoding (a hand edit in another): the settings as
    // read, the original kept aside and the file written in UTF-8; without either, never over.
    if (doc->strays().count) {
        if (rewriteMisreadFile(file, *doc, kChangesNotKept))
            file->SetOwnerOnly();
        else
            keepPreferencesFile_ = true;
    }
    plistDict& root = *doc->root();
    // A password in clear is what an older file holds: it moves to the secret store now (below).
    // Otherwise the store has it, if anything does; it is asked once the window shows, and only
    // when a proxy is set.
    for (const Preference& p : kPreferences)
        readPreference(*this, root, p);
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
    if (!readAsWritten(*doc) || doc->strays().count) return;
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
    // Strays that came in since the start: the original is kept before the save writes over it.
    if (doc->strays().count && !keepMisreadOriginal(file, *doc, kChangesNotKept)) {
        keepPreferencesFile_ = true;
        return;
    }
    plistDict& root = *doc->root();
    for (const Preference& p : kPreferences)
        dropMistypedEntry(root, p);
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

    for (const Preference& p : kPreferences)
        writePreference(*this, root, p);
    // The secret store keeps the password; the window's bounds are the ones it last had.
    root.SetString("ProxyPassword", pf::String());
    root.SetInteger("MainWindowTop", bounds.top);
    root.SetInteger("MainWindowLeft", bounds.left);
    root.SetInteger("MainWindowWidth", bounds.width);
    root.SetInteger("MainWindowHeight", bounds.height);
    writePreferences(file, *doc, storeMayHoldAnother, bounds);
}

void App::writePreferences(const pf::Ref<pf::FolderItem>& file, plist& doc,
                           bool storeMayHoldAnother, const WindowBounds& bounds) {
    if (doc.isBinary) {
        // Converted back by a separate program: rare enough to be done here.
        if (!doc.Save()) {
            reportUnsavedPreferences(*file, doc.saveError());
            return;
        }
        file->SetOwnerOnly();
        proxyPassword_.fileWritten(storeMayHoldAnother);
        savedWindowBounds_ = bounds;
        reportUnconfirmedSave(*file, doc.unconfirmedError());
        return;
    }
    // The bytes are made here; the disk work is the worker's, after the saves asked for before.
    // What the file says of the store counts from now: a store's answer meanwhile compares with
    // what the file will say.
    const bool fileSaid = proxyPassword_.fileSays();
    proxyPassword_.fileWritten(storeMayHoldAnother);
    const uint64_t save = ++preferencesSavesAsked_;
    pf::TextOutputStream::WriteWholeLater(
        file, doc.text(), true,
        [this, file, bounds, fileSaid, save](const pf::TextOutputStream::Outcome& outcome) {
            if (outcome.error) {
                // The file says what it said, unless a later save is on its way.
                if (save == preferencesSavesAsked_) proxyPassword_.fileWritten(fileSaid);
                reportUnsavedPreferences(*file, outcome.error);
                return;
            }
            savedWindowBounds_ = bounds;
            reportUnconfirmedSave(*file, outcome.unconfirmedError);
        });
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
    if (proxyPassword_.mayHoldAnother() != proxyPassword_.fileSays()) {
        // A quit waiting for the store goes once the file says what the store holds.
        if (closing_)
            savePreferences();
        else
            preferencesSave_.schedule();
    }
    if (watchProxyPasswordStore_) watchProxyPasswordStore_();
}

void App::watchProxyPasswordStore(std::function<void()> watch) {
    watchProxyPasswordStore_ = std::move(watch);
}
