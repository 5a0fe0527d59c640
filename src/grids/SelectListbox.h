#pragma once

#include "platform/Listbox.h"

#include <QList>

// The first layer of the data grids: a listbox whose columns say whether their cells may take
// part in a range of selected cells and be edited.
class SelectListbox : public Listbox {
    Q_OBJECT
public:
    explicit SelectListbox(QWidget* parent = nullptr);

    // One element per column from 0; sized by EditListbox::UpdateColumnCount.
    QList<bool> ColumnIsEditable;
};
