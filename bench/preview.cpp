// Opening the preview: from the command to the page loaded in the viewer program's window,
// against a bare viewer program (a web view that loads the same file) started the same way
// under the same X display. The limit: at most 1.5 times the bare program's time.
#include "BenchSupport.h"
#include "platform/ResourceFiles.h"
#include "support/TeamDatabase.h"
#include "web/ViewerProcess.h"
#include "web/WebPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_page; // the page's text
QString g_file; // and a file of it, for the bare program
QString g_bare; // the bare viewer program
Database* g_db = nullptr;
std::map<std::string, std::vector<double>> g_ms;

void BM_BareViewer(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(g_bare, {g_file});
        if (!p.waitForFinished(60000) || !p.readAllStandardOutput().contains("loaded")) {
            state.SkipWithError("the bare viewer did not load the page");
            return;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        g_ms["bare"].push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

void BM_Preview(benchmark::State& state)
{
    for (auto _ : state) {
        double ms = 0;
        QElapsedTimer t;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ViewerProcess* v = ViewerProcess::Running();
            if (v && v->Loaded() && ms == 0) {
                ms = double(t.nsecsElapsed()) / 1e6;
                v->EndPreview();
            }
        });
        poll.start();
        t.start();
        if (!WebPreview::ShowPage(*g_db, g_page, WebPreview::kCannotLaunch) || ms == 0) {
            state.SkipWithError("the preview did not show the page");
            return;
        }
        g_ms["preview"].push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

BENCHMARK(BM_BareViewer)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

double median(const char* name)
{
    std::vector<double> v = g_ms[name];
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Run under an X display (xvfb-run -a %s)\n", argv[0]);
        return 2;
    }
    // This process shows nothing; the viewers it starts show their windows on the display.
    qunsetenv("QT_QPA_PLATFORM");
    QStandardPaths::setTestModeEnabled(true);
    int qtArgc = 3;
    char platform[] = "-platform", offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    QApplication app(qtArgc, qtArgv);
    UIServices::Install(std::make_unique<BenchSupport::SilentUIServices>());
    auto db = TeamDatabase::CreateBaseball();
    g_db = db.get();
    g_page = ResourceFiles::ReadText(QStringLiteral("SampleReport.html"));
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("SampleReport.html"));
    QFile f(g_file);
    if (g_page.isEmpty() || !f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "the sample page could not be read or written\n");
        return 1;
    }
    f.write(g_page.toUtf8());
    f.close();
    g_bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_viewer");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ratio = median("bare") > 0 ? median("preview") / median("bare") : 0;
    std::printf("\npreview page on screen: %.0f ms against a bare viewer's %.0f ms: %.2fx "
                "(limit 1.5x) %s\n",
                median("preview"), median("bare"), ratio, ratio <= 1.5 ? "ok" : "MISSED");
    UIServices::Install(nullptr);
    return 0;
}
