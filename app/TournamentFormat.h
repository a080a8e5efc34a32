#pragma once

#include <cstdint>
#include <vector>

// The shape of a tournament: where its group stage and its schedule end, and the knockout matches
// in the order the bracket places them. The program plays the sixteen-team format; the 64-match
// one is what a schedule without the sixteen-team flag is read as.
class TournamentFormat {
public:
    static const TournamentFormat& sixteenTeams();
    static const TournamentFormat& sixtyFourMatches();
    // The sixteen-team format when the flag is set, else the 64-match one.
    static const TournamentFormat& of(bool sixteenTeams);

    // Match indexes, 0 for the first match.
    int32_t lastMatch = 0;
    int32_t lastGroupMatch = 0;
    // The bracket's boxes in order; sixteen teams: the quarter-finals in stage order (24, 26, 25,
    // 27), so that the connectors join each pair to the semi-final its winners play, then the
    // semi-finals and the final.
    std::vector<int32_t> bracketOrder;
};
