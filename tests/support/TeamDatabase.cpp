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

QStringList Rows(Database& db, const QString& sql, const QList<QVariant>& params)
{
    auto rs = db.SQLSelect(sql, params);
    if (!rs)
        return {QStringLiteral("error: ") + db.ErrorMessage()};
    QStringList rows;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        QStringList values;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            values << rs->IdxField(i).StringValue();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

qint64 Value(Database& db, const QString& sql, const QList<QVariant>& params)
{
    auto rs = db.SQLSelect(sql, params);
    return rs && !rs->AtEnd() ? rs->IdxField(1).IntegerValue() : -1;
}

QStringList SmallTableStatements()
{
    QStringList statements = BaseballTableStatements();
    for (QString& s : statements)
        if (s.startsWith(QLatin1String("CREATE TABLE Stats ")))
            s = QStringLiteral(
                "CREATE TABLE Stats (ID integer NOT NULL PRIMARY KEY, PlayerID integer NOT NULL, "
                "GameID integer NOT NULL, Batted boolean NOT NULL DEFAULT '1', AB integer NOT NULL "
                "DEFAULT '0', H integer NOT NULL DEFAULT '0', IP double NOT NULL DEFAULT '0', "
                "SacraficeFly integer NOT NULL DEFAULT '0')");
    return statements;
}

QStringList IndexStatements()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS Name_idx ON variables (name)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS PlayerID_idx ON Stats (PlayerID)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS GameID_idx ON Stats (GameID)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ListID_idx ON ListFields (ListID)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS fieldOrder_idx ON ListFields (fieldOrder)"),
    };
}

bool BuildSmall(Database& db, bool withIndexes)
{
    QStringList all = SmallTableStatements();
    all << QStringLiteral(
               "INSERT INTO Players (First, Last, Jersey) VALUES ('Ann', 'O''Neil', '7')")
        << QStringLiteral(
               "INSERT INTO Players (First, Last, Jersey, Active) VALUES ('Bo', 'Lee', '12', 0)")
        << QStringLiteral("INSERT INTO Variables (Name, Value) VALUES ('schema_version', '9')")
        << QStringLiteral("INSERT INTO Games (GameNo, GameDate, Opponent) VALUES (1, "
                          "'2026-04-01', 'Hawks')")
        << QStringLiteral(
               "INSERT INTO Stats (PlayerID, GameID, AB, H, IP) VALUES (1, 1, 4, 2, 1.5)")
        << QStringLiteral("INSERT INTO Stats (PlayerID, GameID, AB, H) VALUES (2, 1, 3, 0)")
        << QStringLiteral(
               "INSERT INTO Lists (Name, TableName, Type, Show) VALUES ('Batting', 'Stats', 0, 1)")
        << QStringLiteral("INSERT INTO ListFields (ListID, colExpression, aliasName, fieldOrder) "
                          "VALUES (1, 'p.Last', 'Name', 1)");
    if (withIndexes)
        all << IndexStatements();
    for (const QString& s : all)
        if (!db.SQLExecute(s))
            return false;
    return true;
}

QString Dump(Database& db)
{
    QStringList out;
    auto cat = db.SQLSelect(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    if (!cat)
        return QStringLiteral("<no catalogue>");
    QStringList tables;
    for (; !cat->AtEnd(); cat->MoveNext()) {
        out << cat->IdxField(1).StringValue() + QLatin1Char('|') + cat->IdxField(2).StringValue() +
                   QLatin1Char('|') + cat->IdxField(4).StringValue();
        if (cat->IdxField(1).StringValue() == QLatin1String("table"))
            tables << cat->IdxField(2).StringValue();
    }
    for (const QString& t : tables)
        for (const QString& row :
             Rows(db, QStringLiteral("SELECT * FROM \"") + t + QStringLiteral("\" ORDER BY 1")))
            out << t + QStringLiteral(": ") + row;
    return out.join(QLatin1Char('\n'));
}

} // namespace TeamDatabase
