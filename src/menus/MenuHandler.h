#pragma once

#include <QString>

class MenuBarMain;

// A page (or control) that answers menu items of the main window. The window offers each chosen
// item to the focused control's chain first, then to its pages (the shown one first), then to
// itself and the application; a handler that returns true ends the search. At every enabling
// pass each page sets the enabled and checked states of the items it owns.
class MenuHandler {
public:
    virtual ~MenuHandler();
    // The command of the item named; true when handled.
    virtual bool MenuAction(const QString& item) = 0;
    // Sets the states of the page's own items; items start each pass in their automatic state.
    virtual void EnableMenuItems(MenuBarMain& menus);
};
