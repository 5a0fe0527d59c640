#include "import/GameClass.h"
#include "import/PlayerClass.h"
#include "keyvalue/FileClass.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The body of an older team file as the import hands it over: line feeds removed.
FileClass bodyFromFixture()
{
    QFile f(QStringLiteral(QRV_FIXTURES "/import/body_2x.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QChar(10));
    return FileClass(text);
}

// Values j + 0.5 for j from 0, and 100 + j, as the fixture writes them.
QList<float> batting(int n, int total)
{
    QList<float> v(total, 0.0f);
    for (int j = 0; j < n; ++j)
        v[j] = float(j) + 0.5f;
    return v;
}

QList<float> pitching(int n, int total)
{
    QList<float> v(total, 0.0f);
    for (int j = 0; j < n; ++j)
        v[j] = float(100 + j);
    return v;
}

struct ExpectedGame {
    bool batted, pitched;
    qint64 bOrder, pOrder;
    QList<float> bStats, pStats;
    QStringList position;
    qint64 gameType;
};

void expectGame(const GameClass& g, const ExpectedGame& e, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(g.batted, e.batted);
    EXPECT_EQ(g.pitched, e.pitched);
    EXPECT_EQ(g.bOrder, e.bOrder);
    EXPECT_EQ(g.pOrder, e.pOrder);
    EXPECT_EQ(g.bStats, e.bStats);
    EXPECT_EQ(g.pStats, e.pStats);
    EXPECT_EQ(g.position, e.position);
    EXPECT_EQ(g.gameType, e.gameType);
}

TEST(OldTeamRecords, NewRecordsHoldTheirInitialValues)
{
    const GameClass g;
    expectGame(g, {true, false, 0, 0, QList<float>(19, 0.0f), QList<float>(13, 0.0f), {}, 0},
               "new game");
    const PlayerClass p;
    EXPECT_EQ(p.id, 0);
    EXPECT_TRUE(p.games.isEmpty());
    EXPECT_FALSE(p.includeExhibitionGames);
}

TEST(OldTeamRecords, BodyFixtureFillsPlayersAndGamesOfEveryLayout)
{
    const FileClass body = bodyFromFixture();
    QList<PlayerClass> players;
    body.Get_Players_Array("Team Roster", players);
    ASSERT_EQ(players.size(), 2);

    const PlayerClass& casey = players[0];
    EXPECT_EQ(casey.first, "Casey");
    EXPECT_EQ(casey.last, "Jones");
    EXPECT_EQ(casey.jersey, "12");
    EXPECT_EQ(casey.height, "5-10");
    EXPECT_EQ(casey.weight, "170");
    EXPECT_EQ(casey.bats, "R");
    EXPECT_EQ(casey.throws, "L");
    EXPECT_EQ(casey.age, "16");
    EXPECT_EQ(casey.id, 3);
    ASSERT_EQ(casey.games.size(), 4);
    expectGame(casey.games[0], {true, false, 2, 0, batting(19, 19), pitching(13, 13), {"SS"}, 1},
               "counted layout, default counts, one position and a game type");
    expectGame(casey.games[1],
               {false, true, 0, 1, batting(21, 21), pitching(12, 12), {"P", "C"}, 2},
               "counted layout with counts 20 and 11, no game type");
    expectGame(casey.games[2], {true, true, 3, -1, batting(14, 19), pitching(13, 13), {}, 2},
               "31 fields");
    expectGame(casey.games[3], {true, false, 4, 0, batting(14, 19), pitching(10, 13), {}, 2},
               "28 fields");

    const PlayerClass& ana = players[1];
    EXPECT_EQ(ana.first, QString::fromUtf8("Ána"));
    EXPECT_EQ(ana.last, "Ruiz\tJr");
    EXPECT_EQ(ana.id, -1);
    EXPECT_EQ(ana.jersey, "");
    ASSERT_EQ(ana.games.size(), 3);
    expectGame(ana.games[0], {true, false, 1, 0, batting(13, 19), pitching(9, 13), {}, 2},
               "26 fields");
    expectGame(ana.games[1], {true, false, 0, 0, batting(0, 19), pitching(0, 13), {}, 1},
               "6 fields: no positions, then the game type");
    expectGame(ana.games[2],
               {false, false, 5, 0, batting(0, 19), pitching(0, 13), {"1B", "LF", "CF"}, 2},
               "29 fields: no values, positions from field 4");
}

TEST(OldTeamRecords, PositionsAndGameTypeOfSingleRecords)
{
    const QChar us(31);
    auto record = [&](const QStringList& fields) {
        return FileClass(QStringLiteral("G Data\t") + fields.join(us) + QChar(13));
    };
    QStringList counted{"true", "false", "0", "0"};
    for (int i = 0; i < 32; ++i)
        counted << "1";

    // A positions count of -1 followed by one last field: no positions, that field the type.
    GameClass g;
    g.position = {"old"};
    record(counted + QStringList{"-1", "4"}).Get_Games("G", g);
    EXPECT_TRUE(g.position.isEmpty());
    EXPECT_EQ(g.gameType, 4);

    // A count larger than the fields that follow leaves the positions as they were.
    GameClass h;
    h.position = {"old"};
    record(counted + QStringList{"5", "SS", "3"}).Get_Games("G", h);
    EXPECT_EQ(h.position, QStringList{"old"});
    EXPECT_EQ(h.gameType, 2);

    // A counted record with exactly its values reads nothing more.
    GameClass k;
    record(counted).Get_Games("G", k);
    EXPECT_EQ(k.bStats.size(), 19);
    EXPECT_EQ(k.pStats.size(), 13);
    EXPECT_EQ(k.gameType, 2);
}

TEST(OldTeamRecords, DamagedCountsAndShortRecordsAreRefused)
{
    struct Case {
        const char* what;
        QString replace, with;
    };
    const QList<Case> cases{
        {"roster count below -1", "Team Roster NElements\t1", "Team Roster NElements\t-2"},
        {"roster count beyond the entries", "Team Roster NElements\t1",
         "Team Roster NElements\t100000"},
        {"games count far beyond the entries", "Team Roster(1) Games NElements\t2",
         "Team Roster(1) Games NElements\t9000000000000000000"},
        {"batting count the record cannot hold", "Team Roster(0) Games(1) BatFieldStatsCount\t20",
         "Team Roster(0) Games(1) BatFieldStatsCount\t2000000000"},
        {"pitching count the record cannot hold", "Team Roster(0) Games(1) PitchStatsCount\t11",
         "Team Roster(0) Games(1) PitchStatsCount\t30"},
        {"pitching count at the integer limit", "Team Roster(0) Games(1) PitchStatsCount\t11",
         "Team Roster(0) Games(1) PitchStatsCount\t1e300"},
        {"negative batting count", "Team Roster(0) Games(1) BatFieldStatsCount\t20",
         "Team Roster(0) Games(1) BatFieldStatsCount\t-5"},
        {"game record of three fields", "Team Roster(1) Games NElements\t2",
         QStringLiteral("Team Roster(1) Games NElements\t3\rTeam Roster(1) Games(3) Data\t") +
             "true" + QChar(31) + "false" + QChar(31) + "0"},
        {"missing game record", "Team Roster(1) Games NElements\t2",
         "Team Roster(1) Games NElements\t3"},
    };
    QFile f(QStringLiteral(QRV_FIXTURES "/import/body_2x.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const Case& c : cases) {
        ASSERT_TRUE(text.contains(c.replace)) << c.what;
        const FileClass body(QString(text).replace(c.replace, c.with));
        QList<PlayerClass> players(1);
        players[0].first = "before";
        EXPECT_THROW(body.Get_Players_Array("Team Roster", players), FileClass::Failure) << c.what;
        ASSERT_EQ(players.size(), 1) << c.what;
        EXPECT_EQ(players[0].first, "before") << c.what;
    }

    // -1 and a missing count give no players.
    QList<PlayerClass> players;
    FileClass(QStringLiteral("Team Roster NElements\t-1\r"))
        .Get_Players_Array("Team Roster", players);
    EXPECT_TRUE(players.isEmpty());
    FileClass().Get_Players_Array("Team Roster", players);
    EXPECT_TRUE(players.isEmpty());
}

TEST(OldTeamRecords, RemoversDeleteTheirKeyFamilies)
{
    FileClass body = bodyFromFixture();
    body.Remove_Players("Team Roster(0)");
    for (const QString& k : body.items.Keys()) {
        if (!k.startsWith("Team Roster(0)"))
            continue;
        // The games count and each game's value counts stay.
        EXPECT_TRUE(k == "Team Roster(0) Games NElements" || k.endsWith("StatsCount"))
            << k.toStdString();
    }

    FileClass reports(QStringLiteral(
        "R Name\tTotals\rR Header\th\rR Fields NElements\t1\rR Fields(0) Align\t0\r"
        "R Fields(0) SourceColumn\t2\rR Fields(1) Width\t50\rR Fields(2) Width\tkept\r"
        "Other\tx\r"));
    reports.Remove_Report("R");
    EXPECT_EQ(reports.items.Keys(), (QStringList{"R Fields(2) Width", "Other"}));

    // A damaged count does not keep the removers walking through the whole count.
    FileClass damaged(
        QStringLiteral("R Fields NElements\t9000000000000000000\r"
                       "R Fields(77) Name\tn\rP Games NElements\t9000000000000000000\r"
                       "P Games(5) Data\td\rOther\tx\r"));
    damaged.Remove_Report("R");
    damaged.Remove_Players("P");
    EXPECT_EQ(damaged.items.Keys(), (QStringList{"P Games NElements", "Other"}));
}

} // namespace
