#pragma once

#include <QList>
#include <QString>

class Database;
class DatabaseListbox;
class MainWindowServices;

// What the companion file takes from one data grid: the grid's table, its columns in the grid's
// order (each its database expression, such as "Stats.Plate" or "Last", and its heading) and,
// for a stats grid, the column holding the rows' order.
struct CompanionGrid {
    struct Column {
        QString expression;
        QString title;
    };
    QString table;
    QList<Column> columns;
    QString orderCol;

    // The shown columns of a grid list (ListFields rows of listID with Show set, in fieldOrder,
    // titled by aliasName): the same columns the grid built from that list shows.
    static CompanionGrid FromList(Database& db, qint64 listID, const QString& table,
                                  const QString& orderCol = QString());
    // What a grid on a page shows: its table, column expressions, headings and order column.
    static CompanionGrid FromGrid(const DatabaseListbox& grid);
};

// The four grids the companion file is built from: the roster (Players), the games (Games) and
// the two stats grids (Stats), whose first order column is the file's order field.
struct CompanionGrids {
    CompanionGrid roster, games, stats1, stats2;

    // The grids of the window's roster, games and stats pages: what a bound grid shows is what
    // the user sees; the stored grid lists stand in for the rest.
    static CompanionGrids OfWindow(MainWindowServices& w);
    // The grids of lists 1 to 4 with the sport's two order columns.
    static CompanionGrids FromLists(Database& db, const QString& orderCol1,
                                    const QString& orderCol2);
};

// One field a grid sends to the companion application: the table column behind a grid column,
// its property-list type ("Number", "String", "Date" or "Boolean") and its heading.
struct CompanionField {
    QString name;
    QString type;
    QString title;
};

// One column of a table as its schema gives it.
struct CompanionTableColumn {
    QString name;
    QString plistType;
    bool primary = false;
};

// The columns of a table in the table's order; empty when there is no such table.
QList<CompanionTableColumn> CompanionTableColumns(Database& db, const QString& table);

// The fields a grid sends, in the grid's column order, by the grids' own rule
// (GridSchema::CompanionKeys): the player's name on a stats grid, "ID" and names that are no
// column of the grid's table are left out, so that every name has its type and its title.
QList<CompanionField> CompanionFields(Database& db, const CompanionGrid& grid);
