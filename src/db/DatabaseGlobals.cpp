#include "db/DatabaseGlobals.h"

#include "controls/wProgressBar.h"
#include "db/Globals.h"
#include "platform/Listbox.h"
#include "platform/ResourceFiles.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <vector>

namespace DatabaseGlobals {

namespace {

const char* const kDiskSchema = "diskdb";

QString (*keySource)() = nullptr;

struct CatalogueRow {
    QString name;
    QString sql;
};

// Only plain CREATE TABLE and CREATE INDEX statements of a catalogue are ever run, and never
// those of the engine's own sqlite_ tables.
bool isCatalogueStatement(const QString& sql, bool table)
{
    const QString s = sql.simplified();
    if (table)
        return s.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive);
    return s.startsWith(QLatin1String("CREATE INDEX "), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("CREATE UNIQUE INDEX "), Qt::CaseInsensitive);
}

// The table or index rows of a database's catalogue, in the order the engine returns them.
bool readCatalogue(Database& db, const QString& type, std::vector<CatalogueRow>& out)
{
    auto rs = db.SQLSelect(QStringLiteral("select tbl_name, sql from sqlite_master where type = '%1'")
                               .arg(type));
    if (!rs)
        return false;
    const bool table = type == QLatin1String("table");
    for (; !rs->AtEnd(); rs->MoveNext()) {
        CatalogueRow r{rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue()};
        if (r.sql.isEmpty() || r.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (!isCatalogueStatement(r.sql, table))
            continue;
        out.push_back(r);
    }
    return true;
}

// Runs catalogue definitions on a target in one transaction; their outcome is not examined.
void runDefinitions(Database& target, const std::vector<CatalogueRow>& rows)
{
    DatabaseGuardScope guard(target, Database::Guard::NoAttach);
    target.SQLExecute(QStringLiteral("begin transaction"));
    for (const CatalogueRow& r : rows)
        target.SQLExecute(r.sql);
    target.Commit();
}

QString quoted(const QString& name)
{
    return SqlText::QuoteIdentifier(name);
}

// One column of a table as the field-schema query describes it.
struct Column {
    QString name;
    int code = 0;
    bool primary = false;
    bool notNull = false;
    QString declaredDefault; // null when the definition declares none
};

std::vector<Column> readColumns(Database& db, const QString& table)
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

// The definition of a column for a rebuild: quoted name, type word, NOT NULL, a DEFAULT
// (the declared one, else the type's when asked for), PRIMARY KEY.
QString rebuildDefinition(const Column& c, bool typeDefaults)
{
    QString d = quoted(c.name) + QLatin1Char(' ') + FieldTypeValueToString(c.code);
    if (c.notNull)
        d += QStringLiteral(" NOT NULL");
    if (!c.declaredDefault.isNull())
        d += QStringLiteral(" DEFAULT ") + c.declaredDefault;
    else if (typeDefaults)
        d += FieldTypeDefaultToString(c.code);
    if (c.primary)
        d += QStringLiteral(" PRIMARY KEY");
    return d;
}

QString quotedNames(const std::vector<Column>& cols)
{
    QStringList n;
    for (const Column& c : cols)
        n << quoted(c.name);
    return n.join(QLatin1Char(','));
}

// Copy out, drop, create, copy back, drop the copy, commit: one transaction that stops and
// rolls back at its first failure, leaving the table, its rows and its indexes as they were.
void rebuild(Database& db, const QString& table, const QString& names, const QString& copyDefs,
             const QString& newDefs, const QStringList& before = {})
{
    // The table keeps the name its definition has, whatever letter case the caller wrote.
    QString actual = table;
    if (auto rs = db.SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                              "AND name = '%1' COLLATE NOCASE")
                                   .arg(EscapeSQLData(table)));
        rs && !rs->AtEnd())
        actual = rs->IdxField(1).StringValue();
    const QString t = quoted(actual);
    QStringList steps = before;
    steps << QStringLiteral("CREATE TEMPORARY TABLE table_backup(%1)").arg(copyDefs)
          << QStringLiteral("INSERT INTO table_backup SELECT %1 FROM %2").arg(names, t)
          << QStringLiteral("DROP TABLE %1").arg(t)
          << QStringLiteral("CREATE TABLE %1(%2)").arg(t, newDefs)
          << QStringLiteral("INSERT INTO %1 SELECT %2 FROM table_backup").arg(t, names)
          << QStringLiteral("DROP TABLE table_backup");
    for (const QString& s : steps)
        if (!ExecuteSQL(db, s, true))
            return;
    db.Commit();
    if (db.Error())
        DisplayDatabaseError(db, true);
}

// Begins the rebuild's transaction; false when no transaction could be had at all, so that no
// statement of a rebuild ever runs outside one.
bool beginRebuild(Database& db)
{
    db.SQLExecute(QStringLiteral("begin transaction"));
    return db.InTransaction();
}

void showProgress(wProgressBar& p, const QString& fileName)
{
    p.ProgressBar1->setMaximum(5);
    p.action->setText(QStringLiteral("Saving File: ") + fileName);
    p.show();
    p.Update(-1);
}

// Empties the values that must not leave the program unencrypted, in the attached copy.
bool blankSecrets(Database& memDb)
{
    auto rs = memDb.SQLSelect(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = "
                                             "'table' AND name = 'Variables' COLLATE NOCASE")
                                  .arg(QString::fromLatin1(kDiskSchema)));
    if (!rs || rs->AtEnd())
        return rs != nullptr;
    return memDb.SQLExecute(QStringLiteral("UPDATE %1.%2 SET Value = '' WHERE Name = ? COLLATE "
                                           "NOCASE")
                                .arg(QString::fromLatin1(kDiskSchema), quoted(rs->IdxField(1).StringValue())),
                            {QStringLiteral("FTP Login Password")});
}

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

std::unique_ptr<Database> CopyToMemory(Database& diskDb)
{
    try {
        auto mem = std::make_unique<Database>();
        mem->Connect();
        std::vector<CatalogueRow> tables, indexes;
        if (!readCatalogue(diskDb, QStringLiteral("table"), tables))
            return nullptr;
        runDefinitions(*mem, tables);
        if (!readCatalogue(diskDb, QStringLiteral("index"), indexes))
            return nullptr;
        runDefinitions(*mem, indexes);
        if (!mem->Attach(diskDb.DatabaseFile(), QString::fromLatin1(kDiskSchema), TeamFileKey()))
            return nullptr;
        for (const CatalogueRow& t : tables) {
            mem->SQLExecute(QStringLiteral("begin transaction"));
            mem->SQLExecute(QStringLiteral("insert into %1 select * from %2.%1")
                                .arg(quoted(t.name), QString::fromLatin1(kDiskSchema)));
            if (mem->Error()) {
                mem->Rollback();
                return nullptr;
            }
            mem->Commit();
        }
        mem->Detach(QString::fromLatin1(kDiskSchema));
        return mem;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool CopyToDisk(Database& memDb, const QString& file, bool encrypt)
{
    const QString cannotCreate = QStringLiteral(
        "File could not be created/saved. Be sure you have read/write ability at the location you "
        "are saving the file.");
    wProgressBar progress;
    QString tempPath;
    bool attached = false;
    auto cleanUp = [&]() {
        if (attached)
            memDb.Detach(QString::fromLatin1(kDiskSchema));
        attached = false;
        if (!tempPath.isEmpty())
            QFile::remove(tempPath);
        progress.close();
    };
    try {
        const QFileInfo target(file);
        showProgress(progress, target.fileName());

        // The new file is written beside the target and renamed over it only when complete, so
        // a failed save leaves the previous file as it was.
        {
            QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") +
                                   target.fileName() + QStringLiteral(".XXXXXX"));
            reserve.setAutoRemove(false);
            if (reserve.open()) {
                tempPath = reserve.fileName();
                reserve.close();
            }
        }
        Database fileDb;
        if (encrypt)
            fileDb.SetEncryptionKey(TeamFileKey());
        fileDb.SetDatabaseFile(tempPath);
        if (tempPath.isEmpty() || !fileDb.CreateDatabaseFile()) {
            progress.close();
            UIServices::Get().MsgBox(cannotCreate);
            if (!tempPath.isEmpty())
                QFile::remove(tempPath);
            return false;
        }
        progress.Update(-1);

        std::vector<CatalogueRow> old;
        readCatalogue(fileDb, QStringLiteral("table"), old);
        fileDb.SQLExecute(QStringLiteral("begin transaction"));
        for (const CatalogueRow& r : old)
            fileDb.SQLExecute(QStringLiteral("drop table ") + quoted(r.name));
        fileDb.Commit();

        std::vector<CatalogueRow> tables, indexes;
        readCatalogue(memDb, QStringLiteral("table"), tables);
        runDefinitions(fileDb, tables);
        progress.Update(-1);
        readCatalogue(memDb, QStringLiteral("index"), indexes);
        runDefinitions(fileDb, indexes);
        progress.Update(-1);
        fileDb.Close();

        if (!memDb.Attach(tempPath, QString::fromLatin1(kDiskSchema),
                          encrypt ? TeamFileKey() : QStringLiteral(""))) {
            cleanUp();
            UIServices::Get().MsgBox(QStringLiteral(
                "File could not be created/saved. Problem attaching database. Please report this "
                "problem."));
            return false;
        }
        attached = true;
        for (const CatalogueRow& t : tables) {
            memDb.SQLExecute(QStringLiteral("begin transaction"));
            memDb.SQLExecute(QStringLiteral("insert into %2.%1 select * from %1")
                                 .arg(quoted(t.name), QString::fromLatin1(kDiskSchema)));
            if (memDb.Error()) {
                const QString msg = memDb.ErrorMessage();
                memDb.Rollback();
                cleanUp();
                UIServices::Get().MsgBox(QStringLiteral("File could not be created/saved. Error: ") +
                                         msg);
                return false;
            }
            memDb.Commit();
        }
        // A plain copy can be read by anyone: the stored FTP password stays out of it.
        if (!encrypt && !blankSecrets(memDb)) {
            const QString msg = memDb.ErrorMessage();
            cleanUp();
            UIServices::Get().MsgBox(QStringLiteral("File could not be created/saved. Error: ") +
                                     msg);
            return false;
        }
        progress.Update(-1);
        memDb.Detach(QString::fromLatin1(kDiskSchema));
        attached = false;

        // Keep the permissions of the file being replaced.
        if (target.exists())
            QFile::setPermissions(tempPath, QFile::permissions(file));
        else
            QFile::setPermissions(tempPath, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther);
        if (std::rename(QFile::encodeName(tempPath).constData(),
                        QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
            cleanUp();
            UIServices::Get().MsgBox(cannotCreate);
            return false;
        }
        tempPath.clear();
        progress.close();
        return true;
    } catch (const std::exception& e) {
        cleanUp();
        UIServices::Get().MsgBox(QStringLiteral("File could not be created/saved. Exception Error: ") +
                                 QString::fromUtf8(e.what()));
        return false;
    }
}

// --- variables ---

qint64 TextToInteger(const QString& s)
{
    return SqlText::ToInteger(SqlText::LeadingNumber(s));
}

QString GetVariable(Database& db, const QString& name, const QString& defaultValue)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT value FROM variables WHERE name = '") +
                           EscapeSQLData(name) + QStringLiteral("'"));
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
    db.SQLExecute(QStringLiteral("begin transaction"));
    const QString where = QStringLiteral(" WHERE name = '") + EscapeSQLData(name) + QStringLiteral("'");
    auto rs = db.SQLSelect(QStringLiteral("SELECT * FROM variables") + where);
    if (!rs) {
        DisplayDatabaseError(db, true);
        return;
    }
    if (rs->RecordCount() > 0) {
        // Every row of the name is written, so that what was written reads back.
        if (!db.SQLExecute(QStringLiteral("UPDATE variables SET value = '") + EscapeSQLData(value) +
                           QStringLiteral("'") + where)) {
            DisplayDatabaseError(db, true);
            return;
        }
    } else {
        const QList<DatabaseField> rec{DatabaseField(QStringLiteral("name"), name),
                                       DatabaseField(QStringLiteral("value"), value)};
        if (!db.InsertRecord(QStringLiteral("variables"), rec)) {
            RecreateTable(db, QStringLiteral("variables"));
            if (!db.InsertRecord(QStringLiteral("variables"), rec)) {
                DisplayDatabaseError(db, true);
                return;
            }
        }
    }
    db.Commit();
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
    db.SQLExecute(QStringLiteral("begin transaction"));
    ExecuteSQL(db, QStringLiteral("DELETE FROM variables WHERE name = '") + EscapeSQLData(name) +
                       QStringLiteral("'"),
               true);
    db.Commit();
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
    for (const Column& c : readColumns(db, table))
        if (!c.primary || includePrimaryKey)
            out << c.name;
    return out.join(QLatin1Char(','));
}

QString GetTableColumnDefinitions(Database& db, const QString& table, bool withDefaults)
{
    QStringList out;
    for (const Column& c : readColumns(db, table)) {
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
    for (const Column& c : readColumns(db, table))
        if (!c.primary || includePrimaryKey)
            out << FieldTypeValueToPlistString(c.code);
    return out.join(QLatin1Char(','));
}

QString FieldTypeValueToString(int code)
{
    switch (code) {
    case 2: case 3: case 19: return QStringLiteral("integer");
    case 6: case 7: case 13: return QStringLiteral("double");
    case 4: case 5: case 15: case 18: return QStringLiteral("varchar");
    case 8: return QStringLiteral("date");
    case 9: return QStringLiteral("time");
    case 10: return QStringLiteral("timestamp");
    case 12: return QStringLiteral("boolean");
    default: return QStringLiteral("varchar");
    }
}

QString FieldTypeDefaultToString(int code)
{
    switch (code) {
    case 2: case 3: case 19: case 6: case 7: case 13: return QStringLiteral(" DEFAULT '0'");
    case 8: case 9: case 10: return QString();
    default: return QStringLiteral(" DEFAULT ''");
    }
}

QString FieldTypeValueToPlistString(int code)
{
    switch (code) {
    case 2: case 3: case 19: case 6: case 7: case 13: return QStringLiteral("Number");
    case 8: case 9: return QStringLiteral("Date");
    case 12: return QStringLiteral("Boolean");
    default: return QStringLiteral("String");
    }
}

// --- Table rebuilds ---

void RecreateTable(Database& db, const QString& table)
{
    if (!beginRebuild(db))
        return;
    const std::vector<Column> cols = readColumns(db, table);
    QStringList defs;
    for (const Column& c : cols)
        defs << rebuildDefinition(c, true);
    rebuild(db, table, quotedNames(cols), defs.join(','), defs.join(','));
}

void RenameColumn(Database& db, const QString& table, const QString& oldName,
                  const QString& newName)
{
    if (!beginRebuild(db))
        return;
    std::vector<Column> cols = readColumns(db, table);
    QStringList oldDefs, newDefs;
    bool found = false;
    for (Column& c : cols) {
        oldDefs << rebuildDefinition(c, false);
        if (c.name.compare(oldName, Qt::CaseInsensitive) == 0) {
            Column renamed = c;
            renamed.name = newName;
            newDefs << rebuildDefinition(renamed, false);
            found = true;
        } else {
            newDefs << rebuildDefinition(c, false);
        }
    }
    if (!found) {
        db.Commit();
        return;
    }
    rebuild(db, table, quotedNames(cols), oldDefs.join(','), newDefs.join(','));
}

void ChangeColumnsToNotNull(Database& db, const QString& table)
{
    if (!beginRebuild(db))
        return;
    const std::vector<Column> cols = readColumns(db, table);
    QStringList oldDefs, newDefs, updates;
    for (const Column& c : cols) {
        oldDefs << rebuildDefinition(c, false);
        if (c.notNull) {
            newDefs << rebuildDefinition(c, false);
            continue;
        }
        // A declared default fills the empty cells; otherwise '0' for integers, '' for the rest.
        Column nn = c;
        nn.notNull = true;
        if (nn.declaredDefault.isNull())
            nn.declaredDefault = FieldTypeValueToString(c.code) == QLatin1String("integer")
                                     ? QStringLiteral("'0'")
                                     : QStringLiteral("''");
        newDefs << rebuildDefinition(nn, false);
        updates << QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2 IsNull")
                       .arg(quoted(table), quoted(c.name), nn.declaredDefault);
    }
    rebuild(db, table, quotedNames(cols), oldDefs.join(','), newDefs.join(','), updates);
}

// --- Delimited text ---

QString ToDelimitedText(RecordSet& rs, const QString& fieldSeparator,
                        const QString& lineSeparator, bool withHeader, const QString& tag)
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
constexpr int kBooleanColumn = 12;
}

void PopulateList(Listbox& lb, RecordSet& rs)
{
    lb.DeleteAllRows();
    const int n = rs.FieldCount();
    lb.SetColumnCount(n);
    for (int i = 1; i <= n; ++i) {
        lb.SetHeading(i - 1, rs.FieldName(i));
        // Other columns keep the type they had: a check-box column stays one.
        if (rs.ColumnType(i - 1) == kBooleanColumn)
            lb.SetColumnType(i - 1, Listbox::TypeCheckBox);
    }
    while (!rs.AtEnd()) {
        lb.AddRow(QString());
        const int row = lb.LastIndex();
        for (int j = 1; j <= n; ++j) {
            if (rs.ColumnType(j - 1) == kBooleanColumn)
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
        switch (int(schema.Field(QStringLiteral("FieldType")).IntegerValue())) {
        case 3:
        case 7:
        case 19:
            kind = QStringLiteral("Num");
            break;
        case 5:
        case 18:
            kind = QStringLiteral("String");
            break;
        case 8:
            kind = QStringLiteral("Date");
            break;
        case 12:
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
