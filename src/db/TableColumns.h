#pragma once

#include "platform/Database.h"

#include <QString>
#include <vector>

// The columns of a table as the field-schema query describes them, shared by the schema
// inspection and the table rebuilds of DatabaseGlobals.
namespace DatabaseGlobals::TableColumns {

struct Column {
    QString name;
    int code = 0;
    bool primary = false;
    bool notNull = false;
    QString declaredDefault; // null when the definition declares none
};

// Every column in column order; none for a table that does not exist.
std::vector<Column> Read(Database& db, const QString& table);

} // namespace DatabaseGlobals::TableColumns
