#pragma once

#include "web/StyleClass.h"

#include <QColor>
#include <QList>
#include <QString>

class Listbox;
class QLabel;

// The style sheet of the web reports as one list of rules for the whole application: the
// style window, the colour themes and the printing of reports each load the text they work on
// right before they use it. The text format, per rule: a comment line "/* comment */", the
// selector followed by " {", one line per declaration (a tab, name, ": ", value, ";") and "}".
//
// The reader takes any text a user may type: runs of spaces become one, line ends and tabs are
// dropped, comments are skipped wherever they stand, a declaration is split at its first ":",
// empty declarations are ignored and a missing ";" or "}" is forgiven. Text in the writer's
// form reads back exactly.
namespace CSSengine {

// --- Text in and out, without the shared list ---
// Collapses runs of spaces, then drops CR, LF, tab and character 3.
QString StripOthers(const QString& text);
// The rules of a style sheet text, in text order.
QList<StyleClass> ReadStyles(const QString& text);
// The rules as style sheet text, each line ended by a line feed; empty for no rules.
QString WriteStyles(const QList<StyleClass>& rules);
// One rule's text (an optional comment, the selector, "{", declarations, an optional "}").
StyleClass CreateStyle(const QString& ruleText);
// One declaration's name (the text before its first ":") and value (the text after it).
QString GetStyleProperty(const QString& declaration);
QString GetStyleValue(const QString& declaration);

// --- The shared list ---
QList<StyleClass>& styles();
void LoadStylesFromText(const QString& text);
QString SaveStylesToString();

// Fill the style window's lists: one row per rule (the selector in column 0); one row per
// declaration of a rule (name, value) and the rule's comment into the label. An index
// outside the list leaves the property list empty and the label as it was.
void LoadListbox(Listbox* listbox);
void LoadStyleProperties(qint64 index, Listbox* listbox, QLabel* label);

// Edits by position; positions come from the lists the loaders filled. An index outside the
// list changes nothing.
void AddStyle(const QString& selector);
void DeleteStyle(qint64 index);
void AddProperty(qint64 index, const QString& property, const QString& value);
void DeleteProperty(qint64 index, qint64 propertyIndex);
void ChangePropertyValue(qint64 index, qint64 propertyIndex, const QString& value);

// Lookups by selector and property, letter case ignored: the first rule of that selector that
// declares the property, and in it the last such declaration. Nothing found: the empty text,
// and no change.
QString ReturnStyleValue(const QString& selector, const QString& property);
void ReplaceStyleValue(const QString& selector, const QString& property, const QString& value);

// --- Values and colours ---
// 1 for a colour value (one holding "#" anywhere, such as "1px solid #CCCCCC"), else 0.
int ValueType(const QString& value);
// "#RRGGBB" in capital hexadecimal digits.
QString ColorToHtmlHex(const QColor& color);
// The colour of the hexadecimal digits after the value's "#" (after its first character when
// it holds none): six digits RRGGBB, three the short form RGB (#FFF is white), other counts a
// number whose lowest byte is blue. Black when there are no digits.
QColor HtmlHexToColor(const QString& value);
// The value with the colour HtmlHexToColor reads (its "#" and the hexadecimal digits after
// it) replaced by the colour's "#RRGGBB", the words around it kept; the whole value becomes
// the colour when it holds no "#".
QString ReplaceColorToken(const QString& value, const QColor& color);

} // namespace CSSengine
