// The page's commands as the menu bar, the action button and the buttons reach them, and when
// each menu item can be chosen.
#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "window/MainWindowServices.h"

#include <QHash>

const QStringList& ccReports::MenuItems()
{
    static const QStringList items{
        QStringLiteral("ReportsGotoReports"),
        QStringLiteral("ReportsAddReport"),
        QStringLiteral("ReportsEditReport"),
        QStringLiteral("ReportsDuplicateReport"),
        QStringLiteral("ReportsDeleteReport"),
        QStringLiteral("FieldsCheckAll"),
        QStringLiteral("FieldsUncheckAll"),
        QStringLiteral("FieldsToggleSelected"),
        QStringLiteral("ReportsImport"),
        QStringLiteral("ReportsExport"),
        QStringLiteral("ReportsSaveAs"),
        QStringLiteral("WebReportsCreateAll"),
        QStringLiteral("WebReportsPreview"),
        QStringLiteral("WebReportsModifyStyles"),
        QStringLiteral("ReportsAutoFitColumnWidths"),
        QStringLiteral("ChangeColumnWidthModeSelected"),
        QStringLiteral("ChangeColumnWidthModeAll"),
        QStringLiteral("ReportsAddDefaultReport"),
        QStringLiteral("ReportsRestoreDefaultReports"),
        QStringLiteral("ReportsRestoreTemplates"),
        QStringLiteral("ReportsEditTemplates"),
        QStringLiteral("FilePrint"),
        QStringLiteral("FilePageSetup"),
    };
    return items;
}

bool ccReports::MenuItemEnabled(const QString& item) const
{
    return MenuItemEnabled(item, lbReportsList->ListIndex() >= 0, EditorAvailable());
}

bool ccReports::MenuItemEnabled(const QString& item, bool selected, bool editorAvailable)
{
    static const QStringList always{QStringLiteral("FilePageSetup"),
                                    QStringLiteral("ReportsAddReport"),
                                    QStringLiteral("ReportsRestoreDefaultReports"),
                                    QStringLiteral("ReportsImport"),
                                    QStringLiteral("ReportsGotoReports"),
                                    QStringLiteral("WebReportsCreateAll"),
                                    QStringLiteral("WebReportsModifyStyles"),
                                    QStringLiteral("ReportsRestoreTemplates"),
                                    QStringLiteral("ReportsEditTemplates"),
                                    QStringLiteral("ReportsAddDefaultReport"),
                                    QStringLiteral("ReportsAutoFitColumnWidths"),
                                    QStringLiteral("ChangeColumnWidthModeAll"),
                                    QStringLiteral("FilePrint")};
    static const QStringList withSelection{
        QStringLiteral("ReportsDeleteReport"),  QStringLiteral("ReportsDuplicateReport"),
        QStringLiteral("ReportsEditReport"),    QStringLiteral("ReportsExport"),
        QStringLiteral("FieldsCheckAll"),       QStringLiteral("FieldsUncheckAll"),
        QStringLiteral("FieldsToggleSelected"), QStringLiteral("WebReportsPreview"),
        QStringLiteral("ReportsSaveAs"),        QStringLiteral("ChangeColumnWidthModeSelected")};
    if ((item == QLatin1String("ReportsAddReport") || item == QLatin1String("ReportsEditReport")) &&
        !editorAvailable)
        return false;
    if (always.contains(item))
        return true;
    if (withSelection.contains(item))
        return selected;
    return false;
}

bool ccReports::HandleMenuItem(const QString& item)
{
    static const QHash<QString, bool (ccReports::*)()> handlers{
        {QStringLiteral("ReportsAddReport"), &ccReports::ReportsAddReport},
        {QStringLiteral("ReportsEditReport"), &ccReports::ReportsEditReport},
        {QStringLiteral("ReportsDuplicateReport"), &ccReports::ReportsDuplicateReport},
        {QStringLiteral("ReportsDeleteReport"), &ccReports::ReportsDeleteReport},
        {QStringLiteral("FieldsCheckAll"), &ccReports::FieldsCheckAll},
        {QStringLiteral("FieldsUncheckAll"), &ccReports::FieldsUncheckAll},
        {QStringLiteral("FieldsToggleSelected"), &ccReports::FieldsToggleSelected},
        {QStringLiteral("ReportsImport"), &ccReports::ReportsImport},
        {QStringLiteral("ReportsExport"), &ccReports::ReportsExport},
        {QStringLiteral("ReportsSaveAs"), &ccReports::ReportsSaveAs},
        {QStringLiteral("WebReportsCreateAll"), &ccReports::WebReportsCreateAll},
        {QStringLiteral("WebReportsPreview"), &ccReports::WebReportsPreview},
        {QStringLiteral("WebReportsModifyStyles"), &ccReports::WebReportsModifyStyles},
        {QStringLiteral("ReportsAutoFitColumnWidths"), &ccReports::ReportsAutoFitColumnWidths},
        {QStringLiteral("ChangeColumnWidthModeSelected"),
         &ccReports::ChangeColumnWidthModeSelected},
        {QStringLiteral("ChangeColumnWidthModeAll"), &ccReports::ChangeColumnWidthModeAll},
        {QStringLiteral("ReportsAddDefaultReport"), &ccReports::ReportsAddDefaultReport},
        {QStringLiteral("ReportsRestoreDefaultReports"), &ccReports::ReportsRestoreDefaultReports},
        {QStringLiteral("ReportsRestoreTemplates"), &ccReports::ReportsRestoreTemplates},
        {QStringLiteral("ReportsEditTemplates"), &ccReports::ReportsEditTemplates},
        {QStringLiteral("FilePrint"), &ccReports::FilePrint},
        {QStringLiteral("FilePageSetup"), &ccReports::FilePageSetup},
    };
    const auto it = handlers.find(item);
    if (it == handlers.end() || !MenuItemEnabled(item))
        return false;
    (this->*it.value())();
    // Page Setup's answer says whether it was confirmed; every choice counts as handled.
    return true;
}

bool ccReports::ReportsAddReport()
{
    if (EditorAvailable())
        EditReport(-1, -1);
    return true;
}

bool ccReports::ReportsEditReport()
{
    const int row = lbReportsList->ListIndex();
    if (row >= 0 && EditorAvailable())
        EditReport(DatabaseGlobals::TextToInteger(lbReportsList->Cell(row, 0)), -1);
    return true;
}

bool ccReports::ReportsDuplicateReport()
{
    DuplicateReport();
    return true;
}

bool ccReports::ReportsDeleteReport()
{
    DeleteReport();
    return true;
}

bool ccReports::FieldsCheckAll()
{
    Fields_CheckAll();
    return true;
}

bool ccReports::FieldsUncheckAll()
{
    Fields_UncheckAll();
    return true;
}

bool ccReports::FieldsToggleSelected()
{
    Fields_ToggleSelected();
    return true;
}

bool ccReports::ReportsImport()
{
    ImportReportsDialog();
    return true;
}

bool ccReports::ReportsExport()
{
    ExportReportsDialog();
    return true;
}

bool ccReports::ReportsSaveAs()
{
    SaveReportAsAction();
    return true;
}

bool ccReports::ReportsAutoFitColumnWidths()
{
    AutoFitColumnWidths();
    return true;
}

bool ccReports::ChangeColumnWidthModeSelected()
{
    ChangeColumnWidthMode(false);
    return true;
}

bool ccReports::ChangeColumnWidthModeAll()
{
    ChangeColumnWidthMode(true);
    return true;
}

bool ccReports::ReportsAddDefaultReport()
{
    AddDefaultReports();
    return true;
}

bool ccReports::ReportsRestoreDefaultReports()
{
    RestoreDefaultReports();
    return true;
}

bool ccReports::ReportsRestoreTemplates()
{
    RestoreSupportFiles();
    return true;
}

bool ccReports::FilePrint()
{
    PrintMenuAction();
    return true;
}

QStringList ccReports::ReportActionsMenu()
{
    return {QStringLiteral("Edit"), QStringLiteral("Duplicate"), QStringLiteral("Import..."),
            QStringLiteral("Export...")};
}

void ccReports::bbReportActions_Action(int row)
{
    if (row < 0 || row > 3)
        return;
    if (row != 2 && lbReportsList->ListIndex() < 0) {
        QuorvantGlobals::MsgBoxVQ(
            QStringLiteral("A report must be slected before calling this action."),
            w ? w->Window() : nullptr);
        return;
    }
    switch (row) {
    case 0:
        ReportsEditReport();
        break;
    case 1:
        DuplicateReport();
        break;
    case 2:
        ImportReportsDialog();
        break;
    case 3:
        ExportReportsDialog();
        break;
    }
}
