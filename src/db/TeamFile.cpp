// The team file container: the whole file copied into an in-memory database when it is opened,
// and the in-memory database written back as a whole new file when it is saved.
#include "db/DatabaseGlobals.h"
#include "platform/DatabaseTransaction.h"
#include "platform/FileReplacement.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"

#include <QFileInfo>
#include <exception>
#include <vector>

namespace DatabaseGlobals {

namespace {

const QString kDiskSchema = QStringLiteral("diskdb");

const QString kCannotCreate = QStringLiteral(
    "File could not be created/saved. Be sure you have read/write ability at the location you "
    "are saving the file.");

struct CatalogueRow {
    QString name;
    QString sql;
};

QString quoted(const QString& name)
{
    return SqlText::QuoteIdentifier(name);
}

// Only plain CREATE TABLE and CREATE INDEX statements of a catalogue are ever run, and never
// those of the engine's own sqlite_ tables.
bool isCatalogueStatement(const QString& sql, bool table)
{
    const QString s = sql.simplified();
    if (table)
        return s.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive);
    return s.startsWith(QLatin1String("CREATE INDEX "), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("CREATE UNIQUE INDEX "), Qt::CaseInsensitive);
}

// The table or index rows of a database's catalogue, in the order the engine returns them.
bool readCatalogue(Database& db, const QString& type, std::vector<CatalogueRow>& out)
{
    auto rs = db.SQLSelect(QStringLiteral("select tbl_name, sql from sqlite_master where type = ?"),
                           {type});
    if (!rs)
        return false;
    const bool table = type == QLatin1String("table");
    for (; !rs->AtEnd(); rs->MoveNext()) {
        CatalogueRow r{rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue()};
        if (r.sql.isEmpty() || r.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (!isCatalogueStatement(r.sql, table))
            continue;
        out.push_back(r);
    }
    return true;
}

// Runs catalogue definitions on a target as one unit; their outcome is not examined.
void runDefinitions(Database& target, const std::vector<CatalogueRow>& rows)
{
    DatabaseGuardScope guard(target, Database::Guard::NoAttach);
    DatabaseTransaction unit(target);
    for (const CatalogueRow& r : rows)
        target.SQLExecute(r.sql);
    unit.Commit();
}

} // namespace

std::unique_ptr<Database> CopyToMemory(Database& diskDb)
{
    try {
        auto mem = std::make_unique<Database>();
        mem->Connect();
        std::vector<CatalogueRow> tables, indexes;
        if (!readCatalogue(diskDb, QStringLiteral("table"), tables))
            return nullptr;
        runDefinitions(*mem, tables);
        if (!readCatalogue(diskDb, QStringLiteral("index"), indexes))
            return nullptr;
        runDefinitions(*mem, indexes);
        if (!mem->Attach(diskDb.DatabaseFile(), kDiskSchema, TeamFileKey()))
            return nullptr;
        for (const CatalogueRow& t : tables) {
            DatabaseTransaction unit(*mem);
            if (!mem->SQLExecute(QStringLiteral("insert into %1 select * from %2.%1")
                                     .arg(quoted(t.name), kDiskSchema)) ||
                !unit.Commit())
                return nullptr;
        }
        mem->Detach(kDiskSchema);
        return mem;
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString WriteTeamFile(Database& memDb, const QString& file, bool encrypt, ProgressHandle* progress)
{
    auto step = [&] {
        if (progress)
            progress->Update(-1);
    };
    // The new file is written beside the target and renamed over it only when complete, so a
    // failed save leaves the previous file as it was.
    FileReplacement replacement(file);
    if (!replacement.Begin().isEmpty())
        return kCannotCreate;
    const QString temp = replacement.TemporaryPath();
    const QString key = encrypt ? TeamFileKey() : QString();
    {
        Database fileDb;
        fileDb.SetEncryptionKey(key);
        fileDb.SetDatabaseFile(temp);
        if (!fileDb.CreateDatabaseFile())
            return kCannotCreate;
        step();
        std::vector<CatalogueRow> tables, indexes;
        readCatalogue(memDb, QStringLiteral("table"), tables);
        runDefinitions(fileDb, tables);
        step();
        readCatalogue(memDb, QStringLiteral("index"), indexes);
        runDefinitions(fileDb, indexes);
        step();
    }

    // An empty key attaches the file without one, whatever key the in-memory database has.
    if (!memDb.Attach(temp, kDiskSchema, key.isEmpty() ? QStringLiteral("") : key))
        return QStringLiteral(
            "File could not be created/saved. Problem attaching database. Please report this "
            "problem.");
    std::vector<CatalogueRow> tables;
    readCatalogue(memDb, QStringLiteral("table"), tables);
    QString error;
    for (const CatalogueRow& t : tables) {
        DatabaseTransaction unit(memDb);
        if (!memDb.SQLExecute(QStringLiteral("insert into %2.%1 select * from main.%1")
                                  .arg(quoted(t.name), kDiskSchema)) ||
            !unit.Commit()) {
            error =
                QStringLiteral("File could not be created/saved. Error: ") + memDb.ErrorMessage();
            break;
        }
    }
    memDb.Detach(kDiskSchema);
    if (!error.isEmpty())
        return error;
    step();
    if (!replacement.Commit().isEmpty())
        return kCannotCreate;
    return QString();
}

bool CopyToDisk(Database& memDb, const QString& file, bool encrypt)
{
    QString error;
    {
        auto progress = UIServices::Get().BeginProgress(
            QStringLiteral("Saving File: ") + QFileInfo(file).fileName(), 5, nullptr);
        progress->Update(-1);
        try {
            error = WriteTeamFile(memDb, file, encrypt, progress.get());
        } catch (const std::exception& e) {
            error = QStringLiteral("File could not be created/saved. Exception Error: ") +
                    QString::fromUtf8(e.what());
        }
        progress->End();
    }
    if (!error.isEmpty())
        UIServices::Get().MsgBox(error);
    return error.isEmpty();
}

} // namespace DatabaseGlobals
