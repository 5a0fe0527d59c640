#pragma once

#include "platform/StyledText.h"

#include <QColor>
#include <QString>
#include <optional>

// A styled text as one XML text and back, so the print header and footer can be stored as single
// values in a team file: a root "StyledQuestion" holding one "SectionText" element per run, its
// text in CDATA and its style in attributes.
namespace XMLStyledText {

// The XML form; the empty text for no runs or a single empty run. A run whose font equals the
// default font (letter case ignored) is written without "Font".
QString ToString(const StyledText& text, const QString& defaultFont);
// The runs of an XML form; none when the text is empty, not XML, or holds no usable run.
std::optional<StyledText> LoadStyleFromString(const QString& xml);

QString booleanToEnglishString(bool value);
bool englishStringToBoolean(const QString& text);
// Six upper-case hexadecimal digits, red, green, blue; the alpha is not written.
QString xmlColorToString(const QColor& color);
// The opaque colour of six hexadecimal digits; a missing pair counts as 0.
QColor stringToColor(const QString& text);
QString xmlHexPad(const QString& text);

} // namespace XMLStyledText
