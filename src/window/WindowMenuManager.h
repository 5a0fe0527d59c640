#pragma once

#include <QList>
#include <QPointer>
#include <QRect>

class MenuBarMain;
class WindowMenuWindow;
class QWidget;

// The registered windows of the Window menu, in the order they opened, and the Zoom and
// Minimize commands.
namespace WindowMenuManager {

// Registers the window (once); every Window menu lists it from then on.
void Add(WindowMenuWindow* window);
// The registered windows that are still open, in order.
QList<WindowMenuWindow*> Windows();
// Toggles the window between its own bounds and the available area of its best screen (22
// points down from its top and 22 shorter).
void Zoom(WindowMenuWindow* window);
void Minimize(WindowMenuWindow* window);
// The index of the screen that holds the window's top edge and shares the widest horizontal
// stretch with it (the higher index on a tie); 0 when none does.
int FindBestScreen(const QRect& window, const QList<QRect>& screens);
int FindBestScreen(const QWidget* window);
// Raises every registered window, the frontmost last.
void BringAllToFront();
// Puts one entry per open registered window after the Window menu's last fixed separator,
// dropping closed ones and taking each window's current title.
void FillMenu(MenuBarMain& menus);

} // namespace WindowMenuManager
