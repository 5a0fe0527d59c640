#pragma once

#include "grids/EditListbox.h"

#include <QString>
#include <QStringList>

class Database;

// The data grid of the roster, games and stats pages: bound to one table of the team database
// and to one grid list, whose shown fields are its columns; every edit is written to the table
// as soon as it ends.
class DatabaseListbox : public EditListbox {
    Q_OBJECT
public:
    explicit DatabaseListbox(QWidget* parent = nullptr);

    // Comma-separated indexes (from 0) of the field rows the list structure editor locks.
    QString LockedColumns;
    // The stats column holding the rows' order, and the Boolean column marking participation.
    QString OrderCol;
    QString CheckedCol;
    // Per visible column, the field's display format.
    QStringList ColumnFormat;
};
