// The stats grid with 5,000 rows of 40 columns: loading and a heading sort against a bare
// QTableWidget filled and sorted with the same texts, Select All plus Fill Down over 5,000 x 5
// cells written through against the same UPDATEs run raw in one transaction, and page
// scrolls. The ratios, of the medians of repeated runs, are printed at the end.
#include "BenchSupport.h"
#include "grids/DatabaseListbox.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/UIServices.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using BenchSupport::RatioReporter;
using BenchSupport::run;
using BenchSupport::SilentUIServices;

constexpr int kRows = 5000;
constexpr int kColumns = 40;
constexpr int kSortColumn = 7;
constexpr int kFillColumns = 5;

QString statName(int i)
{
    return QStringLiteral("S%1").arg(i);
}

// A Stats table of kRows rows: the ID and 39 counting columns whose values vary by row.
std::unique_ptr<Database> team()
{
    auto db = std::make_unique<Database>();
    db->Connect();
    QStringList defs{"ID integer NOT NULL PRIMARY KEY"}, values{"i"};
    for (int c = 1; c < kColumns; ++c) {
        defs << statName(c) + " integer NOT NULL DEFAULT '0'";
        values << QStringLiteral("(i * %1 + %2) % 97").arg(c * 7 + 3).arg(c);
    }
    run(*db, "CREATE TABLE Stats (" + defs.join(',') + ")");
    run(*db, "CREATE TABLE Lists (ID integer NOT NULL PRIMARY KEY, Name varchar, "
             "TableName varchar, Type integer, sqlSelect varchar, Show boolean, "
             "sortCol integer, sortDir integer, listOrder integer, groupWithNext integer)");
    run(*db, "CREATE TABLE ListFields (ID integer NOT NULL PRIMARY KEY, ListID integer, "
             "colExpression varchar, aliasName varchar, Alignment integer, fieldOrder integer, "
             "Show boolean, colWidth varchar, Format varchar, GroupName varchar)");
    run(*db, "CREATE TABLE Variables (ID integer NOT NULL PRIMARY KEY, Name varchar, "
             "Value varchar)");
    run(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO Stats SELECT %2 FROM n")
                 .arg(kRows)
                 .arg(values.join(',')));
    run(*db, "INSERT INTO Lists (ID, Name, TableName, Type, Show, sortCol, sortDir) VALUES "
             "(3, 'Offense', 'Stats', -1, 1, 99, 1)");
    for (int c = 0; c < kColumns; ++c)
        db->SQLExecute("INSERT INTO ListFields (ListID, colExpression, aliasName, Alignment, "
                       "fieldOrder, Show, colWidth, Format) VALUES (3, ?, ?, 3, ?, 1, '40', '')",
                       {QVariant("Stats." + (c == 0 ? QString("ID") : statName(c))),
                        QVariant(c == 0 ? QString("ID") : statName(c)), QVariant(c)});
    return db;
}

struct Fixture {
    Fixture() : db(team())
    {
        window.resize(1000, 700);
        grid = new DatabaseListbox(&window);
        grid->setGeometry(0, 0, 1000, 700);
        grid->Initialize();
        grid->SetScrollBarHorizontal(true);
        window.show();
        QApplication::processEvents();
        grid->InitializeProperties(*db, "Stats", 3, true);
        grid->EditableColumns("1,2,3,4,5", true);
        if (grid->ListCount() != kRows || grid->ColumnCount() != kColumns)
            std::fprintf(stderr, "expected %d x %d, got %d x %d\n", kRows, kColumns,
                         grid->ListCount(), grid->ColumnCount());
        texts.resize(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                texts[r] << grid->Cell(r, c);
    }
    std::unique_ptr<Database> db;
    QWidget window;
    DatabaseListbox* grid = nullptr;
    std::vector<QStringList> texts;
};

std::unique_ptr<Fixture> theFixture;

Fixture& fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void clickHeading(DatabaseListbox& g, int column)
{
    emit g.horizontalHeader()->sectionClicked(column);
}

// A reload that applies the heading sort stored in the list, as every reload after a change
// does.
void BM_GridLoadSorted(benchmark::State& state)
{
    Fixture& f = fixture();
    f.db->SQLExecute(
        QStringLiteral("UPDATE Lists SET sortCol = %1, sortDir = 1 WHERE ID = 3").arg(kSortColumn));
    for (auto _ : state) {
        f.grid->UpdateList();
        benchmark::DoNotOptimize(f.grid->Cell(0, kSortColumn));
    }
}
BENCHMARK(BM_GridLoadSorted)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Loading without a stored sort, then the user's click on the heading.
void BM_GridLoadThenHeadingClick(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.db->SQLExecute("UPDATE Lists SET sortCol = 99 WHERE ID = 3");
        state.ResumeTiming();
        f.grid->UpdateList();
        clickHeading(*f.grid, kSortColumn);
        benchmark::DoNotOptimize(f.grid->Cell(0, kSortColumn));
    }
}
BENCHMARK(BM_GridLoadThenHeadingClick)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The two parts apart: the load without a stored sort, and one heading click.
void BM_GridLoadOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    f.db->SQLExecute("UPDATE Lists SET sortCol = 99 WHERE ID = 3");
    for (auto _ : state) {
        f.grid->UpdateList();
        benchmark::DoNotOptimize(f.grid->Cell(0, kSortColumn));
    }
}
BENCHMARK(BM_GridLoadOnly)->Unit(benchmark::kMillisecond);

void BM_GridHeadingClick(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        clickHeading(*f.grid, kSortColumn);
        benchmark::DoNotOptimize(f.grid->Cell(0, kSortColumn));
    }
}
BENCHMARK(BM_GridHeadingClick)->Unit(benchmark::kMillisecond);

// The limit: a bare table of the same size filled with the same texts and sorted once.
void BM_BareTableLoadAndSort(benchmark::State& state)
{
    Fixture& f = fixture();
    QTableWidget bare(&f.window);
    bare.setGeometry(0, 0, 1000, 700);
    bare.setColumnCount(kColumns);
    bare.show();
    for (auto _ : state) {
        bare.setRowCount(0);
        bare.setRowCount(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                bare.setItem(r, c, new QTableWidgetItem(f.texts[r][c]));
        bare.sortItems(kSortColumn);
        benchmark::DoNotOptimize(bare.item(0, kSortColumn));
    }
}
BENCHMARK(BM_BareTableLoadAndSort)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Select All in selection mode and Fill Down: 4,999 x 5 cells written to their rows.
void BM_SelectAllFillDown(benchmark::State& state)
{
    Fixture& f = fixture();
    f.grid->SetSelectMode(true);
    for (auto _ : state) {
        f.grid->EditSelectAll();
        f.grid->EditFillDown();
        benchmark::DoNotOptimize(f.grid->Cell(kRows - 1, 1));
    }
    f.grid->SetSelectMode(false);
    state.counters["cells"] = double((kRows - 1) * kFillColumns);
}
BENCHMARK(BM_SelectAllFillDown)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The limit: the same UPDATEs, bound, in one transaction.
void BM_RawUpdates(benchmark::State& state)
{
    Fixture& f = fixture();
    QStringList sql;
    for (int c = 1; c <= kFillColumns; ++c)
        sql << "UPDATE \"Stats\" SET \"" + statName(c) + "\" = ? WHERE \"ID\" = ?";
    for (auto _ : state) {
        DatabaseTransaction unit(*f.db);
        for (int r = 1; r < kRows; ++r)
            for (int c = 1; c <= kFillColumns; ++c)
                f.db->SQLExecute(sql[c - 1], {f.texts[0][c], qint64(r + 1)});
        unit.Commit();
    }
}
BENCHMARK(BM_RawUpdates)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Fifty pages down, each painted.
void BM_PageScrolls(benchmark::State& state)
{
    Fixture& f = fixture();
    QScrollBar* bar = f.grid->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(0);
        for (int i = 0; i < 50; ++i) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            f.grid->viewport()->repaint();
        }
        benchmark::DoNotOptimize(bar->value());
    }
}
BENCHMARK(BM_PageScrolls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<SilentUIServices>());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("load with stored sort / bare table", "BM_GridLoadSorted",
                   "BM_BareTableLoadAndSort", 1.5);
    reporter.Ratio("load + heading click / bare table", "BM_GridLoadThenHeadingClick",
                   "BM_BareTableLoadAndSort", 1.5);
    reporter.Ratio("select all + fill down / raw updates", "BM_SelectAllFillDown", "BM_RawUpdates",
                   1.5);
    benchmark::Shutdown();
    theFixture.reset();
    UIServices::Install(nullptr);
    return 0;
}
