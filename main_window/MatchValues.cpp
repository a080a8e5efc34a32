/*
 * Reads every shown value of one match from the application object in one pass, then copies them
 * into three cell kinds. fillShared sets the fields that all three cells name alike. fillDated
 * adds the date, the stage mark and the medium flags for the bracket box and the detail header.
 * The calendar row gets the medium flags under its own names, and its mark depends on the
 * grouping.
 */
#include "main_window/MatchValues.h"

#include "app/App.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/Stage2Cell.h"

namespace {

// The flag sizes the queries know.
struct FlagSizes {
    const char* small = "S";
    const char* medium = "M";
    const char* large = "L";
};
// The size letters passed to flagOfTeam; each team gets all three sizes.
constexpr FlagSizes kFlagSizes;

// The values every one of the three cells shows by the same name.
template <class Cell>
void fillShared(const MatchValues& m, Cell& cell) {
    cell.stageColor = m.stageColor;
    cell.time = m.kickOff.shortTime;
    cell.team1 = m.team1;
    cell.team2 = m.team2;
    cell.result1 = m.result1;
    cell.result2 = m.result2;
    cell.city = m.city;
    cell.stadium = m.stadium;
    cell.flag1_S = m.flag1_S;
    cell.flag1_L = m.flag1_L;
    cell.flag2_S = m.flag2_S;
    cell.flag2_L = m.flag2_L;
}

// The bracket's box and the detail header: a date, the stage's mark and medium flags by their
// own names.
template <class Cell>
void fillDated(const MatchValues& m, Cell& cell, const pf::String& date) {
    fillShared(m, cell);
    cell.date = date;
    cell.stage_or_date = m.stageLetter;
    cell.flag1_M = m.flag1_M;
    cell.flag2_M = m.flag2_M;
}

}  // namespace

MatchValues MatchValues::of(class App& app, int32_t i) {
    MatchValues m;
    // A match without a kick-off shows neither day nor time.
    m.kickOff = KickOff::of(app, i);
    m.stageColor = app.colorOfStage(app.stageOfMatch(i, true));
    m.team1 = app.team1OfMatch(i, false);
    m.team2 = app.team2OfMatch(i, false);
    m.stageLetter = app.stageLetterOfMatch(i);
    // A results array shorter than two leaves the missing sides empty: one entry fills only
    // result1, and none leaves both empty.
    const pf::Array<pf::String> results = app.stringArrayResultsOfMatch(i, false);
    m.result1 = results.Count() > 0 ? results(0) : pf::String();
    m.result2 = results.Count() > 1 ? results(1) : pf::String();
    m.city = app.cityOfMatch(i);
    m.stadium = app.stadiumOfMatch(i);
    // The codes key the flag lookups below, so they are read before them.
    m.code1 = app.team1OfMatch(i, true);
    m.code2 = app.team2OfMatch(i, true);
    m.flag1_S = app.flagOfTeam(m.code1, kFlagSizes.small);
    m.flag1_M = app.flagOfTeam(m.code1, kFlagSizes.medium);
    m.flag1_L = app.flagOfTeam(m.code1, kFlagSizes.large);
    m.flag2_S = app.flagOfTeam(m.code2, kFlagSizes.small);
    m.flag2_M = app.flagOfTeam(m.code2, kFlagSizes.medium);
    m.flag2_L = app.flagOfTeam(m.code2, kFlagSizes.large);
    return m;
}

void MatchValues::fill(MatchRowCell& row, bool byDay) const {
    fillShared(*this, row);
    // For example, a match on the 8th of June grouped by stage shows "6/8".
    row.stage_or_date = byDay ? stageLetter : kickOff.monthDay;
    row.flag1 = flag1_M;
    row.flag2 = flag2_M;
}

void MatchValues::fill(Stage2Cell& box) const {
    // The box and the header differ only in their date text; the box also takes the teams' codes.
    fillDated(*this, box, kickOff.shortDate);
    box.code1 = code1;
    box.code2 = code2;
}

void MatchValues::fill(MatchDetailHeader& header) const {
    fillDated(*this, header, kickOff.longDate);
}
