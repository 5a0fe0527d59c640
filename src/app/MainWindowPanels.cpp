// The one place that knows the page classes of the main window. A page class is placed on its
// page here, and its hooks are filled; a page not listed stays empty, with its commands off.
#include "app/MainWindowPanels.h"

#include "app/wMainWin.h"
#include "grids/DatabaseListbox.h"
#include "panels/data/ccStats.h"
#include "reports/model/ReportDefinitionText.h"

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
    // Page 1: the stats page (the window has placed it beside the splitter).
    ccStats* stats = w.cclStats;
    p.stats.widget = stats;
    p.stats.Initialize = [stats](MainWindowServices& window) { stats->Initialize(window); };
    p.stats.SavePrefs = [stats] { stats->SavePrefs(); };

    // Until the reports page takes them, reports are imported straight into the team database.
    p.ImportReport = [&w](const QString& text, const QString& selection) {
        if (ReportDefinitionText::ImportReport(w.TeamDatabase(), text, selection))
            w.SetSaved(false);
    };

    p.DataGrids = [stats] { return QList<DatabaseListbox*>{stats->lbStats1, stats->lbStats2}; };
}
