#pragma once

#include "platform/DatabaseField.h"

#include <QList>
#include <QStringList>
#include <vector>

class Database;

// The rows a query returned, read one record at a time. The rows are held in memory, so the
// record set stays valid while the database changes; Edit and Update write the current record
// back to the table it came from. The Database that made it must outlive it.
class RecordSet {
public:
    int FieldCount() const { return int(names_.size()); }
    int RecordCount() const { return int(rows_.size()); }

    // Fields of the current record: by position from 1, or by name in any letter case. A
    // position or name that does not exist gives an empty field.
    DatabaseField& IdxField(int index);
    const DatabaseField& IdxField(int index) const;
    DatabaseField& Field(const QString& name);
    QString FieldName(int index) const; // from 1

    // Column type code of a column, by position from 0 (see FieldTypeCode).
    int ColumnType(int index) const;

    bool AtEnd() const { return current_ >= int(rows_.size()); }
    bool AtStart() const { return current_ == 0; }
    void MoveNext();
    void MoveFirst() { current_ = 0; }
    void MoveLast() { current_ = rows_.empty() ? 0 : int(rows_.size()) - 1; }
    void MovePrevious() { if (current_ > 0) --current_; }

    // Puts the rows in a new order: entry i is the row that becomes row i (each row once).
    // The first row is then the current one.
    void ReorderRows(const std::vector<int>& order);

    // Starts editing the current record; Update writes its changed fields to the table.
    void Edit();
    bool Update();
    void Close();

private:
    friend class Database;
    explicit RecordSet(Database* db) : db_(db) {}

    Database* db_;
    QStringList names_;
    QList<int> types_;
    std::vector<QList<DatabaseField>> rows_;
    std::vector<QList<DatabaseField>> original_;
    int current_ = 0;
    bool editing_ = false;
    // The one table every column came from, and each column's name in it (empty when the
    // column is an expression); keyColumn_ is the position of its integer primary key or -1.
    QString table_;
    QStringList origin_;
    int keyColumn_ = -1;
    DatabaseField empty_;
};
