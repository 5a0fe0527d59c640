#include "DataFixture.h"

#include "controls/AutoButton.h"
#include "grids/wListboxEdit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace DataFixture;

namespace {

QString players(Pages& p)
{
    return Rows(p.db(), "SELECT ID, First, Last FROM Players ORDER BY ID");
}

} // namespace

TEST(RosterPage, ANewFileStartsWithFirstPlayerMarkedChanged)
{
    Pages p;
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.w.saved);
    p.roster->AddPlayer(); // as File > New does
    EXPECT_EQ(players(p), "1|First1|Last1");
    EXPECT_FALSE(p.w.saved);
    // The new row is selected with its third cell open for typing, its text selected.
    ASSERT_EQ(p.roster->lbRoster->ListCount(), 1);
    QLineEdit* editor = p.roster->lbRoster->ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), editor->text());
    QTest::keyClicks(editor, "Ruth");
    QTest::keyClick(editor, Qt::Key_Return);
    const int c = p.roster->lbRoster->ColumnCount() > 2 ? 2 : 0;
    const QString column = p.roster->lbRoster->WriteColumn(c);
    EXPECT_EQ(Rows(p.db(), "SELECT \"" + column + "\" FROM Players"), "Ruth");
}

TEST(RosterPage, PlaceholdersCountTheRowsShown)
{
    Pages p;
    p.AddPlayers(4);
    EXPECT_EQ(Rows(p.db(), "SELECT First FROM Players ORDER BY ID"),
              "First1\nFirst2\nFirst3\nFirst4");
    p.roster->lbRoster->SetListIndex(1);
    p.roster->RemovePlayerAction();
    p.AddPlayers(1);
    EXPECT_EQ(Rows(p.db(), "SELECT First || ' ' || Last FROM Players ORDER BY ID"),
              "First1 Last1\nFirst3 Last3\nFirst4 Last4\nFirst4 Last4");
    // No Stats rows are made for a player.
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats"), "0");
}

TEST(RosterPage, RemovingPlayersTakesTheirStatsRowsInAllGames)
{
    Pages p;
    p.AddPlayers(6);
    p.AddGame();
    p.AddGame();
    ASSERT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats"), "12");
    DatabaseListbox& lb = *p.roster->lbRoster;
    lb.SetListIndex(-1);
    EXPECT_FALSE(p.roster->MenuItemEnabled("PlayersRemovePlayer"));
    EXPECT_FALSE(p.roster->cRemovePlayer->isEnabled());
    lb.SetSelected(1, true);
    lb.SetSelected(4, true);
    EXPECT_TRUE(p.roster->MenuItemEnabled("PlayersRemovePlayer"));
    EXPECT_TRUE(p.roster->cRemovePlayer->isEnabled());

    // Cancel changes nothing.
    const QString before = Tables(p.db());
    UI().buttons.push_back(0);
    p.w.saved = true;
    p.roster->RemovePlayerAction();
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_TRUE(p.w.saved);
    EXPECT_EQ(UI().requests.last().text, "Are you sure you want to delete the selected Player(s)?");
    EXPECT_EQ(UI().requests.last().explanation, "This action cannot be undone.");

    UI().buttons.push_back(1);
    EXPECT_TRUE(p.roster->MenuAction("PlayersRemovePlayer"));
    EXPECT_EQ(Rows(p.db(), "SELECT ID FROM Players ORDER BY ID"), "1\n3\n4\n6");
    EXPECT_EQ(Rows(p.db(), "SELECT DISTINCT PlayerID FROM Stats ORDER BY PlayerID"), "1\n3\n4\n6");
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats"), "8");
    EXPECT_EQ(lb.ListCount(), 4);
    EXPECT_EQ(lb.ListIndex(), -1);
    EXPECT_FALSE(p.roster->cRemovePlayer->isEnabled());
    EXPECT_FALSE(p.w.saved);
    // The stats grids no longer show the removed players.
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 4);
}

TEST(RosterPage, AFailedRemovalLeavesEveryPlayer)
{
    Pages p;
    p.AddPlayers(4);
    p.AddGame();
    DatabaseListbox& lb = *p.roster->lbRoster;
    lb.SetSelected(0, true);
    lb.SetSelected(3, true);
    // Rows go from the bottom up: player 4 first, then the failure on player 1.
    ForceFailure(p.db(), "Players", "DELETE", "OLD.ID = 1");
    const QString before = Tables(p.db());
    p.w.saved = true;
    UI().buttons.push_back(1);
    p.roster->RemovePlayerAction();
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_TRUE(UI().messages().last().startsWith("Database Error: "));
    EXPECT_TRUE(p.w.saved);
    EXPECT_EQ(lb.ListCount(), 4);
}

TEST(DataPages, NamesSortAndWidthsSurviveASaveAndReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Team.qrv");
    {
        Pages p;
        p.AddPlayers(3);
        DatabaseListbox& lb = *p.roster->lbRoster;
        lb.SetCell(0, 2, "Zed");
        lb.UpdateDatabaseCell(0, 2, true);
        p.w.saved = true;
        QTest::keyClicks(p.roster->efTeamName, "Tigers");
        EXPECT_FALSE(p.w.saved); // a keystroke marks the file changed
        p.roster->efLeagueName->setText("County");
        // A click on the third column's heading sorts by it.
        QHeaderView* h = lb.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
        EXPECT_EQ(Pages::Column(lb, 2), "First2|First3|Zed");
        lb.SetColumnWidthExpression(2, "123");
        p.games->lbGames->SetColumnWidthExpression(3, "77");
        p.stats->lbStats2->SetColumnWidthExpression(2, "99");
        EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM variables WHERE name = 'Roster Team Name'"),
                  "0"); // written by the save only
        ASSERT_TRUE(p.Save(file));
    }
    Pages q(1, file);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.roster->efTeamName->text(), "Tigers");
    EXPECT_EQ(q.roster->efLeagueName->text(), "County");
    DatabaseListbox& lb = *q.roster->lbRoster;
    EXPECT_EQ(Pages::Column(lb, 2), "First2|First3|Zed");
    EXPECT_EQ(lb.ColumnWidthExpression(2), "123");
    EXPECT_EQ(q.games->lbGames->ColumnWidthExpression(3), "77");
    EXPECT_EQ(q.stats->lbStats2->ColumnWidthExpression(2), "99");
}

TEST(RosterPage, SelectedRecordSetHoldsTheSelectedPlayers)
{
    Pages p;
    p.AddPlayers(5);
    DatabaseListbox& lb = *p.roster->lbRoster;
    lb.SetListIndex(-1);
    auto none = p.roster->SelectedRecordSet();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->AtEnd());
    for (int r : {4, 1, 2})
        lb.SetSelected(r, true);
    auto rs = p.roster->SelectedRecordSet();
    QStringList ids;
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        ids << rs->Field("ID").StringValue() + rs->Field("First").StringValue();
    EXPECT_EQ(ids.join(","), "2First2,3First3,5First5");
}

TEST(RosterPage, PlayersMenu)
{
    Pages p;
    p.w.currentPanel = 2;
    EXPECT_TRUE(p.roster->MenuItemEnabled("PlayersNewPlayer"));
    EXPECT_TRUE(p.roster->MenuItemEnabled("PlayersImportPlayers"));
    EXPECT_TRUE(p.roster->MenuItemEnabled("PlayersModifyRosterFields"));
    EXPECT_FALSE(p.roster->MenuItemEnabled("GamesAddGame"));
    EXPECT_FALSE(p.roster->MenuAction("GamesAddGame"));

    EXPECT_TRUE(p.roster->MenuAction("PlayersNewPlayer"));
    EXPECT_EQ(p.w.pagesShown, QList<int>{0});
    EXPECT_EQ(players(p), "1|First1|Last1");

    EXPECT_TRUE(p.roster->MenuAction("PlayersImportPlayers"));
    EXPECT_EQ(p.w.pagesShown.last(), 5);
    EXPECT_EQ(players(p), "1|First1|Last1");

    p.w.currentPanel = 2;
    EXPECT_TRUE(WhileShown<wListboxEdit>(
        p.w.window.get(), [](wListboxEdit& s) { s.bCancel->click(); },
        [&] { EXPECT_TRUE(p.roster->MenuAction("PlayersModifyRosterFields")); }));
    EXPECT_EQ(p.w.pagesShown.last(), 0);
}

TEST(DataPages, UseArrowKeysReachesEveryGrid)
{
    for (const auto& [stored, expected] : QList<std::pair<QString, bool>>{
             {"TRUE", true}, {"true", true}, {"yes", false}, {QString(), false}}) {
        QTemporaryDir dir;
        const QString file = dir.filePath("Team.qrv");
        {
            Pages p;
            if (!stored.isNull())
                DatabaseGlobals::SetVariable(p.db(), "Use Arrow Keys", stored);
            ASSERT_TRUE(p.Save(file));
        }
        Pages q(1, file);
        for (DatabaseListbox* g :
             {q.roster->lbRoster, q.games->lbGames, q.stats->lbStats1, q.stats->lbStats2})
            EXPECT_EQ(g->UseArrows, expected) << stored.toStdString();
    }
}
