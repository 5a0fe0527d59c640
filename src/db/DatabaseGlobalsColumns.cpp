// Column additions with list fields: a new table column and the grid list column that shows it,
// added together by the schema upgrades of older team files.
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"
#include "reports/model/ListFieldsClass.h"

#include <algorithm>

namespace {

bool columnExists(Database& db, const QString& table, const QString& column)
{
    auto rs = db.FieldSchema(table);
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        if (Globals::SameText(rs->Field(QStringLiteral("ColumnName")).StringValue(), column))
            return true;
    return false;
}

// One grid list column: width "1*", no format.
bool addListField(Database& db, const QString& listID, const QString& expression,
                  const QString& heading, qint64 alignment, const QString& order, bool show)
{
    ListFieldsClass f;
    f.ListID = ListFieldsClass::NumberFromText(listID);
    f.colExpression = expression;
    f.aliasName = heading;
    f.Alignment = alignment;
    f.fieldOrder = ListFieldsClass::NumberFromText(order);
    f.Show = show;
    f.colWidth = QStringLiteral("1*");
    return f.AddToDatabase(db, -1);
}

// Runs one ALTER TABLE; a failure is shown and rolls the unit back.
bool alter(Database& db, const QString& sql)
{
    if (db.SQLExecute(sql))
        return true;
    DatabaseGlobals::DisplayDatabaseError(db, true);
    return false;
}

} // namespace

namespace DatabaseGlobals {

bool AddStatColumn(Database& db, const QString& name, const QString& heading,
                   const QString& listIDs, const QString& orders)
{
    if (columnExists(db, QStringLiteral("Stats"), name))
        return true;
    DatabaseTransaction unit(db);
    // The default gives rows added later 0 too, as in a new file.
    if (!alter(db, QStringLiteral("ALTER TABLE Stats ADD COLUMN ") +
                       SqlText::QuoteIdentifier(name) + QStringLiteral(" Integer DEFAULT 0")))
        return false;
    if (!ExecuteSQL(db,
                    QStringLiteral("UPDATE Stats SET ") + SqlText::QuoteIdentifier(name) +
                        QStringLiteral("='0'"),
                    true))
        return false;
    const QStringList ids = listIDs.split(QLatin1Char(','));
    const QStringList order = orders.split(QLatin1Char(','));
    for (qsizetype i = 0; i < std::min(ids.size(), order.size()); ++i)
        if (!addListField(db, ids[i], QStringLiteral("Stats.") + name, heading, 2, order[i], false))
            return false;
    return unit.Commit();
}

bool AddVarCharColumnToTable(Database& db, const QString& name, const QString& heading,
                             const QString& listID, const QString& order, const QString& table)
{
    if (columnExists(db, table, name))
        return true;
    DatabaseTransaction unit(db);
    if (!alter(db, QStringLiteral("ALTER TABLE ") + SqlText::QuoteIdentifier(table) +
                       QStringLiteral(" ADD COLUMN ") + SqlText::QuoteIdentifier(name) +
                       QStringLiteral("  varchar NOT NULL DEFAULT ''")))
        return false;
    if (!addListField(db, listID, table + QLatin1Char('.') + name, heading, 0, order, false))
        return false;
    return unit.Commit();
}

} // namespace DatabaseGlobals

namespace QuorvantGlobals {

bool AddPlayerField(Database& db, const QString& definition, const QString& order)
{
    const QString name = definition.section(QLatin1Char(' '), 0, 0);
    const QString rest = definition.mid(name.size());
    const QString players = QStringLiteral("Players");
    DatabaseTransaction unit(db);
    if (columnExists(db, players, name)) {
        // The user made a column of this name: it keeps its values under a name of its own.
        const QString renamed = QStringLiteral("usr") + name;
        UIServices::Get().MsgBox(
            QStringLiteral("The Roster's '") + name +
            QStringLiteral("' field has been renamed to '") + renamed +
            QStringLiteral("'. Please adjust your reports as necessary. \n") +
            QStringLiteral("Quorvant will now add a new '") + name +
            QStringLiteral("' field to the 'Roster' table. \n\n") +
            QStringLiteral("If you would like to keep your original file intact, be sure to "
                           "select 'Save As...' from the 'File' menu."));
        DatabaseGlobals::RenameColumn(db, players, name, renamed);
        if (unit.Failed() || !columnExists(db, players, renamed))
            return false;
        auto rs = db.SQLSelect(
            QStringLiteral("SELECT colExpression, ID FROM ListFields WHERE colExpression = ?"),
            {name});
        if (!rs) {
            DatabaseGlobals::DisplayDatabaseError(db, true);
            return false;
        }
        if (!rs->AtEnd()) {
            const qint64 id = rs->IdxField(2).IntegerValue();
            rs.reset();
            if (!db.SQLExecute(
                    QStringLiteral("UPDATE ListFields SET colExpression = ? WHERE ID = ?"),
                    {renamed, id})) {
                DatabaseGlobals::DisplayDatabaseError(db, true);
                return false;
            }
        }
    }
    if (!alter(db, QStringLiteral("ALTER TABLE Players ADD COLUMN ") +
                       SqlText::QuoteIdentifier(name) + rest))
        return false;
    if (!addListField(db, QStringLiteral("1"), name, name, 0, order, true))
        return false;
    return unit.Commit();
}

} // namespace QuorvantGlobals
