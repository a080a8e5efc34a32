// A visit of match 1's detail page, on each of its four panels, with the whole tournament's
// results (a real match) beside results files at the 4 MiB download cap whose match 1 holds very
// many events or very long line-ups, in one run. A visit is what a double-click on the match's
// calendar row does: the page rebuilt for the match and shown on the stored panel, then the window
// repainted. Each case's peak memory above what the process held before the visit is measured in a
// fresh process (VmHWM after a reset of the high-water mark) and shown as the counter peak_MiB;
// events is the length of match 1's events list, positions that of its line-ups.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppConfig.h"
#include "bench/BenchDataFolder.h"
#include "bench/BenchWindowScene.h"
#include "bench/ProcStatus.h"
#include "main_window/Window7.h"
#include "platform/io/KnownFolder.h"
#include "plist/plistDict.h"
#include "tests/support/GuiProbe.h"

namespace {

const std::string& fullResults() {
    static const std::string text = benchFileText(SV_FULL_RESULTS);
    return text;
}

// Where match 1's events list opens (after its "<array>" line) and where it closes.
struct EventsSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
EventsSpan matchOneEvents(const std::string& t) {
    std::size_t at = t.find("<key>MatchesResults</key>");
    at = t.find("<key>Events</key>", at);
    at = t.find("<array>\n", at) + 8;
    return {at, t.find("\t\t\t</array>", at)};
}

// The full results with match 1's events followed by as many copies of `unit` as `most` allows,
// then as many copies of `filler` as still fit under the download cap.
std::string atTheCap(const std::string& unit, std::size_t most, const std::string& filler) {
    std::string t = fullResults();
    const std::size_t cap = static_cast<std::size_t>(AppConfig::kMaxDownloadBytes);
    std::string added;
    for (std::size_t n = 0; n < most && t.size() + added.size() + unit.size() <= cap; ++n)
        added += unit;
    while (!filler.empty() && t.size() + added.size() + filler.size() <= cap)
        added += filler;
    t.insert(matchOneEvents(t).end, added);
    return t;
}

// The full results with `unit` repeated at the front of both of match 1's line-ups, alike, as
// often as fits under the download cap.
std::string lineUpsAtTheCap(const std::string& unit) {
    std::string t = fullResults();
    const std::size_t cap = static_cast<std::size_t>(AppConfig::kMaxDownloadBytes);
    const std::size_t times = (cap - t.size()) / 2 / unit.size();
    std::string added;
    for (std::size_t n = 0; n < times; ++n)
        added += unit;
    const std::size_t formations =
        t.find("<key>Formations</key>", t.find("<key>MatchesResults</key>"));
    const std::size_t second = t.find("<string>", t.find("<key>1</key>", formations)) + 8;
    t.insert(second, added);
    t.insert(t.find("<string>", formations) + 8, added);
    return t;
}

// The full results with match 1's EventsExtraSummary holding, after its own entries, as many more
// entries of numbers as fit under the download cap.
std::string summaryAtTheCap() {
    std::string t = fullResults();
    const std::size_t cap = static_cast<std::size_t>(AppConfig::kMaxDownloadBytes);
    std::string added;
    for (int n = 0;; ++n) {
        const std::string entry =
            "<key>x" + std::to_string(n) + "</key>\n<integer>" + std::to_string(n) + "</integer>\n";
        if (t.size() + added.size() + entry.size() > cap) break;
        added += entry;
    }
    const std::size_t summary =
        t.find("<key>EventsExtraSummary</key>", t.find("<key>MatchesResults</key>"));
    t.insert(t.find("\t\t\t</dict>", summary), added);
    return t;
}

// A record per event, unindented: the types of cards and substitutions in turn, both teams.
std::string cardsAndSubstitutions() {
    const char* const types[] = {"YC", "IN", "YRC", "OUT", "RC", "IN"};
    std::string unit;
    for (int k = 0; k < 12; ++k)
        unit += std::string("<dict>\n<key>Type</key>\n<string>") + types[k % 6] +
                "</string>\n<key>Team</key>\n<integer>" + std::to_string(1 + k / 6) +
                "</integer>\n<key>Minute</key>\n<integer>" + std::to_string(10 + k) +
                "</integer>\n<key>PlayerID</key>\n<string>" + std::to_string(2 + k) +
                "</string>\n</dict>\n";
    return unit;
}

// A card of the first team whose player key fills what is left under the download cap.
std::string aCardOfALongKey() {
    const std::string head =
        "<dict>\n<key>Type</key>\n<string>YC</string>\n<key>Team</key>\n<integer>1</"
        "integer>\n<key>PlayerID</key>\n<string>";
    const std::string tail = "</string>\n</dict>\n";
    const std::size_t cap = static_cast<std::size_t>(AppConfig::kMaxDownloadBytes);
    return head + std::string(cap - fullResults().size() - head.size() - tail.size(), '7') + tail;
}

enum class Case {
    Real,
    Repeated,
    Goals,
    Elements,
    Interleaved,
    Cards,
    LongKey,
    Summary,
    LineUps,
    Commas,
    LongEntry,
    WideEntries,
    TallEntry,
    TallEntries
};
const char* const kCaseNames[] = {
    "real",    "repeated", "goals",  "elements",  "interleaved", "cards",     "longkey",
    "summary", "lineups",  "commas", "longentry", "wideentries", "tallentry", "tallentries"};
constexpr int kCases = static_cast<int>(std::size(kCaseNames));
const char* const kPanels[] = {"scorers", "events", "statistics", "formations"};

// real: the whole tournament (246 KB). repeated: match 1's own events, as the file writes them,
// over and over. goals: 15,000 goals of the second team, unindented: the scorers row at 640 x 560
// as tall as a picture may be (a longer list made its background too large to be made at all).
// elements: bare elements that are no record (the most rows). interleaved: an empty record after
// each bare element, as many as the reader's bound on containers allows, then bare elements.
// cards: cards and substitutions of both teams, unindented records (about 27,000), each counted
// by the statistics. longkey: one card more, whose player key is 3.9 MB long.
// summary: the statistics' summary with about 110,000 entries more.
// lineups: both line-ups the match's own eleven over and over (about 900,000 positions, each a
// player). commas: both line-ups commas only (about 1,970,000 empty positions, the most).
// longentry: a first position 1.9 MB long in both. wideentries: both line-ups of positions
// 5,000 characters long (about 390). tallentry: a first position of a million lines in both.
std::string resultsOf(Case c) {
    const std::string& full = fullResults();
    const EventsSpan span = matchOneEvents(full);
    const std::string bare = "<true/>\n";
    switch (c) {
        case Case::Real:
            return full;
        case Case::Repeated:
            return atTheCap(full.substr(span.begin, span.end - span.begin), SIZE_MAX, "");
        case Case::Goals:
            return atTheCap(
                "<dict>\n<key>Type</key>\n<string>GS</string>\n<key>Team</key>\n<integer>2</"
                "integer>\n<key>Minute</key>\n<integer>54</integer>\n<key>PlayerID</key>\n<string>"
                "9</string>\n</dict>\n",
                15000, "");
        case Case::Elements:
            return atTheCap(bare, SIZE_MAX, "");
        case Case::Interleaved:
            return atTheCap(bare + "<dict>\n</dict>\n",
                            plistDict::ReaderLimits::maxContainers - 2000, bare);
        case Case::Cards:
            return atTheCap(cardsAndSubstitutions(),
                            (plistDict::ReaderLimits::maxContainers - 2000) / 12, "");
        case Case::Summary:
            return summaryAtTheCap();
        case Case::LineUps:
            return lineUpsAtTheCap("1,2,3,4,5,6,7,8,10,9,11,");
        case Case::Commas:
            return lineUpsAtTheCap(",");
        case Case::LongKey:
            return atTheCap(aCardOfALongKey(), 1, "");
        case Case::LongEntry:
            return lineUpsAtTheCap("7");
        case Case::WideEntries:
            return lineUpsAtTheCap(std::string(5000, '7') + ",");
        case Case::TallEntry:
            return lineUpsAtTheCap("7\n");
        case Case::TallEntries: {
            std::string unit;
            for (int k = 0; k < 2500; ++k)
                unit += "7\n";
            return lineUpsAtTheCap(unit + ",");
        }
    }
    return full;
}

// The application on the results and its window at 640 x 560, open on the calendar with the
// final's detail, so that match 1's page is first built by a visit.
struct Scene : BenchWindowScene {
    explicit Scene(Case c)
        : BenchWindowScene("sv-detail", resultsOf(c), 640, 560, [](class App& app) {
              app.pref_CurrentPanelId = "calendar";
              app.pref_CurrentDetailMatchIndex = 30;
          }) {}
    // A double-click on the match's calendar row, with `panel` the stored panel, and the repaint.
    void visit(int32_t matchIndex, const char* panel) {
        app->pref_CurrentDetailPanelId = panel;
        window->showDetailOfMatch(matchIndex);
        repaint();
    }
    int32_t matchOneEvents() {
        pf::Ref<plistDict> events = app->eventsOfMatch(0);
        return events ? events->count() : 0;
    }
    int32_t matchOnePositions() {
        const auto lineUp = app->formationsOfMatch(0).Lookup(0, std::nullopt);
        return lineUp ? lineUp->Count() : 0;
    }
};

// In a fresh process: the final's page on the panel to warm up, then match 1's measured; prints
// the peak above the memory held before match 1's visit, in KiB.
int measurePeak(Case c, const char* panel) {
    Scene scene(c);
    scene.visit(30, panel);
    scene.window->switchPanel("calendar");
    scene.repaint();
    const long before = procStatusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    scene.visit(0, panel);
    std::printf("%ld\n", procStatusKiB("VmHWM:") - before);
    return 0;
}

double peakMiB(Case c, const char* panel) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1("--peak"), QString::fromLatin1(kCaseNames[int(c)]),
                 QString::fromLatin1(panel)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return -1;
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

void Visit(benchmark::State& state, Case c, const char* panel) {
    Scene scene(c);
    for (auto _ : state) {
        state.PauseTiming();
        scene.window->switchPanel("calendar");
        state.ResumeTiming();
        scene.visit(0, panel);
    }
    state.counters["events"] = scene.matchOneEvents();
    state.counters["positions"] = scene.matchOnePositions();
    state.counters["file_KiB"] = static_cast<double>(resultsOf(c).size()) / 1024.0;
    state.counters["peak_MiB"] = peakMiB(c, panel);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        for (int c = 0; c < kCases; ++c)
            if (std::strcmp(argv[2], kCaseNames[c]) == 0)
                return measurePeak(static_cast<Case>(c), argv[3]);
        return 2;
    }
    for (int c = 0; c < kCases; ++c) {
        for (const char* panel : kPanels) {
            const std::string name = std::string("Visit/") + kCaseNames[c] + "/" + panel;
            benchmark::RegisterBenchmark(name.c_str(), Visit, static_cast<Case>(c), panel)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
