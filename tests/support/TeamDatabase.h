#pragma once

#include "platform/Database.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

// The one team fixture of the tests: the six tables of a new baseball team file, created with
// the baseball sport's own statements, in an in-memory database; a smaller team with the five
// indexes a window adds after opening; and the readers tests check databases with.
namespace TeamDatabase {

// The CREATE TABLE statements of a baseball team file, in creation order: Players, Variables,
// Games, Stats, Lists, ListFields.
QStringList BaseballTableStatements();

// A connected in-memory database holding the six baseball tables and no rows.
std::unique_ptr<Database> CreateBaseball();

// CreateBaseball plus three players (IDs 1 to 3: Adams, Baker, Clark), two games (IDs 1 and 2)
// and one Stats row per player and game with a few counting statistics filled in.
std::unique_ptr<Database> CreateBaseballWithRows();

// The number of rows of a table, -1 when it cannot be counted.
qint64 RowCount(Database& db, const QString& table);

// The rows a query returns, each as its values' texts joined by "|"; one line "error: " and
// the engine's message when the query fails.
QStringList Rows(Database& db, const QString& sql, const QList<QVariant>& params = {});
// The first value of the first row as an integer, -1 when there is none.
qint64 Value(Database& db, const QString& sql, const QList<QVariant>& params = {});

// --- The small team ---
// The team tables with a Stats table cut down to a few columns (one of them under the older
// misspelt name a repair renames).
QStringList SmallTableStatements();
// The five indexes a window creates after opening a file.
QStringList IndexStatements();
// Creates the small team in a connected database: two players, one game, two Stats rows, a
// setting, one report with a column, and (when asked) the indexes.
bool BuildSmall(Database& db, bool withIndexes = true);
// Everything a database holds, as text: its catalogue and every table's rows, in a fixed
// order, so that two databases with the same content give the same text.
QString Dump(Database& db);

} // namespace TeamDatabase
