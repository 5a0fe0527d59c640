#pragma once

#include "iphone/CompanionGrid.h"
#include "iphone/CompanionPlistLoader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

struct CompanionImportItem;
class Database;
class DatabaseListbox;
class Listbox;
class MainWindowServices;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QTextEdit;
class SmartSplitter;

// The iPhone page: saves the open team as the companion application's property list, loads one
// back into two lists (players and games, each row with its action and whether it matches a row
// of the team file), lets the user choose each row's action (add, update or ignore) and imports
// the chosen rows with their games' statistics, then reloads the data grids of the other pages.
//
// The page is placed on the main window and initialised with it once; the window's save calls
// SavePrefs, which keeps the splitter's position in the team file. The window's menus call the
// page's menu handlers (named after their items, each returning true when handled) and ask
// MenuItemEnabled for their enabled state.
class ccImportiPhone : public QWidget {
    Q_OBJECT
public:
    explicit ccImportiPhone(QWidget* parent = nullptr);
    ~ccImportiPhone() override;

    // --- State ---
    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    // Shows a page of the window (Import iPhone File shows this page first); empty where the
    // window has no page panel.
    std::function<void(int page, bool reselect)> GoToPanel;

    // --- Controls ---
    QPushButton* bLoad = nullptr;
    QPushButton* bImport = nullptr;
    QFrame* Separator1 = nullptr;
    QPushButton* bSave = nullptr;
    QFrame* Separator2 = nullptr;
    QLabel* stStatus = nullptr;
    QTextEdit* taError = nullptr;
    // stText(0) "Players" and stText(1) "Games".
    QList<QLabel*> stText;
    QLabel* stActionP = nullptr;
    QComboBox* puActionP = nullptr;
    Listbox* lbPlayers = nullptr;
    SmartSplitter* ssiPhoneVert = nullptr;
    QLabel* stActionG = nullptr;
    QComboBox* puActionG = nullptr;
    Listbox* lbGames = nullptr;

    // --- The page ---
    // Loads one plist text into the two lists; true when it was read and both lists were filled.
    // A failure is shown on the status line or in a message box.
    bool ImportFromPlist(const QString& text);
    // Binds the page to the window and its team database and restores the splitter's position.
    void Initialize(MainWindowServices& window);
    // Writes the open team as a companion plist into the file (replaced only once the new text
    // is complete). False after a failure, which a message box has shown.
    bool SaveiPhonePlistFile(const QString& path);
    // Stores the splitter's position in the team database.
    void SavePrefs();

    // --- Menu handlers, each named after its item; true: the command was handled ---
    bool FileImportiPhoneFile();
    bool FileSaveiPhoneFile();
    // The menu items the page handles.
    static const QStringList& MenuItems();
    // Whether one of them is enabled now; false for any other name.
    bool MenuItemEnabled(const QString& item) const;
    // The same, given whether the page has opened on its window's file.
    static bool MenuItemEnabled(const QString& item, bool open);
    // Runs the handler of an enabled item; false when the page does not handle it now.
    bool HandleMenuItem(const QString& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void ConnectEvents();

    // --- Loading, saving and importing ---
    void LoadiPhonePlistFile();
    void SaveiPhoneDialog();
    // The action menu of a row's Action cell; true when the click was handled.
    bool ListCellClickAction(Listbox& list, int row, int column);
    // Reloads the other pages' grids that show the table.
    void UpdateImportedTable(const QString& table);
    void DoTheImport();
    // Shows a load's rows and its failure text; true when it loaded.
    bool ShowLoad(const CompanionPlistLoader::Result& result);
    // Fills a list with the loader's rows, replacing what it held.
    static void ShowRows(Listbox& list, const QList<CompanionRow>& rows);
    // The loaded records with the actions and Match? values of their rows.
    static QList<CompanionImportItem> ImportItems(const QList<XMLDictionary>& records,
                                                  const Listbox& list);
    void EnableImportByRows();

    // --- Events ---
    void bLoad_Action();
    void bImport_Action();
    void bSave_Action();
    static bool List_CellBackgroundPaint(QPainter& g, int row, int column);
    static bool List_SortColumn(Listbox& list, int column);
    static void List_Change(Listbox& list, QLabel& label, QComboBox& popup);
    static void PopupAction_Change(QComboBox& popup, Listbox& list);
    void ssiPhoneVert_Open();

    CompanionPlistLoader loader_;
};
