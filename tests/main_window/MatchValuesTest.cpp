/*
 * Checks MatchValues in two ways. First, how `of` reads one match from an App that PagesTest::open
 * started with the full-tournament results or the default ones. Second, how each `fill` overload
 * copies those values into a calendar row, a bracket box and the detail header. Each test calls
 * open first, so the zone is set and any results file is written before the App loads its matches.
 */
#include "main_window/MatchValues.h"

#include "assets/PictureAccessors.h"
#include "tests/main_window/PagesTest.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/MatchRowCell.h"
#include "tournament_views/Stage2Cell.h"

namespace {

using MatchValuesTest = PagesTest;

TEST_F(MatchValuesTest, TheFinalOfAFullTournament) {
    open(0.0, true);
    // Index 30 is the last match of the tournament. With full results, its teams and scores come
    // from the results file, and its flags are those of the two named teams.
    const MatchValues m = MatchValues::of(*app, 30);
    EXPECT_TRUE(m.team1.equalsExact("Russia"));
    EXPECT_TRUE(m.team2.equalsExact("Ukraine"));
    EXPECT_TRUE(m.code1.equalsExact("RUS"));
    EXPECT_TRUE(m.code2.equalsExact("UKR"));
    EXPECT_TRUE(m.result1.equalsExact("1(5)"));
    EXPECT_TRUE(m.result2.equalsExact("1(4)"));
    EXPECT_TRUE(m.stageLetter.equalsExact("F"));
    EXPECT_TRUE(m.city.equalsExact("Kyiv"));
    EXPECT_TRUE(m.stadium.equalsExact("Olympic Stadium"));
    EXPECT_TRUE(m.kickOff.dated);
    // The same colour marks the final's section band on the calendar page.
    EXPECT_EQ(m.stageColor, pf::Color(0x785900));
    EXPECT_EQ(m.flag1_S, RUS_S());
    EXPECT_EQ(m.flag1_M, RUS_M());
    EXPECT_EQ(m.flag1_L, RUS_L());
    EXPECT_EQ(m.flag2_S, UKR_S());
    EXPECT_EQ(m.flag2_M, UKR_M());
    EXPECT_EQ(m.flag2_L, UKR_L());
}

TEST_F(MatchValuesTest, AnOpenSlotHasNoResultsAndTheNeutralFlag) {
    // No results file is written, so the final's slots still hold placeholder names and no scores.
    open(0.0, false);
    const MatchValues m = MatchValues::of(*app, 30);
    // In an open slot, the team's name and its code are both the placeholder.
    EXPECT_TRUE(m.team1.equalsExact("W29"));
    EXPECT_TRUE(m.code1.equalsExact("W29"));
    EXPECT_TRUE(m.code2.equalsExact("W30"));
    EXPECT_TRUE(m.result1.isEmpty());
    EXPECT_TRUE(m.result2.isEmpty());
    EXPECT_EQ(m.flag1_M, unknown_flag_M());
    EXPECT_EQ(m.flag2_L, unknown_flag_L());
}

// Every cell gets the shared values; the date, the mark and the medium flags where each shows
// them; the bracket's box the codes.
TEST_F(MatchValuesTest, EachCellGetsItsValues) {
    open(0.0, true);
    // Each field is given its own distinct value, so every value found in a cell can be traced
    // back to exactly one field.
    MatchValues m;
    m.kickOff.shortDate = "short";
    m.kickOff.longDate = "long";
    m.kickOff.shortTime = "time";
    m.kickOff.monthDay = "7/1";
    m.stageColor = pf::Color(0x123456);
    m.team1 = "one";
    m.team2 = "two";
    m.code1 = "ONE";
    m.code2 = "TWO";
    m.stageLetter = "F";
    m.result1 = "3";
    m.result2 = "4";
    m.city = "city";
    m.stadium = "stadium";
    m.flag1_S = RUS_S();
    m.flag1_M = RUS_M();
    m.flag1_L = RUS_L();
    m.flag2_S = UKR_S();
    m.flag2_M = UKR_M();
    m.flag2_L = UKR_L();

    MatchRowCell byDay;
    // The second argument picks the by-day calendar layout. With true, stage_or_date gets the
    // stage letter. With false (below), it gets monthDay, "7/1".
    m.fill(byDay, true);
    EXPECT_TRUE(byDay.stage_or_date.equalsExact("F"));
    EXPECT_TRUE(byDay.time.equalsExact("time"));
    EXPECT_TRUE(byDay.team1.equalsExact("one"));
    EXPECT_TRUE(byDay.result2.equalsExact("4"));
    EXPECT_TRUE(byDay.stadium.equalsExact("stadium"));
    EXPECT_EQ(byDay.stageColor, pf::Color(0x123456));
    // A row's main flags are the medium pictures. The small and large ones are carried beside
    // them.
    EXPECT_EQ(byDay.flag1, RUS_M());
    EXPECT_EQ(byDay.flag2, UKR_M());
    EXPECT_EQ(byDay.flag1_S, RUS_S());
    EXPECT_EQ(byDay.flag2_L, UKR_L());
    MatchRowCell byStage;
    m.fill(byStage, false);
    EXPECT_TRUE(byStage.stage_or_date.equalsExact("7/1"));

    Stage2Cell box;
    // The bracket box takes the short date, the city and the three-letter codes.
    m.fill(box);
    EXPECT_TRUE(box.date.equalsExact("short"));
    EXPECT_TRUE(box.stage_or_date.equalsExact("F"));
    EXPECT_TRUE(box.city.equalsExact("city"));
    EXPECT_TRUE(box.result1.equalsExact("3"));
    EXPECT_TRUE(box.code1.equalsExact("ONE"));
    EXPECT_TRUE(box.code2.equalsExact("TWO"));
    EXPECT_EQ(box.flag1_M, RUS_M());
    EXPECT_EQ(box.flag2_S, UKR_S());

    MatchDetailHeader header;
    // The header takes the long date. Its matchNumber stays 0, because this fill does not set it.
    m.fill(header);
    EXPECT_TRUE(header.date.equalsExact("long"));
    EXPECT_TRUE(header.time.equalsExact("time"));
    EXPECT_TRUE(header.team2.equalsExact("two"));
    EXPECT_EQ(header.flag2_M, UKR_M());
    EXPECT_EQ(header.flag1_L, RUS_L());
    EXPECT_EQ(header.matchNumber, 0);
}

}  // namespace
