#pragma once

#include "grids/SelectListbox.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The editable grid: per-column settings for typing into cells, and rows locked against editing.
class EditListbox : public SelectListbox {
    Q_OBJECT
public:
    explicit EditListbox(QWidget* parent = nullptr);

    // A new, empty set of locked rows, then UpdateColumnCount.
    void Initialize();
    // Brings the six per-column arrays to one element per current column, keeping the elements
    // of columns that existed; columns beyond the former count get their defaults.
    void UpdateColumnCount();
    // Resets the settings of columns first to last (-1: the last column).
    void SetDefaults(int first, int last);

    QList<bool> ColumnIsNumber;  // only number keys while a cell is edited
    QList<bool> NumberIsDecimal; // a number column also takes a decimal point
    QList<int> ColType;          // the column's kind, for the key filter and sorting
    QList<int> ColumnTieBreaker; // the column deciding between equal rows when sorting
    // Row numbers as decimal text; none until Initialize.
    std::optional<QHash<QString, bool>> LockedRows;
    QList<bool> ColumnIsUnlocked; // the column stays editable in locked rows
};
