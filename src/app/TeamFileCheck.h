#pragma once

#include <QString>

class Database;

// Whether a database is a team file this version can open, decided by reading only: the six
// tables, a "SportID" of 1 to 5 and a saving version ("App ShortVersion") no later than ours.
namespace TeamFileCheck {

enum class Verdict { TeamFile, NotTeamFile, UnknownSport, NewerVersion };

struct Result {
    Verdict verdict = Verdict::NotTeamFile;
    qint64 sportID = 1;
    QString fileVersion; // "App ShortVersion", the running version when the row is missing
};

Result Check(Database& db, const QString& runningVersion);
// The running application's short version: its major, minor and third numbers joined by ".".
QString ShortVersion();
// Whether a file's short version is later than the running one: equal texts (any letter case)
// are not; otherwise the first three "."-separated fields compare by their leading numbers
// (0 for none).
bool IsNewerVersion(const QString& fileVersion, const QString& runningVersion);

} // namespace TeamFileCheck
