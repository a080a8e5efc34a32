// The application object: the queries the screens ask about matches, stages, teams, groups and
// squads.
#include "app/App.h"

#include <algorithm>
#include <cstdint>

#include "app/ByStageComparableItem.h"
#include "platform/core/Date.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "plist/QRV_Utils.h"

namespace {

// Stage colours by stage key, in the order they are compared; dark enough for the white and
// yellow texts drawn on them, on every row, under the glosses of bands and columns.
struct StageColour {
    const char* key;
    uint32_t rgb;
};
// colorOfStage walks this in order and takes the first exact key: group stages by their
// three-character prefix, such as "G_A", and last-round stages by their whole identifier, such as
// "R_1_T" or "R_1_F".
constexpr StageColour kStageColours[] = {
    {"G_A", 0xC80913},   {"G_B", 0x835809}, {"G_C", 0x025C98}, {"G_D", 0x405E14},
    {"G_E", 0x3C9CD5},   {"G_F", 0x671F7D}, {"G_G", 0xE2701D}, {"G_H", 0x002A69},
    {"R_8", 0x00519D},   {"R_4", 0x42598A}, {"R_2", 0x505D82}, {"R_1_T", 0x5E5E5E},
    {"R_1_F", 0x785900},
};

// The stage identifiers whose key is the whole identifier begin with this.
constexpr const char* kLastRound = "R_1";

// Texts the queries show for what they do not find.
struct FallbackTexts {
    // Appended straight after a code, so "XYZ" becomes "XYZ (not found)"; the leading space is
    // part of the text.
    const char* notFound = " (not found)";
    const char* nameNotFound = "(name not found)";
    // groupOfTeam puts this before the team code and notFound after it, giving "group of XYZ (not
    // found)".
    const char* groupOf = "group of ";
    const char* unknownPlayer = "?";
};
constexpr FallbackTexts kFallback;

}  // namespace

// ---- Match records -----------------------------------------------------------------------------

pf::Variant App::dataOfMatch(int32_t matchIndex, const pf::String& key) {
    // An index outside the records, a nil record or a key the record lacks gives nil, which
    // callers test with IsNil or the variant's type.
    if (matchIndex < 0 || matchIndex >= matches->count()) return nullptr;
    pf::Ref<plistDict> record = matches->index(matchIndex);
    // The record's types dictionary tells how each key was stored and picks the getter below; a
    // stored type not listed here also gives nil.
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
    // A missing or non-date entry gives an empty text when asText is set, and nil otherwise.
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
    // A nil or empty location id gives an empty text before locations is searched.
    if (locationId.IsNil()) return pf::String();
    const pf::String id = locationId.StringValue();
    if (id.isEmpty()) return pf::String();
    pf::Ref<plistDict> venue = locations.childIfAny(id);
    return venue ? venue->textIfAny(key) : pf::String();
}

}  // namespace

pf::String App::cityOfMatch(int32_t matchIndex) {
    // City and stadium read the same Location_ID and differ only in the venue entry they return.
    return venueText(*locations, dataOfMatch(matchIndex, "Location_ID"), "City");
}

pf::String App::stadiumOfMatch(int32_t matchIndex) {
    return venueText(*locations, dataOfMatch(matchIndex, "Location_ID"), "Stadium");
}

pf::String App::refereeOfMatch(int32_t matchIndex) {
    const pf::Variant value = dataOfMatch(matchIndex, "Referee");
    return value.IsNil() ? pf::String() : value.StringValue();
}

// Always returns an empty text.
pf::String App::shortDateWithoutYear() {
    return pf::String();
}

// ---- Stages ------------------------------------------------------------------------------------

pf::String App::stageOfMatch(int32_t matchIndex, bool raw) {
    const pf::Variant value = dataOfMatch(matchIndex, "Stage_ID");
    if (value.IsNil()) return pf::String();
    const pf::String id = value.StringValue();
    // raw returns the stored identifier unchanged; otherwise an identifier starting "R_8" is named
    // by the stages entry "R_8", while one starting "R_1" is looked up whole, such as "R_1_F".
    if (id.isEmpty() || raw) return id;
    const pf::String prefix = pf::Left(id, 3);
    return stages->textIfAny(prefix == kLastRound ? id : prefix);
}

pf::String App::stageLetterOfStage(const pf::String& stageId) {
    // Last-round identifiers take the character at position 5 as pf::Mid counts it, all others the
    // one at position 3, so the letter follows the stage identifier's layout.
    if (pf::Left(stageId, 3) == kLastRound) return pf::Mid(stageId, 5, 1);
    return pf::Mid(stageId, 3, 1);
}

pf::String App::stageLetterOfMatch(int32_t matchIndex) {
    return stageLetterOfStage(stageOfMatch(matchIndex, true));
}

// A stage whose key is not in kStageColours gets a default pf::Color.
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
    // Each sort key is the match's date and time in the machine's zone, then a space and the raw
    // stage identifier; a match without a date gives an empty time, so its key is a space followed
    // by the stage identifier.
    byDateIndex = pf::make<QRV_ComparableItemsSorter>();
    for (int32_t k = 0; k < count; ++k) {
        const pf::Variant date = dateOfMatch(k, false, true);
        const pf::String when =
            date.type() == pf::Variant::Type::Date ? date.DateValue().SQLDateTime() : pf::String();
        byDateIndex->addItem(
            pf::make<QRV_BaseComparableItem>(pf::Variant(when + " " + stageOfMatch(k, true))));
    }
    byDateIndex->sort();
    // Items are added in match order k, one per match, the same count as the date index.
    byStageIndex = pf::make<QRV_ComparableItemsSorter>();
    for (int32_t k = 0; k < count; ++k)
        byStageIndex->addItem(pf::make<ByStageComparableItem>(pf::Variant(stageOfMatch(k, true))));
    byStageIndex->sort();
}

// ---- Teams of a match --------------------------------------------------------------------------

int32_t App::lastGroupMatchIndex() const {
    // The last group match comes from the current tournament format, so teamOfMatch splits group
    // matches from knockout ones by it.
    return format().lastGroupMatch;
}

pf::String App::teamOfMatch(int32_t matchIndex, int32_t side, bool codeOnly) {
    // Side 1 reads Team1_ID, and any other side reads Team2_ID.
    const pf::Variant value = dataOfMatch(matchIndex, side == 1 ? "Team1_ID" : "Team2_ID");
    if (value.IsNil()) return pf::String();
    const pf::String stored = value.StringValue();
    if (stored.isEmpty()) return pf::String();
    // A group match stores the team code itself: its name comes from teams, or the code followed
    // by " (not found)".
    if (matchIndex <= lastGroupMatchIndex()) {
        if (codeOnly) return stored;
        return teams->Exists(stored) ? teams->textIfAny(stored) : stored + kFallback.notFound;
    }
    // A knockout match stores a slot that teamStage2 resolves to a code; a resolved code that
    // teams lacks is returned as it is, without the not-found suffix.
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
            // Teams of a group are keyed "0", "1" and so on up to count minus one; the loop stops
            // at the first one equal to the code.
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
    // A code in no group gives "group of " + code + " (not found)".
    if (!isFound) return kFallback.groupOf + teamCode + kFallback.notFound;
    if (idOnly) return found;
    // A group missing from stages gives its id followed directly by "(name not found)", with no
    // space between them.
    return stages->Exists(found) ? stages->textIfAny(found) : found + kFallback.nameNotFound;
}

pf::String App::teamOfGroup(const pf::String& groupId, int32_t position, bool fromStanding,
                            bool codeOnly) {
    // fromStanding reads the group's order from standing instead of the drawn groups.
    plistDict& tree = fromStanding ? *standing : *groups;
    pf::String code;
    if (pf::Ref<plistDict> teamsOfGroup = tree.childIfAny(groupId))
        code = teamsOfGroup->textIfAny(pf::Str(static_cast<int64_t>(position) - 1));
    if (codeOnly) return code;
    // A missing group or position leaves code empty, so the name is teams' entry for an empty key
    // or " (not found)".
    return teams->Exists(code) ? teams->textIfAny(code) : code + kFallback.notFound;
}

// ---- Squads ------------------------------------------------------------------------------------

namespace {

// The member record of a team's squad; nil when the team or the member is missing or empty.
pf::Ref<plistDict> memberRecord(plistDict& squads, const pf::String& teamCode,
                                const pf::String& memberKey) {
    pf::Ref<plistDict> squad = squads.childIfAny(teamCode);
    pf::Ref<plistDict> member = squad ? squad->childIfAny(memberKey) : nullptr;
    // A member record with no entries counts as missing.
    return member && member->count() > 0 ? member : nullptr;
}

}  // namespace

pf::String App::playerOfTeam(const pf::String& teamCode, const pf::String& memberKey,
                             bool withNumber, bool withFirstName) {
    // The member key "CO" marks the coach, who gets a first name and never a number.
    const bool coach = memberKey == "CO";
    pf::Ref<plistDict> member = memberRecord(*teamsPlayers, teamCode, memberKey);
    if (!member) {
        // A missing coach or an empty key gives an empty text; otherwise "?", or with withNumber
        // "? (" + key + ")".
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
    // The first name is added for the coach always and for players only with withFirstName; the
    // surname is upper-cased; a player's key is added in brackets, so a record holding only a
    // surname, asked with withNumber for key "9", gives the upper-cased surname then "(9)".
    if (coach || withFirstName) append(member->textIfAny("Name"));
    append(pf::Uppercase(member->textIfAny("Surname")));
    if (withNumber && !coach) append("(" + memberKey + ")");
    return name;
}

pf::String App::playerRoleOfTeam(const pf::String& teamCode, const pf::String& memberKey) {
    pf::Ref<plistDict> member = memberRecord(*teamsPlayers, teamCode, memberKey);
    // An empty text when the team or member is missing or empty, or when the record has no Role.
    return member ? member->textIfAny("Role") : pf::String();
}
