// The report editor on page 3 and the import page on page 5 as the main window joins them.
#include "AppFixture.h"

#include "app/MainWindowPanels.h"
#include "controls/AutoButton.h"
#include "grids/DatabaseListbox.h"
#include "import/ccImport.h"
#include "import/wTakeAction.h"
#include "menus/MenuBarMain.h"
#include "panels/data/ccGames.h"
#include "panels/data/ccRoster.h"
#include "panels/editor/ccAddReport.h"
#include "panels/editor/numbersLetters.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "reports/model/ReportListboxClass.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

class MainWindowPages : public AppTest {
protected:
    // A new baseball file with its default reports and two players' stats.
    wMainWin* newFile()
    {
        sportAnswers = {1};
        App::Instance().MenuAction_FileNew();
        wMainWin* w = App::MainWindows().value(0);
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        Database& db = w->TeamDatabase();
        EXPECT_TRUE(db.SQLExecute(QStringLiteral("DELETE FROM Players")));
        EXPECT_TRUE(db.SQLExecute(QStringLiteral("INSERT INTO Players (ID, First, Last) VALUES "
                                                 "(1, 'Ann', 'Adams'), (2, 'Bob', 'Baker')")));
        EXPECT_TRUE(db.SQLExecute(QStringLiteral(
            "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, HomeRun, Walks) VALUES "
            "(1, 1, 4, 1, 1, 0, 0), (1, 2, 4, 1, 0, 0, 0), (2, 1, 3, 0, 0, 1, 0), "
            "(2, 2, 3, 0, 0, 0, 1)")));
        QApplication::setActiveWindow(w);
        return w;
    }

    static QAction* toolbarItem(wMainWin* w, const char* name)
    {
        for (QAction* a : w->ToolbarMain->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
};

} // namespace

TEST_F(MainWindowPages, ABattingAverageReportIsBuiltInTheEditorAndSavedFromTheToolbar)
{
    wMainWin* w = newFile();
    ASSERT_TRUE(w);
    auto* reports = w->Panel<ccReports>();
    auto* editor = w->Panel<ccAddReport>();
    ASSERT_TRUE(reports && editor);
    EXPECT_TRUE(w->panels.PageBuilt(3));
    // The editor lies on page 3 at its design size, and the reports page's commands open it.
    EXPECT_TRUE(w->page(3)->isAncestorOf(editor));
    EXPECT_TRUE(reports->cAddReport->isEnabled());
    EXPECT_EQ(toolbarItem(w, "editReportSave"), nullptr);

    emit reports->cAddReport->Action();
    ASSERT_TRUE(editor->Editing());
    EXPECT_EQ(w->ppMain->currentIndex(), 3);
    // While editing, the pages' menus are off and the toolbar carries the editor's items.
    w->RefreshMenus();
    for (const char* menu : {"PlayersMenu", "GamesMenu", "ReportsMenu"})
        for (QAction* a : w->menus->Menu(QString::fromLatin1(menu))->actions())
            EXPECT_FALSE(a->isEnabled()) << menu << " " << a->objectName().toStdString();
    QAction* save = toolbarItem(w, "editReportSave");
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isEnabled());
    ASSERT_TRUE(toolbarItem(w, "editReportCancel"));

    ccAddReport& e = *editor;
    e.efReportName->setText(QStringLiteral("Batting Averages"));
    e.efSqlAddons->setPlainText(QStringLiteral("GROUP BY s.PlayerID"));
    e.AddField();
    for (int row = 0; row < e.lbPlayers->ListCount(); ++row)
        if (e.lbPlayers->Cell(row, 0) == QLatin1String("Last"))
            e.lbPlayers->events.CellClick(row, 0, 1, 1);
    e.efFieldName->setText(QStringLiteral("Player"));
    e.cbFormat->setCurrentIndex(0);
    e.AddField();
    for (int row = 0; row < e.lbFavorites->ListCount(); ++row)
        if (e.lbFavorites->Cell(row, 0) == QLatin1String("Batting Average"))
            e.lbFavorites_CellClick(row, 0);
    w->ToolbarMain_Action(save);
    ASSERT_FALSE(e.Editing()) << e.reportStatus->text().toStdString();

    // Back on the reports page, the new report is listed and runs; the toolbar is as before.
    EXPECT_EQ(w->ppMain->currentIndex(), 2);
    EXPECT_EQ(toolbarItem(w, "editReportSave"), nullptr);
    EXPECT_FALSE(w->IsSaved());
    Listbox& list = *reports->lbReportsList;
    const int last = list.ListCount() - 1;
    ASSERT_GE(last, 0);
    EXPECT_EQ(list.Cell(last, 2), QStringLiteral("Batting Averages"));
    list.SetListIndex(last);
    ReportListboxClass& view = *reports->lbReport;
    ASSERT_GE(view.ListCount(), 2);
    EXPECT_EQ(view.Cell(0, 0), QStringLiteral("Adams"));
    EXPECT_EQ(view.Cell(0, 1), QStringLiteral(".375"));
    EXPECT_EQ(view.Cell(1, 1), QStringLiteral(".200"));

    // Cancel from the toolbar leaves an opened report without storing its edits.
    list.SetListIndex(last);
    ASSERT_TRUE(reports->ReportsEditReport());
    ASSERT_TRUE(e.Editing());
    e.efReportName->setText(QStringLiteral("Dropped"));
    ui().buttons.push_back(1); // should the editor ask, the edits go
    w->ToolbarMain_Action(toolbarItem(w, "editReportCancel"));
    EXPECT_FALSE(e.Editing());
    EXPECT_EQ(w->ppMain->currentIndex(), 2);
    EXPECT_EQ(list.Cell(list.ListCount() - 1, 2), QStringLiteral("Batting Averages"));

    // The Find item of the editor's text fields leaves for the find page.
    ASSERT_TRUE(reports->ReportsEditReport());
    e.FindContextMenuAction(QStringLiteral("Find..."));
    EXPECT_FALSE(e.Editing());
    EXPECT_EQ(w->ppMain->currentIndex(), 9);
}

TEST_F(MainWindowPages, TheImportPageAndTheImportCommandAreOn)
{
    wMainWin* w = newFile();
    ASSERT_TRUE(w);
    auto* import = w->Panel<ccImport>();
    ASSERT_TRUE(import);
    EXPECT_TRUE(w->page(5)->isAncestorOf(import));
    w->RefreshMenus();
    for (const char* on : {"GamesImportGames", "FileImportFile"})
        EXPECT_TRUE(w->MenuItem(QString::fromLatin1(on))->isEnabled()) << on;
    EXPECT_TRUE(toolbarItem(w, "tbImport")->isEnabled());
    EXPECT_TRUE(w->bbImport->isEnabled());

    w->MenuItem(QStringLiteral("GamesImportGames"))->trigger();
    EXPECT_EQ(w->ppMain->currentIndex(), 5);
    EXPECT_TRUE(import->isVisible());

    // The button above the page asks what to import; an older file is looked for among all
    // files, a current one among team files. The open dialogs are cancelled.
    struct Case {
        int option;
        QString filter;
    };
    for (const Case& c : {Case{0, QStringLiteral("All Files (*)")},
                          Case{1, QStringLiteral("Quorvant File (*.qrv)")}}) {
        ui().clear();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* choice = w->findChild<wTakeAction*>();
            ASSERT_NE(choice, nullptr);
            shown = choice->isVisible();
            choice->rbOption[c.option]->setChecked(true);
            choice->bOK->click();
        });
        w->bbImport->click();
        EXPECT_TRUE(shown);
        ASSERT_EQ(ui().requests.size(), 1);
        EXPECT_EQ(ui().requests[0].kind, "Open");
        EXPECT_EQ(ui().requests[0].buttons, QStringList{c.filter});
    }
}

TEST_F(MainWindowPages, SpreadsheetFilesImportOnTheWindowsPageAndSayWhatDidNotFit)
{
    wMainWin* w = newFile();
    ASSERT_TRUE(w);
    auto* import = w->Panel<ccImport>();
    auto* roster = w->Panel<ccRoster>();
    auto* games = w->Panel<ccGames>();
    ASSERT_TRUE(import && roster && games);
    w->GoToPanel(5, false);
    import->puDelimiter->setCurrentIndex(1);
    const QString fixtures = QStringLiteral(QRV_FIXTURES "/import/");

    // Python's csv quotes the name with a comma and doubles the quotes of a nickname.
    ui().clear();
    ui().texts.push_back(fixtures + "python/players_minimal.csv");
    import->bOpen->click();
    import->bImport->click();
    EXPECT_EQ(import->ImportStatus->text(), "4 records inserted.");
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().join('|').toStdString();
    EXPECT_EQ(Rows(w->TeamDatabase(), "SELECT Last FROM Players WHERE First LIKE 'Dwayne%'"),
              QList<QStringList>{{"Johnson"}});
    const int last = roster->lbRoster->FindColumn("Last");
    ASSERT_GE(last, 0);
    QStringList shown;
    for (int r = 0; r < roster->lbRoster->ListCount(); ++r)
        shown << roster->lbRoster->Cell(r, last);
    EXPECT_TRUE(shown.contains("Smith, Jr.")) << shown.join('|').toStdString();
    EXPECT_FALSE(w->IsSaved());

    // LibreOffice's export of games, one date a text: every game comes, and the list says so.
    ui().clear();
    import->puImportTable->setCurrentIndex(1);
    ui().texts.push_back(fixtures + "libreoffice/games_quoted.csv");
    import->bOpen->click();
    import->bImport->click();
    EXPECT_EQ(import->ImportStatus->text(), "3 records inserted. 1 value did not fit its column.");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].endsWith(
        "\n\nLine 3: GameDate 'TBA' is not a date; imported without a date."))
        << ui().messages()[0].toStdString();
    EXPECT_EQ(Rows(w->TeamDatabase(),
                   "SELECT GameNo, ifnull(GameDate, 'none'), Opponent FROM Games ORDER BY ID"),
              (QList<QStringList>{{"1", "2026-03-15", "Hawks"},
                                  {"2", "none", "Jays, Blue"},
                                  {"3", "2026-04-05", "The \"Rays\""}}));
    EXPECT_EQ(games->lbGames->ListCount(), 3);
}
