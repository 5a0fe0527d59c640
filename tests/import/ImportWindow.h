#pragma once

#include "support/FakeMainWindow.h"

#include <QString>

class DatabaseListbox;
class ccImport;
class wImportWizard;

namespace ImportTestSupport {

// A main window over an empty baseball team with the grids an import refreshes: the roster
// grid (cclRoster.lbRoster: ID, First, Last, Jersey), the games grid (cclGames.lbGames: ID,
// GameNo, Opponent) and both stats grids (every Stats row: ID, PlayerID, GameID, Single).
class ImportWindow : public FakeMainWindow {
public:
    ImportWindow();

    // The import page of page 5, initialised with the window.
    ccImport* AddImportPage();
    // The cells of a grid, each row joined by "|".
    static QStringList Cells(const DatabaseListbox& grid);
    // File > Import Quorvant File... with the 2.x or the 3.x version chosen, no erase, and the
    // open dialog answered with the file; what the wizard shows is left as it is.
    void RunImportCommand(bool oldFile, const QString& file);
    // The import wizard shown on the window, if any.
    wImportWizard* OpenWizard() const;

    DatabaseListbox* roster = nullptr; // children of window
    DatabaseListbox* games = nullptr;
};

// A fixture file of tests/fixtures/import.
QString Fixture(const QString& name);

} // namespace ImportTestSupport
