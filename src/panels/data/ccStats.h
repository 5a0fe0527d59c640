#pragma once

#include <QWidget>

class Database;
class DatabaseListbox;
class MainWindowServices;
class QLabel;

// The stats page on page 1 of the main window, right of the games page: the stats rows of the
// selected game in two grids (lists 3 and 4) under their headings. The sport object sets the
// grids and headings up before the page opens.
class ccStats : public QWidget {
    Q_OBJECT
public:
    explicit ccStats(QWidget* parent = nullptr);

    // Keeps the window and its team database for the page's whole life.
    void Initialize(MainWindowServices& window);
    // Stores the page's settings in the team database before a save.
    void SavePrefs();

    QLabel* stStatHeading1 = nullptr;
    QLabel* stStatHeading2 = nullptr;
    DatabaseListbox* lbStats1 = nullptr;
    DatabaseListbox* lbStats2 = nullptr;

private:
    MainWindowServices* w_ = nullptr;
    Database* db_ = nullptr;
};
