#include "SportFixture.h"

using namespace SportFixture;

namespace {

// The names each sport's MaxPreps upload accepts, line by line.
const QStringList kBaseball{"Jersey",
                            "*** Batting Stats ***",
                            "AtBats",
                            "Runs",
                            "Hits",
                            "RunsBattedIn",
                            "Doubles",
                            "Triples",
                            "HomeRuns",
                            "SacrificeFly",
                            "SacrificeBunt",
                            "BaseOnBalls",
                            "StruckOut",
                            "HitByPitch",
                            "ReachedOnError",
                            "FieldersChoice",
                            "*** Baserunning Stats ***",
                            "StolenBase",
                            "StolenBaseAttempts",
                            "LeftOnBase",
                            "*** Fielding Stats ***",
                            "PutOuts",
                            "Assists",
                            "Errors",
                            "DoublePlays",
                            "*** Catching Stats ***",
                            "StolenBaseAttemptsCatcher",
                            "CaughtStealing",
                            "PassedBalls",
                            "*** Pitching Stats ***",
                            "Start",
                            "Win",
                            "Loss",
                            "Save",
                            "Appearances",
                            "CompleteGame",
                            "ShutOut",
                            "InningsPitched",
                            "PartialInningPitched",
                            "BattersFaced",
                            "RunsAgainst",
                            "EarnedRuns",
                            "HitsAgainst",
                            "DoublesAgainst",
                            "TriplesAgainst",
                            "HomeRunsAgainst",
                            "SacrificeFlyPitcher",
                            "SacrificeBuntPitcher",
                            "BaseOnBallsAgainst",
                            "BattersStruckOut",
                            "HitBatter",
                            "Balks",
                            "WildPitches",
                            "NumberOfPitches",
                            "PickOffs",
                            "StolenBasesPitcher"};
const QStringList kSoccer{"Jersey", "*** Stats ***", "Goals",        "Assists", "Shots",
                          "Steals", "MinutesPlayed", "GoalsAgainst", "Saves",   "Shutouts"};
const QStringList kBasketball{"Jersey",
                              "*** Points ***",
                              "Points",
                              "TwoPointsMade",
                              "TwoPointAttempts",
                              "ThreePointsMade",
                              "ThreePointAttempts",
                              "FreeThrowsMade",
                              "FreeThrowAttempts",
                              "*** Assists ***",
                              "Assists",
                              "*** Rebounds ***",
                              "OffensiveRebounds",
                              "DefensiveRebounds",
                              "Rebounds",
                              "*** Blocks ***",
                              "BlockedShots",
                              "*** Steals ***",
                              "Steals",
                              "*** Deflections ***",
                              "Deflections",
                              "*** Other ***",
                              "Turnovers",
                              "Charges",
                              "PersonalFouls",
                              "TechnicalFouls"};
const QStringList kFootball{"Jersey",
                            "**** Offensive ****",
                            "RushingNum",
                            "RushingYards",
                            "RushingLong",
                            "ReceivingNum",
                            "ReceivingYards",
                            "ReceivingLong",
                            "PassingComp",
                            "PassingAtt",
                            "PassingInt",
                            "PassingYards",
                            "PassingTD",
                            "PassingLong",
                            "OffensiveFumbles",
                            "OffensiveFumblesLost",
                            "**** Defensive ****",
                            "Tackles",
                            "Assists",
                            "TotalTackles",
                            "TacklesForLoss",
                            "Sacks",
                            "SacksYardsLost",
                            "QBHurries",
                            "INTs",
                            "INTYards",
                            "PassesDefensed",
                            "BlockedPunts",
                            "BlockedFG",
                            "FumbleRecoveries",
                            "FumbleRecoveryYards",
                            "CausedFumbles",
                            "**** Scoring ****",
                            "RushingTDNum",
                            "ReceivingTDNum",
                            "MiscTDNum",
                            "TotalTDNum",
                            "PATKickingMade",
                            "PATKickingAtt",
                            "PATKickingPoints",
                            "PATRushingNum",
                            "PATReceivingNum",
                            "PATDefReturnNum",
                            "TotalConversionPoints",
                            "FGMade",
                            "FGAttempted",
                            "FGLong",
                            "Safeties",
                            "TotalPoints"};
const QStringList kVolleyball{"Jersey",
                              "**** GP ****",
                              "MatchGamesPlayed",
                              "**** Serves ****",
                              "TotalServes",
                              "ServingAces",
                              "ServingErrors",
                              "ServingPoints",
                              "**** Attacks ****",
                              "AttacksAttempts",
                              "AttacksKills",
                              "AttacksErrors",
                              "**** Receptions ****",
                              "ServingReceivedSuccess",
                              "ServingReceivedErrors",
                              "**** Blocks ****",
                              "BlocksSolo",
                              "BlocksAssists",
                              "BlocksErrors",
                              "**** Ball Handling ****",
                              "BallHandlingAttempt",
                              "Assists",
                              "AssistsErrors",
                              "**** Digs ****",
                              "Digs",
                              "DigsErrors"};

QStringList namesOf(qint64 sport)
{
    switch (sport) {
    case SportSchema::kBaseball:
        return kBaseball;
    case SportSchema::kSoccer:
        return kSoccer;
    case SportSchema::kBasketball:
        return kBasketball;
    case SportSchema::kFootball:
        return kFootball;
    default:
        return kVolleyball;
    }
}

} // namespace

TEST(MaxPrepsNames, EachSportAcceptsExactlyTheLinesOfItsList)
{
    const QList<std::pair<qint64, int>> sizes{{1, 56}, {2, 26}, {3, 10}, {4, 49}, {5, 26}};
    for (const auto& [id, size] : sizes) {
        SCOPED_TRACE(id);
        auto sport = SportInterface::Create(id);
        const QStringList names = namesOf(id);
        ASSERT_EQ(names.size(), size);
        for (const QString& n : names) {
            EXPECT_TRUE(sport->IsValidMaxPrepsStatistic(n)) << n.toStdString();
            EXPECT_TRUE(sport->IsValidMaxPrepsStatistic(n.toLower())) << n.toStdString();
            EXPECT_TRUE(sport->IsValidMaxPrepsStatistic(n.toUpper())) << n.toStdString();
            EXPECT_FALSE(sport->IsValidMaxPrepsStatistic(n + " ")) << n.toStdString();
            EXPECT_FALSE(sport->IsValidMaxPrepsStatistic(n.chopped(1))) << n.toStdString();
        }
        EXPECT_FALSE(sport->IsValidMaxPrepsStatistic(QString()));
        // Two whole consecutive lines joined by a line end make one accepted name.
        EXPECT_TRUE(sport->IsValidMaxPrepsStatistic(names[0] + "\r\n" + names[1]));
        EXPECT_FALSE(sport->IsValidMaxPrepsStatistic(names[0] + "\r" + names[1]));
    }
}

TEST(MaxPrepsNames, TableOfAcceptedAndRefusedHeadings)
{
    struct Case {
        const char* heading;
        bool baseball, basketball, soccer, football, volleyball;
    };
    const QList<Case> cases{
        {"Jersey", true, true, true, true, true},
        {"AtBats", true, false, false, false, false},
        {"atbats", true, false, false, false, false},
        {"AtBat", false, false, false, false, false},
        {"Bats", false, false, false, false, false},
        {"AtBats ", false, false, false, false, false},
        {"Steals", false, true, true, false, false},
        {"Assists", true, true, true, true, true},
        {"*** Stats ***", false, false, true, false, false},
        {"**** Offensive ****", false, false, false, true, false},
        {"*** Points ***", false, true, false, false, false},
        {"Digs", false, false, false, false, true},
        {"Deflections", false, true, false, false, false},
        {"TotalPoints", false, false, false, true, false},
        {"Points", false, true, false, false, false},
        {"", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const bool expected[] = {c.baseball, c.basketball, c.soccer, c.football, c.volleyball};
        for (qint64 id = 1; id <= 5; ++id)
            EXPECT_EQ(SportInterface::Create(id)->IsValidMaxPrepsStatistic(c.heading),
                      expected[id - 1])
                << c.heading << " in sport " << id;
    }
}
