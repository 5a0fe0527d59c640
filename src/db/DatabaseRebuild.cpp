// Table rebuilds: a table is copied out, dropped, created with new column definitions, copied
// back and given its indexes again, all in one unit of work.
#include "db/DatabaseGlobals.h"
#include "db/TableColumns.h"
#include "platform/DatabaseTransaction.h"
#include "platform/SqlText.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace DatabaseGlobals {

namespace TableColumns {

std::vector<Column> Read(Database& db, const QString& table)
{
    std::vector<Column> cols;
    auto rs = db.FieldSchema(table);
    if (!rs)
        return cols;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        Column c;
        c.name = rs->Field(QStringLiteral("ColumnName")).StringValue();
        c.code = int(rs->Field(QStringLiteral("FieldType")).IntegerValue());
        c.primary = rs->Field(QStringLiteral("IsPrimary")).BooleanValue();
        c.notNull = rs->Field(QStringLiteral("NotNull")).BooleanValue();
        const DatabaseField d = rs->Field(QStringLiteral("DefaultValue"));
        if (!d.IsNull())
            c.declaredDefault = d.StringValue();
        cols.push_back(c);
    }
    return cols;
}

} // namespace TableColumns

namespace {

using TableColumns::Column;

QString quoted(const QString& name)
{
    return SqlText::QuoteIdentifier(name);
}

// A declared default as a DEFAULT clause takes it: literals and the time keywords as they
// are, an expression (which the schema holds without its parentheses) in parentheses.
QString defaultClause(const QString& declared)
{
    static const QRegularExpression kLiteral(
        QStringLiteral("^(?:'(?:[^']|'')*'|[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?|[xX]"
                       "'[0-9A-Fa-f]*'|"
                       "NULL|TRUE|FALSE|CURRENT_TIME|CURRENT_DATE|CURRENT_TIMESTAMP)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString t = declared.trimmed();
    if (kLiteral.match(t).hasMatch())
        return t;
    return QLatin1Char('(') + t + QLatin1Char(')');
}

// The definition of a column for a rebuild: quoted name, type word, NOT NULL, a DEFAULT
// (the declared one, else the type's when asked for), PRIMARY KEY.
QString definition(const Column& c, bool typeDefaults)
{
    QString d = quoted(c.name) + QLatin1Char(' ') + FieldTypeValueToString(c.code);
    if (c.notNull)
        d += QStringLiteral(" NOT NULL");
    if (!c.declaredDefault.isNull())
        d += QStringLiteral(" DEFAULT ") + defaultClause(c.declaredDefault);
    else if (typeDefaults)
        d += FieldTypeDefaultToString(c.code);
    if (c.primary)
        d += QStringLiteral(" PRIMARY KEY");
    return d;
}

// One column of the rebuilt table and the column of the old table its values come from.
struct NewColumn {
    Column column;
    QString from;
};

// An index of the table as the catalogue holds it, with its key columns when they are plain
// columns (not expressions) and the index covers every row.
struct IndexInfo {
    QString name;
    QString sql;
    bool unique = false;
    bool plain = true;
    QStringList columns;
    QStringList suffixes; // " COLLATE x", " DESC" of each column
};

std::vector<IndexInfo> readIndexes(Database& db, const QString& table)
{
    std::vector<IndexInfo> out;
    auto rs =
        db.SQLSelect(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                    "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                     {table});
    if (!rs)
        return out;
    QHash<QString, std::pair<bool, bool>> flags; // unique, partial
    if (auto list = db.SQLSelect(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table))))
        for (; !list->AtEnd(); list->MoveNext())
            flags.insert(list->Field(QStringLiteral("name")).StringValue(),
                         {list->Field(QStringLiteral("unique")).BooleanValue(),
                          list->Field(QStringLiteral("partial")).BooleanValue()});
    for (; !rs->AtEnd(); rs->MoveNext()) {
        IndexInfo ix;
        ix.name = rs->IdxField(1).StringValue();
        ix.sql = rs->IdxField(2).StringValue();
        const auto f = flags.value(ix.name, {false, true});
        ix.unique = f.first;
        ix.plain = !f.second;
        auto cols = db.SQLSelect(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoted(ix.name)));
        for (; ix.plain && cols && !cols->AtEnd(); cols->MoveNext()) {
            if (!cols->Field(QStringLiteral("key")).BooleanValue())
                continue;
            if (cols->Field(QStringLiteral("cid")).IntegerValue() < 0) {
                ix.plain = false;
                break;
            }
            ix.columns << cols->Field(QStringLiteral("name")).StringValue();
            QString suffix =
                QStringLiteral(" COLLATE ") + cols->Field(QStringLiteral("coll")).StringValue();
            if (cols->Field(QStringLiteral("desc")).BooleanValue())
                suffix += QStringLiteral(" DESC");
            ix.suffixes << suffix;
        }
        if (!cols)
            ix.plain = false;
        out.push_back(ix);
    }
    return out;
}

// The statement that gives the rebuilt table an index again: its own text when none of its
// columns changed name, one written from its columns when some did, none when a column it
// names is gone. An index over expressions keeps its text.
bool indexStatement(const IndexInfo& ix, const QString& table,
                    const QHash<QString, QString>& renamed, QString& sql)
{
    if (!ix.plain) {
        sql = ix.sql;
        return true;
    }
    bool changed = false;
    QStringList terms;
    for (int i = 0; i < ix.columns.size(); ++i) {
        const QString key = ix.columns[i].toLower();
        if (!renamed.contains(key))
            return false; // the column was removed: so is its index
        const QString now = renamed.value(key);
        changed = changed || now != ix.columns[i];
        terms << quoted(now) + ix.suffixes[i];
    }
    sql = changed ? QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(ix.name),
                             quoted(table), terms.join(QLatin1Char(',')))
                  : ix.sql;
    return true;
}

// The rebuild all column changes share: copy out, drop, create with the new definitions,
// copy back, drop the copy, give the indexes back. One unit that stops at the first failure
// (shown, and rolled back with the whole unit), leaving the table, its rows and its indexes
// as they were. `before` runs first, inside the same unit.
bool rebuild(Database& db, const QString& table, const std::vector<Column>& old,
             const std::vector<NewColumn>& now, bool typeDefaultsInCopy,
             const QStringList& before = {})
{
    DatabaseTransaction unit(db);
    if (unit.Failed())
        return false;
    // The table keeps the name its definition has, whatever letter case the caller wrote.
    QString actual = table;
    if (auto rs = db.SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                              "AND name = ? COLLATE NOCASE"),
                               {table});
        rs && !rs->AtEnd())
        actual = rs->IdxField(1).StringValue();
    const QString t = quoted(actual);
    const std::vector<IndexInfo> indexes = readIndexes(db, actual);

    QStringList copyDefs, oldNames, newDefs, newNames, fromNames;
    for (const Column& c : old) {
        copyDefs << definition(c, typeDefaultsInCopy);
        oldNames << quoted(c.name);
    }
    QHash<QString, QString> renamed; // old name, lower case -> new name
    for (const NewColumn& n : now) {
        newDefs << definition(n.column, typeDefaultsInCopy);
        newNames << quoted(n.column.name);
        fromNames << quoted(n.from);
        renamed.insert(n.from.toLower(), n.column.name);
    }
    QStringList steps = before;
    steps << QStringLiteral("CREATE TEMPORARY TABLE table_backup(%1)").arg(copyDefs.join(','))
          << QStringLiteral("INSERT INTO temp.table_backup SELECT %1 FROM %2")
                 .arg(oldNames.join(','), t)
          << QStringLiteral("DROP TABLE %1").arg(t)
          << QStringLiteral("CREATE TABLE %1(%2)").arg(t, newDefs.join(','))
          << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM temp.table_backup")
                 .arg(t, newNames.join(','), fromNames.join(','))
          << QStringLiteral("DROP TABLE temp.table_backup");
    for (const IndexInfo& ix : indexes) {
        QString sql;
        if (indexStatement(ix, actual, renamed, sql))
            steps << sql;
    }
    for (const QString& s : steps)
        if (!ExecuteSQL(db, s, true))
            return false;
    if (!unit.Commit()) {
        DisplayDatabaseError(db, false);
        return false;
    }
    return true;
}

std::vector<NewColumn> unchanged(const std::vector<Column>& cols)
{
    std::vector<NewColumn> out;
    for (const Column& c : cols)
        out.push_back({c, c.name});
    return out;
}

} // namespace

bool RecreateTable(Database& db, const QString& table)
{
    const std::vector<Column> cols = TableColumns::Read(db, table);
    if (cols.empty())
        return false;
    return rebuild(db, table, cols, unchanged(cols), true);
}

bool RenameColumn(Database& db, const QString& table, const QString& oldName,
                  const QString& newName)
{
    const std::vector<Column> cols = TableColumns::Read(db, table);
    std::vector<NewColumn> now = unchanged(cols);
    bool found = false;
    for (NewColumn& n : now) {
        if (n.column.name.compare(oldName, Qt::CaseInsensitive) == 0) {
            n.column.name = newName;
            found = true;
        }
    }
    if (!found)
        return true; // nothing to rename: the table stays as it is
    return rebuild(db, table, cols, now, false);
}

bool ChangeColumnsToNotNull(Database& db, const QString& table)
{
    const std::vector<Column> cols = TableColumns::Read(db, table);
    if (cols.empty())
        return false;
    std::vector<NewColumn> now = unchanged(cols);
    QStringList updates;
    for (NewColumn& n : now) {
        Column& c = n.column;
        if (c.notNull)
            continue;
        // A declared default fills the empty cells; otherwise '0' for integers, '' for the rest.
        c.notNull = true;
        if (c.declaredDefault.isNull())
            c.declaredDefault = FieldTypeValueToString(c.code) == QLatin1String("integer")
                                    ? QStringLiteral("'0'")
                                    : QStringLiteral("''");
        updates << QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2 IsNull")
                       .arg(quoted(table), quoted(c.name), c.declaredDefault);
    }
    return rebuild(db, table, cols, now, false, updates);
}

bool RemoveColumns(Database& db, const QString& table, const QStringList& columns)
{
    const std::vector<Column> cols = TableColumns::Read(db, table);
    if (cols.empty())
        return false;
    std::vector<NewColumn> kept;
    for (const Column& c : cols) {
        const bool removed = std::any_of(columns.begin(), columns.end(), [&](const QString& r) {
            return r.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        if (!removed)
            kept.push_back({c, c.name});
    }
    if (kept.size() == cols.size())
        return true; // none of the columns is in the table
    if (kept.empty())
        return false; // a table keeps at least one column
    return rebuild(db, table, cols, kept, false);
}

} // namespace DatabaseGlobals
