// The application object: the queries the screens ask about what happened in the matches: scores
// and scorers, group statistics, line-ups, events and statistics.
#include "app/App.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "plist/QRV_Utils.h"

namespace {

// Statistic keys in display order, and their positions.
constexpr const char* kStatKeys[] = {
    "kStatGoals",       "kStatPenalty",        "kStatPenaltyStage",  "kStatAutoGoals",
    "kStatShots",       "kStatCornersKiks",    "kStatFreeKiks",      "kStatChanges",
    "kStatOffSides",    "kStatFoulsCommitted", "kStatFoulsSuffered", "kStatYellows",
    "kStatYellowsReds", "kStatReds",           "kStatPossession",
};
constexpr int kStatCount = static_cast<int>(std::size(kStatKeys));
enum class StatPosition {
    Goals,
    Penalty,
    PenaltyStage,
    AutoGoals,
    Shots,
    CornersKiks,
    FreeKiks,
    Changes,
    OffSides,
    FoulsCommitted,
    FoulsSuffered,
    Yellows,
    YellowsReds,
    Reds,
    Possession,
};
// The keys of a statistic record.
struct StatRecordKeys {
    const char* team1 = "team1_v1";
    const char* team2 = "team2_v1";
    const char* team1Second = "team1_v2";
    const char* team2Second = "team2_v2";
};
constexpr StatRecordKeys kStatRecord;

// Summary entries and the statistics they feed (shots are built from "SI" and "SO").
struct SummaryStat {
    const char* code;
    StatPosition position;
};
constexpr SummaryStat kSummaryStats[] = {
    {"CK", StatPosition::CornersKiks},    {"FK", StatPosition::FreeKiks},
    {"FC", StatPosition::FoulsCommitted}, {"FS", StatPosition::FoulsSuffered},
    {"OS", StatPosition::OffSides},
};
struct ShotsAndPossession {
    const char* shotsOn = "SI";
    const char* shotsOff = "SO";
    const char* possession = "PO";
};
constexpr ShotsAndPossession kSummaryOther;

// Keys of the group statistics, in the order of the answer.
struct GroupStatKeys {
    const char* played = "MP";
    const char* won = "MW";
    const char* drawn = "MD";
    const char* lost = "ML";
    const char* goalsFor = "GF";
    const char* goalsAgainst = "GA";
    const char* points = "PT";
};
constexpr GroupStatKeys kGroupStat;

// Minutes shown in scorer lines.
struct MinuteRange {
    int32_t first = 1;
    int32_t last = 120;
};
constexpr MinuteRange kMinutes;

// The sum is taken in 64 bits, so the addition itself cannot overflow, and pf::clampToInt32 brings
// it back to int32; every counter in this file grows through this helper.
int32_t addSaturated(int32_t a, int32_t b) {
    return pf::clampToInt32(static_cast<int64_t>(a) + b);
}

// Minutes outside 1 to 120 give an empty text. For example, minute 45 with extra 2 gives "45'+2",
// minute 90 with extra 0 gives "90'", and minute 0 gives "". The scorer line then still holds the
// name and a space.
pf::String minuteText(int32_t minute, int32_t extra) {
    if (minute < kMinutes.first || minute > kMinutes.last) return pf::String();
    if (extra == 0) return pf::Str(minute) + "'";
    return pf::Str(minute) + "'+" + pf::Str(extra);
}

// "1.04" to "1(4)": the first ".0", then the first remaining ".", become "(", and ")" follows.
pf::String displayScore(const pf::String& score) {
    // A score without a dot (InStr giving 0) has no shoot-out part and stays as it is. "1.04"
    // becomes "1(4" and then "1(4)". "2.12" has no ".0", so its dot alone turns into "2(12" and
    // then "2(12)".
    if (pf::InStr(score, ".") == 0) return score;
    pf::String shown = pf::Replace(score, ".0", "(");
    shown = pf::Replace(shown, ".", "(");
    return shown + ")";
}

// Builds a record with one value per side under the "_v1" keys.
pf::Dictionary statRecord(int32_t team1, int32_t team2) {
    pf::Dictionary record;
    record.setValue(pf::Variant(kStatRecord.team1), pf::Variant(team1));
    record.setValue(pf::Variant(kStatRecord.team2), pf::Variant(team2));
    return record;
}

// Adds a second pair under the "_v2" keys: scored penalties, scored shoot-out kicks, or shots on
// target, depending on the caller.
pf::Dictionary statRecord(int32_t team1, int32_t team2, int32_t team1Second, int32_t team2Second) {
    pf::Dictionary record = statRecord(team1, team2);
    record.setValue(pf::Variant(kStatRecord.team1Second), pf::Variant(team1Second));
    record.setValue(pf::Variant(kStatRecord.team2Second), pf::Variant(team2Second));
    return record;
}

}  // namespace

// ---- Scores and scorers ------------------------------------------------------------------------

pf::Array<pf::String> App::scoreStringArrayResultsOfMatch(int32_t matchIndex, bool scorers) {
    // Both answers start empty. A match with no events or no event list returns two empty strings,
    // which groupStatsOfTeam reads as not played.
    pf::Array<pf::String> answer{pf::String(), pf::String()};
    pf::Ref<plistDict> events = eventsOfMatch(matchIndex);
    if (!events || events->count() == 0) return answer;
    int32_t goals[2] = {0, 0};
    int32_t shootOutGoals[2] = {0, 0};
    pf::String lines[2];
    const pf::String& eol = pf::EndOfLine();
    for (int32_t e = 0; e < events->count(); ++e) {
        pf::Ref<plistDict> event = events->index(e);
        if (!event) continue;
        // Events without a team (0) are skipped. Team 1 is side 0, and any other team number
        // counts as side 1.
        const int32_t team = event->integerIfAny("Team");
        if (team == 0) continue;
        const int side = team == 1 ? 0 : 1;
        const pf::String type = event->textIfAny("Type");
        const bool ownGoal = type == "GA";
        const bool goal = ownGoal || type == "GS" || type == "GP";
        const bool kickScored = type == "GPPS";
        const bool kickMissed = type == "PKPS";
        // Only goals and shoot-out kicks matter here; every other event type is skipped before
        // anything is counted.
        if (!goal && !kickScored && !kickMissed) continue;
        // An own goal counts for the other side; its line names the player of the event's team.
        const int counted = ownGoal ? 1 - side : side;
        // A goal goes to the counted side. Shoot-out kicks stay with the kicker's side, since an
        // own goal cannot be one.
        if (goal) goals[counted] = addSaturated(goals[counted], 1);
        if (kickScored) shootOutGoals[side] = addSaturated(shootOutGoals[side], 1);
        if (!scorers) continue;
        // The name is looked up among the players of the event's own team, even when the line
        // lands on the other side.
        const pf::String name = playerOfTeam(teamOfMatch(matchIndex, team, true),
                                             event->textIfAny("PlayerID"), false, false);
        if (goal) {
            const pf::String minute =
                minuteText(event->integerIfAny("Minute"), event->integerIfAny("MinuteExtra"));
            // Side 0 writes "name minute" and side 1 writes "minute name", so the two columns
            // mirror each other. Each entry ends with the platform's end of line.
            lines[counted] += (counted == 0 ? name + " " + minute : minute + " " + name) + eol;
        } else {
            // A scored shoot-out kick is marked "o" and a missed one "x". The line goes to the
            // kicker's side, with the same mirroring as goal lines.
            const char* mark = kickScored ? "o" : "x";
            lines[side] += (side == 0 ? name + " " + mark : mark + (" " + name)) + eol;
        }
    }
    // With scorers asked for, only the lines are answered and the counted goals are dropped.
    if (scorers) {
        answer(0) = lines[0];
        answer(1) = lines[1];
        return answer;
    }
    // Each score is the goal count, then "." and the shoot-out goals in two digits when there are
    // any. One goal with four kicks scored gives "1.04". A side that scored no kicks gets no
    // suffix at all.
    for (int s = 0; s < 2; ++s) {
        answer(s) = pf::Str(goals[s]);
        if (shootOutGoals[s] > 0) answer(s) += "." + pf::Format(shootOutGoals[s], "00");
    }
    return answer;
}

// Only score texts are turned into the "1(4)" display form; scorer lines pass through unchanged.
pf::Array<pf::String> App::stringArrayResultsOfMatch(int32_t matchIndex, bool scorers) {
    pf::Array<pf::String> texts = scoreStringArrayResultsOfMatch(matchIndex, scorers);
    if (scorers) return texts;
    for (pf::String& text : texts)
        text = displayScore(text);
    return texts;
}

pf::String App::stringResultsOfMatch(int32_t matchIndex, int32_t side, bool scorers) {
    // Side 1 or 2 selects answer 0 or 1; any other side gives an empty string without reading the
    // events.
    if (side != 1 && side != 2) return pf::String();
    return stringArrayResultsOfMatch(matchIndex, scorers)(side - 1);
}

// ---- Group statistics --------------------------------------------------------------------------

pf::Dictionary App::groupStatsOfTeam(const pf::String& teamCode) {
    int32_t played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    const int32_t last = lastGroupMatchIndex();
    // Runs over group matches 0 to lastGroupMatchIndex inclusive. Matches where the team is
    // neither first nor second are skipped.
    for (int32_t i = 0; i <= last; ++i) {
        const bool first = team1OfMatch(i, true) == teamCode;
        if (!first && team2OfMatch(i, true) != teamCode) continue;
        const pf::Array<pf::String> scores = scoreStringArrayResultsOfMatch(i, false);
        // An empty score means the match has no events yet, so it counts as not played.
        if (scores(0).isEmpty() || scores(1).isEmpty()) continue;
        // Val reads the raw score text, so a shoot-out breaks a tie: "1.04" against "1" gives 1.04
        // > 1, a win. Floor then keeps only the 1 goal for the goal totals.
        const double own = pf::Val(first ? scores(0) : scores(1));
        const double other = pf::Val(first ? scores(1) : scores(0));
        ++played;
        if (own > other) ++won;
        if (own == other) ++drawn;
        if (own < other) ++lost;
        goalsFor = addSaturated(goalsFor, pf::toInt32(pf::Floor(own)));
        goalsAgainst = addSaturated(goalsAgainst, pf::toInt32(pf::Floor(other)));
    }
    // Points are 3 per win plus 1 per draw, as (won + won) + (won + drawn). For example, 2 wins
    // and 1 draw give 4 + 3 = 7.
    const int32_t points = addSaturated(addSaturated(won, won), addSaturated(won, drawn));
    pf::Dictionary stats;
    stats.setValue(pf::Variant(kGroupStat.played), pf::Variant(played));
    stats.setValue(pf::Variant(kGroupStat.won), pf::Variant(won));
    stats.setValue(pf::Variant(kGroupStat.drawn), pf::Variant(drawn));
    stats.setValue(pf::Variant(kGroupStat.lost), pf::Variant(lost));
    stats.setValue(pf::Variant(kGroupStat.goalsFor), pf::Variant(goalsFor));
    stats.setValue(pf::Variant(kGroupStat.goalsAgainst), pf::Variant(goalsAgainst));
    stats.setValue(pf::Variant(kGroupStat.points), pf::Variant(points));
    return stats;
}

// ---- Line-ups ----------------------------------------------------------------------------------

namespace {

// Both line-up texts of a match, entities decoded; empty when the results hold none.
struct LineUpTexts {
    pf::String side[2];
};

// An index out of range, a missing element or a missing "Formations" child all give two empty
// texts. The sides are read under the keys "0" and "1".
LineUpTexts lineUpTextsOf(plistDict& results, int32_t matchIndex) {
    LineUpTexts texts;
    if (matchIndex < 0 || matchIndex >= results.count()) return texts;
    pf::Ref<plistDict> element = results.index(matchIndex);
    pf::Ref<plistDict> formations = element ? element->childIfAny("Formations") : nullptr;
    if (!formations) return texts;
    for (int side = 0; side < 2; ++side)
        texts.side[side] = formations->textIfAny(pf::Str(side));
    return texts;
}

// The entries of a line-up text cut at every comma, empty pieces included.
int64_t entryCount(std::string_view text) {
    // Counts commas plus one. An empty text therefore counts as one entry and "a,,b" as three.
    return static_cast<int64_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// The number of positions of usable line-ups: both of one length, two entries or more; else 0.
int32_t lineUpLength(const LineUpTexts& texts) {
    // Because an empty text counts as one entry, the n >= 2 test rejects a missing line-up.
    // "a,b,c" against "d,e,f" gives 3, while "a,b" against "c" gives 0.
    const int64_t n = entryCount(texts.side[0].view());
    return n == entryCount(texts.side[1].view()) && n >= 2 ? pf::clampToInt32(n) : 0;
}

// Entries first to first + count - 1 of a line-up text.
pf::Array<pf::String> entriesOf(std::string_view text, int32_t first, int32_t count) {
    // Skips the first `first` commas; a text with fewer commas gives no entries. It then takes up
    // to `count` pieces and stops after the last piece, where find gives npos and substr keeps the
    // rest of the text. For example, "a,b,c" with first 1 and count 5 gives "b" and "c".
    pf::Array<pf::String> entries;
    std::size_t at = 0;
    for (int32_t k = 0; k < first; ++k) {
        at = text.find(',', at);
        if (at == std::string_view::npos) return entries;
        ++at;
    }
    for (int32_t k = 0; k < count; ++k) {
        const std::size_t end = text.find(',', at);
        entries.Append(pf::String(text.substr(at, end - at)));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return entries;
}

}  // namespace

App::LineUps App::formationsOfMatch(int32_t matchIndex) {
    // INT32_MAX asks for everything; formationRangeOfMatch cuts it down to the line-up length.
    return formationRangeOfMatch(matchIndex, 0, INT32_MAX);
}

int32_t App::formationLengthOfMatch(int32_t matchIndex) {
    return lineUpLength(lineUpTextsOf(*matchesResults, matchIndex));
}

App::LineUps App::formationRangeOfMatch(int32_t matchIndex, int32_t first, int32_t count) {
    const LineUpTexts texts = lineUpTextsOf(*matchesResults, matchIndex);
    const int32_t length = lineUpLength(texts);
    // The end is worked out in 64 bits, so first + count cannot overflow, and a negative count
    // acts as 0. With first -2, count 5 and length 11, from is 0 and to is 3, so entries 0 to 2
    // are answered.
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(int64_t{first} + std::max(count, 0), length);
    LineUps answer;
    for (int side = 0; side < 2; ++side) {
        // No usable line-up gives nullopt for both sides. Usable line-ups with an empty range give
        // empty arrays, so callers can tell the two cases apart.
        if (length == 0)
            answer.setValue(side, std::nullopt);
        else if (to <= from)
            answer.setValue(side, pf::Array<pf::String>());
        else
            answer.setValue(side, entriesOf(texts.side[side].view(), static_cast<int32_t>(from),
                                            static_cast<int32_t>(to - from)));
    }
    return answer;
}

// ---- Events ------------------------------------------------------------------------------------

pf::Ref<plistDict> App::eventsOfMatch(int32_t matchIndex) {
    // A negative or too large index gives nullptr. A match present without events gets an empty
    // node instead, so callers can count it.
    if (matchIndex < 0 || matchIndex >= matchesResults->count()) return nullptr;
    pf::Ref<plistDict> element = matchesResults->index(matchIndex);
    pf::Ref<plistDict> events = element ? element->childIfAny("Events") : nullptr;
    // Listed without events: an empty node of its own, the tree untouched.
    return events ? events : emptyNode(true);
}

// ---- Match statistics --------------------------------------------------------------------------

namespace {

// The statistics by display position, so that the answer is in display order as it is built.
class GatheredStats {
public:
    // A second put at the same position replaces the first. The event and summary gatherers fill
    // different positions, so neither overwrites the other.
    void put(StatPosition position, pf::Dictionary record) {
        gathered_[static_cast<int>(position)] = std::move(record);
    }
    // Positions never put are left out. The rest go in the order of kStatKeys, which matches
    // StatPosition.
    App::MatchStatistics answer() {
        App::MatchStatistics result;
        for (int k = 0; k < kStatCount; ++k)
            if (gathered_[k]) result.setValue(kStatKeys[k], std::move(*gathered_[k]));
        return result;
    }

private:
    // Indexed by StatPosition, which is why the enum must list its entries in the same order as
    // kStatKeys.
    std::optional<pf::Dictionary> gathered_[kStatCount];
};

// What a match's events count for one side.
struct EventCounters {
    int32_t goals = 0, penalties = 0, penaltiesScored = 0, kicks = 0, kicksScored = 0, ownGoals = 0,
            substitutions = 0, yellows = 0, yellowReds = 0, reds = 0;
};

void addOne(int32_t& counter) {
    counter = addSaturated(counter, 1);
}

// One event of a side's team, counted for it and (an own goal) for the other side.
void countEvent(const pf::String& type, EventCounters& own, EventCounters& other) {
    if (type == "GS") {
        addOne(own.goals);
    } else if (type == "GP") {
        addOne(own.goals);
        addOne(own.penalties);
        addOne(own.penaltiesScored);
    } else if (type == "PK") {
        addOne(own.penalties);
    } else if (type == "GA") {
        addOne(own.ownGoals);
        addOne(other.goals);
    } else if (type == "GPPS") {
        addOne(own.kicks);
        addOne(own.kicksScored);
    } else if (type == "PKPS") {
        addOne(own.kicks);
    } else if (type == "YC") {
        addOne(own.yellows);
    } else if (type == "YRC") {
        addOne(own.yellowReds);
    } else if (type == "RC") {
        addOne(own.reds);
    } else if (type == "IN") {
        addOne(own.substitutions);
    }
}

// The statistics counted from the events.
void gatherEventStats(plistDict& events, GatheredStats& gathered) {
    // Uses the same side mapping as the scores: team 1 is index 0 and any other non-zero team is
    // index 1.
    EventCounters team[2];
    const int32_t count = events.count();
    for (int32_t e = 0; e < count; ++e) {
        pf::Ref<plistDict> event = events.index(e);
        if (!event) continue;
        const int32_t t = event->integerIfAny("Team");
        if (t == 0) continue;
        countEvent(event->textIfAny("Type"), team[t == 1 ? 0 : 1], team[t == 1 ? 1 : 0]);
    }
    const EventCounters& a = team[0];
    const EventCounters& b = team[1];
    // Only the event-based positions are filled here: goals, penalties, the shoot-out, own goals,
    // changes and cards.
    gathered.put(StatPosition::Goals, statRecord(a.goals, b.goals));
    gathered.put(StatPosition::Penalty,
                 statRecord(a.penalties, b.penalties, a.penaltiesScored, b.penaltiesScored));
    gathered.put(StatPosition::PenaltyStage,
                 statRecord(a.kicks, b.kicks, a.kicksScored, b.kicksScored));
    gathered.put(StatPosition::AutoGoals, statRecord(a.ownGoals, b.ownGoals));
    gathered.put(StatPosition::Changes, statRecord(a.substitutions, b.substitutions));
    gathered.put(StatPosition::Yellows, statRecord(a.yellows, b.yellows));
    gathered.put(StatPosition::YellowsReds, statRecord(a.yellowReds, b.yellowReds));
    gathered.put(StatPosition::Reds, statRecord(a.reds, b.reds));
}

// The statistics of the match's summary (nil: every value 0).
void gatherSummaryStats(const pf::Ref<plistDict>& summary, GatheredStats& gathered) {
    // Both sides of a summary entry; 0 for what is missing.
    auto sides = [&summary](const char* code, int32_t(&value)[2]) {
        // A null summary or a missing entry gives 0 for both sides; the values sit under the keys
        // "0" and "1".
        pf::Ref<plistDict> entry = summary ? summary->childIfAny(code) : nullptr;
        value[0] = entry ? entry->integerIfAny("0") : 0;
        value[1] = entry ? entry->integerIfAny("1") : 0;
    };
    int32_t v[2];
    for (const SummaryStat& stat : kSummaryStats) {
        sides(stat.code, v);
        gathered.put(stat.position, statRecord(v[0], v[1]));
    }
    int32_t on[2], off[2];
    sides(kSummaryOther.shotsOn, on);
    sides(kSummaryOther.shotsOff, off);
    // The first pair of the shots record is the total of on and off target for each side; the
    // second pair is shots on target.
    gathered.put(StatPosition::Shots, statRecord(addSaturated(on[0], off[0]),
                                                 addSaturated(on[1], off[1]), on[0], on[1]));
    sides(kSummaryOther.possession, v);
    gathered.put(StatPosition::Possession, statRecord(v[0], v[1]));
}

}  // namespace

// Events feed the statistics only when the list is non-empty and starts with "T1S". The summary is
// read only when there are events and the element has "EventsExtraSummary". A match without events
// therefore answers an empty set.
App::MatchStatistics App::statsOfMatch(int32_t matchIndex) {
    GatheredStats gathered;
    pf::Ref<plistDict> events = eventsOfMatch(matchIndex);
    const bool hasEvents = events && events->count() > 0;
    pf::Ref<plistDict> firstEvent = hasEvents ? events->index(0) : nullptr;
    // Counted only when the list starts with the kick-off.
    if (firstEvent && firstEvent->textIfAny("Type") == "T1S") gatherEventStats(*events, gathered);

    // A negative index gets no element; the lower bound is the only check made here.
    pf::Ref<plistDict> element =
        matchIndex >= 0 ? matchesResults->index(matchIndex) : pf::Ref<plistDict>();
    if (hasEvents && element && element->Exists("EventsExtraSummary"))
        gatherSummaryStats(element->childIfAny("EventsExtraSummary"), gathered);
    return gathered.answer();
}

// Rebuilds the set in kStatKeys order, and any key that is not in kStatKeys is dropped.
App::MatchStatistics App::sortStatsKey(const MatchStatistics& statistics) {
    MatchStatistics sorted;
    for (const char* key : kStatKeys)
        if (const pf::Dictionary* record = statistics.find(key)) sorted.setValue(key, *record);
    return sorted;
}
