#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class AutoButton;
class Database;
class DatabaseListbox;
class MainWindowServices;
class QLabel;
class QLineEdit;
class RecordSet;

// The roster page on page 0 of the main window: the team's players in one grid bound to the
// Players table through list 1, the team's and league's names above it, and the buttons that
// add and remove players and edit the grid's columns. It answers the Players menu.
class ccRoster : public QWidget {
    Q_OBJECT
public:
    explicit ccRoster(QWidget* parent = nullptr);

    // Binds the page to its window and fills the grid and both name fields; once, while the
    // window opens.
    void Initialize(MainWindowServices& window);
    // Before a save: ends cell editing, stores the grid's widths and both names.
    void SaveRosterPrefs();

    // A new player with placeholder names, its third cell opened for typing.
    void AddPlayer();
    // Asks, then removes the selected players with their stats rows.
    void RemovePlayerAction();
    // The Players rows of the selected players, in table order; none when the query fails.
    std::unique_ptr<RecordSet> SelectedRecordSet();

    // --- Players menu ---
    // The items the page answers, in menu order.
    static const QStringList& MenuItems();
    // Runs the item's command; false when the item is not the page's.
    bool MenuAction(const QString& item);
    // Whether the page's item is enabled now (false for an item not the page's).
    bool MenuItemEnabled(const QString& item) const;
    // The same, given whether a player is selected.
    static bool MenuItemEnabled(const QString& item, bool selected);
    bool PlayersNewPlayer();
    bool PlayersImportPlayers();
    bool PlayersRemovePlayer();
    bool PlayersModifyRosterFields();

    // --- Controls, by their design names ---
    QList<QLabel*> StaticText1; // "Team Name:", "Team Roster", "League Name:"
    QLineEdit* efLeagueName = nullptr;
    DatabaseListbox* lbRoster = nullptr;
    AutoButton* cAddPlayer = nullptr;
    AutoButton* cRemovePlayer = nullptr;
    QLineEdit* efTeamName = nullptr;
    AutoButton* bEditCols = nullptr;

private:
    void lbRoster_Open();
    void lbRoster_Change();
    void nameChanged();
    // Removes one player with its stats rows inside the caller's unit; false on a failure.
    bool RemovePlayer(int row);

    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    bool opened_ = false;
};
