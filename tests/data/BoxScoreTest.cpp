#include "DataFixture.h"

#include "grids/GridSchema.h"

#include <QLineEdit>

using namespace DataFixture;

namespace {

// The column a grid's open editor belongs to, -1 when none is open.
int editorColumn(DatabaseListbox& grid)
{
    QLineEdit* e = grid.ActiveCell();
    return e ? grid.indexAt(e->geometry().center()).column() : -1;
}

int editorRow(DatabaseListbox& grid)
{
    QLineEdit* e = grid.ActiveCell();
    return e ? grid.indexAt(e->geometry().center()).row() : -1;
}

// A value for every cell, of the column's kind: innings in thirds, short texts, counts.
QString valueFor(const GridSchema::Table& stats, const QString& column, int row, int k)
{
    if (column.compare("IP", Qt::CaseInsensitive) == 0)
        return QString("%1.%2").arg(row + 1).arg(k % 3);
    switch (stats.Code(column)) {
    case 5:
        return QString("P%1").arg(row + k);
    case 6:
    case 7:
        return QString("%1.5").arg(row + k);
    default:
        return QString::number(row * 100 + k + 1);
    }
}

// Types a whole box score into a grid with the keyboard: each value then Tab, which wraps to
// the row's first input column; Down to the next player; Return at the end. Returns the
// values typed, by Stats row ID and column.
QHash<qint64, QHash<QString, QString>> typeBoxScore(Pages& p, DatabaseListbox& grid)
{
    QHash<qint64, QHash<QString, QString>> typed;
    const GridSchema::Table stats = GridSchema::Read(p.db(), "Stats");
    // The first column the keyboard can reach.
    int first = -1;
    for (int c = 0; c < grid.ColumnCount() && first < 0; ++c) {
        grid.EnterEditMode(0, c);
        if (grid.ActiveCell())
            first = c;
    }
    EXPECT_GE(first, 0);
    if (first < 0)
        return typed;
    for (int row = 0; row < grid.ListCount(); ++row) {
        EXPECT_EQ(editorRow(grid), row);
        int k = 0;
        do {
            const int c = editorColumn(grid);
            const QString column = grid.WriteColumn(c);
            const QString v = valueFor(stats, column, row, k++);
            QLineEdit* e = grid.ActiveCell();
            QTest::keyClicks(e, v);
            typed[grid.RowTag(row).toLongLong()][column] = v;
            QTest::keyClick(grid.ActiveCell(), Qt::Key_Tab);
        } while (editorColumn(grid) != first && k < 200);
        QTest::keyClick(grid.ActiveCell(),
                        row + 1 < grid.ListCount() ? Qt::Key_Down : Qt::Key_Return);
    }
    EXPECT_EQ(grid.ActiveCell(), nullptr);
    return typed;
}

} // namespace

TEST(BoxScore, EveryBattingAndPitchingValueTypedLandsInStats)
{
    Pages p;
    p.AddPlayers(12);
    const qint64 game = p.AddGame();
    ASSERT_EQ(p.stats->lbStats1->ListCount(), 12);
    p.w.saved = true;
    int cells = 0;
    for (DatabaseListbox* grid : {p.stats->lbStats1, p.stats->lbStats2}) {
        const auto typed = typeBoxScore(p, *grid);
        ASSERT_EQ(typed.size(), 12);
        for (auto row = typed.begin(); row != typed.end(); ++row)
            for (auto cell = row->begin(); cell != row->end(); ++cell) {
                ++cells;
                const QString stored = Rows(
                    p.db(), "SELECT \"" + cell.key() + "\" FROM Stats WHERE ID = ?", {row.key()});
                EXPECT_EQ(stored.toDouble(), cell.value().toDouble()) << cell.key().toStdString();
                if (cell.value().toDouble() == 0)
                    EXPECT_EQ(stored, cell.value()) << cell.key().toStdString();
            }
    }
    // Every input column of both grids, for every player (the order columns included).
    EXPECT_GT(cells, 12 * 50);
    EXPECT_FALSE(p.w.saved);
    EXPECT_EQ(Rows(p.db(), "SELECT COUNT(*) FROM Stats WHERE GameID = ?", {game}), "12");
}
