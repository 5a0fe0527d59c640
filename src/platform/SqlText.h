#pragma once

#include <QString>

// Small text helpers of the database platform: number reading in the engine's manner and
// identifier quoting.
namespace SqlText {

// The longest number at the start of the text (after leading blanks), 0 when there is none.
double LeadingNumber(const QString& s);

// A double cut toward zero; out-of-range values give the nearest limit, NaN gives 0.
qint64 ToInteger(double v);

// Shortest text that reads back as the same double; whole values without a decimal point.
QString DoubleToText(double v);

// An SQL identifier in double quotes, inner quotes doubled.
QString QuoteIdentifier(const QString& name);

// True when nothing but blanks and comments is left in the text.
bool IsBlankSql(const QString& s);

} // namespace SqlText
