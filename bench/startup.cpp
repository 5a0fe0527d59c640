// Start-up: from launching the program to its first window on screen, with a season-sized team
// file (60 players, 200 games, 12,000 stats rows), against a bare Qt program that shows an empty
// QMainWindow, both run the same way under the same X display; and the resident memory of each
// at that moment. The limits: start-up at most 1.5 times the bare program's, memory at most the
// bare program's plus three times the file's size.
#include "app/App.h"
#include "app/QuorvantApplication.h"
#include "app/SingleInstance.h"
#include "app/wMainWin.h"
#include "db/DatabaseGlobals.h"
#include "platform/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kPlayers = 60;
constexpr int kGames = 200;

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Ends the child the moment a window it cares about is first exposed, printing its memory.
class FirstShown : public QObject {
public:
    explicit FirstShown(QString titlePrefix) : prefix_(std::move(titlePrefix)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && o->isWindowType()) {
            auto* w = static_cast<QWindow*>(o);
            if (w->title().startsWith(prefix_)) {
                std::printf("rss %ld\n", residentKiB());
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }

private:
    QString prefix_;
};

int childBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstShown filter(QString{});
    app.installEventFilter(&filter);
    QMainWindow w;
    w.resize(900, 650);
    w.show();
    return app.exec();
}

// The application's own start: the same steps as its main.
int childApp(int argc, char** argv)
{
    QuorvantApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvant"));
    QApplication::setQuitOnLastWindowClosed(false);
    FirstShown filter(QStringLiteral("Quorvant: "));
    app.installEventFilter(&filter);
    const QStringList documents{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    SingleInstance single;
    if (single.HandOff(documents))
        return 0;
    single.Listen();
    QTimer::singleShot(0, &app, [&app, documents] {
        app.setProperty("qrvLoopRunning", true);
        App::Instance().Start(documents);
    });
    return app.exec();
}

QString g_self;
QString g_file;
QTemporaryDir* g_home = nullptr;

struct Launch {
    double seconds = 0;
    long rssKiB = 0;
};

Launch launch(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), g_home->path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_home->filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_home->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), g_home->filePath(QStringLiteral("run")));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(g_self, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "child failed: %s\n", p.readAllStandardError().constData());
        return {};
    }
    Launch l;
    l.seconds = double(t.nsecsElapsed()) / 1e9;
    const QByteArray out = p.readAllStandardOutput();
    if (out.startsWith("rss "))
        l.rssKiB = out.mid(4).trimmed().toLong();
    return l;
}

std::vector<Launch> g_bare, g_app;

void BM_BareQtMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const Launch l = launch({QStringLiteral("--child-bare")});
        g_bare.push_back(l);
        state.SetIterationTime(l.seconds);
        state.counters["rss_KiB"] = double(l.rssKiB);
    }
}

void BM_QuorvantSeasonFile(benchmark::State& state)
{
    for (auto _ : state) {
        const Launch l = launch({QStringLiteral("--child-app"), g_file});
        g_app.push_back(l);
        state.SetIterationTime(l.seconds);
        state.counters["rss_KiB"] = double(l.rssKiB);
    }
}

BENCHMARK(BM_BareQtMainWindow)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuorvantSeasonFile)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// A baseball team file of a season: 60 players, 200 games and a stats row for each pair.
bool makeSeasonFile(const QString& file)
{
    wMainWin w;
    w.Constructor(file + QStringLiteral(".new"), 1);
    if (w.fileIsOpening)
        return false;
    Database& db = w.TeamDatabase();
    db.SQLExecute(QStringLiteral("begin transaction"));
    for (int p = 1; p <= kPlayers; ++p)
        db.SQLExecute(QStringLiteral("INSERT INTO Players (ID, First, Last) VALUES (?, ?, ?)"),
                      {p, QStringLiteral("First%1").arg(p), QStringLiteral("Last%1").arg(p)});
    for (int g = 1; g <= kGames; ++g) {
        db.SQLExecute(QStringLiteral("INSERT INTO Games (ID, GameNo, Opponent, Result, Score) "
                                     "VALUES (?, ?, ?, 'W', '5-3')"),
                      {g, g, QStringLiteral("Opponent %1").arg(g % 17)});
        for (int p = 1; p <= kPlayers; ++p)
            db.SQLExecute(QStringLiteral("INSERT INTO Stats (PlayerID, GameID) VALUES (?, ?)"),
                          {p, g});
    }
    db.Commit();
    return DatabaseGlobals::CopyToDisk(db, file, true);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--child-bare") == 0)
        return childBare(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--child-app") == 0)
        return childApp(argc, argv);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Run under an X display (xvfb-run -a %s)\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir home;
    g_home = &home;
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    g_self = QCoreApplication::applicationFilePath();
    g_file = home.filePath(QStringLiteral("Season.qrv"));
    if (!makeSeasonFile(g_file)) {
        std::fprintf(stderr, "the season file could not be made\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<double> bare, qrv, bareRss, qrvRss;
    for (const Launch& l : g_bare)
        bare.push_back(l.seconds), bareRss.push_back(double(l.rssKiB));
    for (const Launch& l : g_app)
        qrv.push_back(l.seconds), qrvRss.push_back(double(l.rssKiB));
    const double fileKiB = double(QFileInfo(g_file).size()) / 1024.0;
    const double ratio = median(qrv) / median(bare);
    const double memLimit = median(bareRss) + 3 * fileKiB;
    std::printf(
        "\nstart-up to first window: %.0f ms against %.0f ms bare, ratio %.2f (limit 1.5)\n",
        median(qrv) * 1000, median(bare) * 1000, ratio);
    std::printf("resident memory: %.0f KiB against bare %.0f KiB + 3 x file %.0f KiB = %.0f KiB "
                "(ratio to the limit %.2f)\n",
                median(qrvRss), median(bareRss), fileKiB, memLimit, median(qrvRss) / memLimit);
    return 0;
}
