// The application object: the results download.
#include "app/App.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Number.h"
#include "platform/core/Random.h"
#include "platform/core/String.h"
#include "platform/io/DiskSync.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plistNormaliser.h"

namespace {

// Closing tags that stand on a line of their own after the rewriting; any other closing tag stays
// with the element it closes.
constexpr std::string_view kClosingTagsAlone[] = {"</dict>", "</array>", "</plist>"};

// A CDATA section is text of the value it stands in: never cut from it, nor inside.
constexpr std::string_view kCdataStart = plistNormaliser::kCdataStart;
constexpr std::string_view kCdataEnd = plistNormaliser::kCdataEnd;

// Whether the line starts a new piece at `at`, where a tag directly follows another. A closing
// tag that goes on a line of its own is written in lower case.
bool cutsBefore(std::string& line, std::size_t at) {
    if (std::string_view(line).substr(at).starts_with(kCdataStart)) return false;
    if (at + 1 >= line.size() || line[at + 1] != '/') return true;
    for (std::string_view tag : kClosingTagsAlone) {
        if (pf::equalsAsciiNoCase(std::string_view(line).substr(at, tag.size()), tag)) {
            line.replace(at, tag.size(), tag);
            return true;
        }
    }
    return false;
}

// How much of the rewriting is gathered before it is written.
constexpr std::size_t kRewriteBlockBytes = 64 * 1024;

// The code a failed call left, EIO when it left none.
int systemError() {
    return errno ? errno : EIO;
}

// The checked rewriting takes the place of the stored results: renamed over them, its new name
// then kept on the disk. Where the user made the stored file a link, it is copied through the link
// atomically instead, so that the link stays and the file it names gets the results. In place
// also when the disk did not confirm the new name: `unconfirmedError` says why. Not in place:
// `error` says why.
bool putInPlace(pf::FolderItem& rewritten, const pf::Ref<pf::FolderItem>& target,
                int& unconfirmedError, int& error) {
    unconfirmedError = 0;
    if (target->IsSymbolicLink()) {
        errno = 0;
        std::ifstream in(rewritten.AbsolutePath().str(), std::ios::binary);
        pf::Ref<pf::TextOutputStream> out = target->CreateTextFileAtomic();
        if (!in || !out) {
            error = systemError();
            return false;
        }
        std::string block(kRewriteBlockBytes, '\0');
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
            out->WriteBytes(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
        if (in.bad()) {
            out->Discard();
            error = EIO;
            return false;
        }
        if (!out->Close()) {
            error = out->ErrorCode();
            return false;
        }
        unconfirmedError = out->unconfirmedError();
        return true;
    }
    if (!rewritten.ReplaceFile(target)) {
        error = rewritten.LastErrorCode() ? rewritten.LastErrorCode() : EIO;
        return false;
    }
    // The rename stands, whatever comes next; a folder that cannot be synced may lose it.
    const pf::Ref<pf::FolderItem> folder = target->Parent();
    if (!folder)
        unconfirmedError = EINVAL;
    else
        pf::DiskSync::folder(*folder, &unconfirmedError);
    return true;
}

// Mirror of each of the five equal draws: the first mirror two times in five.
constexpr int kMirrorOfDraw[] = {0, 0, 1, 2, 3};

}  // namespace

// ---- Results download --------------------------------------------------------------------------

pf::String App::getUpdateUrl() {
    const int draw = std::clamp(pf::toInt32(pf::Floor(5.0 * pf::Rnd())), 0, 4);
    const pf::String url = AppConfig::mirrorUrl(kMirrorOfDraw[draw]);
    QRV_Debug()->logMessage(url);
    return url;
}

pf::String App::unsavedDownloadMessage(int error) const {
    const pf::Ref<pf::FolderItem> target = dataFile(DBFile_Results);
    return "Unable to save the downloaded results in the file " +
           (target ? target->AbsolutePath() : DBFile_Results) + " (" +
           pf::FolderItem::ErrorText(error ? error : EIO) + ")";
}

pf::Ref<pf::FolderItem> App::getDownloadedResultsFile() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_DownloadedResults);
    // Anything but a file at the name (a link, dangling or not, a folder, a pipe) is moved out of
    // the download's way, a link as it stands; the socket replaces a file by a new one.
    if (file && (file->IsSymbolicLink() || (file->Exists() && !file->IsRegularFile())))
        setAside(file);
    return file;
}

void App::deleteDownloadedResultsData() {
    pf::Ref<pf::FolderItem> file = dataFile(DBFile_DownloadedResults);
    // A link goes as a link; what it names stays.
    if (file && (file->Exists() || file->IsSymbolicLink())) file->Delete();
}

bool App::loadDownloadedResultsData() {
    downloadRefusal_ = pf::String();
    // The tree checked is the tree used: the file put in place is not read again.
    int unconfirmedError = 0;
    pf::Ref<plist> doc =
        preProcessResultsData(DBFile_DownloadedResults, DBFile_Results, unconfirmedError);
    if (!doc) return false;
    // In place, so in use, also when the disk did not confirm it.
    useResultsDocument(*doc);
    reportUnconfirmedSave(*doc->savePath, unconfirmedError);
    return true;
}

pf::Ref<plist> App::preProcessResultsData(const pf::String& sourceName,
                                          const pf::String& targetName, int& unconfirmedError) {
    unconfirmedError = 0;
    pf::Ref<pf::FolderItem> source = dataFile(sourceName);
    if (!source || !source->Exists()) return nullptr;
    // The rewriting goes to a fresh file, whatever stands at its own name.
    pf::Ref<pf::FolderItem> named = dataFile(sourceName + kRewritingSuffix);
    pf::Ref<pf::FolderItem> temp = named ? named->CreateFreshFile() : nullptr;
    // A download that cannot be written where the results go says why (a full disk).
    const auto unwritten = [&](int error) {
        downloadRefusal_ = unsavedDownloadMessage(error);
        return nullptr;
    };
    pf::Ref<pf::FolderItem> target = dataFile(targetName);
    // The download goes whatever the outcome; so does a rewriting that is not put in place.
    struct Cleanup {
        pf::Ref<pf::FolderItem> source, temp;
        ~Cleanup() {
            if (source->Exists()) source->Delete();
            if (temp && temp->Exists()) temp->Delete();
        }
    } cleanup{source, temp};

    if (!target || source->Directory() || source->Length() > AppConfig::kMaxDownloadBytes)
        return nullptr;
    if (!temp) return unwritten(named ? named->LastErrorCode() : ENOENT);
    pf::Ref<pf::TextInputStream> in = source->OpenAsTextFile();
    errno = 0;
    pf::Ref<pf::TextOutputStream> out = temp->CreateTextFile();
    if (!out) return unwritten(systemError());
    if (!in) return nullptr;
    // Read in the encoding it names, and rewritten as UTF-8; one the program does not read is
    // refused with the reason.
    if (!in->DecodeXml()) {
        out->Discard();
        downloadRefusal_ = "Unable to use the downloaded results (they are in the encoding " +
                           pf::String(in->SourceEncoding()) + ", which the program does not read)";
        return nullptr;
    }
    // The pieces go out in blocks: a write per piece costs more than the rewriting itself.
    std::string block;
    const std::string_view lineEnd = pf::EndOfLine().view();
    const std::function<void(std::string_view)> writePiece = [&](std::string_view piece) {
        if (block.size() + piece.size() > kRewriteBlockBytes) {
            out->WriteBytes(block);
            block.clear();
        }
        // A long one (a long value) goes out as it is, not copied.
        if (piece.size() > kRewriteBlockBytes)
            out->WriteBytes(piece);
        else
            block.append(piece);
        block.append(lineEnd);
    };
    bool firstLine = true;
    bool inCdata = false;
    while (!in->EndOfFile()) {
        std::string line = in->ReadLineBytes();
        // A binary property list is refused (in any letter case, as the reader would take it):
        // nothing downloaded goes to the converter, only XML in place of the results.
        if (firstLine && pf::equalsAsciiNoCase(std::string_view(line).substr(0, 6), "bplist")) {
            out->Discard();
            return nullptr;
        }
        firstLine = false;
        rewriteResultsLine(line, inCdata, writePiece);
    }
    out->WriteBytes(block);
    in->Close();
    // What UTF-16 or UTF-32 text held that is no character became U+FFFD: text lost, refused.
    // (In UTF-8 such bytes read as windows-1252, as they were almost always meant.)
    if (in->Strays() && in->Decoding() != pf::TextDecoder::Encoding::Utf8) {
        out->Discard();
        downloadRefusal_ = "Unable to use the downloaded results (they hold bytes that are not " +
                           pf::String(in->SourceEncoding()) + ")";
        return nullptr;
    }
    // On the disk before it replaces the results: a power cut leaves the old file or the new.
    if (!out->Close()) return unwritten(out->ErrorCode());
    if (int error = 0; !pf::DiskSync::file(*temp, &error)) return unwritten(error);
    // The cap held for the bytes received; the rewriting may have added line ends.
    pf::Ref<plist> doc = readDocument(temp, AppConfig::kMaxResultsBytes);
    // A download cut short reads as a smaller tree: only a whole document, read as written,
    // replaces the results.
    if (!isResultsDocument(*doc)) return nullptr;
    if (int error = 0; !putInPlace(*temp, target, unconfirmedError, error)) return unwritten(error);
    // As read from its new name.
    doc->savePath = target;
    return doc;
}

std::vector<std::string> App::rewriteResultsLines(std::vector<std::string> lines) {
    std::vector<std::string> pieces;
    bool inCdata = false;
    for (std::string& line : lines)
        rewriteResultsLine(line, inCdata,
                           [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

void App::rewriteResultsLine(std::string& line, bool& inCdata,
                             const std::function<void(std::string_view)>& piece) {
    // One pass: a run of closing tags ("</string></dict></dict>") is cut at each of them.
    std::size_t start = 0;
    std::size_t i = 0;
    std::size_t cdata = line.find(kCdataStart);
    for (;;) {
        if (inCdata) {
            const std::size_t end = line.find(kCdataEnd, i);
            if (end == std::string::npos) break;
            inCdata = false;
            i = end + kCdataEnd.size();
            cdata = line.find(kCdataStart, i);
        }
        i = line.find('>', i);
        if (cdata < i) {
            // A section starts before the next ">" (or the line's end): what follows is its text.
            inCdata = true;
            i = cdata + kCdataStart.size();
            continue;
        }
        if (i == std::string::npos || i + 1 >= line.size()) break;
        if (line[i + 1] == '<' && cutsBefore(line, i + 1)) {
            piece(std::string_view(line).substr(start, i + 1 - start));
            start = i + 1;
        }
        ++i;
    }
    piece(std::string_view(line).substr(start));
}
