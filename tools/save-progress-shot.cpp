// Saves a season-sized team under a real display while the progress window shows, each of its
// steps held for a while as a slow disk would, so that a screenshot taken meanwhile shows the
// window as the user sees it during a save. Run it under the screenshot tool:
//   screenshot out.png 4 -- build/quorvant-save-shot
#include "db/DatabaseGlobals.h"
#include "platform/Database.h"
#include "platform/QtUIServices.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// The real progress window, each step held for a while after it is drawn.
class HeldProgress : public ProgressHandle {
public:
    explicit HeldProgress(std::unique_ptr<ProgressHandle> shown) : shown_(std::move(shown)) {}
    void Update(qint64 value) override
    {
        shown_->Update(value);
        std::fprintf(stderr, "progress step drawn\n");
        QThread::msleep(1500);
    }
    void SetCaption(const QString& caption) override { shown_->SetCaption(caption); }
    void SetSteps(qint64 steps) override { shown_->SetSteps(steps); }
    void End() override { shown_->End(); }

private:
    std::unique_ptr<ProgressHandle> shown_;
};

class SlowDiskUIServices : public QtUIServices {
public:
    std::unique_ptr<ProgressHandle> BeginProgress(const QString& caption, qint64 steps,
                                                  QWidget* parent) override
    {
        return std::make_unique<HeldProgress>(QtUIServices::BeginProgress(caption, steps, parent));
    }
};

void run(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        std::fprintf(stderr, "%s\n", qPrintable(db.ErrorMessage()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<SlowDiskUIServices>());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Season.qrv"));
    window.resize(900, 650);
    window.show();

    // A season: 60 players, 200 games and their Stats rows.
    Database team;
    team.Connect();
    run(team, "CREATE TABLE Players (ID integer NOT NULL PRIMARY KEY, Last varchar)");
    run(team, "CREATE TABLE Games (ID integer NOT NULL PRIMARY KEY, Opponent varchar)");
    run(team, "CREATE TABLE Stats (ID integer NOT NULL PRIMARY KEY, PlayerID integer, GameID "
              "integer, AB integer, H integer, BB integer, SO integer, RBI integer)");
    run(team, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
              "INSERT INTO Games SELECT i, 'Team' || i FROM n");
    run(team, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
              "INSERT INTO Players SELECT i, 'Last' || i FROM n");
    run(team, "INSERT INTO Stats (PlayerID, GameID, AB, H, BB, SO, RBI) SELECT p.ID, g.ID, 4, "
              "p.ID % 3, g.ID % 2, 1, p.ID % 4 FROM Players p, Games g");

    QTemporaryDir dir;
    QTimer::singleShot(1000, &app, [&] {
        const bool saved =
            DatabaseGlobals::CopyToDisk(team, dir.filePath(QStringLiteral("Season.qrv")), true);
        std::fprintf(stderr, "saved: %d\n", saved);
        QApplication::quit();
    });
    const int code = app.exec();
    UIServices::Install(nullptr);
    return code;
}
