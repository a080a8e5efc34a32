/*
 * Checks the app's squad, role, role-picture and line-up queries against the test squads and
 * against results files built with qtest::Results. Players, Roles and RoleSymbols are
 * parameterised over tables of team code, member key and expected answer. The line-up tests load
 * formations into one match and read the App::LineUps map, whose keys 0 and 1 each hold a list of
 * entries or nothing. lineUp turns each side into an optional vector, so an absent list and an
 * empty list compare differently.
 */
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/PictureAccessors.h"
#include "tests/app/QueriesTestSupport.h"

namespace {

using qtest::Results;

// ---- Squads and players ----

struct PlayerCase {
    const char* team;
    const char* key;
    // Appends " (key)" to the name, or to "?" when the member is missing.
    bool withNumber;
    // Puts the first name before the upper-cased surname when the record has one.
    bool withFirstName;
    const char* expected;
};

class Players : public QueriesTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(Players, AreNamedInTheFormAskedFor) {
    const PlayerCase& c = GetParam();
    EXPECT_TRUE(
        app->playerOfTeam(c.team, c.key, c.withNumber, c.withFirstName).equalsExact(c.expected))
        << c.team << " " << c.key << " " << c.withNumber << c.withFirstName;
}

// The team code ignores letter case, but the member key must match exactly, so "07" and " 2" miss.
// A missing member gives "?" or "? (key)". The coach ignores both flags, and an unknown team or
// empty key asking for "CO" gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Players,
    ::testing::Values(
        PlayerCase{"FRA", "2", true, true, "Sébastien LEMAIRE-DAUNAT (2)"},
        PlayerCase{"FRA", "2", false, false, "LEMAIRE-DAUNAT"},
        PlayerCase{"FRA", "2", false, true, "Sébastien LEMAIRE-DAUNAT"},
        PlayerCase{"FRA", "2", true, false, "LEMAIRE-DAUNAT (2)"},
        PlayerCase{"fra", "2", false, false, "LEMAIRE-DAUNAT"},
        // Upper-casing reaches letters beyond ASCII; entities are decoded.
        PlayerCase{"CZE", "9", false, true, "Vojtěch ŘEZNÍČEK"},
        PlayerCase{"CRO", "4", false, false, "ŽUŽUL"},
        PlayerCase{"FRA", "6", false, true, "Sékou N'GADI"},
        // A player without a first name is listed without a leading blank.
        PlayerCase{"GRE", "5", false, true, "MAKRYGIANNIS"},
        PlayerCase{"GRE", "5", true, true, "MAKRYGIANNIS (5)"},
        PlayerCase{"GRE", "5", true, false, "MAKRYGIANNIS (5)"},
        // The coach, whatever the flags.
        PlayerCase{"POL", "CO", true, false, "Andrzej WIERZBICKI"},
        PlayerCase{"POL", "co", false, false, "Andrzej WIERZBICKI"},
        PlayerCase{"GRE", "CO", true, true, "Evangelos DROSOPOULOS"},
        // What the squads do not hold.
        PlayerCase{"XYZ", "CO", true, true, ""}, PlayerCase{"POL", "", true, true, ""},
        PlayerCase{"FRA", "99", false, true, "?"}, PlayerCase{"FRA", "99", true, false, "? (99)"},
        PlayerCase{"XYZ", "5", false, false, "?"}, PlayerCase{"XYZ", "5", true, true, "? (5)"},
        PlayerCase{"", "5", false, false, "?"}, PlayerCase{"FRA", "07", false, false, "?"},
        PlayerCase{"FRA", " 2", false, false, "?"},
        PlayerCase{"FRA", "Name", true, false, "? (Name)"}));

// Lookups of missing teams and members must give the same answer each time and create no squad or
// member entry.
TEST_F(QueriesTest, MissingMembersAnswerTheSameTwiceAndAddNothing) {
    const int32_t teams = app->teamsPlayers->count();
    const int32_t french = app->teamsPlayers->child("FRA")->count();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(app->playerOfTeam("XYZ", "5", false, false), "?");
        EXPECT_EQ(app->playerOfTeam("FRA", "99", true, false), "? (99)");
        EXPECT_EQ(app->playerRoleOfTeam("XYZ", "5"), "");
    }
    EXPECT_EQ(app->teamsPlayers->count(), teams);
    EXPECT_EQ(app->teamsPlayers->child("FRA")->count(), french);
    EXPECT_FALSE(app->teamsPlayers->Exists("XYZ"));
}

TEST_F(QueriesTest, AMemberRecordWithoutNamesGivesEmptyParts) {
    plistDict& squad = *app->teamsPlayers->child("FRA");
    squad.AddChild("50");
    squad.child("50")->SetString("Role", "FW");
    // A record with only a Role has empty name parts, so the number alone remains and, without it,
    // nothing.
    EXPECT_TRUE(app->playerOfTeam("FRA", "50", true, true).equalsExact("(50)"));
    EXPECT_TRUE(app->playerOfTeam("FRA", "50", false, true).equalsExact(""));
    // A coach without a first name: the surname alone; without any name, nothing.
    plistDict& coach = *squad.child("CO");
    coach.SetString("Name", "");
    coach.SetString("Surname", "Roux");
    // The surname is upper-cased even when written in mixed case.
    EXPECT_TRUE(app->playerOfTeam("FRA", "CO", true, true).equalsExact("ROUX"));
    coach.SetString("Surname", "");
    EXPECT_TRUE(app->playerOfTeam("FRA", "CO", true, true).equalsExact(""));
    EXPECT_EQ(app->playerRoleOfTeam("FRA", "50"), "FW");
    // An empty record counts as missing.
    squad.AddChild("51");
    EXPECT_EQ(app->playerOfTeam("FRA", "51", false, false), "?");
}

struct RoleCase {
    const char* team;
    const char* key;
    const char* expected;
};

class Roles : public QueriesTest, public ::testing::WithParamInterface<RoleCase> {};

// Each answer is the stored role code, with the coach key matched in any case. Unknown members,
// teams and empty keys give empty text.
TEST_P(Roles, AreTheStoredRoleCodes) {
    EXPECT_TRUE(
        app->playerRoleOfTeam(GetParam().team, GetParam().key).equalsExact(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Roles,
                         ::testing::Values(RoleCase{"FRA", "1", "GK"}, RoleCase{"FRA", "2", "DF"},
                                           RoleCase{"FRA", "6", "MF"}, RoleCase{"CZE", "9", "FW"},
                                           RoleCase{"POL", "CO", "CO"}, RoleCase{"POL", "co", "CO"},
                                           RoleCase{"POL", "99", ""}, RoleCase{"XYZ", "1", ""},
                                           RoleCase{"POL", "", ""}));

using qtest::Accessor;
using qtest::expectSymbol;
using qtest::SymbolCase;

class RoleSymbols : public QueriesTest, public ::testing::WithParamInterface<SymbolCase> {};

// Role and size ignore letter case. Only sizes S and M of the four field roles have a picture; any
// other role or size must give nullptr.
TEST_P(RoleSymbols, AreTheRolePictures) {
    expectSymbol(app->symbolForPlayerType(GetParam().code, GetParam().size), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoleSymbols,
    ::testing::Values(SymbolCase{"GK", "S", kRoleGK_S}, SymbolCase{"GK", "M", kRoleGK_M},
                      SymbolCase{"DF", "S", kRoleDF_S}, SymbolCase{"DF", "M", kRoleDF_M},
                      SymbolCase{"MF", "S", kRoleMF_S}, SymbolCase{"mf", "m", kRoleMF_M},
                      SymbolCase{"FW", "S", kRoleFW_S}, SymbolCase{"FW", "M", kRoleFW_M},
                      SymbolCase{"gk", "s", kRoleGK_S}, SymbolCase{"FW", "L", nullptr},
                      SymbolCase{"FW", "", nullptr}, SymbolCase{"CO", "S", nullptr},
                      SymbolCase{"", "S", nullptr}, SymbolCase{"XX", "M", nullptr}),
    qtest::symbolCaseName);

// ---- Line-ups ----

using Lists = std::optional<std::vector<std::string>>;

// A missing key and a side without a list both become nullopt.
Lists lineUp(const App::LineUps& l, int32_t key) {
    const auto* value = l.find(key);
    if (!value || !*value) return std::nullopt;
    std::vector<std::string> out;
    for (const pf::String& s : **value)
        out.push_back(s.str());
    return out;
}

// A played match with no events whose Formations hold the given pairs of side key and
// comma-separated list.
qtest::Match withFormations(std::vector<std::pair<std::string, std::string>> formations) {
    qtest::Match m = qtest::played({});
    m.formations = std::move(formations);
    return m;
}

struct LineUpCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> formations;
    Lists first;
    Lists second;
};

class LineUps : public QueriesTest, public ::testing::WithParamInterface<LineUpCase> {};

// Both side keys must be present in order 0 and 1, even when neither side has a list.
TEST_P(LineUps, AreTwoListsOfEqualLengthOrNone) {
    const LineUpCase& c = GetParam();
    useResults(Results().match(7, withFormations(c.formations)));
    const App::LineUps l = app->formationsOfMatch(7);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Key(0), 0);
    EXPECT_EQ(l.Key(1), 1);
    EXPECT_EQ(lineUp(l, 0), c.first);
    EXPECT_EQ(lineUp(l, 1), c.second);
}

const std::vector<std::string> kEleven = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// Lists come back only when both sides have the same length of at least two entries: 11 against
// 12, one each, a missing side and two empty strings all give none. Entries split on commas alone,
// so blanks stay and a trailing comma adds an empty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineUps,
    ::testing::Values(
        LineUpCase{
            "ElevenAndEleven",
            {{"0", "1,2,3,4,5,6,7,8,9,10,11"}, {"1", "12,2,3,4,5,6,7,8,9,10,11"}},
            kEleven,
            std::vector<std::string>{"12", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        LineUpCase{"ElevenAndTwelve",
                   {{"0", "1,2,3,4,5,6,7,8,9,10,11"}, {"1", "1,2,3,4,5,6,7,8,9,10,11,12"}},
                   std::nullopt,
                   std::nullopt},
        LineUpCase{"OneEach", {{"0", "1"}, {"1", "2"}}, std::nullopt, std::nullopt},
        LineUpCase{"TwoEach",
                   {{"0", "1,2"}, {"1", "3,4"}},
                   std::vector<std::string>{"1", "2"},
                   std::vector<std::string>{"3", "4"}},
        LineUpCase{"BlanksStayInTheEntries",
                   {{"0", "1, 2"}, {"1", "3 ,4"}},
                   std::vector<std::string>{"1", " 2"},
                   std::vector<std::string>{"3 ", "4"}},
        LineUpCase{"ATrailingCommaMakesAnEmptyEntry",
                   {{"0", "1,2,"}, {"1", "3,4,5"}},
                   std::vector<std::string>{"1", "2", ""},
                   std::vector<std::string>{"3", "4", "5"}},
        LineUpCase{"TheSecondMissing", {{"0", "1,2"}}, std::nullopt, std::nullopt},
        LineUpCase{"BothEmpty", {{"0", ""}, {"1", ""}}, std::nullopt, std::nullopt},
        LineUpCase{"NoEntries", {}, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<LineUpCase>& info) { return std::string(info.param.name); });

// The count and a range over every position answer what the whole query answers.
TEST_P(LineUps, TheirLengthAndAWholeRangeAnswerAlike) {
    const LineUpCase& c = GetParam();
    useResults(Results().match(7, withFormations(c.formations)));
    // The length is that of the first list, or 0 when there are no lists.
    EXPECT_EQ(app->formationLengthOfMatch(7), c.first ? static_cast<int32_t>(c.first->size()) : 0);
    // A count of INT32_MAX starting at 0 must cover every position without overflowing.
    const App::LineUps l = app->formationRangeOfMatch(7, 0, INT32_MAX);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Key(0), 0);
    EXPECT_EQ(l.Key(1), 1);
    EXPECT_EQ(lineUp(l, 0), c.first);
    EXPECT_EQ(lineUp(l, 1), c.second);
}

struct RangeCase {
    int32_t first;
    int32_t count;
    std::vector<std::string> team1;
    std::vector<std::string> team2;
};

// The range covers positions first to first+count-1, clipped to the lists. For example -2 with
// count 4 covers -2 to 1, which keeps positions 0 and 1. Zero, negative or fully out-of-range
// spans give empty lists, not none, including INT32_MAX and INT32_MIN starts.
TEST_F(QueriesTest, ARangeOfLineUpPositionsMakesOnlyTheirEntries) {
    useResults(Results().match(2, withFormations({{"0", "1,2,3,4,5,6,7,8,9,10,11"},
                                                  {"1", "12,13,14,15,16,17,18,19,20,21,22"}})));
    const RangeCase cases[] = {
        {0, 3, {"1", "2", "3"}, {"12", "13", "14"}},
        {9, 5, {"10", "11"}, {"21", "22"}},
        {10, 1, {"11"}, {"22"}},
        {5, INT32_MAX, {"6", "7", "8", "9", "10", "11"}, {"17", "18", "19", "20", "21", "22"}},
        {-2, 4, {"1", "2"}, {"12", "13"}},
        {11, 1, {}, {}},
        {-5, 3, {}, {}},
        {4, 0, {}, {}},
        {4, -1, {}, {}},
        {INT32_MAX, INT32_MAX, {}, {}},
        {INT32_MIN, INT32_MAX, {}, {}},
    };
    for (const RangeCase& c : cases) {
        const App::LineUps l = app->formationRangeOfMatch(2, c.first, c.count);
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(lineUp(l, 0), c.team1) << c.first << " " << c.count;
        EXPECT_EQ(lineUp(l, 1), c.team2) << c.first << " " << c.count;
    }
    EXPECT_EQ(app->formationLengthOfMatch(2), 11);
}

TEST_F(QueriesTest, ARangeKeepsEmptyEntriesAndDecodesEntities) {
    useResults(Results().match(2, withFormations({{"0", "&amp;1,,3"}, {"1", "a&lt;,b,"}})));
    // Positions 1 and 2 of ["&1", "", "3"] and ["a<", "b", ""] keep the empty entries in place.
    const App::LineUps l = app->formationRangeOfMatch(2, 1, 2);
    EXPECT_EQ(lineUp(l, 0), (std::vector<std::string>{"", "3"}));
    EXPECT_EQ(lineUp(l, 1), (std::vector<std::string>{"b", ""}));
    // Entities in entries are decoded, so "&amp;1" reads as "&1".
    EXPECT_EQ(lineUp(app->formationRangeOfMatch(2, 0, 1), 0), (std::vector<std::string>{"&1"}));
    EXPECT_EQ(lineUp(app->formationRangeOfMatch(2, 0, 1), 1), (std::vector<std::string>{"a<"}));
}

// Match 1 has lists of 3 and 2 entries and match 2 has one each. With those and with any other
// index, the length is 0 and every range has no lists.
TEST_F(QueriesTest, WithoutLineUpsEveryRangeAnswersNone) {
    useResults(Results()
                   .match(1, withFormations({{"0", "1,2,3"}, {"1", "1,2"}}))
                   .match(2, withFormations({{"0", "1"}, {"1", "2"}})));
    for (int32_t i : {-1, 0, 1, 2, 3, 30, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(app->formationLengthOfMatch(i), 0) << i;
        for (int32_t first : {0, 1, 5}) {
            const App::LineUps l = app->formationRangeOfMatch(i, first, 2);
            ASSERT_EQ(l.Count(), 2);
            EXPECT_EQ(lineUp(l, 0), std::nullopt) << i << " " << first;
            EXPECT_EQ(lineUp(l, 1), std::nullopt) << i << " " << first;
        }
    }
}

// Even with no results loaded, both side keys are present and hold nothing, for any index
// including INT32_MIN.
TEST_F(QueriesTest, WithoutResultsThereAreNoLineUps) {
    for (int32_t i : {-1, 0, 15, 30, 31, INT32_MIN}) {
        const App::LineUps l = app->formationsOfMatch(i);
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(lineUp(l, 0), std::nullopt) << i;
        EXPECT_EQ(lineUp(l, 1), std::nullopt) << i;
    }
}

TEST_F(QueriesTest, AMatchWithoutFormationsHasNoLineUpsAndGainsNone) {
    useResults(Results().match(0, qtest::played({})));
    EXPECT_EQ(lineUp(app->formationsOfMatch(0), 0), std::nullopt);
    // Reading must not add a Formations key to the stored match.
    EXPECT_FALSE(app->matchesResults->index(0)->Exists("Formations"));
}

TEST_F(QueriesTest, EveryCallAnswersLineUpsOfItsOwn) {
    useResults(Results().match(3, withFormations({{"0", "1,2"}, {"1", "3,4"}})));
    App::LineUps first = app->formationsOfMatch(3);
    const App::LineUps second = app->formationsOfMatch(3);
    EXPECT_EQ(lineUp(first, 0), lineUp(second, 0));
    // Writing into the first answer must not show up in a later call, so each call builds its own
    // lists.
    first.find(0)->value()(0) = "changed";
    EXPECT_EQ(lineUp(app->formationsOfMatch(3), 0), (std::vector<std::string>{"1", "2"}));
}

TEST_F(QueriesTest, ALineUpEntryThatNamesNoPlayerShowsAsUnknown) {
    useResults(Results().match(0, withFormations({{"0", "9, 10"}, {"1", "9,10"}})));
    const auto first = lineUp(app->formationsOfMatch(0), 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(app->playerOfTeam(app->team1OfMatch(0, true), (*first)[0], false, true),
              "Mateusz KĘPKA");
    // The entry " 10" keeps its blank, so it is no member key and the player reads "?".
    EXPECT_EQ(app->playerOfTeam(app->team1OfMatch(0, true), (*first)[1], false, true), "?");
}

}  // namespace
