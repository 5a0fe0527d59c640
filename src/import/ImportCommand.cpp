#include "import/ImportCommand.h"

#include "db/QuorvantGlobals.h"
#include "import/wImportWizard.h"
#include "import/wTakeAction.h"
#include "platform/FileTypes.h"
#include "platform/UIServices.h"
#include "window/MainWindowServices.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <exception>

namespace ImportCommand {

void ImportFile(MainWindowServices& w)
{
    QWidget* window = w.Window();
    try {
        bool oldFile = false;
        bool erase = false;
        {
            wTakeAction choice(window);
            choice.ShowModalWithin(window);
            if (!choice.SelectedOK)
                return;
            oldFile = choice.rbOption[0]->isChecked();
            erase = choice.cbCheck->isChecked();
        }
        if (erase &&
            QuorvantGlobals::MsgBoxVQ(QStringLiteral("This will erase the current data in the "
                                                     "file. Are you sure you want to continue?"),
                                      window, 3) != 1)
            return;
        // Older team files carry no extension of their own, so every file is offered for them.
        const QString filter = oldFile ? FileTypes::AllFiles().DialogFilter()
                                       : FileTypes::QuorvantFileQrv().DialogFilter();
        const QString file =
            UIServices::Get().GetOpenFile(window, QStringLiteral("Select a File to Open"),
                                          QuorvantGlobals::DefaultDirectory(), filter);
        if (file.isEmpty())
            return;

        QPointer<wImportWizard> wizard = new wImportWizard(w, erase);
        const bool read = oldFile ? wizard->ImportFileData(file) : wizard->Import3File(file);
        if (!read) {
            UIServices::Get().MsgBox(
                QStringLiteral("File does not contain any Quorvant data. Be sure it was created "
                               "in Version %1.")
                    .arg(oldFile ? QStringLiteral("2.0") : QStringLiteral("3.0")),
                window);
            if (wizard)
                wizard->close();
        }
        w.SetSaved(false);
    } catch (const std::exception&) {
        UIServices::Get().MsgBox(
            QStringLiteral("Problem occurred opening a file. Be sure this is a Quorvant file."),
            window);
    }
}

} // namespace ImportCommand
