#include "plist/plist.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/core/Yield.h"
#include "platform/io/KnownFolder.h"
#include "platform/io/PlistConverter.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plistNormaliser.h"

namespace {

using pf::FolderItem;
using pf::Ref;
using pf::String;

// The document's closing lines, and the search's one mode.
struct DocumentForm {
    static constexpr const char* closingLines[] = {"</dict>", "</plist>"};
    static constexpr const char* valueSearch = "valueSearch";
};

// Names of the working files beside a binary source, and how many numbered variants to try.
struct WorkFileNames {
    static constexpr const char* xmlCopySuffix = " temp";
    static constexpr const char* replacementSuffix = " new";
    static constexpr int maxTries = 100;
};

// A file in `folder` named `base`, or `base` followed by " 2", " 3", ..., where nothing stands yet
// (no link either).
Ref<FolderItem> freeName(const Ref<FolderItem>& folder, const String& base) {
    if (!folder) return nullptr;
    for (int i = 1; i <= WorkFileNames::maxTries; ++i) {
        Ref<FolderItem> candidate = folder->Child(i == 1 ? base : base + " " + pf::Str(i));
        if (candidate && !candidate->Exists() && !candidate->IsSymbolicLink()) return candidate;
    }
    return nullptr;
}

// Copies `source` into `folder` under a free name made from `base`; never replaces a file.
Ref<FolderItem> copyInto(const FolderItem& source, const Ref<FolderItem>& folder,
                         const String& base) {
    for (int attempt = 0; attempt < WorkFileNames::maxTries; ++attempt) {
        Ref<FolderItem> target = freeName(folder, base);
        if (!target) return nullptr;
        if (FolderItem::fromPath(source.AbsolutePath())->CopyFileTo(target)) return target;
        if (!target->Exists()) return nullptr;  // the folder refuses; a file that appeared: retry
    }
    return nullptr;
}

// A working copy of a binary source holds its content in clear: owner-only, and made in the
// source's folder or else in the temporary folder.
Ref<FolderItem> copyOfSource(const FolderItem& source) {
    const String base = source.Name() + WorkFileNames::xmlCopySuffix;
    Ref<FolderItem> copy = copyInto(source, source.Parent(), base);
    if (!copy) copy = copyInto(source, pf::KnownFolder::Temporary(), base);
    if (copy && !copy->SetOwnerOnly()) {
        copy->Delete();
        return nullptr;
    }
    return copy;
}

// A new empty working file for the text of a binary source, owner-only before anything is
// written into it (an atomic write keeps the mode of the file it replaces).
Ref<FolderItem> emptyWorkFile(const FolderItem& source) {
    const String base = source.Name() + WorkFileNames::xmlCopySuffix;
    for (const Ref<FolderItem>& folder : {source.Parent(), pf::KnownFolder::Temporary()}) {
        Ref<FolderItem> file = freeName(folder, base);
        if (!file) continue;
        Ref<pf::TextOutputStream> out = file->CreateTextFile();
        if (!out) continue;
        out->Close();
        if (file->SetOwnerOnly()) return file;
        file->Delete();
    }
    return nullptr;
}

// True when the file starts with the binary property-list signature.
bool startsWithBplist(const FolderItem& file) {
    Ref<pf::TextInputStream> in = file.OpenAsTextFile();
    if (!in) return false;
    const std::string first = in->EndOfFile() ? std::string() : in->ReadLineBytes();
    in->Close();
    return first.size() >= 6 && String(first.substr(0, 6)) == "bplist";
}

// Whether the rest of the input, past blank lines, comments and processing instructions, starts
// with the closing plist line.
bool closingLineFollows(pf::TextInputStream& in) {
    while (!in.EndOfFile()) {
        const std::string line = in.ReadLineBytes();
        std::string_view text = line;
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
            text.remove_prefix(1);
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
            text.remove_suffix(1);
        if (text.empty()) continue;
        const bool comment = text.substr(0, 4) == "<!--" && text.size() >= 7 &&
                             text.substr(text.size() - 3) == "-->";
        const bool instruction =
            text.substr(0, 2) == "<?" && text.size() >= 4 && text.substr(text.size() - 2) == "?>";
        if (comment || instruction) continue;
        return pf::equalsAsciiNoCase(text, DocumentForm::closingLines[1]);
    }
    return false;
}

}  // namespace

plist::plist() {
    headers.Append(String());
}

plist::~plist() = default;

const std::vector<String>& plist::defaultHeaders() {
    static const std::vector<String> lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
        "<plist version=\"1.0\">",
        "<dict>",
    };
    return lines;
}

std::shared_ptr<const void> plist::anchor() const {
    return weak_from_this().lock();
}

Ref<plistDict> plist::root() const {
    if (!root_) return nullptr;
    return Ref<plistDict>(std::shared_ptr<plistDict>(anchor(), root_.get()));
}

void plist::retire(std::unique_ptr<plistDict> node) {
    if (node) retired_.push_back(std::move(node));
}

void plist::constructor(const Ref<FolderItem>& f, const Ref<FolderItem>& alt) {
    Load(f, alt);
}

void plist::constructor(const Ref<FolderItem>& f) {
    Load(f, nullptr);
}

void plist::startEmpty(const std::vector<String>& headerLines) {
    headers.Clear();
    headers.Append(String());
    for (const String& line : headerLines)
        headers.Append(line);
    root_->Load(nullptr, "root", false, nullptr, this, false);
}

void plist::Load(const Ref<FolderItem>& f, const Ref<FolderItem>& alt) {
    retire(std::move(root_));
    root_ = std::make_unique<plistDict>();
    root_->constructor();
    headers.Clear();
    headers.Append(String());
    error = false;
    errorMessage = String();
    endedWhole_ = false;
    readAsWritten_ = false;
    readError_ = 0;
    unreadEncoding_ = String();
    strays_ = Strays();
    isBinary = false;
    org = nullptr;
    savePath = f;

    Ref<FolderItem> file = f;
    if ((!file || !file->Exists()) && alt) file = alt;
    if (!file || !file->Exists()) {
        error = true;
        errorMessage = (file ? file->AbsolutePath() : String()) + " does not exist";
        startEmpty(defaultHeaders());
        return;
    }

    Ref<pf::TextInputStream> in;
    if (!openSource(file, in)) return;
    if (in && !decodeSource(*file, *in)) return;
    readHeadersAndTree(in);
    finishReading(*file, in);
}

bool plist::openSource(const Ref<FolderItem>& file, Ref<pf::TextInputStream>& in) {
    if (startsWithBplist(*file)) {
        // Read an XML copy made by the converter; saving converts it back and replaces the source.
        isBinary = true;
        org = file;
        savePath = copyOfSource(*file);
        if (savePath) {
            pf::PlistConverter::convert(*savePath, pf::PlistConverter::Format::Xml);
            in = savePath->OpenAsTextFile();
        }
        return true;
    }
    in = file->OpenAsTextFile();
    if (in) return true;
    unreadable(*file, file->LastErrorCode());
    return false;
}

bool plist::decodeSource(const FolderItem& file, pf::TextInputStream& in) {
    // Text in another encoding is read as UTF-8, and its declaration says so from now on.
    if (in.DecodeXml()) return true;
    const String encoding = in.SourceEncoding();
    in.Close();
    if (isBinary && savePath) savePath->Delete();
    unreadable(file, EILSEQ);
    unreadEncoding_ = encoding;
    errorMessage =
        file.AbsolutePath() + " is in the encoding " + encoding + ", which cannot be read";
    return false;
}

void plist::readHeadersAndTree(const Ref<pf::TextInputStream>& in) {
    if (in && normaliseLayout) plistNormaliser::apply(*in);
    bool sawDict = false;
    while (in && !in->EndOfFile()) {
        const String line = in->ReadLine();
        headers.Append(line);
        if (line == "<dict>") {
            sawDict = true;
            break;
        }
    }
    if (sawDict) {
        root_->Load(in, "root", false, nullptr, this, true);
        endedWhole_ = root_->readWhole_ && closingLineFollows(*in);
        readAsWritten_ = endedWhole_ && root_->readAsWritten_;
    } else {
        error = true;
        errorMessage = "Not a plist file";
        startEmpty(defaultHeaders());
    }
}

void plist::finishReading(const FolderItem& file, const Ref<pf::TextInputStream>& in) {
    if (in) {
        // To the end, so that strays after the document count too.
        while (!in->EndOfFile())
            in->ReadLineBytes();
        strays_ = {in->Strays(), String(in->SourceEncoding()),
                   in->Decoding() == pf::TextDecoder::Encoding::Utf8};
    }
    const int readFailure = in ? in->ErrorCode() : 0;
    if (in) in->Close();
    // The copy has been read; saving writes a new one.
    if (isBinary && savePath) savePath->Delete();
    // A tree cut short by a failing read is not the file's.
    if (readFailure) unreadable(file, readFailure);
}

void plist::unreadable(const FolderItem& file, int code) {
    retire(std::move(root_));
    root_ = std::make_unique<plistDict>();
    root_->constructor();
    error = true;
    errorMessage = file.AbsolutePath() + " could not be read";
    readError_ = code ? code : EIO;
    endedWhole_ = false;
    readAsWritten_ = false;
    startEmpty(defaultHeaders());
}

std::string plist::text() {
    const std::string_view lineEnd = pf::EndOfLine().view();
    std::string out;
    for (int32_t i = 1; i <= headers.LastIndex(); ++i)
        out.append(headers(i).view()).append(lineEnd);
    if (root_) root_->writeTo(out, 1);
    for (const char* line : DocumentForm::closingLines)
        out.append(line).append(lineEnd);
    return out;
}

bool plist::writeText() {
    // The system's code of a failure, as the failing call left it.
    errno = 0;
    Ref<pf::TextOutputStream> out =
        savePath ? pf::TextOutputStream::Create(*savePath, true) : Ref<pf::TextOutputStream>();
    if (!out) {
        saveError_ = errno ? errno : EIO;
        error = true;
        errorMessage = "Could not open file for saving";
        return false;
    }
    out->WriteBytes(text());
    if (!out->Close()) {
        saveError_ = out->ErrorCode();
        error = true;
        errorMessage = "Could not write file";
        return false;
    }
    unconfirmedError_ = out->unconfirmedError();
    return true;
}

// Converts the written copy to the binary form and puts it in the source's place; the source is
// touched only once a checked binary replacement stands beside it.
bool plist::replaceBinarySource() {
    if (!org || !savePath ||
        !pf::PlistConverter::convert(*savePath, pf::PlistConverter::Format::Binary) ||
        !startsWithBplist(*savePath)) {
        saveError_ = EIO;
        error = true;
        errorMessage = "Could not convert file";
        return false;
    }
    Ref<FolderItem> replacement =
        copyInto(*savePath, org->Parent(), org->Name() + WorkFileNames::replacementSuffix);
    if (!replacement || !replacement->ReplaceFile(org)) {
        saveError_ =
            replacement && replacement->LastErrorCode() ? replacement->LastErrorCode() : EIO;
        if (replacement) replacement->Delete();
        error = true;
        errorMessage = "Could not replace " + org->AbsolutePath();
        return false;
    }
    return true;
}

bool plist::saveDocument(bool cleanup, bool invisible) {
    saveError_ = 0;
    unconfirmedError_ = 0;
    if (isBinary && org) savePath = emptyWorkFile(*org);
    bool ok = writeText();
    if (ok && invisible) savePath->setVisible(false);
    if (ok && isBinary) {
        // What the disk confirmed of the working copy tells nothing of the source.
        unconfirmedError_ = 0;
        ok = replaceBinarySource();
        if (ok && invisible) org->setVisible(false);
    }
    // The working copy of a binary source never stays, cleanup or not.
    if (cleanup || isBinary) Cleanup();
    return ok;
}

bool plist::Save(bool cleanup) {
    return saveDocument(cleanup, false);
}

bool plist::Save() {
    return Save(false);
}

bool plist::SaveAsInvisible(const Ref<FolderItem>& f, bool cleanup) {
    (void)f;  // the document always writes to savePath
    return saveDocument(cleanup, true);
}

bool plist::SaveAsInvisible(const Ref<FolderItem>& f) {
    return SaveAsInvisible(f, false);
}

void plist::Cleanup() {
    if (isBinary && savePath) savePath->Delete();
}

// ---------------------------------------------------------------------------------------------
// Dump

std::string plist::dumpText() {
    std::string text;
    for (int32_t i = 1; i <= headers.LastIndex(); ++i)
        text.append(headers(i).str()).append(plistDict::kDumpLineEnd);
    if (root_) text += root_->dumpText(1);
    for (const char* line : DocumentForm::closingLines)
        text.append(line).append(plistDict::kDumpLineEnd);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Search

Ref<plistDict> plist::foundDict() const {
    if (!foundDict_) return nullptr;
    return Ref<plistDict>(std::shared_ptr<plistDict>(anchor(), foundDict_));
}

bool plist::Find(const String& text) {
    foundDict_ = nullptr;
    foundKey = String();
    foundValue = String();
    foundType = String();
    if (root_) clearSearch(*root_);
    lastSearch = text;
    return ReadStructure(root_.get(), text, DocumentForm::valueSearch);
}

bool plist::FindNext(const String& text) {
    if (!(text == lastSearch)) {
        if (root_) clearSearch(*root_);
        lastSearch = text;
    }
    return ReadStructure(root_.get(), text, DocumentForm::valueSearch);
}

void plist::ClearSearch(const Ref<plistDict>& node) {
    if (node) clearSearch(*node);
}

void plist::clearSearch(plistDict& node) {
    node.MoveFirst();
    while (!node.eof) {
        const String key = node.CurrentKey();
        if (node.eof) break;  // a node without entries
        const String type = node.GetType(key);
        if (type == "dict" || type == "array") {
            if (plistDict* child = node.childNamed(key)) clearSearch(*child);
        } else {
            node.searched.setValue(key, false);
        }
        node.MoveNext();
        pf::yieldToEvents();
    }
}

// Walks the node depth first with its cursor; the first matching entry not reported yet is the
// hit. An empty text matches nothing.
bool plist::ReadStructure(plistDict* node, const String& text, const String& mode) {
    if (!node) return false;
    node->MoveFirst();
    while (!node->eof) {
        const String key = node->CurrentKey();
        if (node->eof) break;  // a node without entries
        const String type = node->GetType(key);
        if (type == "dict" || type == "array") {
            if (ReadStructure(node->childNamed(key), text, mode)) return true;
        } else if (mode == DocumentForm::valueSearch) {
            const String value = node->GetValue(key);
            if (!text.isEmpty() && pf::InStr(value, text) > 0) {
                if (!node->searched.HasKey(key)) node->searched.setValue(key, false);
                bool* reported = node->searched.find(key);
                if (!*reported) {
                    foundDict_ = node;
                    foundKey = key;
                    foundValue = value;
                    foundType = type;
                    *reported = true;
                    return true;
                }
            }
        }
        node->MoveNext();
        pf::yieldToEvents();
    }
    return false;
}
