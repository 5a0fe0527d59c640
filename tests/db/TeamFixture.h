#pragma once

#include "platform/Database.h"
#include "support/TeamDatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small team database: the six team tables (baseball players, a few stats columns), some rows
// and the five indexes a window creates after opening a file.
namespace TeamFixture {

// The team tables of a new baseball file, with a Stats table cut down to a few columns (one of
// them under the older misspelt name a repair renames).
inline QStringList TableStatements()
{
    QStringList statements = TeamDatabase::BaseballTableStatements();
    for (QString& s : statements)
        if (s.startsWith("CREATE TABLE Stats "))
            s = "CREATE TABLE Stats (ID integer NOT NULL PRIMARY KEY, PlayerID integer NOT NULL, "
                "GameID integer NOT NULL, Batted boolean NOT NULL DEFAULT '1', AB integer NOT NULL "
                "DEFAULT '0', H integer NOT NULL DEFAULT '0', IP double NOT NULL DEFAULT '0', "
                "SacraficeFly integer NOT NULL DEFAULT '0')";
    return statements;
}

inline QStringList IndexStatements()
{
    return {
        "CREATE INDEX IF NOT EXISTS Name_idx ON variables (name)",
        "CREATE INDEX IF NOT EXISTS PlayerID_idx ON Stats (PlayerID)",
        "CREATE INDEX IF NOT EXISTS GameID_idx ON Stats (GameID)",
        "CREATE INDEX IF NOT EXISTS ListID_idx ON ListFields (ListID)",
        "CREATE INDEX IF NOT EXISTS fieldOrder_idx ON ListFields (fieldOrder)",
    };
}

inline bool Build(Database& db, bool withIndexes = true)
{
    QStringList all = TableStatements();
    all << "INSERT INTO Players (First, Last, Jersey) VALUES ('Ann', 'O''Neil', '7')"
        << "INSERT INTO Players (First, Last, Jersey, Active) VALUES ('Bo', 'Lee', '12', 0)"
        << "INSERT INTO Variables (Name, Value) VALUES ('schema_version', '9')"
        << "INSERT INTO Games (GameNo, GameDate, Opponent) VALUES (1, '2026-04-01', 'Hawks')"
        << "INSERT INTO Stats (PlayerID, GameID, AB, H, IP) VALUES (1, 1, 4, 2, 1.5)"
        << "INSERT INTO Stats (PlayerID, GameID, AB, H) VALUES (2, 1, 3, 0)"
        << "INSERT INTO Lists (Name, TableName, Type, Show) VALUES ('Batting', 'Stats', 0, 1)"
        << "INSERT INTO ListFields (ListID, colExpression, aliasName, fieldOrder) VALUES (1, 'p.Last', "
           "'Name', 1)";
    if (withIndexes)
        all << IndexStatements();
    for (const QString& s : all)
        if (!db.SQLExecute(s))
            return false;
    return true;
}

// Everything a database holds, as text: its catalogue and every table's rows, in a fixed order.
inline QString Dump(Database& db)
{
    QStringList out;
    auto cat = db.SQLSelect("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    if (!cat)
        return QStringLiteral("<no catalogue>");
    QStringList tables;
    for (; !cat->AtEnd(); cat->MoveNext()) {
        out << cat->IdxField(1).StringValue() + "|" + cat->IdxField(2).StringValue() + "|" +
                   cat->IdxField(4).StringValue();
        if (cat->IdxField(1).StringValue() == "table")
            tables << cat->IdxField(2).StringValue();
    }
    for (const QString& t : tables) {
        auto rs = db.SQLSelect("SELECT * FROM \"" + t + "\" ORDER BY 1");
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            QStringList v;
            for (int i = 1; i <= rs->FieldCount(); ++i)
                v << rs->IdxField(i).StringValue();
            out << t + ": " + v.join(",");
        }
    }
    return out.join("\n");
}

} // namespace TeamFixture
