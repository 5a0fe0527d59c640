#include "import/DelimitedTextImport.h"

#include "db/QuorvantGlobals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/OutsideFile.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"

#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace DelimitedTextImport {

const QString kNoTarget = QStringLiteral("Must select at least one field to import");
const QString kErrorPrefix = QStringLiteral("Error occurred: ");
const QString kRecordsSuffix = QStringLiteral(" records inserted.");

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QChar(13) && c != QChar(10))
            continue;
        lines << text.mid(start, i - start);
        if (c == QChar(13) && i + 1 < text.size() && text[i + 1] == QChar(10))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringList SplitFields(const QString& line, QChar delimiter)
{
    if (line.isEmpty())
        return {};
    return line.split(delimiter);
}

QString EscapeValue(const QString& value)
{
    QString r;
    r.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QChar(9))
            r += QLatin1String("\\t");
        else if (c == QChar(13))
            r += QLatin1String("\\r");
        else if (c == QChar(10))
            r += QLatin1String("\\n");
        else
            r += c;
    }
    return r;
}

QString UnescapeValue(const QString& stored)
{
    if (!stored.contains(QLatin1Char('\\')))
        return stored;
    QString r;
    r.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c != QLatin1Char('\\') || i + 1 >= stored.size()) {
            r += c;
            continue;
        }
        const QChar n = stored[i + 1];
        if (n == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        else if (n == QLatin1Char('t'))
            r += QChar(9);
        else if (n == QLatin1Char('r'))
            r += QChar(13);
        else if (n == QLatin1Char('n'))
            r += QChar(10);
        else {
            // Not one of ours: both characters stand.
            r += c;
            continue;
        }
        ++i;
    }
    return r;
}

bool IsNumber(const QString& value)
{
    static const QRegularExpression numeral(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return !value.isEmpty() && numeral.match(value).hasMatch();
}

bool IsInteger(const QString& value, qint64* number)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (value.isEmpty() || !integer.match(value).hasMatch())
        return false;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok && number)
        *number = n;
    return ok;
}

namespace {

struct Column {
    QString name;
    bool text = false;
    bool primary = false;
};

// The table's columns as its schema gives them; none for a table that does not exist.
QList<Column> schemaColumns(Database& db, const QString& table)
{
    QList<Column> columns;
    auto rs = db.FieldSchema(table);
    if (!rs)
        return columns;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        const int type = int(rs->IdxField(2).IntegerValue());
        // The character types (varchar, text, char) keep every value as it is written.
        columns.append({rs->IdxField(1).StringValue(), type == 4 || type == 5,
                        rs->Field(QStringLiteral("IsPrimary")).BooleanValue()});
    }
    return columns;
}

QString fieldValue(const QString& field, const Format& format)
{
    return format.escapedValues ? UnescapeValue(field) : field;
}

// The non-empty lines with their positions in the text.
QList<std::pair<int, QString>> rowLines(const QStringList& lines)
{
    QList<std::pair<int, QString>> rows;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            rows.append({i, lines[i]});
    }
    return rows;
}

QVariant boundValue(const QString& value, const Column& column, bool convertBooleans)
{
    if (column.text)
        return value;
    if (convertBooleans) {
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return qint64(1);
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return qint64(0);
    }
    qint64 n = 0;
    if (IsInteger(value, &n))
        return n;
    if (IsNumber(value))
        return value.toDouble();
    return value;
}

} // namespace

QStringList AutoAssignNames(Database& db, const QString& table, bool includePrimaryKey)
{
    QStringList names;
    for (const Column& c : schemaColumns(db, table)) {
        if (includePrimaryKey || !c.primary)
            names << c.name;
    }
    return names;
}

QList<MappingRow> BuildMapping(const QStringList& lines, const Format& format, int sampleLine,
                               const QStringList& autoNames, bool headerNeedsSample)
{
    QList<MappingRow> rows;
    const auto nonEmpty = rowLines(lines);
    if (nonEmpty.isEmpty())
        return rows;
    const bool hasSample = sampleLine >= 0 && sampleLine < nonEmpty.size();
    const bool header = format.hasHeader && (hasSample || !headerNeedsSample);
    const QStringList first = SplitFields(nonEmpty[0].second, format.delimiter);
    QStringList samples = first;
    if (header)
        samples =
            hasSample ? SplitFields(nonEmpty[sampleLine].second, format.delimiter) : QStringList();
    for (int i = 0; i < first.size(); ++i) {
        MappingRow row;
        const QString value = fieldValue(first[i], format);
        row.column = header ? value : QStringLiteral("Column ") + QString::number(i + 1);
        if (i < samples.size())
            row.sample = fieldValue(samples[i], format);
        for (const QString& name : autoNames) {
            if (name.compare(value, Qt::CaseInsensitive) == 0) {
                row.target = value;
                break;
            }
        }
        rows.append(row);
    }
    return rows;
}

QList<MappingRow> MapText(Database& db, const QString& text, const QString& table,
                          const Format& format, bool autoAssign, bool includePrimaryKey,
                          int sampleLine)
{
    const QStringList names =
        autoAssign ? AutoAssignNames(db, table, includePrimaryKey) : QStringList();
    return BuildMapping(SplitLines(text), format, sampleLine, names, true);
}

QStringList Targets(const QList<MappingRow>& rows)
{
    QStringList targets;
    for (const MappingRow& r : rows)
        targets << r.target;
    return targets;
}

ImportResult ImportLines(Database& db, const QString& table, const QStringList& targets,
                         const QStringList& lines, const ImportOptions& options)
{
    ImportResult result;
    auto fail = [&](int line, const QString& message) {
        result.status = ImportResult::Status::Failed;
        result.errorLine = line;
        result.message = kErrorPrefix + message;
        return result;
    };

    // Each mapped text column with the table column it goes to, as the schema spells it.
    const QList<Column> columns = schemaColumns(db, table);
    if (columns.isEmpty() &&
        std::any_of(targets.begin(), targets.end(), [](const QString& t) { return !t.isEmpty(); }))
        return fail(0, QStringLiteral("no such table: ") + table);
    QList<std::optional<Column>> mapped;
    int playerField = -1, gameField = -1, mappedCount = 0;
    for (int i = 0; i < targets.size(); ++i) {
        if (targets[i].isEmpty()) {
            mapped.append(std::nullopt);
            continue;
        }
        auto c = std::find_if(columns.begin(), columns.end(), [&](const Column& col) {
            return col.name.compare(targets[i], Qt::CaseInsensitive) == 0;
        });
        if (c == columns.end())
            return fail(0,
                        QStringLiteral("table %1 has no column named %2").arg(table, targets[i]));
        mapped.append(*c);
        ++mappedCount;
        if (c->name.compare(QLatin1String("PlayerID"), Qt::CaseInsensitive) == 0)
            playerField = i;
        else if (c->name.compare(QLatin1String("GameID"), Qt::CaseInsensitive) == 0)
            gameField = i;
    }
    if (mappedCount == 0) {
        result.status = ImportResult::Status::NoTarget;
        result.message = kNoTarget;
        return result;
    }

    QStringList names;
    for (const auto& c : mapped) {
        if (c)
            names << SqlText::QuoteIdentifier(c->name);
    }
    const QString quotedTable = SqlText::QuoteIdentifier(table);
    const QString insertHead = QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") +
                               names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
    const bool replacing = options.replaceStatsRows && playerField >= 0 && gameField >= 0 &&
                           table.compare(QLatin1String("Stats"), Qt::CaseInsensitive) == 0;
    const QString deleteSql = QStringLiteral("DELETE FROM ") + quotedTable +
                              QStringLiteral(" WHERE \"PlayerID\"=? AND \"GameID\"=?");
    QString playerID, gameID;

    auto rows = rowLines(lines);
    if (options.format.hasHeader && !rows.isEmpty())
        rows.removeFirst();
    for (const auto& [index, line] : rows) {
        const QStringList fields = SplitFields(line, options.format.delimiter);
        QList<QVariant> values;
        for (int i = 0; i < fields.size() && i < mapped.size(); ++i) {
            if (!mapped[i])
                continue;
            const QString value = fieldValue(fields[i], options.format);
            values.append(boundValue(value, *mapped[i], options.convertBooleans));
            if (i == playerField)
                playerID = value;
            else if (i == gameField)
                gameID = value;
        }
        // Too few values for the columns is the database's to refuse, as for any bad line.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = insertHead + marks.join(QLatin1Char(',')) + QLatin1Char(')');

        qint64 player = 0, game = 0;
        if (replacing && IsInteger(playerID, &player) && IsInteger(gameID, &game)) {
            // The older row goes only together with the new one going in.
            DatabaseTransaction unit(db);
            db.SQLExecute(deleteSql, {player, game});
            if (!db.SQLExecute(sql, values))
                return fail(index + 1, db.ErrorMessage());
            if (!unit.Commit())
                return fail(index + 1, db.ErrorMessage());
        } else if (!db.SQLExecute(sql, values)) {
            return fail(index + 1, db.ErrorMessage());
        }
        ++result.inserted;
        if (options.progress)
            options.progress(result.inserted);
    }
    return result;
}

bool ReadTextFile(const QString& path, QString& text, QString* tooLarge)
{
    const OutsideFile::Result file = OutsideFile::ReadAll(path, QuorvantGlobals::LargestFileRead());
    if (tooLarge)
        *tooLarge = file.status == OutsideFile::Status::TooLarge
                        ? QuorvantGlobals::FileTooLargeMessage(path)
                        : QString();
    if (file.status != OutsideFile::Status::Read)
        return false;
    text = QString::fromUtf8(file.bytes);
    return true;
}

} // namespace DelimitedTextImport
