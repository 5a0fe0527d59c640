#include "db/Globals.h"
#include "import/GameClass.h"
#include "import/PlayerClass.h"
#include "keyvalue/FileClass.h"

#include <gtest/gtest.h>

namespace {

GameClass game(std::initializer_list<std::pair<int, float>> batting,
               std::initializer_list<std::pair<int, float>> pitching = {})
{
    GameClass g;
    for (const auto& [i, v] : batting)
        g.bStats[i] = v;
    for (const auto& [i, v] : pitching)
        g.pStats[i] = v;
    return g;
}

TEST(OldRecordGetters, BattingFieldingAndPitchingOfOneGame)
{
    // 1 hit in 3 at-bats; 3 in 3; none.
    EXPECT_EQ(game({{0, 3}, {1, 1}}).GetAverage(), ".333");
    EXPECT_EQ(game({{0, 3}, {1, 2}, {4, 1}}).GetAverage(), "1.000");
    EXPECT_EQ(game({}).GetAverage(), "--");
    EXPECT_EQ(game({}).GetOnBasePercentage(), "--");
    EXPECT_EQ(game({}).GetOPS(), ".000");

    const GameClass g = game({{0, 5}, {7, 1}, {9, 1}, {12, 1}, {1, 1}, {14, 10}, {17, 1}});
    EXPECT_EQ(g.GetABs(), 2);
    EXPECT_EQ(g.GetAverage(), ".500");
    EXPECT_EQ(g.GetOnBasePercentage(), ".600");
    EXPECT_EQ(g.GetFP(), ".900");
    EXPECT_EQ(game({}).GetFP(), "--");
    EXPECT_EQ(game({{0, 4}, {2, 1}, {4, 1}}).GetTotalBases(), 6);
    EXPECT_EQ(game({{0, 4}, {2, 1}, {4, 1}}).GetSlugging(), "1.500");

    EXPECT_FLOAT_EQ(game({}, {{0, 10.4f}}).GetIP(), 11.1f);
    EXPECT_FLOAT_EQ(game({}, {{0, 4.3f}}).GetIP(), 5.0f);
    EXPECT_FLOAT_EQ(game({}, {{0, 6.2f}}).GetIP(), 6.2f);
    EXPECT_EQ(game({}).GetWHIP(), "--");
    EXPECT_EQ(game({}).GetERA(), "--");
    // Six and two thirds innings, 4 baserunners and 2 earned runs over 9 innings.
    const GameClass p =
        game({}, {{0, 6.2f}, {1, 3}, {4, 1}, {3, 2}, {7, 30}, {8, 20}, {10, 3}, {11, 1}, {12, 2}});
    EXPECT_EQ(p.GetWHIP(), ".60");
    EXPECT_EQ(p.GetERA(), "2.70");
    EXPECT_EQ(p.GetStrikePct(), "60%");
    EXPECT_EQ(game({}).GetStrikePct(), "--");
    EXPECT_EQ(p.GetWonLossRecord(), "3-1");
    EXPECT_EQ(p.GetSaves(), "2");
    EXPECT_EQ(p.GetPitchDSstats(), "60%\t2.70\t3-1\t2\t.60");
    EXPECT_EQ(game({{0, 3}, {1, 1}}).GetBatDSstats(), "1\t.333\t.333\t1\t.333\t.667\t--");

    // The innings per game of ERA is a preference.
    FileClass& prefs = Globals::SystemPrefs();
    prefs.SetInteger("Innings For ERA", 7);
    EXPECT_EQ(p.GetERA(), "2.10");
    prefs.DeletePref("Innings For ERA");
}

TEST(OldRecordGetters, ClearStatsAndSizedRecords)
{
    GameClass g = game({{0, 4}}, {{0, 2}});
    g.batted = false;
    g.pitched = true;
    g.ClearStats();
    EXPECT_EQ(g.bStats, QList<float>(19, 0.0f));
    EXPECT_EQ(g.pStats[0], 2.0f);
    const GameClass sized(20, 5);
    EXPECT_EQ(sized.bStats.size(), 21);
    EXPECT_EQ(sized.pStats.size(), 6);
    EXPECT_TRUE(sized.batted);
}

TEST(OldRecordGetters, PlayerTotalsGameCountersAndDisplayLines)
{
    PlayerClass p;
    p.first = "Ann";
    p.jersey = "7";
    p.bStatTot = QList<float>(21, 0.0f);
    p.bStatTot[0] = 3;
    p.bStatTot[1] = 1;
    p.pStatTot = QList<float>(13, 0.0f);
    GameClass exhibition;
    exhibition.gameType = 0;
    GameClass league;
    league.gameType = 1;
    league.bStats.resize(21);
    GameClass notBatted;
    notBatted.gameType = 1;
    notBatted.batted = false;
    notBatted.pitched = true;
    p.games = {league, exhibition, notBatted};

    EXPECT_TRUE(p.RightGameType(exhibition, -1));
    EXPECT_FALSE(p.RightGameType(exhibition, 4));
    EXPECT_FALSE(p.RightGameType(exhibition, 0));
    EXPECT_TRUE(p.RightGameType(league, 4));
    EXPECT_FALSE(p.RightGameType(league, 2));
    p.includeExhibitionGames = true;
    EXPECT_TRUE(p.RightGameType(exhibition, 0));
    p.includeExhibitionGames = false;

    EXPECT_EQ(p.GetGamesPlayed(-1), 0); // gameNum 0 counts nothing
    p.gameNum = 2;
    EXPECT_EQ(p.GetGamesPlayed(-1), 1); // the last two: exhibition batted, the other not
    EXPECT_EQ(p.GetGamesPitched(-1), 1);
    EXPECT_EQ(p.GetGamesPlayed(4), 1); // exhibition skipped: the last one and the first
    EXPECT_EQ(p.UBoundStats(0), 20);
    EXPECT_EQ(p.UBoundStats(1), 12);
    EXPECT_EQ(p.UBoundStats(7), 0);
    EXPECT_EQ(PlayerClass().UBoundStats(0), -1);

    // Only a first name: the name field holds the suffix alone.
    const QStringList batting = p.GetDSBatting("*", false, -1).split('\t');
    ASSERT_EQ(batting.size(), 37);
    EXPECT_EQ(batting[0], "*");
    EXPECT_EQ(batting[1], ".333");
    EXPECT_EQ(batting[2], "1");
    EXPECT_EQ(batting[28], "--");
    EXPECT_EQ(batting[29], "7");
    EXPECT_EQ(p.GetDSBatting("", false, 2), "");
    p.last = "Adams";
    EXPECT_EQ(p.GetDSBatting("", true, 2).section('\t', 0, 0), "Adams, Ann");
    EXPECT_EQ(p.GetDSpitching("", true, -1).split('\t').size(), 23);
    EXPECT_EQ(p.GetGameResultsDS(3).split('\t').size(), 44);
    // Totals never filled read as 0, not as a fault.
    EXPECT_EQ(PlayerClass().GetAverage(), "--");
    EXPECT_EQ(PlayerClass().GetWonLossRecord(), "0-0");
}

TEST(OldRecordText, PlayerLines)
{
    PlayerClass p;
    p.id = 4;
    p.first = "Ann";
    p.last = "Adams";
    EXPECT_EQ(p.SaveAsTextPlayerInfo(true),
              "ID\tFirst\tLast\tJersey\tBats\tThrows\tAge\tHeight\tWeight\r"
              "5\tAnn\tAdams\t\t\t\t\t\t\r");
    p.id = -1;
    p.last = "Ruiz\tJr";
    EXPECT_EQ(p.SaveAsTextPlayerInfo(false), "0\tAnn\tRuiz\\tJr\t\t\t\t\t\t\r");
}

TEST(OldRecordText, StatLines)
{
    PlayerClass p;
    p.id = 2;
    EXPECT_EQ(p.SaveAsTextStatInfo(false, true), "");
    GameClass first = game({{0, 4}, {1, 1}}, {{0, 6.2f}, {1, 5}, {12, 1}});
    GameClass second;
    second.batted = false;
    second.pStats[0] = 5.1f;
    p.games = {first, second};

    const QStringList lines = p.SaveAsTextStatInfo(true, true).split('\r');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3], "");
    const QStringList heading = lines[0].split('\t');
    ASSERT_EQ(heading.size(), 47);
    EXPECT_EQ(heading[3], "pitched");
    EXPECT_EQ(heading[24], "DoublePlays");
    EXPECT_EQ(heading[25], "Position");
    EXPECT_EQ(heading[34], "IP");
    EXPECT_EQ(heading[46], "Saves");
    const QStringList one = lines[1].split('\t');
    const QStringList two = lines[2].split('\t');
    ASSERT_EQ(one.size(), 47);
    EXPECT_EQ(one.mid(0, 8), (QStringList{"3", "1", "1", "0", "1", "1", "4", "1"}));
    EXPECT_EQ(one[25], "");
    EXPECT_EQ(one[34], "6.666666");
    EXPECT_EQ(one[35], "5");
    EXPECT_EQ(one[46], "1");
    EXPECT_EQ(two.mid(0, 3), (QStringList{"3", "2", "0"}));
    EXPECT_EQ(two[34], "5.333333");
    EXPECT_EQ(p.SaveAsTextStatInfo(false, false).section('\r', 0, 0).split('\t')[34], "6.2");

    // More batting values than the first record: each value under its heading.
    const QStringList wide = p.SaveAsTextStatInfo(true, true, 21, 13).split('\r');
    const QStringList wideHeading = wide[0].split('\t');
    ASSERT_EQ(wideHeading.size(), 49);
    EXPECT_EQ(wideHeading.mid(25, 2), (QStringList{"Custom", "Custom"}));
    EXPECT_EQ(wide[1].split('\t').size(), 49);
    EXPECT_EQ(wide[1].split('\t')[36], "6.666666");
}

} // namespace
