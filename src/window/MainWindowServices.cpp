#include "window/MainWindowServices.h"

#include "controls/HTMLField.h"
#include "db/QuorvantGlobals.h"

#include <QWidget>

void MainWindowServices::GoToPanel(int, bool) {}

int MainWindowServices::CurrentPanel() const
{
    return 0;
}

bool MainWindowServices::ConfirmDelete(const QString& what)
{
    return QuorvantGlobals::MsgBoxVQ(
               QStringLiteral("Are you sure you want to delete the selected ") + what +
                   QStringLiteral("?"),
               Window(), 4, QStringLiteral("This action cannot be undone."),
               QStringLiteral("Delete,Cancel")) == 1;
}

void MainWindowServices::UpdateStatisticsList() {}

void MainWindowServices::AbortTransfer() {}

bool MainWindowServices::FileIsOpening() const
{
    return false;
}

QWidget* MainWindowServices::Control(const QString& name)
{
    QWidget* w = Window();
    return w && !name.isEmpty() ? w->findChild<QWidget*>(name) : nullptr;
}

QAction* MainWindowServices::MenuItem(const QString&)
{
    return nullptr;
}

void MainWindowServices::RefreshMenus() {}

Toolbar1* MainWindowServices::Toolbar()
{
    return nullptr;
}

HTMLField* MainWindowServices::HeaderField()
{
    return qobject_cast<HTMLField*>(Control(QStringLiteral("efHeaderST")));
}

HTMLField* MainWindowServices::FooterField()
{
    return qobject_cast<HTMLField*>(Control(QStringLiteral("efFooterST")));
}
