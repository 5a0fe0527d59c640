#include "support/TeamDatabase.h"

#include "platform/RecordSet.h"
#include "sports/SportSchema.h"

#include <stdexcept>

namespace TeamDatabase {

QStringList BaseballTableStatements()
{
    return SportSchema::TableStatements(SportSchema::kBaseball);
}

namespace {

void run(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + db.ErrorMessage()).toStdString());
}

} // namespace

std::unique_ptr<Database> CreateBaseball()
{
    auto db = std::make_unique<Database>();
    if (!db->Connect())
        throw std::runtime_error("no in-memory database");
    for (const QString& sql : BaseballTableStatements())
        run(*db, sql);
    return db;
}

std::unique_ptr<Database> CreateBaseballWithRows()
{
    auto db = CreateBaseball();
    run(*db, QStringLiteral("INSERT INTO Players (ID, First, Last, Jersey, Position) VALUES "
                            "(1, 'Ann', 'Adams', '7', 'P'), (2, 'Bob', 'Baker', '12', 'C'), "
                            "(3, 'Cal', 'Clark', '3', 'SS')"));
    run(*db, QStringLiteral("INSERT INTO Games (ID, GameNo, GameDate, GameType, Opponent, Result) "
                            "VALUES (1, 1, '2024-04-02', 'League', 'Hawks', 'W'), "
                            "(2, 2, '2024-04-09', 'Scrimmage', 'Owls', 'L')"));
    // Plate, Single, Double, HomeRun, RBI, Walks per player and game.
    run(*db, QStringLiteral(
                 "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, HomeRun, RBI, Walks) "
                 "VALUES (1, 1, 4, 1, 1, 0, 2, 0), (2, 1, 3, 0, 0, 1, 1, 1), "
                 "(3, 1, 4, 2, 0, 0, 0, 0), (1, 2, 3, 1, 0, 0, 0, 1), "
                 "(2, 2, 4, 0, 1, 0, 1, 0), (3, 2, 2, 0, 0, 0, 0, 2)"));
    return db;
}

qint64 RowCount(Database& db, const QString& table)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT count(*) FROM ") + table);
    return rs && !rs->AtEnd() ? rs->IdxField(1).IntegerValue() : -1;
}

} // namespace TeamDatabase
