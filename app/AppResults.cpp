// The application object: the results file.
#include "app/App.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "app/data/EmbeddedData.h"
#include "platform/core/DialogPresenter.h"
#include "platform/io/DiskSync.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/TextOutputStream.h"

// ---- Results file ------------------------------------------------------------------------------

bool App::writeDefaultResultsData() {
    ResultsData = pf::String(appdata::ResultsData);
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Results);
    if (!file) return false;
    // Atomic: the file in place stays whole until the new one is complete.
    pf::Ref<pf::TextOutputStream> out = file->CreateTextFileAtomic();
    if (out) out->WriteBytes(decodeEmbedded(ResultsData));
    if (!out || !out->Close()) {
        reportLoadFailure("error while creating default results data");
        return false;
    }
    reportUnconfirmedSave(*file, out->unconfirmedError());
    return true;
}

bool App::updateAppDataWithResultFileName(const pf::String& fileName) {
    pf::Ref<pf::FolderItem> file = dataFile(fileName);
    if (!file || !file->Exists()) return false;
    pf::Ref<plist> doc = readDocument(file);
    if (!isResultsDocument(*doc)) return false;
    useResultsDocument(*doc);
    return true;
}

void App::useResultsDocument(plist& doc) {
    pf::Ref<plistDict> root = doc.root();
    globals = root->child("Globals");
    standing = root->child("Standing");
    teamStage2 = root->child("TeamsStage2");
    matchesResults = root->child("MatchesResults");
}

void App::loadResultsData() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_Results);
    if (file && file->Exists()) {
        pf::Ref<plist> doc = readDocument(file);
        if (doc->readError()) {
            // Not broken, only out of reach (a permission, a failing disk): left as it is, and
            // the default used in its place.
            reportUnreadableFile(*file, *doc);
            loadDefaultResultsInMemory();
            return;
        }
        if (isResultsDocument(*doc)) {
            // Bytes that are no characters of its encoding: the results as read, the original
            // kept aside and the file written in UTF-8; without a copy, left as it is.
            if (doc->strays().count) rewriteMisreadFile(file, *doc, "the file is left as it is");
            useResultsDocument(*doc);
            return;
        }
        // Not a results file: kept aside, the default takes its place. One that cannot be moved
        // stays where it is, unused and not written over.
        if (!setAside(file)) {
            loadDefaultResultsInMemory();
            return;
        }
    }
    if (starting_) {
        unstoredDefaultResults_ = useDefaultResultsCopy();
        return;
    }
    writeDefaultResultsData();
    if (!updateAppDataWithResultFileName(DBFile_Results))
        reportLoadFailure("Unable to load/parse default results data.");
}

void App::loadDefaultResultsInMemory() {
    if (pf::Ref<pf::FolderItem> copy = useDefaultResultsCopy()) copy->Delete();
}

pf::Ref<pf::FolderItem> App::useDefaultResultsCopy() {
    ResultsData = pf::String(appdata::ResultsData);
    // Made as "results.xml" would be: it may take its place.
    pf::Ref<pf::FolderItem> copy = writeFreshCopy(DBFile_Results, ResultsData, 0666);
    if (!copy) {
        reportLoadFailure("error while creating default results data");
        reportLoadFailure("Unable to load/parse default results data.");
        return nullptr;
    }
    pf::Ref<plist> doc = readDocument(copy);
    if (!isResultsDocument(*doc)) {
        copy->Delete();
        reportLoadFailure("Unable to load/parse default results data.");
        return nullptr;
    }
    useResultsDocument(*doc);
    return copy;
}

void App::finishStartFiles() {
    if (const pf::Ref<pf::FolderItem> probe = std::exchange(writeProbe_, nullptr))
        removeLater(probe);
    const pf::Ref<pf::FolderItem> copy = std::exchange(unstoredDefaultResults_, nullptr);
    if (!copy) return;
    const pf::Ref<pf::FolderItem> file = dataFile(DBFile_Results);
    if (!file) {
        removeLater(copy);
        return;
    }
    // The copy the start used becomes "results.xml" on the disk worker, unless a file stands at
    // the name by then: a reset or a download wrote it, and it is newer.
    struct Outcome {
        int error = 0;
        int unconfirmedError = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    pf::DiskWorker::post(
        [copy, file, outcome] {
            bool placed = false;
            if (pf::DiskSync::file(*copy, &outcome->error)) {
                placed = copy->RenameWithoutReplacing(file);
                if (!placed && copy->LastErrorCode() != EEXIST)
                    outcome->error = copy->LastErrorCode() ? copy->LastErrorCode() : EIO;
            }
            if (!placed) {
                copy->Delete();
                return;
            }
            if (const pf::Ref<pf::FolderItem> folder = file->Parent())
                pf::DiskSync::folder(*folder, &outcome->unconfirmedError);
        },
        [this, file, outcome] {
            if (outcome->error)
                reportLoadFailure("error while creating default results data");
            else
                reportUnconfirmedSave(*file, outcome->unconfirmedError);
        });
}

void App::resetResultsData() {
    // Written atomically: when the write fails (and says so), the stored file and the trees stay
    // as they were, and nothing tries the write again.
    if (writeDefaultResultsData()) loadResultsData();
}

void App::cleanUpFiles() {
    for (const pf::String& name : {DBFile_Matches, DBFile_Language}) {
        // A stale copy of an older run; whatever else has the name is not ours.
        pf::Ref<pf::FolderItem> file = dataFile(name);
        if (file && file->IsRegularFile()) removeLater(file);
    }
    deleteDownloadedResultsData();
}
