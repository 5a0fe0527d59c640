#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Database;
class DatabaseListbox;
class QWidget;
class RecordSet;

// What the roster, games and stats pages share: a grid row's table ID, the row holding an ID,
// the selected players, the stats grids' select add-on, and table columns checked before their
// names reach SQL.
namespace DataPages {

// The table ID of a grid row: its row tag, else the number in column 0; 0 when it has none.
qint64 RowID(const DatabaseListbox& grid, int row);
// The first row whose table ID is id, -1 when none.
int RowOfID(const DatabaseListbox& grid, qint64 id);

// The whole Players rows of the rows selected in the roster grid.
std::unique_ptr<RecordSet> SelectedPlayers(Database& db, const DatabaseListbox& roster);

// The column of the table as declared, quoted for SQL; empty when the table has no such
// column.
QString QuotedColumn(Database& db, const QString& table, const QString& column);

// The stats grids' add-on for one game: its Stats rows joined to their players, in the order
// of the grid's order column (left out when that is no column of Stats).
QString StatsAddon(Database& db, qint64 gameID, const QString& orderCol);

// Ends an in-place edit in progress, the row (-1: the selected one) then selected; a grid
// that is not editing is left alone, so the window's focus and selections stay.
void FinishEditing(DatabaseListbox& grid, int row);

// Places a control of a page at its design rectangle with the edges it keeps.
void Place(QWidget* control, int x, int y, int width, int height, Qt::Edges edges);

constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kTopStretch = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kTopLeft = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kTopRight = Qt::TopEdge | Qt::RightEdge;

} // namespace DataPages
