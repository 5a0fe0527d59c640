#pragma once

#include "import/WizardTexts.h"

#include <QDialog>
#include <QStringList>

class Database;
class Listbox;
class MainWindowServices;
class QLabel;
class QPushButton;
class QStackedWidget;
class ccImport;

// The import wizard: the players, games and statistics of another team file (3.x) or of an
// older team file (2.x), each on an import page of its own where the user maps its columns;
// Import on the last page brings all three into the main window's team, optionally after
// erasing its players, games and statistics, as one unit of work.
//
// The import command builds it and lets one of the two readers fill it. It is modal, is not
// waited for, and deletes itself when closed.
class wImportWizard : public QDialog {
    Q_OBJECT
public:
    wImportWizard(MainWindowServices& window, bool eraseContents);
    ~wImportWizard() override;

    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    // The wizard texts: players, games, statistics.
    QStringList source{QString(), QString(), QString()};
    bool EraseFileContents = false;

    QLabel* stTitle = nullptr;
    QStackedWidget* ppPage = nullptr;
    // The old file's games list, read by the 2.x reader; never shown.
    Listbox* lbGames = nullptr;
    ccImport* cclImpPlayers = nullptr;
    ccImport* cclImpGames = nullptr;
    ccImport* cclImpStats = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bPrev = nullptr;
    QPushButton* bNext = nullptr;

    // The readers: true when the three pages hold the file's data. Their messages are shown
    // here; false without one means the file holds no data of that version.
    bool ImportFileData(const QString& file);
    bool Import3File(const QString& file);

    void ppPage_Change();
    void bNext_Action();
    void bPrev_Action();
    void bClose_Action();
    // Imports the three pages; true when all went in (the wizard then closes).
    bool Import();

private:
    bool Fill(const WizardTexts::ReadResult& read);
    QList<ccImport*> Pages() const;
};
