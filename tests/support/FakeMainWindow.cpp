#include "support/FakeMainWindow.h"

#include "grids/DatabaseListbox.h"

FakeMainWindow::FakeMainWindow(bool connect) : window(std::make_unique<QWidget>())
{
    window->setObjectName(QStringLiteral("wMainWin"));
    window->resize(900, 560);
    heading1 = new QLabel(QStringLiteral("Offense"), window.get());
    heading1->setObjectName(QStringLiteral("stStatHeading1"));
    heading2 = new QLabel(QStringLiteral("Defense"), window.get());
    heading2->setObjectName(QStringLiteral("stStatHeading2"));
    if (connect)
        db.Connect();
}

FakeMainWindow::~FakeMainWindow() = default;

void FakeMainWindow::AddStatsGrids(int columns)
{
    grid1 = new DatabaseListbox(window.get());
    grid1->setObjectName(QStringLiteral("lbStats1"));
    grid1->SetColumnCount(columns);
    grid2 = new DatabaseListbox(window.get());
    grid2->setObjectName(QStringLiteral("lbStats2"));
    grid2->SetColumnCount(columns);
}

void FakeMainWindow::UpdateStatisticsList()
{
    for (DatabaseListbox* g : {grid1, grid2})
        if (g)
            g->UpdateList();
}
