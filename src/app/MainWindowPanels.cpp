// The one place that knows the page classes of the main window. A page class is placed on its
// page here, and its hooks are filled; a page not listed stays empty, with its commands off.
#include "app/MainWindowPanels.h"

#include "app/Toolbar1.h"
#include "app/wMainWin.h"
#include "find/ccFindReplace.h"
#include "ftp/ccFTP.h"
#include "grids/DatabaseListbox.h"
#include "import/ImportCommand.h"
#include "import/ccImport.h"
#include "iphone/ccImportiPhone.h"
#include "menus/MenuBarMain.h"
#include "panels/data/ccGames.h"
#include "panels/data/ccRoster.h"
#include "panels/data/ccStats.h"
#include "panels/editor/ccAddReport.h"
#include "panels/reports/ccReports.h"
#include "reports/model/ReportListboxClass.h"

#include <QAction>

namespace {
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kLeftTopBottom = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;

// A data page's items, each enabled as the page says.
template <class Page> void enableItems(MenuBarMain& menus, const Page& page)
{
    for (const QString& item : Page::MenuItems())
        if (QAction* a = menus.Item(item))
            a->setEnabled(page.MenuItemEnabled(item));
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
    return {&roster, &games, &stats, &reports, &editor, &import, &ftp, &query, &iPhone, &find};
}

bool MainWindowPanels::PageBuilt(int page) const
{
    switch (page) {
    case 0:
        return bool(roster);
    case 1:
        return bool(games);
    case 2:
        return bool(reports);
    case 3:
        return bool(editor);
    case 4:
        return true;
    case 5:
        return bool(import);
    case 6:
        return bool(ftp);
    case 7:
        return true;
    case 8:
        return bool(iPhone);
    case 9:
        return bool(find);
    default:
        return false;
    }
}

void BuildMainWindowPanels(wMainWin& w, MainWindowPanels& p)
{
    // Page 0: the roster page.
    auto* roster = new ccRoster;
    w.PlacePanel(roster);
    p.roster.widget = roster;
    p.roster.Initialize = [roster](MainWindowServices& window) { roster->Initialize(window); };
    p.roster.SavePrefs = [roster] { roster->SaveRosterPrefs(); };
    p.roster.MenuAction = [roster](const QString& item) { return roster->MenuAction(item); };
    p.roster.EnableMenuItems = [roster](MenuBarMain& menus) { enableItems(menus, *roster); };
    p.AddPlayer = [roster] { roster->AddPlayer(); };

    // Page 1: the games page and, beyond the splitter, the stats page.
    auto* games = new ccGames;
    w.PlacePanel(games);
    w.cclGames = games;
    p.games.widget = games;
    p.games.Initialize = [games](MainWindowServices& window) { games->Initialize(window); };
    p.games.SavePrefs = [games] { games->SaveGamePrefs(); };
    p.games.MenuAction = [games](const QString& item) { return games->MenuAction(item); };
    p.games.EnableMenuItems = [games](MenuBarMain& menus) { enableItems(menus, *games); };

    auto* stats = new ccStats;
    w.PlacePanel(stats);
    w.cclStats = stats;
    p.stats.widget = stats;
    p.stats.Initialize = [stats](MainWindowServices& window) { stats->Initialize(window); };
    p.stats.SavePrefs = [stats] { stats->SavePrefs(); };
    p.stats.MenuAction = [stats](const QString& item) { return stats->MenuAction(item); };
    p.stats.EnableMenuItems = [stats](MenuBarMain& menus) { enableItems(menus, *stats); };

    // Page 2: the reports page.
    auto* reports = new ccReports;
    reports->setObjectName(QStringLiteral("cclReports"));
    w.PlacePanel(reports);
    p.reports.widget = reports;
    p.reports.Initialize = [reports](MainWindowServices& window) { reports->Initialize(window); };
    p.reports.SavePrefs = [reports] { reports->SaveReportPrefs(); };
    p.reports.MenuAction = [reports](const QString& item) {
        return ccReports::MenuItems().contains(item) && reports->HandleMenuItem(item);
    };
    p.reports.EnableMenuItems = [reports](MenuBarMain& menus) {
        for (const QString& item : ccReports::MenuItems())
            if (QAction* a = menus.Item(item))
                a->setEnabled(reports->MenuItemEnabled(item));
    };
    p.ImportReport = [reports](const QString& text, const QString& selection) {
        reports->ImportReport(text, selection);
    };
    p.PrintMenuAction = [reports] { reports->PrintMenuAction(); };
    p.SetReportRowHeight = [reports](int height) {
        if (reports->lbReport)
            reports->lbReport->SetDefaultRowHeight(height);
    };

    // Page 3: the report editor, opened from the reports page; the window's toolbar carries
    // its two items while a report is open.
    auto* editor = new ccAddReport;
    w.PlacePanel(editor);
    p.editor.widget = editor;
    p.editor.Initialize = [editor, reports, &w](MainWindowServices& window) {
        editor->parts.toolbar = w.ToolbarMain;
        editor->parts.goToPanel = [&w](int page, bool reselect) { w.GoToPanel(page, reselect); };
        editor->AttachReportsPage(*reports);
        editor->Initialize(window);
    };
    p.SaveReportAndReturn = [editor] { editor->SaveReportAndReturn(); };
    p.CleanUp = [editor] { editor->CleanUp(); };

    // Page 5: the import page, and the command that imports another team file.
    auto* import = new ccImport;
    w.PlacePanel(import);
    p.import.widget = import;
    p.import.Initialize = [import](MainWindowServices& window) { import->Initialize(window); };
    p.ImportFile = [&w] { ImportCommand::ImportFile(w); };

    // Page 6: the FTP page.
    auto* ftp = new ccFTP;
    w.PlacePanel(ftp);
    p.ftp.widget = ftp;
    p.ftp.Initialize = [ftp](MainWindowServices& window) { ftp->Initialize(window); };
    p.ftp.SavePrefs = [ftp] { ftp->SavePrefs(); };
    p.ftp.Close = [ftp] { ftp->Close(); };
    p.ftp.MenuAction = [ftp](const QString& item) { return ftp->MenuAction(item); };
    p.ftp.EnableMenuItems = [ftp](MenuBarMain& menus) { enableItems(menus, *ftp); };
    p.AbortTransfer = [ftp] { ftp->AbortTransfer(); };

    // Page 8: the iPhone page.
    auto* iPhone = new ccImportiPhone;
    iPhone->setObjectName(QStringLiteral("cclImportiPhone"));
    w.PlacePanel(iPhone);
    iPhone->GoToPanel = [&w](int page, bool reselect) { w.GoToPanel(page, reselect); };
    p.iPhone.widget = iPhone;
    p.iPhone.Initialize = [iPhone](MainWindowServices& window) { iPhone->Initialize(window); };
    p.iPhone.SavePrefs = [iPhone] { iPhone->SavePrefs(); };
    p.iPhone.MenuAction = [iPhone](const QString& item) {
        return ccImportiPhone::MenuItems().contains(item) && iPhone->HandleMenuItem(item);
    };
    p.iPhone.EnableMenuItems = [iPhone](MenuBarMain& menus) {
        for (const QString& item : ccImportiPhone::MenuItems())
            if (QAction* a = menus.Item(item))
                a->setEnabled(iPhone->MenuItemEnabled(item));
    };

    // Page 9: the find page. It refreshes the reports list and the games and roster grids.
    auto* find = new ccFindReplace;
    w.PlacePanel(find);
    find->parts.goToPanel = [&w](int page, bool reselect) { w.GoToPanel(page, reselect); };
    find->parts.reportsList = reports->lbReportsList;
    find->parts.gamesGrid = games->lbGames;
    find->parts.rosterGrid = roster->lbRoster;
    p.find.widget = find;
    p.find.Initialize = [find](MainWindowServices& window) { find->Initialize(window); };
    // The editor's text fields search their selection on the find page.
    editor->parts.findText = [find](const QString& text, int table) {
        find->FindText(text, table);
    };

    p.DataGrids = [roster, games, stats] {
        return QList<DatabaseListbox*>{roster->lbRoster, games->lbGames, stats->lbStats1,
                                       stats->lbStats2};
    };
}
