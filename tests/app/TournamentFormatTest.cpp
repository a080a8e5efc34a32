/*
 * Checks the two fixed tournament formats: their last match and last group match numbers, the
 * order in which the knockout matches are laid out, and that of(true) and of(false) return the
 * very objects that sixteenTeams() and sixtyFourMatches() return.
 */
#include "app/TournamentFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TournamentFormat, SixteenTeams) {
    const TournamentFormat& f = TournamentFormat::sixteenTeams();
    EXPECT_EQ(f.lastMatch, 30);
    EXPECT_EQ(f.lastGroupMatch, 23);
    // The bracket lists each match after the last group match once, 24 to 30, but with 25 and 26
    // swapped; the larger format keeps 48 to 63 in plain order.
    EXPECT_EQ(f.bracketOrder, (std::vector<int32_t>{24, 26, 25, 27, 28, 29, 30}));
    EXPECT_EQ(&TournamentFormat::of(true), &f);
}

TEST(TournamentFormat, SixtyFourMatches) {
    const TournamentFormat& f = TournamentFormat::sixtyFourMatches();
    EXPECT_EQ(f.lastMatch, 63);
    EXPECT_EQ(f.lastGroupMatch, 47);
    EXPECT_EQ(f.bracketOrder, (std::vector<int32_t>{48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
                                                    60, 61, 62, 63}));
    EXPECT_EQ(&TournamentFormat::of(false), &f);
}

}  // namespace
