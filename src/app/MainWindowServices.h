#pragma once

#include <QString>

class Database;
class DatabaseListbox;
class QLabel;
class QWidget;
class SportInterface;

// What the code built below the main window needs of it: the window itself, its in-memory team
// database, its saved state, the sport object and the stats page's two grids and their
// headings. The main window implements it; tests use a small fake.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The window, as the parent of sheets and dialogs.
    virtual QWidget* Window() = 0;
    // The window's in-memory team database ("quorvantDB"); for a new file a database not yet
    // connected, which the sport object connects.
    virtual Database& TeamDatabase() = 0;
    // False marks the team file as changed.
    virtual void SetSaved(bool saved) = 0;
    virtual bool IsSaved() const = 0;
    // The team file's path ("theFile"); empty while the file is untitled.
    virtual QString TheFile() const = 0;
    // The file's sport object; null until the window has built it.
    virtual SportInterface* Sport() = 0;

    // The stats page's two grids (lists 3 and 4) and the labels above them; null where the
    // window has no stats page.
    virtual DatabaseListbox* StatsGrid1() = 0;
    virtual DatabaseListbox* StatsGrid2() = 0;
    virtual QLabel* StatHeading1() = 0;
    virtual QLabel* StatHeading2() = 0;

    // --- What the pages ask of the window ---
    // Asks "Are you sure you want to delete the selected " + what + "?" ("Delete", "Cancel") as
    // a sheet on the window; true for Delete.
    virtual bool ConfirmDelete(const QString& what);
};
