#pragma once

#include <QLocale>
#include <QString>

// Numbers written by pattern, as report columns and grids show them: "#" a digit shown only
// when significant, "0" a digit always shown, "." the decimal separator, "," digit grouping,
// "%" the value times 100 with a percent sign. Other characters before or after the digits are
// written as they stand. Separators come from the locale (the user's settings by default).
namespace NumberFormat {

// A pattern taken apart once, for formatting many values with it.
struct Pattern {
    QString prefix;       // literal text before the digits
    QString suffix;       // literal text after them
    QString integerPart;  // "#" and "0" before the decimal point
    QString fractionPart; // "#" and "0" after it
    bool percent = false;
    bool grouping = false;
};
Pattern Compile(const QString& pattern);

// The value rounded to the pattern's decimals (halves away from zero). Fraction digits given
// by "#" drop their trailing zeros; an integer part of zero with no "0" before the decimal
// point is left out (".333" for "#.000"); a value that rounds to zero carries no minus sign.
QString Format(double value, const QString& pattern, const QLocale& locale = QLocale());
QString Format(double value, const Pattern& pattern, const QLocale& locale = QLocale());

} // namespace NumberFormat
