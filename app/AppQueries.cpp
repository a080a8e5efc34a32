// The application object: the queries the screens ask about matches, teams, groups, squads,
// events and statistics.
#include "app/App.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ByStageComparableItem.h"
#include "assets/PictureAccessors.h"
#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/io/KnownFolder.h"
#include "plist/QRV_Utils.h"

namespace {

// Stage colours by stage key, in the order they are compared; dark enough for the white and
// yellow texts drawn on them.
struct StageColour {
    const char* key;
    uint32_t rgb;
};
constexpr StageColour kStageColours[] = {
    {"G_A", 0xC80913},   {"G_B", 0x865A09}, {"G_C", 0x025C98}, {"G_D", 0x405E14},
    {"G_E", 0x3C9CD5},   {"G_F", 0x671F7D}, {"G_G", 0xE2701D}, {"G_H", 0x002A69},
    {"R_8", 0x00519D},   {"R_4", 0x42598A}, {"R_2", 0x505D82}, {"R_1_T", 0x5E5E5E},
    {"R_1_F", 0x785900},
};

// The stage identifiers whose key is the whole identifier begin with this.
constexpr const char* kLastRound = "R_1";

// Texts the queries show for what they do not find.
struct FallbackTexts {
    const char* notFound = " (not found)";
    const char* nameNotFound = "(name not found)";
    const char* groupOf = "group of ";
    const char* unknownPlayer = "?";
};
constexpr FallbackTexts kFallback;

using Accessor = pf::Ref<pf::Picture> (*)();

// The teams that have flags of their own, in the order they are compared.
struct TeamFlags {
    const char* code;
    Accessor small;
    Accessor medium;
    Accessor large;
};
constexpr TeamFlags kTeamFlags[] = {
    {"CRO", CRO_S, CRO_M, CRO_L}, {"CZE", CZE_S, CZE_M, CZE_L}, {"DEN", DEN_S, DEN_M, DEN_L},
    {"ENG", ENG_S, ENG_M, ENG_L}, {"ESP", ESP_S, ESP_M, ESP_L}, {"FRA", FRA_S, FRA_M, FRA_L},
    {"GER", GER_S, GER_M, GER_L}, {"GRE", GRE_S, GRE_M, GRE_L}, {"IRL", IRL_S, IRL_M, IRL_L},
    {"ITA", ITA_S, ITA_M, ITA_L}, {"NED", NED_S, NED_M, NED_L}, {"POL", POL_S, POL_M, POL_L},
    {"POR", POR_S, POR_M, POR_L}, {"RUS", RUS_S, RUS_M, RUS_L}, {"SWE", SWE_S, SWE_M, SWE_L},
    {"UKR", UKR_S, UKR_M, UKR_L},
};
constexpr TeamFlags kNeutralFlag = {"", unknown_flag_S, unknown_flag_M, unknown_flag_L};

// Sizes of the pictures: "S", "M", "L".
enum class PictureSize { None, Small, Medium, Large };

PictureSize sizeOf(const pf::String& size, bool largeAllowed) {
    if (size == "S") return PictureSize::Small;
    if (size == "M") return PictureSize::Medium;
    if (largeAllowed && size == "L") return PictureSize::Large;
    return PictureSize::None;
}

Accessor flagOfSize(const TeamFlags& flags, PictureSize size) {
    switch (size) {
        case PictureSize::Small:
            return flags.small;
        case PictureSize::Medium:
            return flags.medium;
        case PictureSize::Large:
            return flags.large;
        case PictureSize::None:
            break;
    }
    return nullptr;
}

// Sub-folders of the flags folder beside the application, by size.
struct FlagFolders {
    const char* flags = "Flags";
    const char* small = "small";
    const char* medium = "medium";
    const char* large = "large";
    const char* extension = ".gif";
};
constexpr FlagFolders kFlagFolders;

// Symbols that come in a small and a medium size, by code.
struct Symbol {
    const char* code;
    Accessor small;
    Accessor medium;
};
constexpr Symbol kRoleSymbols[] = {
    {"GK", kRoleGK_S, kRoleGK_M},
    {"DF", kRoleDF_S, kRoleDF_M},
    {"MF", kRoleMF_S, kRoleMF_M},
    {"FW", kRoleFW_S, kRoleFW_M},
};
constexpr Symbol kEventSymbols[] = {
    {"GA", kEventGA_S, kEventGA_M},       {"GP", kEventGP_S, kEventGP_M},
    {"GPPS", kEventGPPS_S, kEventGPPS_M}, {"GS", kEventGS_S, kEventGS_M},
    {"IN", kEventIN_S, kEventIN_M},       {"OUT", kEventOUT_S, kEventOUT_M},
    {"PK", kEventPK_S, kEventPK_M},       {"PKPS", kEventPKPS_S, kEventPKPS_M},
    {"RC", kEventRC_S, kEventRC_M},       {"T1E", kEventT1E_S, kEventT1E_M},
    {"T1S", kEventT1S_S, kEventT1S_M},    {"T2E", kEventT2E_S, kEventT2E_M},
    {"T2S", kEventT2S_S, kEventT2S_M},    {"TE1E", kEventTE1E_S, kEventTE1E_M},
    {"TE1S", kEventTE1S_S, kEventTE1S_M}, {"TE2E", kEventTE2E_S, kEventTE2E_M},
    {"TE2S", kEventTE2S_S, kEventTE2S_M}, {"TEPE", kEventTEPE_S, kEventTEPE_M},
    {"TEPS", kEventTEPS_S, kEventTEPS_M}, {"TME", kEventTME_S, kEventTME_M},
    {"YC", kEventYC_S, kEventYC_M},       {"YRC", kEventYRC_S, kEventYRC_M},
};
constexpr Symbol kStatSymbols[] = {
    {"kStatGoals", kStatGoals_S, kStatGoals_M},
    {"kStatPenalty", kStatPenalty_S, kStatPenalty_M},
    {"kStatPenaltyStage", kStatPenaltyStage_S, kStatPenaltyStage_M},
    {"kStatAutoGoals", kStatAutoGoals_S, kStatAutoGoals_M},
    {"kStatShots", kStatShots_S, kStatShots_M},
    {"kStatCornersKiks", kStatCornersKiks_S, kStatCornersKiks_M},
    {"kStatFreeKiks", kStatFreeKiks_S, kStatFreeKiks_M},
    {"kStatChanges", kStatChanges_S, kStatChanges_M},
    {"kStatOffSides", kStatOffSides_S, kStatOffSides_M},
    {"kStatFoulsCommitted", kStatFoulsCommitted_S, kStatFoulsCommitted_M},
    {"kStatFoulsSuffered", kStatFoulsSuffered_S, kStatFoulsSuffered_M},
    {"kStatYellows", kStatYellows_S, kStatYellows_M},
    {"kStatYellowsReds", kStatYellowsReds_S, kStatYellowsReds_M},
    {"kStatReds", kStatReds_S, kStatReds_M},
    {"kStatPossession", kStatPossession_S, kStatPossession_M},
};

// The symbol of a code in size "S" or "M"; nil for another size or code.
template <std::size_t N>
pf::Ref<pf::Picture> symbolOf(const Symbol (&table)[N], const pf::String& code,
                              const pf::String& size) {
    const PictureSize s = sizeOf(size, false);
    if (s == PictureSize::None) return nullptr;
    for (const Symbol& symbol : table)
        if (code == symbol.code) return s == PictureSize::Small ? symbol.small() : symbol.medium();
    return nullptr;
}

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

int32_t addSaturated(int32_t a, int32_t b) {
    return pf::clampToInt32(static_cast<int64_t>(a) + b);
}

// Knockout slots: "W25", "1A" (digits 1 to 4), and codes beginning "L6".
bool isPlaceholder(const pf::String& code) {
    if (pf::Left(code, 1) == "W" || pf::Left(code, 2) == "L6") return true;
    const std::string_view first = code.view().substr(0, 1);
    return !first.empty() && first[0] >= '1' && first[0] <= '4';
}

// Three capital letters A-Z.
bool isPlainTeamCode(const pf::String& code) {
    const std::string_view v = code.view();
    return v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

pf::String minuteText(int32_t minute, int32_t extra) {
    if (minute < kMinutes.first || minute > kMinutes.last) return pf::String();
    if (extra == 0) return pf::Str(minute) + "'";
    return pf::Str(minute) + "'+" + pf::Str(extra);
}

// "1.04" to "1(4)": the first ".0", then the first remaining ".", become "(", and ")" follows.
pf::String displayScore(const pf::String& score) {
    if (pf::InStr(score, ".") == 0) return score;
    pf::String shown = pf::Replace(score, ".0", "(");
    shown = pf::Replace(shown, ".", "(");
    return shown + ")";
}

pf::Dictionary statRecord(int32_t team1, int32_t team2) {
    pf::Dictionary record;
    record.setValue(pf::Variant(kStatRecord.team1), pf::Variant(team1));
    record.setValue(pf::Variant(kStatRecord.team2), pf::Variant(team2));
    return record;
}

pf::Dictionary statRecord(int32_t team1, int32_t team2, int32_t team1Second, int32_t team2Second) {
    pf::Dictionary record = statRecord(team1, team2);
    record.setValue(pf::Variant(kStatRecord.team1Second), pf::Variant(team1Second));
    record.setValue(pf::Variant(kStatRecord.team2Second), pf::Variant(team2Second));
    return record;
}

}  // namespace

// ---- Match records -----------------------------------------------------------------------------

pf::Variant App::dataOfMatch(int32_t matchIndex, const pf::String& key) {
    if (matchIndex < 0 || matchIndex >= matches->count()) return nullptr;
    pf::Ref<plistDict> record = matches->index(matchIndex);
    const pf::String* stored = record ? record->types.find(key) : nullptr;
    if (!stored) return nullptr;
    const pf::String type = *stored;
    if (type == "Boolean") return pf::Variant(record->GetBoolean(key));
    if (type == "Date") return pf::Variant(record->GetDate(key));
    if (type == "Real") return pf::Variant(record->GetReal(key));
    if (type == "Integer") return pf::Variant(record->integerIfAny(key));
    if (type == "String") return pf::Variant(record->textIfAny(key));
    if (type == "Dict" || type == "Array") return pf::Variant(record->child(key));
    return nullptr;
}

pf::Variant App::dateOfMatch(int32_t matchIndex, bool asText, bool inMachineZone) {
    const pf::Variant value = dataOfMatch(matchIndex, "Date");
    if (value.type() != pf::Variant::Type::Date) {
        if (asText) return pf::Variant(pf::String());
        return nullptr;
    }
    pf::Date date = value.DateValue();
    // The machine's offset as it is on the match's own day.
    date.setGMTOffset(inMachineZone ? pf::Date::machineOffsetAt(date.unixSeconds())
                                    : tournamentGMTOffset);
    if (asText) return pf::Variant(date.ShortDate());
    return pf::Variant(date);
}

namespace {

// A text entry of the current language's venue of a match.
pf::String venueText(plistDict& locations, const pf::Variant& locationId, const char* key) {
    if (locationId.IsNil()) return pf::String();
    const pf::String id = locationId.StringValue();
    if (id.isEmpty()) return pf::String();
    pf::Ref<plistDict> venue = locations.childIfAny(id);
    return venue ? venue->textIfAny(key) : pf::String();
}

}  // namespace

pf::String App::cityOfMatch(int32_t matchIndex) {
    return venueText(*locations, dataOfMatch(matchIndex, "Location_ID"), "City");
}

pf::String App::stadiumOfMatch(int32_t matchIndex) {
    return venueText(*locations, dataOfMatch(matchIndex, "Location_ID"), "Stadium");
}

pf::String App::refereeOfMatch(int32_t matchIndex) {
    const pf::Variant value = dataOfMatch(matchIndex, "Referee");
    return value.IsNil() ? pf::String() : value.StringValue();
}

pf::String App::shortDateWithoutYear() {
    return pf::String();
}

// ---- Stages ------------------------------------------------------------------------------------

pf::String App::stageOfMatch(int32_t matchIndex, bool raw) {
    const pf::Variant value = dataOfMatch(matchIndex, "Stage_ID");
    if (value.IsNil()) return pf::String();
    const pf::String id = value.StringValue();
    if (id.isEmpty() || raw) return id;
    const pf::String prefix = pf::Left(id, 3);
    return stages->textIfAny(prefix == kLastRound ? id : prefix);
}

pf::String App::stageLetterOfStage(const pf::String& stageId) {
    if (pf::Left(stageId, 3) == kLastRound) return pf::Mid(stageId, 5, 1);
    return pf::Mid(stageId, 3, 1);
}

pf::String App::stageLetterOfMatch(int32_t matchIndex) {
    return stageLetterOfStage(stageOfMatch(matchIndex, true));
}

pf::Color App::colorOfStage(const pf::String& stage) {
    const pf::String prefix = pf::Left(stage, 3);
    const pf::String key = prefix == kLastRound ? stage : prefix;
    for (const StageColour& c : kStageColours)
        if (key == c.key) return pf::Color(c.rgb);
    return pf::Color();
}

// ---- Match indexes -----------------------------------------------------------------------------

void App::buildIndexes() {
    // At most the sixteen-team schedule's matches.
    const int32_t count =
        std::min(TournamentFormat::sixteenTeams().lastMatch + 1, matches->count());
    byDateIndex = pf::make<QRV_ComparableItemsSorter>();
    for (int32_t k = 0; k < count; ++k) {
        const pf::Variant date = dateOfMatch(k, false, true);
        const pf::String when =
            date.type() == pf::Variant::Type::Date ? date.DateValue().SQLDateTime() : pf::String();
        byDateIndex->addItem(
            pf::make<QRV_BaseComparableItem>(pf::Variant(when + " " + stageOfMatch(k, true))));
    }
    byDateIndex->sort();
    byStageIndex = pf::make<QRV_ComparableItemsSorter>();
    for (int32_t k = 0; k < count; ++k)
        byStageIndex->addItem(pf::make<ByStageComparableItem>(pf::Variant(stageOfMatch(k, true))));
    byStageIndex->sort();
}

// ---- Teams of a match --------------------------------------------------------------------------

int32_t App::lastGroupMatchIndex() const {
    return format().lastGroupMatch;
}

pf::String App::teamOfMatch(int32_t matchIndex, int32_t side, bool codeOnly) {
    const pf::Variant value = dataOfMatch(matchIndex, side == 1 ? "Team1_ID" : "Team2_ID");
    if (value.IsNil()) return pf::String();
    const pf::String stored = value.StringValue();
    if (stored.isEmpty()) return pf::String();
    if (matchIndex <= lastGroupMatchIndex()) {
        if (codeOnly) return stored;
        return teams->Exists(stored) ? teams->textIfAny(stored) : stored + kFallback.notFound;
    }
    if (!teamStage2->Exists(stored)) return stored + kFallback.notFound;
    const pf::String resolved = teamStage2->textIfAny(stored);
    if (codeOnly) return resolved;
    // An open slot shows the placeholder as the schedule holds it.
    if (resolved == stored) return stored;
    return teams->Exists(resolved) ? teams->textIfAny(resolved) : resolved;
}

pf::String App::team1OfMatch(int32_t matchIndex, bool codeOnly) {
    return teamOfMatch(matchIndex, 1, codeOnly);
}

pf::String App::team2OfMatch(int32_t matchIndex, bool codeOnly) {
    return teamOfMatch(matchIndex, 2, codeOnly);
}

// ---- Groups ------------------------------------------------------------------------------------

pf::String App::groupOfTeam(const pf::String& teamCode, bool idOnly) {
    pf::String found;
    bool isFound = false;
    // The cursor rests on the team's group when found; past the end (eof) otherwise.
    groups->MoveFirst();
    while (!groups->eof) {
        const pf::String groupId = groups->CurrentKey();
        if (groups->eof) break;
        if (pf::Ref<plistDict> teamsOfGroup = groups->childIfAny(groupId)) {
            const int32_t n = teamsOfGroup->count();
            for (int32_t j = 0; j < n && !isFound; ++j) {
                const pf::String position = pf::Str(j);
                isFound =
                    teamsOfGroup->Exists(position) && teamsOfGroup->textIfAny(position) == teamCode;
            }
        }
        if (isFound) {
            found = groupId;
            break;
        }
        groups->MoveNext();
    }
    if (!isFound) return kFallback.groupOf + teamCode + kFallback.notFound;
    if (idOnly) return found;
    return stages->Exists(found) ? stages->textIfAny(found) : found + kFallback.nameNotFound;
}

pf::String App::teamOfGroup(const pf::String& groupId, int32_t position, bool fromStanding,
                            bool codeOnly) {
    plistDict& tree = fromStanding ? *standing : *groups;
    pf::String code;
    if (pf::Ref<plistDict> teamsOfGroup = tree.childIfAny(groupId))
        code = teamsOfGroup->textIfAny(pf::Str(static_cast<int64_t>(position) - 1));
    if (codeOnly) return code;
    return teams->Exists(code) ? teams->textIfAny(code) : code + kFallback.notFound;
}

// ---- Flags -------------------------------------------------------------------------------------

pf::Ref<pf::Picture> App::flagOfTeam(const pf::String& teamCode, const pf::String& size) {
    const PictureSize s = sizeOf(size, true);
    if (s == PictureSize::None) return nullptr;
    if (!isPlaceholder(teamCode)) {
        for (const TeamFlags& flags : kTeamFlags)
            if (teamCode == flags.code) return flagOfSize(flags, s)();
    }
    return flagOfSize(kNeutralFlag, s)();
}

pf::Ref<pf::Picture> App::flagOfTeamFILESYSTEM(const pf::String& teamCode, const pf::String& size) {
    if (isPlaceholder(teamCode)) return nullptr;
    const char* folderName = nullptr;
    switch (sizeOf(size, true)) {
        case PictureSize::Small:
            folderName = kFlagFolders.small;
            break;
        case PictureSize::Medium:
            folderName = kFlagFolders.medium;
            break;
        case PictureSize::Large:
            folderName = kFlagFolders.large;
            break;
        case PictureSize::None:
            return nullptr;
    }
    // No path is ever made of anything but a plain team code.
    if (!isPlainTeamCode(teamCode)) return nullptr;
    pf::Ref<pf::FolderItem> folder = pf::KnownFolder::ApplicationFolder();
    if (folder) folder = folder->Child(kFlagFolders.flags);
    if (folder) folder = folder->Child(folderName);
    pf::Ref<pf::FolderItem> file =
        folder ? folder->Child(teamCode + kFlagFolders.extension) : nullptr;
    if (!file || !file->Exists()) return nullptr;
    return pf::Picture::open(*file);
}

// ---- Scores and scorers ------------------------------------------------------------------------

pf::Array<pf::String> App::scoreStringArrayResultsOfMatch(int32_t matchIndex, bool scorers) {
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
        const int32_t team = event->integerIfAny("Team");
        if (team == 0) continue;
        const int side = team == 1 ? 0 : 1;
        const pf::String type = event->textIfAny("Type");
        const bool ownGoal = type == "GA";
        const bool goal = ownGoal || type == "GS" || type == "GP";
        const bool kickScored = type == "GPPS";
        const bool kickMissed = type == "PKPS";
        if (!goal && !kickScored && !kickMissed) continue;
        // An own goal counts for the other side; its line names the player of the event's team.
        const int counted = ownGoal ? 1 - side : side;
        if (goal) goals[counted] = addSaturated(goals[counted], 1);
        if (kickScored) shootOutGoals[side] = addSaturated(shootOutGoals[side], 1);
        if (!scorers) continue;
        const pf::String name = playerOfTeam(teamOfMatch(matchIndex, team, true),
                                             event->textIfAny("PlayerID"), false, false);
        if (goal) {
            const pf::String minute =
                minuteText(event->integerIfAny("Minute"), event->integerIfAny("MinuteExtra"));
            lines[counted] += (counted == 0 ? name + " " + minute : minute + " " + name) + eol;
        } else {
            const char* mark = kickScored ? "o" : "x";
            lines[side] += (side == 0 ? name + " " + mark : mark + (" " + name)) + eol;
        }
    }
    if (scorers) {
        answer(0) = lines[0];
        answer(1) = lines[1];
        return answer;
    }
    for (int s = 0; s < 2; ++s) {
        answer(s) = pf::Str(goals[s]);
        if (shootOutGoals[s] > 0) answer(s) += "." + pf::Format(shootOutGoals[s], "00");
    }
    return answer;
}

pf::Array<pf::String> App::stringArrayResultsOfMatch(int32_t matchIndex, bool scorers) {
    pf::Array<pf::String> texts = scoreStringArrayResultsOfMatch(matchIndex, scorers);
    if (scorers) return texts;
    for (pf::String& text : texts)
        text = displayScore(text);
    return texts;
}

pf::String App::stringResultsOfMatch(int32_t matchIndex, int32_t side, bool scorers) {
    if (side != 1 && side != 2) return pf::String();
    return stringArrayResultsOfMatch(matchIndex, scorers)(side - 1);
}

// ---- Group statistics --------------------------------------------------------------------------

pf::Dictionary App::groupStatsOfTeam(const pf::String& teamCode) {
    int32_t played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    const int32_t last = lastGroupMatchIndex();
    for (int32_t i = 0; i <= last; ++i) {
        const bool first = team1OfMatch(i, true) == teamCode;
        if (!first && team2OfMatch(i, true) != teamCode) continue;
        const pf::Array<pf::String> scores = scoreStringArrayResultsOfMatch(i, false);
        if (scores(0).isEmpty() || scores(1).isEmpty()) continue;
        const double own = pf::Val(first ? scores(0) : scores(1));
        const double other = pf::Val(first ? scores(1) : scores(0));
        ++played;
        if (own > other) ++won;
        if (own == other) ++drawn;
        if (own < other) ++lost;
        goalsFor = addSaturated(goalsFor, pf::toInt32(pf::Floor(own)));
        goalsAgainst = addSaturated(goalsAgainst, pf::toInt32(pf::Floor(other)));
    }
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

// ---- Squads ------------------------------------------------------------------------------------

namespace {

// The member record of a team's squad; nil when the team or the member is missing or empty.
pf::Ref<plistDict> memberRecord(plistDict& squads, const pf::String& teamCode,
                                const pf::String& memberKey) {
    pf::Ref<plistDict> squad = squads.childIfAny(teamCode);
    pf::Ref<plistDict> member = squad ? squad->childIfAny(memberKey) : nullptr;
    return member && member->count() > 0 ? member : nullptr;
}

}  // namespace

pf::String App::playerOfTeam(const pf::String& teamCode, const pf::String& memberKey,
                             bool withNumber, bool withFirstName) {
    const bool coach = memberKey == "CO";
    pf::Ref<plistDict> member = memberRecord(*teamsPlayers, teamCode, memberKey);
    if (!member) {
        if (memberKey.isEmpty() || coach) return pf::String();
        if (withNumber) return pf::String(kFallback.unknownPlayer) + " (" + memberKey + ")";
        return kFallback.unknownPlayer;
    }
    // The parts a record lacks leave no blank behind.
    pf::String name;
    const auto append = [&name](const pf::String& part) {
        if (part.isEmpty()) return;
        if (!name.isEmpty()) name += ' ';
        name += part;
    };
    if (coach || withFirstName) append(member->textIfAny("Name"));
    append(pf::Uppercase(member->textIfAny("Surname")));
    if (withNumber && !coach) append("(" + memberKey + ")");
    return name;
}

pf::String App::playerRoleOfTeam(const pf::String& teamCode, const pf::String& memberKey) {
    pf::Ref<plistDict> member = memberRecord(*teamsPlayers, teamCode, memberKey);
    return member ? member->textIfAny("Role") : pf::String();
}

pf::Ref<pf::Picture> App::symbolForPlayerType(const pf::String& role, const pf::String& size) {
    return symbolOf(kRoleSymbols, role, size);
}

// ---- Line-ups ----------------------------------------------------------------------------------

namespace {

// Both line-up texts of a match, entities decoded; empty when the results hold none.
struct LineUpTexts {
    pf::String side[2];
};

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
    return static_cast<int64_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// The number of positions of usable line-ups: both of one length, two entries or more; else 0.
int32_t lineUpLength(const LineUpTexts& texts) {
    const int64_t n = entryCount(texts.side[0].view());
    return n == entryCount(texts.side[1].view()) && n >= 2 ? pf::clampToInt32(n) : 0;
}

// Entries first to first + count - 1 of a line-up text.
pf::Array<pf::String> entriesOf(std::string_view text, int32_t first, int32_t count) {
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
    return formationRangeOfMatch(matchIndex, 0, INT32_MAX);
}

int32_t App::formationLengthOfMatch(int32_t matchIndex) {
    return lineUpLength(lineUpTextsOf(*matchesResults, matchIndex));
}

App::LineUps App::formationRangeOfMatch(int32_t matchIndex, int32_t first, int32_t count) {
    const LineUpTexts texts = lineUpTextsOf(*matchesResults, matchIndex);
    const int32_t length = lineUpLength(texts);
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(int64_t{first} + std::max(count, 0), length);
    LineUps answer;
    for (int side = 0; side < 2; ++side) {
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
    if (matchIndex < 0 || matchIndex >= matchesResults->count()) return nullptr;
    pf::Ref<plistDict> element = matchesResults->index(matchIndex);
    pf::Ref<plistDict> events = element ? element->childIfAny("Events") : nullptr;
    // Listed without events: an empty node of its own, the tree untouched.
    return events ? events : emptyNode(true);
}

pf::Ref<pf::Picture> App::symbolForEventType(const pf::String& eventType, const pf::String& size) {
    return symbolOf(kEventSymbols, eventType, size);
}

// ---- Match statistics --------------------------------------------------------------------------

namespace {

// The statistics by display position, so that the answer is in display order as it is built.
class GatheredStats {
public:
    void put(StatPosition position, pf::Dictionary record) {
        gathered_[static_cast<int>(position)] = std::move(record);
    }
    App::MatchStatistics answer() {
        App::MatchStatistics result;
        for (int k = 0; k < kStatCount; ++k)
            if (gathered_[k]) result.setValue(kStatKeys[k], std::move(*gathered_[k]));
        return result;
    }

private:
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
    gathered.put(StatPosition::Shots, statRecord(addSaturated(on[0], off[0]),
                                                 addSaturated(on[1], off[1]), on[0], on[1]));
    sides(kSummaryOther.possession, v);
    gathered.put(StatPosition::Possession, statRecord(v[0], v[1]));
}

}  // namespace

App::MatchStatistics App::statsOfMatch(int32_t matchIndex) {
    GatheredStats gathered;
    pf::Ref<plistDict> events = eventsOfMatch(matchIndex);
    const bool hasEvents = events && events->count() > 0;
    pf::Ref<plistDict> firstEvent = hasEvents ? events->index(0) : nullptr;
    // Counted only when the list starts with the kick-off.
    if (firstEvent && firstEvent->textIfAny("Type") == "T1S") gatherEventStats(*events, gathered);

    pf::Ref<plistDict> element =
        matchIndex >= 0 ? matchesResults->index(matchIndex) : pf::Ref<plistDict>();
    if (hasEvents && element && element->Exists("EventsExtraSummary"))
        gatherSummaryStats(element->childIfAny("EventsExtraSummary"), gathered);
    return gathered.answer();
}

App::MatchStatistics App::sortStatsKey(const MatchStatistics& statistics) {
    MatchStatistics sorted;
    for (const char* key : kStatKeys)
        if (const pf::Dictionary* record = statistics.find(key)) sorted.setValue(key, *record);
    return sorted;
}

pf::Ref<pf::Picture> App::symbolForStatType(const pf::String& statKey, const pf::String& size) {
    return symbolOf(kStatSymbols, statKey, size);
}
