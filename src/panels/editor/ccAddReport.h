#pragma once

#include "reports/model/ListClass.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class AutoButton;
class QAction;
class Database;
class FormulaField2;
class Listbox;
class MainWindowServices;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class RecordSet;
class SmartSplitter;
class numbersLetters;

// The report editor page: one report is opened into memory, its name, type, totals, grouping,
// add-on clauses and fields are changed, each field's formula is built with the operator
// buttons, the column pickers and the favourites and tested against the team database, and
// the report is written back only when it is saved.
//
// The window places the page, fills `parts` and calls Initialize once. While a report is open
// (EditReport to CleanUp) the window's toolbar carries the editor's two items; the window
// dispatches their clicks to SaveReportAndReturn ("editReportSave") and CleanUp
// ("editReportCancel") and asks CommandEnabled for their state.
class ccAddReport : public QWidget {
    Q_OBJECT
public:
    explicit ccAddReport(QWidget* parent = nullptr);
    ~ccAddReport() override;

    // What the page needs of the rest of the window; a part that is not given is passed over.
    struct WindowParts {
        QToolBar* toolbar = nullptr; // the window's toolbar
        std::function<void(int page, bool reselect)> goToPanel;
        // The reports page reloads its list, its selected report chosen again.
        std::function<void()> reloadReportList;
        // The find page's FindText (text, search table). Without it the Find item of the text
        // fields' menu is disabled.
        std::function<void(const QString& text, int table)> findText;
    };
    WindowParts parts;

    // --- State ---
    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    std::unique_ptr<ListClass> report; // the report being edited; none outside editing
    ListClass::FieldRef field;         // the field the field inputs show and edit
    int currentSelection = -1;         // the chooser's row last chosen through it
    bool loading = false;              // the page's own code is filling controls
    QList<bool> toolbarItemState;      // the toolbar items' enabled states before editing

    // --- Controls: the left column ---
    QLineEdit* efReportName = nullptr;
    QComboBox* pmEditReports = nullptr;
    AutoButton* cSave = nullptr;
    AutoButton* cCancel = nullptr;
    QComboBox* puReportType = nullptr;
    QCheckBox* cbTotals = nullptr;
    QCheckBox* cbGroupWithNext = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* stAddon = nullptr;
    QPlainTextEdit* efSqlAddons = nullptr;
    SmartSplitter* ssAddReport2 = nullptr;
    Listbox* lbReportFields = nullptr;
    AutoButton* cAddField = nullptr;
    AutoButton* cRemoveField = nullptr;
    SmartSplitter* ssEditReportVert = nullptr;
    // --- The field attributes ---
    QGroupBox* gbFields = nullptr;
    numbersLetters* efFieldName = nullptr;
    QComboBox* cbFormat = nullptr;
    QComboBox* pmAlign = nullptr;
    QComboBox* cbColWidth = nullptr;
    FormulaField2* efFormula = nullptr;
    QPushButton* bTest = nullptr;
    QPushButton* bClear = nullptr;
    QLabel* fieldStatus = nullptr;
    // --- The lists below them ---
    Listbox* lbFavorites = nullptr;
    Listbox* lbPlayers = nullptr;
    Listbox* lbGames = nullptr;
    Listbox* lbStats = nullptr;
    QLabel* reportStatus = nullptr;
    // The control sets, by index (absent indexes are null).
    QLabel* StaticText1(int index) const;
    QLabel* stListLabel(int index) const;
    QPushButton* bResult(int index) const;

    // --- Entering and leaving the editor ---
    void Initialize(MainWindowServices& window);
    // Opens the report of that Lists.ID (-1: a new report) and selects field row fieldRow
    // (-1: none). While another report holds unsaved changes, the user is asked first.
    void EditReport(qint64 listID, int fieldRow);
    void SaveReportAndReturn();
    // Leaves the editor for the reports page. Unsaved changes are dropped: "Go Back".
    void CleanUp();
    bool Editing() const { return editing_; }
    // The enabled state of the editor's toolbar commands, "editReportSave" and
    // "editReportCancel": on while a report is open.
    bool CommandEnabled(const QString& itemName) const;

    // --- Loading a report ---
    void PopulateReportsPopup();
    void SelectReportsPopup(qint64 listID);
    void EditReportComplete(qint64 listID);
    void SetupNewReport();
    void populateFromTable(Listbox& list, const QString& table);
    void populateFieldInputs();
    void ManageToolbar(bool editing);

    // --- Editing state ---
    // False: the report has unsaved changes (Save and Cancel on); ignored while loading.
    void SetSaveTo(bool saved);
    bool HasUnsavedChanges() const;
    void EnableFields(bool enabled);

    // --- Fields ---
    void AddField();
    void DeleteField();
    void UpdateFieldOrders();
    void FillFavoritesList(const QString& favouritesText);
    QString FavoritesToString() const;
    // The field a row of the field list names through its Idx cell; none for a bad cell.
    ListClass::FieldRef FieldOfRow(int row) const;

    // --- Testing and saving ---
    // Empty when the report may be saved, else the reason.
    QString ReportIsValid();
    // Validates and stores the report: the stored report is replaced as one unit of work, so
    // a failure leaves it as it was. False, with the reason in reportStatus, when not stored.
    bool SaveReport(bool keepPopupSelection);
    static QString TextAreaDefaultBody();
    static QString LinkDefaultBody();

    // --- Keys, menus, layout ---
    // A key pressed in the page or the name field with Ctrl held: Ctrl+Up and Ctrl+Down step to
    // the report above or below. True: the key is taken.
    bool CommandKeyIsPressed(Qt::KeyboardModifiers modifiers, int key);
    // The edit-and-Find menu of the page's text fields.
    void FindContextMenuBuild(QStringList& menuBase, const QString& selectedText) const;
    void FindContextMenuAction(const QString& chosenItem);
    // Shows that menu for one of the text fields and does what is chosen.
    void ShowTextFieldMenu(QWidget* input);
    void DisableAutocorrect(QPlainTextEdit* targetArea);
    void ResizeListboxes();

    // --- Handlers, named after their control and event ---
    void pmEditReports_Change();
    void efReportName_TextChange();
    void puReportType_Change();
    void cbTotals_Action();
    void cbGroupWithNext_Action();
    void efSqlAddons_TextChange();
    void lbReportFields_Change();
    void lbReportFields_CellAction(int row, int column);
    void lbReportFields_DropObject(const QStringList& files);
    void cSave_Action();
    void cCancel_Action();
    void efFieldName_TextChange();
    void cbFormat_TextChanged();
    void pmAlign_Change();
    void cbColWidth_TextChanged();
    // The width filter: true refuses the typed key.
    static bool cbColWidth_KeyDown(QChar key, int selStart);
    void efFormula_TextChange();
    void bResult_Action(int index);
    void bClear_Action();
    void bTest_Action();
    bool lbFavorites_CellClick(int row, int column);
    void ssAddReport2_Open();
    void ssEditReportVert_Open();
    void Event_Resized();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Applied { Format, Alignment, Width };

    void buildLeftColumn();
    void buildFieldAttributes();
    void buildLists();
    void connectHandlers();
    void applyToSelectedRows(Applied what);
    bool pickerClick(Listbox& list, const QString& prefix, int row);
    void setReportType(qint64 type);
    void replaceSmartQuotes(QPlainTextEdit* area);
    // Asks, when the report has unsaved changes, whether to save them, and saves them. False:
    // stay with the report (the user cancelled or the save failed).
    bool saveBeforeLeaving();
    // The chooser shows the loaded report's row again.
    void reselectLoadedReport();
    void renumberFieldRows(const QList<ListClass::FieldRef>& rowFields);
    QList<ListClass::FieldRef> rowFields() const;
    void appendPopupRow(const QString& text, qint64 id);
    // A new field's format follows its formula until the user chooses one: the number format
    // for a formula that gives numbers, none for one that gives text.
    void followColumnKind();
    bool formulaGivesNumbers(const QString& expression, bool& known) const;

    QList<QLabel*> staticText1_;
    QList<QLabel*> stListLabel_;
    QList<QPushButton*> bResult_;
    QList<QAction*> editorItems_; // the editor's items on the toolbar while editing
    bool editing_ = false;
    bool quietFieldList_ = false;
    bool replacingQuotes_ = false;
    bool settingFormat_ = false;                // the page itself sets the format box
    QList<ListClass::FieldRef> startingFormat_; // new fields whose format nobody chose yet
};
