#include "import/TeamFileReader.h"

#include "db/DatabaseGlobals.h"
#include "import/DelimitedTextImport.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <QFileInfo>

namespace TeamFileReader {

const QString kProblem = QStringLiteral("ERROR: Problem in ImportFile function.");

namespace {

using WizardTexts::ReadResult;

// Opens the file for reading only: under the team file key, else as a plain database.
bool openReadOnly(Database& other, const QString& path)
{
    other.SetDatabaseFile(path);
    other.SetReadOnly(true);
    other.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
    if (other.Connect())
        return true;
    other.SetEncryptionKey(QString());
    return other.Connect();
}

// A table's rows as a wizard text: the leading columns first (named as the table has them),
// then the others in the table's order except those left out. Values escaped; lines joined
// by CR. None when the table cannot be read or lacks a leading column.
std::optional<QString> tableText(Database& other, const QString& table, const QStringList& leading,
                                 const QStringList& leftOut, int& rowCount)
{
    auto rs = other.SQLSelect(QStringLiteral("SELECT * FROM ") + table);
    if (!rs)
        return std::nullopt;
    QList<int> order; // positions from 1
    QStringList names;
    for (const QString& name : leading) {
        int at = 0;
        for (int i = 1; i <= rs->FieldCount() && at == 0; ++i) {
            if (rs->FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at == 0)
            return std::nullopt;
        order << at;
    }
    for (int i = 1; i <= rs->FieldCount(); ++i) {
        const QString name = rs->FieldName(i);
        const bool skip =
            order.contains(i) || std::any_of(leftOut.begin(), leftOut.end(), [&](const QString& n) {
                return n.compare(name, Qt::CaseInsensitive) == 0;
            });
        if (!skip)
            order << i;
    }
    for (int i : order)
        names << DelimitedTextImport::EscapeValue(rs->FieldName(i));
    QStringList lines{names.join(QChar(9))};
    for (; !rs->AtEnd(); rs->MoveNext()) {
        QStringList values;
        for (int i : order)
            values << DelimitedTextImport::EscapeValue(rs->IdxField(i).StringValue());
        lines << values.join(QChar(9));
    }
    rowCount = rs->RecordCount();
    return lines.join(QChar(13));
}

} // namespace

ReadResult ReadFile(const QString& path, Database& db, bool erase)
{
    ReadResult r;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return r;
    Database other;
    if (!openReadOnly(other, path))
        return r;
    DatabaseGuardScope readOnly(other, Database::Guard::ReadOnly);

    const QString id = QStringLiteral("ID");
    int players = 0, games = 0, stats = 0;
    const auto playersText = tableText(other, QStringLiteral("Players"), {id}, {}, players);
    const auto gamesText = tableText(other, QStringLiteral("Games"), {id}, {}, games);
    const auto statsText =
        tableText(other, QStringLiteral("Stats"),
                  {QStringLiteral("PlayerID"), QStringLiteral("GameID")}, {id}, stats);
    other.Close();
    if (!playersText || !gamesText || !statsText || (players == 0 && games == 0))
        return r;

    r.texts = {*playersText, *gamesText, *statsText};
    if (!erase && !WizardTexts::Renumber(db, r.texts)) {
        r.status = ReadResult::Status::Failed;
        r.message = kProblem;
        r.texts = {};
        return r;
    }
    r.status = ReadResult::Status::Read;
    return r;
}

} // namespace TeamFileReader
