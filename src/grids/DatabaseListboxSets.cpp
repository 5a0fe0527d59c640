// Column sets and the field use check of the database-bound grid.
#include "grids/DatabaseListbox.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"

namespace {

QString setPrefix(const QString& listID)
{
    return QStringLiteral("Saved Set ") + listID;
}

} // namespace

void DatabaseListbox::SaveSet(const QString& name)
{
    if (!db)
        return;
    auto rs = db->SQLSelect(
        QStringLiteral("SELECT Show FROM ListFields WHERE ListID = ? ORDER BY fieldOrder"),
        {listID.toLongLong()});
    if (!rs)
        return;
    QStringList flags;
    for (; !rs->AtEnd(); rs->MoveNext())
        flags << Globals::boolStr(rs->IdxField(1).BooleanValue());
    if (flags.isEmpty())
        return;
    DatabaseGlobals::SetVariable(*db, setPrefix(listID) + name, flags.join(QLatin1Char(',')));
}

void DatabaseListbox::LoadSet(const QString& name)
{
    if (!db)
        return;
    const QString value = DatabaseGlobals::GetVariable(*db, setPrefix(listID) + name, QString());
    if (value.isEmpty())
        return;
    // Entry k belongs to the k-th field in fieldOrder; fields beyond the set are hidden.
    const QStringList flags = value.split(QLatin1Char(','));
    auto rs = db->SQLSelect(
        QStringLiteral("SELECT Show, ID FROM ListFields WHERE ListID = ? ORDER BY fieldOrder"),
        {listID.toLongLong()});
    if (!rs)
        return;
    {
        DatabaseTransaction unit(*db);
        for (int k = 0; !rs->AtEnd(); rs->MoveNext(), ++k) {
            const bool show = k < flags.size() && Globals::boolvalue(flags[k]);
            if (!db->SQLExecute(QStringLiteral("UPDATE ListFields SET Show = ? WHERE ID = ?"),
                                {qint64(show ? 1 : 0), rs->IdxField(2).Value()})) {
                DatabaseGlobals::DisplayDatabaseError(*db, true);
                return;
            }
        }
        unit.Commit();
    }
    SetListProperties();
}

QStringList DatabaseListbox::GetSetsArray()
{
    QStringList names;
    if (!db)
        return names;
    const QString prefix = setPrefix(listID);
    auto rs = db->SQLSelect(QStringLiteral("SELECT name FROM Variables WHERE name LIKE ?"),
                            {prefix + QLatin1Char('%')});
    if (!rs)
        return names;
    for (; !rs->AtEnd(); rs->MoveNext())
        names << rs->IdxField(1).StringValue().mid(prefix.size());
    return names;
}

void DatabaseListbox::DeleteSet(const QString& name)
{
    if (db)
        DatabaseGlobals::DeleteVariable(*db, setPrefix(listID) + name);
}

bool DatabaseListbox::FieldCanBeRemoved(const QString& field)
{
    if (!db)
        return false;
    const QStringList pieces = field.split(QLatin1Char('.'));
    const QString column = pieces.size() == 2 ? pieces[1] : field;
    auto rs =
        db->SQLSelect(QStringLiteral("SELECT sqlSelect, name FROM Lists WHERE Type LIKE '") +
                      Globals::Str(0) + QStringLiteral("%' OR Type LIKE '") + Globals::Str(1) +
                      QStringLiteral("%' OR Type LIKE '") + Globals::Str(2) + QStringLiteral("%'"));
    if (!rs) {
        // Without the reports no removal can be shown to be safe.
        DatabaseGlobals::DisplayDatabaseError(*db, false);
        return false;
    }
    const QString needle = QLatin1Char('.') + column;
    for (; !rs->AtEnd(); rs->MoveNext())
        if (rs->IdxField(1).StringValue().contains(needle, Qt::CaseInsensitive))
            return false;
    return true;
}
