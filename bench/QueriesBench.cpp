// Every query one full refresh of the screens asks, over a whole tournament's results: all 31
// matches (teams, flags, kick-offs, venues, stages, scores, scorers, events, statistics, line-ups)
// and the sixteen teams' group rows. The "frame_%" counter is the share of one frame at 60 Hz
// (16.7 ms) in percent.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "platform/io/KnownFolder.h"

// Loads in a fixed order: start values, then the data folder, then the data itself. buildIndexes
// is kept apart so one benchmark can time it on an app that is already loaded.
struct AppQueriesProbe {
    static void load(class App& app) {
        app.setStartValues();
        app.prepareDataFolder();
        app.loadData();
    }
    static void buildIndexes(class App& app) { app.buildIndexes(); }
};

namespace {

namespace fs = std::filesystem;

// With 1/60 s as the frame, a mean of 5 ms an iteration reports frame_% = 100 × 0.005 / 0.01667 ≈
// 30.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Keeps every answer alive as far as the optimiser can tell.
struct Sink {
    std::size_t n = 0;
    // Only the size of a string counts, not its content.
    void add(const pf::String& s) { n += s.byteSize(); }
    // A picture counts 1 when it exists and 0 when the reference is empty.
    void add(const pf::Ref<pf::Picture>& p) { n += p ? 1 : 0; }
    // A negative value wraps when cast to size_t; the sum still depends on it, which is all the
    // sink needs.
    void add(int32_t v) { n += static_cast<std::size_t>(v); }
};

// A data folder holding the full results, and the application object loaded from it.
class Tournament {
public:
    Tournament() {
        // mkdtemp rewrites the six X's of the buffer in place, so on success `pattern` holds the
        // folder it created.
        std::string pattern = (fs::temp_directory_path() / "sv-queries-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        fs::create_directories(folder_ + "/StadixVantora");
        fs::copy_file(SV_FULL_RESULTS, folder_ + "/StadixVantora/results.xml");
        // Both paths are set before the App is built and loaded, so loading sees this folder and
        // these resources.
        pf::KnownFolder::setApplicationDataPath(folder_);
        pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
        app = std::make_unique<class App>();
        AppQueriesProbe::load(*app);
        // The machine's zone of a summer evening in the venues.
        pf::Date::setZone([](int64_t) { return 2.0; });
    }
    // Tears down in reverse: the App goes first while the paths still point at the folder, then
    // the global paths and zone are cleared, and the folder is removed last.
    ~Tournament() {
        app.reset();
        pf::KnownFolder::setApplicationDataPath("");
        pf::KnownFolder::setResourcesPath("");
        pf::Date::setZone({});
        fs::remove_all(folder_);
    }
    std::unique_ptr<class App> app;

private:
    std::string folder_;
};

// A function-local static that main resets itself, so the App is destroyed while main's
// QApplication still exists rather than after main returns.
std::unique_ptr<Tournament>& tournamentHolder() {
    static std::unique_ptr<Tournament> t;
    return t;
}

// Built on first use. Each benchmark calls this before measure, so the load is never inside a
// timed loop, and it only happens if some benchmark runs.
Tournament& tournament() {
    if (!tournamentHolder()) tournamentHolder() = std::make_unique<Tournament>();
    return *tournamentHolder();
}

// Runs `body` once per iteration and reports its mean time as a share of one 60 Hz frame.
template <class Body>
void measure(benchmark::State& state, Body body) {
    // The whole loop is timed here and divided by state.iterations() once the loop is done, so the
    // counter is the mean wall time of one body call.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["frame_%"] = 100.0 * perIteration / kFrameSeconds;
}

// Calendar row, bracket box and detail header of a match.
void matchHeader(class App& app, int32_t i, Sink& sink) {
    // Sides 1 and 2 of the match. The `true` form of teamOfMatch yields the key that the flag
    // lookups below are given.
    for (int32_t side : {1, 2}) {
        sink.add(app.teamOfMatch(i, side, false));
        const pf::String code = app.teamOfMatch(i, side, true);
        for (const char* size : {"S", "M", "L"})
            sink.add(app.flagOfTeam(code, size));
        sink.add(app.stringResultsOfMatch(i, side, false));
    }
    // Whether the date is shifted to the local zone follows the app's own preference, as the
    // screens do.
    const pf::Variant date = app.dateOfMatch(i, false, app.pref_ConvertMatchDateToLocalTimezone);
    sink.add(date.DateValue().Day());
    sink.add(app.cityOfMatch(i));
    sink.add(app.stadiumOfMatch(i));
    // Only the `true` form is passed to colorOfStage; the `false` form is just fed to the sink.
    const pf::String stage = app.stageOfMatch(i, true);
    sink.add(app.stageOfMatch(i, false));
    sink.add(app.stageLetterOfMatch(i));
    sink.add(static_cast<int32_t>(app.colorOfStage(stage).value()));
    for (const pf::String& s : app.stringArrayResultsOfMatch(i, false))
        sink.add(s);
}

// The four panels of the detail page of a match.
void matchDetail(class App& app, int32_t i, Sink& sink) {
    // The two team keys are fetched once and reused by the coach and line-up lookups below.
    const pf::String code1 = app.team1OfMatch(i, true);
    const pf::String code2 = app.team2OfMatch(i, true);
    // Scorers and coaches.
    for (const pf::String& s : app.stringArrayResultsOfMatch(i, true))
        sink.add(s);
    sink.add(app.playerOfTeam(code1, "CO", false, true));
    sink.add(app.playerOfTeam(code2, "CO", false, true));
    // Events.
    if (pf::Ref<plistDict> events = app.eventsOfMatch(i)) {
        for (int32_t e = 0; e < events->count(); ++e) {
            pf::Ref<plistDict> event = events->index(e);
            if (!event) continue;
            const pf::String type = event->GetString("Type");
            const int32_t team = event->GetInteger("Team");
            sink.add(app.symbolForEventType(type, "S"));
            sink.add(app.symbolForEventType(type, "M"));
            // An event with team 0 has no side, so it shows only a text looked up by its type:
            // type "YRC" reads "kEventTxt_YRC".
            if (team == 0) {
                sink.add(app.getLocalizedString("kEventTxt_" + type));
                continue;
            }
            // Otherwise Team is the side number, 1 or 2, as teamOfMatch takes it.
            const pf::String code = app.teamOfMatch(i, team, true);
            sink.add(app.flagOfTeam(code, "S"));
            sink.add(app.flagOfTeam(code, "M"));
            sink.add(app.playerOfTeam(code, event->GetString("PlayerID"), true, true));
            sink.add(pf::Str(event->GetInteger("Minute")));
        }
    }
    // Statistics.
    const App::MatchStatistics stats = app.statsOfMatch(i);
    // For each statistic: its localized label, its two symbols, and the integer stored under
    // "team1_v1".
    for (int32_t k = 0; k < stats.Count(); ++k) {
        sink.add(app.getLocalizedString(stats.Key(k)));
        sink.add(app.symbolForStatType(stats.Key(k), "S"));
        sink.add(app.symbolForStatType(stats.Key(k), "M"));
        sink.add(stats.ValueAt(k).Value(pf::Variant("team1_v1")).IntegerValue());
    }
    // Line-ups.
    const App::LineUps lineUps = app.formationsOfMatch(i);
    // Line-ups are drawn only when the first side's list is there.
    if (lineUps.Value(0)) {
        for (int32_t side = 0; side < 2; ++side) {
            // Side 0 belongs to team 1's key and side 1 to team 2's.
            const pf::String& code = side == 0 ? code1 : code2;
            for (const pf::String& key : *lineUps.Value(side)) {
                sink.add(app.playerOfTeam(code, key, false, true));
                const pf::String role = app.playerRoleOfTeam(code, key);
                sink.add(app.symbolForPlayerType(role, "S"));
                sink.add(app.symbolForPlayerType(role, "M"));
            }
        }
    }
}

// The group tables: four rows a group, in the standing's order.
void groupTables(class App& app, Sink& sink) {
    // Four groups of four positions make the sixteen team rows.
    for (const char* group : {"G_A", "G_B", "G_C", "G_D"}) {
        sink.add(static_cast<int32_t>(app.colorOfStage(group).value()));
        for (int32_t position = 1; position <= 4; ++position) {
            // As in matchHeader, the key from the `true, true` form is what the flag and stats
            // lookups take.
            const pf::String code = app.teamOfGroup(group, position, true, true);
            sink.add(app.teamOfGroup(group, position, true, false));
            for (const char* size : {"S", "M", "L"})
                sink.add(app.flagOfTeam(code, size));
            const pf::Dictionary stats = app.groupStatsOfTeam(code);
            for (int32_t k = 0; k < stats.Count(); ++k)
                sink.add(stats.ValueAt(k).IntegerValue());
        }
    }
}

// Walks both sorted match indexes and reads each item's position before sorting. Both indexes must
// be built before this runs.
void calendarOrder(class App& app, Sink& sink) {
    for (QRV_ComparableItemsSorter* index : {app.byDateIndex.get(), app.byStageIndex.get()})
        for (int32_t k = 0; k < index->getItemCount(); ++k)
            sink.add(index->getItem(k)->preSortingIndex);
}

// Everything one refresh asks, in one timed body: the calendar order, header and detail of each of
// the 31 matches, then the group tables.
void BM_FullRefresh(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        calendarOrder(app, sink);
        // Matches are indexed 0 to 30.
        for (int32_t i = 0; i < 31; ++i) {
            matchHeader(app, i, sink);
            matchDetail(app, i, sink);
        }
        groupTables(app, sink);
    });
    // Marks the total as used once the loop is over, so none of the queries can be optimised away.
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

// The parts of BM_FullRefresh timed one at a time, to show which share of a refresh each takes.
void BM_MatchHeaders(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        for (int32_t i = 0; i < 31; ++i)
            matchHeader(app, i, sink);
    });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_MatchHeaders)->Unit(benchmark::kMicrosecond);

void BM_MatchDetails(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        for (int32_t i = 0; i < 31; ++i)
            matchDetail(app, i, sink);
    });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_MatchDetails)->Unit(benchmark::kMicrosecond);

void BM_GroupTables(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] { groupTables(app, sink); });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_GroupTables)->Unit(benchmark::kMicrosecond);

// One query family at a time, over all 31 matches.
void BM_Scores(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        for (int32_t i = 0; i < 31; ++i)
            for (const pf::String& s : app.stringArrayResultsOfMatch(i, false))
                sink.add(s);
    });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_Scores)->Unit(benchmark::kMicrosecond);

void BM_Scorers(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        for (int32_t i = 0; i < 31; ++i)
            for (const pf::String& s : app.stringArrayResultsOfMatch(i, true))
                sink.add(s);
    });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_Scorers)->Unit(benchmark::kMicrosecond);

void BM_Statistics(benchmark::State& state) {
    class App& app = *tournament().app;
    Sink sink;
    measure(state, [&] {
        for (int32_t i = 0; i < 31; ++i)
            sink.add(app.statsOfMatch(i).Count());
    });
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMicrosecond);

// Once at start-up: both match indexes.
void BM_BuildIndexes(benchmark::State& state) {
    class App& app = *tournament().app;
    // Rebuilds the indexes on the shared app each iteration; later benchmarks read the indexes as
    // last rebuilt here.
    measure(state, [&] { AppQueriesProbe::buildIndexes(app); });
    benchmark::DoNotOptimize(app.byDateIndex->getItemCount());
}
BENCHMARK(BM_BuildIndexes)->Unit(benchmark::kMicrosecond);

// One call of a single query.
struct OneQuery {
    // Becomes the suffix of the benchmark's name, "BM_One/<name>".
    const char* name;
    // The lambdas in the table capture nothing, so each converts to this plain function pointer.
    void (*call)(class App& app, Sink& sink);
};
// Each entry asks about match 28, which must lie in 0 to 30, or about fixed team codes from the
// results.
const OneQuery kOneQueries[] = {
    {"teamOfMatch", [](class App& a, Sink& s) { s.add(a.teamOfMatch(28, 1, false)); }},
    {"dateOfMatch",
     [](class App& a, Sink& s) { s.add(a.dateOfMatch(28, false, true).DateValue().Day()); }},
    {"stageOfMatch", [](class App& a, Sink& s) { s.add(a.stageOfMatch(28, false)); }},
    {"flagOfTeam", [](class App& a, Sink& s) { s.add(a.flagOfTeam("UKR", "M")); }},
    {"playerOfTeam", [](class App& a, Sink& s) { s.add(a.playerOfTeam("CZE", "9", true, true)); }},
    {"playerRoleOfTeam", [](class App& a, Sink& s) { s.add(a.playerRoleOfTeam("CZE", "9")); }},
    {"symbolForEventType", [](class App& a, Sink& s) { s.add(a.symbolForEventType("YRC", "S")); }},
    {"stringResultsOfMatch",
     [](class App& a, Sink& s) { s.add(a.stringResultsOfMatch(28, 1, false)); }},
    {"statsOfMatch", [](class App& a, Sink& s) { s.add(a.statsOfMatch(28).Count()); }},
    {"formationsOfMatch", [](class App& a, Sink& s) { s.add(a.formationsOfMatch(28).Count()); }},
    {"groupStatsOfTeam", [](class App& a, Sink& s) { s.add(a.groupStatsOfTeam("CZE").Count()); }},
};

// Registered at run time, one benchmark for each table entry. These loops are not wrapped in
// measure, so they carry no frame_% counter and report in nanoseconds.
void registerOneQueries() {
    for (const OneQuery& q : kOneQueries) {
        benchmark::RegisterBenchmark((std::string("BM_One/") + q.name).c_str(),
                                     [call = q.call](benchmark::State& state) {
                                         class App& app = *tournament().app;
                                         Sink sink;
                                         for (auto _ : state)
                                             call(app, sink);
                                         benchmark::DoNotOptimize(sink.n);
                                     })
            ->Unit(benchmark::kNanosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any value already set; offscreen lets the toolkit start without a
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The toolkit object must exist before any benchmark builds the App or draws a picture.
    QApplication toolkit(argc, argv);
    // Registered before Initialize, so command-line filters apply to these benchmarks as well.
    registerOneQueries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The App is destroyed here, before `toolkit` goes out of scope at return.
    tournamentHolder().reset();
    return 0;
}
