#include "support/TeamDatabase.h"

#include "platform/RecordSet.h"

#include <stdexcept>

namespace TeamDatabase {

QStringList BaseballTableStatements()
{
    return {
        QStringLiteral("CREATE TABLE Players ("
                       "ID integer NOT NULL PRIMARY KEY, Active boolean NOT NULL DEFAULT '1', "
                       "First varchar NOT NULL DEFAULT '', Last varchar NOT NULL DEFAULT '', "
                       "Jersey varchar NOT NULL DEFAULT '', Email varchar NOT NULL DEFAULT '', "
                       "Phone varchar NOT NULL DEFAULT '', Bats varchar NOT NULL DEFAULT '', "
                       "Throws varchar NOT NULL DEFAULT '', Height varchar NOT NULL DEFAULT '', "
                       "Weight varchar NOT NULL DEFAULT '', Age varchar NOT NULL DEFAULT '', "
                       "Position varchar NOT NULL DEFAULT ' ', Photo varchar NOT NULL DEFAULT ''"
                       ")"),
        QStringLiteral("CREATE TABLE Variables (ID integer NOT NULL PRIMARY KEY, Name varchar, "
                       "Value varchar)"),
        QStringLiteral("CREATE TABLE Games (ID integer NOT NULL PRIMARY KEY, GameNo integer, "
                       "GameDate date, GameType varchar, StartTime varchar, DayOrNight varchar, "
                       "Opponent varchar, Location varchar, Result varchar, Score varchar)"),
        QStringLiteral(
            "CREATE TABLE Stats ("
            "ID integer NOT NULL PRIMARY KEY, PlayerID integer NOT NULL, "
            "GameID integer NOT NULL, Batted boolean NOT NULL DEFAULT '1', "
            "BatOrder integer NOT NULL DEFAULT '0', Plate integer NOT NULL DEFAULT '0', "
            "Single integer NOT NULL DEFAULT '0', Double integer NOT NULL DEFAULT '0', "
            "Triple integer NOT NULL DEFAULT '0', HomeRun integer NOT NULL DEFAULT '0', "
            "Runs integer NOT NULL DEFAULT '0', RBI integer NOT NULL DEFAULT '0', "
            "Walks integer NOT NULL DEFAULT '0', StrikeOuts integer NOT NULL DEFAULT '0', "
            "HitByPitch integer NOT NULL DEFAULT '0', "
            "Interference integer NOT NULL DEFAULT '0', "
            "StolenBases integer NOT NULL DEFAULT '0', "
            "StolenBaseAttempts integer NOT NULL DEFAULT '0', "
            "CaughtStealing integer NOT NULL DEFAULT '0', "
            "Sacrifice integer NOT NULL DEFAULT '0', "
            "SafeOnError integer NOT NULL DEFAULT '0', "
            "FieldersChoice integer NOT NULL DEFAULT '0', "
            "LeftOnBase integer NOT NULL DEFAULT '0', "
            "TotalChances integer NOT NULL DEFAULT '0', "
            "Putouts integer NOT NULL DEFAULT '0', Assists integer NOT NULL DEFAULT '0', "
            "Errors integer NOT NULL DEFAULT '0', "
            "DoublePlays integer NOT NULL DEFAULT '0', "
            "CStolenBaseAttempts integer NOT NULL DEFAULT '0', "
            "CCaughtStealing integer NOT NULL DEFAULT '0', "
            "CPassedBalls integer NOT NULL DEFAULT '0', "
            "Pitched boolean NOT NULL DEFAULT '0', "
            "PitchOrder integer NOT NULL DEFAULT '0', IP double NOT NULL DEFAULT '0', "
            "HitsAllowed integer NOT NULL DEFAULT '0', "
            "RunsAllowed integer NOT NULL DEFAULT '0', "
            "EarnedRuns integer NOT NULL DEFAULT '0', "
            "WalksAllowed integer NOT NULL DEFAULT '0', SO integer NOT NULL DEFAULT '0', "
            "HBP integer NOT NULL DEFAULT '0', Balls integer NOT NULL DEFAULT '0', "
            "Strikes integer NOT NULL DEFAULT '0', "
            "WildPitches integer NOT NULL DEFAULT '0', Wins integer NOT NULL DEFAULT '0', "
            "Losses integer NOT NULL DEFAULT '0', Saves integer NOT NULL DEFAULT '0', "
            "Result integer NOT NULL DEFAULT '0', Starts integer NOT NULL DEFAULT '0', "
            "CompleteGame integer NOT NULL DEFAULT '0', "
            "Shutout integer NOT NULL DEFAULT '0', "
            "BattersFaced integer NOT NULL DEFAULT '0', "
            "PartialInningPitched integer NOT NULL DEFAULT '0', "
            "DoublesAllowed integer NOT NULL DEFAULT '0', "
            "TriplesAllowed integer NOT NULL DEFAULT '0', "
            "HomeRunsAllowed integer NOT NULL DEFAULT '0', "
            "SacrificeFlyPitcher integer NOT NULL DEFAULT '0', "
            "SacrificeBuntPitcher integer NOT NULL DEFAULT '0', "
            "Balks integer NOT NULL DEFAULT '0', PickOffs integer NOT NULL DEFAULT '0', "
            "StolenBasesPitcher integer NOT NULL DEFAULT '0', "
            "Position varchar NOT NULL DEFAULT ' ', PosInn1 varchar NOT NULL DEFAULT ' ', "
            "PosInn2 varchar NOT NULL DEFAULT ' ', PosInn3 varchar NOT NULL DEFAULT ' ', "
            "PosInn4 varchar NOT NULL DEFAULT ' ', PosInn5 varchar NOT NULL DEFAULT ' ', "
            "PosInn6 varchar NOT NULL DEFAULT ' ', "
            "SacrificeFly integer NOT NULL DEFAULT '0'"
            ")"),
        QStringLiteral(
            "CREATE TABLE Lists (ID integer NOT NULL PRIMARY KEY, Name varchar, "
            "TableName varchar, Type integer, sqlSelect varchar, Show boolean, "
            "sortCol integer, sortDir integer, listOrder integer, groupWithNext integer)"),
        QStringLiteral("CREATE TABLE ListFields (ID integer NOT NULL PRIMARY KEY, ListID integer, "
                       "colExpression varchar, aliasName varchar, Alignment integer, "
                       "fieldOrder integer, Show boolean, colWidth varchar, Format varchar, "
                       "GroupName varchar)")};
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
