#include "app/MainWindowServices.h"

#include "db/DatabaseGlobals.h"
#include "platform/UIServices.h"

bool MainWindowServices::ConfirmDelete(const QString& what)
{
    MessageDialogSpec spec;
    spec.icon = MessageDialogSpec::Icon::Caution;
    spec.message =
        QStringLiteral("Are you sure you want to delete the selected ") + what + QLatin1Char('?');
    spec.explanation = QStringLiteral("This action cannot be undone.");
    spec.actionCaption = QStringLiteral("Delete");
    spec.cancelCaption = QStringLiteral("Cancel");
    spec.parent = Window();
    return UIServices::Get().ShowMessageDialog(spec) == kButtonAction;
}

QString MainWindowServices::PrintTextSize()
{
    return DatabaseGlobals::GetVariable(TeamDatabase(), QStringLiteral("Print Text Size"),
                                        QStringLiteral("9"));
}

QString MainWindowServices::PrintTextFont()
{
    return DatabaseGlobals::GetVariable(TeamDatabase(), QStringLiteral("Print Text Font"),
                                        QStringLiteral("Arial"));
}

void MainWindowServices::ClearChooserFilter(int type)
{
    DatabaseGlobals::SetVariable(TeamDatabase(),
                                 type == 1 ? QStringLiteral("PopupMenu Player Where Clause")
                                           : QStringLiteral("PopupMenu Games Where Clause"),
                                 QString());
    SetSaved(false);
}
