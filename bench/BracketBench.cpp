// The bracket page drawn with the whole tournament's results (a real file) beside results files
// whose knockout slots hold long texts, up to the 4 MiB download cap, in one run; and the other
// pages that show a slot's text (the calendar, the detail page of the slot's match) with the same
// files. A round is the window's repaint on the page. Each case's first paint of the page in
// a fresh process (the window opened on the calendar, its backdrops and fonts ready, then the page
// shown and painted, as at a start on a stored file) is shown as first_ms, with the peak memory
// above what the process held before it as peak_MiB; slot_KiB is the length of the longest slot
// text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppConfig.h"
#include "bench/BenchDataFolder.h"
#include "bench/BenchWindowScene.h"
#include "bench/ProcStatus.h"
#include "main_window/Window7.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"
#include "ui/views/QRV_UI_ScrollView.h"

namespace {

const std::string& fullResults() {
    static const std::string text = benchFileText(SV_FULL_RESULTS);
    return text;
}

// Where the texts of the knockout slots stand in the full results: each "<string>" value of the
// TeamsStage2 dictionary, as offset and length.
struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
};
std::vector<Span> slotValues(const std::string& t) {
    std::vector<Span> out;
    const std::size_t end = t.find("</dict>", t.find("<key>TeamsStage2</key>"));
    for (std::size_t at = t.find("<string>", t.find("<key>TeamsStage2</key>")); at < end;
         at = t.find("<string>", at)) {
        at += 8;
        out.push_back({at, t.find("</string>", at) - at});
    }
    return out;
}

// The full results with the first `count` knockout slots (1A first) holding `unit` repeated
// `times` times each, or as often as the download cap allows when `times` is 0 (shared alike).
std::string withSlots(const std::string& unit, std::size_t count, std::size_t times) {
    std::string t = fullResults();
    std::vector<Span> spans = slotValues(t);
    count = std::min(count, spans.size());
    if (times == 0) {
        std::size_t room = static_cast<std::size_t>(AppConfig::kMaxDownloadBytes) - t.size();
        for (std::size_t k = 0; k < count; ++k)
            room += spans[k].size;
        times = room / count / unit.size();
    }
    std::string text;
    for (std::size_t n = 0; n < times; ++n)
        text += unit;
    // From the last, so that the offsets before stay right.
    for (std::size_t k = count; k-- > 0;)
        t.replace(spans[k].at, spans[k].size, text);
    return t;
}

// Zero-width spaces between blanks: a text as narrow as a short name, and long.
std::string narrowUnit() {
    std::string unit = "a ";
    for (int k = 0; k < 200; ++k)
        unit += "\xE2\x80\x8B";
    return unit;
}

enum class Case {
    Real,
    Spaced6k,
    Spaced60k,
    Spaced,
    Word,
    Ideographs,
    Hyphens,
    Narrow,
    EverySlot,
    Spaced4k,
    Narrow4k,
    EveryNarrow4k
};
const char* const kCaseNames[] = {"real",      "spaced6k",   "spaced60k", "spaced",
                                  "word",      "ideographs", "hyphens",   "narrow",
                                  "everyslot", "spaced4k",   "narrow4k",  "everynarrow4k"};
constexpr int kCases = static_cast<int>(std::size(kCaseNames));

// real: the whole tournament (246 KB). spaced6k, spaced60k: slot 1A "ab " 2,000 and 20,000
// times (6 and 60 KB). At the cap, slot 1A: spaced "ab " over and over; word one letter; ideographs
// one ideograph (a break between each two); hyphens "a-"; narrow "a " and 200 zero-width spaces.
// everyslot: all fourteen slots "ab " over and over, sharing the cap. The longest texts that the
// boxes still try on two lines (4,096 characters): spaced4k "ab " 1,365 times, narrow4k 20 narrow
// units in slot 1A, everynarrow4k in every slot.
std::string resultsOf(Case c) {
    switch (c) {
        case Case::Real:
            return fullResults();
        case Case::Spaced6k:
            return withSlots("ab ", 1, 2000);
        case Case::Spaced60k:
            return withSlots("ab ", 1, 20000);
        case Case::Spaced:
            return withSlots("ab ", 1, 0);
        case Case::Word:
            return withSlots("a", 1, 0);
        case Case::Ideographs:
            return withSlots("\xE4\xB8\xAD", 1, 0);
        case Case::Hyphens:
            return withSlots("a-", 1, 0);
        case Case::Narrow:
            return withSlots(narrowUnit(), 1, 0);
        case Case::EverySlot:
            return withSlots("ab ", 14, 0);
        case Case::Spaced4k:
            return withSlots("ab ", 1, 1365);
        case Case::Narrow4k:
            return withSlots(narrowUnit(), 1, 20);
        case Case::EveryNarrow4k:
            return withSlots(narrowUnit(), 14, 20);
    }
    return fullResults();
}

double slotKiB(Case c) {
    const std::string t = resultsOf(c);
    std::size_t longest = 0;
    for (const Span& s : slotValues(t))
        longest = std::max(longest, s.size);
    return static_cast<double>(longest) / 1024.0;
}

// Match 25, the first quarter-final, whose first team is slot 1A's.
constexpr int32_t kSlotMatch = 24;

// The application on the results and its window at 640 x 560 on the calendar, painted.
struct Scene : BenchWindowScene {
    explicit Scene(Case c)
        : BenchWindowScene("sv-bracket", resultsOf(c), 640, 560, [](class App& app) {
              app.pref_CurrentPanelId = "calendar";
              app.pref_CurrentDetailMatchIndex = kSlotMatch;
          }) {}
};

// In a fresh process: the page shown and painted once; prints the time in ms and the peak above
// the memory held before, in KiB.
int measureFirst(Case c, const char* page) {
    Scene scene(c);
    // Ready before: the backdrop's copies, and the fonts at every size (the calendar's fitting of
    // a long text loads sizes that the real texts first need on the page).
    QRV_UI_ScrollView::settleBackdrops();
    pf::Ref<pf::Picture> fonts = pf::Picture::create(40, 20);
    pf::Graphics& g = *fonts->Graphics();
    for (const bool bold : {false, true}) {
        for (int size = 6; size <= 30; ++size) {
            g.setBold(bold);
            g.setTextSize(size);
            g.DrawString("Aa", 0, 15);
        }
    }
    const long before = procStatusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    QElapsedTimer timer;
    timer.start();
    scene.window->switchPanel(page);
    scene.repaint();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%f %ld\n", ms, procStatusKiB("VmHWM:") - before);
    return 0;
}

void firstInFreshProcess(benchmark::State& state, Case c, const char* page) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1("--first"), QString::fromLatin1(kCaseNames[int(c)]),
                 QString::fromLatin1(page)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        state.counters["first_ms"] = -1;
        return;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    state.counters["first_ms"] = figures.value(0).toDouble();
    state.counters["peak_MiB"] = figures.value(1).toDouble() / 1024.0;
}

void Page(benchmark::State& state, Case c, const char* page) {
    Scene scene(c);
    scene.window->switchPanel(page);
    scene.repaint();
    if (c != Case::Real && scene.app->team1OfMatch(kSlotMatch, false).byteSize() < 4000)
        state.SkipWithError("match 25 does not show slot 1A's text");
    for (auto _ : state)
        scene.repaint();
    state.counters["slot_KiB"] = slotKiB(c);
    firstInFreshProcess(state, c, page);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    if (argc == 4 && std::strcmp(argv[1], "--first") == 0) {
        for (int c = 0; c < kCases; ++c)
            if (std::strcmp(argv[2], kCaseNames[c]) == 0)
                return measureFirst(static_cast<Case>(c), argv[3]);
        return 2;
    }
    for (const char* page : {"stage2", "calendar", "matchdetail"}) {
        for (int c = 0; c < kCases; ++c) {
            const std::string name = std::string(page) + "/" + kCaseNames[c];
            benchmark::RegisterBenchmark(name.c_str(), Page, static_cast<Case>(c), page)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
