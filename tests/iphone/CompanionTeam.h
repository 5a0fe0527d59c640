#pragma once

#include "iphone/CompanionGrid.h"
#include "platform/Database.h"
#include "support/TeamDatabase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// The baseball team of the companion tests: TeamDatabase's three players and two games with
// their stats, the grid lists 1 to 4, baseball's category names, a team name, batting and
// pitching orders, and texts holding an apostrophe, "<" and "&".
namespace CompanionTeam {

inline void Run(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        throw std::runtime_error((sql + ": " + db.ErrorMessage()).toStdString());
}

inline std::unique_ptr<Database> Create()
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    for (const char* sql :
         {"UPDATE Players SET Last = 'O''Neil' WHERE ID = 2",
          "UPDATE Games SET Opponent = 'O''Neil <Owls> & Co' WHERE ID = 2",
          "INSERT INTO Variables (Name, Value) VALUES ('Roster Team Name', 'Hawks & <Co>'), "
          "('Stat Category 1', 'Batting'), ('Stat Category 2', 'Pitching')",
          // Game 1 bats Clark, Adams, Baker; game 2 Adams, Baker, Clark. Adams pitches.
          "UPDATE Stats SET BatOrder = CASE PlayerID WHEN 3 THEN 1 WHEN 1 THEN 2 ELSE 3 END "
          "WHERE GameID = 1",
          "UPDATE Stats SET BatOrder = PlayerID WHERE GameID = 2",
          "UPDATE Stats SET PitchOrder = 1, IP = 5.5, HitsAllowed = 4, SO = 6 "
          "WHERE PlayerID = 1",
          "UPDATE Stats SET Batted = 0 WHERE PlayerID = 3 AND GameID = 2",
          "INSERT INTO Lists (ID, Name, TableName, Type, Show) VALUES "
          "(1, 'Roster', 'Players', -1, 1), (2, 'Games', 'Games', -1, 1), "
          "(3, 'Batting', 'Stats', -1, 1), (4, 'Pitching', 'Stats', -1, 1)",
          "INSERT INTO ListFields (ListID, colExpression, aliasName, fieldOrder, Show) VALUES "
          "(1, 'ID', 'ID', 0, 1), (1, 'First', 'First Name', 1, 1), "
          "(1, 'Last', 'Last Name', 2, 1), (1, 'Jersey', '#', 3, 1), "
          "(1, 'Active', 'Active', 5, 1), (1, 'Position', 'Pos', 4, 1), "
          "(1, 'Players.Photo', 'Photo', 6, 1), (1, 'Email', 'Email', 7, 0), "
          "(2, 'GameNo', 'Game', 1, 1), (2, 'GameDate', 'Date', 2, 1), "
          "(2, 'Opponent', 'Opponent', 3, 1), (2, 'Games.Weather', 'Weather', 4, 1), "
          "(2, 'Result', 'W/L', 5, 1), "
          "(3, 'Players.First || '' '' || Players.Last', 'Name', 0, 1), "
          "(3, 'Stats.BatOrder', 'Order', 1, 1), (3, 'Stats.Plate', 'PA', 2, 1), "
          "(3, 'Stats.Single', '1B', 3, 1), (3, 'Stats.Double', '2B', 4, 1), "
          "(3, 'Stats.HomeRun', 'HR', 5, 1), (3, 'Stats.RBI', 'RBI', 6, 1), "
          "(3, 'Stats.Walks', 'BB', 7, 1), (3, 'Stats.Batted', 'Batted', 8, 1), "
          "(3, 'Stats.Runs', 'R', 9, 0), "
          "(4, 'Players.First || '' '' || Players.Last', 'Name', 0, 1), "
          "(4, 'Stats.PitchOrder', 'Order', 1, 1), (4, 'Stats.IP', 'IP', 2, 1), "
          "(4, 'Stats.HitsAllowed', 'H', 3, 1), (4, 'Stats.SO', 'K', 4, 1)"})
        Run(*db, QString::fromUtf8(sql));
    return db;
}

inline CompanionGrids Grids(Database& db)
{
    return CompanionGrids::FromLists(db, QStringLiteral("BatOrder"), QStringLiteral("PitchOrder"));
}

// Every cell of Players, Games and Stats as "Table#ID.Column" with its value and storage
// class, in a fixed order.
inline QMap<QString, QString> Dump(Database& db)
{
    QMap<QString, QString> out;
    for (const char* table : {"Players", "Games", "Stats"}) {
        auto rs = db.SQLSelect(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        if (!rs)
            throw std::runtime_error(db.ErrorMessage().toStdString());
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const QString row = QString::fromLatin1(table) + "#" + rs->IdxField(1).StringValue();
            for (int i = 2; i <= rs->FieldCount(); ++i) {
                const QVariant v = rs->IdxField(i).Value();
                out.insert(row + "." + rs->FieldName(i),
                           (v.isNull() ? QString("NULL") : QString(v.typeName())) + ":" +
                               v.toString());
            }
        }
    }
    return out;
}

// The cells that differ between two dumps: "key: before -> after", a missing cell as "-".
inline QStringList Changes(const QMap<QString, QString>& before,
                           const QMap<QString, QString>& after)
{
    QStringList out;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& k : keys)
        if (before.value(k, "-") != after.value(k, "-"))
            out << k + ": " + before.value(k, "-") + " -> " + after.value(k, "-");
    return out;
}

} // namespace CompanionTeam
