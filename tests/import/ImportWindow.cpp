#include "import/ImportWindow.h"

#include "grids/DatabaseListbox.h"
#include "import/ImportCommand.h"
#include "import/ccImport.h"
#include "import/wImportWizard.h"
#include "import/wTakeAction.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace ImportTestSupport {

namespace {

void exec(Database& db, const QString& sql)
{
    EXPECT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

DatabaseListbox* grid(QWidget* parent, const char* name, Database& db, const QString& table,
                      int list)
{
    auto* g = new DatabaseListbox(parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(0, 0, 400, 200);
    g->Initialize();
    g->InitializeProperties(db, table, list, table == QLatin1String("Stats"));
    return g;
}

} // namespace

ImportWindow::ImportWindow()
{
    for (const QString& sql : TeamDatabase::BaseballTableStatements())
        exec(db, sql);
    exec(db, "INSERT INTO Lists (ID, Name, TableName, Type, Show, sortCol, sortDir) VALUES "
             "(1, 'Roster', 'Players', -1, 1, 99, 1), (2, 'Games', 'Games', -1, 1, 99, 1), "
             "(3, 'Offense', 'Stats', -1, 1, 99, 1), (4, 'Defense', 'Stats', -1, 1, 99, 1)");
    exec(db, "INSERT INTO ListFields (ListID, colExpression, aliasName, Alignment, fieldOrder, "
             "Show, colWidth, Format) VALUES "
             "(1, 'ID', 'ID', 0, 0, 1, '30', ''), (1, 'First', 'First', 0, 1, 1, '80', ''), "
             "(1, 'Last', 'Last', 0, 2, 1, '80', ''), (1, 'Jersey', 'No.', 0, 3, 1, '40', ''), "
             "(2, 'ID', 'ID', 0, 0, 1, '30', ''), (2, 'GameNo', 'No.', 0, 1, 1, '40', ''), "
             "(2, 'Opponent', 'Opponent', 0, 2, 1, '80', ''), "
             "(3, 'Stats.ID', 'ID', 0, 0, 1, '30', ''), "
             "(3, 'Stats.PlayerID', 'Player', 0, 1, 1, '40', ''), "
             "(3, 'Stats.GameID', 'Game', 0, 2, 1, '40', ''), "
             "(3, 'Stats.Single', '1B', 0, 3, 1, '40', ''), "
             "(4, 'Stats.ID', 'ID', 0, 0, 1, '30', ''), "
             "(4, 'Stats.PlayerID', 'Player', 0, 1, 1, '40', ''), "
             "(4, 'Stats.Walks', 'BB', 0, 2, 1, '40', '')");

    auto* rosterPanel = new QWidget(window.get());
    rosterPanel->setObjectName(QStringLiteral("cclRoster"));
    roster = grid(rosterPanel, "lbRoster", db, QStringLiteral("Players"), 1);
    auto* gamesPanel = new QWidget(window.get());
    gamesPanel->setObjectName(QStringLiteral("cclGames"));
    games = grid(gamesPanel, "lbGames", db, QStringLiteral("Games"), 2);
    rosterGrid = roster;
    gamesGrid = games;
    grid1 = grid(window.get(), "lbStats1", db, QStringLiteral("Stats"), 3);
    grid2 = grid(window.get(), "lbStats2", db, QStringLiteral("Stats"), 4);
}

ccImport* ImportWindow::AddImportPage()
{
    auto* page = new ccImport(window.get());
    page->setGeometry(0, 48, 900, 506);
    page->Initialize(*this);
    window->show();
    QApplication::processEvents();
    return page;
}

QStringList ImportWindow::Cells(const DatabaseListbox& g)
{
    QStringList rows;
    for (int r = 0; r < g.ListCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.ColumnCount(); ++c)
            cells << g.Cell(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString Fixture(const QString& name)
{
    return QStringLiteral(QRV_FIXTURES "/import/") + name;
}

void ImportWindow::RunImportCommand(bool oldFile, const QString& file)
{
    ScriptedUIServices::Current().texts.push_back(file);
    QTimer::singleShot(0, [this, oldFile] {
        auto* choice = window->findChild<wTakeAction*>();
        ASSERT_NE(choice, nullptr);
        choice->rbOption[oldFile ? 0 : 1]->setChecked(true);
        choice->bOK->click();
    });
    ImportCommand::ImportFile(*this);
}

wImportWizard* ImportWindow::OpenWizard() const
{
    for (auto* wizard : window->findChildren<wImportWizard*>())
        if (wizard->isVisible())
            return wizard;
    return nullptr;
}

} // namespace ImportTestSupport
