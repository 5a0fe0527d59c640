#include "app/TeamFileCheck.h"

#include "db/DatabaseGlobals.h"
#include "platform/Database.h"

#include <QSet>
#include <QStringList>

namespace TeamFileCheck {

namespace {

const QStringList kTables = {QStringLiteral("players"), QStringLiteral("variables"),
                             QStringLiteral("games"),   QStringLiteral("stats"),
                             QStringLiteral("lists"),   QStringLiteral("listfields")};

bool hasTeamTables(Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!rs)
        return false;
    QSet<QString> names;
    for (; !rs->AtEnd(); rs->MoveNext())
        names.insert(rs->IdxField(1).StringValue().toLower());
    for (const QString& t : kTables)
        if (!names.contains(t))
            return false;
    // The settings table must be readable as the program reads it.
    return db.SQLSelect(QStringLiteral("SELECT Name, Value FROM variables LIMIT 1")) != nullptr;
}

} // namespace

Result Check(Database& db, const QString& runningVersion)
{
    Result r;
    if (!hasTeamTables(db))
        return r;
    r.sportID = DatabaseGlobals::GetVariableInt(db, QStringLiteral("SportID"), 1);
    r.fileVersion =
        DatabaseGlobals::GetVariable(db, QStringLiteral("App ShortVersion"), runningVersion);
    if (r.sportID < 1 || r.sportID > 5)
        r.verdict = Verdict::UnknownSport;
    else if (IsNewerVersion(r.fileVersion, runningVersion))
        r.verdict = Verdict::NewerVersion;
    else
        r.verdict = Verdict::TeamFile;
    return r;
}

QString ShortVersion()
{
    const QStringList parts = QStringLiteral(QRV_VERSION).split(QLatin1Char('.'));
    return QStringList{parts.value(0, QStringLiteral("0")), parts.value(1, QStringLiteral("0")),
                       parts.value(2, QStringLiteral("0"))}
        .join(QLatin1Char('.'));
}

bool IsNewerVersion(const QString& fileVersion, const QString& runningVersion)
{
    if (fileVersion.compare(runningVersion, Qt::CaseInsensitive) == 0)
        return false;
    const QStringList file = fileVersion.split(QLatin1Char('.'));
    const QStringList running = runningVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const qint64 f = DatabaseGlobals::TextToInteger(file.value(i));
        const qint64 r = DatabaseGlobals::TextToInteger(running.value(i));
        if (f != r)
            return f > r;
    }
    return false;
}

} // namespace TeamFileCheck
