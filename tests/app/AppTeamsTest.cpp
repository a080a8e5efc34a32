/*
 * Tests the app's queries for the teams of a match, the group of a team, the team at a group
 * position, and team flags, starting from the QueriesTest fixture's data. Individual tests change
 * that data through useResults or by editing the matches, groups and standing dictionaries
 * directly. Parameterised suites pair inputs with the exact text or picture expected, while fixed
 * tests check side effects: failed lookups must leave the dictionaries' counts unchanged, and the
 * group search leaves the groups cursor where it stopped. The FlagFiles tests read flags from a
 * temporary application folder that is built before each test.
 */
#include <climits>
#include <filesystem>
#include <string>

#include "assets/PictureAccessors.h"
#include "platform/io/KnownFolder.h"
#include "tests/app/QueriesTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Teams = QueriesTest;

// ---- Teams of a match ----

struct SideCase {
    // Index passed straight to teamOfMatch; the cases include out-of-range values such as 31, 500
    // and -1, which are expected to give empty text.
    int32_t match;
    // Side 1 selects the first team, and any other value (0, 3, -1, INT32_MIN) selects the second.
    int32_t side;
    // True asks for the team code, false for the localized name; unfilled slot codes such as "1A"
    // or "W29" come back unchanged in both modes.
    bool codeOnly;
    const char* expected;
};

class SidesWithTheDefaultResults : public QueriesTest,
                                   public ::testing::WithParamInterface<SideCase> {};

// The streamed match/side/mode triple names the failing case, because parameterised failures
// otherwise show only an index.
TEST_P(SidesWithTheDefaultResults, NameTeamsAndOpenSlots) {
    const SideCase& c = GetParam();
    EXPECT_TRUE(app->teamOfMatch(c.match, c.side, c.codeOnly).equalsExact(c.expected))
        << c.match << "/" << c.side << "/" << c.codeOnly;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidesWithTheDefaultResults,
    ::testing::Values(
        SideCase{0, 1, true, "POL"}, SideCase{0, 1, false, "Poland"}, SideCase{0, 2, true, "GRE"},
        SideCase{0, 2, false, "Greece"}, SideCase{23, 2, true, "FRA"}, SideCase{24, 1, true, "1A"},
        SideCase{24, 1, false, "1A"}, SideCase{24, 2, true, "2B"}, SideCase{24, 2, false, "2B"},
        SideCase{30, 1, true, "W29"}, SideCase{30, 1, false, "W29"}, SideCase{30, 2, false, "W30"},
        // Every side other than 1 is the second team.
        SideCase{0, 0, true, "GRE"}, SideCase{0, 3, false, "Greece"}, SideCase{0, -1, true, "GRE"},
        SideCase{0, INT32_MIN, true, "GRE"}, SideCase{31, 1, true, ""}, SideCase{31, 2, false, ""},
        SideCase{500, 1, false, ""}, SideCase{-1, 1, true, ""}, SideCase{-1, 2, false, ""}));

// For every match index from 0 to 31 and both modes, the single-side helpers must agree with
// teamOfMatch called with side 1 or side 2.
TEST_F(Teams, TheFixedSidesAnswerAsTheirSide) {
    for (int32_t i = 0; i < 32; ++i) {
        for (bool codeOnly : {true, false}) {
            EXPECT_EQ(app->team1OfMatch(i, codeOnly), app->teamOfMatch(i, 1, codeOnly));
            EXPECT_EQ(app->team2OfMatch(i, codeOnly), app->teamOfMatch(i, 2, codeOnly));
        }
    }
}

TEST_F(Teams, AFilledSlotShowsItsTeamInTheCurrentLanguage) {
    // Filling slot 1A puts a real team into match 24. The code stays "CZE" across languages, while
    // the name follows whichever localization was loaded last.
    useResults(qtest::Results().slot("1A", "CZE"));
    EXPECT_EQ(app->team1OfMatch(24, true), "CZE");
    EXPECT_EQ(app->team1OfMatch(24, false), "Czech Republic");
    app->loadLocalizationData("DE");
    EXPECT_EQ(app->team1OfMatch(24, true), "CZE");
    EXPECT_EQ(app->team1OfMatch(24, false), "Tschechien");
}

TEST_F(Teams, AMissingSlotIsNotFoundInBothModes) {
    useResults(qtest::Results().withoutSlot("W27"));
    // The count is taken before the lookups so the test can show that reporting a missing slot
    // creates no entry for it.
    const int32_t slots = app->teamStage2->count();
    EXPECT_TRUE(app->team2OfMatch(28, true).equalsExact("W27 (not found)"));
    EXPECT_TRUE(app->team2OfMatch(28, false).equalsExact("W27 (not found)"));
    EXPECT_EQ(app->teamStage2->count(), slots);
    EXPECT_FALSE(app->teamStage2->Exists("W27"));
}

TEST_F(Teams, ASlotFilledWithAnUnknownCodeShowsTheCodeBare) {
    // Unlike an unknown group-stage code, an unknown code placed in a slot gets no " (not found)"
    // suffix in name mode.
    useResults(qtest::Results().slot("2B", "XYZ"));
    EXPECT_EQ(app->team2OfMatch(24, true), "XYZ");
    EXPECT_TRUE(app->team2OfMatch(24, false).equalsExact("XYZ"));
}

TEST_F(Teams, ASlotMappedToItselfInOtherLettersStaysOpen) {
    // With the slot filled by its own code in other letters, name mode still shows the open slot
    // "W25", while code mode returns the stored "w25".
    useResults(qtest::Results().slot("W25", "w25"));
    EXPECT_TRUE(app->team1OfMatch(28, false).equalsExact("W25"));
    EXPECT_TRUE(app->team1OfMatch(28, true).equalsExact("w25"));
}

TEST_F(Teams, AnUnknownGroupCodeIsShownAsNotFound) {
    // Writing the stored team code of match 0 directly skips the results, so only the name lookup
    // has to fail. Code mode returns the code bare, name mode marks it, and the teams dictionary
    // gains no entry.
    app->matches->index(0)->SetString("Team1_ID", "ABC");
    const int32_t names = app->teams->count();
    EXPECT_TRUE(app->team1OfMatch(0, true).equalsExact("ABC"));
    EXPECT_TRUE(app->team1OfMatch(0, false).equalsExact("ABC (not found)"));
    EXPECT_EQ(app->teams->count(), names);
}

TEST_F(Teams, AnEmptyStoredTeamAnswersEmpty) {
    // An empty stored code yields empty text in both modes, not a " (not found)" marker.
    app->matches->index(5)->SetString("Team2_ID", "");
    EXPECT_EQ(app->team2OfMatch(5, true), "");
    EXPECT_EQ(app->team2OfMatch(5, false), "");
}

TEST_F(Teams, InTheLargerFormatTheFirstFortyEightMatchesAreGroupMatches) {
    useResults(qtest::Results().slot("1A", "CZE"));
    // With this flag cleared, match 24 is treated as a group match, so its stored "1A" is looked
    // up as a team code rather than as a slot. The filled slot is therefore ignored and the name
    // is marked not found.
    app->VantoraTournamentMode = false;
    EXPECT_EQ(app->team1OfMatch(24, true), "1A");
    EXPECT_TRUE(app->team1OfMatch(24, false).equalsExact("1A (not found)"));
    EXPECT_TRUE(app->team1OfMatch(30, false).equalsExact("W29 (not found)"));
}

// ---- Groups ----

struct GroupOfTeamCase {
    const char* code;
    bool idOnly;
    const char* expected;
};

class GroupOfTeam : public QueriesTest, public ::testing::WithParamInterface<GroupOfTeamCase> {};

// The expected cases show that the code is matched without regard to case ("pol" finds G_A) and
// that idOnly returns the group key instead of its name. A miss gives "group of <code> (not
// found)" even for an empty code.
TEST_P(GroupOfTeam, FindsTheGroupOfTheDraw) {
    const GroupOfTeamCase& c = GetParam();
    EXPECT_TRUE(app->groupOfTeam(c.code, c.idOnly).equalsExact(c.expected)) << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupOfTeam,
    ::testing::Values(GroupOfTeamCase{"POL", true, "G_A"}, GroupOfTeamCase{"POL", false, "Group A"},
                      GroupOfTeamCase{"pol", true, "G_A"}, GroupOfTeamCase{"pol", false, "Group A"},
                      GroupOfTeamCase{"ENG", true, "G_D"}, GroupOfTeamCase{"CRO", false, "Group C"},
                      GroupOfTeamCase{"1A", true, "group of 1A (not found)"},
                      GroupOfTeamCase{"1A", false, "group of 1A (not found)"},
                      GroupOfTeamCase{"", true, "group of  (not found)"}));

// After a hit the groups cursor stays on the group that matched; after a miss it has run past the
// end, so eof is set.
TEST_F(Teams, TheGroupCursorRestsWhereTheSearchStopped) {
    EXPECT_EQ(app->groupOfTeam("ENG", true), "G_D");
    EXPECT_FALSE(app->groups->eof);
    EXPECT_EQ(app->groups->CurrentKey(), "G_D");
    app->groupOfTeam("XYZ", true);
    EXPECT_TRUE(app->groups->eof);
}

TEST_F(Teams, AGroupTheLanguageDoesNotNameIsMarked) {
    // A group the loaded language has no name for is shown as its key followed directly by "(name
    // not found)", with no space, while idOnly still returns the bare key.
    app->groups->AddArray("G_X");
    app->groups->child("G_X")->AppendString("ZZZ");
    EXPECT_TRUE(app->groupOfTeam("ZZZ", false).equalsExact("G_X(name not found)"));
    EXPECT_EQ(app->groupOfTeam("ZZZ", true), "G_X");
}

TEST_F(Teams, TheGroupSearchEndsAndAddsNothingOnAGap) {
    // An array whose keys skip a position, and a group held as a bare value.
    app->groups->AddArray("G_X");
    // Keys "0" and "2" with no "1": the search is expected to stop at the gap and so never reach
    // "BBB" under key "2".
    plistDict& gap = *app->groups->child("G_X");
    gap.SetString("0", "AAA");
    gap.SetString("2", "BBB");
    // A group stored as a plain string rather than an array is not searched, so "CCC" is not found
    // either.
    app->groups->SetString("G_Y", "CCC");
    const int32_t groups = app->groups->count();
    EXPECT_TRUE(app->groupOfTeam("BBB", true).equalsExact("group of BBB (not found)"));
    EXPECT_TRUE(app->groupOfTeam("CCC", true).equalsExact("group of CCC (not found)"));
    EXPECT_EQ(gap.count(), 2);
    EXPECT_FALSE(gap.Exists("1"));
    EXPECT_EQ(app->groups->count(), groups);
}

TEST_F(Teams, AnEmptyDrawFindsNoGroup) {
    // The new dictionary is constructed but holds no groups, so every search misses.
    app->groups = pf::make<plistDict>();
    app->groups->constructor();
    EXPECT_TRUE(app->groupOfTeam("POL", true).equalsExact("group of POL (not found)"));
}

struct TeamOfGroupCase {
    const char* group;
    int32_t position;
    bool fromStanding;
    bool codeOnly;
    const char* expected;
};

class TeamOfGroup : public QueriesTest, public ::testing::WithParamInterface<TeamOfGroupCase> {};

// Positions are counted from 1 to 4. Out-of-range positions and absent groups give empty text in
// code mode and " (not found)" in name mode, and the group key is matched without regard to case
// ("g_d").
TEST_P(TeamOfGroup, ReadsThePositionOfTheDrawOrTheStanding) {
    const TeamOfGroupCase& c = GetParam();
    EXPECT_TRUE(
        app->teamOfGroup(c.group, c.position, c.fromStanding, c.codeOnly).equalsExact(c.expected))
        << c.group << " " << c.position;
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamOfGroup,
                         ::testing::Values(TeamOfGroupCase{"G_A", 1, false, true, "POL"},
                                           TeamOfGroupCase{"G_A", 4, false, false,
                                                           "Czech Republic"},
                                           TeamOfGroupCase{"G_A", 1, true, true, "POL"},
                                           TeamOfGroupCase{"G_A", 4, true, false, "Czech Republic"},
                                           TeamOfGroupCase{"g_d", 2, false, true, "SWE"},
                                           TeamOfGroupCase{"G_A", 5, false, true, ""},
                                           TeamOfGroupCase{"G_A", 0, true, true, ""},
                                           TeamOfGroupCase{"G_A", 5, false, false, " (not found)"},
                                           TeamOfGroupCase{"G_A", 0, true, false, " (not found)"},
                                           TeamOfGroupCase{"G_A", INT32_MIN, true, true, ""},
                                           TeamOfGroupCase{"G_A", INT32_MAX, false, true, ""},
                                           TeamOfGroupCase{"G_E", 1, false, true, ""},
                                           TeamOfGroupCase{"G_E", 1, true, false, " (not found)"}));

TEST_F(Teams, TheStandingFollowsTheResultsAndTheDrawStays) {
    qtest::Results results;
    // The second standing entry feeds G_B here. Reversing its draw order shows that fromStanding
    // reads the results while the draw still has NED first.
    results.standing[1].second = {"GER", "POR", "DEN", "NED"};
    useResults(results);
    EXPECT_EQ(app->teamOfGroup("G_B", 1, true, true), "GER");
    EXPECT_EQ(app->teamOfGroup("G_B", 4, true, false), "Netherlands");
    EXPECT_EQ(app->teamOfGroup("G_B", 1, false, true), "NED");
}

TEST_F(Teams, AnUnknownCodeOfTheStandingIsNotFound) {
    qtest::Results results;
    // An unknown code in the standing is marked in name mode, just like an unknown code in a
    // match.
    results.standing[0].second = {"XYZ", "POL", "GRE", "RUS"};
    useResults(results);
    EXPECT_TRUE(app->teamOfGroup("G_A", 1, true, false).equalsExact("XYZ (not found)"));
}

TEST_F(Teams, GroupLookupsAddNoGroupOrPosition) {
    const int32_t draw = app->groups->count();
    const int32_t standing = app->standing->count();
    app->teamOfGroup("G_E", 1, false, true);
    app->teamOfGroup("G_E", 1, true, true);
    app->teamOfGroup("G_A", 9, true, true);
    EXPECT_EQ(app->groups->count(), draw);
    EXPECT_EQ(app->standing->count(), standing);
    EXPECT_FALSE(app->groups->Exists("G_E"));
    // Asking for position 9 must not pad G_A's standing beyond its four entries.
    EXPECT_EQ(app->standing->child("G_A")->count(), 4);
}

// ---- Flags ----

using qtest::Accessor;

struct FlagCase {
    const char* code;
    const char* size;
    Accessor expected;  // nullptr: nil
};

class Flags : public QueriesTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(Flags, AreTheTeamsOwnOrTheNeutralOne) {
    const FlagCase& c = GetParam();
    // The size letter is matched without regard to case ("l", "m"). Slot codes, marked codes,
    // unknown codes and the empty code all fall back to the neutral flag in the requested size,
    // while a size other than one letter of S, M or L gives no picture.
    pf::Ref<pf::Picture> flag = app->flagOfTeam(c.code, c.size);
    if (!c.expected) {
        EXPECT_FALSE(flag) << c.code << " " << c.size;
        return;
    }
    ASSERT_TRUE(flag) << c.code << " " << c.size;
    EXPECT_EQ(flag, c.expected()) << c.code << " " << c.size;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Flags,
    ::testing::Values(
        FlagCase{"ESP", "L", ESP_L}, FlagCase{"esp", "l", ESP_L}, FlagCase{"ESP", "M", ESP_M},
        FlagCase{"CRO", "S", CRO_S}, FlagCase{"UKR", "L", UKR_L}, FlagCase{"POL", "m", POL_M},
        FlagCase{"1A", "M", unknown_flag_M}, FlagCase{"4D", "L", unknown_flag_L},
        FlagCase{"W29", "S", unknown_flag_S}, FlagCase{"L61", "L", unknown_flag_L},
        FlagCase{"l6", "S", unknown_flag_S}, FlagCase{"W27 (not found)", "M", unknown_flag_M},
        FlagCase{"XYZ (not found)", "S", unknown_flag_S}, FlagCase{"WAL", "L", unknown_flag_L},
        FlagCase{"0AB", "M", unknown_flag_M}, FlagCase{"5AB", "S", unknown_flag_S},
        FlagCase{"9A", "L", unknown_flag_L}, FlagCase{"", "S", unknown_flag_S},
        FlagCase{"XYZ", "M", unknown_flag_M}, FlagCase{"ESP", "X", nullptr},
        FlagCase{"ESP", "", nullptr}, FlagCase{"1A", "", nullptr}, FlagCase{"1A", "SM", nullptr}));

class FlagFiles : public QueriesTest {
protected:
    // The base SetUp runs first, and the application folder is pointed at the temporary one only
    // after its files exist, so the later lookups resolve into it.
    void SetUp() override {
        QueriesTest::SetUp();
        folder = svtest::makeTempDir("appfolder");
        std::filesystem::create_directories(folder + "/Flags/small");
        std::filesystem::copy_file(std::string(SV_RESOURCES_DIR) + "/CRO_S.gif",
                                   folder + "/Flags/small/CRO.gif");
        std::filesystem::copy_file(std::string(SV_RESOURCES_DIR) + "/CRO_S.gif",
                                   folder + "/Flags/small/2B.gif");
        // A file with this name that is not a valid picture must still give no flag.
        apptest::writeFile(folder + "/Flags/small/GER.gif", "not a picture");
        // A file outside Flags/small, used by the path tests below.
        apptest::writeFile(folder + "/Flags/secret.gif", "x");
        pf::KnownFolder::setApplicationFolderPath(folder);
    }
    std::string folder;
};

TEST_F(FlagFiles, AFlagFileBesideTheApplicationIsOpened) {
    pf::Ref<pf::Picture> flag = app->flagOfTeamFILESYSTEM("CRO", "S");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->Width(), CRO_S()->Width());
    EXPECT_EQ(flag->Height(), CRO_S()->Height());
    EXPECT_TRUE(app->flagOfTeamFILESYSTEM("CRO", "s"));
    // Read again on every call.
    EXPECT_NE(app->flagOfTeamFILESYSTEM("CRO", "S"), flag);
}

TEST_F(FlagFiles, SlotsMissingFilesAndOtherSizesHaveNone) {
    // A slot code gives no flag even when a file with that name exists. The other cases cover a
    // size folder that was never created, an absent file, an unreadable file and an invalid size.
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("2B", "S"));
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("CRO", "M"));
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("ESP", "S"));
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("GER", "S"));
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("CRO", "X"));
}

TEST_F(FlagFiles, NoPathIsMadeOfAnythingButAPlainTeamCode) {
    // Only three uppercase ASCII letters are accepted, so lowercase, the wrong length, separators,
    // extensions, non-ASCII letters and the empty code all give no flag, even though flagOfTeam
    // accepts "esp".
    for (const char* code : {"../secret", "..", "cro", "CR", "CROA", "C/O", "CRO.gif", "ÉTÉ", ""})
        EXPECT_FALSE(app->flagOfTeamFILESYSTEM(code, "S")) << code;
    // This folder does not exist, so even a valid code finds no file under it.
    pf::KnownFolder::setApplicationFolderPath(folder + "/Flags/small/x");
    EXPECT_FALSE(app->flagOfTeamFILESYSTEM("CRO", "S"));
}

}  // namespace
