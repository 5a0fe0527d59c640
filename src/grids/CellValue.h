#pragma once

#include <QString>
#include <QVariant>

// What a typed, pasted or filled value may be, by the kind of column it goes into, and the
// value that is stored: whole numbers that fit a 64-bit integer, decimal numbers that fit a
// double, real dates written YYYY-MM-DD, and texts of one line.
namespace CellValue {

enum class Kind { Text, Integer, Double, Date };

// The text on one line: up to the first line end, each TAB a space.
QString SingleLine(const QString& text);

// The rule while a value is being typed or pasted into an editor: the text is made one line
// (numbers also lose surrounding blanks); false when it can not become a value of the kind
// (a letter in a number, a second decimal point, a point in a whole number).
bool Editing(Kind kind, QString& text);

struct Result {
    bool ok = true;
    // The text the cell shows: the value as stored, one line; empty for an empty value.
    QString text;
    // What is written: a qint64, a double or a text; null for an empty value, which the
    // caller replaces by the column's default.
    QVariant value;
    // Why the value was refused, naming the form it takes.
    QString message;
};

// The value a finished edit, a fill or a paste gives a column of the kind. Dates are read as
// YYYY-MM-DD (a time of day may follow) or in the user's short date order.
Result Check(Kind kind, const QString& text);

// A column's declared default (the text of PRAGMA table_info's dflt_value) as a value of the
// kind; null when none is declared.
QVariant DeclaredDefault(Kind kind, const QVariant& declared);

} // namespace CellValue
