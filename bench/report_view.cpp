// The report view with a season of 5,000 players: running and showing the report, a heading
// sort (stored in the report, as a click does), painting the visible rows, and the exports.
#include "BenchSupport.h"
#include "platform/Database.h"
#include "platform/UIServices.h"
#include "reports/model/ListClass.h"
#include "reports/model/ListboxToText.h"
#include "reports/model/ReportListboxClass.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using BenchSupport::run;
using BenchSupport::SilentUIServices;

constexpr int kPlayers = 5000;
constexpr qint64 kReportID = 1;

std::unique_ptr<Database> season()
{
    auto db = std::make_unique<Database>();
    db->Connect();
    run(*db, "CREATE TABLE Players (ID integer NOT NULL PRIMARY KEY, Active boolean, "
             "First varchar, Last varchar, Jersey varchar)");
    run(*db, "CREATE TABLE Games (ID integer NOT NULL PRIMARY KEY, GameNo integer, "
             "GameDate date, Opponent varchar, Result varchar, Score varchar)");
    run(*db, "CREATE TABLE Stats (ID integer NOT NULL PRIMARY KEY, PlayerID integer, "
             "GameID integer, Plate integer, Single integer, Double integer, Triple integer, "
             "HomeRun integer, RBI integer, Walks integer, StrikeOuts integer)");
    run(*db, "CREATE TABLE Lists (ID integer NOT NULL PRIMARY KEY, Name varchar, "
             "TableName varchar, Type integer, sqlSelect varchar, Show boolean, "
             "sortCol integer, sortDir integer, listOrder integer, groupWithNext integer)");
    run(*db, "CREATE TABLE ListFields (ID integer NOT NULL PRIMARY KEY, ListID integer, "
             "colExpression varchar, aliasName varchar, Alignment integer, fieldOrder integer, "
             "Show boolean, colWidth varchar, Format varchar, GroupName varchar)");
    run(*db, "CREATE TABLE Variables (ID integer NOT NULL PRIMARY KEY, Name varchar, "
             "Value varchar)");
    run(*db, "INSERT INTO Games (ID, GameNo, Opponent) VALUES (1, 1, 'Hawks'), (2, 2, 'Owls')");
    // Counting statistics that vary from player to player, so every column sorts for real.
    run(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO Players (ID, Active, First, Last, Jersey) "
                            "SELECT i, 1, 'First' || i, 'Last' || ((i * 7919) % %1), i % 100 "
                            "FROM n")
                 .arg(kPlayers));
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
    r.sortCol = 0;
    r.sortDir = 1;
    r.sqlAddOns = "GROUP BY s.PlayerID";
    r.usingTotals = true;
    const QString hits = "(sum(s.Single)+sum(s.Double)+sum(s.Triple)+sum(s.HomeRun))";
    const struct {
        const char* expression;
        const char* alias;
        int alignment;
        const char* width;
        const char* format;
    } columns[] = {
        {"p.Last || ', ' || p.First || '#link#player' || p.ID || '.html'", "Player", 0, "3*",
         "TOTALS"},
        {"count(s.GameID)", "G", 3, "1*", "#0"},
        {"sum(s.Plate)", "PA", 3, "1*", "#0"},
        {"sum(s.Single)", "1B", 3, "1*", "#0"},
        {"sum(s.Double)", "2B", 3, "1*", "#0"},
        {"sum(s.Triple)", "3B", 3, "1*", "#0"},
        {"sum(s.HomeRun)", "HR", 3, "1*", "#0"},
        {"sum(s.RBI)", "RBI", 3, "1*", "#0"},
        {"sum(s.Walks)", "BB", 3, "1*", "#0"},
        {"sum(s.StrikeOuts)", "SO", 3, "1*", "#0"},
        {"", "AVG", 3, "1.5*", "#.000"},
        {"", "OBP", 3, "1.5*", "#0.0%"},
    };
    int order = 0;
    for (const auto& c : columns) {
        auto f = std::make_shared<ListFieldsClass>();
        f->colExpression = QString::fromUtf8(c.expression);
        if (QString(c.alias) == "AVG")
            f->colExpression = hits + "*1.0/sum(s.Plate)";
        else if (QString(c.alias) == "OBP")
            f->colExpression = "(" + hits + "+sum(s.Walks))*1.0/sum(s.Plate)";
        f->aliasName = c.alias;
        f->Alignment = c.alignment;
        f->Show = true;
        f->fieldOrder = ++order;
        f->colWidth = c.width;
        f->Format = c.format;
        r.Fields << f;
    }
    const QString error = r.CreateSQLSelectStatement();
    if (!error.isEmpty())
        std::fprintf(stderr, "report: %s\n", qPrintable(error));
    r.AddToDatabase(*db);
    return db;
}

struct Fixture {
    Fixture() : db(season())
    {
        view.db = db.get();
        view.resize(900, 600);
        view.ShowReport(kReportID, 0);
        if (view.ListCount() != kPlayers + 1)
            std::fprintf(stderr, "expected %d rows, got %d\n", kPlayers + 1, view.ListCount());
    }
    std::unique_ptr<Database> db;
    ReportListboxClass view;
};

// Made on first use and gone before the application object, as widgets must be.
std::unique_ptr<Fixture> theFixture;

Fixture& fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void BM_ShowReport(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.view.ShowReport(kReportID, 0);
        benchmark::DoNotOptimize(f.view.ListCount());
    }
    state.counters["rows"] = f.view.ListCount();
}
BENCHMARK(BM_ShowReport)->Unit(benchmark::kMillisecond);

// One heading click: the sort is stored in the report, then the rows are sorted. Columns
// alternate between a text column, a count and a formatted average.
void BM_HeadingSort(benchmark::State& state)
{
    Fixture& f = fixture();
    const int column = int(state.range(0));
    for (auto _ : state) {
        emit f.view.horizontalHeader()->sectionClicked(column);
        benchmark::DoNotOptimize(f.view.Cell(0, column));
    }
}
BENCHMARK(BM_HeadingSort)->Arg(0)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PaintVisibleRows(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QPixmap p = f.view.grab();
        benchmark::DoNotOptimize(p.width());
    }
}
BENCHMARK(BM_PaintVisibleRows)->Unit(benchmark::kMillisecond);

void BM_CreateHTML(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString html = f.view.CreateHTML(0, -1);
        bytes = html.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["chars"] = double(bytes);
}
BENCHMARK(BM_CreateHTML)->Unit(benchmark::kMillisecond);

void BM_TabDelimitedText(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 chars = 0;
    for (auto _ : state) {
        const QString text = ListboxToText::ToTabDelimitedText(f.view);
        chars = text.size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = double(chars);
}
BENCHMARK(BM_TabDelimitedText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<SilentUIServices>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theFixture.reset();
    UIServices::Install(nullptr);
    return 0;
}
