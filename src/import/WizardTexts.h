#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// The three texts that a reader of another team file hands to the import wizard (players,
// games, statistics: lines separated by CR, values by TAB, values escaped as
// DelimitedTextImport writes them, the first line naming the columns; the statistics text has
// no ID column and begins with PlayerID and GameID), their renumbering after the open team's
// IDs, and their import as one unit of work.
namespace WizardTexts {

struct Texts {
    QString players;
    QString games;
    QString stats;
};

// What a reader made of a file: Read with the three texts; NoData when the file holds no team
// data of that version (the caller says so); Failed when reading it went wrong (message is the
// caller's to show, followed by the NoData message). notices are shown first in either case.
struct ReadResult {
    enum class Status { Read, NoData, Failed };
    Status status = Status::NoData;
    Texts texts;
    QString message;
    QStringList notices;
};

// Old ID text to new ID text.
using IdMap = QHash<QString, QString>;

// Every line after the header gets consecutive new IDs from firstNewId in field fieldNumber
// (from 1); the map takes the line's first field to its new ID (a repeated old ID keeps the
// later one). Empty lines stay as they are.
QString ReplaceIDs(const QString& text, int fieldNumber, qint64 firstNewId, IdMap& map);
// PlayerID and GameID (the first two fields) of every line after the header through the maps;
// none when a line refers to an ID that neither map holds.
std::optional<QString> ReplaceStatsIDs(const QString& text, const IdMap& players,
                                       const IdMap& games);
// MAX(ID) + 1 of the table, 1 when it is empty; none when the query fails.
std::optional<qint64> FirstNewId(Database& db, const QString& table);
// Gives players and games new IDs after the open team's highest and re-points the statistics;
// false when the query fails or a statistics line refers to a player or game not in the texts.
bool Renumber(Database& db, Texts& texts);

// The IDs of a list made unique: an ID of 1 or more not seen before stays; the others (repeats,
// missing or below 1) get new ones above every ID kept and above reservedUpTo.
QList<qint64> UniqueIds(const QList<std::optional<qint64>>& ids, qint64 reservedUpTo = 0);

// One page of the wizard: its table, the target column of each text column, and its text.
struct Page {
    QString table;
    QStringList targets;
    QString text;
};

struct ImportOutcome {
    bool ok = false;
    int failedPage = -1; // the page whose text stopped the import; -1 for the erase
    QString message;     // what the wizard shows
    // The values that did not fit their columns and came in as the columns' empty values: how
    // many, and the lines listing them (of each page the first ones), each with its record:
    // "Game 12: GameDate 'TBA' is not a date; imported without a date."
    qint64 replacedCount = 0;
    QStringList replaced;
};

// Empties Stats, Games and Players first when erase is set, then imports the pages in order,
// all in one unit of work: the first failure rolls back the erase and every page. Each value
// goes through its column's value check. progress is told the page and its inserted count
// after every row.
ImportOutcome Import(Database& db, bool erase, const QList<Page>& pages,
                     const std::function<void(int, int)>& progress = {});

} // namespace WizardTexts
