#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <memory>

// Team databases for tests: the six tables of a new baseball team file, created with the
// baseball sport's own statements, in an in-memory database.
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

} // namespace TeamDatabase
