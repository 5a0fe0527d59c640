// The one place that knows the page classes of the main window: where each panel lies, how it is
// built and wired to the others, and what its commands are while it is not built yet.
#include "app/MainWindowPanels.h"

#include "app/MaintenancePage.h"
#include "app/PreferencesPage.h"
#include "app/Toolbar1.h"
#include "app/ccQuery.h"
#include "app/wMainWin.h"
#include "controls/AutoButton.h"
#include "controls/HTMLField.h"
#include "find/ccFindReplace.h"
#include "ftp/FTPCommands.h"
#include "ftp/ccFTP.h"
#include "grids/DatabaseListbox.h"
#include "import/ImportCommand.h"
#include "import/ccImport.h"
#include "iphone/ccImportiPhone.h"
#include "panels/data/ccGames.h"
#include "panels/data/ccRoster.h"
#include "panels/data/ccStats.h"
#include "panels/editor/ccAddReport.h"
#include "panels/reports/ccReports.h"
#include "reports/model/ReportListboxClass.h"
#include "splitter/ccSmartSplitter.h"
#include "web/WebSitePages.h"

#include <QAction>
#include <QPushButton>

namespace {
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kLeftTopBottom = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;

// A page's items, each enabled as the page says.
template <class Page> void enableItems(MenuBarMain& menus, const Page& page)
{
    for (const QString& item : Page::MenuItems())
        if (QAction* a = menus.Item(item))
            a->setEnabled(page.MenuItemEnabled(item));
}

// A page's items as a rule gives them.
template <class Rule> void enableItems(MenuBarMain& menus, const QStringList& items, Rule enabled)
{
    for (const QString& item : items)
        if (QAction* a = menus.Item(item))
            a->setEnabled(enabled(item));
}

template <class T> T* built(const MainWindowPanels::Panel& p)
{
    return qobject_cast<T*>(p.object.data());
}
} // namespace

const QList<MainWindowPanels::Place>& MainWindowPanels::Places()
{
    static const QList<Place> places = {
        {0, "cclRoster", {0, 0, 900, 554}, kAll},
        {1, "cclGames", {20, 0, 312, 554}, kLeftTopBottom},
        {1, "cclStats", {346, 0, 546, 564}, kAll},
        {2, "cclReports", {0, 0, 900, 554}, kAll},
        {3, "cclModifyReports", {0, 0, 900, 554}, kAll},
        {5, "cclImport", {0, 48, 900, 506}, kAll},
        {6, "cclFTP", {20, 0, 880, 554}, kAll},
        {7, "cclQuery", {20, 14, 465, 439}, kLeftTopBottom},
        {8, "cclImportiPhone", {0, 0, 900, 561}, kAll},
        {9, "cclFindReplace", {0, 0, 900, 574}, kAll},
    };
    return places;
}

QList<MainWindowPanels::Panel*> MainWindowPanels::InSaveOrder()
{
    return {&roster, &games, &stats, &reports, &ftp, &iPhone};
}

QList<MainWindowPanels::Panel*> MainWindowPanels::All()
{
    return {&roster, &games, &stats,  &reports, &editor,      &import,
            &ftp,    &query, &iPhone, &find,    &preferences, &maintenance};
}

QList<MainWindowPanels::Panel*> MainWindowPanels::OnPage(int page)
{
    QList<Panel*> out;
    for (Panel* p : All())
        if (p->page == page)
            out << p;
    return out;
}

MainWindowPanels::Panel* MainWindowPanels::OwnerOf(MenuOwner owner)
{
    for (Panel* p : All())
        if (p->owner == owner && owner != MenuOwner::NoHandler)
            return p;
    return nullptr;
}

MainWindowPanels::Panel* MainWindowPanels::OfType(const QMetaObject& type)
{
    for (Panel* p : All())
        if (p->type == &type)
            return p;
    return nullptr;
}

bool MainWindowPanels::PageAvailable(int page)
{
    for (Panel* p : OnPage(page))
        if (p->Built() || p->Build)
            return true;
    return false;
}

bool MainWindowPanels::PageBuilt(int page)
{
    for (Panel* p : OnPage(page))
        if (!p->Built() && p->Build)
            return false;
    return true;
}

void SetUpMainWindowPanels(wMainWin& w, MainWindowPanels& p)
{
    auto setUp = [](MainWindowPanels::Panel& panel, const QMetaObject& type, int page,
                    MenuOwner owner, std::function<void()> build) {
        panel.type = &type;
        panel.page = page;
        panel.owner = owner;
        panel.Build = std::move(build);
    };

    // Page 0: the roster page. Freshly opened, no player is selected.
    setUp(p.roster, ccRoster::staticMetaObject, 0, MenuOwner::Roster, [&w, &p] {
        auto* roster = new ccRoster;
        w.PlacePanel(roster);
        p.roster.object = roster;
        p.roster.Initialize = [roster](MainWindowServices& window) { roster->Initialize(window); };
        p.roster.SavePrefs = [roster] { roster->SaveRosterPrefs(); };
        p.roster.MenuAction = [roster](const QString& item) { return roster->MenuAction(item); };
        p.roster.EnableMenuItems = [roster](MenuBarMain& menus) { enableItems(menus, *roster); };
    });
    p.roster.EnableUnbuilt = [](MenuBarMain& menus) {
        enableItems(menus, ccRoster::MenuItems(),
                    [](const QString& item) { return ccRoster::MenuItemEnabled(item, false); });
    };
    p.AddPlayer = [&w] { w.Panel<ccRoster>()->AddPlayer(); };

    // Page 1: the games page and, beyond the splitter, the stats page, built together (the
    // sport sets up the stats grids as the file opens, so the page is built then).
    auto buildGamesPage = [&w, &p] {
        if (p.games.Built())
            return;
        auto* games = new ccGames;
        w.PlacePanel(games);
        p.games.object = games;
        p.games.Initialize = [games](MainWindowServices& window) { games->Initialize(window); };
        p.games.SavePrefs = [games] { games->SaveGamePrefs(); };
        p.games.MenuAction = [games](const QString& item) { return games->MenuAction(item); };
        p.games.EnableMenuItems = [games](MenuBarMain& menus) { enableItems(menus, *games); };

        auto* stats = new ccStats;
        w.PlacePanel(stats);
        p.stats.object = stats;
        p.stats.Initialize = [stats](MainWindowServices& window) { stats->Initialize(window); };
        p.stats.SavePrefs = [stats] { stats->SavePrefs(); };
        p.stats.MenuAction = [stats](const QString& item) { return stats->MenuAction(item); };
        p.stats.EnableMenuItems = [stats](MenuBarMain& menus) { enableItems(menus, *stats); };
        w.SplitterGames->raise();
        // Tab reaches the games' Edit button, above their list, before the list.
        QWidget::setTabOrder(games->bEditGame, games->lbGames);
    };
    setUp(p.games, ccGames::staticMetaObject, 1, MenuOwner::Games, buildGamesPage);
    setUp(p.stats, ccStats::staticMetaObject, 1, MenuOwner::Stats, buildGamesPage);

    // Page 2: the reports page. Freshly opened, no report is selected; the editor is there to
    // be built.
    setUp(p.reports, ccReports::staticMetaObject, 2, MenuOwner::Reports, [&w, &p] {
        auto* reports = new ccReports;
        reports->setObjectName(QStringLiteral("cclReports"));
        w.PlacePanel(reports);
        p.reports.object = reports;
        p.reports.Initialize = [reports](MainWindowServices& window) {
            reports->Initialize(window);
        };
        p.reports.SavePrefs = [reports] { reports->SaveReportPrefs(); };
        p.reports.MenuAction = [reports](const QString& item) {
            return ccReports::MenuItems().contains(item) && reports->HandleMenuItem(item);
        };
        p.reports.EnableMenuItems = [reports](MenuBarMain& menus) { enableItems(menus, *reports); };
        // The editor takes the page's Edit Report once it is built; until then the first
        // report to edit builds it.
        reports->AttachEditor([&w](qint64 reportID, int fieldRow) {
            // The editor built here replaces this very function: nothing of it is used after.
            wMainWin& window = w;
            ccAddReport* editor = window.Panel<ccAddReport>();
            editor->EditReport(reportID, fieldRow);
        });
    });
    p.reports.EnableUnbuilt = [](MenuBarMain& menus) {
        enableItems(menus, ccReports::MenuItems(), [](const QString& item) {
            return ccReports::MenuItemEnabled(item, false, true);
        });
    };
    p.ImportReport = [&w](const QString& text, const QString& selection) {
        w.Panel<ccReports>()->ImportReport(text, selection);
    };
    p.PrintMenuAction = [&w] { w.Panel<ccReports>()->PrintMenuAction(); };
    p.SetReportRowHeight = [&p](int height) {
        if (auto* reports = built<ccReports>(p.reports); reports && reports->lbReport)
            reports->lbReport->SetDefaultRowHeight(height);
    };

    // Page 3: the report editor, opened from the reports page; the window's toolbar carries
    // its two items while a report is open.
    setUp(p.editor, ccAddReport::staticMetaObject, 3, MenuOwner::NoHandler, [&w, &p] {
        auto* editor = new ccAddReport;
        w.PlacePanel(editor);
        p.editor.object = editor;
        p.editor.Initialize = [editor, &w](MainWindowServices& window) {
            editor->parts.toolbar = w.ToolbarMain;
            editor->parts.goToPanel = [&w](int page, bool reselect) {
                w.GoToPanel(page, reselect);
            };
            // The editor's text fields search their selection on the find page.
            editor->parts.findText = [&w](const QString& text, int table) {
                w.Panel<ccFindReplace>()->FindText(text, table);
            };
            // The reports page opens the editor, and reloads its list when the editor is left.
            QPointer<ccReports> reports(w.Panel<ccReports>());
            reports->AttachEditor([editor](qint64 reportID, int fieldRow) {
                editor->EditReport(reportID, fieldRow);
            });
            editor->parts.reloadReportList = [reports] {
                if (reports)
                    reports->ReloadReportList();
            };
            editor->Initialize(window);
        };
    });
    p.SaveReportAndReturn = [&p] {
        if (auto* editor = built<ccAddReport>(p.editor))
            editor->SaveReportAndReturn();
    };
    p.CleanUp = [&p] {
        if (auto* editor = built<ccAddReport>(p.editor))
            editor->CleanUp();
    };

    // Page 4: the Preferences page, with the print header and footer.
    setUp(p.preferences, PreferencesPage::staticMetaObject, 4, MenuOwner::NoHandler, [&w, &p] {
        QWidget* page = w.page(4);
        auto* header = new HTMLField(page);
        header->setObjectName(QStringLiteral("efHeaderST"));
        auto* footer = new HTMLField(page);
        footer->setObjectName(QStringLiteral("efFooterST"));
        auto* prefs = new PreferencesPage(w, page, header, footer);
        p.preferences.object = prefs;
        p.preferences.Initialize = [prefs](MainWindowServices&) { prefs->Fill(); };
    });

    // Page 5: the import page, and the command that imports another team file.
    setUp(p.import, ccImport::staticMetaObject, 5, MenuOwner::NoHandler, [&w, &p] {
        auto* import = new ccImport;
        w.PlacePanel(import);
        p.import.object = import;
        p.import.Initialize = [import](MainWindowServices& window) { import->Initialize(window); };
    });
    p.ImportFile = [&w] { ImportCommand::ImportFile(w); };

    // Page 6: the FTP page. Freshly opened, it is not connected and lists no file.
    setUp(p.ftp, ccFTP::staticMetaObject, 6, MenuOwner::FTP, [&w, &p] {
        auto* ftp = new ccFTP;
        w.PlacePanel(ftp);
        // The page set of an upload is made from the reports page's reports.
        ftp->parts.reportsSite = [&w] { return w.Panel<ccReports>()->CurrentWebSite(); };
        p.ftp.object = ftp;
        p.ftp.Initialize = [ftp](MainWindowServices& window) { ftp->Initialize(window); };
        p.ftp.SavePrefs = [ftp] { ftp->SavePrefs(); };
        p.ftp.Close = [ftp] { ftp->Close(); };
        p.ftp.MenuAction = [ftp](const QString& item) { return ftp->MenuAction(item); };
        p.ftp.EnableMenuItems = [ftp](MenuBarMain& menus) { enableItems(menus, *ftp); };
    });
    p.ftp.EnableUnbuilt = [](MenuBarMain& menus) {
        enableItems(menus, ccFTP::MenuItems(), [](const QString& item) {
            return FTPCommands::MenuItemEnabled(item, false, false);
        });
    };
    p.AbortTransfer = [&p] {
        if (auto* ftp = built<ccFTP>(p.ftp))
            ftp->AbortTransfer();
    };

    // Page 7: the maintenance page with the query panel.
    setUp(p.maintenance, MaintenancePage::staticMetaObject, 7, MenuOwner::NoHandler, [&w, &p] {
        auto* maintenance = new MaintenancePage(w, w.page(7));
        p.maintenance.object = maintenance;
        ccQuery* query = maintenance->cclQuery;
        p.query.object = query;
        p.query.Initialize = [query](MainWindowServices& window) { query->Initialize(window); };
    });
    setUp(p.query, ccQuery::staticMetaObject, 7, MenuOwner::NoHandler,
          [&w] { w.Panel<MaintenancePage>(); });

    // Page 8: the iPhone page. Once the file is open both its commands are offered.
    setUp(p.iPhone, ccImportiPhone::staticMetaObject, 8, MenuOwner::iPhone, [&w, &p] {
        auto* iPhone = new ccImportiPhone;
        iPhone->setObjectName(QStringLiteral("cclImportiPhone"));
        w.PlacePanel(iPhone);
        iPhone->GoToPanel = [&w](int page, bool reselect) { w.GoToPanel(page, reselect); };
        p.iPhone.object = iPhone;
        p.iPhone.Initialize = [iPhone](MainWindowServices& window) { iPhone->Initialize(window); };
        p.iPhone.SavePrefs = [iPhone] { iPhone->SavePrefs(); };
        p.iPhone.MenuAction = [iPhone](const QString& item) {
            return ccImportiPhone::MenuItems().contains(item) && iPhone->HandleMenuItem(item);
        };
        p.iPhone.EnableMenuItems = [iPhone](MenuBarMain& menus) { enableItems(menus, *iPhone); };
    });
    p.iPhone.EnableUnbuilt = [&w](MenuBarMain& menus) {
        const bool open = !w.FileIsOpening();
        enableItems(menus, ccImportiPhone::MenuItems(), [open](const QString& item) {
            return ccImportiPhone::MenuItemEnabled(item, open);
        });
    };

    // Page 9: the find page. It refreshes the reports list and the games and roster grids.
    setUp(p.find, ccFindReplace::staticMetaObject, 9, MenuOwner::NoHandler, [&w, &p] {
        auto* find = new ccFindReplace;
        w.PlacePanel(find);
        find->parts.goToPanel = [&w](int page, bool reselect) { w.GoToPanel(page, reselect); };
        find->parts.clearReportSelection = [&w] {
            w.Panel<ccReports>()->lbReportsList->SetListIndex(-1);
        };
        p.find.object = find;
        p.find.Initialize = [find](MainWindowServices& window) { find->Initialize(window); };
    });

    p.DataGrids = [&p] {
        QList<DatabaseListbox*> grids;
        if (auto* roster = built<ccRoster>(p.roster))
            grids << roster->lbRoster;
        if (auto* games = built<ccGames>(p.games))
            grids << games->lbGames;
        if (auto* stats = built<ccStats>(p.stats))
            grids << stats->lbStats1 << stats->lbStats2;
        return grids;
    };
}
