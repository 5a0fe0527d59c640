#include "db/DatabaseGlobals.h"

#include "db/Globals.h"
#include "db/TableColumns.h"
#include "platform/DatabaseTransaction.h"
#include "platform/FieldType.h"
#include "platform/Listbox.h"
#include "platform/ResourceFiles.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"

#include <QComboBox>
#include <QWidget>
#include <vector>

namespace DatabaseGlobals {

namespace {

QString (*keySource)() = nullptr;

} // namespace

QString TeamFileKey()
{
    if (keySource) {
        const QString k = keySource();
        if (!k.isEmpty())
            return k;
    }
    return ResourceFiles::ReadText(QStringLiteral("teamfile.key")).trimmed();
}

void SetTeamFileKeySource(QString (*source)())
{
    keySource = source;
}

// --- variables ---

qint64 TextToInteger(const QString& s)
{
    return SqlText::ToInteger(SqlText::LeadingNumber(s));
}

QString GetVariable(Database& db, const QString& name, const QString& defaultValue)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT value FROM variables WHERE name = ?"), {name});
    if (!rs || rs->RecordCount() != 1)
        return defaultValue;
    return rs->IdxField(1).StringValue();
}

qint64 GetVariableInt(Database& db, const QString& name, qint64 defaultValue)
{
    return TextToInteger(GetVariable(db, name, Globals::Str(defaultValue)));
}

bool GetVariableBool(Database& db, const QString& name, bool defaultValue)
{
    return Globals::boolvalue(GetVariable(db, name, Globals::boolStr(defaultValue)));
}

void GetVariableWindow(Database& db, const QString& name, QWidget* w)
{
    if (!w)
        return;
    const QString s = GetVariable(db, name, QString());
    if (s.isEmpty())
        return;
    const QStringList f = s.split(QLatin1Char(','));
    auto field = [&](int i) { return i < f.size() ? int(TextToInteger(f[i])) : 0; };
    w->setGeometry(field(0), field(1), field(2), field(3));
    Globals::PositionWindow(w);
}

void SetVariable(Database& db, const QString& name, const QString& value)
{
    DatabaseTransaction unit(db);
    auto rs = db.SQLSelect(QStringLiteral("SELECT * FROM variables WHERE name = ?"), {name});
    if (!rs) {
        DisplayDatabaseError(db, true);
        return;
    }
    if (rs->RecordCount() > 0) {
        // The name keeps one row, so that what was written reads back.
        if (rs->RecordCount() > 1 &&
            !ExecuteSQL(db,
                        QStringLiteral("DELETE FROM variables WHERE name = ? AND rowid <> "
                                       "(SELECT min(rowid) FROM variables WHERE name = ?)"),
                        {name, name}, true))
            return;
        if (!ExecuteSQL(db, QStringLiteral("UPDATE variables SET value = ? WHERE name = ?"),
                        {value, name}, true))
            return;
    } else {
        const QList<DatabaseField> rec{DatabaseField(QStringLiteral("name"), name),
                                       DatabaseField(QStringLiteral("value"), value)};
        if (!db.InsertRecord(QStringLiteral("variables"), rec)) {
            // A table that refuses the row is rebuilt once; its own failure is shown already.
            if (!RecreateTable(db, QStringLiteral("variables")))
                return;
            if (!db.InsertRecord(QStringLiteral("variables"), rec)) {
                DisplayDatabaseError(db, true);
                return;
            }
        }
    }
    if (!unit.Commit())
        DisplayDatabaseError(db, false);
}

void SetVariableInt(Database& db, const QString& name, qint64 value)
{
    SetVariable(db, name, Globals::Str(value));
}

void SetVariableBool(Database& db, const QString& name, bool value)
{
    SetVariable(db, name, Globals::boolStr(value));
}

void SetVariableWindow(Database& db, const QString& name, QWidget* w)
{
    if (!w)
        return;
    const QRect g = w->geometry();
    SetVariable(db, name,
                QStringList{Globals::Str(g.left()), Globals::Str(g.top()), Globals::Str(g.width()),
                            Globals::Str(g.height())}
                    .join(QLatin1Char(',')));
}

void DeleteVariable(Database& db, const QString& name)
{
    DatabaseTransaction unit(db);
    if (!ExecuteSQL(db, QStringLiteral("DELETE FROM variables WHERE name = ?"), {name}, true))
        return;
    if (!unit.Commit())
        DisplayDatabaseError(db, false);
}

// --- SQL execution and text ---

bool ExecuteSQL(Database& db, const QString& sql, bool rollbackOnError)
{
    db.SQLExecute(sql);
    if (db.Error()) {
        DisplayDatabaseError(db, rollbackOnError);
        return false;
    }
    return true;
}

bool ExecuteSQL(Database& db, const QString& sql, const QList<QVariant>& params,
                bool rollbackOnError)
{
    if (!db.SQLExecute(sql, params)) {
        DisplayDatabaseError(db, rollbackOnError);
        return false;
    }
    return true;
}

void DisplayDatabaseError(Database& db, bool rollback)
{
    UIServices::Get().MsgBox(QStringLiteral("Database Error: ") + Globals::Str(db.ErrorCode()) +
                             QStringLiteral("\n\n") + db.ErrorMessage());
    if (rollback)
        db.Rollback();
}

QString EscapeSQLData(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

QString EscapeSqlString(const QString& s)
{
    return QLatin1Char('\'') + EscapeSQLData(s) + QLatin1Char('\'');
}

QString ConvertToBooleanSQLData(const QString& s)
{
    // Only whole values: bounded by the start or end of the text, a TAB, a comma or a line end.
    auto bounded = [&](int pos, int len) {
        auto isBound = [](QChar c) {
            return c == QLatin1Char('\t') || c == QLatin1Char(',') || c == QLatin1Char('\r') ||
                   c == QLatin1Char('\n');
        };
        const bool left = pos == 0 || isBound(s[pos - 1]);
        const bool right = pos + len >= s.size() || isBound(s[pos + len]);
        return left && right;
    };
    QString out;
    out.reserve(s.size());
    int i = 0;
    while (i < s.size()) {
        if (s.mid(i, 4).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 && bounded(i, 4)) {
            out += QLatin1Char('1');
            i += 4;
        } else if (s.mid(i, 5).compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 &&
                   bounded(i, 5)) {
            out += QLatin1Char('0');
            i += 5;
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

bool ValidSQLDate(const QString& s)
{
    const int first = s.indexOf(QLatin1Char('-'));
    if (first != 4)
        return false;
    return s.indexOf(QLatin1Char('-'), 5) == 7;
}

bool FormatIsNumber(const QString& format)
{
    return format.contains(QLatin1Char('#')) || format.contains(QLatin1Char('0'));
}

// --- Schema inspection ---

QString GetTableColumnNames(Database& db, const QString& table, bool includePrimaryKey)
{
    QStringList out;
    for (const TableColumns::Column& c : TableColumns::Read(db, table))
        if (!c.primary || includePrimaryKey)
            out << c.name;
    return out.join(QLatin1Char(','));
}

QString GetTableColumnDefinitions(Database& db, const QString& table, bool withDefaults)
{
    QStringList out;
    for (const TableColumns::Column& c : TableColumns::Read(db, table)) {
        QString d = c.name + QLatin1Char(' ') + FieldTypeValueToString(c.code);
        if (c.notNull)
            d += QStringLiteral(" NOT NULL");
        if (withDefaults)
            d += FieldTypeDefaultToString(c.code);
        if (c.primary)
            d += QStringLiteral(" PRIMARY KEY");
        out << d;
    }
    return out.join(QLatin1Char(','));
}

QString GetTableColumnPlistTypes(Database& db, const QString& table, bool includePrimaryKey)
{
    QStringList out;
    for (const TableColumns::Column& c : TableColumns::Read(db, table))
        if (!c.primary || includePrimaryKey)
            out << FieldTypeValueToPlistString(c.code);
    return out.join(QLatin1Char(','));
}

QString FieldTypeValueToString(int code)
{
    const FieldType t = FieldTypes::FromCode(code);
    if (FieldTypes::IsInteger(t))
        return QStringLiteral("integer");
    if (FieldTypes::IsNumeric(t))
        return QStringLiteral("double");
    switch (t) {
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Time:
        return QStringLiteral("time");
    case FieldType::Timestamp:
        return QStringLiteral("timestamp");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    default:
        return QStringLiteral("varchar");
    }
}

QString FieldTypeDefaultToString(int code)
{
    const FieldType t = FieldTypes::FromCode(code);
    if (FieldTypes::IsNumeric(t))
        return QStringLiteral(" DEFAULT '0'");
    if (t == FieldType::Date || t == FieldType::Time || t == FieldType::Timestamp)
        return QString();
    return QStringLiteral(" DEFAULT ''");
}

QString FieldTypeValueToPlistString(int code)
{
    const FieldType t = FieldTypes::FromCode(code);
    if (FieldTypes::IsNumeric(t))
        return QStringLiteral("Number");
    if (t == FieldType::Date || t == FieldType::Time)
        return QStringLiteral("Date");
    if (t == FieldType::Boolean)
        return QStringLiteral("Boolean");
    return QStringLiteral("String");
}

// --- Delimited text ---

QString ToDelimitedText(RecordSet& rs, const QString& fieldSeparator, const QString& lineSeparator,
                        bool withHeader, const QString& tag)
{
    QStringList lines;
    auto line = [&](const QStringList& values) {
        QStringList parts;
        if (!tag.isEmpty())
            parts << tag;
        parts << values;
        lines << parts.join(fieldSeparator);
    };
    if (withHeader) {
        QStringList names;
        for (int i = 1; i <= rs.FieldCount(); ++i)
            names << rs.FieldName(i);
        line(names);
    }
    for (; !rs.AtEnd(); rs.MoveNext()) {
        QStringList values;
        for (int i = 1; i <= rs.FieldCount(); ++i)
            values << rs.IdxField(i).StringValue();
        line(values);
    }
    return lines.join(lineSeparator);
}

// --- Listboxes and popup menus from record sets ---

namespace {
bool isBooleanColumn(RecordSet& rs, int index)
{
    return FieldTypes::FromCode(rs.ColumnType(index)) == FieldType::Boolean;
}
} // namespace

void PopulateList(Listbox& lb, RecordSet& rs)
{
    lb.DeleteAllRows();
    const int n = rs.FieldCount();
    lb.SetColumnCount(n);
    for (int i = 1; i <= n; ++i) {
        lb.SetHeading(i - 1, rs.FieldName(i));
        // Other columns keep the type they had: a check-box column stays one.
        if (isBooleanColumn(rs, i - 1))
            lb.SetColumnType(i - 1, Listbox::TypeCheckBox);
    }
    while (!rs.AtEnd()) {
        lb.AddRow(QString());
        const int row = lb.LastIndex();
        for (int j = 1; j <= n; ++j) {
            if (isBooleanColumn(rs, j - 1))
                lb.SetCellCheck(row, j - 1, rs.IdxField(j).BooleanValue());
            else
                lb.SetCell(row, j - 1, rs.IdxField(j).StringValue());
        }
        rs.MoveNext();
    }
}

void PopulateListFromSchema(Listbox& lb, RecordSet& schema)
{
    lb.DeleteAllRows();
    lb.SetColumnCount(2);
    lb.SetHeading(0, QStringLiteral("Name"));
    lb.SetHeading(1, QStringLiteral("Type"));
    while (!schema.AtEnd()) {
        QString kind;
        switch (FieldTypes::FromCode(schema.Field(QStringLiteral("FieldType")).IntegerValue())) {
        case FieldType::Integer:
        case FieldType::Double:
        case FieldType::Int64:
            kind = QStringLiteral("Num");
            break;
        case FieldType::Text:
        case FieldType::String:
            kind = QStringLiteral("String");
            break;
        case FieldType::Date:
            kind = QStringLiteral("Date");
            break;
        case FieldType::Boolean:
            kind = QStringLiteral("Bool");
            break;
        default:
            break;
        }
        if (!kind.isEmpty() && !schema.Field(QStringLiteral("IsPrimary")).BooleanValue()) {
            lb.AddRow(schema.Field(QStringLiteral("ColumnName")).StringValue());
            lb.SetCell(lb.LastIndex(), 1, kind);
        }
        schema.MoveNext();
    }
}

void PopulatePopupMenu(QComboBox& menu, RecordSet& rs)
{
    menu.clear();
    const int fields = rs.FieldCount();
    int row = 0;
    while (!rs.AtEnd()) {
        menu.addItem(rs.IdxField(1).StringValue());
        if (fields == 2)
            menu.setItemData(row, rs.IdxField(2).StringValue());
        ++row;
        rs.MoveNext();
    }
}

} // namespace DatabaseGlobals
