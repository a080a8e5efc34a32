/*
 * Checks the tournament data embedded in the application, which is decoded and parsed once for the
 * whole suite. Each test walks one section of the resulting tree: the group draw, the match
 * schedule compared row by row with kSchedule, and the squads, whose member records are counted
 * and checked for shape. The last test reads the raw decoded bytes instead of the tree to check
 * how apostrophes are escaped.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "app/data/EmbeddedData.h"
#include "tests/app/data/PlistNode.h"

namespace {

using svtest::PlistNode;

class TournamentData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The decoded bytes and the tree live on the heap behind static pointers, so every test in
        // the suite shares them. On a parse error readPlist returns an empty node, so root_ is
        // still non-null.
        raw_ = new QByteArray(svtest::decodeEmbedded(appdata::MatchesData));
        QString error;
        root_ = new PlistNode(svtest::readPlist(*raw_, &error));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete root_;
        delete raw_;
        // Reset after deletion so no dangling pointer remains if the suite is set up again.
        root_ = nullptr;
        raw_ = nullptr;
    }
    static const PlistNode& section(const char* key) {
        static const PlistNode empty;
        const PlistNode* n = root_->find(key);
        // A missing section gives a shared empty node with an empty type and no entries, so tests
        // fail on expectations rather than on a null dereference.
        return n ? *n : empty;
    }

    static inline QByteArray* raw_ = nullptr;
    static inline PlistNode* root_ = nullptr;
};

TEST_F(TournamentData, RootHoldsGroupsMatchesAndSquadsInThisOrder) {
    EXPECT_EQ(root_->type, "dict");
    // keys() keeps file order, so this checks the order of the sections as well as their presence.
    EXPECT_EQ(root_->keys(), QStringList({"Groups", "Matches", "TeamsPlayers"}));
    EXPECT_EQ(section("Groups").type, "dict");
    EXPECT_EQ(section("Matches").type, "array");
    EXPECT_EQ(section("TeamsPlayers").type, "dict");
}

TEST_F(TournamentData, GroupsHoldTheirFourTeamsInDrawOrder) {
    const PlistNode& groups = section("Groups");
    const std::pair<QString, QStringList> expected[] = {
        {"G_A", {"POL", "GRE", "RUS", "CZE"}},
        {"G_B", {"NED", "DEN", "GER", "POR"}},
        {"G_C", {"ESP", "ITA", "IRL", "CRO"}},
        {"G_D", {"UKR", "SWE", "FRA", "ENG"}},
    };
    // Asserted so that the positional indexing below stays in range.
    ASSERT_EQ(groups.entries.size(), std::size(expected));
    for (size_t g = 0; g < std::size(expected); ++g) {
        // The entries are compared by position, which checks the group order as well as the names.
        const auto& [key, node] = groups.entries[g];
        EXPECT_EQ(key, expected[g].first);
        EXPECT_EQ(node.type, "array");
        QStringList teams;
        for (const auto& e : node.entries) {
            EXPECT_EQ(e.second.type, "string");
            teams << e.second.text;
        }
        EXPECT_EQ(teams, expected[g].second);
    }
}

struct MatchRow {
    const char* date;
    const char* stage;
    const char* team1;
    const char* team2;
    const char* location;
};

// The schedule by match index.
const MatchRow kSchedule[] = {
    {"2012-06-08T16:00:00Z", "G_A_1", "POL", "GRE", "WAR"},
    {"2012-06-08T18:45:00Z", "G_A_2", "RUS", "CZE", "WRO"},
    {"2012-06-09T16:00:00Z", "G_B_1", "NED", "DEN", "KHA"},
    {"2012-06-09T18:45:00Z", "G_B_2", "GER", "POR", "LVI"},
    {"2012-06-10T16:00:00Z", "G_C_1", "ESP", "ITA", "GDA"},
    {"2012-06-10T18:45:00Z", "G_C_2", "IRL", "CRO", "POZ"},
    {"2012-06-11T16:00:00Z", "G_D_1", "FRA", "ENG", "DON"},
    {"2012-06-11T18:45:00Z", "G_D_2", "UKR", "SWE", "KYI"},
    {"2012-06-12T16:00:00Z", "G_A_3", "GRE", "CZE", "WRO"},
    {"2012-06-12T18:45:00Z", "G_A_4", "POL", "RUS", "WAR"},
    {"2012-06-13T16:00:00Z", "G_B_3", "DEN", "POR", "LVI"},
    {"2012-06-13T18:45:00Z", "G_B_4", "NED", "GER", "KHA"},
    {"2012-06-14T16:00:00Z", "G_C_3", "ITA", "CRO", "POZ"},
    {"2012-06-14T18:45:00Z", "G_C_4", "ESP", "IRL", "GDA"},
    {"2012-06-15T18:45:00Z", "G_D_4", "SWE", "ENG", "DON"},
    {"2012-06-15T16:00:00Z", "G_D_3", "UKR", "FRA", "KYI"},
    {"2012-06-16T18:45:00Z", "G_A_6", "CZE", "POL", "WRO"},
    {"2012-06-16T18:45:00Z", "G_A_5", "GRE", "RUS", "WAR"},
    {"2012-06-17T18:45:00Z", "G_B_5", "POR", "NED", "KHA"},
    {"2012-06-17T18:45:00Z", "G_B_6", "DEN", "GER", "LVI"},
    {"2012-06-18T18:45:00Z", "G_C_5", "CRO", "ESP", "GDA"},
    {"2012-06-18T18:45:00Z", "G_C_6", "ITA", "IRL", "POZ"},
    {"2012-06-19T18:45:00Z", "G_D_6", "ENG", "UKR", "DON"},
    {"2012-06-19T18:45:00Z", "G_D_5", "SWE", "FRA", "KYI"},
    {"2012-06-21T18:45:00Z", "R_4_1", "1A", "2B", "WAR"},
    {"2012-06-22T18:45:00Z", "R_4_3", "1B", "2A", "GDA"},
    {"2012-06-23T18:45:00Z", "R_4_2", "1C", "2D", "DON"},
    {"2012-06-24T18:45:00Z", "R_4_4", "1D", "2C", "KYI"},
    {"2012-06-27T18:45:00Z", "R_2_1", "W25", "W27", "DON"},
    {"2012-06-28T18:45:00Z", "R_2_2", "W26", "W28", "WAR"},
    {"2012-07-01T18:45:00Z", "R_1_F", "W29", "W30", "KYI"},
};

TEST_F(TournamentData, MatchesAreTheScheduleByIndex) {
    const PlistNode& matches = section("Matches");
    ASSERT_EQ(matches.entries.size(), std::size(kSchedule));
    // The keys are in the order the records hold them. keys.mid(1) drops "Date", the only entry
    // typed "date".
    const QStringList keys = {"Date", "Location_ID", "Referee", "Stage_ID", "Team1_ID", "Team2_ID"};
    // Accepts only whole-second UTC times with a trailing Z, such as "2012-06-08T16:00:00Z".
    static const QRegularExpression utc(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)");
    for (size_t i = 0; i < std::size(kSchedule); ++i) {
        SCOPED_TRACE(testing::Message() << "match index " << i);
        const PlistNode& m = matches.entries[i].second;
        EXPECT_EQ(m.type, "dict");
        // Asserted because find(k) is dereferenced below without a null check.
        ASSERT_EQ(m.keys(), keys);
        ASSERT_NE(m.find("Date"), nullptr);
        EXPECT_EQ(m.find("Date")->type, "date");
        for (const QString& k : keys.mid(1)) {
            EXPECT_EQ(m.find(k)->type, "string") << k.toStdString();
        }
        EXPECT_TRUE(utc.match(m.textOf("Date")).hasMatch());
        EXPECT_EQ(m.textOf("Date"), kSchedule[i].date);
        EXPECT_EQ(m.textOf("Stage_ID"), kSchedule[i].stage);
        EXPECT_EQ(m.textOf("Team1_ID"), kSchedule[i].team1);
        EXPECT_EQ(m.textOf("Team2_ID"), kSchedule[i].team2);
        EXPECT_EQ(m.textOf("Location_ID"), kSchedule[i].location);
        // textOf also gives "" for a missing key, but the keys check above has already shown that
        // Referee is present.
        EXPECT_EQ(m.textOf("Referee"), "");
    }
}

// Kept sorted because it is compared with the sorted squad keys.
const QStringList kTeamCodes = {"CRO", "CZE", "DEN", "ENG", "ESP", "FRA", "GER", "GRE",
                                "IRL", "ITA", "NED", "POL", "POR", "RUS", "SWE", "UKR"};

TEST_F(TournamentData, EverySquadHasTwentyThreePlayersAndACoach) {
    const PlistNode& squads = section("TeamsPlayers");
    QStringList codes = squads.keys();
    codes.sort();
    EXPECT_EQ(codes, kTeamCodes);

    QStringList memberKeys;
    // Players are keyed "1" to "23" and the coach "CO", 24 keys per squad.
    for (int n = 1; n <= 23; ++n) {
        memberKeys << QString::number(n);
    }
    memberKeys << "CO";

    for (const auto& [team, squad] : squads.entries) {
        SCOPED_TRACE(team.toStdString());
        QStringList keys = squad.keys();
        // The set comparison ignores order and would hide a duplicate key, so the size check below
        // catches duplicates.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
                  QSet<QString>(memberKeys.begin(), memberKeys.end()));
        EXPECT_EQ(keys.size(), 24);
        int goalkeepers = 0;
        for (const auto& [key, member] : squad.entries) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(member.type, "dict");
            const QString role = member.textOf("Role");
            if (key == "CO") {
                EXPECT_EQ(role, "CO");
                EXPECT_FALSE(member.textOf("Name").isEmpty());
            } else {
                EXPECT_TRUE(role == "GK" || role == "DF" || role == "MF" || role == "FW")
                    << role.toStdString();
            }
            // The bool counts as 0 or 1. The coach's role is "CO", so only players add to the
            // count.
            goalkeepers += role == "GK";
            EXPECT_FALSE(member.textOf("Surname").isEmpty());
        }
        EXPECT_EQ(goalkeepers, 3);
    }
}

TEST_F(TournamentData, MemberRecordsHoldNameSurnameAndRoleInOneOfTwoOrders) {
    const QStringList order1 = {"Name", "Surname", "Role"};
    const QStringList order2 = {"Name", "Role", "Surname"};
    int extraKeys = 0;
    for (const auto& [team, squad] : section("TeamsPlayers").entries) {
        for (const auto& [key, member] : squad.entries) {
            SCOPED_TRACE(team.toStdString() + " " + key.toStdString());
            QStringList keys = member.keys();
            // One record carries a fourth key, "New item", with empty text. It is dropped before
            // the order comparison.
            if (keys.size() == 4 && keys.last() == "New item") {
                ++extraKeys;
                EXPECT_EQ(member.textOf("New item"), "");
                keys.removeLast();
            }
            EXPECT_TRUE(keys == order1 || keys == order2);
            for (const auto& e : member.entries) {
                EXPECT_EQ(e.second.type, "string");
            }
        }
    }
    EXPECT_EQ(extraKeys, 1);
}

TEST_F(TournamentData, ThirtyThreeMembersHaveNoFirstNameAndThreeSurnamesAnApostrophe) {
    int withoutFirstName = 0;
    int withApostrophe = 0;
    QSet<QString> fullNames;
    for (const auto& [team, squad] : section("TeamsPlayers").entries) {
        for (const auto& [key, member] : squad.entries) {
            withoutFirstName += member.textOf("Name").isEmpty();
            withApostrophe += member.textOf("Surname").contains('\'');
            // A member without a first name contributes " Surname", which still counts toward
            // uniqueness.
            fullNames.insert(member.textOf("Name") + " " + member.textOf("Surname"));
        }
    }
    EXPECT_EQ(withoutFirstName, 33);
    EXPECT_EQ(withApostrophe, 3);
    // 16 squads of 24 members give 384 distinct names, and any repeated name makes the set
    // smaller.
    EXPECT_EQ(fullNames.size(), 16 * 24);  // nobody twice
}

TEST_F(TournamentData, TheOnlyEntityIsTheApostrophe) {
    // The raw bytes still hold the entities that the parser decodes. The three &apos; here are the
    // three apostrophes counted above, and with only three '&' no other entity appears.
    EXPECT_EQ(raw_->count("&apos;"), 3);
    EXPECT_EQ(raw_->count('&'), 3);
    EXPECT_FALSE(raw_->contains('\''));
}

}  // namespace
