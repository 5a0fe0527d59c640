#pragma once

#include "keyvalue/KeyValueDictionary.h"

#include <QString>

class QIODevice;

// The key-value text format, without any window or message: one "key TAB value" entry per line,
// values in their stored (escaped) form, and the number texts of the typed values.
namespace KeyValueText {

// Entries of a file's text: lines end at CR, LF or CR LF; a line with other than exactly one TAB
// is skipped; a later key replaces an earlier one.
KeyValueDictionary ParseLines(const QString& text);
// Entries of a data string: records end at CR only, a line feed is an ordinary character.
KeyValueDictionary ParseDataString(const QString& text);
// Reads a whole UTF-8 device into entries; false when the device cannot be read.
bool Read(QIODevice& in, KeyValueDictionary& entries);
// Writes key, TAB, stored value and CR for every entry, in UTF-8; false on a write failure.
bool Write(QIODevice& out, const KeyValueDictionary& entries);
// The same lines as one text.
QString DataString(const KeyValueDictionary& entries);

// The stored form of a value: CR as "^CR", TAB as "^TAB^", LF as "^LF", and a caret that would
// otherwise start one of these as "^CARET^", so every text reads back as it was.
QString Escape(const QString& value);
// Turns the stored form back, left to right and without regard to letter case; texts written
// before line feeds and carets were escaped read as they always did.
QString Unescape(const QString& stored);

// Number texts of stored values.
QString IntegerText(qint64 value);
// At most nine significant digits in exponent form: 1234.5 gives 1.2345e+3.
QString DoubleText(double value);
// The shortest text that reads back as the same single.
QString SingleText(float value);

// The number a stored text begins with (0 when none); integers drop the fraction toward zero
// and stop at the 64-bit limits.
double ReadNumber(const QString& text);
qint64 ReadInteger(const QString& text);

} // namespace KeyValueText
