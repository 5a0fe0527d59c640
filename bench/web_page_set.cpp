// Build Website of a season-sized team file: every page of the sport's default reports (each
// player's and each game's sub-report pages included) for 60 players, 200 games and 12,000
// stats rows, against its limit measured in the same run: the SELECTs that the page set ran,
// each stepped to its end, plus the same bytes written page by page through QSaveFile. The
// ratio, of the medians of repeated runs taken in turns, and the page count are printed at the end.
#include "BenchSupport.h"
#include "grids/DatabaseListbox.h"
#include "panels/reports/ccReports.h"
#include "platform/Database.h"
#include "platform/UIServices.h"
#include "sports/SportInterface.h"
#include "window/MainWindowServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

namespace {

using BenchSupport::RatioReporter;
using BenchSupport::run;
using BenchSupport::SilentUIServices;

constexpr int kPlayers = 60;
constexpr int kGames = 200;

// The main window as far as the sport and the reports page need it.
class BenchWindow : public MainWindowServices {
public:
    BenchWindow() : window(std::make_unique<QWidget>())
    {
        window->resize(900, 560);
        grid1 = new DatabaseListbox(window.get());
        grid1->setObjectName(QStringLiteral("lbStats1"));
        grid2 = new DatabaseListbox(window.get());
        grid2->setObjectName(QStringLiteral("lbStats2"));
        heading1 = new QLabel(window.get());
        heading2 = new QLabel(window.get());
        db.Connect();
    }
    QWidget* Window() override { return window.get(); }
    Database& TeamDatabase() override { return db; }
    void SetSaved(bool s) override { saved = s; }
    bool IsSaved() const override { return saved; }
    QString TheFile() const override { return QString(); }
    SportInterface* Sport() override { return sport.get(); }
    DatabaseListbox* StatsGrid1() override { return grid1; }
    DatabaseListbox* StatsGrid2() override { return grid2; }
    QLabel* StatHeading1() override { return heading1; }
    QLabel* StatHeading2() override { return heading2; }

    std::unique_ptr<QWidget> window;
    Database db;
    bool saved = true;
    std::unique_ptr<SportInterface> sport;
    DatabaseListbox* grid1 = nullptr;
    DatabaseListbox* grid2 = nullptr;
    QLabel* heading1 = nullptr;
    QLabel* heading2 = nullptr;
};

// Records the text, values bound, of every statement the connection starts.
int traceStatement(unsigned, void* context, void* statement, void*)
{
    auto* log = static_cast<std::vector<std::string>*>(context);
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        log->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

struct Fixture {
    Fixture()
    {
        w.sport = SportInterface::Create(1);
        if (!w.sport || !w.sport->Constructor(w, true))
            std::fprintf(stderr, "no baseball team file\n");
        Database& db = w.db;
        run(db, "BEGIN");
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO Players (ID, First, Last, Jersey) "
                               "SELECT i, 'First' || i, 'Last' || ((i * 37) % %1), i FROM n")
                    .arg(kPlayers));
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO Games (ID, GameNo, Opponent, Result, "
                               "Score) SELECT i, i, 'Opponent ' || (i % 23), CASE i % 3 WHEN 0 "
                               "THEN 'L' ELSE 'W' END, (i % 9) || '-' || (i % 7) FROM n")
                    .arg(kGames));
        run(db, "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, HomeRun, IP) "
                "SELECT p.ID, g.ID, 2 + (p.ID * g.ID) % 4, (p.ID + g.ID) % 3, "
                "(p.ID * 3 + g.ID) % 5 = 0, (p.ID * 7 + g.ID) % 11 = 0, (p.ID % 9 = 0) * 1.5 "
                "FROM Players p, Games g");
        run(db, "COMMIT");
        page = new ccReports(w.window.get());
        page->Initialize(w);
        page->ImportReport(w.sport->DefaultReports(), QString());
        page->lbReportsList->SetListIndex(0);
    }
    ~Fixture() { delete page; }

    BenchWindow w;
    ccReports* page = nullptr;
    // What one page set ran and wrote, for the limit.
    std::vector<std::string> selects;
    std::vector<std::pair<QString, QByteArray>> pages;
};

std::unique_ptr<Fixture> theFixture;

Fixture& fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

// One page set, noting its SELECTs and its pages.
void recordOnePageSet(Fixture& f)
{
    QTemporaryDir dir;
    std::vector<std::string> log;
    sqlite3_trace_v2(f.w.db.Handle(), SQLITE_TRACE_STMT, traceStatement, &log);
    f.page->CreateAllWebReports(false, dir.path());
    sqlite3_trace_v2(f.w.db.Handle(), 0, nullptr, nullptr);
    f.selects.clear();
    for (const std::string& sql : log) {
        QString s = QString::fromStdString(sql).trimmed();
        if (s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            f.selects.push_back(sql);
    }
    f.pages.clear();
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            f.pages.emplace_back(name, file.readAll());
    }
}

void BM_WebPageSet(benchmark::State& state)
{
    Fixture& f = fixture();
    if (f.pages.empty())
        recordOnePageSet(f);
    for (auto _ : state) {
        QTemporaryDir dir;
        benchmark::DoNotOptimize(f.page->CreateAllWebReports(false, dir.path()));
    }
    qint64 bytes = 0;
    for (const auto& p : f.pages)
        bytes += p.second.size();
    state.counters["pages"] = double(f.pages.size());
    state.counters["selects"] = double(f.selects.size());
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_WebPageSet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The limit: the same SELECTs, each prepared and stepped to its end, and the same bytes
// written page by page through save files.
void BM_SelectsAndWrites(benchmark::State& state)
{
    Fixture& f = fixture();
    if (f.pages.empty())
        recordOnePageSet(f);
    sqlite3* handle = f.w.db.Handle();
    for (auto _ : state) {
        QTemporaryDir dir;
        qint64 rows = 0;
        for (const std::string& sql : f.selects) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(handle, sql.c_str(), int(sql.size()), &stmt, nullptr) !=
                SQLITE_OK) {
                sqlite3_finalize(stmt);
                continue;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(stmt);
        }
        for (const auto& [name, bytes] : f.pages) {
            QSaveFile out(QDir(dir.path()).filePath(name));
            if (out.open(QIODevice::WriteOnly)) {
                out.write(bytes);
                out.commit();
            }
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SelectsAndWrites)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<SilentUIServices>());
    // The repetitions of the page set and of its limit take turns, so that both meet the same
    // load of a shared machine, which changes from second to second.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (theFixture)
        std::printf("pages: %zu\n", theFixture->pages.size());
    reporter.Ratio("page set / its SELECTs + QSaveFile writes", "BM_WebPageSet",
                   "BM_SelectsAndWrites", 1.5);
    // The save files' flushes to disk make up much of both real times; the processor's time
    // shows the page making itself.
    reporter.Ratio("the same, processor time", "BM_WebPageSet", "BM_SelectsAndWrites", 1.5, true);
    benchmark::Shutdown();
    theFixture.reset();
    UIServices::Install(nullptr);
    return 0;
}
