// The pages of a main window are built when first needed: the window opens with the page on
// screen (and what the sport sets up), and offers, saves and closes as it did with every page
// built.
#include "AppFixture.h"

#include "app/PreferencesPage.h"
#include "app/XMLStyledText.h"
#include "controls/HTMLField.h"
#include "ftp/ccFTP.h"
#include "grids/DatabaseListbox.h"
#include "menus/MenuBarMain.h"
#include "panels/data/ccRoster.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>

namespace {

// The enabled state of every item a page answers, and of the window's page commands.
QMap<QString, bool> pageItemStates(wMainWin& w)
{
    w.RefreshMenus();
    QMap<QString, bool> states;
    for (QAction* a : w.menus->AllItems()) {
        switch (MenuBarMain::OwnerOf(a)) {
        case MenuOwner::Roster:
        case MenuOwner::Games:
        case MenuOwner::Stats:
        case MenuOwner::Reports:
        case MenuOwner::iPhone:
        case MenuOwner::FTP:
        case MenuOwner::MainWindow:
            states[a->objectName()] = a->isEnabled();
            break;
        default:
            break;
        }
    }
    return states;
}

QList<int> builtPages(wMainWin& w)
{
    QList<int> built;
    for (int page = 0; page < 10; ++page)
        if (w.panels.PageBuilt(page))
            built << page;
    return built;
}

} // namespace

class PagesOnDemand : public AppTest {
protected:
    // A season's file: the default reports, players, games, a print header and the settings of
    // the pages, last saved on the page given.
    QString makeSeason(const QString& name, int shownPage)
    {
        sportAnswers = {1};
        App::Instance().MenuAction_FileNew();
        EXPECT_EQ(App::MainWindows().size(), 1);
        wMainWin* made = App::MainWindows().value(0);
        if (!made)
            return QString();
        Database& db = made->TeamDatabase();
        for (const char* sql :
             {"INSERT INTO Players (First, Last, Jersey) VALUES ('Ana', 'Ortiz', '7')",
              "INSERT INTO Games (GameNo, Opponent, Result, Score) VALUES (1, 'Owls', 'W', "
              "'5-3')",
              "INSERT INTO variables (Name, Value) VALUES ('ssReportsVert', '300')",
              "INSERT INTO variables (Name, Value) VALUES ('FTP Server Name', 'ftp.example')",
              "INSERT INTO variables (Name, Value) VALUES ('Use Sortable Tables', '0')"})
            EXPECT_TRUE(db.SQLExecute(QString::fromLatin1(sql))) << sql;
        StyledText header;
        StyledText::Run run;
        run.text = QStringLiteral("Herons");
        run.bold = true;
        header.runs << run;
        made->HeaderField()->SetStyledText(header);
        made->GoToPanel(shownPage, false);
        const QString file = path(name);
        EXPECT_TRUE(made->SaveFile(file));
        closeAllWindows();
        return file;
    }

    static QString variables(const QString& file)
    {
        auto db = OpenOnDisk(file, true);
        if (!db)
            return QStringLiteral("<no file>");
        QStringList rows;
        for (const QStringList& row : Rows(*db, QStringLiteral("SELECT Name, Value FROM "
                                                               "variables ORDER BY Name")))
            rows << row.join(QLatin1Char('='));
        return rows.join(QLatin1Char('\n'));
    }
};

TEST_F(PagesOnDemand, TheWindowOpensWithThePagesItNeedsAndBuildsTheOthersAsTheyShow)
{
    const QString file = makeSeason(QStringLiteral("Herons.qrv"), 0);
    wMainWin* w = App::Instance().OpenFile(file);
    ASSERT_TRUE(w);
    // The roster on screen, and the games and stats page the sport sets up.
    EXPECT_EQ(builtPages(*w), (QList<int>{0, 1}));
    EXPECT_TRUE(w->IsSaved());

    // A page built later opens on the file as at the open, the file still unchanged.
    w->GoToPanel(6, true);
    EXPECT_EQ(builtPages(*w), (QList<int>{0, 1, 6}));
    EXPECT_EQ(w->Panel<ccFTP>()->ServerField->text(), QStringLiteral("ftp.example"));
    EXPECT_TRUE(w->IsSaved());
    // A page shown otherwise is built as it shows.
    w->ppMain->setCurrentIndex(2);
    EXPECT_TRUE(w->panels.PageBuilt(2));
    EXPECT_GT(w->Panel<ccReports>()->lbReportsList->ListCount(), 0);
    EXPECT_TRUE(w->IsSaved());

    // A print reads the Preferences page's header and builds the page for it.
    EXPECT_FALSE(w->panels.PageBuilt(4));
    auto* header = qobject_cast<HTMLField*>(w->Control(QStringLiteral("efHeaderST")));
    ASSERT_TRUE(header);
    EXPECT_TRUE(w->panels.PageBuilt(4));
    EXPECT_EQ(header->GetStyledText().Text(), QStringLiteral("Herons"));
    EXPECT_TRUE(w->IsSaved());
    EXPECT_EQ(ui().messages(), QStringList());
}

TEST_F(PagesOnDemand, ThePagesItemsAreTheSameBeforeAndAfterThePagesAreBuilt)
{
    // Opened on the Preferences page, the roster, reports, FTP and iPhone pages are not built.
    const QString file = makeSeason(QStringLiteral("Herons.qrv"), 4);
    const QString second = makeSeason(QStringLiteral("Owls.qrv"), 4);
    wMainWin* w = App::Instance().OpenFile(file);
    ASSERT_TRUE(w);
    EXPECT_EQ(builtPages(*w), (QList<int>{1, 4}));
    const QMap<QString, bool> unbuilt = pageItemStates(*w);
    for (int page = 0; page < 10; ++page)
        w->BuildPage(page);
    EXPECT_EQ(builtPages(*w), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w->ppMain->currentIndex(), 4);
    EXPECT_EQ(pageItemStates(*w), unbuilt);
    EXPECT_TRUE(w->IsSaved());

    // A command of a page not built reaches it: Players > Remove Player is off with nothing
    // selected, New Player adds one on the roster page.
    wMainWin* other = App::Instance().OpenFile(second);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->panels.PageBuilt(0));
    other->RefreshMenus();
    EXPECT_FALSE(other->MenuItem(QStringLiteral("PlayersRemovePlayer"))->isEnabled());
    other->MenuItem(QStringLiteral("PlayersNewPlayer"))->trigger();
    EXPECT_EQ(other->ppMain->currentIndex(), 0);
    EXPECT_EQ(other->Panel<ccRoster>()->lbRoster->ListCount(), 3);
    EXPECT_FALSE(other->IsSaved());
}

TEST_F(PagesOnDemand, ASaveWithoutThePagesBuiltLosesAndResetsNoSetting)
{
    const QString original = makeSeason(QStringLiteral("Herons.qrv"), 0);
    const QString lazy = path(QStringLiteral("Lazy.qrv"));
    const QString eager = path(QStringLiteral("Eager.qrv"));
    ASSERT_TRUE(QFile::copy(original, lazy));
    ASSERT_TRUE(QFile::copy(original, eager));

    wMainWin* a = App::Instance().OpenFile(lazy);
    wMainWin* b = App::Instance().OpenFile(eager);
    ASSERT_TRUE(a && b);
    for (int page = 0; page < 10; ++page)
        b->BuildPage(page);
    b->GoToPanel(0, false);
    // The second window is placed by the first's frame: both take the same bounds, which the
    // saves store.
    b->setGeometry(a->geometry());
    ASSERT_TRUE(a->SaveFile(lazy));
    ASSERT_TRUE(b->SaveFile(eager));
    // The pages never built store nothing: every setting the lazy save wrote is the eager
    // one's, and the eager save's others are the pages' defaults, which they show again when
    // built on the lazy file.
    const QStringList lazyRows = variables(lazy).split(QLatin1Char('\n'));
    const QStringList eagerRows = variables(eager).split(QLatin1Char('\n'));
    for (const QString& row : lazyRows)
        EXPECT_TRUE(eagerRows.contains(row)) << row.toStdString();
    EXPECT_TRUE(lazyRows.contains(QStringLiteral("FTP Server Name=ftp.example")));
    const auto header = XMLStyledText::LoadStyleFromString(Value(
        *OpenOnDisk(lazy, true),
        QStringLiteral("SELECT Value FROM variables WHERE Name = 'Report Header StyledText'")));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Text(), QStringLiteral("Herons"));

    closeAllWindows();
    wMainWin* again = App::Instance().OpenFile(lazy);
    ASSERT_TRUE(again);
    for (int page = 0; page < 10; ++page)
        again->BuildPage(page);
    again->GoToPanel(0, false);
    ASSERT_TRUE(again->SaveFile(lazy));
    EXPECT_EQ(variables(lazy).toStdString(), eagerRows.join(QLatin1Char('\n')).toStdString());
}
