#include "reports/model/ReportDefinitionText.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "platform/UIServices.h"

namespace ReportDefinitionText {

const QString kReportEnd = QStringLiteral("<!report#>");
const QString kLineSeparator = QStringLiteral("<!line#>");
const QString kFieldSeparator = QStringLiteral("<!field#>");
const QString kIncorrectFormat =
    QStringLiteral("Incorrect Report format for file. The report could not be imported.");

namespace {

const QString kListTag = QStringLiteral("List");
const QString kFieldTag = QStringLiteral("ListField");

QString reportNumber(const QString& reportID)
{
    bool ok = false;
    const qint64 id = reportID.trimmed().toLongLong(&ok);
    return Globals::Str(ok ? id : 0);
}

QString rowsAsText(Database& db, const QString& sql, const QString& separator, const QString& tag)
{
    auto rs = db.SQLSelect(sql);
    return rs ? DatabaseGlobals::ToDelimitedText(*rs, separator, kLineSeparator, false, tag)
              : QString();
}

// Every value goes in as quoted text; the column's type converts it as the database does.
QString insertText(const QString& table, const QString& columns, const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values)
        quoted << DatabaseGlobals::EscapeSqlString(v);
    return QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + columns +
           QStringLiteral(") VALUES (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

ParsedReports ParseReports(const QString& text, const QString& selection)
{
    ParsedReports out;
    out.blockCount = Globals::CountOccurrences(text, kReportEnd);
    const QStringList blocks = Globals::SplitText(text, kReportEnd);
    for (int i = 1; i <= out.blockCount; ++i) {
        if (!selection.isEmpty() &&
            Globals::InStr(selection, QLatin1Char(',') + Globals::Str(i) + QLatin1Char(',')) == 0)
            continue;
        ReportBlock block;
        block.number = i;
        bool hasList = false;
        const QStringList rows = Globals::SplitText(blocks[i - 1], kLineSeparator);
        for (int j = 0; j < rows.size(); ++j) {
            if (rows[j].isEmpty())
                continue;
            QStringList values = Globals::SplitText(rows[j], kFieldSeparator);
            const QString tag = values.takeFirst();
            if (j == 0 && Globals::SameText(tag, kListTag)) {
                block.listValues = values;
                hasList = true;
            } else if (hasList && Globals::SameText(tag, kFieldTag)) {
                // Field rows belong to the report row before them; without one they have none.
                block.fieldValues << values;
            } else {
                out.blocks.clear();
                out.error = kIncorrectFormat;
                return out;
            }
        }
        if (hasList)
            out.blocks << block;
    }
    return out;
}

QString GetReportAsText(Database& db, const QString& reportID, const QString& separator)
{
    const QString id = reportNumber(reportID);
    const QString listColumns =
        DatabaseGlobals::GetTableColumnNames(db, QStringLiteral("Lists"), false);
    const QString fieldColumns =
        DatabaseGlobals::GetTableColumnNames(db, QStringLiteral("ListFields"), false);
    return rowsAsText(db,
                      QStringLiteral("SELECT ") + listColumns +
                          QStringLiteral(" FROM Lists WHERE ID = ") + id,
                      separator, kListTag) +
           kLineSeparator +
           rowsAsText(db,
                      QStringLiteral("SELECT ") + fieldColumns +
                          QStringLiteral(" FROM ListFields WHERE ListID = ") + id +
                          QStringLiteral(" ORDER BY ID"),
                      separator, kFieldTag);
}

QString GetReportsAsText(Database& db, const QStringList& reportIDs)
{
    QString text;
    for (const QString& id : reportIDs)
        text += GetReportAsText(db, id, kFieldSeparator) + kReportEnd;
    return text;
}

bool ImportReport(Database& db, const QString& text, const QString& selection)
{
    const ParsedReports parsed = ParseReports(text, selection);
    if (parsed.blockCount == 0)
        return false;
    if (!parsed.error.isEmpty()) {
        UIServices::Get().MsgBox(parsed.error);
        return false;
    }
    if (parsed.blocks.isEmpty())
        return true;

    const QString listColumns =
        DatabaseGlobals::GetTableColumnNames(db, QStringLiteral("Lists"), false);
    const QString fieldColumns =
        DatabaseGlobals::GetTableColumnNames(db, QStringLiteral("ListFields"), false);
    DatabaseTransaction unit(db);
    for (const ReportBlock& block : parsed.blocks) {
        // A failed insert has been shown and has rolled the whole import back.
        if (!DatabaseGlobals::ExecuteSQL(
                db, insertText(QStringLiteral("Lists"), listColumns, block.listValues), true))
            return false;
        // The row just inserted, never merely the highest ID, is the report the fields belong to.
        const QString newID = Globals::Str(db.LastRowID());
        for (QStringList values : block.fieldValues) {
            if (!values.isEmpty())
                values[0] = newID;
            if (!DatabaseGlobals::ExecuteSQL(
                    db, insertText(QStringLiteral("ListFields"), fieldColumns, values), true))
                return false;
        }
    }
    if (!unit.Commit()) {
        DatabaseGlobals::DisplayDatabaseError(db, false);
        return false;
    }
    return true;
}

} // namespace ReportDefinitionText
