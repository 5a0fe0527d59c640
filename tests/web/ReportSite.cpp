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

Site::Site(Database& db) : db_(db)
{
    view_.db = &db;
    view_.resize(900, 400);
    auto rs = db.SQLSelect("SELECT ID, Show, Name, Type, groupWithNext FROM Lists WHERE Type > -1 "
                           "ORDER BY listOrder");
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        rows_ << WebReportMenus::ReportRow{
            rs->IdxField(1).IntegerValue(), rs->IdxField(2).BooleanValue(),
            rs->IdxField(3).StringValue(), rs->IdxField(4).StringValue(),
            rs->IdxField(5).IntegerValue()};
}

bool Site::ReportIsSelected(int row)
{
    return WebReportMenus::ReportIsSelected(rows_, row);
}

int Site::shownType() const
{
    return selected_ < 0 ? -1 : WebReportMenus::TypeNumber(rows_[selected_].type);
}

void Site::loadPopup(int type, QList<qint64>& ids, QStringList& texts) const
{
    ids.clear();
    texts.clear();
    const QString sql =
        type == 1
            ? QStringLiteral(
                  "SELECT ID, p.Last || ', ' || p.first FROM Players p ORDER BY p.Last, p.First")
            : QStringLiteral("SELECT ID, Opponent FROM Games ORDER BY GameNo");
    auto rs = db_.SQLSelect(sql);
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        ids << rs->IdxField(1).IntegerValue();
        texts << rs->IdxField(2).StringValue();
    }
}

void Site::SelectReport(int row)
{
    selected_ = row;
    popupIDs_.clear();
    popupTexts_.clear();
    position_ = -1;
    if (row < 0)
        return;
    const int type = shownType();
    if (WebReportMenus::HasSubReports(type)) {
        loadPopup(type, popupIDs_, popupTexts_);
        SelectSubReport(WebReportMenus::PopupPosition(rows_[row].type));
    } else if (type <= 2) {
        view_.ShowReport(rows_[row].id, 0);
    } else {
        auto rs = db_.SQLSelect("SELECT sqlSelect FROM Lists WHERE ID = ?", {rows_[row].id});
        text_ = rs && !rs->AtEnd() ? rs->IdxField(1).StringValue() : QString();
    }
}

bool Site::ReportHasSubReports()
{
    return WebReportMenus::HasSubReports(shownType());
}

void Site::SelectSubReport(int position)
{
    position_ = position;
    if (position < 0 || position >= popupIDs_.size())
        return;
    // The popup records its position with the report, as the reports page does.
    WebReportMenus::ReportRow& row = rows_[selected_];
    row.type = QString::number(shownType()) + ':' + QString::number(position);
    db_.SQLExecute("UPDATE Lists SET Type = ? WHERE ID = ?", {row.type, row.id});
    view_.ShowReport(row.id, popupIDs_[position]);
}

QString Site::PageName()
{
    const QString name = rows_[selected_].name;
    if (ReportHasSubReports() && position_ >= 0 && position_ < popupIDs_.size())
        return name + QString::number(popupIDs_[position_]);
    return name;
}

QString Site::shownContent()
{
    return shownType() <= 2 ? view_.CreateHTML(0, -1) : text_;
}

QString Site::CreatePage()
{
    const int first = selected_;
    const int position = position_;
    WebPageBuilder::PageContent page;
    page.body = shownContent();
    const QList<int> grouped = WebReportMenus::GroupedRows(rows_, first);
    for (int row : grouped) {
        SelectReport(row);
        if (ReportHasSubReports())
            SelectSubReport(position);
        page.body += WebPageBuilder::GroupedReport(rows_[row].name, shownContent());
    }
    if (!grouped.isEmpty())
        SelectReport(first);

    WebPageBuilder::AddPreferenceAndStyleStrings(page, db_, preferences, rows_[first].name);
    page.reportMenu = WebReportMenus::ReportMenu(rows_, first, [&](int row) {
        const int type = WebReportMenus::TypeNumber(rows_[row].type);
        QList<qint64> ids;
        QStringList texts;
        if (WebReportMenus::HasSubReports(type))
            loadPopup(type, ids, texts);
        auto rs = db_.SQLSelect("SELECT sqlSelect FROM Lists WHERE ID = ?", {rows_[row].id});
        return WebReportMenus::ReportLink(type, rows_[row].name,
                                          rs && !rs->AtEnd() ? rs->IdxField(1).StringValue() : "",
                                          ids, WebReportMenus::PopupPosition(rows_[row].type));
    });
    QList<WebReportMenus::PopupEntry> entries;
    for (int i = 0; i < popupIDs_.size(); ++i)
        entries << WebReportMenus::PopupEntry{popupTexts_[i],
                                              rows_[first].name + QString::number(popupIDs_[i])};
    page.subreportMenu = WebReportMenus::SubreportMenu(shownType(), entries, position_);
    return WebPageBuilder::BuildPage(WebTemplates::StoredTemplate(db_), page);
}

} // namespace ReportSite
