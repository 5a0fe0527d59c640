// Opening, saving and showing a season at 1, 4 and 16 times its real size, each against a limit
// measured in the same run: raw SQLCipher for the team file (":memory:" with ATTACH ... KEY,
// CREATE TABLE and INSERT ... SELECT per table and the indexes, in one transaction), and for the
// report view the same SELECT stepped to its end, a bare QTableWidget filled with the same
// texts and QTableWidget::sortItems. Each benchmark reports the ratio of its time to its limit.
#include "BenchSupport.h"
#include "db/DatabaseGlobals.h"
#include "platform/Database.h"
#include "platform/SqlStatement.h"
#include "platform/UIServices.h"
#include "reports/model/ListClass.h"
#include "reports/model/ReportListboxClass.h"
#include "support/TeamDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using BenchSupport::RawCopy;
using BenchSupport::RawExec;
using BenchSupport::run;
using BenchSupport::SilentUIServices;

// --- The season -------------------------------------------------------------------------------

constexpr int kPlayers = 60;
constexpr int kGames = 200;

// 60 players, 200 games times the scale, a Stats row for every player and game with every
// baseball column filled, 100 reports of ten columns, the settings and the five indexes.
std::unique_ptr<Database> season(int scale)
{
    auto db = TeamDatabase::CreateBaseball();
    run(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                            "i < %1) INSERT INTO Players (ID, First, Last, Jersey, Position) "
                            "SELECT i, 'First' || i, 'Last' || ((i * 37) % %1), i, 'P' FROM n")
                 .arg(kPlayers));
    run(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                            "i < %1) INSERT INTO Games (ID, GameNo, GameDate, GameType, Opponent, "
                            "Result, Score) SELECT i, i, date('2026-03-01', '+' || (i % 300) || "
                            "' days'), 'League', 'Team' || (i % 17), 'W', '5-3' FROM n")
                 .arg(kGames * scale));
    QStringList columns, values;
    auto cols = db->FieldSchema(QStringLiteral("Stats"));
    int k = 0;
    for (; cols && !cols->AtEnd(); cols->MoveNext()) {
        const QString name = cols->Field(QStringLiteral("ColumnName")).StringValue();
        if (name == QLatin1String("ID") || name == QLatin1String("PlayerID") ||
            name == QLatin1String("GameID"))
            continue;
        columns << name;
        const int type = int(cols->Field(QStringLiteral("FieldType")).IntegerValue());
        ++k;
        values << (type == 5 ? QStringLiteral("'P'")
                             : QStringLiteral("(p.ID * %1 + g.ID) % %2").arg(k).arg(3 + k % 5));
    }
    run(*db, QStringLiteral("INSERT INTO Stats (PlayerID, GameID, %1) SELECT p.ID, g.ID, %2 FROM "
                            "Players p, Games g")
                 .arg(columns.join(','), values.join(',')));
    for (int r = 1; r <= 100; ++r) {
        run(*db, QStringLiteral("INSERT INTO Lists (ID, Name, TableName, Type, sqlSelect, Show, "
                                "sortCol, sortDir, listOrder) VALUES (%1, 'Report %1', 'Stats', 0, "
                                "'SELECT p.Last AS Player FROM Stats s LEFT JOIN Players p ON p.ID "
                                "= s.PlayerID GROUP BY s.PlayerID', 1, 0, 1, %1)")
                     .arg(r + 10));
        for (int f = 1; f <= 10; ++f)
            run(*db, QStringLiteral("INSERT INTO ListFields (ListID, colExpression, aliasName, "
                                    "Alignment, fieldOrder, Show, colWidth, Format) VALUES (%1, "
                                    "'sum(s.Single)', 'Col%2', 3, %2, 1, '1*', '#0')")
                         .arg(r + 10)
                         .arg(f));
    }
    for (int v = 0; v < 60; ++v)
        DatabaseGlobals::SetVariable(*db, QStringLiteral("Setting %1").arg(v),
                                     QStringLiteral("Value of setting %1").arg(v));
    for (const QString& s : TeamDatabase::IndexStatements())
        run(*db, s);
    return db;
}

struct SeasonFiles {
    QTemporaryDir dir;
    std::map<int, std::unique_ptr<Database>> seasons;
    QString file(int scale) const
    {
        return dir.filePath(QStringLiteral("Season%1.qrv").arg(scale));
    }
    Database& season(int scale)
    {
        auto& s = seasons[scale];
        if (!s) {
            s = ::season(scale);
            if (!DatabaseGlobals::CopyToDisk(*s, file(scale), true))
                std::fprintf(stderr, "the season was not saved\n");
        }
        return *s;
    }
};

SeasonFiles& files()
{
    static SeasonFiles f;
    return f;
}

void report(benchmark::State& state, double ours, double limit, int rounds)
{
    state.counters["ms"] = ours / rounds;
    state.counters["limit_ms"] = limit / rounds;
    state.counters["ratio"] = ours / limit;
}

void BM_OpenTeamFile(benchmark::State& state)
{
    const int scale = int(state.range(0));
    files().season(scale);
    const QString file = files().file(scale);
    double ours = 0, limit = 0;
    int rounds = 0;
    for (auto _ : state) {
        limit += BenchSupport::RawOpenAndCopy(file);

        QElapsedTimer t;
        t.start();
        Database disk;
        disk.SetDatabaseFile(file);
        disk.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
        if (!disk.Connect())
            std::fprintf(stderr, "open: %s\n", qPrintable(disk.ErrorMessage()));
        auto copy = DatabaseGlobals::CopyToMemory(disk);
        ours += double(t.nsecsElapsed()) / 1e6;
        if (!copy)
            std::fprintf(stderr, "no copy\n");
        ++rounds;
    }
    report(state, ours, limit, rounds);
}
BENCHMARK(BM_OpenTeamFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_SaveTeamFile(benchmark::State& state)
{
    const int scale = int(state.range(0));
    Database& season = files().season(scale);
    const QString target = files().dir.filePath(QStringLiteral("Saved%1.qrv").arg(scale));
    const QString raw = files().dir.filePath(QStringLiteral("Raw%1.qrv").arg(scale));
    double ours = 0, limit = 0;
    int rounds = 0;
    for (auto _ : state) {
        QFile::remove(raw);
        limit += RawCopy(season.Handle(), raw, false);

        QElapsedTimer t;
        t.start();
        if (!DatabaseGlobals::CopyToDisk(season, target, true))
            std::fprintf(stderr, "not saved\n");
        ours += double(t.nsecsElapsed()) / 1e6;
        ++rounds;
    }
    report(state, ours, limit, rounds);
}
BENCHMARK(BM_SaveTeamFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2);

// --- Showing a report -------------------------------------------------------------------------

constexpr qint64 kReportID = 1;

// A batting report of 5,000 players times the scale, twelve columns and the totals row, its
// stored sort on the average.
std::unique_ptr<Database> reportSeason(int scale)
{
    const int players = 5000 * scale;
    auto db = TeamDatabase::CreateBaseball();
    run(*db, "INSERT INTO Games (ID, GameNo, Opponent) VALUES (1, 1, 'Hawks'), (2, 2, 'Owls')");
    run(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO Players (ID, Active, First, Last, Jersey) "
                            "SELECT i, 1, 'First' || i, 'Last' || ((i * 7919) % %1), i % 100 "
                            "FROM n")
                 .arg(players));
    run(*db, "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, Triple, HomeRun, RBI, "
             "Walks, StrikeOuts) SELECT p.ID, g.ID, 3 + (p.ID * g.ID) % 3, (p.ID * 3) % 4, "
             "(p.ID * 5 + g.ID) % 3, (p.ID + g.ID) % 5 = 0, (p.ID * 11) % 7 = 0, p.ID % 4, "
             "(p.ID + g.ID) % 3, (p.ID * 13) % 4 FROM Players p, Games g");
    ListClass r(db.get());
    r.ID = kReportID;
    r.Name = "Season Batting";
    r.tableName = "Stats";
    r.Type = 0;
    r.Show = true;
    r.sortCol = 10;
    r.sortDir = -1;
    r.sqlAddOns = "GROUP BY s.PlayerID";
    r.usingTotals = true;
    const QString hits = "(sum(s.Single)+sum(s.Double)+sum(s.Triple)+sum(s.HomeRun))";
    const struct {
        QString expression;
        const char* alias;
        const char* format;
    } columns[] = {
        {"p.Last || ', ' || p.First || '#link#player' || p.ID || '.html'", "Player", "TOTALS"},
        {"count(s.GameID)", "G", "#0"},
        {"sum(s.Plate)", "PA", "#0"},
        {"sum(s.Single)", "1B", "#0"},
        {"sum(s.Double)", "2B", "#0"},
        {"sum(s.Triple)", "3B", "#0"},
        {"sum(s.HomeRun)", "HR", "#0"},
        {"sum(s.RBI)", "RBI", "#0"},
        {"sum(s.Walks)", "BB", "#0"},
        {"sum(s.StrikeOuts)", "SO", "#0"},
        {hits + "*1.0/sum(s.Plate)", "AVG", "#.000"},
        {"(" + hits + "+sum(s.Walks))*1.0/sum(s.Plate)", "OBP", "#0.0%"},
    };
    int order = 0;
    for (const auto& c : columns) {
        auto f = std::make_shared<ListFieldsClass>();
        f->colExpression = c.expression;
        f->aliasName = c.alias;
        f->Alignment = order == 0 ? 1 : 3;
        f->Show = true;
        f->fieldOrder = ++order;
        f->colWidth = order == 1 ? "3*" : "1*";
        f->Format = c.format;
        r.Fields << f;
    }
    const QString error = r.CreateSQLSelectStatement();
    if (!error.isEmpty())
        std::fprintf(stderr, "report: %s\n", qPrintable(error));
    r.AddToDatabase(*db);
    return db;
}

// The yardstick: the same SELECT stepped to its end, a bare table filled with the texts the
// view shows, and the table's own sort by the same column.
double yardstick(Database& db, const QString& sql, const QList<QStringList>& texts, int column)
{
    QElapsedTimer t;
    t.start();
    SqlStatement st;
    st.Prepare(db.Handle(), sql.toUtf8());
    while (st.Step() == SQLITE_ROW) {
    }
    QTableWidget table(int(texts.size()), int(texts.value(0).size()));
    for (int r = 0; r < texts.size(); ++r)
        for (int c = 0; c < texts[r].size(); ++c)
            table.setItem(r, c, new QTableWidgetItem(texts[r][c]));
    table.sortItems(column, Qt::DescendingOrder);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_ShowReport(benchmark::State& state)
{
    const int scale = int(state.range(0));
    auto db = reportSeason(scale);
    ReportListboxClass view;
    view.db = db.get();
    view.resize(900, 600);
    view.ShowReport(kReportID, 0);
    QList<QStringList> texts;
    for (int r = 0; r < view.ListCount(); ++r) {
        QStringList row;
        for (int c = 0; c < view.ColumnCount(); ++c)
            row << view.Cell(r, c);
        texts << row;
    }
    QString sql;
    if (auto rs = db->SQLSelect("SELECT sqlSelect FROM Lists WHERE ID = 1"))
        sql = rs->IdxField(1).StringValue();
    double ours = 0, limit = 0;
    int rounds = 0;
    for (auto _ : state) {
        limit += yardstick(*db, sql, texts, 10);
        QElapsedTimer t;
        t.start();
        view.ShowReport(kReportID, 0);
        ours += double(t.nsecsElapsed()) / 1e6;
        ++rounds;
    }
    state.counters["rows"] = view.ListCount();
    report(state, ours, limit, rounds);
}
BENCHMARK(BM_ShowReport)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same in a view made for the purpose and closed after it, as the yardstick's table is:
// nothing of an earlier report is there to reuse.
void BM_ShowReportInANewView(benchmark::State& state)
{
    const int scale = int(state.range(0));
    auto db = reportSeason(scale);
    QList<QStringList> texts;
    {
        ReportListboxClass view;
        view.db = db.get();
        view.ShowReport(kReportID, 0);
        for (int r = 0; r < view.ListCount(); ++r) {
            QStringList row;
            for (int c = 0; c < view.ColumnCount(); ++c)
                row << view.Cell(r, c);
            texts << row;
        }
    }
    QString sql;
    if (auto rs = db->SQLSelect("SELECT sqlSelect FROM Lists WHERE ID = 1"))
        sql = rs->IdxField(1).StringValue();
    double ours = 0, limit = 0;
    int rounds = 0;
    for (auto _ : state) {
        limit += yardstick(*db, sql, texts, 10);
        QElapsedTimer t;
        t.start();
        {
            ReportListboxClass view;
            view.db = db.get();
            view.resize(900, 600);
            view.ShowReport(kReportID, 0);
            benchmark::DoNotOptimize(view.ListCount());
        }
        ours += double(t.nsecsElapsed()) / 1e6;
        ++rounds;
    }
    report(state, ours, limit, rounds);
}
BENCHMARK(BM_ShowReportInANewView)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<SilentUIServices>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    files().seasons.clear();
    UIServices::Install(nullptr);
    return 0;
}
