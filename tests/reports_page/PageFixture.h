#pragma once

#include "db/DatabaseGlobals.h"
#include "panels/reports/ccReports.h"
#include "platform/Database.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "sports/SportInterface.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace PageFixture {

// A main window with the print header and footer of its Preferences page.
class ReportsWindow : public FakeMainWindow {
public:
    ReportsWindow();
    QTextEdit* header = nullptr; // children of window
    QTextEdit* footer = nullptr;
};

// Every row of a query, each value as text.
QList<QStringList> Rows(Database& db, const QString& sql, const QList<QVariant>& params = {});
QString Value(Database& db, const QString& sql, const QList<QVariant>& params = {});
void Exec(Database& db, const QString& sql, const QList<QVariant>& params = {});

// A new baseball team file with four players (Adams, Baker, Clark, Davis), five games (Game 1
// to Game 5 against Opp1 to Opp5) and a Stats row per player and game, its sport's default
// reports imported as File > New does, and the reports page on its window.
struct Page {
    explicit Page(bool withDefaultReports = true);
    // A new team file of a sport (1 baseball to 5 volleyball) with its default reports and a
    // season: players and games, and every number column of each Stats row filled.
    struct Season {
        int sport = 1;
        int players = 12;
        int games = 5;
    };
    explicit Page(const Season& season);
    // A page over a team file saved on disk, as opening it does.
    explicit Page(const QString& savedFile);
    ~Page();

    Database& db() { return window.db; }
    ccReports& page() { return *reports; }
    Listbox& list() { return *reports->lbReportsList; }
    // The row of the report list that holds the report of that name; -1 when none.
    int RowOf(const QString& name) const;
    void Select(const QString& name);
    qint64 IdOf(const QString& name);
    // Adds a text (3) or link (4) report with the body, at the end of the list.
    qint64 AddTextReport(const QString& name, int type, const QString& body);
    // Writes the file as the window's save does (the page's settings first).
    void Save(const QString& file);
    QStringList Names() const;

    ReportsWindow window;
    std::unique_ptr<SportInterface> sport;
    ccReports* reports = nullptr; // child of the window
};

ScriptedUIServices& UI();

} // namespace PageFixture
