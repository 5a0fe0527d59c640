#include "platform/RecordSet.h"

#include "platform/Database.h"
#include "platform/SqlText.h"

#include <sqlcipher/sqlite3.h>

DatabaseField& RecordSet::IdxField(int index)
{
    if (AtEnd() || index < 1 || index > FieldCount()) {
        empty_ = DatabaseField();
        return empty_;
    }
    return rows_[current_][index - 1];
}

const DatabaseField& RecordSet::IdxField(int index) const
{
    static const DatabaseField none;
    if (AtEnd() || index < 1 || index > FieldCount())
        return none;
    return rows_[current_].at(index - 1);
}

DatabaseField& RecordSet::Field(const QString& name)
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return IdxField(i + 1);
    empty_ = DatabaseField(name, QVariant());
    return empty_;
}

QString RecordSet::FieldName(int index) const
{
    return index >= 1 && index <= names_.size() ? names_[index - 1] : QString();
}

int RecordSet::ColumnType(int index) const
{
    return index >= 0 && index < types_.size() ? types_[index] : 0;
}

void RecordSet::MoveNext()
{
    if (current_ < int(rows_.size()))
        ++current_;
    editing_ = false;
}

void RecordSet::ReorderRows(const std::vector<int>& order)
{
    if (order.size() != rows_.size() || original_.size() != rows_.size())
        return;
    std::vector<QList<DatabaseField>> rows, original;
    rows.reserve(order.size());
    original.reserve(order.size());
    for (int r : order) {
        rows.push_back(std::move(rows_[size_t(r)]));
        original.push_back(std::move(original_[size_t(r)]));
    }
    rows_ = std::move(rows);
    original_ = std::move(original);
    current_ = 0;
    editing_ = false;
}

void RecordSet::Edit()
{
    editing_ = !AtEnd();
}

bool RecordSet::Update()
{
    if (!db_ || AtEnd()) {
        if (db_)
            db_->SetError(SQLITE_MISUSE, QStringLiteral("There is no current record to update."));
        return false;
    }
    if (table_.isEmpty()) {
        db_->SetError(
            SQLITE_MISUSE,
            QStringLiteral("This record set does not come from one table and cannot be updated."));
        return false;
    }
    const QList<DatabaseField>& now = rows_[current_];
    const QList<DatabaseField>& before = original_[current_];
    QStringList sets;
    QList<QVariant> values;
    for (int i = 0; i < now.size(); ++i) {
        if (now[i].Value() != before[i].Value() ||
            now[i].Value().typeId() != before[i].Value().typeId()) {
            sets << SqlText::QuoteIdentifier(origin_[i]) + QStringLiteral(" = ?");
            values << now[i].Value();
        }
    }
    editing_ = false;
    if (sets.isEmpty()) {
        db_->ClearError();
        return true;
    }
    QString where;
    QList<QVariant> keys;
    if (keyColumn_ >= 0) {
        where = SqlText::QuoteIdentifier(origin_[keyColumn_]) + QStringLiteral(" = ?");
        keys << before[keyColumn_].Value();
    } else {
        QStringList conds;
        for (int i = 0; i < before.size(); ++i) {
            conds << SqlText::QuoteIdentifier(origin_[i]) + QStringLiteral(" IS ?");
            keys << before[i].Value();
        }
        where = QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
                    .arg(table_, conds.join(QStringLiteral(" AND ")));
    }
    values << keys;
    if (!db_->SQLExecute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(','), where), values))
        return false;
    original_[current_] = now;
    db_->ClearError();
    return true;
}

void RecordSet::Close()
{
    rows_.clear();
    original_.clear();
    current_ = 0;
    editing_ = false;
}
