#pragma once

#include <QStringList>
#include <QWidget>

class AutoButton;
class Database;
class DatabaseListbox;
class MainWindowServices;
class QLabel;
class SmartSplitter;
class placardButton;

// The stats page on page 1 of the main window, right of the games page: the Stats rows of the
// selected game in two grids (lists 3 and 4) under their headings, divided by a splitter, each
// with a button for its columns, and the column-set button. The sport object sets the grids and
// headings up before the page opens. It answers the stats items of the Games menu.
class ccStats : public QWidget {
    Q_OBJECT
public:
    explicit ccStats(QWidget* parent = nullptr);

    // Keeps the window and its team database for the page's whole life, binds both grids to
    // no game yet and restores the splitter and the selected column set.
    void Initialize(MainWindowServices& window);
    // Stores the page's settings in the team database before a save.
    void SavePrefs();

    // --- Column sets ---
    // Steps both grids to the next (true) or previous set, wrapping around.
    void GoToSet(bool forward);
    void GoToPreviousSet() { GoToSet(false); }
    // The set menu of the set button; true (the press is kept).
    bool cSetButton_MouseDown(int x, int y);
    // The warning that dragged rows keep no order while the order field is hidden.
    void DisplayOrderWarning();

    // --- Games menu: the stats items ---
    static const QStringList& MenuItems();
    bool MenuAction(const QString& item);
    bool MenuItemEnabled(const QString& item) const;
    bool GamesEditStats1();
    bool GamesEditStats2();
    bool GamesNextSet();
    bool GamesPreviousSet();

    // --- Controls, by their design names ---
    QLabel* stStatHeading1 = nullptr;
    QLabel* stStatHeading2 = nullptr;
    SmartSplitter* SplitterStats = nullptr;
    placardButton* cSetButton = nullptr;
    AutoButton* bAddBatStats = nullptr;
    AutoButton* bAddPitchStats = nullptr;
    DatabaseListbox* lbStats1 = nullptr;
    DatabaseListbox* lbStats2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openControls();
    void SplitterStats_Open();
    void cSetButton_Open();
    void lbStats_Open(DatabaseListbox* grid);
    void lbStats_DropObject(DatabaseListbox* grid);
    // True refuses a drag: the rows are not shown in the order column's order.
    bool lbStats_DragReorderRows(DatabaseListbox* grid);
    void setUpGrid(DatabaseListbox* grid);

    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    bool opened_ = false;
};
