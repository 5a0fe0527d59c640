#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class AutoButton;
class Database;
class DatabaseField;
class DatabaseListbox;
class MainWindowServices;
class QLabel;
class QPushButton;

// The games page on page 1 of the main window, left of the stats page: the team's games in one
// grid bound to the Games table through list 2. The selected game is the current game, whose
// Stats rows the stats grids show. It owns the game commands of the Games menu: adding,
// editing, removing, duplicating and renumbering games and adding players to games.
class ccGames : public QWidget {
    Q_OBJECT
public:
    explicit ccGames(QWidget* parent = nullptr);

    // Binds the page to its window and fills the grid; once, while the window opens.
    void Initialize(MainWindowServices& window);
    // Before a save: ends cell editing and stores the grid's widths.
    void SaveGamePrefs();

    // --- Game operations ---
    // A new game, numbered one above the highest game number, with placeholders or a copy of
    // the selected one, and a Stats row for every player; selected afterwards, and opened in
    // the game sheet when the file asks for it. Cancel there takes the game back.
    void AddGame();
    // Opens the game sheet on the selected game of the grid; true when it was confirmed.
    bool EditGame_Action(DatabaseListbox& lb);
    // Asks, then removes the selected games with their Stats rows.
    void RemoveGameAction();
    // A copy of the selected game with all its Stats rows.
    void DuplicateGame();
    // GameNo 1, 2, 3, ... in the order the grid shows the games.
    void RenumberGamesAction();
    // Links the players selected on the roster to the selected games.
    void AddPlayersToGames();
    // Inserts the Stats rows of a new game inside the caller's unit; false when a row could
    // not be made (the user has been told and the unit rolled back).
    bool AddPlayerStatsForGame(qint64 gameID);
    // The starting values of a new Stats row by column type.
    QList<DatabaseField> AutoInitStats(QList<DatabaseField> record);

    // --- Games menu: the game items ---
    static const QStringList& MenuItems();
    bool MenuAction(const QString& item);
    bool MenuItemEnabled(const QString& item) const;
    bool GamesAddGame();
    bool GamesEditGame();
    bool GamesRemoveGame();
    bool GamesDuplicateGame();
    bool GamesRenumberGames();
    bool GamesModifyGameFields();
    bool GamesAddPlayerstoSelectedGames();

    // --- Controls, by their design names ---
    QLabel* StaticText1 = nullptr;
    DatabaseListbox* lbGames = nullptr;
    AutoButton* cAddGame = nullptr;
    AutoButton* cRemoveGame = nullptr;
    QPushButton* bEditGame = nullptr;
    AutoButton* bEditCols = nullptr;

private:
    void lbGames_Open();
    void lbGames_Change();
    // Selects the game's row after a reload; -1 when it is not shown.
    void selectGame(qint64 id);
    // Deletes a game's Stats rows and the game inside the caller's unit; false when a statement
    // failed (shown, and the unit rolled back).
    bool deleteGame(qint64 id);
    // Deletes a game just added with its Stats rows; the file's saved state and the selected
    // game become what they were before.
    void removeNewGame(qint64 id, bool wasSaved, qint64 selectedID);
    QList<DatabaseListbox*> statsGrids() const;

    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    bool opened_ = false;
};
