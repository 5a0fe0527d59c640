#include "reports/model/ListFieldsClass.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"


namespace {

const char* const kNotValidSource = "Not a valid source for setting listFields properties";

} // namespace

ListFieldsClass::ListFieldsClass(RecordSet& rs)
{
    ID = rs.Field(QStringLiteral("ID")).IntegerValue();
    ListID = rs.Field(QStringLiteral("ListID")).IntegerValue();
    colExpression = rs.Field(QStringLiteral("colExpression")).StringValue();
    aliasName = rs.Field(QStringLiteral("aliasName")).StringValue();
    Alignment = rs.Field(QStringLiteral("Alignment")).IntegerValue();
    fieldOrder = rs.Field(QStringLiteral("fieldOrder")).IntegerValue();
    Show = rs.Field(QStringLiteral("Show")).BooleanValue();
    colWidth = rs.Field(QStringLiteral("colWidth")).StringValue();
    Format = rs.Field(QStringLiteral("Format")).StringValue();
}

ListFieldsClass::ListFieldsClass(const QString& text, const QString& separator)
{
    const QString error = ReadFromText(text, separator);
    if (!error.isEmpty()) {
        // The column lines come with the application; a broken one cannot be worked around.
        UIServices::Get().MsgBox(error);
        UIServices::Get().Quit(1);
    }
}

QString ListFieldsClass::ReadFromText(const QString& text, const QString& separator)
{
    const QStringList f = Globals::SplitText(text, separator);
    if (f.size() < 8)
        return QString::fromLatin1(kNotValidSource);
    ListID = NumberFromText(f[0]);
    colExpression = f[1];
    aliasName = f[2];
    Alignment = NumberFromText(f[3]);
    fieldOrder = NumberFromText(f[4]);
    Show = Globals::boolvalue(f[5]);
    colWidth = f[6];
    Format = f[7];
    return QString();
}

QString ListFieldsClass::SaveAsText(const QString& separator) const
{
    return QStringList{
        Globals::Str(ListID),     colExpression,          aliasName, Globals::Str(Alignment),
        Globals::Str(fieldOrder), Globals::boolStr(Show), colWidth,  Format}
        .join(separator);
}

bool ListFieldsClass::AddToDatabase(Database& db, qint64 listID) const
{
    const QList<DatabaseField> record{
        DatabaseField(QStringLiteral("ListID"), listID == -1 ? ListID : listID),
        DatabaseField(QStringLiteral("colExpression"), colExpression),
        DatabaseField(QStringLiteral("aliasName"), aliasName.isEmpty() ? colExpression : aliasName),
        DatabaseField(QStringLiteral("Alignment"), Alignment),
        DatabaseField(QStringLiteral("fieldOrder"), fieldOrder),
        DatabaseField(QStringLiteral("Show"), qint64(Show ? 1 : 0)),
        DatabaseField(QStringLiteral("colWidth"), colWidth),
        DatabaseField(QStringLiteral("Format"), Format)};
    if (!db.InsertRecord(QStringLiteral("ListFields"), record)) {
        DatabaseGlobals::DisplayDatabaseError(db, true);
        return false;
    }
    return true;
}

bool ListFieldsClass::UpdateDatabase(Database& db) const
{
    auto rs =
        db.SQLSelect(QStringLiteral("SELECT * FROM ListFields WHERE ID = ") + Globals::Str(ID));
    if (!rs) {
        DatabaseGlobals::DisplayDatabaseError(db, true);
        return false;
    }
    if (rs->AtEnd())
        return AddToDatabase(db, -1);
    rs->Edit();
    rs->Field(QStringLiteral("ListID")).SetIntegerValue(ListID);
    rs->Field(QStringLiteral("colExpression")).SetStringValue(colExpression);
    rs->Field(QStringLiteral("aliasName")).SetStringValue(aliasName);
    rs->Field(QStringLiteral("Alignment")).SetIntegerValue(Alignment);
    rs->Field(QStringLiteral("fieldOrder")).SetIntegerValue(fieldOrder);
    rs->Field(QStringLiteral("Show")).SetBooleanValue(Show);
    rs->Field(QStringLiteral("colWidth")).SetStringValue(colWidth);
    rs->Field(QStringLiteral("Format")).SetStringValue(Format);
    if (!rs->Update()) {
        DatabaseGlobals::DisplayDatabaseError(db, true);
        return false;
    }
    return true;
}

qint64 ListFieldsClass::NumberFromText(const QString& text)
{
    // Beyond the integer range a field reads as the limit.
    return SqlText::ToInteger(SqlText::LeadingNumber(text));
}
