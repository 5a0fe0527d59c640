#include "DataFixture.h"

#include "controls/AutoButton.h"
#include "panels/data/wGameEdit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace DataFixture;

namespace {

// Orders and flags of a game's Stats rows, by player: "player:batOrder,pitchOrder,batted,pitched".
QString orders(Pages& p, qint64 game)
{
    return Rows(p.db(),
                "SELECT PlayerID || ':' || BatOrder || ',' || PitchOrder || ',' || Batted || ',' "
                "|| Pitched FROM Stats WHERE GameID = ? ORDER BY PlayerID",
                {game});
}

QString game(Pages& p, qint64 id)
{
    return Rows(p.db(),
                "SELECT GameNo, GameDate, GameType, StartTime, DayOrNight, Opponent, Location, "
                "Result, Score FROM Games WHERE ID = ?",
                {id});
}

} // namespace

TEST(GamesPage, AGameWithoutSelectionGetsPlaceholdersAndOrdersOneToN)
{
    Pages p;
    p.AddPlayers(3);
    // The number is one above the highest, so that no two games share one.
    Exec(p.db(), "INSERT INTO Games (GameNo, Opponent) VALUES (1, 'A'), (2, 'B'), (9, 'C')");
    p.games->lbGames->UpdateList();
    p.w.saved = true;
    const qint64 id = p.AddGame();
    ASSERT_GT(id, 3);
    EXPECT_EQ(game(p, id), "10|<null>|<null>|<null>|<null>|[Team]|<null>|Won or Lost|xx-xx");
    EXPECT_EQ(orders(p, id), "1:1,1,1,0\n2:2,2,1,0\n3:3,3,1,0");
    // Statistics start at 0, text columns at one blank.
    EXPECT_EQ(Rows(p.db(), "SELECT DISTINCT Single || '|' || IP || '|' || Position FROM Stats"),
              "0|0.0| ");
    EXPECT_FALSE(p.w.saved);
    // The new game is selected and both stats grids show its rows in their order.
    EXPECT_EQ(p.SelectedGameID(), id);
    EXPECT_EQ(Pages::Column(*p.stats->lbStats1, 1), "1|2|3");
    EXPECT_EQ(Pages::Column(*p.stats->lbStats2, 1), "1|2|3");
}

TEST(GamesPage, AGameAfterASelectedOneCopiesItsFieldsOrdersAndFlags)
{
    Pages p;
    p.AddPlayers(3);
    const qint64 first = p.AddGame();
    Exec(p.db(), "UPDATE Games SET GameNo = 5, GameDate = '2012-05-01', GameType = 'League', "
                 "StartTime = '7pm', DayOrNight = 'Night', Location = 'Away', Opponent = NULL, "
                 "Result = 'Won', Score = '3-2'");
    Exec(p.db(), "UPDATE Stats SET BatOrder = 5, PitchOrder = 5, Batted = 1, Pitched = 1 "
                 "WHERE PlayerID = 1");
    Exec(p.db(), "UPDATE Stats SET BatOrder = 2, PitchOrder = 4, Batted = 0, Pitched = 0 "
                 "WHERE PlayerID = 3");
    Exec(p.db(), "DELETE FROM Stats WHERE PlayerID = 2");
    p.games->lbGames->UpdateList();
    p.SelectGame(first);
    p.games->AddGame();
    const qint64 second = p.SelectedGameID();
    ASSERT_NE(second, first);
    // The date is never copied; a NULL becomes empty text.
    EXPECT_EQ(game(p, second), "6|<null>|League|7pm|Night||Away|Won|3-2");
    EXPECT_EQ(orders(p, second), "1:5,5,1,1\n2:3,3,0,0\n3:2,4,0,0");
}

TEST(GamesPage, AddGameWithoutPlayersDoesNothing)
{
    Pages p;
    const QString before = Tables(p.db());
    p.games->AddGame();
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_TRUE(p.w.saved);
    EXPECT_TRUE(UI().requests.isEmpty());
}

TEST(GamesPage, TheGameSheetOpensOnANewGameUnlessTheFileSaysNot)
{
    Pages p;
    p.AddPlayers(2);
    // No setting: the sheet opens on the new game; OK stores today's date.
    bool shown = WhileShown<wGameEdit>(
        p.w.window.get(),
        [](wGameEdit& s) {
            EXPECT_EQ(s.cbResult->currentText(), "Won or Lost");
            s.efOpponent->setText("Eagles");
            s.bOK->click();
        },
        [&] { p.games->MenuAction("GamesAddGame"); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.w.pagesShown.first(), 1);
    const qint64 id = p.SelectedGameID();
    EXPECT_EQ(Rows(p.db(), "SELECT Opponent, GameDate FROM Games WHERE ID = ?", {id}),
              "Eagles|" + QDate::currentDate().toString("yyyy-MM-dd"));

    // Cancel takes the new game back with its Stats rows; the game selected before stays so.
    const QString before = Tables(p.db());
    shown = WhileShown<wGameEdit>(
        p.w.window.get(), [](wGameEdit& s) { s.bCancel->click(); }, [&] { p.games->AddGame(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_EQ(p.SelectedGameID(), id);
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 2);

    DatabaseGlobals::SetVariableBool(p.db(), "Add Game Show Dialog", false);
    shown = WhileShown<wGameEdit>(
        p.w.window.get(), [](wGameEdit&) {}, [&] { p.games->AddGame(); });
    EXPECT_FALSE(shown);
}

TEST(GamesPage, SelectingAGameShowsExactlyItsRowsInEachGridsOrder)
{
    Pages p;
    p.AddPlayers(4);
    const qint64 g1 = p.AddGame();
    const qint64 g2 = p.AddGame();
    Exec(p.db(), "UPDATE Stats SET BatOrder = 5 - PlayerID, PitchOrder = PlayerID WHERE GameID = " +
                     QString::number(g2));
    p.games->lbGames->SetListIndex(-1);
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 0);
    EXPECT_FALSE(p.games->cRemoveGame->isEnabled());
    EXPECT_FALSE(p.games->bEditGame->isEnabled());
    for (const char* item : {"GamesAddGame", "GamesRenumberGames", "GamesModifyGameFields"})
        EXPECT_TRUE(p.games->MenuItemEnabled(item)) << item;
    for (const char* item : {"GamesEditGame", "GamesRemoveGame", "GamesDuplicateGame",
                             "GamesAddPlayerstoSelectedGames"})
        EXPECT_FALSE(p.games->MenuItemEnabled(item)) << item;

    p.SelectGame(g2);
    EXPECT_TRUE(p.games->cRemoveGame->isEnabled());
    EXPECT_TRUE(p.games->bEditGame->isEnabled());
    EXPECT_TRUE(p.games->MenuItemEnabled("GamesDuplicateGame"));
    const QString ids = Rows(p.db(),
                             "SELECT group_concat(ID, '|') FROM (SELECT ID FROM Stats "
                             "WHERE GameID = ? ORDER BY BatOrder)",
                             {g2});
    QStringList shown;
    for (int r = 0; r < p.stats->lbStats1->ListCount(); ++r)
        shown << p.stats->lbStats1->RowTag(r).toString();
    EXPECT_EQ(shown.join("|"), ids);
    EXPECT_EQ(Pages::Column(*p.stats->lbStats1, 2),
              "Last4, First4|Last3, First3|Last2, First2|Last1, First1");
    EXPECT_EQ(Pages::Column(*p.stats->lbStats2, 2),
              "Last1, First1|Last2, First2|Last3, First3|Last4, First4");

    // With two games selected the grids show the topmost one's rows.
    p.SelectGame(g1);
    const int r2 = p.games->lbGames->ListCount() - 1;
    p.games->lbGames->SetSelected(r2, true);
    EXPECT_EQ(Pages::Column(*p.stats->lbStats1, 1), "1|2|3|4");
}

TEST(GamesPage, EditingAGameWritesOnOKOnly)
{
    Pages p;
    p.AddPlayers(2);
    const qint64 id = p.AddGame();
    const QString before = game(p, id);
    p.w.saved = true;
    WhileShown<wGameEdit>(
        p.w.window.get(),
        [](wGameEdit& s) {
            s.efOpponent->setText("Hawks");
            s.bCancel->click();
        },
        [&] { p.games->MenuAction("GamesEditGame"); });
    EXPECT_EQ(game(p, id), before);
    EXPECT_TRUE(p.w.saved);
    EXPECT_EQ(p.games->lbGames->ListIndex(), -1);
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 0);

    p.SelectGame(id);
    WhileShown<wGameEdit>(
        p.w.window.get(),
        [](wGameEdit& s) {
            s.efOpponent->setText("Hawks");
            s.bOK->click();
        },
        [&] { p.games->bEditGame->click(); });
    EXPECT_EQ(Rows(p.db(), "SELECT Opponent FROM Games WHERE ID = ?", {id}), "Hawks");
    EXPECT_EQ(p.SelectedGameID(), id);
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 2);
    EXPECT_FALSE(p.w.saved);
}

TEST(GamesPage, DuplicateAndRemoveCarryTheStatsRows)
{
    Pages p;
    p.AddPlayers(3);
    const qint64 g1 = p.AddGame();
    Exec(p.db(), "UPDATE Games SET GameNo = 4, GameDate = '2012-05-02', Opponent = 'Owls'");
    Exec(p.db(), "UPDATE Stats SET Single = PlayerID, BatOrder = 4 - PlayerID, Batted = 0");
    p.games->lbGames->UpdateList();
    p.SelectGame(g1);
    p.w.saved = true;
    p.games->MenuAction("GamesDuplicateGame");
    const qint64 g2 = p.SelectedGameID();
    ASSERT_NE(g2, g1);
    EXPECT_EQ(game(p, g2), game(p, g1));
    const QString stats = "SELECT PlayerID, Batted, BatOrder, PitchOrder, Single FROM Stats "
                          "WHERE GameID = ? ORDER BY PlayerID";
    EXPECT_EQ(Rows(p.db(), stats, {g2}), Rows(p.db(), stats, {g1}));
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 3);
    EXPECT_FALSE(p.w.saved);

    // Removing asks once, then takes each selected game with its rows.
    const qint64 g3 = p.AddGame();
    DatabaseListbox& lb = *p.games->lbGames;
    lb.SetListIndex(-1);
    lb.SetSelected(p.GameRow(g1), true);
    lb.SetSelected(p.GameRow(g3), true);
    UI().buttons.push_back(1);
    p.games->MenuAction("GamesRemoveGame");
    EXPECT_EQ(UI().messages().last(), "Are you sure you want to delete the selected Game(s)?");
    EXPECT_EQ(Rows(p.db(), "SELECT ID, GameNo FROM Games"), QString::number(g2) + "|4");
    EXPECT_EQ(Rows(p.db(), "SELECT DISTINCT GameID FROM Stats"), QString::number(g2));
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 0);
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Players"), "3");
}

TEST(GamesPage, RenumberFollowsTheDisplayOrder)
{
    Pages p;
    p.AddPlayers(1);
    for (const char* opponent : {"Owls", "Bears", "Hawks", "Ants", "Cats"}) {
        const qint64 id = p.AddGame();
        Exec(p.db(), QString("UPDATE Games SET Opponent = '%1', GameNo = 7 WHERE ID = %2")
                         .arg(opponent)
                         .arg(id));
    }
    DatabaseListbox& lb = *p.games->lbGames;
    const int opponent = lb.FindColumn("Opponent");
    Exec(p.db(), QString("UPDATE Lists SET sortCol = %1, sortDir = 1 WHERE ID = 2").arg(opponent));
    lb.UpdateList();
    p.w.saved = true;
    p.games->MenuAction("GamesRenumberGames");
    EXPECT_EQ(p.w.pagesShown.last(), 1);
    EXPECT_EQ(Rows(p.db(), "SELECT Opponent || GameNo FROM Games ORDER BY GameNo"),
              "Ants1\nBears2\nCats3\nHawks4\nOwls5");
    EXPECT_FALSE(p.w.saved);
    EXPECT_EQ(lb.ListIndex(), -1);

    // Descending now, and a failure on the third game: no game changes.
    Exec(p.db(), "UPDATE Lists SET sortDir = -1 WHERE ID = 2");
    lb.UpdateList();
    ForceFailure(p.db(), "Games", "UPDATE", "NEW.GameNo = 3");
    const QString before = Tables(p.db());
    p.games->RenumberGamesAction();
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_TRUE(UI().messages().last().startsWith("Database Error: "));
}

TEST(GamesPage, RenumberWithoutGameNoExplains)
{
    Pages p;
    Exec(p.db(), "DROP TABLE Games");
    Exec(p.db(), "CREATE TABLE Games (ID integer NOT NULL PRIMARY KEY, Opponent varchar)");
    Exec(p.db(), "DELETE FROM ListFields WHERE ListID = 2 AND colExpression NOT IN ('ID', "
                 "'Opponent')");
    p.games->lbGames->InitializeProperties(p.db(), "Games", 2, false);
    p.games->RenumberGamesAction();
    EXPECT_EQ(UI().messages().last(), "'GameNo' Input Field has been removed. This feature is no "
                                      "longer available for this file");
    EXPECT_FALSE(p.w.saved);
}

TEST(GamesPage, AFailureInTheMiddleLeavesTheTablesAsTheyWere)
{
    struct Case {
        const char* name;
        const char* table;
        const char* when;
        std::function<void(Pages&)> act;
    };
    const QList<Case> cases{
        {"add game", "Stats", "INSERT", [](Pages& p) { p.games->AddGame(); }},
        {"duplicate", "Stats", "INSERT", [](Pages& p) { p.games->DuplicateGame(); }},
        {"remove", "Stats", "DELETE",
         [](Pages& p) {
             UI().buttons.push_back(1);
             p.games->lbGames->SetSelected(0, true);
             p.games->RemoveGameAction();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages p;
        p.AddPlayers(3);
        p.AddGame();
        const qint64 g = p.AddGame();
        DatabaseGlobals::SetVariableBool(p.db(), "Add Game Show Dialog", false);
        p.SelectGame(g);
        ForceFailure(p.db(), c.table, c.when,
                     QString(c.when) == "DELETE" ? "OLD.PlayerID = 2" : "NEW.PlayerID = 2");
        const QString before = Tables(p.db());
        p.w.saved = true;
        UI().clear();
        c.act(p);
        EXPECT_EQ(Tables(p.db()), before);
        ASSERT_FALSE(UI().messages().isEmpty());
        EXPECT_TRUE(UI().messages().last().startsWith("Database Error: "));
        EXPECT_TRUE(p.w.saved);
        EXPECT_EQ(p.games->lbGames->ListCount(), 2);
        // No Stats row lost its game.
        EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats WHERE GameID NOT IN (SELECT ID FROM "
                               "Games) OR PlayerID NOT IN (SELECT ID FROM Players)"),
                  "0");
    }
}

TEST(GamesPage, AddingPlayersToGamesLinksTheMissingPairs)
{
    Pages p;
    p.AddPlayers(1);
    const qint64 g1 = p.AddGame();
    const qint64 g2 = p.AddGame();
    const qint64 g3 = p.AddGame();
    p.AddPlayers(2); // players 2 and 3 have no rows yet
    DatabaseListbox& roster = *p.roster->lbRoster;
    DatabaseListbox& games = *p.games->lbGames;

    // No player selected: a request and the roster page.
    roster.SetListIndex(-1);
    games.SetListIndex(0);
    p.w.saved = true;
    p.games->MenuAction("GamesAddPlayerstoSelectedGames");
    EXPECT_EQ(UI().messages().last(), "Select player(s) from the roster and then try again");
    EXPECT_EQ(p.w.pagesShown.last(), 0);
    EXPECT_TRUE(p.w.saved);

    // Players 1 and 3 and all three games: player 1 is linked already.
    roster.SetSelected(p.RosterRow(1), true);
    roster.SetSelected(p.RosterRow(3), true);
    for (qint64 g : {g1, g2, g3})
        games.SetSelected(p.GameRow(g), true);
    UI().clear();
    p.games->AddPlayersToGames();
    QStringList expected;
    for (qint64 g : {g1, g2, g3})
        expected << QString("First1 Last1 (ID=1) is already linked to Game (ID=%1)").arg(g);
    EXPECT_EQ(UI().messages(), QStringList{expected.join("\n")});
    EXPECT_EQ(Rows(p.db(), "SELECT GameID || ':' || BatOrder || ',' || PitchOrder FROM Stats "
                           "WHERE PlayerID = 3 ORDER BY GameID"),
              QString("%1:3,3\n%2:3,3\n%3:3,3").arg(g1).arg(g2).arg(g3));
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats WHERE PlayerID = 2"), "0");
    EXPECT_FALSE(p.w.saved);
    EXPECT_EQ(p.w.pagesShown.last(), 1);

    // Player 2 alone: success; then a failure is listed, never a success.
    roster.SetListIndex(p.RosterRow(2));
    games.SetListIndex(p.GameRow(g1));
    UI().clear();
    p.games->AddPlayersToGames();
    EXPECT_EQ(UI().messages(), QStringList{"Success! Players have been added to selected games"});
    EXPECT_EQ(Pages::Column(*p.stats->lbStats1, 2).count('|'), 2); // three players shown

    Exec(p.db(), "CREATE TRIGGER forced_failure BEFORE INSERT ON Stats BEGIN SELECT "
                 "RAISE(ABORT, 'forced failure'); END");
    games.SetListIndex(p.GameRow(g2));
    roster.SetListIndex(p.RosterRow(2));
    UI().clear();
    p.games->AddPlayersToGames();
    EXPECT_EQ(UI().messages(),
              QStringList{QString("First2 Last2 (ID=2) could not be linked to Game (ID=%1): "
                                  "forced failure")
                              .arg(g2)});
}
