#include "app/MainWindowServices.h"

#include "db/QuorvantGlobals.h"

#include <QWidget>

bool MainWindowServices::ConfirmDelete(const QString& what)
{
    return QuorvantGlobals::MsgBoxVQ(
               QStringLiteral("Are you sure you want to delete the selected ") + what +
                   QStringLiteral("?"),
               Window(), 4, QStringLiteral("This action cannot be undone."),
               QStringLiteral("Delete,Cancel")) == 1;
}
