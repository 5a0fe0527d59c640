#pragma once

#include "db/DatabaseGlobals.h"
#include "grids/DatabaseListbox.h"
#include "panels/data/ccGames.h"
#include "panels/data/ccRoster.h"
#include "panels/data/ccStats.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "sports/SportInterface.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/WhileShown.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace DataFixture {

inline ScriptedUIServices& UI()
{
    return ScriptedUIServices::Current();
}

// Every row of a query, fields joined by "|", rows by "\n"; NULL reads "<null>".
inline QString Rows(Database& db, const QString& sql, const QList<QVariant>& params = {})
{
    auto rs = params.isEmpty() ? db.SQLSelect(sql) : db.SQLSelect(sql, params);
    if (!rs)
        return QStringLiteral("error: ") + db.ErrorMessage();
    QStringList rows;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        QStringList f;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            f << (rs->IdxField(i).IsNull() ? QStringLiteral("<null>")
                                           : rs->IdxField(i).StringValue());
        rows << f.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

inline void Exec(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + db.ErrorMessage()).toStdString());
}

// The team tables' rows, to show that an operation left them as they were.
inline QString Tables(Database& db)
{
    QString out;
    for (const char* t : {"Players", "Games", "Stats"})
        out += QString::fromLatin1(t) + QStringLiteral(":\n") +
               Rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(t))) +
               QLatin1Char('\n');
    return out;
}

// Makes the next insert, update or delete of a table that meets the condition fail, and the
// table's one repair (a rebuild through table_backup) fail with it.
inline void ForceFailure(Database& db, const QString& table, const QString& when,
                         const QString& condition)
{
    Exec(db, QStringLiteral("CREATE TRIGGER forced_failure BEFORE %1 ON %2 WHEN %3 BEGIN "
                            "SELECT RAISE(ABORT, 'forced failure'); END")
                 .arg(when, table, condition));
    Exec(db, QStringLiteral("CREATE TEMPORARY TABLE table_backup (x)"));
}

// The three data pages on a stand-in main window, as the window builds and opens them: the
// sport object first, then each page's Initialize, then the window marked saved.
struct Pages {
    FakeMainWindow w{false};
    std::unique_ptr<SportInterface> sport;
    ccRoster* roster = nullptr;
    ccGames* games = nullptr;
    ccStats* stats = nullptr;
    bool ok = false;

    // A new team file of the sport, or the team file at path.
    explicit Pages(qint64 sportID = 1, const QString& path = QString())
    {
        UI().clear();
        w.window->resize(1800, 600);
        roster = new ccRoster(w.window.get());
        games = new ccGames(w.window.get());
        games->move(910, 0);
        stats = new ccStats(w.window.get());
        stats->move(1240, 0);
        delete w.heading1;
        delete w.heading2;
        w.heading1 = stats->stStatHeading1;
        w.heading2 = stats->stStatHeading2;
        w.rosterGrid = roster->lbRoster;
        w.gamesGrid = games->lbGames;
        w.grid1 = stats->lbStats1;
        w.grid2 = stats->lbStats2;
        if (path.isEmpty()) {
            sport = SportInterface::ForNewFile(w, sportID);
            ok = sport != nullptr;
        } else {
            w.file = path;
            w.db.SetDatabaseFile(path);
            w.db.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
            ok = w.db.Connect();
            sport = ok ? SportInterface::ForOpenedFile(w) : nullptr;
            ok = ok && sport;
        }
        w.sport = sport.get();
        if (!ok)
            return;
        roster->Initialize(w);
        games->Initialize(w);
        stats->Initialize(w);
        w.SetSaved(true);
        w.setSavedCalls = 0;
        w.window->show();
        QApplication::processEvents();
    }

    Database& db() { return w.db; }

    // The settings every page stores, then the database written to the team file.
    bool Save(const QString& path)
    {
        roster->SaveRosterPrefs();
        games->SaveGamePrefs();
        stats->SavePrefs();
        return DatabaseGlobals::CopyToDisk(db(), path, true);
    }

    void AddPlayers(int n)
    {
        for (int i = 0; i < n; ++i)
            roster->AddPlayer();
        roster->lbRoster->EndEditMode(-1);
    }

    // A game added with no game selected and without the game sheet.
    qint64 AddGame()
    {
        DatabaseGlobals::SetVariableBool(db(), QStringLiteral("Add Game Show Dialog"), false);
        games->lbGames->SetListIndex(-1);
        games->AddGame();
        return SelectedGameID();
    }

    qint64 SelectedGameID() const
    {
        const int row = games->lbGames->ListIndex();
        return row < 0 ? 0 : games->lbGames->RowTag(row).toLongLong();
    }

    static int RowOf(const DatabaseListbox& grid, qint64 id)
    {
        for (int r = 0; r < grid.ListCount(); ++r)
            if (grid.RowTag(r).toLongLong() == id)
                return r;
        return -1;
    }
    int GameRow(qint64 id) const { return RowOf(*games->lbGames, id); }
    int RosterRow(qint64 id) const { return RowOf(*roster->lbRoster, id); }

    void SelectGame(qint64 id)
    {
        for (int r = 0; r < games->lbGames->ListCount(); ++r)
            if (games->lbGames->RowTag(r).toLongLong() == id)
                games->lbGames->SetListIndex(r);
    }

    // A column of a grid, rows joined by "|"; check boxes as 0 or 1.
    static QString Column(const DatabaseListbox& grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid.ListCount(); ++r)
            out << (grid.ColumnType(column) == Listbox::TypeCheckBox
                        ? QString::number(int(grid.CellCheck(r, column)))
                        : grid.Cell(r, column));
        return out.join(QLatin1Char('|'));
    }

    static int ColumnOf(const DatabaseListbox& grid, const QString& expression)
    {
        return grid.FindColumn(expression);
    }
};

} // namespace DataFixture
