#include "menus/MenuBarMain.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Every item of the eight menus as the application's menu tables give it, written out by hand:
// the menu (or submenu) it sits in, its name, caption and shortcut, in menu order.
struct Expected {
    const char* parent;
    const char* name;
    const char* caption;
    const char* shortcut;
};

const Expected kItems[] = {
    {"", "FileMenu", "&File", ""},
    {"FileMenu", "FileNew", "New", "Ctrl+N"},
    {"FileMenu", "FileOpen", "Open", "Ctrl+O"},
    {"FileMenu", "FileOpenRecent", "Open Recent", ""},
    {"FileOpenRecent", "OpenRecentClearMenu", "Clear Menu", ""},
    {"FileMenu", "FileClose", "Close", "Ctrl+W"},
    {"FileMenu", "FileSave", "Save", "Ctrl+S"},
    {"FileMenu", "FileSaveAs", "Save As...", "Ctrl+Shift+S"},
    {"FileMenu", "FileSaveiPhoneFile", "Save iPhone File...", ""},
    {"FileMenu", "FileImportiPhoneFile", "Import iPhone File...", ""},
    {"FileMenu", "FileImportFile", "Import Quorvant File...", ""},
    {"FileMenu", "FilePageSetup", "Page Setup...", ""},
    {"FileMenu", "FilePrint", "Print...", "Ctrl+P"},
    {"FileMenu", "FileQuit", "Quit", "Ctrl+Q"},
    {"", "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "Can't Undo", "Ctrl+Z"},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X"},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V"},
    {"EditMenu", "EditClear", "Clear", "Ctrl+B"},
    {"EditMenu", "EditSelectAll", "Select All", "Ctrl+A"},
    {"EditMenu", "EditEditInputList", "Edit Input List", "Ctrl+E"},
    {"EditMenu", "EditSelectionMode", "Selection Mode", "Ctrl+T"},
    {"EditMenu", "EditFillRight", "Fill Right", "Ctrl+R"},
    {"EditMenu", "EditFillDown", "Fill Down", "Ctrl+D"},
    {"EditMenu", "EditFind", "Find...", "Ctrl+F"},
    {"EditMenu", "EditPreferences", "Preferences...", "Ctrl+,"},
    {"", "PlayersMenu", "Players", ""},
    {"PlayersMenu", "PlayersGoToPlayersInput", "Go To Roster Input", "Ctrl+1"},
    {"PlayersMenu", "PlayersNewPlayer", "Add Player", "Ctrl+Y"},
    {"PlayersMenu", "PlayersRemovePlayer", "Remove Player", ""},
    {"PlayersMenu", "PlayersModifyRosterFields", "Modify Roster Fields...", ""},
    {"PlayersMenu", "PlayersImportPlayers", "Import Players", ""},
    {"", "GamesMenu", "Games", ""},
    {"GamesMenu", "GamesGotoGamesInput", "Go to Games Input", "Ctrl+2"},
    {"GamesMenu", "GamesAddGame", "Add Game", ""},
    {"GamesMenu", "GamesEditGame", "Edit Game...", ""},
    {"GamesMenu", "GamesRemoveGame", "Remove Game", ""},
    {"GamesMenu", "GamesDuplicateGame", "Duplicate", ""},
    {"GamesMenu", "GamesRenumberGames", "Renumber Games...", ""},
    {"GamesMenu", "GamesModifyGameFields", "Modify Game Fields...", ""},
    {"GamesMenu", "GamesEditStats1", "Modify Batting/Fielding Stats...", ""},
    {"GamesMenu", "GamesEditStats2", "Modify Pitching Stats...", ""},
    {"GamesMenu", "GamesAddPlayerstoSelectedGames", "Add Players to Selected Games...", ""},
    {"GamesMenu", "GamesImportGames", "Import Games", ""},
    {"GamesMenu", "GamesNextSet", "Next Set", "Ctrl+]"},
    {"GamesMenu", "GamesPreviousSet", "Previous Set", "Ctrl+["},
    {"", "ReportsMenu", "Reports", ""},
    {"ReportsMenu", "ReportsGotoReports", "Go to Reports", "Ctrl+3"},
    {"ReportsMenu", "ReportsAddReport", "Create New Report", ""},
    {"ReportsMenu", "ReportsEditReport", "Edit Report...", ""},
    {"ReportsMenu", "ReportsDuplicateReport", "Duplicate Report", ""},
    {"ReportsMenu", "ReportsDeleteReport", "Delete Report...", ""},
    {"ReportsMenu", "ReportsFields", "Fields", ""},
    {"ReportsFields", "FieldsCheckAll", "Check All", "Ctrl+Alt+C"},
    {"ReportsFields", "FieldsUncheckAll", "Uncheck All", "Ctrl+Alt+U"},
    {"ReportsFields", "FieldsToggleSelected", "Toggle Selected", "Ctrl+Alt+T"},
    {"ReportsMenu", "ReportsImport", "Import...", ""},
    {"ReportsMenu", "ReportsExport", "Export...", ""},
    {"ReportsMenu", "ReportsSaveAs", "Save Contents As...", ""},
    {"ReportsMenu", "ReportsWebReports", "Web Reports", ""},
    {"ReportsWebReports", "WebReportsCreateAll", "Generate All...", "Ctrl+G"},
    {"ReportsWebReports", "WebReportsCreateSelected", "Create Selected...", "Ctrl+Shift+G"},
    {"ReportsWebReports", "WebReportsPreview", "Preview...", ""},
    {"ReportsWebReports", "WebReportsModifyStyles", "Modify Styles...", ""},
    {"ReportsMenu", "ReportsAutoFitColumnWidths", "Auto-Fit Column Widths", "Ctrl+Shift+F"},
    {"ReportsMenu", "ReportsChangeColumnWidthMode", "Change Column Width Mode", ""},
    {"ReportsChangeColumnWidthMode", "ChangeColumnWidthModeSelected", "For Selected Report...", ""},
    {"ReportsChangeColumnWidthMode", "ChangeColumnWidthModeAll", "For All Reports...", ""},
    {"ReportsMenu", "ReportsAddDefaultReport", "Add Default Reports...", ""},
    {"ReportsMenu", "ReportsRestoreDefaultReports", "Restore Default Reports", ""},
    {"ReportsMenu", "ReportsRestoreTemplates", "Restore Templates", ""},
    {"ReportsMenu", "ReportsEditTemplates", "Edit Templates...", ""},
    {"", "FTPMenu", "FTP", ""},
    {"FTPMenu", "FTPShowFTP", "Show FTP", "Ctrl+4"},
    {"FTPMenu", "FTPUploadReports", "Upload Quorvant Reports", "Ctrl+U"},
    {"FTPMenu", "FTPUploadiPhoneFile", "Upload iPhone File", ""},
    {"FTPMenu", "FTPRefresh", "Refresh Listing", ""},
    {"FTPMenu", "FTPUploadFile", "Upload File...", ""},
    {"FTPMenu", "FTPUploadFolder", "Upload Folder...", ""},
    {"FTPMenu", "FTPDownload", "Download...", ""},
    {"FTPMenu", "FTPRenameItem", "Rename Item...", ""},
    {"FTPMenu", "FTPDelete", "Delete...", ""},
    {"FTPMenu", "FTPCreateNewFolder", "Create New Folder", ""},
    {"", "WindowMenu", "Window", ""},
    {"WindowMenu", "WindowMinimize", "Minimize", "Ctrl+M"},
    {"WindowMenu", "WindowZoom", "Zoom", ""},
    {"WindowMenu", "WindowBringAlltoFront", "Bring All to Front", ""},
    {"", "HelpMenu", "Help", ""},
    {"HelpMenu", "HelpQuorvantHelp", "Quorvant Help", ""},
    {"HelpMenu", "HelpOnTheWeb", "On The Web", ""},
    {"HelpOnTheWeb", "OnTheWebQuorvantHomepage", "Quorvant Homepage", ""},
    {"HelpOnTheWeb", "OnTheWebContactUs", "Contact Us", ""},
    {"HelpOnTheWeb", "OnTheWebSuggestFeature", "Suggest Feature", ""},
    {"HelpOnTheWeb", "OnTheWebReportBug", "Report Bug", ""},
    {"HelpOnTheWeb", "OnTheWebDownload", "Downloads", ""},
    {"HelpMenu", "HelpAbout", "About Quorvant...", ""},
};

// The menu an action sits in, by walking the bar from its top menus.
QString parentOf(const MenuBarMain& bar, const QAction* item)
{
    for (QMenu* m : bar.findChildren<QMenu*>())
        if (m->actions().contains(const_cast<QAction*>(item)))
            return m->objectName();
    return QString();
}

} // namespace

TEST(MenuBar, EveryItemHasItsNameCaptionShortcutAndPlace)
{
    MenuBarMain bar;
    QStringList built, expected;
    for (QAction* a : bar.AllItems())
        if (!a->isSeparator())
            built << QStringLiteral("%1/%2|%3|%4")
                         .arg(parentOf(bar, a), a->objectName(), a->text(),
                              a->shortcut().toString(QKeySequence::PortableText));
    for (const Expected& e : kItems)
        expected << QStringLiteral("%1/%2|%3|%4")
                        .arg(QString::fromLatin1(e.parent), QString::fromLatin1(e.name),
                             QString::fromUtf8(e.caption), QString::fromLatin1(e.shortcut));
    EXPECT_EQ(built, expected);
    QStringList tops;
    for (QAction* a : bar.actions())
        tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&File", "&Edit", "Players", "Games", "Reports", "FTP", "Window",
                                 "Help"}));
    // The Open Recent submenu ends with its separator and Clear Menu; the Window menu with its
    // second separator.
    const QList<QAction*> recent = bar.OpenRecentMenu()->actions();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_TRUE(recent[0]->isSeparator());
    EXPECT_EQ(recent[0]->objectName(), QStringLiteral("UntitledSeparator10"));
    EXPECT_TRUE(bar.WindowMenu()->actions().last()->isSeparator());
}

TEST(MenuBar, AutomaticEnablingOfTheItems)
{
    MenuBarMain bar;
    QStringList off;
    for (QAction* a : bar.AllItems())
        if (!a->isSeparator() && !MenuBarMain::AutoEnableOf(a))
            off << a->objectName();
    EXPECT_EQ(off, (QStringList{"FilePrint", "EditUndo", "EditEditInputList", "EditSelectionMode",
                                "EditFillRight", "EditFillDown", "ReportsDuplicateReport",
                                "FieldsCheckAll", "FieldsUncheckAll", "FieldsToggleSelected",
                                "WindowMinimize", "WindowZoom"}));
    for (QAction* a : bar.AllItems())
        EXPECT_EQ(a->isEnabled(), MenuBarMain::AutoEnableOf(a)) << a->objectName().toStdString();
}
