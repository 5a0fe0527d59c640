#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "grids/DatabaseListbox.h"
#include "import/ImportCommand.h"
#include "import/ImportTestSupport.h"
#include "import/ImportWindow.h"
#include "import/VQCrypt.h"
#include "import/ccImport.h"
#include "import/wImportWizard.h"
#include "import/wTakeAction.h"
#include "platform/Listbox.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ImportTestSupport::ImportWindow;
using ImportTestSupport::Rows;

ScriptedUIServices& UI()
{
    return ScriptedUIServices::Current();
}

// Lets a closed wizard go.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another team's file as the program writes it: players 1 to 3, games 1 and 2 and a stats row
// for each player and game.
QString writeOtherTeam(const QTemporaryDir& dir)
{
    auto other = TeamDatabase::CreateBaseballWithRows();
    other->SQLExecute("UPDATE Players SET Jersey = '00' WHERE ID = 1");
    const QString path = dir.filePath("other.qrv");
    EXPECT_TRUE(DatabaseGlobals::CopyToDisk(*other, path, true));
    return path;
}

// The three 2.x forms of the fixture's body: plain, in a container, enciphered in one.
QList<std::pair<const char*, QString>> oldFiles(const QTemporaryDir& dir)
{
    using namespace ImportTestSupport;
    const QByteArray body = FixtureBody();
    const QByteArray key = VQCrypt::GenerateKey(VQCrypt::DefaultKeyMaterial());
    return {
        {"plain", WriteFile(dir, "plain", body)},
        {"flag 0", WriteFile(dir, "flag0", Container("Baseball Quorvant", 1, 2, 0, body))},
        {"flag 128", WriteFile(dir, "flag128",
                               Container("Baseball Quorvant", 1, 2, 128, Encipher(body, key)))}};
}

struct WizardTest : ::testing::Test {
    void SetUp() override
    {
        UI().clear();
        w.window->show();
    }
    void TearDown() override
    {
        if (wizard)
            wizard->close();
        settle();
    }
    wImportWizard& Open(bool erase)
    {
        wizard = new wImportWizard(w, erase);
        return *wizard;
    }
    // Next to the last page and Import there.
    void ImportAll()
    {
        while (wizard && wizard->bNext->text() != QLatin1String("Import"))
            wizard->bNext->click();
        ASSERT_TRUE(wizard);
        wizard->bNext->click();
        settle();
    }
    void AddPlayers(int count)
    {
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(w.db.SQLExecute("INSERT INTO Players (ID, Last) VALUES (?, ?)",
                                        {i, QStringLiteral("P%1").arg(i)}));
    }

    ImportWindow w;
    QPointer<wImportWizard> wizard;
    QTemporaryDir dir;
};

TEST_F(WizardTest, PagesAndButtons)
{
    wImportWizard& wiz = Open(false);
    EXPECT_TRUE(wiz.isVisible());
    EXPECT_TRUE(wiz.isModal());
    EXPECT_EQ(wiz.windowTitle(), "Import Wizard");
    EXPECT_EQ(wiz.ppPage->currentIndex(), 1);
    EXPECT_EQ(wiz.stTitle->text(), "Player Data");
    EXPECT_FALSE(wiz.bPrev->isEnabled());
    EXPECT_EQ(wiz.bNext->text(), "Next");
    for (ccImport* p : {wiz.cclImpPlayers, wiz.cclImpGames, wiz.cclImpStats}) {
        EXPECT_EQ(p->lbImport->geometry(), QRect(20, 14, 548, 362));
        EXPECT_TRUE(p->bImport->isHidden());
        EXPECT_EQ(p->TableName(), "Players"); // each page starts on Players; a reader sets it
    }

    wiz.bNext->click();
    EXPECT_EQ(wiz.stTitle->text(), "Game Data");
    EXPECT_TRUE(wiz.bPrev->isEnabled());
    wiz.bNext->click();
    EXPECT_EQ(wiz.stTitle->text(), "Statistics Data");
    EXPECT_EQ(wiz.bNext->text(), "Import");
    wiz.bPrev->click();
    EXPECT_EQ(wiz.bNext->text(), "Next");
    EXPECT_TRUE(wiz.bPrev->isEnabled());
    wiz.bPrev->click();
    EXPECT_FALSE(wiz.bPrev->isEnabled());
}

TEST_F(WizardTest, TeamFileImportsWithNewIdsAndTheGridsShowIt)
{
    AddPlayers(7);
    ASSERT_TRUE(Open(false).Import3File(writeOtherTeam(dir)));
    EXPECT_EQ(wizard->cclImpPlayers->TableName(), "Players");
    EXPECT_EQ(wizard->cclImpGames->TableName(), "Games");
    EXPECT_EQ(wizard->cclImpStats->TableName(), "Stats");
    EXPECT_TRUE(wizard->cclImpPlayers->Targets().contains("ID"));
    EXPECT_FALSE(wizard->cclImpStats->Targets().contains("ID"));
    EXPECT_TRUE(Rows(w.db, "SELECT * FROM Games").isEmpty()); // nothing before Import

    ImportAll();
    EXPECT_TRUE(wizard.isNull()); // closed on success
    EXPECT_EQ(Rows(w.db, "SELECT ID, First, Jersey FROM Players WHERE ID > 7 ORDER BY ID"),
              (QList<QStringList>{{"8", "Ann", "00"}, {"9", "Bob", "12"}, {"10", "Cal", "3"}}));
    EXPECT_EQ(Rows(w.db, "SELECT COUNT(*) FROM Stats WHERE PlayerID BETWEEN 8 AND 10 AND GameID "
                         "IN (1, 2)"),
              (QList<QStringList>{{"6"}}));
    EXPECT_EQ(Rows(w.db, "SELECT COUNT(*) FROM Stats"), (QList<QStringList>{{"6"}}));
    EXPECT_EQ(w.roster->ListCount(), 10);
    EXPECT_EQ(w.games->ListCount(), 2);
    EXPECT_EQ(w.grid1->ListCount(), 6);
    EXPECT_FALSE(w.saved);
    EXPECT_TRUE(UI().messages().isEmpty()) << UI().messages().join("; ").toStdString();
}

TEST_F(WizardTest, ValuesOfAnotherTeamThatDoNotFitComeInEmptyAndAreListed)
{
    // What another program may have left in a team file: no number, no date, a fraction and an
    // endless number in counts.
    auto other = TeamDatabase::CreateBaseballWithRows();
    for (const char* sql :
         {"UPDATE Games SET GameNo = 'abc', GameDate = '31/02/2026' WHERE ID = 1",
          "UPDATE Games SET GameDate = 'TBA' WHERE ID = 2",
          "UPDATE Stats SET Single = 2.5, Walks = 1e999 WHERE PlayerID = 1 AND GameID = 1",
          "UPDATE Players SET Active = 'yes' WHERE ID = 2"})
        ASSERT_TRUE(other->SQLExecute(sql)) << sql;
    const QString path = dir.filePath("other.qrv");
    ASSERT_TRUE(DatabaseGlobals::CopyToDisk(*other, path, true));

    ASSERT_TRUE(Open(false).Import3File(path));
    ImportAll();
    EXPECT_TRUE(wizard.isNull());
    // Every player and game arrived, each value of its column's kind.
    EXPECT_EQ(Rows(w.db, "SELECT First, Active, typeof(Active) FROM Players ORDER BY ID"),
              (QList<QStringList>{
                  {"Ann", "1", "integer"}, {"Bob", "1", "integer"}, {"Cal", "1", "integer"}}));
    EXPECT_EQ(Rows(w.db, "SELECT GameNo, typeof(GameNo), GameDate, typeof(GameDate), Opponent "
                         "FROM Games ORDER BY ID"),
              (QList<QStringList>{{"", "null", "", "null", "Hawks"},
                                  {"2", "integer", "", "null", "Owls"}}));
    EXPECT_EQ(Rows(w.db, "SELECT Single, Walks, typeof(Walks) FROM Stats WHERE PlayerID = 1 AND "
                         "GameID = 1"),
              (QList<QStringList>{{"0", "0", "integer"}}));
    EXPECT_EQ(Rows(w.db, "SELECT count(*) FROM Stats"), (QList<QStringList>{{"6"}}));
    EXPECT_EQ(
        UI().messages(),
        QStringList{"The import is done. 6 values did not fit their columns and were imported as "
                    "the columns' empty values:\n\n"
                    "Player Bob Baker: Active 'yes' is not 0 or 1; imported as 1.\n"
                    "The game against Hawks: GameNo 'abc' is not a whole number; imported empty.\n"
                    "The game against Hawks: GameDate '31/02/2026' is not a date; imported "
                    "without a date.\n"
                    "Game 2: GameDate 'TBA' is not a date; imported without a date.\n"
                    "Statistics of Ann Adams in the game against Hawks: Single '2.5' is not a "
                    "whole number; imported as 0.\n"
                    "Statistics of Ann Adams in the game against Hawks: Walks 'inf' is not a "
                    "whole number; imported as 0."});
}

TEST_F(WizardTest, OldFilesPlainAndInBothContainersImportTheSameTeam)
{
    QList<QList<QStringList>> first;
    for (const auto& [what, path] : oldFiles(dir)) {
        ImportWindow fresh;
        QPointer<wImportWizard> wiz = new wImportWizard(fresh, false);
        ASSERT_TRUE(wiz->ImportFileData(path)) << what;
        EXPECT_EQ(wiz->lbGames->ListCount(), 2) << what;
        EXPECT_TRUE(wiz->lbGames->isHidden() || !wiz->lbGames->isVisible());
        while (wiz->bNext->text() != QLatin1String("Import"))
            wiz->bNext->click();
        wiz->bNext->click();
        settle();
        EXPECT_TRUE(wiz.isNull()) << what;
        const QList<QList<QStringList>> team{
            Rows(fresh.db, "SELECT ID, First, Last, Jersey FROM Players ORDER BY ID"),
            Rows(fresh.db, "SELECT ID, Opponent, Result, Score FROM Games ORDER BY ID"),
            Rows(fresh.db, "SELECT PlayerID, GameID, Single, IP FROM Stats ORDER BY ID")};
        EXPECT_EQ(team[0].size(), 3) << what;
        EXPECT_EQ(team[1],
                  (QList<QStringList>{{"1", "Hawks", "W", "5-3"}, {"2", "Owls", "L", "2-7"}}))
            << what;
        EXPECT_EQ(team[2].size(), 4) << what;
        EXPECT_EQ(fresh.roster->ListCount(), 3) << what;
        if (first.isEmpty())
            first = team;
        EXPECT_EQ(team, first) << what;
    }
}

TEST_F(WizardTest, StatsPageWithoutMappingStopsAndLeavesTheTeamAsItWas)
{
    AddPlayers(2);
    const QString before = TeamDatabase::Dump(w.db);
    ASSERT_TRUE(Open(true).Import3File(writeOtherTeam(dir)));
    Listbox* stats = wizard->cclImpStats->lbImport;
    const QStringList mapped = wizard->cclImpStats->Targets();
    for (int r = 0; r < stats->ListCount(); ++r)
        stats->SetCell(r, 2, QString());

    ImportAll();
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(UI().messages(), QStringList{"Must select at least one field to import"});
    EXPECT_EQ(wizard->ppPage->currentIndex(), 3);
    // The erase and the players and games went back with the failing page.
    EXPECT_EQ(TeamDatabase::Dump(w.db), before);

    // Import again with the mapping back: the whole import runs once more.
    for (int r = 0; r < stats->ListCount(); ++r)
        stats->SetCell(r, 2, mapped[r]);
    wizard->bNext->click();
    settle();
    EXPECT_TRUE(wizard.isNull());
    EXPECT_EQ(Rows(w.db, "SELECT ID, Last FROM Players ORDER BY ID"),
              (QList<QStringList>{{"1", "Adams"}, {"2", "Baker"}, {"3", "Clark"}}));
    EXPECT_EQ(Rows(w.db, "SELECT COUNT(*) FROM Stats"), (QList<QStringList>{{"6"}}));
}

TEST_F(WizardTest, CloseBeforeImportChangesNothing)
{
    AddPlayers(3);
    const QString before = TeamDatabase::Dump(w.db);
    ASSERT_TRUE(Open(true).ImportFileData(oldFiles(dir)[0].second));
    wizard->bNext->click();
    wizard->bClose->click();
    settle();
    EXPECT_TRUE(wizard.isNull());
    EXPECT_EQ(TeamDatabase::Dump(w.db), before);
    EXPECT_TRUE(w.saved);
}

TEST_F(WizardTest, ReadersShowTheirMessages)
{
    using ImportTestSupport::WriteFile;
    struct Case {
        const char* what;
        QString path;
        bool old;
        QStringList messages;
    };
    const QList<Case> cases{
        {"2.x version 1.9",
         WriteFile(dir, "v19", "Quorvant Version\t1.9\rTeam Roster NElements\t0\r"),
         true,
         {}},
        {"2.x damaged record",
         WriteFile(dir, "damaged",
                   "Quorvant Version\t2.1\rTeam Roster NElements\t0\rTeam Roster(0) Games "
                   "NElements\t0\rTeam Roster(0) Games(0) Data\ttrue\r"),
         true,
         {"ERROR: Problem in ImportFileData function."}},
        {"2.x missing file",
         dir.filePath("none"),
         true,
         {"File does not exist", "ERROR: Problem in ImportFileData function."}},
        {"3.x not a team file", WriteFile(dir, "text.qrv", "just text"), false, {}},
    };
    for (const Case& c : cases) {
        UI().clear();
        QPointer<wImportWizard> wiz = new wImportWizard(w, false);
        const bool read = c.old ? wiz->ImportFileData(c.path) : wiz->Import3File(c.path);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(UI().messages(), c.messages) << c.what;
        wiz->close();
    }
    settle();
    EXPECT_TRUE(Rows(w.db, "SELECT * FROM Players").isEmpty());
}

// --- The import command ---

// Runs the command; answer works in the choice dialog while it is shown.
void RunCommand(ImportWindow& w, const std::function<void(wTakeAction&)>& answer)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* choice = w.window->findChild<wTakeAction*>();
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(choice->isVisible());
        EXPECT_EQ(choice->windowTitle(), "Quorvant");
        shown = true;
        answer(*choice);
        if (choice->isVisible())
            choice->bQuit->click();
    });
    ImportCommand::ImportFile(w);
    EXPECT_TRUE(shown);
}

wImportWizard* OpenWizard(ImportWindow& w)
{
    for (auto* wiz : w.window->findChildren<wImportWizard*>())
        if (wiz->isVisible())
            return wiz;
    return nullptr;
}

TEST_F(WizardTest, CommandChoicesThatEndBeforeTheFile)
{
    // Escape, whatever the dialog shows.
    RunCommand(w, [](wTakeAction& d) {
        d.rbOption[0]->setChecked(true);
        d.cbCheck->setChecked(true);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(UI().requests.isEmpty());

    // Return at once: a 3.x file without erasing; the open dialog is cancelled.
    RunCommand(w, [](wTakeAction& d) {
        EXPECT_FALSE(d.rbOption[0]->isChecked());
        EXPECT_TRUE(d.rbOption[1]->isChecked());
        EXPECT_FALSE(d.cbCheck->isChecked());
        d.rbOption[0]->setChecked(true);
        EXPECT_FALSE(d.rbOption[1]->isChecked());
        d.rbOption[1]->setChecked(true);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    ASSERT_EQ(UI().requests.size(), 1);
    EXPECT_EQ(UI().requests[0].kind, "Open");
    EXPECT_EQ(UI().requests[0].text, "Select a File to Open");
    EXPECT_EQ(UI().requests[0].explanation, QuorvantGlobals::DefaultDirectory());
    EXPECT_EQ(UI().requests[0].buttons, QStringList{"Quorvant File (*.qrv)"});

    // Erase chosen, and the question answered Cancel: no open dialog.
    UI().clear();
    UI().buttons.push_back(kButtonCancel);
    RunCommand(w, [](wTakeAction& d) {
        d.cbCheck->setChecked(true);
        d.bOK->click();
    });
    EXPECT_EQ(UI().messages(), QStringList{"This will erase the current data in the file. Are "
                                           "you sure you want to continue?"});
    EXPECT_EQ(UI().requests.size(), 1);
    EXPECT_EQ(w.setSavedCalls, 0);
    EXPECT_EQ(OpenWizard(w), nullptr);
}

TEST_F(WizardTest, CommandOpensTheFilledWizardOrSaysTheFileHoldsNoData)
{
    AddPlayers(2);
    // 2.x with erase confirmed: the wizard stays open, filled, and nothing is erased yet.
    UI().buttons.push_back(kButtonAction);
    UI().texts.push_back(oldFiles(dir)[2].second);
    RunCommand(w, [](wTakeAction& d) {
        d.rbOption[0]->setChecked(true);
        d.cbCheck->setChecked(true);
        d.bOK->click();
    });
    // Older team files have no extension: every file is offered.
    EXPECT_EQ(UI().requests[1].kind, "Open");
    EXPECT_EQ(UI().requests[1].buttons, QStringList{"All Files (*)"});
    wImportWizard* wiz = OpenWizard(w);
    ASSERT_NE(wiz, nullptr);
    EXPECT_TRUE(wiz->EraseFileContents);
    EXPECT_TRUE(wiz->cclImpPlayers->Targets().contains("Last"));
    EXPECT_EQ(Rows(w.db, "SELECT COUNT(*) FROM Players"), (QList<QStringList>{{"2"}}));
    EXPECT_FALSE(w.saved);
    wiz->close();
    settle();

    // A file without data of the chosen version: the message names that version.
    const QList<std::pair<bool, QString>> versions{{true, "2.0"}, {false, "3.0"}};
    for (const auto& [old, version] : versions) {
        UI().clear();
        w.saved = true;
        UI().texts.push_back(ImportTestSupport::WriteFile(dir, "empty.txt", "nothing here"));
        RunCommand(w, [old = old](wTakeAction& d) {
            d.rbOption[old ? 0 : 1]->setChecked(true);
            d.bOK->click();
        });
        settle();
        EXPECT_EQ(UI().messages().last(),
                  "File does not contain any Quorvant data. Be sure it was created in Version " +
                      version + ".");
        EXPECT_EQ(OpenWizard(w), nullptr);
        EXPECT_FALSE(w.saved);
    }
}

} // namespace
