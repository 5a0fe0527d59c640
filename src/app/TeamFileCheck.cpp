#include "app/TeamFileCheck.h"

#include "db/DatabaseGlobals.h"
#include "platform/CatalogueCheck.h"
#include "platform/Database.h"
#include "sports/SportInterface.h"

#include <QSet>
#include <QStringList>
#include <memory>
#include <sqlcipher/sqlite3.h>

namespace TeamFileCheck {

namespace {

const QStringList kTables = {QStringLiteral("players"), QStringLiteral("variables"),
                             QStringLiteral("games"),   QStringLiteral("stats"),
                             QStringLiteral("lists"),   QStringLiteral("listfields")};

enum class Tables { Present, Missing, Damaged };

// Each of the six tables is in the catalogue as an ordinary table: a view or a virtual table
// of that name (whose reading would run the file's own code) makes no team file.
Tables teamTables(Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    if (!rs)
        return IsDamage(db) ? Tables::Damaged : Tables::Missing;
    if (rs->RecordCount() > CatalogueCheck::kMaxCatalogueEntries)
        return Tables::Missing;
    QSet<QString> names;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        const QString name = rs->IdxField(2).StringValue().toLower();
        if (!kTables.contains(name))
            continue;
        const bool ordinary = rs->IdxField(1).StringValue() == QLatin1String("table") &&
                              rs->IdxField(3).StringValue().simplified().startsWith(
                                  QLatin1String("CREATE TABLE "), Qt::CaseInsensitive);
        if (!ordinary)
            return Tables::Missing;
        names.insert(name);
    }
    for (const QString& t : kTables)
        if (!names.contains(t))
            return Tables::Missing;
    // The settings must be readable as the program reads them, to the last row: the checks
    // below read them without seeing a failure.
    if (!db.SQLSelect(QStringLiteral("SELECT Name, Value FROM variables")))
        return IsDamage(db) ? Tables::Damaged : Tables::Missing;
    return Tables::Present;
}

} // namespace

bool IsDamage(const Database& db)
{
    return db.ErrorCode() == SQLITE_CORRUPT || db.ErrorCode() == SQLITE_NOTADB;
}

Result Check(Database& db, const QString& runningVersion)
{
    Result r;
    switch (teamTables(db)) {
    case Tables::Missing:
        return r;
    case Tables::Damaged:
        r.verdict = Verdict::Damaged;
        return r;
    case Tables::Present:
        break;
    }
    r.sportID = DatabaseGlobals::GetVariableInt(db, QStringLiteral("SportID"), 1);
    r.fileVersion =
        DatabaseGlobals::GetVariable(db, QStringLiteral("App ShortVersion"), runningVersion);
    const std::unique_ptr<SportInterface> sportObject = SportInterface::Create(r.sportID);
    if (!sportObject)
        r.verdict = Verdict::UnknownSport;
    else if (IsNewerVersion(r.fileVersion, runningVersion))
        r.verdict = Verdict::NewerVersion;
    else if (DatabaseGlobals::GetVariableInt(db, QStringLiteral("schema_version"), 0) >
             sportObject->SchemaVersion())
        r.verdict = Verdict::NewerSchema;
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
