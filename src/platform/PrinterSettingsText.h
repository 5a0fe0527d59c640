#pragma once

#include <QString>

class QPrinter;

// The page set-up of a printer kept as text in a team file: the printer's settings as a small
// key=value text, encoded in Base64 in lines of 76 characters. Reading back a text that is not
// such a set-up changes nothing, so printing starts from the default set-up.
namespace PrinterSettingsText {

// The printer's name, paper, orientation, margins and full-page flag.
QString Encode(const QPrinter& printer);
// Applies an encoded set-up to the printer; false (and the printer as it was) for an empty or
// unreadable text.
bool Apply(QPrinter& printer, const QString& encoded);

// Base64 in lines of the given length joined by line feeds, and its reverse (line ends and
// blanks ignored); the decoder gives an empty result for text that is not Base64.
QString EncodeBase64(const QByteArray& bytes, int lineLength);
QByteArray DecodeBase64(const QString& text);

} // namespace PrinterSettingsText
