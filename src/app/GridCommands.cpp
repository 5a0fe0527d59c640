#include "app/GridCommands.h"

#include "grids/EditListbox.h"

namespace GridCommands {

bool IsEditableGrid(const QWidget* w)
{
    return qobject_cast<const EditListbox*>(w) != nullptr;
}

bool Command(QWidget* grid, const QString& item)
{
    Q_UNUSED(grid);
    Q_UNUSED(item);
    return false;
}

void EnableMenuItems(QWidget* grid)
{
    Q_UNUSED(grid);
}

bool GetSelectMode(const QWidget* grid)
{
    Q_UNUSED(grid);
    return false;
}

void SetSelectMode(QWidget* grid, bool on)
{
    Q_UNUSED(grid);
    Q_UNUSED(on);
}

void EnterEditMode(QWidget* grid)
{
    Q_UNUSED(grid);
}

void UpdateList(QWidget* grid)
{
    Q_UNUSED(grid);
}

} // namespace GridCommands
