#pragma once

#include <QString>

class QWidget;

// What the main window's commands and enabling do with a focused data grid: the grids' own
// Edit menu handlers and enabling, their selection mode and in-place editing.
namespace GridCommands {

// Whether the widget is an editable grid (an EditListbox or a subclass).
bool IsEditableGrid(const QWidget* w);
// The grid's own handler of an Edit menu item (Select All, Fill Down, Fill Right, Clear,
// Paste); true when it handled the command, false to pass it on.
bool Command(QWidget* grid, const QString& item);
// Whether the grid has a cell that Paste goes to.
bool CanPaste(const QWidget* grid);
// The grid whose open cell editor the widget is; null for any other widget.
QWidget* GridOfEditor(QWidget* w);
// The grid's own enabling of its items in the window's menu bar.
void EnableMenuItems(QWidget* grid);
bool GetSelectMode(const QWidget* grid);
void SetSelectMode(QWidget* grid, bool on);
void EnterEditMode(QWidget* grid);
// Reloads a data grid's rows from its table.
void UpdateList(QWidget* grid);

} // namespace GridCommands
