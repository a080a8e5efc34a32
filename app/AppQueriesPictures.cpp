// The application object: the pictures of the teams' flags and the symbols of roles, events and
// statistics.
#include "app/App.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "assets/PictureAccessors.h"
#include "platform/core/Text.h"
#include "platform/io/KnownFolder.h"

namespace {

using Accessor = pf::Ref<pf::Picture> (*)();

// The teams that have flags of their own, in the order they are compared.
struct TeamFlags {
    const char* code;
    Accessor small;
    Accessor medium;
    Accessor large;
};
// flagOfTeam scans this for an exact code; any other code, and every knockout slot, gets
// kNeutralFlag.
constexpr TeamFlags kTeamFlags[] = {
    {"CRO", CRO_S, CRO_M, CRO_L}, {"CZE", CZE_S, CZE_M, CZE_L}, {"DEN", DEN_S, DEN_M, DEN_L},
    {"ENG", ENG_S, ENG_M, ENG_L}, {"ESP", ESP_S, ESP_M, ESP_L}, {"FRA", FRA_S, FRA_M, FRA_L},
    {"GER", GER_S, GER_M, GER_L}, {"GRE", GRE_S, GRE_M, GRE_L}, {"IRL", IRL_S, IRL_M, IRL_L},
    {"ITA", ITA_S, ITA_M, ITA_L}, {"NED", NED_S, NED_M, NED_L}, {"POL", POL_S, POL_M, POL_L},
    {"POR", POR_S, POR_M, POR_L}, {"RUS", RUS_S, RUS_M, RUS_L}, {"SWE", SWE_S, SWE_M, SWE_L},
    {"UKR", UKR_S, UKR_M, UKR_L},
};
// Its empty code is never compared; flagOfTeam uses it directly for every code without a flag of
// its own.
constexpr TeamFlags kNeutralFlag = {"", unknown_flag_S, unknown_flag_M, unknown_flag_L};

// Sizes of the pictures: "S", "M", "L".
enum class PictureSize { None, Small, Medium, Large };

// The size text is matched exactly and case-sensitively; "L" counts only when largeAllowed, so
// symbols, which have no large size, get None for it.
PictureSize sizeOf(const pf::String& size, bool largeAllowed) {
    if (size == "S") return PictureSize::Small;
    if (size == "M") return PictureSize::Medium;
    if (largeAllowed && size == "L") return PictureSize::Large;
    return PictureSize::None;
}

// None gives nullptr; every caller returns early on None, so the accessor it calls is never
// nullptr.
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
    // flagOfTeamFILESYSTEM joins these into Flags/<size folder>/<code>.gif inside the application
    // folder.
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
// readSymbolsOfMatchAhead reads all four whenever the match has a formation.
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
// readSymbolsOfMatchAhead compares the keys of a match's statistics with these codes, so a key
// spelled otherwise gets no symbol.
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
    // An "L" or unknown size gives nil before the table is searched; otherwise the first entry
    // with the exact code wins.
    const PictureSize s = sizeOf(size, false);
    if (s == PictureSize::None) return nullptr;
    for (const Symbol& symbol : table)
        if (code == symbol.code) return s == PictureSize::Small ? symbol.small() : symbol.medium();
    return nullptr;
}

// Knockout slots: "W25", "1A" (digits 1 to 4), and codes beginning "L6".
bool isPlaceholder(const pf::String& code) {
    // "W25" and any code beginning "L6" are slots, as is a code whose first character is 1 to 4,
    // such as "1A"; "5A", a team code and an empty code are not.
    if (pf::Left(code, 1) == "W" || pf::Left(code, 2) == "L6") return true;
    const std::string_view first = code.view().substr(0, 1);
    return !first.empty() && first[0] >= '1' && first[0] <= '4';
}

// Three capital letters A-Z.
bool isPlainTeamCode(const pf::String& code) {
    // "cro", "CR" and "CRO1" all fail, so only three upper-case letters ever reach a file name.
    const std::string_view v = code.view();
    return v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// ---- Flags -------------------------------------------------------------------------------------

pf::Ref<pf::Picture> App::flagOfTeam(const pf::String& teamCode, const pf::String& size) {
    // An unknown size gives nil even for a team with its own flag.
    const PictureSize s = sizeOf(size, true);
    if (s == PictureSize::None) return nullptr;
    // Slots skip the table, so they, like codes without a flag, get the neutral picture.
    if (!isPlaceholder(teamCode)) {
        for (const TeamFlags& flags : kTeamFlags)
            if (teamCode == flags.code) return flagOfSize(flags, s)();
    }
    return flagOfSize(kNeutralFlag, s)();
}

pf::Ref<pf::Picture> App::flagOfTeamFILESYSTEM(const pf::String& teamCode, const pf::String& size) {
    // Unlike flagOfTeam, a slot, an unknown size or a missing file gives nil, not a neutral
    // picture.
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
    // Each step can give nil; once one does, file stays nil and the method returns nil.
    pf::Ref<pf::FolderItem> folder = pf::KnownFolder::ApplicationFolder();
    if (folder) folder = folder->Child(kFlagFolders.flags);
    if (folder) folder = folder->Child(folderName);
    pf::Ref<pf::FolderItem> file =
        folder ? folder->Child(teamCode + kFlagFolders.extension) : nullptr;
    if (!file || !file->Exists()) return nullptr;
    return pf::Picture::open(*file);
}

// ---- Symbols -----------------------------------------------------------------------------------

pf::Ref<pf::Picture> App::symbolForPlayerType(const pf::String& role, const pf::String& size) {
    return symbolOf(kRoleSymbols, role, size);
}

pf::Ref<pf::Picture> App::symbolForEventType(const pf::String& eventType, const pf::String& size) {
    return symbolOf(kEventSymbols, eventType, size);
}

pf::Ref<pf::Picture> App::symbolForStatType(const pf::String& statKey, const pf::String& size) {
    return symbolOf(kStatSymbols, statKey, size);
}

void App::readSymbolsOfMatchAhead(int32_t matchIndex) {
    // Each once, in the order the detail's rows are made: events, statistics, line-ups.
    std::vector<Accessor> symbols;
    // A symbol already taken is found by its small accessor; both sizes are pushed together, so
    // the list holds small and medium pairs.
    const auto add = [&symbols](const Symbol& symbol) {
        if (std::find(symbols.begin(), symbols.end(), symbol.small) != symbols.end()) return;
        symbols.push_back(symbol.small);
        symbols.push_back(symbol.medium);
    };
    // Only the first entry with the code is added; an event type or statistic key without a symbol
    // adds nothing.
    const auto addCode = [&add](const auto& table, const pf::String& code) {
        for (const Symbol& symbol : table) {
            if (code == symbol.code) return add(symbol);
        }
    };
    // A match without events is skipped, as is any nil event within them.
    if (const pf::Ref<plistDict> events = eventsOfMatch(matchIndex)) {
        for (int32_t k = 0; k < events->count(); ++k) {
            if (const pf::Ref<plistDict> event = events->index(k))
                addCode(kEventSymbols, event->textIfAny("Type"));
        }
    }
    const MatchStatistics statistics = statsOfMatch(matchIndex);
    for (int32_t s = 0; s < statistics.Count(); ++s)
        addCode(kStatSymbols, statistics.Key(s));
    // A match with a formation reads every role symbol, since the line-up rows may use any of
    // them.
    if (formationLengthOfMatch(matchIndex) > 0) {
        for (const Symbol& role : kRoleSymbols)
            add(role);
    }
    // Nothing is read ahead when the match needs no symbol.
    if (!symbols.empty()) readPicturesAhead(symbols);
}
