#include "DataFixture.h"

#include "grids/wListboxEdit.h"
#include "panels/data/placardButton.h"
#include "splitter/SmartSplitter.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>

using namespace DataFixture;

namespace {

const QString kName = "Players.Last || ', ' || Players.First";

// Drags a row of a grid onto another with the mouse, by the player's name.
void DragRow(DatabaseListbox& grid, int from, int to)
{
    QWidget* vp = grid.viewport();
    const int c = grid.FindColumn(kName);
    const QPoint a = grid.visualRect(grid.model()->index(from, c)).center();
    const QPoint b = grid.visualRect(grid.model()->index(to, c)).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, QPointF(b), vp->mapToGlobal(QPointF(b)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
}

QString names(const DatabaseListbox& grid)
{
    return Pages::Column(grid, grid.FindColumn(kName));
}

QString shown(Pages& p, int list)
{
    return Rows(p.db(),
                "SELECT group_concat(Show, '') FROM (SELECT Show FROM ListFields WHERE "
                "ListID = ? ORDER BY fieldOrder)",
                {list});
}

// A game of five players, selected.
qint64 FivePlayerGame(Pages& p)
{
    p.AddPlayers(5);
    return p.AddGame();
}

} // namespace

TEST(StatsPage, ANewFileHasTheDefaultSetAndEmptyGrids)
{
    Pages p;
    EXPECT_EQ(p.stats->lbStats1->ListCount(), 0);
    EXPECT_EQ(p.stats->lbStats2->ListCount(), 0);
    EXPECT_EQ(Rows(p.db(), "SELECT Name FROM variables WHERE Name LIKE 'Saved Set %' ORDER BY "
                           "Name"),
              "Saved Set 3Default\nSaved Set 4Default");
    EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "Saved Set 3Default", ""),
              shown(p, 3).replace("1", "True,").replace("0", "False,").chopped(1));
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM variables WHERE Name = 'Selected Set lbStats'"),
              "0");
    EXPECT_EQ(p.stats->cSetButton->caption, "Sets...");
    EXPECT_EQ(p.stats->stStatHeading1->text(), "Batting Statistics");
    EXPECT_EQ(p.stats->stStatHeading2->text(), "Pitching Statistics");
    // The grids are bound to Stats, lists 3 and 4, and carry the sport's order columns.
    EXPECT_EQ(p.stats->lbStats1->listID, "3");
    EXPECT_EQ(p.stats->lbStats2->listID, "4");
    EXPECT_EQ(p.stats->lbStats1->OrderCol, "BatOrder");
    EXPECT_TRUE(p.stats->lbStats2->prefixAddedStats);
}

TEST(StatsPage, ADragRenumbersTheOrderAndSurvivesReselecting)
{
    Pages p;
    const qint64 g = FivePlayerGame(p);
    DatabaseListbox& grid = *p.stats->lbStats1;
    ASSERT_EQ(grid.ListCount(), 5);
    p.w.saved = true;
    DragRow(grid, 3, 0);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last4, First4");
    EXPECT_EQ(Pages::Column(grid, 1), "1|2|3|4|5");
    EXPECT_EQ(Rows(p.db(),
                   "SELECT group_concat(PlayerID, '') FROM (SELECT PlayerID FROM Stats "
                   "WHERE GameID = ? ORDER BY BatOrder)",
                   {g}),
              "41235");
    EXPECT_FALSE(p.w.saved);
    // The pitching order is another column: untouched.
    EXPECT_EQ(Rows(p.db(), "SELECT group_concat(PitchOrder, '') FROM Stats"), "12345");
    p.games->lbGames->SetListIndex(-1);
    p.SelectGame(g);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last4, First4");
    EXPECT_EQ(Pages::Column(grid, 1), "1|2|3|4|5");

    // A failed write on the way: nothing of the drag is kept and the grid shows what is stored.
    ForceFailure(p.db(), "Stats", "UPDATE", "NEW.PlayerID = 2");
    const QString before = Tables(p.db());
    p.w.saved = true;
    DragRow(grid, 4, 0);
    EXPECT_EQ(Tables(p.db()), before);
    EXPECT_TRUE(p.w.saved);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last4, First4");
    EXPECT_TRUE(UI().messages().last().startsWith("Database Error: "));
}

TEST(StatsPage, WithTheOrderFieldHiddenADropWarnsUntilToldNotTo)
{
    Pages p;
    const qint64 g = FivePlayerGame(p);
    Exec(p.db(), "UPDATE ListFields SET Show = 0 WHERE ListID = 3 AND colExpression = "
                 "'Stats.BatOrder'");
    p.stats->lbStats1->InitializeProperties(p.db(), "Stats", 3, true);
    DatabaseListbox& grid = *p.stats->lbStats1;
    ASSERT_EQ(grid.FindColumn("Stats.BatOrder"), -1);
    const QString before = Tables(p.db());
    const QString warning = "The 'Order' field is currently not shown so ordering of rows will "
                            "not be saved to the database. See the 'Games' menu, 'Modify Stats' "
                            "item to show the 'Order' field.";
    p.w.saved = true;
    UI().checks.push_back(false);
    DragRow(grid, 3, 0);
    EXPECT_EQ(UI().messages(), QStringList{warning});
    UI().checks.push_back(true); // "Don't Show Warning Again"
    DragRow(grid, 3, 0);
    EXPECT_EQ(UI().messages().size(), 2);
    EXPECT_TRUE(
        DatabaseGlobals::GetVariableBool(p.db(), "Dont Display Warning for Order Field", false));
    DragRow(grid, 3, 0);
    EXPECT_EQ(UI().messages().size(), 2);
    EXPECT_EQ(Tables(p.db()), before);
    // The stored order comes back when the game is shown again.
    p.SelectGame(g);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last1, First1");
}

TEST(StatsPage, AHeadingSortsAtOnceAndRowsAreDraggedOnlyInTheirOrder)
{
    Pages p;
    const qint64 g = FivePlayerGame(p);
    DatabaseListbox& grid = *p.stats->lbStats1;
    Exec(p.db(), "UPDATE Stats SET Plate = 10 - PlayerID");
    p.SelectGame(g);
    const int pa = grid.FindColumn("Stats.Plate");
    const int order = grid.FindColumn("Stats.BatOrder");
    QHeaderView* h = grid.horizontalHeader();
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    };
    const auto batOrder = [&] {
        return Rows(p.db(),
                    "SELECT group_concat(PlayerID, '') FROM (SELECT PlayerID FROM Stats "
                    "WHERE GameID = ? ORDER BY BatOrder)",
                    {g});
    };

    // The click sorts the rows there and then, and the sort is kept with the list.
    clickHeading(pa);
    EXPECT_EQ(names(grid), "Last5, First5|Last4, First4|Last3, First3|Last2, First2|Last1, First1");
    EXPECT_EQ(Rows(p.db(), "SELECT sortCol, sortDir FROM Lists WHERE ID = 3"),
              QStringLiteral("%1|1").arg(pa));

    // Sorted by another column, a drag would renumber an order not shown: refused, with why.
    p.w.saved = true;
    DragRow(grid, 3, 0);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last5, First5");
    EXPECT_EQ(batOrder(), "12345");
    EXPECT_TRUE(p.w.saved);
    ASSERT_EQ(UI().messages().size(), 1);
    EXPECT_TRUE(UI().messages()[0].startsWith("The rows are shown sorted by \"PA\".") &&
                UI().messages()[0].contains("click the \"Order\" heading first"))
        << UI().messages()[0].toStdString();

    // In the order column's order the drag renumbers as before.
    clickHeading(order);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last1, First1");
    DragRow(grid, 3, 0);
    EXPECT_EQ(batOrder(), "41235");
    EXPECT_FALSE(p.w.saved);
    EXPECT_EQ(UI().messages().size(), 1);

    // The order column the other way round is no order to number either.
    clickHeading(order);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last5, First5");
    DragRow(grid, 3, 0);
    EXPECT_EQ(batOrder(), "41235");
    ASSERT_EQ(UI().messages().size(), 2);
    EXPECT_TRUE(UI().messages()[1].startsWith("The rows are shown in reverse order."));
    // Shown again, the game keeps the sort the coach chose.
    p.games->lbGames->SetListIndex(-1);
    ASSERT_EQ(grid.ListCount(), 0);
    p.SelectGame(g);
    EXPECT_EQ(names(grid).section('|', 0, 0), "Last5, First5");
}

TEST(StatsPage, ColumnSetsAreMadeChosenSteppedAndDeleted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Team.qrv");
    {
        Pages p;
        ccStats& s = *p.stats;
        const int shownColumns = s.lbStats1->ColumnCount();
        // Default only, no check mark.
        UI().menuChoices.push_back(-1);
        p.w.saved = true;
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(UI().requests.last().buttons,
                  QStringList({"Default", "-", "Create Set...", "Delete"}));
        EXPECT_TRUE(p.w.saved); // dismissed

        // "Short": fewer batting columns, made from the menu.
        Exec(p.db(), "UPDATE ListFields SET Show = 0 WHERE ListID = 3 AND fieldOrder > 8");
        s.lbStats1->InitializeProperties(p.db(), "Stats", 3, true);
        UI().menuChoices.push_back(2); // Create Set...
        UI().texts.push_back("Short");
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(s.cSetButton->caption, "Short");
        EXPECT_FALSE(p.w.saved);
        EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "Selected Set lbStats", ""), "Short");
        // A set called "Delete" and one called "-" are sets like any other.
        for (const char* name : {"Delete", "-"}) {
            UI().menuChoices.push_back(int(s.lbStats1->GetSetsArray().size()) + 1);
            UI().texts.push_back(name);
            s.cSetButton_MouseDown(3, 3);
        }
        const QStringList sets = s.lbStats1->GetSetsArray();
        EXPECT_EQ(sets, QStringList({"Default", "Short", "Delete", "-"}));
        // Blanks only: taken as Cancel.
        UI().menuChoices.push_back(int(sets.size()) + 1);
        UI().texts.push_back("   ");
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(s.lbStats1->GetSetsArray(), sets);

        // The selected set "-" carries the mark; choosing "Default" loads it on both grids.
        UI().menuChoices.push_back(0);
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(UI().requests.last().buttons.mid(0, 4),
                  QStringList({"Default", "Short", "Delete", "\u2713 \u2011"}));
        EXPECT_EQ(s.lbStats1->ColumnCount(), shownColumns);
        EXPECT_EQ(s.cSetButton->caption, "Default");
        // The set named "Delete" is chosen, not run.
        UI().menuChoices.push_back(2);
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(s.cSetButton->caption, "Delete");
        EXPECT_EQ(s.lbStats1->GetSetsArray().size(), 4);

        // Stepping wraps around both ways.
        QStringList steps;
        for (int i = 0; i < 3; ++i) {
            s.MenuAction("GamesNextSet");
            steps << s.cSetButton->caption;
        }
        EXPECT_EQ(steps, QStringList({"-", "Default", "Short"}));
        EXPECT_EQ(p.w.pagesShown.last(), 1);
        s.MenuAction("GamesPreviousSet");
        s.MenuAction("GamesPreviousSet");
        EXPECT_EQ(s.cSetButton->caption, "-");
        EXPECT_EQ(s.lbStats1->ColumnCount(), 8); // the set "-" holds the short columns

        // Delete removes the selected set alone and clears the selection.
        UI().menuChoices.push_back(6);
        s.cSetButton_MouseDown(3, 3);
        EXPECT_EQ(s.lbStats1->GetSetsArray(), QStringList({"Default", "Short", "Delete"}));
        EXPECT_EQ(s.lbStats2->GetSetsArray(), QStringList({"Default", "Short", "Delete"}));
        EXPECT_EQ(s.cSetButton->caption, "");
        EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "Selected Set lbStats", ""), "");
        // From no selection Next starts at the first set, Previous at the last.
        s.GoToSet(false);
        EXPECT_EQ(s.cSetButton->caption, "Delete");
        s.GoToSet(true);
        EXPECT_EQ(s.cSetButton->caption, "Default");
        s.GoToSet(true);
        EXPECT_EQ(s.cSetButton->caption, "Short");
        ASSERT_TRUE(p.Save(file));
    }
    // Reopened: the selected set is shown and its columns are those of the first grid.
    Pages q(1, file);
    EXPECT_EQ(q.stats->cSetButton->caption, "Short");
    EXPECT_EQ(q.stats->lbStats1->ColumnCount(), 8);
}

TEST(StatsPage, WithNoSetsSteppingChangesNothing)
{
    Pages p;
    Exec(p.db(), "DELETE FROM variables WHERE Name LIKE 'Saved Set %'");
    p.w.saved = true;
    p.stats->GoToSet(true);
    p.stats->GoToPreviousSet();
    EXPECT_TRUE(p.w.saved);
    EXPECT_EQ(p.stats->cSetButton->caption, "Sets...");
}

TEST(StatsPage, TheSplitterPositionSurvivesASaveAndReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Team.qrv");
    {
        Pages p;
        EXPECT_EQ(p.stats->SplitterStats->position(), 264);
        p.stats->SplitterStats->setPosition(300);
        EXPECT_EQ(p.stats->lbStats2->y(), 332);
        ASSERT_TRUE(p.Save(file));
    }
    Pages q(1, file);
    EXPECT_EQ(q.stats->SplitterStats->position(), 300);
    EXPECT_EQ(q.stats->lbStats1->height(), 276);
    EXPECT_EQ(q.stats->stStatHeading2->y(), 310);
    // The second grid follows the page's height; the bar stays.
    q.stats->resize(546, 664);
    EXPECT_EQ(q.stats->SplitterStats->position(), 300);
    EXPECT_EQ(q.stats->lbStats2->height(), 664 - 332);
}

TEST(StatsPage, StatsMenuItems)
{
    Pages p;
    for (const QString& item : ccStats::MenuItems())
        EXPECT_TRUE(p.stats->MenuItemEnabled(item));
    EXPECT_FALSE(p.stats->MenuAction("GamesAddGame"));
    p.w.currentPanel = 2;
    const bool shown = WhileShown<wListboxEdit>(
        p.w.window.get(), [](wListboxEdit& s) { s.bCancel->click(); },
        [&] { EXPECT_TRUE(p.stats->MenuAction("GamesEditStats2")); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.w.pagesShown, QList<int>{1});
}

// What the data input settings of the Preferences page do to the stats page.
TEST(StatsPage, TheJerseyNameFormatShowsAtOnceInBothGrids)
{
    Pages p;
    p.AddPlayers(2);
    Exec(p.db(), "UPDATE Players SET Jersey = '1' || ID");
    p.AddGame();
    // The popup's change: both lists' name column, then both grids bound again.
    Exec(p.db(), "UPDATE ListFields SET colExpression = \"Players.Jersey\" WHERE (ListID = 3 OR "
                 "ListID = 4) AND fieldOrder = 2");
    p.stats->lbStats1->InitializeProperties(p.db(), "Stats", 3, true);
    p.stats->lbStats2->InitializeProperties(p.db(), "Stats", 4, true);
    EXPECT_EQ(Pages::Column(*p.stats->lbStats1, 2), "11|12");
    EXPECT_EQ(Pages::Column(*p.stats->lbStats2, 2), "11|12");
}
