#pragma once

#include <QString>

class QWidget;

// What the main window's commands and enabling do with a focused data grid: the grids' own
// Edit menu handlers and enabling, their selection mode and in-place editing.
namespace GridCommands {

// Whether the widget is an editable grid (an EditListbox or a subclass).
bool IsEditableGrid(const QWidget* w);
// The grid's own handler of an Edit menu item (Select All, Fill Down, Fill Right, Clear); true
// when it handled the command, false to pass it on.
bool Command(QWidget* grid, const QString& item);
// The grid's own enabling of its items in the window's menu bar.
void EnableMenuItems(QWidget* grid);
bool GetSelectMode(const QWidget* grid);
void SetSelectMode(QWidget* grid, bool on);
void EnterEditMode(QWidget* grid);
// Reloads a data grid's rows from its table.
void UpdateList(QWidget* grid);

} // namespace GridCommands
