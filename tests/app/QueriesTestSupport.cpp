/*
 * Writes small results files for the query tests as property-list XML, one element per line, and
 * gives them to a freshly loaded application. Results starts with every TeamsStage2 slot open and
 * the groups' draw as Standing. The chained slot, withoutSlot and match calls change those
 * defaults, and xml() renders the whole file. QueriesTest loads the tournament data in SetUp.
 * useResults or useResultsFile then overwrites "results.xml" and reloads only the results data.
 * Each test leaves the app's result state to its last such call.
 */
#include "tests/app/QueriesTestSupport.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/io/KnownFolder.h"

namespace qtest {

namespace {

// Every element ends its own line, which gives the file its one-element-per-line shape.
void line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

// A dictionary entry: the key element, then its value element on the next line.
void keyed(std::string& out, const std::string& key, const std::string& element) {
    line(out, "<key>" + key + "</key>");
    line(out, element);
}

std::string integer(int v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}

std::string string(const std::string& v) {
    return "<string>" + v + "</string>";
}

void writeMatch(std::string& out, const Match& m) {
    // A set raw text replaces the whole dictionary, so a match can be written as a bare value.
    if (!m.raw.empty()) {
        line(out, m.raw);
        return;
    }
    line(out, "<dict>");
    // Each section is written only when set. Within an event, each unset field is left out.
    if (m.events) {
        line(out, "<key>Events</key>");
        line(out, "<array>");
        for (const Ev& e : *m.events) {
            line(out, "<dict>");
            if (e.type) keyed(out, "Type", string(*e.type));
            if (e.team) keyed(out, "Team", integer(*e.team));
            if (e.minute) keyed(out, "Minute", integer(*e.minute));
            if (e.extra) keyed(out, "MinuteExtra", integer(*e.extra));
            if (e.player) keyed(out, "PlayerID", string(*e.player));
            line(out, "</dict>");
        }
        line(out, "</array>");
    }
    if (m.formations) {
        line(out, "<key>Formations</key>");
        line(out, "<dict>");
        for (const auto& [key, text] : *m.formations)
            keyed(out, key, string(text));
        line(out, "</dict>");
    }
    if (m.summary) {
        line(out, "<key>EventsExtraSummary</key>");
        line(out, "<dict>");
        for (const auto& [code, first, second] : *m.summary) {
            line(out, "<key>" + code + "</key>");
            // For ("G", 2, 1) the entry is either an array holding 2 and 1, or a dictionary with
            // keys "0" and "1".
            if (m.summaryAsArrays) {
                line(out, "<array>");
                line(out, integer(first));
                line(out, integer(second));
                line(out, "</array>");
            } else {
                line(out, "<dict>");
                keyed(out, "0", integer(first));
                keyed(out, "1", integer(second));
                line(out, "</dict>");
            }
        }
        line(out, "</dict>");
    }
    line(out, "</dict>");
}

}  // namespace

// Every placeholder maps to itself, for example "1A" to "1A", which the defaults treat as an open
// slot.
Results::Results() {
    for (const char* p :
         {"1A", "2A", "1B", "2B", "1C", "2C", "1D", "2D", "W25", "W26", "W27", "W28", "W29", "W30"})
        stage2.emplace_back(p, p);
    standing = {{"G_A", {"POL", "GRE", "RUS", "CZE"}},
                {"G_B", {"NED", "DEN", "GER", "POR"}},
                {"G_C", {"ESP", "ITA", "IRL", "CRO"}},
                {"G_D", {"UKR", "SWE", "FRA", "ENG"}}};
}

// The first entry with this placeholder is changed in place; otherwise a new entry goes at the
// end. Returns itself for chaining.
Results& Results::slot(const std::string& placeholder, const std::string& team) {
    for (auto& [key, value] : stage2) {
        if (key == placeholder) {
            value = team;
            return *this;
        }
    }
    stage2.emplace_back(placeholder, team);
    return *this;
}

Results& Results::withoutSlot(const std::string& placeholder) {
    // Removes every entry with this placeholder.
    std::erase_if(stage2, [&](const auto& e) { return e.first == placeholder; });
    return *this;
}

Results& Results::match(int index, Match m) {
    // match(3, m) on an empty list gives indexes 0 to 2 default records, which have no sections
    // and are written as empty dictionaries.
    if (matches.size() <= static_cast<std::size_t>(index)) matches.resize(index + 1);
    matches[index] = std::move(m);
    return *this;
}

// The sections come in a fixed order: TeamsStage2, Standing, an empty Globals, then
// MatchesResults.
std::string Results::xml() const {
    std::string out;
    line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(out,
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
    line(out, "<plist version=\"1.0\">");
    line(out, "<dict>");
    line(out, "<key>TeamsStage2</key>");
    line(out, "<dict>");
    for (const auto& [key, value] : stage2)
        keyed(out, key, string(value));
    line(out, "</dict>");
    line(out, "<key>Standing</key>");
    line(out, "<dict>");
    for (const auto& [group, teams] : standing) {
        line(out, "<key>" + group + "</key>");
        line(out, "<array>");
        for (const std::string& t : teams)
            line(out, string(t));
        line(out, "</array>");
    }
    line(out, "</dict>");
    line(out, "<key>Globals</key>");
    line(out, "<dict/>");
    line(out, "<key>MatchesResults</key>");
    line(out, "<array>");
    for (const Match& m : matches)
        writeMatch(out, m);
    line(out, "</array>");
    line(out, "</dict>");
    line(out, "</plist>");
    return out;
}

std::string fullResultsPath() {
    return std::string(SV_QUERIES_FIXTURES_DIR) + "/FullResults.xml";
}

}  // namespace qtest

// The resources path is set before the App is built and loaded. The ASSERT stops the test when the
// loaded tournament lacks its 31 matches.
void QueriesTest::SetUp() {
    AppTest::SetUp();
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    app = std::make_unique<class App>();
    AppQueriesProbe::load(*app);
    ASSERT_EQ(app->matches->count(), 31);
}

// Both paths are reset so the next test does not inherit this one's folders.
void QueriesTest::TearDown() {
    pf::KnownFolder::setResourcesPath("");
    pf::KnownFolder::setApplicationFolderPath("");
    AppTest::TearDown();
}

void QueriesTest::useResults(const qtest::Results& results) {
    // The app rereads the results only after the file is written.
    apptest::writeFile(file("results.xml"), results.xml());
    AppQueriesProbe::loadResultsData(*app);
}

void QueriesTest::useResultsFile(const std::string& path) {
    apptest::writeFile(file("results.xml"), apptest::readFile(path));
    AppQueriesProbe::loadResultsData(*app);
}

void QueriesTest::fixZone(double hours) {
    // The zone ignores the instant and always answers the same offset.
    pf::Date::setZone([hours](int64_t) { return hours; });
}
