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
#include "platform/io/DiskWorker.h"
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

// How much of the rewriting is gathered before it is written, and of a file copied at a time.
constexpr std::size_t kRewriteBlockBytes = 64 * 1024;

// The end of the root element, after which nothing is stored.
constexpr std::string_view kPlistEnd = "</plist>";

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

DownloadRefusal App::unsavedDownloadRefusal(int error) const {
    const pf::Ref<pf::FolderItem> target = dataFile(DBFile_Results);
    return {DownloadRefusal::Kind::Unsaved, target ? target->AbsolutePath() : DBFile_Results,
            pf::FolderItem::ErrorText(error ? error : EIO)};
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
    // A link goes as a link; what it names stays. Nothing waits for the removal.
    if (file && (file->Exists() || file->IsSymbolicLink())) removeLater(file);
}

bool App::loadDownloadedResultsData() {
    bool loaded = false;
    storeDownloadedResults([&loaded](bool stored) { loaded = stored; });
    pf::DiskWorker::waitForAll();
    return loaded;
}

void App::storeDownloadedResults(std::function<void(bool)> then) {
    downloadRefusal_ = {};
    const pf::Ref<pf::FolderItem> source = dataFile(DBFile_DownloadedResults);
    if (!source || !source->Exists()) return then(false);
    const pf::Ref<pf::FolderItem> named = dataFile(DBFile_DownloadedResults + kRewritingSuffix);
    if (!named || !dataFile(DBFile_Results)) {
        removeLater(source);
        return then(false);
    }
    // Read, rewritten and put on the disk by the disk worker; the download goes whatever the
    // outcome.
    auto rewriting = std::make_shared<Rewriting>();
    pf::DiskWorker::post(
        [sourcePath = source->AbsolutePath(), namedPath = named->AbsolutePath(), rewriting] {
            pf::FolderItem download(sourcePath);
            rewriteOnDisk(download, pf::FolderItem(namedPath), *rewriting);
            if (download.Exists()) download.Delete();
        },
        [this, rewriting, then = std::move(then)] {
            if (rewriting->error)
                downloadRefusal_ = unsavedDownloadRefusal(rewriting->error);
            else
                downloadRefusal_ = rewriting->refusal;
            if (!rewriting->temp) return then(false);
            useRewrittenDownload(rewriting->temp, then);
        });
}

void App::useRewrittenDownload(const pf::Ref<pf::FolderItem>& temp,
                               const std::function<void(bool)>& then) {
    // The cap held for the bytes received; the rewriting may have added line ends.
    pf::Ref<plist> doc = readDocument(temp, AppConfig::kMaxResultsBytes);
    const pf::Ref<pf::FolderItem> target = dataFile(DBFile_Results);
    // A download cut short reads as a smaller tree: only a whole document, read as written,
    // replaces the results.
    if (!target || !isResultsDocument(*doc)) {
        removeLater(temp);
        return then(false);
    }
    struct Placed {
        int error = 0;
        int unconfirmedError = 0;
    };
    auto placed = std::make_shared<Placed>();
    pf::DiskWorker::post(
        [tempPath = temp->AbsolutePath(), targetPath = target->AbsolutePath(), placed] {
            pf::FolderItem rewritten(tempPath);
            putInPlace(rewritten, pf::FolderItem::fromPath(targetPath), placed->unconfirmedError,
                       placed->error);
            // Not in place, or copied through the user's link: it goes.
            if (rewritten.Exists()) rewritten.Delete();
        },
        [this, doc, target, placed, then] {
            if (placed->error) {
                downloadRefusal_ = unsavedDownloadRefusal(placed->error);
                return then(false);
            }
            // As read from its new name; in place, so in use, also when the disk did not
            // confirm it.
            doc->savePath = target;
            useResultsDocument(*doc);
            reportUnconfirmedSave(*target, placed->unconfirmedError);
            then(true);
        });
}

void App::rewriteOnDisk(pf::FolderItem& source, const pf::FolderItem& named, Rewriting& outcome) {
    if (source.Directory() || source.Length() > AppConfig::kMaxDownloadBytes) return;
    // The rewriting goes to a fresh file, whatever stands at its own name.
    pf::FolderItem namedCopy(named.AbsolutePath());
    pf::Ref<pf::FolderItem> temp = namedCopy.CreateFreshFile();
    if (!temp) {
        outcome.error = namedCopy.LastErrorCode() ? namedCopy.LastErrorCode() : EIO;
        return;
    }
    errno = 0;
    pf::Ref<pf::TextOutputStream> out = temp->CreateTextFile();
    if (!out) outcome.error = systemError();
    pf::Ref<pf::TextInputStream> in = out ? source.OpenAsTextFile() : nullptr;
    bool written = in && rewriteDownload(*in, *out, outcome.refusal);
    if (in) in->Close();
    // On the disk before it replaces the results: a power cut leaves the old file or the new.
    if (written && !out->Close()) {
        outcome.error = out->ErrorCode();
        written = false;
    }
    if (written && !pf::DiskSync::file(*temp, &outcome.error)) written = false;
    if (out) out->Discard();
    if (written)
        outcome.temp = temp;
    else
        temp->Delete();
}

bool App::rewriteDownload(pf::TextInputStream& in, pf::TextOutputStream& out,
                          DownloadRefusal& refusal) {
    // Read in the encoding it names, and rewritten as UTF-8; one the program does not read is
    // refused with the reason.
    if (!in.DecodeXml()) {
        refusal = {DownloadRefusal::Kind::EncodingNotRead, {}, in.SourceEncoding()};
        return false;
    }
    if (!rewriteDownloadLines(in, out)) return false;
    // What UTF-16 or UTF-32 text held that is no character became U+FFFD: text lost, refused.
    // (In UTF-8 such bytes read as windows-1252, as they were almost always meant.)
    if (in.Strays() && in.Decoding() != pf::TextDecoder::Encoding::Utf8) {
        refusal = {DownloadRefusal::Kind::EncodingNotWhole, {}, in.SourceEncoding()};
        return false;
    }
    return true;
}

bool App::rewriteDownloadLines(pf::TextInputStream& in, pf::TextOutputStream& out) {
    // The pieces go out in blocks: a write per piece costs more than the rewriting itself.
    std::string block;
    const std::string_view lineEnd = pf::EndOfLine().view();
    // What follows the root element's end is no part of the document, and is not stored.
    bool ended = false;
    // Whether the piece at hand starts outside a CDATA section: the line's first one when the
    // line does, every other one (a cut is never made inside a section).
    bool pieceOutsideCdata = true;
    const std::function<void(std::string_view)> writePiece = [&](std::string_view piece) {
        if (ended) return;
        const std::size_t indent = std::min(piece.find_first_not_of(" \t"), piece.size());
        if (pieceOutsideCdata &&
            pf::equalsAsciiNoCase(piece.substr(indent, kPlistEnd.size()), kPlistEnd)) {
            piece = kPlistEnd;
            ended = true;
        }
        pieceOutsideCdata = true;
        if (block.size() + piece.size() > kRewriteBlockBytes) {
            out.WriteBytes(block);
            block.clear();
        }
        // A long one (a long value) goes out as it is, not copied.
        if (piece.size() > kRewriteBlockBytes)
            out.WriteBytes(piece);
        else
            block.append(piece);
        block.append(lineEnd);
    };
    bool firstLine = true;
    bool inCdata = false;
    while (!in.EndOfFile() && !ended) {
        std::string line = in.ReadLineBytes();
        // A binary property list is refused (in any letter case, as the reader would take it):
        // nothing downloaded goes to the converter, only XML in place of the results.
        if (firstLine && pf::equalsAsciiNoCase(std::string_view(line).substr(0, 6), "bplist"))
            return false;
        firstLine = false;
        pieceOutsideCdata = !inCdata;
        rewriteResultsLine(line, inCdata, writePiece);
    }
    out.WriteBytes(block);
    return true;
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
