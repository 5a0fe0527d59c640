#include "app/GridCommands.h"

#include "grids/DatabaseListbox.h"
#include "grids/EditListbox.h"

#include <QLineEdit>

namespace GridCommands {

namespace {
EditListbox* grid(QWidget* w)
{
    return qobject_cast<EditListbox*>(w);
}
} // namespace

bool IsEditableGrid(const QWidget* w)
{
    return qobject_cast<const EditListbox*>(w) != nullptr;
}

bool Command(QWidget* w, const QString& item)
{
    EditListbox* g = grid(w);
    if (!g)
        return false;
    if (item == QLatin1String("EditSelectAll"))
        return g->EditSelectAll();
    if (item == QLatin1String("EditFillDown"))
        return g->EditFillDown();
    if (item == QLatin1String("EditFillRight"))
        return g->EditFillRight();
    if (item == QLatin1String("EditClear"))
        return g->EditClear();
    if (item == QLatin1String("EditPaste"))
        return g->EditPaste();
    return false;
}

bool CanPaste(const QWidget* w)
{
    const auto* g = qobject_cast<const EditListbox*>(w);
    return g && g->CanPaste();
}

QWidget* GridOfEditor(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* g = grid(p))
            return static_cast<QWidget*>(g->ActiveCell()) == w ? g : nullptr;
    return nullptr;
}

void EnableMenuItems(QWidget* w)
{
    if (EditListbox* g = grid(w))
        g->EnableMenuItems();
}

bool GetSelectMode(const QWidget* w)
{
    const auto* g = qobject_cast<const EditListbox*>(w);
    return g && g->GetSelectMode();
}

void SetSelectMode(QWidget* w, bool on)
{
    if (EditListbox* g = grid(w))
        g->SetSelectMode(on);
}

void EnterEditMode(QWidget* w)
{
    if (EditListbox* g = grid(w))
        g->EnterEditMode();
}

void UpdateList(QWidget* w)
{
    if (auto* g = qobject_cast<DatabaseListbox*>(w))
        g->UpdateList();
}

} // namespace GridCommands
