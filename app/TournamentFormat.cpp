/*
 * Builds each format once, as a function-local static, and hands out references to that one
 * object.
 */
#include "app/TournamentFormat.h"

namespace {

// `count` matches from `first`, in index order.
std::vector<int32_t> matchesFrom(int32_t first, int32_t count) {
    std::vector<int32_t> out;
    for (int32_t k = 0; k < count; ++k)
        out.push_back(first + k);
    return out;
}

}  // namespace

const TournamentFormat& TournamentFormat::sixteenTeams() {
    static const TournamentFormat format{
        .lastMatch = 30, .lastGroupMatch = 23, .bracketOrder = {24, 26, 25, 27, 28, 29, 30}};
    return format;
}

const TournamentFormat& TournamentFormat::sixtyFourMatches() {
    // The bracket here is the 16 matches from 48 to 63 in index order, right after the last group
    // match.
    static const TournamentFormat format{
        .lastMatch = 63, .lastGroupMatch = 47, .bracketOrder = matchesFrom(48, 16)};
    return format;
}

// Callers get a reference that lives for the whole process.
const TournamentFormat& TournamentFormat::of(bool sixteenTeams) {
    return sixteenTeams ? TournamentFormat::sixteenTeams() : sixtyFourMatches();
}
