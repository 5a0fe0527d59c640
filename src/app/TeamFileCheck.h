#pragma once

#include <QString>

class Database;

// Whether a database is a team file this version can open, decided by reading only: the six
// tables, each an ordinary table, a catalogue no larger than a team file's, a "SportID" of
// 1 to 5, a saving version ("App ShortVersion") no later than ours and a schema number no later
// than the sport's.
namespace TeamFileCheck {

enum class Verdict { TeamFile, NotTeamFile, Damaged, UnknownSport, NewerVersion, NewerSchema };

struct Result {
    Verdict verdict = Verdict::NotTeamFile;
    qint64 sportID = 1;
    QString fileVersion; // "App ShortVersion", the running version when the row is missing
};

// Reads under the database's budget; a read that fails on damaged pages gives Damaged.
Result Check(Database& db, const QString& runningVersion);
// Whether a failure of the database was one of damaged pages: the engine's "malformed" or
// "not a database" codes, met after the file opened as a database.
bool IsDamage(const Database& db);
// The running application's short version: its major, minor and third numbers joined by ".".
QString ShortVersion();
// Whether a file's short version is later than the running one: equal texts (any letter case)
// are not; otherwise the first three "."-separated fields compare by their leading numbers
// (0 for none).
bool IsNewerVersion(const QString& fileVersion, const QString& runningVersion);

} // namespace TeamFileCheck
