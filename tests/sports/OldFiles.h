#pragma once

// Team files as older versions of the application left them, built from the statements of
// their time, with rows in every table.
#include "SportFixture.h"

#include <stdexcept>

namespace OldFiles {

inline void Run(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + db.ErrorMessage()).toStdString());
}

inline void RunAll(Database& db, const QStringList& statements)
{
    for (const QString& s : statements)
        Run(db, s);
}

inline QString Create(const QString& table, const QStringList& defs)
{
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") +
           defs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Columns written "Name type" without constraints, as the first versions declared them.
inline QStringList Plain(const QString& type, const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << n + QLatin1Char(' ') + type;
    return out;
}

inline const QString kVariables = QStringLiteral(
    "CREATE TABLE Variables (ID integer NOT NULL PRIMARY KEY, Name varchar, Value varchar)");
inline const QString kOldLists = QStringLiteral(
    "CREATE TABLE Lists (ID integer NOT NULL PRIMARY KEY, Name varchar, TableName varchar, "
    "Type integer, sqlSelect varchar, Show boolean, sortCol integer, sortDir integer)");

// The first baseball statistics: "Sacrafice" misspelled, no fielder's choice, positions,
// catching or extra pitching columns; every column allowing NULL.
inline const QString kBaseball0Batting = QStringLiteral(
    "BatOrder Plate Single Double Triple HomeRun Runs RBI Walks StrikeOuts HitByPitch "
    "Interference StolenBases CaughtStealing Sacrafice SafeOnError TotalChances Putouts Assists "
    "Errors DoublePlays");
inline const QString kBaseball0Pitching = QStringLiteral(
    "HitsAllowed RunsAllowed EarnedRuns WalksAllowed SO HBP Balls Strikes WildPitches Wins "
    "Losses Saves Result");
// The statistics that came with schema 15, in the order they were added.
inline const QStringList kSchema15Stats{"StolenBaseAttempts",
                                        "LeftOnBase",
                                        "CStolenBaseAttempts",
                                        "CCaughtStealing",
                                        "CPassedBalls",
                                        "Starts",
                                        "CompleteGame",
                                        "Shutout",
                                        "BattersFaced",
                                        "PartialInningPitched",
                                        "DoublesAllowed",
                                        "TriplesAllowed",
                                        "HomeRunsAllowed",
                                        "SacrificeFlyPitcher",
                                        "SacrificeBuntPitcher",
                                        "Balks",
                                        "PickOffs",
                                        "StolenBasesPitcher"};

inline void AddListRows(Database& db, const QString& listsColumns, const QStringList& rows)
{
    for (const QString& r : rows)
        Run(db, QStringLiteral("INSERT INTO Lists (") + listsColumns +
                    QStringLiteral(") VALUES (") + r + QLatin1Char(')'));
}

inline void AddFields(Database& db, const QStringList& rows)
{
    for (const QString& r : rows)
        Run(db, QStringLiteral("INSERT INTO ListFields (ListID, colExpression, aliasName, "
                               "Alignment, fieldOrder, Show, colWidth, Format) VALUES (") +
                    r + QLatin1Char(')'));
}

inline void AddPeopleAndGames(Database& db)
{
    Run(db, QStringLiteral("INSERT INTO Players (ID, First, Last, Jersey) VALUES "
                           "(1, 'Ann', 'Adams', '7'), (2, 'Bob', 'Baker', '12')"));
    Run(db, QStringLiteral("INSERT INTO Games (ID, GameNo, GameDate, Opponent) VALUES "
                           "(1, 1, '2015-04-02', 'Hawks'), (2, 2, '2015-04-09', 'Owls')"));
}

// A baseball file at schema 0, 4, 5 or 15. At 0 it has no "schema_version" row.
inline void Baseball(Database& db, int schema)
{
    QStringList players{"ID integer NOT NULL PRIMARY KEY"};
    players << Plain("varchar", "First Last Jersey Email Phone Bats Throws Height Weight Age "
                                "Position");
    if (schema >= 15)
        players << "Active boolean NOT NULL DEFAULT '1'"
                << "Photo  varchar NOT NULL DEFAULT ''";

    QString batting = kBaseball0Batting;
    QStringList later; // columns appended by the upgrades up to the schema
    if (schema >= 4)
        later << "Position varchar"
              << "FieldersChoice Integer"
              << Plain("varchar", "PosInn1 PosInn2 PosInn3 PosInn4 PosInn5 PosInn6");
    if (schema >= 5)
        later << "SacraficeFly Integer";
    QStringList stats{"ID integer NOT NULL PRIMARY KEY"};
    if (schema < 15) {
        stats << Plain("integer", "PlayerID GameID") << "Batted boolean"
              << Plain("integer", batting) << "Pitched boolean"
              << "PitchOrder integer"
              << "IP double" << Plain("integer", kBaseball0Pitching) << later;
    } else {
        // Rebuilt NOT NULL with defaults, the misspellings mended, then the schema-15 columns.
        auto nn = [](const QString& type, const QString& names) {
            QStringList out;
            const QString def = type == "integer" ? "'0'" : "''";
            for (const QString& n : names.split(' ', Qt::SkipEmptyParts))
                out << n + " " + type + " NOT NULL DEFAULT " + def;
            return out;
        };
        batting.replace("Sacrafice", "Sacrifice");
        stats << nn("integer", "PlayerID GameID") << nn("boolean", "Batted")
              << nn("integer", batting) << nn("boolean", "Pitched") << nn("integer", "PitchOrder")
              << nn("double", "IP") << nn("integer", kBaseball0Pitching)
              << nn("varchar", "Position") << nn("integer", "FieldersChoice")
              << nn("varchar", "PosInn1 PosInn2 PosInn3 PosInn4 PosInn5 PosInn6")
              << nn("integer", "SacrificeFly") << Plain("Integer", kSchema15Stats.join(' '));
    }
    const QStringList all = SportSchema::TableStatements(SportSchema::kBaseball);
    RunAll(db, {Create("Players", players), kVariables, all[2], Create("Stats", stats),
                schema >= 4 ? all[4] : kOldLists, all[5]});

    AddPeopleAndGames(db);
    const QString sac = schema >= 15 ? "Sacrifice" : "Sacrafice";
    QString statsCols =
        "PlayerID, GameID, Batted, Plate, Single, RBI, Interference, " + sac + ", Pitched, IP, SO";
    // Cells left empty by the versions that allowed it.
    const QString empty = schema >= 15 ? "0" : "NULL";
    QString row1 = "1, 1, 1, 4, 2, 1, " + empty + ", 1, 0, 0, 0";
    QString row2 = "2, 1, 1, 3, 0, 0, 1, 2, 1, 5.5, 7";
    QString row3 = "1, 2, 1, 5, 1, 3, 0, 0, 0, 0, 0";
    if (schema >= 5) {
        statsCols += schema >= 15 ? ", SacrificeFly" : ", SacraficeFly";
        row1 += ", 2";
        row2 += ", " + empty;
        row3 += ", 1";
    }
    Run(db, "INSERT INTO Stats (" + statsCols + ") VALUES (" + row1 + "), (" + row2 + "), (" +
                row3 + ")");

    const QString listCols = schema >= 4
                                 ? "ID, Name, TableName, Type, sqlSelect, Show, sortCol, "
                                   "sortDir, listOrder, groupWithNext"
                                 : "ID, Name, TableName, Type, sqlSelect, Show, sortCol, sortDir";
    const QString tail = schema >= 4 ? ", 0, 0" : "";
    const QString flag = schema >= 5 ? "1" : "True";
    AddListRows(db, listCols,
                {"1, 'Roster', 'Players', -1, '', 1, 0, 1" + tail,
                 "2, 'Games', 'Games', -1, '', 1, 0, 1" + tail,
                 "3, 'Batting', 'Stats', -1, '', 1, 0, 1" + tail,
                 "4, 'Pitching', 'Stats', -1, '', 1, 0, 1" + tail,
                 "5, 'Sacrifices', '', 0, 'SELECT p.Last AS Player, sum(s." + sac +
                     ") AS SAC FROM Stats s LEFT JOIN Players p ON p.ID = s.PlayerID WHERE "
                     "S.Batted=''" +
                     flag + "'' AND s.pitched = ''True'' GROUP BY s.PlayerID', 1, 0, 1" + tail});
    AddFields(db,
              {"1, 'First', 'First', 0, 0, 1, '1*', ''", "1, 'Last', 'Last', 0, 1, 1, '1*', ''",
               "2, 'GameDate', 'Date', 0, 0, 1, '1*', ''", "3, 'Stats.ID', 'ID', 0, 0, 1, '0', ''",
               "3, 'Stats." + sac + "', 'SAC', 2, 1, 1, '1*', ''",
               "4, 'Stats.ID', 'ID', 0, 0, 1, '0', ''",
               "5, 'p.Last', 'Player', 1, 1, 1, '3*', 'TOTALS'",
               "5, 'sum(s." + sac + ")', 'SAC', 3, 2, 1, '1*', '#0'",
               "5, 'sum(s.pitched=''" + flag + "'')', 'P', 3, 3, 1, '1*', '#0'"});
    if (schema > 0)
        Run(db, "INSERT INTO Variables (Name, Value) VALUES ('schema_version', '" +
                    QString::number(schema) + "')");
}

// A soccer or basketball file at schema 0 or 2. With a user column, the roster already has an
// "Active" column of the user's making, shown in the roster list.
inline void SoccerOrBasketball(Database& db, qint64 sport, int schema, bool userActive = false)
{
    const QStringList all = SportSchema::TableStatements(sport);
    QString players = all[0];
    players.replace(", Photo varchar NOT NULL DEFAULT ''", "");
    if (schema < 2)
        players.replace(", Active boolean NOT NULL DEFAULT '1'",
                        userActive ? ", Active varchar NOT NULL DEFAULT ''" : "");
    QString stats = all[3];
    stats.replace(
        ", Charges integer NOT NULL DEFAULT '0', Deflections integer NOT NULL DEFAULT '0'", "");
    RunAll(db, {players, all[1], all[2], stats, all[4], all[5]});
    AddPeopleAndGames(db);
    if (userActive)
        Run(db, "UPDATE Players SET Active = CASE ID WHEN 1 THEN 'yes' ELSE 'no' END");
    Run(db, "INSERT INTO Stats (PlayerID, GameID, Played, Assists, Steals) VALUES "
            "(1, 1, 1, 2, 3), (2, 1, 1, 0, 1), (1, 2, 0, 1, 0)");
    const QString cols = "ID, Name, TableName, Type, sqlSelect, Show, sortCol, sortDir, listOrder, "
                         "groupWithNext";
    AddListRows(db, cols,
                {"1, 'Roster', 'Players', -1, '', 1, 0, 1, 0, 0",
                 "2, 'Games', 'Games', -1, '', 1, 0, 1, 0, 0",
                 "3, 'Offense', 'Stats', -1, '', 1, 0, 1, 0, 0",
                 "4, 'Defense', 'Stats', -1, '', 1, 0, 1, 0, 0"});
    AddFields(db,
              {"1, 'First', 'First', 0, 0, 1, '1*', ''", "3, 'Stats.ID', 'ID', 0, 0, 1, '0', ''",
               "4, 'Stats.ID', 'ID', 0, 0, 1, '0', ''"});
    if (userActive)
        AddFields(db, {"1, 'Active', 'Active', 0, 1, 1, '1*', ''"});
    Run(db, "INSERT INTO Variables (Name, Value) VALUES ('schema_version', '" +
                QString::number(schema) + "')");
}

} // namespace OldFiles
