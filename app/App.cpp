// The application object: construction, the data folder's files and the documents read from it.
#include "app/App.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

#include "app/PlistValueBlanker.h"
#include "platform/core/Base64.h"
#include "platform/core/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "platform/core/Number.h"
#include "platform/io/DiskSync.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/TextOutputStream.h"

namespace {

// Suffix of a file kept aside, and how many copies of one file are kept.
constexpr const char* kSetAsideSuffix = ".bad";
constexpr int kMaxSetAsideCopies = 999;
// A file that shows whether the data folder can be written, and the room it takes for a moment:
// about what the start-up writes (the tournament data, a language, the default results).
constexpr const char* kWriteProbeName = ".write-probe";
constexpr int64_t kWriteProbeBytes = 128 * 1024;

// The preferences' entry that a copy kept aside never holds in clear, what a message says of a
// copy that may, and the largest copy searched for it (a larger one is kept as it stands).
constexpr const char* kClearPasswordKey = "ProxyPassword";
constexpr const char* kCopyMayHoldPassword = "the copy may hold the proxy password in clear text";
constexpr int64_t kMaxSearchedCopyBytes = 4 * AppConfig::kMaxPreferencesBytes;

// The file's bytes, read whole (through a link), with the proxy password's values emptied; unsure
// when the file cannot be read whole or is too large to be searched.
PlistValueBlanker::Result withoutClearPassword(const pf::FolderItem& file) {
    const PlistValueBlanker::Result unread{PlistValueBlanker::Outcome::Unsure, {}};
    std::ifstream in(file.AbsolutePath().str(), std::ios::binary);
    std::string bytes;
    char chunk[64 * 1024];
    while (in && static_cast<int64_t>(bytes.size()) <= kMaxSearchedCopyBytes) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (!in.eof() || in.bad()) return unread;
    return PlistValueBlanker::blank(bytes, kClearPasswordKey);
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

App::App(int& argc, char** argv) : pf::Application(argc, argv) {
    makeEmptyTrees();
}

App::App() : pf::Application() {
    makeEmptyTrees();
}

App::~App() {
    // Nothing runs for an object that ends.
    proxyPassword_.forgetWaiting();
    savePendingPreferences();
    finishStartFiles();
    pf::DiskWorker::waitForAll();
}

class App& App() {
    auto* app = dynamic_cast<class App*>(pf::app());
    if (!app) throw pf::NilObjectException();
    return *app;
}

// ---- Files of the data folder ------------------------------------------------------------------

bool App::dataFolderExists() const {
    return appDataFolder && pf::FolderItem::fromPath(appDataFolder->AbsolutePath())->Directory();
}

pf::Ref<pf::FolderItem> App::dataFile(const pf::String& name) const {
    if (!appDataFolder) return nullptr;
    return pf::FolderItem::fromPath(appDataFolder->AbsolutePath())->Child(name);
}

pf::Ref<pf::FolderItem> App::writeTransientFile(const pf::String& name, const pf::String& base64) {
    pf::Ref<pf::FolderItem> named = dataFile(name);
    if (!named) return nullptr;
    // A stale copy goes; anything else at the name (a folder, a pipe) stays where it is, and
    // the work goes to a fresh name beside it.
    if (named->IsRegularFile()) removeLater(named);
    return writeFreshCopy(name, base64);
}

pf::Ref<pf::FolderItem> App::writeFreshCopy(const pf::String& name, const pf::String& base64,
                                            unsigned mode) {
    pf::Ref<pf::FolderItem> named = dataFile(name);
    pf::Ref<pf::FolderItem> file = named ? named->CreateFreshFile(0, mode) : nullptr;
    if (!file) return nullptr;
    pf::Ref<pf::TextOutputStream> out = file->CreateTextFile();
    if (out) out->WriteBytes(decodeEmbedded(base64));
    if (!out || !out->Close()) {
        file->Delete();
        return nullptr;
    }
    return file;
}

void App::removeLater(const pf::Ref<pf::FolderItem>& file) {
    // The worker's own item: the caller's may be used meanwhile.
    if (file)
        pf::DiskWorker::post([path = file->AbsolutePath()] { pf::FolderItem(path).Delete(); });
}

int App::dataFolderWriteError() {
    pf::Ref<pf::FolderItem> probe = dataFile(kWriteProbeName);
    if (!probe) return ENOENT;
    pf::Ref<pf::FolderItem> written = probe->CreateFreshFile(kWriteProbeBytes);
    if (!written) return probe->LastErrorCode() ? probe->LastErrorCode() : EIO;
    // Removed with the start's other late disk work: a removal can wait long on a busy disk.
    writeProbe_ = written;
    return 0;
}

std::vector<pf::String> App::workFileNames() const {
    return {DBFile_AppPreferences,    DBFile_Results,
            DBFile_Matches,           DBFile_Language,
            DBFile_DownloadedResults, DBFile_DownloadedResults + kRewritingSuffix,
            kWriteProbeName};
}

std::size_t App::longestWorkFileName() const {
    std::size_t longest = 0;
    for (const pf::String& name : workFileNames()) {
        const std::size_t fresh = pf::FolderItem::FreshName(name).view().size();
        const std::size_t aside =
            (name + kSetAsideSuffix + "." + pf::Str(kMaxSetAsideCopies)).view().size();
        longest = std::max({longest, fresh, aside});
    }
    return longest;
}

void App::removeLeftoverWorkFiles() {
    if (!appDataFolder) return;
    const std::vector<pf::String> workNames = workFileNames();
    for (const pf::String& name :
         pf::FolderItem::fromPath(appDataFolder->AbsolutePath())->ChildNames()) {
        // Fresh copies that a run left behind (a save or a load cut short); a user's own copies
        // never have such a name, nor the lock's kept file.
        for (const pf::String& work : workNames) {
            if (!pf::FolderItem::IsFreshName(name, work)) continue;
            pf::Ref<pf::FolderItem> file = dataFile(name);
            if (file && file->IsRegularFile()) removeLater(file);
        }
    }
}

void App::reportLoadFailure(const char* text) const {
    pf::MsgBox(text);
}

void App::reportUnreadableFile(const pf::FolderItem& file, const plist& doc,
                               const char* consequence) const {
    const pf::String reason =
        doc.unreadEncoding().isEmpty()
            ? pf::FolderItem::ErrorText(doc.readError())
            : "it is in the encoding " + doc.unreadEncoding() + ", which the program does not read";
    pf::String text = "Unable to read the file " + file.AbsolutePath() + " (" + reason + ")";
    if (consequence) text += pf::String(", so ") + consequence;
    pf::MsgBox(text);
}

void App::reportUnsavedPreferences(const pf::FolderItem& file, int error) {
    if (preferencesUnsavedReported_) return;
    preferencesUnsavedReported_ = true;
    pf::MsgBox("Unable to save the file " + file.AbsolutePath() + " (" +
               pf::FolderItem::ErrorText(error) + ")");
}

void App::reportUnconfirmedSave(const pf::FolderItem& file, int error) {
    if (!error || unconfirmedSaveReported_) return;
    // Told before the box opens: a save in the box's own event loop says nothing more.
    unconfirmedSaveReported_ = true;
    pf::MsgBox("The file " + file.AbsolutePath() + " was saved, but may not survive a power cut (" +
               pf::FolderItem::ErrorText(error) + ")");
}

bool App::setAside(const pf::Ref<pf::FolderItem>& file) {
    if (!file) return false;
    // A link goes as it stands (what it names is not the program's), and a pipe or a device holds
    // nothing to copy.
    if (!holdsProxyPassword(*file) || file->IsSymbolicLink() || !file->IsRegularFile())
        return static_cast<bool>(moveAside(file, *file));
    // The password's values go before the move, in one step: the file stands whole, with them or
    // without them, whenever the run is cut short.
    const PlistValueBlanker::Result kept = withoutClearPassword(*file);
    if (kept.outcome == PlistValueBlanker::Outcome::Blanked) {
        int error = 0;
        pf::Ref<pf::FolderItem> copy = writeFreshBytes(file, kept.bytes, error);
        if (!copy) return false;
        if (!copy->ReplaceFile(file)) {
            copy->Delete();
            return false;
        }
    }
    pf::Ref<pf::FolderItem> aside = moveAside(file, *file);
    if (aside && kept.outcome == PlistValueBlanker::Outcome::Unsure)
        pf::MsgBox("The file " + file->AbsolutePath() + " could not be used and is kept as " +
                   aside->AbsolutePath() + "; " + kCopyMayHoldPassword);
    return static_cast<bool>(aside);
}

bool App::holdsProxyPassword(const pf::FolderItem& file) const {
    return file.Name().equalsExact(DBFile_AppPreferences);
}

pf::Ref<pf::FolderItem> App::writeFreshBytes(const pf::Ref<pf::FolderItem>& file,
                                             std::string_view bytes, int& error) {
    // The room is asked for first: a full disk is told by the file's own error code.
    pf::Ref<pf::FolderItem> copy = file->CreateFreshFile(static_cast<int64_t>(bytes.size()));
    if (!copy) {
        error = file->LastErrorCode() ? file->LastErrorCode() : EIO;
        return nullptr;
    }
    pf::Ref<pf::TextOutputStream> out = copy->CreateTextFile();
    if (out) out->WriteBytes(bytes);
    if (!out || !out->Close()) {
        error = out && out->ErrorCode() ? out->ErrorCode() : EIO;
    } else if (!copy->SetOwnerOnly() || !pf::DiskSync::file(*copy, &error)) {
        error = error ? error : (copy->LastErrorCode() ? copy->LastErrorCode() : EIO);
    } else {
        return copy;
    }
    copy->Delete();
    return nullptr;
}

pf::Ref<pf::FolderItem> App::keptCopy(const pf::Ref<pf::FolderItem>& file, int& error,
                                      bool& mayHoldPassword) {
    if (holdsProxyPassword(*file)) {
        const PlistValueBlanker::Result kept = withoutClearPassword(*file);
        if (kept.outcome == PlistValueBlanker::Outcome::Blanked)
            return writeFreshBytes(file, kept.bytes, error);
        mayHoldPassword = kept.outcome == PlistValueBlanker::Outcome::Unsure;
    }
    pf::Ref<pf::FolderItem> copy = dataFile(pf::FolderItem::FreshName(file->Name()));
    if (!copy) {
        error = ENOENT;
        return nullptr;
    }
    if (!file->CopyFileTo(copy)) {
        error = file->LastErrorCode();
    } else if (!copy->SetOwnerOnly() || !pf::DiskSync::file(*copy, &error)) {
        error = error ? error : (copy->LastErrorCode() ? copy->LastErrorCode() : EIO);
    } else {
        return copy;
    }
    // What a failed copy left under the fresh name goes; a file another put there stays.
    if (error != EEXIST && copy->IsRegularFile()) copy->Delete();
    return nullptr;
}

pf::Ref<pf::FolderItem> App::moveAside(const pf::Ref<pf::FolderItem>& file,
                                       const pf::FolderItem& original) {
    // Beside every copy kept aside earlier: "<name>.bad", then "<name>.bad.2", ...
    for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
        const pf::String name =
            original.Name() + kSetAsideSuffix + (n == 1 ? "" : "." + pf::Str(n));
        pf::Ref<pf::FolderItem> aside = dataFile(name);
        if (!aside) return nullptr;
        if (file->RenameWithoutReplacing(aside)) {
            // It may hold a password in clear. A link goes aside as a link: what it names keeps
            // its mode.
            if (!aside->IsSymbolicLink() && aside->IsRegularFile()) aside->SetOwnerOnly();
            return aside;
        }
        if (file->LastErrorCode() != EEXIST) return nullptr;
    }
    return nullptr;
}

bool App::keepMisreadOriginal(const pf::Ref<pf::FolderItem>& file, const plist& doc,
                              const char* unkept) {
    const plist::Strays& strays = doc.strays();
    pf::String text = "Some bytes of the file " + file->AbsolutePath() + " are not " +
                      strays.encoding +
                      (strays.readAsWindows1252 ? ": they were read as windows-1252"
                                                : ": they could not be read");
    // The copy is made whole and put on the disk under a fresh name (one a run cut short leaves
    // goes at the next start), then given its name aside: no copy cut short stands there.
    int error = 0;
    bool mayHoldPassword = false;
    pf::Ref<pf::FolderItem> aside;
    pf::Ref<pf::FolderItem> copy = keptCopy(file, error, mayHoldPassword);
    if (copy && !(aside = moveAside(copy, *file))) {
        error = copy->LastErrorCode();
        copy->Delete();
    }
    if (!aside) {
        pf::MsgBox(text + ", but no copy of the original could be kept (" +
                   pf::FolderItem::ErrorText(error ? error : EIO) + "), so " + unkept);
        return false;
    }
    pf::MsgBox(text + ", and the original is kept as " + aside->AbsolutePath() +
               (mayHoldPassword ? pf::String("; ") + kCopyMayHoldPassword : pf::String()));
    return true;
}

bool App::rewriteMisreadFile(const pf::Ref<pf::FolderItem>& file, plist& doc, const char* unkept) {
    if (!keepMisreadOriginal(file, doc, unkept)) return false;
    if (!doc.Save()) {
        pf::MsgBox("Unable to save the file " + file->AbsolutePath() + " (" +
                   pf::FolderItem::ErrorText(doc.saveError()) + "), so " + unkept);
        return false;
    }
    reportUnconfirmedSave(*file, doc.unconfirmedError());
    return true;
}

// ---- Documents and nodes
// ---------------------------------------------------------------------------------

pf::Ref<plistDict> App::emptyNode(bool array) {
    auto node = pf::make<plistDict>();
    node->constructor();
    node->isArray = array;
    return node;
}

void App::makeEmptyTrees() {
    for (pf::Ref<plistDict>* tree :
         {&globals, &standing, &teamStage2, &matchesResults, &teams, &stages, &locations,
          &uiStrings, &matches, &groups, &teamsPlayers, &language})
        *tree = emptyNode(false);
}

pf::Ref<plist> App::readDocument(const pf::Ref<pf::FolderItem>& file, int64_t maxBytes,
                                 Layout layout) {
    auto doc = pf::make<plist>();
    if (file && file->Exists() && (!file->IsRegularFile() || file->Length() > maxBytes)) {
        // A pipe would block the start, a device or a huge file exhaust it.
        doc->constructor(nullptr);
        doc->savePath = file;
        doc->errorMessage = "Not a plist file";
        return doc;
    }
    doc->normaliseLayout = layout == Layout::Any;
    doc->constructor(file);
    return doc;
}

bool App::hasEntryOfType(plistDict& node, const char* key, const char* type) {
    return node.Exists(key) && node.GetType(key) == type;
}

bool App::readAsWritten(plist& doc) {
    return !doc.error && doc.readAsWritten();
}

bool App::isResultsDocument(plist& doc) {
    if (!readAsWritten(doc)) return false;
    plistDict& root = *doc.root();
    return hasEntryOfType(root, "Standing", "dict") &&
           hasEntryOfType(root, "TeamsStage2", "dict") &&
           hasEntryOfType(root, "MatchesResults", "array");
}

bool App::isLanguageDocument(plist& doc) {
    return !doc.error && hasEntryOfType(*doc.root(), "UIStrings", "dict");
}

std::string App::decodeEmbedded(const pf::String& base64) {
    if (base64.view().find(',') == std::string_view::npos) return pf::DecodeBase64(base64.view());
    std::string text = base64.str();
    std::replace(text.begin(), text.end(), ',', '\r');
    return pf::DecodeBase64(text);
}
