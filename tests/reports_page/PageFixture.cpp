#include "PageFixture.h"

#include <sqlcipher/sqlite3.h>
#include <stdexcept>

namespace PageFixture {

ReportsWindow::ReportsWindow() : FakeMainWindow(false)
{
    header = new QTextEdit(window.get());
    header->setObjectName(QStringLiteral("efHeaderST"));
    footer = new QTextEdit(window.get());
    footer->setObjectName(QStringLiteral("efFooterST"));
}

QList<QStringList> Rows(Database& db, const QString& sql, const QList<QVariant>& params)
{
    QList<QStringList> out;
    auto rs = db.SQLSelect(sql, params);
    EXPECT_TRUE(rs) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        QStringList row;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            row << rs->IdxField(i).StringValue();
        out << row;
    }
    return out;
}

QString Value(Database& db, const QString& sql, const QList<QVariant>& params)
{
    const auto rows = Rows(db, sql, params);
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

void Exec(Database& db, const QString& sql, const QList<QVariant>& params)
{
    if (!db.SQLExecute(sql, params))
        throw std::runtime_error((sql + ": " + db.ErrorMessage()).toStdString());
}

namespace {

void AddTeam(Database& db)
{
    const QStringList last{"Adams", "Baker", "Clark", "Davis"};
    for (int p = 0; p < last.size(); ++p)
        Exec(db, "INSERT INTO Players (ID, First, Last) VALUES (?, ?, ?)",
             {p + 1, QStringLiteral("P%1").arg(p + 1), last[p]});
    qint64 stat = 1;
    for (int g = 1; g <= 5; ++g) {
        Exec(db, "INSERT INTO Games (ID, GameNo, Opponent, Result, Score) VALUES (?, ?, ?, 'W', ?)",
             {g, g, QStringLiteral("Opp%1").arg(g), QStringLiteral("%1-0").arg(g)});
        for (int p = 1; p <= last.size(); ++p)
            Exec(db,
                 "INSERT INTO Stats (ID, PlayerID, GameID, Plate, Single, HomeRun) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {stat++, p, g, 4, p % 3, g == p ? 1 : 0});
    }
}

// Players and games of a season, and values in every number and Boolean column of Stats that
// differ from player to player and from game to game (every Boolean true in two rows of three),
// so that sorts and totals have something to show.
void AddSeason(Database& db, const Page::Season& season)
{
    QStringList columns, values;
    for (const QStringList& column : Rows(db, "PRAGMA table_info(Stats)")) {
        const QString name = column[1];
        const QString type = column[2].toUpper();
        if (name == "ID" || name == "PlayerID" || name == "GameID")
            continue;
        const int k = int(columns.size());
        const QString value =
            QStringLiteral("(p.ID * %1 + g.ID * %2) % %3").arg(k + 2).arg(k + 5).arg(k % 2 + 3);
        if (type.contains("BOOL"))
            values << QStringLiteral("(p.ID + g.ID + %1) % 3 > 0").arg(k);
        else if (type.contains("INT") || type.contains("REAL") || type.contains("NUM") ||
                 type.contains("DOUBLE") || type.contains("FLOAT"))
            values << value;
        else
            continue;
        columns << name;
    }
    Exec(db, "BEGIN");
    for (int p = 1; p <= season.players; ++p)
        Exec(db, "INSERT INTO Players (ID, First, Last, Jersey) VALUES (?, ?, ?, ?)",
             {p, QStringLiteral("First%1").arg(p), QStringLiteral("Last%1").arg((p * 7) % 13),
              p * 3});
    for (int g = 1; g <= season.games; ++g)
        Exec(db, "INSERT INTO Games (ID, GameNo, Opponent, Result, Score) VALUES (?, ?, ?, ?, ?)",
             {g, g, QStringLiteral("Opponent %1").arg(g), g % 3 ? "W" : "L",
              QStringLiteral("%1-%2").arg(g % 9).arg(g % 7)});
    Exec(db, "INSERT INTO Stats (PlayerID, GameID" +
                 (columns.isEmpty() ? QString() : ", " + columns.join(", ")) +
                 ") SELECT p.ID, g.ID" + (values.isEmpty() ? QString() : ", " + values.join(", ")) +
                 " FROM Players p, Games g");
    Exec(db, "COMMIT");
}

} // namespace

Page::Page(const Season& season)
{
    window.AddStatsGrids();
    sport = SportInterface::Create(season.sport);
    if (!sport || !sport->Constructor(window, true))
        throw std::runtime_error("no team file of the sport");
    window.sport = sport.get();
    AddSeason(window.db, season);
    reports = new ccReports(window.window.get());
    reports->Initialize(window);
    reports->ImportReport(sport->DefaultReports(), QString());
    window.saved = true;
    window.setSavedCalls = 0;
}

Page::Page(bool withDefaultReports)
{
    window.AddStatsGrids();
    sport = SportInterface::Create(1);
    if (!sport || !sport->Constructor(window, true))
        throw std::runtime_error("no baseball team file");
    window.sport = sport.get();
    AddTeam(window.db);
    reports = new ccReports(window.window.get());
    reports->Initialize(window);
    if (withDefaultReports)
        reports->ImportReport(sport->DefaultReports(), QString());
    window.saved = true;
    window.setSavedCalls = 0;
}

Page::Page(const QString& savedFile)
{
    window.AddStatsGrids();
    window.db.Connect();
    Database disk;
    disk.SetDatabaseFile(savedFile);
    if (!disk.Connect())
        throw std::runtime_error("cannot open the saved file");
    // The whole file into the window's in-memory database, as opening a team file does.
    sqlite3_backup* copy = sqlite3_backup_init(window.db.Handle(), "main", disk.Handle(), "main");
    if (!copy || sqlite3_backup_step(copy, -1) != SQLITE_DONE)
        throw std::runtime_error("cannot copy the saved file");
    sqlite3_backup_finish(copy);
    sport = SportInterface::Create(1);
    window.sport = sport.get();
    window.file = savedFile;
    reports = new ccReports(window.window.get());
    reports->Initialize(window);
    window.saved = true;
    window.setSavedCalls = 0;
}

Page::~Page() = default;

int Page::RowOf(const QString& name) const
{
    for (int r = 0; r < reports->lbReportsList->ListCount(); ++r)
        if (reports->lbReportsList->Cell(r, 2) == name)
            return r;
    return -1;
}

void Page::Select(const QString& name)
{
    const int row = RowOf(name);
    ASSERT_GE(row, 0) << name.toStdString();
    reports->lbReportsList->SetListIndex(row);
}

qint64 Page::IdOf(const QString& name)
{
    return Value(db(), "SELECT ID FROM Lists WHERE Name = ?", {name}).toLongLong();
}

qint64 Page::AddTextReport(const QString& name, int type, const QString& body)
{
    Exec(db(),
         "INSERT INTO Lists (Name, TableName, Type, sqlSelect, Show, sortCol, sortDir, listOrder, "
         "groupWithNext) VALUES (?, '', ?, ?, 1, 0, 0, 100, 0)",
         {name, type, body});
    const qint64 id = db().LastRowID();
    reports->LoadReportList();
    return id;
}

void Page::Save(const QString& file)
{
    reports->SaveReportPrefs();
    ASSERT_TRUE(DatabaseGlobals::CopyToDisk(db(), file, false));
}

QStringList Page::Names() const
{
    QStringList out;
    for (int r = 0; r < reports->lbReportsList->ListCount(); ++r)
        out << reports->lbReportsList->Cell(r, 2);
    return out;
}

ScriptedUIServices& UI()
{
    ScriptedUIServices& ui = ScriptedUIServices::Current();
    return ui;
}

} // namespace PageFixture
