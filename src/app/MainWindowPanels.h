#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class DatabaseListbox;
class MainWindowServices;
class MenuBarMain;
class wMainWin;

// The panels on the main window's pages and what the window asks of each. A page whose panel is
// not built yet holds no panel: its hooks are empty and the window disables its commands and
// toolbar item. MainWindowPanels.cpp is the one place that knows the panel classes.
struct MainWindowPanels {
    struct Panel {
        QPointer<QWidget> widget; // the panel on its page; null while the page is empty
        std::function<void(MainWindowServices&)> Initialize;
        std::function<void()> SavePrefs; // stores the page's settings before a save
        std::function<void()> Close;     // the window is closing
        // The page's menu handlers: true when the item was handled. The pages are offered a
        // command after the focused control and before the window, the shown page first.
        std::function<bool(const QString& item)> MenuAction;
        // Sets the enabled states of the page's own items at every enabling pass.
        std::function<void(MenuBarMain& menus)> EnableMenuItems;
        explicit operator bool() const { return !widget.isNull(); }
    };

    // Where each page's panel lies: its page, design name and design rectangle (every panel is
    // locked to all four edges but the games panel, locked left, top and bottom, and the query
    // panel, on the maintenance page, the same).
    struct Place {
        int page;
        const char* name;
        QRect rect;
        Qt::Edges edges;
    };
    static const QList<Place>& Places();

    Panel roster;  // page 0, cclRoster
    Panel games;   // page 1, cclGames
    Panel stats;   // page 1, cclStats
    Panel reports; // page 2, cclReports
    Panel editor;  // page 3, cclModifyReports
    Panel import;  // page 5, cclImport
    Panel ftp;     // page 6, cclFTP
    Panel query;   // page 7, cclQuery
    Panel iPhone;  // page 8, cclImportiPhone
    Panel find;    // page 9, cclFindReplace

    // The calls the window makes of particular panels; empty where the panel is missing.
    std::function<void(const QString& text, const QString& selection)> ImportReport;
    std::function<void()> PrintMenuAction;
    std::function<void()> AddPlayer;
    std::function<void()> AbortTransfer;
    std::function<void()> SaveReportAndReturn;
    std::function<void()> CleanUp;
    std::function<void(int height)> SetReportRowHeight; // -1: automatic
    // The command of File > Import Quorvant File (the import choice dialog and wizard).
    std::function<void()> ImportFile;
    // The data grids whose arrow keys follow "Use Arrow Keys".
    std::function<QList<DatabaseListbox*>()> DataGrids;

    // The panel of a page, in the order a save asks them to store their settings.
    QList<Panel*> InSaveOrder();
    QList<Panel*> All();
    // Whether the page (0 to 9) has its panel.
    bool PageBuilt(int page) const;
};

// Builds the panels onto the window's pages and fills the hooks. A page's panel is placed with
// wMainWin::PlacePanel under its design name.
void BuildMainWindowPanels(wMainWin& window, MainWindowPanels& panels);
