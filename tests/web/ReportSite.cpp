#include "ReportSite.h"

#include "platform/RecordSet.h"
#include "reports/ReportViewFixture.h"
#include "support/TeamDatabase.h"
#include "web/WebTemplates.h"

#include <stdexcept>

namespace ReportSite {

namespace {

using ReportViewFixture::Column;

void exec(Database& db, const QString& sql, const QList<QVariant>& params = {})
{
    if (!db.SQLExecute(sql, params))
        throw std::runtime_error(("test team: " + sql).toStdString());
}

// An overall report built by the report model's SELECT builder, grouped by player.
void addOverall(Database& db, qint64 id, const QString& name, const QList<Column>& columns,
                bool totals)
{
    ListClass r(&db);
    r.ID = id;
    r.Name = name;
    r.tableName = QStringLiteral("Stats");
    r.Show = true;
    r.listOrder = id;
    r.sqlAddOns = QStringLiteral("GROUP BY s.PlayerID");
    r.usingTotals = totals;
    for (int i = 0; i < columns.size(); ++i)
        r.Fields << ReportViewFixture::field(columns[i], i + 1);
    const QString error = r.CreateSQLSelectStatement();
    if (!error.isEmpty() || !r.AddToDatabase(db))
        throw std::runtime_error(("test team: " + name + " " + error).toStdString());
}

} // namespace

std::unique_ptr<Database> CreateTeam()
{
    auto db = TeamDatabase::CreateBaseball();
    const QStringList last{"Adams",  "Baker",  "Clark", "de Silva", "Evans", "Foster",
                           "Garcia", "Hughes", "Ito",   "Jones",    "King",  "Lopez"};
    // At bats, hits and home runs chosen so that numbers and their texts sort differently.
    const QList<int> ab{2, 9, 10, 11, 100, 25, 3, 1, 40, 7, 12, 5};
    const QList<int> singles{1, 2, 2, 3, 26, 8, 0, 1, 9, 2, 3, 2};
    const QList<int> homers{0, 1, 0, 2, 5, 0, 0, 0, 3, 0, 1, 0};
    exec(*db, "INSERT INTO Games (ID, GameNo, Opponent, Result, Score) VALUES "
              "(1, 1, 'Eagles', 'W', '5-3'), (2, 2, 'Hawks & Owls', 'L', '2-4')");
    qint64 statID = 1;
    for (int i = 0; i < last.size(); ++i) {
        exec(*db, "INSERT INTO Players (ID, First, Last) VALUES (?, ?, ?)",
             {i + 1, QStringLiteral("P%1").arg(i + 1), last[i]});
        const int first = ab[i] / 2;
        exec(*db,
             "INSERT INTO Stats (ID, PlayerID, GameID, Plate, Single, HomeRun, IP) VALUES "
             "(?, ?, 1, ?, ?, ?, ?), (?, ?, 2, ?, 0, 0, 0)",
             {statID, i + 1, first, singles[i], homers[i], (i % 5) * 1.5, statID + 1, i + 1,
              ab[i] - first});
        statID += 2;
    }

    const QString hits = QStringLiteral("(sum(s.Single)+sum(s.HomeRun))");
    addOverall(*db, 1, "Batting",
               {{"p.Last || ', ' || p.First", "Player", 1, true, "3*", "TOTALS"},
                {"sum(s.Plate)", "AB", 3, true, "1*", "#0"},
                {hits, "H", 3, true, "1*", "#0"},
                {hits + "*1.0/sum(s.Plate)", "AVG", 3, true, "1*", "#.000"},
                {"sum(s.Plate)*123.4", "Points", 3, true, "1*", "#,##0.0"},
                {"CASE WHEN sum(s.HomeRun) = 0 THEN '--' ELSE 'HR ' || sum(s.HomeRun) END", "HRs",
                 2, true, "1*", ""}},
               true);
    addOverall(
        *db, 2, "Pitching",
        {{"p.Last", "Pitcher", 1, true, "2*", ""}, {"sum(s.IP)", "IP", 3, true, "1*", "#0.0"}},
        false);
    ReportViewFixture::addReport(*db, 3,
                                 "SELECT g.Opponent AS Opponent, s.Plate AS AB FROM Stats s, "
                                 "Games g WHERE s.GameID = g.ID AND s.PlayerID = #idx# ORDER BY "
                                 "g.GameNo",
                                 {{"g.Opponent", "Opponent", 1}, {"s.Plate", "AB", 3}});
    exec(*db, "INSERT INTO Lists (ID, Name, tableName, sqlSelect, Show, Type, sortCol, sortDir, "
              "listOrder, groupWithNext) VALUES "
              "(4, 'Notes', '', '<p>Practice on <b>Tuesday</b> &amp; #date#.</p>', 1, '3', 0, 1, "
              "4, 0), (5, 'Old', '', '', 0, '0', 0, 1, 5, 0)");
    exec(*db, "UPDATE Lists SET groupWithNext = 1 WHERE ID = 1");
    exec(*db, "UPDATE Lists SET Name = 'Game Log', Type = '1:2', listOrder = 3 WHERE ID = 3");
    return db;
}

WebSite Site(Database& db)
{
    WebSite site;
    auto rs = db.SQLSelect("SELECT ID, Show, Name, Type, groupWithNext FROM Lists WHERE Type > -1 "
                           "ORDER BY listOrder");
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        site.rows << WebReportMenus::ReportRow{
            rs->IdxField(1).IntegerValue(), rs->IdxField(2).BooleanValue(),
            rs->IdxField(3).StringValue(), rs->IdxField(4).StringValue(),
            rs->IdxField(5).IntegerValue()};
    auto entries = [&](const char* sql) {
        QList<WebSite::Entry> out;
        for (auto e = db.SQLSelect(sql); e && !e->AtEnd(); e->MoveNext())
            out << WebSite::Entry{e->IdxField(1).IntegerValue(), e->IdxField(2).StringValue()};
        return out;
    };
    site.players =
        entries("SELECT ID, p.Last || ', ' || p.first FROM Players p ORDER BY p.Last, p.First");
    site.games = entries("SELECT ID, Opponent FROM Games ORDER BY GameNo");
    return site;
}

} // namespace ReportSite
