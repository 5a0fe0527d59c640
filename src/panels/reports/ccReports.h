#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class AutoButton;
class DBpopupClass;
class Database;
class Listbox;
class MainWindowServices;
class PrintSurface;
class PrinterSetup;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class RecordSet;
class ReportListboxClass;
class SmartSplitter;
class VQPrintTextArea;
struct WebSite;

// The reports page: the list of the team file's reports, the shown report (a table in the
// report view, or the text of a text or link report), the sub-report chooser of player and game
// reports, the fields list of the shown report, and the page's commands: duplicating, deleting
// and ordering reports, their definition text in and out, the sport's default reports, column
// width modes, export of the shown report and printing.
//
// The page is placed on the main window and initialised with it once. The window's menus call
// the page's menu handlers (named after their items, each returning true when handled) and ask
// MenuItemEnabled for their enabled state.
class ccReports : public QWidget {
    Q_OBJECT
public:
    explicit ccReports(QWidget* parent = nullptr);
    ~ccReports() override;

    // --- State ---
    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    bool colWidthsChanged = false;
    // The Lists.ID of the shown report: 0 nothing shown since the page opened, -1 the selection
    // was emptied.
    qint64 reportIndex = 0;
    QString WebExt = QStringLiteral(".html");
    // The report editor's entry (report ID or -1 for a new report, field row or -1). While the
    // window gives none, the commands that open the editor are disabled.
    std::function<void(qint64 reportID, int fieldRow)> EditReport;

    // --- Controls ---
    Listbox* lbReportsList = nullptr;
    Listbox* lbFields = nullptr;
    QPushButton* bSaveAs = nullptr;
    SmartSplitter* ssReportsHorz = nullptr;
    SmartSplitter* ssReportsVert = nullptr;
    QLabel* stReportName = nullptr;
    DBpopupClass* dbmenu = nullptr;
    AutoButton* cRemoveReport = nullptr;
    AutoButton* cAddReport = nullptr;
    ReportListboxClass* lbReport = nullptr;
    QToolButton* bbReportActions = nullptr;
    VQPrintTextArea* efReport = nullptr;
    QPushButton* bCreateWebReport = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bPreview = nullptr;
    QPushButton* bStyles = nullptr;
    QPushButton* bPrintAll = nullptr;

    // --- The page ---
    void Initialize(MainWindowServices& window);
    // Writes the splitter positions; the window's save calls it before writing the file.
    void SaveReportPrefs();
    void LoadReportList();
    // LoadReportList, then the row that was selected chosen again while the list still has it.
    void ReloadReportList();
    // Puts the report editor behind the page's commands that open it (Add Report, Edit Report,
    // editing from the fields list) and enables them.
    void AttachEditor(std::function<void(qint64 reportID, int fieldRow)> editReport);
    // Shows report reportIndex in its place (view or text area) with its fields.
    void LoadReport();

    // --- The sub-report chooser and the shown report ---
    void LoadPopupMenu(const QString& linkPrefix, const QString& typeText);
    // The chooser's entries (ID, text) of players (1) or games (2); none for other types.
    std::unique_ptr<RecordSet> GetPopupMenuRecordSet(qint64 type);
    qint64 GetReportType() const;
    QString GetReportName() const;
    bool ReportIsSelected(int row) const;
    bool ReportHasSubReports() const;

    // --- Report list commands ---
    void DuplicateReport();
    void DeleteReport();
    void Fields_CheckAll();
    void Fields_UncheckAll();
    void Fields_ToggleSelected();

    // --- Report definition text and default reports ---
    void ImportReport(const QString& text, const QString& selection);
    void ImportReportsDialog();
    void ExportReportsDialog();
    QString SuggestedFileName(const QString& extension) const;
    void RestoreDefaultReports();
    void AddDefaultReports();
    void RestoreSupportFiles();
    void ModifyStylesAction(const QString& name);

    // --- Web pages of reports ---
    // The web page of the shown report, at the chooser's entry: the file's template filled
    // with the report, the reports grouped under it, the menus, the date, the time, the title,
    // the sort script and the style sheet; the same page the set writes for it. The type is the
    // shown report's, as GetReportType gives it.
    QString CreateWebReport(qint64 reportType);
    // The grouped reports' part of that page, each under its name.
    QString CreateNextWebReport();
    // Writes the page of every report with a page and of every player or game of its chooser
    // into the folder (the user chooses one when none is given), made from the reports' rows:
    // the page shows what it showed all along. True when the whole set was written; the pages
    // that failed are named in one message at the end, a report whose query failed once.
    bool CreateAllWebReports(bool showInFinder, const QString& folder = QString());
    // What the pages of the set are made of as the page stands now, the shown report's columns
    // stored first as the user left them.
    WebSite CurrentWebSite();
    // Shows the shown report's page in the preview window.
    void PreviewReport();
    // The Preferences box "Show Files in the File Manager After Creating" as it stands.
    bool ShowFilesInFinder() const;

    // --- Column widths, export, printing ---
    void ChangeColumnWidthMode(bool all);
    void ChangeReportModes(const QString& mode, bool all);
    void AutoFitColumnWidths();
    void SaveReportAsAction();
    void PrintMenuAction();
    void PrintSelectedReports(bool allChecked);
    // The print job without the printer dialog, on a surface the caller made (what the
    // printer dialog's job runs; tests give a recording surface). False when nothing was drawn.
    bool PrintReportsOn(PrintSurface& g, const PrinterSetup& ps, bool allChecked);

    // --- Menu handlers, each named after its item; true: the command was handled ---
    bool ReportsAddReport();
    bool ReportsEditReport();
    bool ReportsDuplicateReport();
    bool ReportsDeleteReport();
    bool FieldsCheckAll();
    bool FieldsUncheckAll();
    bool FieldsToggleSelected();
    bool ReportsImport();
    bool ReportsExport();
    bool ReportsSaveAs();
    bool WebReportsCreateAll();
    bool WebReportsPreview();
    // The Styles... button's command.
    bool WebReportsModifyStyles();
    bool ReportsAutoFitColumnWidths();
    bool ChangeColumnWidthModeSelected();
    bool ChangeColumnWidthModeAll();
    bool ReportsAddDefaultReport();
    bool ReportsRestoreDefaultReports();
    bool ReportsRestoreTemplates();
    bool ReportsEditTemplates();
    bool FilePrint();
    // Page Setup: true when the user confirmed it (the set-up is then stored in the file).
    bool FilePageSetup();

    // The menu items the page enables and handles ("ReportsGotoReports" is the window's own,
    // enabled here).
    static const QStringList& MenuItems();
    // The enabled state of one of them for the current selection; false for any other name.
    bool MenuItemEnabled(const QString& item) const;
    // The same, given whether a report is selected and whether the editor is there.
    static bool MenuItemEnabled(const QString& item, bool selected, bool editorAvailable);
    // Runs the handler of an enabled item; false when the page does not handle it now.
    bool HandleMenuItem(const QString& item);

    // --- Events, also raised by the page's own code ---
    void Event_Resized();
    void lbReportsList_Change();
    void lbReportsList_CellAction(int row, int column);
    void lbReportsList_DropObject();
    bool lbReportsList_ConstructContextualMenu(QStringList& items);
    bool lbReportsList_ContextualMenuAction(const QString& item);
    QList<bool> lbReportsList_ContextualMenuEnabled(const QStringList& items) const;
    void lbReportsList_DoubleClick();
    void lbFields_CellAction(int row, int column);
    void lbFields_DropObject();
    void lbFields_DoubleClick();
    bool lbFields_ConstructContextualMenu(QStringList& items);
    bool lbFields_ContextualMenuAction(const QString& item);
    bool lbReport_MouseDown(int x, int y);
    bool lbReport_HeaderPressed(int column);
    bool lbReport_ConstructContextualMenu(QStringList& items);
    bool lbReport_ContextualMenuAction(const QString& item);
    void efReport_TextChange();
    void dbmenu_Change();
    // The action menu's rows; -1 when closed without a choice.
    static QStringList ReportActionsMenu();
    void bbReportActions_Action(int row);

    // The file name endings of the shown report's export.
    enum class ExportKind { MaxPreps, Text, Web, Unknown };
    static ExportKind ExportKindOf(const QString& fileName);

    // The report definition text's separators in a value make it unreadable.
    static bool HoldsDefinitionSeparator(const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The print text size and font of the file's settings, which the Preferences page stores
    // at every change of its boxes.
    QString PrintTextSize() const;
    QString PrintTextFont() const;
    // Sets the player (1) or game (2) chooser's filter to "<none>" and marks the file changed.
    void ClearChooserFilter(int type);
    // Shows or hides one of the controls the vertical bar moves, and tells the bar so.
    void SetShown(QWidget* control, bool shown);
    // Hides the page while code walks its reports and keeps those walks from marking the file
    // changed; the page is shown again at the end of the scope when it was shown before.
    class HiddenWhileWorking {
    public:
        explicit HiddenWhileWorking(ccReports& page) : page_(page), wasHidden_(page.isHidden())
        {
            ++page_.quiet_;
            page_.hide();
        }
        ~HiddenWhileWorking()
        {
            --page_.quiet_;
            if (!wasHidden_)
                page_.show();
        }
        HiddenWhileWorking(const HiddenWhileWorking&) = delete;
        HiddenWhileWorking& operator=(const HiddenWhileWorking&) = delete;

    private:
        ccReports& page_;
        bool wasHidden_;
    };
    // Writes the shown report's column widths back to it once the user has dragged one.
    void StoreColumnWidths();
    void LoadReportFields(qint64 listID);
    void LoadTextAreaReport();
    void UpdateCell(Listbox& list, int row);
    void SelectReportRow(int row);
    QString WidthsMode() const;
    QString DefaultReportsText() const;
    QString StyleSheetText() const;
    bool ReportsHaveSeparators(const QStringList& ids, QString& reportName);
    bool WriteExportFile(const QString& path, const QByteArray& bytes);
    void RevealAndRemember(const QString& path);
    bool EditorAvailable() const { return static_cast<bool>(EditReport); }

    // Printing.
    struct PrintJob;
    void PreparePrinting();
    void PrintReport(PrintJob& job, bool allSubReports);
    // Prints the shown text report on a sheet of its own; false when there is nothing to print on.
    bool PrintTextReport(PrintJob& job, const QString& name, bool showDate);
    void PrintNextReport(PrintJob& job);
    bool PrintShownReport(PrintJob& job, bool newSheet, bool restart, const QString& title,
                          bool showDate);
    bool PrintWholeJob(PrintJob& job, bool allChecked);

    int quiet_ = 0;            // code walks the selection or the chooser: no changed mark
    bool loadingText_ = false; // the text area is being filled from the report
};
