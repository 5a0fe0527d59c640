#pragma once

#include "grids/DatabaseListbox.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace GridFixture {

// Every row of a query, fields joined by "|", rows by "\n".
inline QString Rows(Database& db, const QString& sql)
{
    auto rs = db.SQLSelect(sql);
    if (!rs)
        return QStringLiteral("error: ") + db.ErrorMessage();
    QStringList rows;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        QStringList f;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            f << rs->IdxField(i).StringValue();
        rows << f.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

inline void Exec(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + db.ErrorMessage()).toStdString());
}

// The grid lists of a baseball file as the tests use them: the roster (1), and two stats
// lists (3, 4) whose first field is the row's ID, shown with width 0.
inline void AddGridLists(Database& db)
{
    Exec(db, "INSERT INTO Lists (ID, Name, TableName, Type, Show, sortCol, sortDir) VALUES "
             "(1, 'Roster', 'Players', -1, 1, 99, 1), (3, 'Offense', 'Stats', -1, 1, 99, 1), "
             "(4, 'Defense', 'Stats', -1, 1, 99, 1)");
    Exec(db,
         "INSERT INTO ListFields (ListID, colExpression, aliasName, Alignment, fieldOrder, Show, "
         "colWidth, Format) VALUES "
         "(1, 'ID', 'ID', 0, 0, 1, '0', ''), (1, 'Last', 'Last', 0, 1, 1, '100', ''), "
         "(1, 'First', 'First', 0, 2, 1, '100', ''), (1, 'Jersey', 'No.', 3, 3, 1, '40', ''), "
         "(3, 'Stats.ID', 'ID', 0, 0, 1, '0', ''), "
         "(3, 'Players.Last', 'Name', 0, 1, 1, '90', ''), "
         "(3, 'Stats.Batted', 'B', 2, 2, 1, '30', ''), "
         "(3, 'Stats.Single', '1B', 3, 3, 1, '40', ''), "
         "(3, 'Stats.Double', '2B', 3, 4, 1, '40', ''), "
         "(3, 'Stats.HomeRun', 'HR', 3, 5, 1, '40', ''), "
         "(3, 'Stats.IP', 'IP', 3, 6, 1, '40', ''), "
         "(3, 'Stats.Walks', 'BB', 3, 7, 0, '40', ''), "
         "(4, 'Stats.ID', 'ID', 0, 0, 1, '0', ''), "
         "(4, 'Players.Last', 'Name', 0, 1, 1, '90', ''), "
         "(4, 'Stats.Pitched', 'P', 2, 2, 1, '30', ''), "
         "(4, 'Stats.IP', 'IP', 3, 3, 1, '40', ''), "
         "(4, 'Stats.Walks', 'BB', 3, 4, 1, '40', '')");
}

// The add-on of the stats page for one game.
inline QString GameAddon(int game)
{
    return QStringLiteral(" JOIN Players ON Players.ID = Stats.PlayerID WHERE Stats.GameID = '%1' "
                          "ORDER BY Stats.ID")
        .arg(game);
}

// A fake main window holding both stats grids of a baseball team, game 1 shown: column 0 the
// hidden ID, 1 the player's name (not editable), 2 the Batted check box, 3 to 6 Single,
// Double, HomeRun and IP.
struct StatsPage {
    std::unique_ptr<Database> db = TeamDatabase::CreateBaseballWithRows();
    FakeMainWindow w{true};
    DatabaseListbox* grid = nullptr;
    DatabaseListbox* grid2 = nullptr;

    StatsPage()
    {
        ScriptedUIServices::Current().clear();
        AddGridLists(*db);
        grid = new DatabaseListbox(w.window.get());
        grid->setObjectName(QStringLiteral("lbStats1"));
        grid->setGeometry(10, 10, 600, 240);
        grid2 = new DatabaseListbox(w.window.get());
        grid2->setObjectName(QStringLiteral("lbStats2"));
        grid2->setGeometry(10, 260, 600, 240);
        for (DatabaseListbox* g : {grid, grid2}) {
            g->Initialize();
            g->OrderCol = g == grid ? QStringLiteral("BatOrder") : QStringLiteral("PitchOrder");
            g->CheckedCol = g == grid ? QStringLiteral("Batted") : QStringLiteral("Pitched");
            g->LockedColumns = QStringLiteral("0,1");
            g->SetSelectAddons(GameAddon(1));
        }
        w.grid1 = grid;
        w.grid2 = grid2;
        w.window->show();
        grid->InitializeProperties(*db, QStringLiteral("Stats"), 3, true);
        grid2->InitializeProperties(*db, QStringLiteral("Stats"), 4, true);
        grid->EditableColumns(QStringLiteral("0,1"), false);
        grid->SetSelectionType(1);
        QApplication::processEvents();
    }

    QString Stats(const QString& columns, const QString& where = QStringLiteral("GameID = 1"))
    {
        return Rows(*db, QStringLiteral("SELECT ") + columns +
                             QStringLiteral(" FROM Stats WHERE ") + where +
                             QStringLiteral(" ORDER BY ID"));
    }

    // The grid's cells of columns first to last, rows joined by "\n".
    QString Cells(int first, int last) const
    {
        QStringList rows;
        for (int r = 0; r < grid->ListCount(); ++r) {
            QStringList f;
            for (int c = first; c <= last; ++c)
                f << (grid->ColumnType(c) == Listbox::TypeCheckBox
                          ? QString::number(int(grid->CellCheck(r, c)))
                          : grid->Cell(r, c));
            rows << f.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    QPoint CellCentre(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
};

// The cell an open editor belongs to, (-1, -1) when none is open.
inline QPair<int, int> EditorCell(Listbox& lb)
{
    QLineEdit* e = lb.ActiveCell();
    if (!e)
        return {-1, -1};
    const QModelIndex i = lb.indexAt(e->geometry().center());
    return {i.row(), i.column()};
}

inline ScriptedUIServices& UI()
{
    return ScriptedUIServices::Current();
}

} // namespace GridFixture
