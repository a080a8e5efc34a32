#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/App.h"
#include "platform/core/Variant.h"
#include "platform/gui/Picture.h"
#include "tests/app/AppTestSupport.h"

// What the query tests reach inside the application object.
struct AppQueriesProbe {
    // Start values, data folder, tournament data, language, results and indexes.
    static void load(class App& app) {
        app.setStartValues();
        app.prepareDataFolder();
        app.loadData();
    }
    static void loadResultsData(class App& app) { app.loadResultsData(); }
    static void buildIndexes(class App& app) { app.buildIndexes(); }
    static pf::Variant dataOfMatch(class App& app, int32_t matchIndex, const pf::String& key) {
        return app.dataOfMatch(matchIndex, key);
    }
};

// Small results files for the tests, written one element per line.
namespace qtest {

// One event; a field left unset is not written.
struct Ev {
    std::optional<std::string> type = std::nullopt;
    std::optional<int> team = std::nullopt;
    std::optional<int> minute = std::nullopt;
    std::optional<int> extra = std::nullopt;
    std::optional<std::string> player = std::nullopt;
};

// One element of MatchesResults.
struct Match {
    // Unset: no Events entry.
    std::optional<std::vector<Ev>> events;
    // The Formations entries as written (key, text); unset: no Formations entry.
    std::optional<std::vector<std::pair<std::string, std::string>>> formations;
    // EventsExtraSummary entries (code, first team, second team); unset: no summary.
    std::optional<std::vector<std::tuple<std::string, int, int>>> summary;
    // Summary entries written as arrays of two integers instead of dictionaries.
    bool summaryAsArrays = false;
    // When set, the element is written as this text instead (a bare value).
    std::string raw;
};

// A played match of these events.
inline Match played(std::vector<Ev> events) {
    Match m;
    m.events = std::move(events);
    return m;
}

struct Results {
    // TeamsStage2 entries; by default every slot open.
    std::vector<std::pair<std::string, std::string>> stage2;
    // Standing; by default the draw.
    std::vector<std::pair<std::string, std::vector<std::string>>> standing;
    std::vector<Match> matches;

    Results();
    // Sets one TeamsStage2 entry (added when absent).
    Results& slot(const std::string& placeholder, const std::string& team);
    // Removes one TeamsStage2 entry.
    Results& withoutSlot(const std::string& placeholder);
    // Places a match record at a match index; the matches before it get empty records.
    Results& match(int index, Match m);
    std::string xml() const;
};

// The realistic full-tournament results file of the fixtures folder.
std::string fullResultsPath();

// One picture accessor, for tables of expected pictures.
using Accessor = pf::Ref<pf::Picture> (*)();

// A symbol asked by code and size, and the accessor whose picture it must be (nullptr: nil).
struct SymbolCase {
    const char* code;
    const char* size;
    Accessor expected;
};

// A case's test name: the code and the size ("GA_S"; "none" for an empty text, other characters
// than letters and digits as "_").
inline std::string symbolCaseName(const ::testing::TestParamInfo<SymbolCase>& info) {
    auto part = [](const char* text) {
        std::string out = *text ? text : "none";
        for (char& c : out)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return out;
    };
    return part(info.param.code) + "_" + part(info.param.size);
}

inline void expectSymbol(const pf::Ref<pf::Picture>& symbol, const SymbolCase& c) {
    if (!c.expected) {
        EXPECT_FALSE(symbol) << c.code << " " << c.size;
        return;
    }
    ASSERT_TRUE(symbol) << c.code << " " << c.size;
    EXPECT_EQ(symbol, c.expected()) << c.code << " " << c.size;
}

}  // namespace qtest

// An application object with the tournament data, the English language and the default results
// loaded (and the pictures of the build in its resources folder).
class QueriesTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the results as "results.xml" and loads them.
    void useResults(const qtest::Results& results);
    void useResultsFile(const std::string& path);

    // A fixed machine zone (hours) for every instant.
    static void fixZone(double hours);
};
