#pragma once

#include "menus/MenuBarMain.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class DatabaseListbox;
class MainWindowServices;
class wMainWin;

// The panels on the main window's pages and what the window asks of each. A panel is built when
// it is first needed: when its page is shown, when a command, a search, a print or another page
// asks for it (wMainWin::Panel), or when an enabling pass needs a state only the built panel
// knows. Until then it holds nothing but what its file holds, and the window offers its commands
// as the freshly built panel would. MainWindowPanels.cpp is the one place that knows the panel
// classes.
struct MainWindowPanels {
    struct Panel {
        QPointer<QObject> object; // the built panel; null until it is built
        const QMetaObject* type = nullptr;
        int page = -1;                          // the page it lies on
        MenuOwner owner = MenuOwner::NoHandler; // the menu items it answers
        // Makes the panel (and what it needs), places it and fills the hooks below.
        std::function<void()> Build;
        // The enabled states of its items while it is not built: those of the panel freshly
        // opened on the file, with nothing selected. A panel without it is built for the pass.
        std::function<void(MenuBarMain& menus)> EnableUnbuilt;
        bool opened = false; // its Initialize has run

        // --- Filled by Build ---
        std::function<void(MainWindowServices&)> Initialize;
        std::function<void()> SavePrefs; // stores the page's settings before a save
        std::function<void()> Close;     // the window is closing
        // The page's menu handlers: true when the item was handled. The pages are offered a
        // command after the focused control and before the window, the shown page first.
        std::function<bool(const QString& item)> MenuAction;
        // Sets the enabled states of the page's own items at every enabling pass.
        std::function<void(MenuBarMain& menus)> EnableMenuItems;

        QWidget* widget() const { return qobject_cast<QWidget*>(object.data()); }
        bool Built() const { return !object.isNull(); }
        explicit operator bool() const { return Built(); }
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

    Panel roster;      // page 0, cclRoster
    Panel games;       // page 1, cclGames
    Panel stats;       // page 1, cclStats
    Panel reports;     // page 2, cclReports
    Panel editor;      // page 3, cclModifyReports
    Panel preferences; // page 4, the Preferences page's controls
    Panel import;      // page 5, cclImport
    Panel ftp;         // page 6, cclFTP
    Panel maintenance; // page 7, the maintenance page's controls
    Panel query;       // page 7, cclQuery
    Panel iPhone;      // page 8, cclImportiPhone
    Panel find;        // page 9, cclFindReplace

    // The calls the window makes of particular panels. Those that act on what a panel shows
    // (a transfer, an open report, a row height, the grids' keys) leave a panel not built alone.
    std::function<void(const QString& text, const QString& selection)> ImportReport;
    std::function<void()> PrintMenuAction;
    std::function<void()> AddPlayer;
    std::function<void()> AbortTransfer;
    std::function<void()> SaveReportAndReturn;
    std::function<void()> CleanUp;
    std::function<void(int height)> SetReportRowHeight; // -1: automatic
    // The command of File > Import Quorvant File (the import choice dialog and wizard).
    std::function<void()> ImportFile;
    // The built data grids whose arrow keys follow "Use Arrow Keys".
    std::function<QList<DatabaseListbox*>()> DataGrids;

    // The panels, in the order a save asks them to store their settings.
    QList<Panel*> InSaveOrder();
    QList<Panel*> All();
    // The panels on a page (0 to 9).
    QList<Panel*> OnPage(int page);
    // The panel answering a menu item's owner; null for items no panel answers.
    Panel* OwnerOf(MenuOwner owner);
    // The panel of a class; null when the window has none.
    Panel* OfType(const QMetaObject& type);
    // Whether the page (0 to 9) has, or can build, its panels.
    bool PageAvailable(int page);
    // Whether every panel of the page is built.
    bool PageBuilt(int page);
};

// Sets up the panels of the window's pages: where each lies and how it is built. A panel is
// placed with wMainWin::PlacePanel under its design name when it is built.
void SetUpMainWindowPanels(wMainWin& window, MainWindowPanels& panels);
