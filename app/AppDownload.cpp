// The application object: the results download.
#include "app/App.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Number.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"

namespace {

// Suffix of the rewriting beside the download.
constexpr const char* kRewritingSuffix = ".temp";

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

}  // namespace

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
    pf::Ref<pf::FolderItem> temp = dataFile(sourceName + kRewritingSuffix);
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
    // A download cut short reads as a smaller tree: only a whole document, read as written,
    // replaces the results.
    if (!isResultsDocument(*doc)) return false;
    return temp->ReplaceFile(target);
}

std::vector<std::string> App::rewriteResultsLine(std::string line) {
    pf::String text(std::move(line));
    for (const Rewrite& r : kRewrites)
        text = pf::ReplaceAll(text, r.from, r.to);
    line = text.str();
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
