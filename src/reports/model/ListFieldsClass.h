#pragma once

#include <QString>

class Database;
class RecordSet;

// One column of a list or report: one row of the ListFields table held in memory. A plain data
// holder; every property is public so that the report editor and the list structure editor can
// read and set it directly.
class ListFieldsClass {
public:
    qint64 ID = 0; // ListFields.ID; 0 for a column not loaded from the table
    qint64 ListID = 0;
    QString colExpression;
    QString aliasName;
    qint64 Alignment = 0; // 0 default, 1 left, 2 center, 3 right
    bool Show = false;
    qint64 fieldOrder = 0;
    QString colWidth; // width expression: "2*", "25%", "80" or "0"
    QString Format;

    ListFieldsClass() = default;
    // The column of the current record of a record set over all columns of ListFields.
    explicit ListFieldsClass(RecordSet& rs);
    // The column of one column line ("3;Stats.Position;Pos;2;24;FALSE;1*;"). A line of fewer
    // than eight fields is a defect of the installation: the message is shown and the
    // application quits.
    ListFieldsClass(const QString& text, const QString& separator);

    // The parsing core of the text constructor: sets the properties from the line and returns
    // an empty text, or returns the message text and leaves the object as it was.
    QString ReadFromText(const QString& text, const QString& separator);
    // The column line: ListID, colExpression, aliasName, Alignment, fieldOrder, Show, colWidth,
    // Format joined by the separator, without a line end.
    QString SaveAsText(const QString& separator) const;

    // Inserts the column as a new row under listID (-1 keeps the column's own ListID); the row
    // number is left to the database. Opens no transaction and does not commit. A failure is
    // shown and rolled back; returns whether the row was stored.
    bool AddToDatabase(Database& db, qint64 listID) const;
    // Writes the column back into its row, or inserts it when no row has its ID. Does not
    // commit. A failure is shown and rolled back; returns whether the column was stored.
    bool UpdateDatabase(Database& db) const;

    // The number a field of a definition text reads as: its leading number cut toward zero,
    // 0 when it starts with none.
    static qint64 NumberFromText(const QString& text);
};
