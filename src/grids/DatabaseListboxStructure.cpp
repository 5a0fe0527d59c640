// The list structure of the database-bound grid: the "Edit List" sheet's outcome applied to the
// grid's list and table, and user columns added and removed.
#include "grids/DatabaseListbox.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "grids/GridSchema.h"
#include "grids/wListboxEdit.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"
#include "window/MainWindowServices.h"

using DatabaseGlobals::DisplayDatabaseError;
using DatabaseGlobals::ExecuteSQL;

namespace {

QString q(const QString& name)
{
    return SqlText::QuoteIdentifier(name);
}

// The definition a new user column gets from the type chosen in the sheet.
QString newColumnDefinition(const QString& type)
{
    if (type.compare(QLatin1String("Integer"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" INTEGER NOT NULL DEFAULT '0'");
    if (type.compare(QLatin1String("Double"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" DOUBLE NOT NULL DEFAULT '0'");
    if (type.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" BOOLEAN NOT NULL DEFAULT '1'");
    return QStringLiteral(" VARCHAR NOT NULL DEFAULT ''");
}

} // namespace

bool DatabaseListbox::RemoveDatabaseColumn(const QString& column)
{
    if (!db)
        return false;
    if (column.isEmpty())
        return true;
    const GridSchema::Table table = GridSchema::Read(*db, tableName);
    const QString actual = table.Name(column);
    if (actual.isEmpty())
        return true; // no such column: nothing changes
    return DatabaseGlobals::RemoveColumns(*db, tableName, {actual});
}

void DatabaseListbox::DropFromOtherLists(const QString& column)
{
    // The other grid lists keep no field of a column that is gone: "Stats.X" anywhere, a bare
    // "X" in the lists of the same table.
    db->SQLExecute(
        QStringLiteral("DELETE FROM ListFields WHERE ListID IN (SELECT ID FROM Lists WHERE "
                       "Type = -1 AND ID <> ?) AND (colExpression = ? COLLATE NOCASE OR "
                       "(colExpression = ? COLLATE NOCASE AND ListID IN (SELECT ID FROM Lists "
                       "WHERE TableName = ? COLLATE NOCASE)))"),
        {listID.toLongLong(), tableName + QLatin1Char('.') + column, column, tableName});
}

void DatabaseListbox::EditListStructure(MainWindowServices& w)
{
    if (!db) {
        UIServices::Get().MsgBox(QStringLiteral("Database property has not been set"));
        return;
    }
    UpdateColWidths();
    wListboxEdit sheet(*this, w.Window());
    sheet.lbShow->LockRows(LockedColumns);
    sheet.lbShow->ColumnIsUnlocked[3] = true;
    sheet.lbShow->ColumnIsUnlocked[4] = true;
    // The order and checked columns of both stats grids are needed by the other one too.
    for (DatabaseListbox* g : {w.StatsGrid1(), w.StatsGrid2()})
        if (g && g != this && g->tableName.compare(tableName, Qt::CaseInsensitive) == 0)
            for (const QString& c : {g->OrderCol, g->CheckedCol})
                if (!c.isEmpty())
                    sheet.protectedColumns << c;
    sheet.ShowModalWithin(w.Window());
    if (sheet.userAction != 1)
        return;
    const bool applied = ApplyListStructure(w, sheet);
    SetListProperties();
    if (!applied)
        return;
    w.SetSaved(false);

    const QString selected =
        DatabaseGlobals::GetVariable(*db, QStringLiteral("Selected Set lbStats"), QString());
    if (selected.isEmpty())
        return;
    // The set is saved again under its own name, so that no second set of another letter case
    // appears beside it.
    for (const QString& name : GetSetsArray())
        if (Globals::SameText(name, selected)) {
            if (DatabaseListbox* g = w.StatsGrid1())
                g->SaveSet(name);
            if (DatabaseListbox* g = w.StatsGrid2())
                g->SaveSet(name);
            break;
        }
}

bool DatabaseListbox::ApplyListStructure(MainWindowServices& w, wListboxEdit& sheet)
{
    const qint64 list = listID.toLongLong();
    const QString prefix = tableName + QLatin1Char('.');
    bool removedAny = false;
    {
        // The list's rows, the new columns and the removals stand or fall together.
        DatabaseTransaction unit(*db);
        if (!db->SQLExecute(QStringLiteral("DELETE FROM ListFields WHERE ListID = ?"), {list})) {
            DisplayDatabaseError(*db, true);
            return false;
        }
        for (int k = 0; k < sheet.fields.size(); ++k) {
            ListFieldsClass f = sheet.fields[k];
            QString name = f.colExpression;
            if (prefixAddedStats && name.startsWith(prefix, Qt::CaseInsensitive))
                name = name.section(QLatin1Char('.'), 1, 1);
            if (sheet.IsAddedRow(k)) {
                // Only rows added in the sheet make columns, and only under a checked name.
                if (!GridSchema::IsValidColumnName(name)) {
                    unit.Rollback();
                    return false;
                }
                const QString sql = QStringLiteral("ALTER TABLE ") + q(tableName) +
                                    QStringLiteral(" ADD COLUMN ") + q(name) +
                                    newColumnDefinition(sheet.lbShow->Cell(k, 6));
                if (!ExecuteSQL(*db, sql, true))
                    return false;
            }
            if (prefixAddedStats && !name.contains(QLatin1Char('.')))
                f.colExpression = prefix + name;
            if (!f.AddToDatabase(*db, list))
                return false;
        }
        for (const QString& text : sheet.removedFields) {
            const QString column = prefixAddedStats ? text.section(QLatin1Char('.'), 1, 1) : text;
            if (column.isEmpty() || sheet.protectedColumns.contains(column, Qt::CaseInsensitive))
                continue;
            if (!GridSchema::Read(*db, tableName).Has(column))
                continue;
            if (!RemoveDatabaseColumn(column))
                return false;
            DropFromOtherLists(column);
            if (db->Error()) {
                DisplayDatabaseError(*db, true);
                return false;
            }
            removedAny = true;
        }
        if (!unit.Commit()) {
            DisplayDatabaseError(*db, false);
            return false;
        }
    }
    if (removedAny)
        for (DatabaseListbox* g : {w.StatsGrid1(), w.StatsGrid2()})
            if (g && g != this && g->db == db)
                g->SetListProperties();
    return true;
}
