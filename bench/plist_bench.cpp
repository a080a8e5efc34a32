// Reading and writing property lists: our documents side by side with libplist's XML reader and
// writer on the same bytes.
#include <benchmark/benchmark.h>
#include <libplist/plist.h>  // libplist, reached under another name than ours
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/FolderItem.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"
#include "plist/plist.h"

namespace {

namespace fs = std::filesystem;

// The shapes of the generated files.
struct FixtureShape {
    // Counts behind the generated fixtures: teams sizes kTeams, preferenceKeys sizes kPrefKeys,
    // and the rest bound the generator loops.
    static constexpr int matches = 31;
    static constexpr int teams = 16;
    static constexpr int playersPerTeam = 23;
    static constexpr int languageStrings = 150;
    static constexpr int preferenceKeys = 15;
};

// Shared opening of every generated file, CR-ended like the fixtures and left open inside the root
// dict. Lines starts at depth 1 to match, and done() closes that dict and the plist.
// BM_Ours_ReadFromMemory cuts the body at this header's closing "<dict>\r".
const char* const kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r"
    "<plist version=\"1.0\">\r"
    "<dict>\r";
// tournamentData takes these in groups of four, in order, and picks each match's sides by index
// modulo 16.
const char* const kTeams[FixtureShape::teams] = {"POL", "GRE", "RUS", "CZE", "NED", "DEN",
                                                 "GER", "POR", "ESP", "ITA", "IRL", "CRO",
                                                 "UKR", "SWE", "FRA", "ENG"};

// Lines ended by CR, with `indent` TABs of indentation per level (0: none).
class Lines {
public:
    // indent is a flag: when true, each line gets one TAB per current depth.
    explicit Lines(bool indent) : indent_(indent) {}
    // Closing tags lower the depth before the line is written, and exactly "<dict>" or "<array>"
    // raise it after, so each pair lines up. Worked: at depth 1, add("<dict>") writes one TAB and
    // moves to 2, its children get two TABs, and add("</dict>") drops back to 1 first and writes
    // one TAB. Self-closed forms such as "<true/>" leave the depth alone.
    void add(const std::string& line) {
        if (line.rfind("</", 0) == 0) --depth_;
        if (indent_) text_.append(static_cast<std::size_t>(depth_), '\t');
        text_ += line;
        text_ += '\r';
        if ((line == "<dict>" || line == "<array>")) ++depth_;
    }
    void key(const std::string& k) { add("<key>" + k + "</key>"); }
    void string(const std::string& k, const std::string& v) {
        key(k);
        add("<string>" + v + "</string>");
    }
    // Counts only the lines added, not kHeader or the closing lines that done() appends; largeFile
    // stops on this count.
    std::size_t size() const { return text_.size(); }
    // Wraps the body in the header and the root's closing tags; those closing lines carry no
    // indentation.
    std::string done() { return std::string(kHeader) + text_ + "</dict>\r</plist>\r"; }

private:
    bool indent_;
    // Starts at 1 because kHeader has already opened the root dict.
    int depth_ = 1;
    std::string text_;
};

// The tournament data: groups, 31 matches and 16 squads, one element per line, no indentation.
std::string tournamentData() {
    // Unindented: each line is just the element and a CR.
    Lines l(false);
    l.key("Groups");
    l.add("<dict>");
    // Four groups of four take kTeams in order: G_A gets indexes 0 to 3 and G_D gets 12 to 15.
    for (int g = 0; g < 4; ++g) {
        l.key(std::string("G_") + static_cast<char>('A' + g));
        l.add("<array>");
        for (int t = 0; t < 4; ++t)
            l.add(std::string("<string>") + kTeams[g * 4 + t] + "</string>");
        l.add("</array>");
    }
    l.add("</dict>");
    l.key("Matches");
    l.add("<array>");
    for (int m = 0; m < FixtureShape::matches; ++m) {
        l.add("<dict>");
        l.key("Date");
        // The day of the month cycles from 10 to 29 as m%20 runs, so every day has two digits
        // without padding.
        l.add("<date>2012-06-" + std::to_string(10 + m % 20) + "T16:00:00Z</date>");
        l.string("Location_ID", "WAR");
        // Gives every match an empty <string></string> element.
        l.string("Referee", "");
        l.string("Stage_ID", "G_A_" + std::to_string(m));
        // The two sides are five indexes apart: m=0 pairs indexes 0 and 5, and m=12 pairs 12 and
        // 1.
        l.string("Team1_ID", kTeams[m % 16]);
        l.string("Team2_ID", kTeams[(m + 5) % 16]);
        l.add("</dict>");
    }
    l.add("</array>");
    l.key("TeamsPlayers");
    l.add("<dict>");
    for (const char* team : kTeams) {
        l.key(team);
        l.add("<dict>");
        // Runs to playersPerTeam+1: the extra pass, p=24, is keyed "CO" instead of a number.
        for (int p = 1; p <= FixtureShape::playersPerTeam + 1; ++p) {
            l.key(p > FixtureShape::playersPerTeam ? "CO" : std::to_string(p));
            l.add("<dict>");
            // Name is empty when p is a multiple of 7 (7, 14, 21). The surname carries the &apos;
            // entity for p=11 and p=22, and Goalkeeper falls on multiples of 4.
            l.string("Name", p % 7 ? "Aleksander" : "");
            l.string("Surname", p % 11 ? "Kowalczykowskiewicz" : "O&apos;Donnellson");
            l.string("Role", p % 4 ? "Defender" : "Goalkeeper");
            l.add("</dict>");
        }
        l.add("</dict>");
    }
    l.add("</dict>");
    return l.done();
}

// One language file: about 150 texts, TAB-indented, CR line ends.
std::string languageFile() {
    // Indented, unlike the tournament data, so the reader also meets leading TABs.
    Lines l(true);
    l.key("Language");
    l.add("<dict>");
    l.add("<key>Version</key>");
    // The only integer value in this file.
    l.add("<integer>1</integer>");
    l.string("Code", "EN");
    l.string("Name", "English");
    l.string("Credits", "Stadix Vantora translation team");
    l.add("</dict>");
    l.key("UIStrings");
    l.add("<dict>");
    // Makes 110 texts (150 minus 40). Every ninth one, starting at i=0, carries &apos; and &quot;
    // entities, 13 in all.
    for (int i = 0; i < FixtureShape::languageStrings - 40; ++i)
        l.string("kUIText" + std::to_string(i),
                 i % 9 ? "Some user interface text number " + std::to_string(i)
                       : "Don&apos;t &quot;quote&quot; me");
    l.add("</dict>");
    // Three dicts of 13 keys each, named by section and index, such as Teams0 to Teams12.
    for (const char* section : {"Teams", "Stages", "Locations"}) {
        l.key(section);
        l.add("<dict>");
        for (int i = 0; i < 13; ++i)
            l.string(std::string(section) + std::to_string(i), "Name");
        l.add("</dict>");
    }
    return l.done();
}

// About `bytes` of records: an array of dicts with strings, numbers and booleans.
std::string largeFile(std::size_t bytes) {
    // TAB-indented: each record's dict opens at depth 2 and its fields sit at depth 3.
    Lines l(true);
    l.key("Records");
    l.add("<array>");
    // The size is checked only between batches of 50 records, so the body runs up to one batch
    // past bytes, and the header and closing lines come on top of that.
    for (int i = 0; l.size() < bytes; ++i) {
        for (int j = 0; j < 50; ++j, ++i) {
            l.add("<dict>");
            l.string("Name", "Record number " + std::to_string(i));
            l.key("Index");
            l.add("<integer>" + std::to_string(i) + "</integer>");
            l.key("Ratio");
            // A decimal built from the index: i=7 gives 7.5.
            l.add("<real>" + std::to_string(i) + ".5</real>");
            l.key("Active");
            // Odd indexes give <true/> and even ones <false/>; both are self-closed, so Lines
            // leaves the depth unchanged.
            l.add(i % 2 ? "<true/>" : "<false/>");
            l.add("</dict>");
        }
    }
    l.add("</array>");
    return l.done();
}

// Reads the whole file as raw bytes; binary mode keeps CR line ends exactly as written.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A readable source file (LF, TABs) in its shipped layout: CR line ends, TABs kept or dropped.
std::string shippedLayout(const std::string& source, bool keepTabs) {
    std::string out;
    std::istringstream in(source);
    // getline splits on LF only, and each piece gets a CR, including a last line that has no LF. A
    // source with CRLF keeps its CR and gains a second one.
    for (std::string line; std::getline(in, line);) {
        // Drops leading TABs only. On an all-TAB line, find_first_not_of returns npos, and min
        // with the line's size then clears the whole line. Worked: "\t\t<key>A</key>" becomes
        // "<key>A</key>" and is emitted as "<key>A</key>\r".
        if (!keepTabs) line.erase(0, std::min(line.find_first_not_of('\t'), line.size()));
        out += line + "\r";
    }
    return out;
}

// Owns a temporary folder holding the benchmark inputs; it is built once through fixtures() and
// removed with it.
class Fixtures {
public:
    Fixtures() {
        // mkdtemp replaces the six X characters in place, creates the folder and returns the
        // buffer; pattern.data() is writable since C++17.
        std::string pattern = (fs::temp_directory_path() / "plist-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        put("matches.xml", tournamentData());
        put("language.xml", languageFile());
        // 1u << 20 is 1048576 bytes and 2u << 20 is 2097152 bytes, each exceeded slightly as
        // largeFile explains.
        put("large1.xml", largeFile(1u << 20));
        put("large2.xml", largeFile(2u << 20));
        // The real embedded data, when the sources hold them.
        const std::string data = std::string(SV_SOURCE_DIR) + "/app/data/";
        if (fs::exists(data + "matches.xml"))
            put("real-matches.xml", shippedLayout(slurp(data + "matches.xml"), false));
        if (fs::exists(data + "languages/EN.xml"))
            put("real-EN.xml", shippedLayout(slurp(data + "languages/EN.xml"), true));
    }
    ~Fixtures() {
        // The error_code overload reports failure instead of throwing from a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // main uses this to decide whether args 4 and 5 are registered.
    bool has(const std::string& name) const { return fs::exists(path(name)); }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    pf::Ref<pf::FolderItem> item(const std::string& name) const {
        return pf::FolderItem::fromPath(pf::String(path(name)));
    }

private:
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before any benchmark opens it.
    void put(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string dir_;
};

// Function-local static: the folder and files are made once, on the first call, and destroyed
// after main returns.
const Fixtures& fixtures() {
    static const Fixtures f;
    return f;
}

// The index is the benchmark argument: 0 to 3 are generated files, and 4 and 5 are the real
// fixtures that main registers only when present.
const char* fileOf(int which) {
    static const char* const kFiles[] = {"matches.xml", "language.xml",     "large1.xml",
                                         "large2.xml",  "real-matches.xml", "real-EN.xml"};
    return kFiles[which];
}

// Our document on the file, as the application opens its data files.
void BM_Ours_Read(benchmark::State& state) {
    // The file item is made once; each iteration reads and parses the file anew through
    // constructor().
    auto file = fixtures().item(fileOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh document each iteration, so each pass parses from the start rather than reusing
        // a loaded tree.
        auto doc = pf::make<plist>();
        doc->constructor(file);
        if (doc->error) state.SkipWithError(doc->errorMessage.c_str());
        // DoNotOptimize on the root's count keeps the parse from being discarded as unused.
        benchmark::DoNotOptimize(doc->root()->count());
    }
    // Throughput uses the file's length on disk, the same byte count BM_Libplist_Read reports for
    // that file.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file->Length()));
}

// The same with the file's layout normalised first, as the application reads its files.
void BM_Ours_ReadNormalised(benchmark::State& state) {
    auto file = fixtures().item(fileOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto doc = pf::make<plist>();
        // Must be set before constructor(), which is where the file is read.
        doc->normaliseLayout = true;
        doc->constructor(file);
        if (doc->error) state.SkipWithError(doc->errorMessage.c_str());
        benchmark::DoNotOptimize(doc->root()->count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file->Length()));
}

// libplist's XML reader on the same file (read into memory, then parsed).
void BM_Libplist_Read(benchmark::State& state) {
    const std::string path = fixtures().path(fileOf(static_cast<int>(state.range(0))));
    std::size_t size = 0;
    for (auto _ : state) {
        // The read from disk sits inside the timed loop, so this compares with BM_Ours_Read across
        // both reading and parsing.
        const std::string bytes = slurp(path);
        size = bytes.size();
        plist_t root = nullptr;
        // Parses the buffer by its length, so the bytes need no terminating NUL.
        plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
        if (!root) state.SkipWithError("libplist did not parse the file");
        benchmark::DoNotOptimize(plist_dict_get_size(root));
        // Each parsed tree is freed inside the loop, so its release is timed as well.
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// Our reader alone, from memory: the root's Load on the body of the file.
void BM_Ours_ReadFromMemory(benchmark::State& state) {
    // Read once, outside the timed loop, so only parsing is measured.
    const std::string text = slurp(fixtures().path(fileOf(static_cast<int>(state.range(0)))));
    // Cuts off everything through the root dict's opening line; 7 is the length of "<dict>\r". In
    // the generated files, that first match is the last line of kHeader, so the body starts with
    // the root's first key.
    const std::string body = text.substr(text.find("<dict>\r") + 7);
    for (auto _ : state) {
        // The document reaches Load only as a raw pointer, so it must stay alive through the call,
        // which it does for the whole iteration.
        auto doc = pf::make<plist>();
        auto stream = pf::TextInputStream::FromBytes(body);
        auto root = pf::make<plistDict>();
        root->constructor();
        root->Load(stream, "root", false, nullptr, doc.get(), true);
        benchmark::DoNotOptimize(root->count());
    }
    // Counts the body alone, so this throughput figure excludes the header bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}

// Order matters: preferences() and BM_Libplist_WritePrefs choose each value's type by its index
// here.
const char* const kPrefKeys[FixtureShape::preferenceKeys] = {"CurrentLanguageID",
                                                             "CurrentPanelId",
                                                             "CurrentDetailPanelId",
                                                             "CurrentDetailMatchIndex",
                                                             "UpdateOnStart",
                                                             "RestoreLastScreen",
                                                             "ConvertMatchDateToLocalTimezone",
                                                             "ProxyEnabled",
                                                             "ProxyAddress",
                                                             "ProxyUsername",
                                                             "ProxyPassword",
                                                             "MainWindowTop",
                                                             "MainWindowLeft",
                                                             "MainWindowWidth",
                                                             "MainWindowHeight"};

// A preferences document of 15 keys, on a file that does not exist yet.
pf::Ref<plist> preferences(const char* name) {
    // Opens the document on the named file first; the values below are set in memory and reach the
    // file only when it is saved.
    auto doc = pf::make<plist>();
    doc->constructor(fixtures().item(name));
    auto root = doc->root();
    for (int i = 0; i < FixtureShape::preferenceKeys; ++i) {
        // Indexes 11 to 14 get the integers 111 to 114 (i=12 gives 112). Indexes 4 to 7 get
        // booleans, true for 4 and 6, and the other seven get "value".
        if (i >= 11) {
            root->SetInteger(kPrefKeys[i], 100 + i);
        } else if (i >= 4 && i <= 7) {
            root->SetBoolean(kPrefKeys[i], i % 2 == 0);
        } else {
            root->SetString(kPrefKeys[i], "value");
        }
    }
    return doc;
}

// Writing the preferences as the application does: saved atomically (the temporary file is
// synced to disk before it replaces the old one).
void BM_Ours_WritePrefs(benchmark::State& state) {
    // Built once, outside the loop; each iteration saves the same unchanged document.
    auto doc = preferences("prefs.xml");
    for (auto _ : state) {
        // The write benchmarks set no byte count, so they report time per save.
        if (!doc->Save()) state.SkipWithError("save failed");
    }
}

// The same lines through a plain (not atomic) stream, as libplist's file is written below.
void BM_Ours_WritePrefsPlain(benchmark::State& state) {
    auto doc = preferences("prefs-plain.xml");
    auto file = fixtures().item("prefs-plain.xml");
    for (auto _ : state) {
        // A new stream each iteration, opened on the same file every time.
        auto out = pf::TextOutputStream::Create(*file);
        // The frame is written by hand: the header lines, the root's entries at level 1, then the
        // closing dict and plist lines.
        for (const auto& line : plist::defaultHeaders())
            out->WriteLine(line);
        doc->root()->Write(out, 1);
        out->WriteLine("</dict>");
        out->WriteLine("</plist>");
        // Close reports whether the write went through; only a failure stops the run.
        if (!out->Close()) state.SkipWithError("write failed");
    }
}

// libplist: the same 15 keys to XML, written to a file.
void BM_Libplist_WritePrefs(benchmark::State& state) {
    const std::string path = fixtures().path("prefs-libplist.xml");
    // Built once with the same keys and types as preferences(), with integers stored as unsigned.
    plist_t root = plist_new_dict();
    for (int i = 0; i < FixtureShape::preferenceKeys; ++i) {
        if (i >= 11) {
            plist_dict_set_item(root, kPrefKeys[i], plist_new_uint(100 + i));
        } else if (i >= 4 && i <= 7) {
            plist_dict_set_item(root, kPrefKeys[i], plist_new_bool(i % 2 == 0));
        } else {
            plist_dict_set_item(root, kPrefKeys[i], plist_new_string("value"));
        }
    }
    for (auto _ : state) {
        char* xml = nullptr;
        uint32_t length = 0;
        // plist_to_xml allocates the XML buffer, and plist_to_xml_free releases it after each
        // write.
        plist_to_xml(root, &xml, &length);
        // A plain binary write with no sync, matching BM_Ours_WritePrefsPlain.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(xml, 1, length, f);
        std::fclose(f);
        plist_to_xml_free(xml);
    }
    // Freed after the loop, since every iteration reuses the same dict.
    plist_free(root);
}

// Args: 0 tournament data, 1 language file (both generated), 2 one megabyte, 3 two megabytes.
BENCHMARK(BM_Ours_Read)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
// DenseRange(0, 3) registers args 0, 1, 2 and 3; all four readers share these args, so each file
// is measured by each reader.
BENCHMARK(BM_Ours_ReadNormalised)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libplist_Read)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_ReadFromMemory)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
// The write benchmarks take no argument.
BENCHMARK(BM_Ours_WritePrefs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_WritePrefsPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libplist_WritePrefs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Args 4 and 5: the real tournament data and English texts, when the sources hold them.
    for (int which : {4, 5}) {
        // Calling fixtures() here generates every file before Initialize; a real fixture missing
        // from the sources leaves its arg unregistered.
        if (!fixtures().has(fileOf(which))) continue;
        // Same names as the static registrations, so args 4 and 5 are reported beside 0 to 3.
        benchmark::RegisterBenchmark("BM_Ours_Read", BM_Ours_Read)
            ->Arg(which)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_Ours_ReadNormalised", BM_Ours_ReadNormalised)
            ->Arg(which)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_Libplist_Read", BM_Libplist_Read)
            ->Arg(which)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not consume ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
