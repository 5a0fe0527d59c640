#include "panels/data/DataPages.h"

#include "grids/DatabaseListbox.h"
#include "grids/GridSchema.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/LockedEdges.h"
#include "platform/SqlText.h"

namespace DataPages {

qint64 RowID(const DatabaseListbox& grid, int row)
{
    if (row < 0 || row >= grid.ListCount())
        return 0;
    const QVariant tag = grid.RowTag(row);
    if (tag.isValid())
        return tag.toLongLong();
    return SqlText::ToInteger(SqlText::LeadingNumber(grid.Cell(row, 0)));
}

int RowOfID(const DatabaseListbox& grid, qint64 id)
{
    for (int r = 0; r < grid.ListCount(); ++r)
        if (RowID(grid, r) == id)
            return r;
    return -1;
}

std::unique_ptr<RecordSet> SelectedPlayers(Database& db, const DatabaseListbox& roster)
{
    QStringList marks;
    QList<QVariant> ids;
    for (int row = 0; row < roster.ListCount(); ++row)
        if (roster.Selected(row)) {
            marks << QStringLiteral("?");
            ids << RowID(roster, row);
        }
    return db.SQLSelect(QStringLiteral("SELECT * FROM Players WHERE ID IN (") +
                            marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        ids);
}

QString QuotedColumn(Database& db, const QString& table, const QString& column)
{
    const QString name = GridSchema::Read(db, table).Name(column);
    return name.isEmpty() ? QString() : SqlText::QuoteIdentifier(name);
}

QString StatsAddon(Database& db, qint64 gameID, const QString& orderCol)
{
    QString addon = QStringLiteral(" JOIN Players ON Players.ID = Stats.PlayerID WHERE "
                                   "Stats.GameID = '") +
                    QString::number(gameID) + QLatin1Char('\'');
    const QString order = QuotedColumn(db, QStringLiteral("Stats"), orderCol);
    if (!order.isEmpty())
        addon += QStringLiteral(" ORDER BY Stats.") + order;
    return addon;
}

void FinishEditing(DatabaseListbox& grid, int row)
{
    if (grid.ActiveCell() || grid.EditMode)
        grid.EndEditMode(row);
}

void Place(QWidget* control, int x, int y, int width, int height, Qt::Edges edges)
{
    LockedEdges::Place(control, QRect(x, y, width, height), edges);
}

} // namespace DataPages
