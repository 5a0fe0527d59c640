#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The pass over a property list's XML text that comes before libplist reads it: malformed XML
// is reported with the XML reader's message, nesting is bounded, integers that do not fit 64
// bits are refused, and dates are taken from their own text, since libplist keeps a date as a
// 32-bit count of seconds from 2001 and so loses every date outside 1933 to 2069.
namespace PlistScan {

// Refused: an integer that does not fit, or an element inside a date or an integer.
enum class Outcome { Ok, Malformed, TooDeep, Refused };

struct Result {
    Outcome outcome = Outcome::Ok;
    QString message;   // the XML reader's, when malformed
    QStringList dates; // the text of each date element, in the order of the document
    // What libplist is given: the text with date k's content replaced by PlaceholderDate(k).
    QString text;
};

Result Scan(const QString& text, int maxDepth);

// The date libplist reads for date k of a scanned text (k seconds after 2001-01-01, UTC).
QString PlaceholderText(int k);
// The number k of a placeholder date libplist read, from its seconds after 2001-01-01.
int PlaceholderIndex(qint64 seconds);

// A date as the format writes it: "2070-06-01T18:30:05Z", the year in four digits (years 1 to
// 9999; the empty text for others and for an invalid date).
QString DateText(const QDateTime& date);
// A date's text read back, in UTC (a text that names no zone is UTC); invalid when it is no
// date of the years 1 to 9999.
QDateTime ParseDate(const QString& text);
// Whether an integer element's text fits a signed 64-bit integer: an optional sign, then
// decimal digits or "0x" and hexadecimal ones; a text without digits fits (it reads as 0).
bool IntegerFits(const QString& text);

} // namespace PlistScan
