#pragma once

// Reports for the report view tests: stored through the report model as the editor stores
// them, over the baseball test team (players Adams, Baker, Clark; two games).
#include "reports/model/ListClass.h"
#include "support/TeamDatabase.h"

#include <QList>
#include <QString>

namespace ReportViewFixture {

struct Column {
    Column(QString e, QString a, int al = 0, bool s = true, QString w = QStringLiteral("1*"),
           QString f = QString())
        : expression(std::move(e)), alias(std::move(a)), alignment(al), show(s),
          width(std::move(w)), format(std::move(f))
    {
    }
    QString expression;
    QString alias;
    int alignment;
    bool show;
    QString width;
    QString format;
};

inline ListClass::FieldRef field(const Column& c, int order)
{
    auto f = std::make_shared<ListFieldsClass>();
    f->colExpression = c.expression;
    f->aliasName = c.alias;
    f->Alignment = c.alignment;
    f->Show = c.show;
    f->fieldOrder = order;
    f->colWidth = c.width;
    f->Format = c.format;
    return f;
}

// A report whose stored SELECT is the given text, as a report written by hand or imported.
inline bool addReport(Database& db, qint64 id, const QString& sql, const QList<Column>& columns,
                      qint64 sortCol = 0, qint64 sortDir = 0)
{
    ListClass r(&db);
    r.ID = id;
    r.Name = QStringLiteral("Report %1").arg(id);
    r.tableName = QStringLiteral("Stats");
    r.Type = 0;
    r.Show = true;
    r.sqlSelect = sql;
    r.sortCol = sortCol;
    r.sortDir = sortDir;
    for (int i = 0; i < columns.size(); ++i)
        r.Fields << field(columns[i], i + 1);
    return r.AddToDatabase(db);
}

// The batting report of a team: one row per player and the totals row, built and stored by the
// SELECT builder. Columns: Player (a link to the player's page), AB, H, HR (hidden), AVG, and
// HRs (a text column holding "--" for a player without a home run).
inline QString addBattingReport(Database& db, qint64 id, qint64 sortCol, qint64 sortDir)
{
    const QString hits = QStringLiteral("(sum(s.Single)+sum(s.Double)+sum(s.HomeRun))");
    const QList<Column> columns{
        {QStringLiteral("p.Last || '#link#' || lower(p.Last) || '.html'"), QStringLiteral("Player"),
         1, true, QStringLiteral("3*"), QStringLiteral("TOTALS")},
        {QStringLiteral("sum(s.Plate)"), QStringLiteral("AB"), 3, true, QStringLiteral("1*"),
         QStringLiteral("#0")},
        {hits, QStringLiteral("H"), 3, true, QStringLiteral("1*"), QStringLiteral("#0")},
        {QStringLiteral("sum(s.HomeRun)"), QStringLiteral("HR"), 3, false, QStringLiteral("1*"),
         QStringLiteral("#0")},
        {hits + QStringLiteral("*1.0/sum(s.Plate)"), QStringLiteral("AVG"), 3, true,
         QStringLiteral("1*"), QStringLiteral("#.000")},
        {QStringLiteral("CASE WHEN sum(s.HomeRun) = 0 THEN '--' ELSE 'HR' || char(31) || "
                        "sum(s.HomeRun) || '#link##correct#' END"),
         QStringLiteral("HRs"), 2, true, QStringLiteral("1*"), QString()},
    };
    ListClass r(&db);
    r.ID = id;
    r.Name = QStringLiteral("Batting");
    r.tableName = QStringLiteral("Stats");
    r.Type = 0;
    r.Show = true;
    r.sortCol = sortCol;
    r.sortDir = sortDir;
    r.sqlAddOns = QStringLiteral("GROUP BY s.PlayerID");
    r.usingTotals = true;
    for (int i = 0; i < columns.size(); ++i)
        r.Fields << field(columns[i], i + 1);
    const QString error = r.CreateSQLSelectStatement();
    if (!error.isEmpty())
        return error;
    return r.AddToDatabase(db) ? QString() : QStringLiteral("not stored");
}

} // namespace ReportViewFixture
