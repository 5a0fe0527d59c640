#include "grids/EditListbox.h"

#include <algorithm>

EditListbox::EditListbox(QWidget* parent) : SelectListbox(parent) {}

void EditListbox::Initialize()
{
    LockedRows = QHash<QString, bool>();
    UpdateColumnCount();
}

void EditListbox::UpdateColumnCount()
{
    const qsizetype former = ColumnIsEditable.size();
    const qsizetype n = ColumnCount();
    ColumnIsEditable.resize(n);
    ColumnIsNumber.resize(n);
    ColType.resize(n);
    ColumnTieBreaker.resize(n);
    NumberIsDecimal.resize(n);
    ColumnIsUnlocked.resize(n);
    if (n > former)
        SetDefaults(int(former), int(n - 1));
}

void EditListbox::SetDefaults(int first, int last)
{
    if (last == -1)
        last = ColumnCount() - 1;
    const qsizetype size = std::min({ColumnIsEditable.size(), ColumnIsNumber.size(),
                                     NumberIsDecimal.size(), ColumnIsUnlocked.size()});
    const int end = std::min(last, int(size) - 1);
    for (int c = std::max(first, 0); c <= end; ++c) {
        ColumnIsEditable[c] = true;
        ColumnIsNumber[c] = false;
        NumberIsDecimal[c] = false;
        ColumnIsUnlocked[c] = false;
    }
}
