#include "GridFixture.h"

#include "platform/DatabaseTransaction.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>

using namespace GridFixture;

TEST(DatabaseListbox, BindsColumnsFormatsChecksAndRowTags)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    // The hidden field is no column; the shown ones follow fieldOrder.
    EXPECT_EQ(g.ColumnCount(), 7);
    EXPECT_EQ(g.dbcolExpressions.join(","),
              "Stats.ID,Players.Last,Stats.Batted,Stats.Single,Stats.Double,Stats.HomeRun,Stats.IP");
    EXPECT_EQ(g.sqlNames.value(3), "Stats.Single AS '1B'");
    EXPECT_EQ(g.Heading(3), "1B");
    EXPECT_EQ(g.ColumnWidths(), "0,90,30,40,40,40,40");
    EXPECT_EQ(g.ColumnAlignment(3), Listbox::AlignRight);
    EXPECT_EQ(g.ColumnType(2), Listbox::TypeCheckBox);
    // Number flags by the column's own name: ID, the counts and IP; not the name or Batted.
    EXPECT_EQ(g.ColType, (QList<int>{1, 0, 0, 1, 1, 1, 1}));
    // A double column without a format shows one decimal.
    EXPECT_EQ(p.Cells(0, 6), "1|Adams|1|1|1|0|0.0\n2|Baker|1|0|0|1|0.0\n3|Clark|1|2|0|0|0.0");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(g.RowTag(r).toLongLong(), r + 1);
    EXPECT_EQ(g.FindColumn("stats.single"), 3);
    EXPECT_EQ(g.FindColumn("Stats.Walks"), -1);
    EXPECT_EQ(g.SelectGameFromID("2"), 1);
    EXPECT_EQ(g.SelectGameFromID("9"), -1);
}

TEST(DatabaseListbox, FormatsAreReadWithAPointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    StatsPage p;
    Exec(*p.db, "UPDATE Stats SET IP = 2.5 WHERE ID = 1");
    Exec(*p.db, "UPDATE ListFields SET Format = '#0.000' WHERE ListID = 3 AND colExpression = 'Stats.Single'");
    p.grid->UpdateList();
    EXPECT_EQ(p.grid->Cell(0, 6), "2.5"); // stale formats until the columns are set up again
    p.grid->InitializeProperties(*p.db, "Stats", 3, true);
    EXPECT_EQ(p.Cells(3, 6), "1.000|1|0|2.5\n0.000|0|1|0.0\n2.000|0|0|0.0");
    QLocale::setDefault(before);
}

TEST(DatabaseListbox, StoredSortAndHeadingClicks)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    Exec(*p.db, "UPDATE Lists SET sortCol = 3, sortDir = -1 WHERE ID = 3");
    g.UpdateList();
    EXPECT_EQ(g.SortedColumn(), 3);
    EXPECT_EQ(p.Cells(1, 1), "Clark\nAdams\nBaker");

    // A heading click stores the column and direction, then the page decides.
    int asked = 0;
    g.events.SortColumn = [&](int column) {
        ++asked;
        return column == 5; // refuses sorting by HR
    };
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.columnViewportPosition(5) + 5, 5));
    EXPECT_EQ(Rows(*p.db, "SELECT sortCol, sortDir FROM Lists WHERE ID = 3"), "5|1");
    EXPECT_EQ(p.Cells(1, 1), "Clark\nAdams\nBaker");
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.columnViewportPosition(1) + 5, 5));
    EXPECT_EQ(p.Cells(1, 1), "Adams\nBaker\nClark");
    EXPECT_EQ(asked, 2);

    // A sort column beyond the columns (fields hidden since) sorts nothing.
    Exec(*p.db, "UPDATE Lists SET sortCol = 7 WHERE ID = 3");
    g.UpdateList();
    EXPECT_EQ(g.SortedColumn(), -1);
}

TEST(DatabaseListbox, WidthsAreStoredForShownFieldsOnly)
{
    StatsPage p;
    p.grid->SetColumnWidthExpression(1, "2*");
    p.grid->SetColumnWidthExpression(3, "  ");
    p.grid->UpdateColWidths();
    EXPECT_EQ(Rows(*p.db, "SELECT colWidth FROM ListFields WHERE ListID = 3 ORDER BY fieldOrder")
                  .replace('\n', ','),
              "0,2*,30,1*,40,40,40,40");
    EXPECT_EQ(p.grid->GetColWidths(), "0,2*,30,1*,40,40,40");
}

TEST(DatabaseListbox, AListWithoutShownFieldsHasNoColumns)
{
    StatsPage p;
    Exec(*p.db, "UPDATE ListFields SET Show = 0 WHERE ListID = 3");
    p.grid->InitializeProperties(*p.db, "Stats", 3, true);
    EXPECT_EQ(p.grid->ColumnCount(), 0);
    EXPECT_EQ(p.grid->ListCount(), 0);
    EXPECT_TRUE(UI().messages().isEmpty());
}

TEST(DatabaseListbox, TypingAndTabWritesOneRowOnceAndMovesOn)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    QStringList actions;
    g.events.CellAction = [&](int r, int c) { actions << QStringLiteral("%1,%2").arg(r).arg(c); };
    g.EnterEditMode(1, 3);
    ASSERT_NE(g.ActiveCell(), nullptr);
    const qint64 before = p.db->TotalChanges();
    QTest::keyClicks(g.ActiveCell(), "3");
    EXPECT_EQ(p.Stats("Single", "ID = 2"), "0"); // nothing is written while typing
    QTest::keyClick(g.ActiveCell(), Qt::Key_Tab);
    EXPECT_EQ(p.Stats("Single", "ID = 2"), "3");
    EXPECT_EQ(p.db->TotalChanges() - before, 1);
    EXPECT_EQ(actions, QStringList{"1,3"});
    EXPECT_EQ(EditorCell(g), qMakePair(1, 4));
    EXPECT_FALSE(g.cellChanged);

    // Ending an edit without a change writes nothing, and still tells the page.
    QTest::keyClick(g.ActiveCell(), Qt::Key_Return);
    EXPECT_EQ(p.db->TotalChanges() - before, 1);
    EXPECT_EQ(actions, (QStringList{"1,3", "1,4"}));
    EXPECT_EQ(g.ActiveCell(), nullptr);
    EXPECT_FALSE(g.EditMode);
    EXPECT_EQ(g.ListIndex(), 1);
}
