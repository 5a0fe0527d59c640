#include "DefaultReportsGenerator.h"

#include "db/Globals.h"
#include "platform/Database.h"
#include "reports/model/ListClass.h"
#include "reports/model/ListFieldsClass.h"
#include "reports/model/ReportDefinitionText.h"
#include "sports/SportSchema.h"

#include <QStringList>

namespace DefaultReportsGenerator {

namespace {

QString sportName(qint64 sportID)
{
    switch (sportID) {
    case SportSchema::kBaseball:
        return QStringLiteral("Baseball");
    case SportSchema::kBasketball:
        return QStringLiteral("Basketball");
    case SportSchema::kSoccer:
        return QStringLiteral("Soccer");
    case SportSchema::kFootball:
        return QStringLiteral("Football");
    case SportSchema::kVolleyball:
        return QStringLiteral("Volleyball");
    default:
        return QString();
    }
}

QString fail(QString* error, int lineNo, const QString& why)
{
    if (error)
        *error = QStringLiteral("line ") + Globals::Str(lineNo) + QStringLiteral(": ") + why;
    return QString();
}

// Builds and tests the report's SELECT and stores the report; the reason when it cannot.
QString finish(Database& db, ListClass& report, const QStringList& addOns)
{
    if (report.Fields.isEmpty())
        return QStringLiteral("report \"") + report.Name + QStringLiteral("\" has no fields");
    report.sqlAddOns = addOns.join(QLatin1Char('\n'));
    const QString result = report.CreateSQLSelectStatement();
    if (!result.isEmpty())
        return QStringLiteral("report \"") + report.Name + QStringLiteral("\": ") + result;
    if (!report.AddToDatabase(db))
        return QStringLiteral("report \"") + report.Name +
               QStringLiteral("\" could not be stored: ") + db.ErrorMessage();
    return QString();
}

} // namespace

QString ResourceName(qint64 sportID)
{
    return QStringLiteral("DefaultReports") + sportName(sportID) + QStringLiteral(".txt");
}

QString DefinitionName(qint64 sportID)
{
    return sportName(sportID) + QStringLiteral(".reports");
}

QString Generate(qint64 sportID, const QString& definition, QString* error)
{
    Database db;
    if (!db.Connect())
        return fail(error, 0, QStringLiteral("no in-memory database"));
    for (const QString& sql : SportSchema::TableStatements(sportID))
        if (!db.SQLExecute(sql))
            return fail(error, 0, db.ErrorMessage());

    // Reports follow the four grid lists, in the order of the definition.
    QStringList ids;
    std::unique_ptr<ListClass> report;
    QStringList addOns;
    const QStringList lines = QString(definition)
                                  .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .split(QLatin1Char('\n'));
    for (int n = 1; n <= lines.size() + 1; ++n) {
        const QString line = n <= lines.size() ? lines[n - 1] : QStringLiteral("report");
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f[0] == QLatin1String("report")) {
            if (report) {
                const QString why = finish(db, *report, addOns);
                if (!why.isEmpty())
                    return fail(error, n, why);
                ids << Globals::Str(report->ID);
            }
            if (n > lines.size())
                break;
            if (f.size() != 7)
                return fail(error, n, QStringLiteral("a report line has seven parts"));
            report = std::make_unique<ListClass>(&db);
            report->ID = 5 + ids.size();
            report->Name = f[1];
            report->Type = f[2].toLongLong();
            report->usingTotals = f[3] == QLatin1String("yes");
            report->sortCol = f[4].toLongLong();
            report->sortDir = f[5].toLongLong();
            report->Show = Globals::boolvalue(f[6]);
            report->listOrder = ids.size() + 1;
            addOns.clear();
        } else if (f[0] == QLatin1String("addon") && report && f.size() == 2) {
            addOns << f[1];
        } else if (f[0] == QLatin1String("field") && report && f.size() == 6) {
            auto field = std::make_shared<ListFieldsClass>();
            field->ListID = report->ID;
            field->aliasName = f[1];
            field->colExpression = f[2];
            field->Format = f[3];
            field->colWidth = f[4];
            field->Alignment = f[5].toLongLong();
            field->Show = true;
            field->fieldOrder = report->Fields.size() + 1;
            report->Fields << field;
        } else {
            return fail(error, n, QStringLiteral("not a report, addon or field line"));
        }
    }
    if (ids.isEmpty())
        return fail(error, 0, QStringLiteral("no reports"));
    return ReportDefinitionText::GetReportsAsText(db, ids);
}

} // namespace DefaultReportsGenerator
