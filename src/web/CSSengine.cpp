#include "web/CSSengine.h"

#include "platform/Listbox.h"

#include <QLabel>

#include <cctype>

namespace CSSengine {

namespace {

const QString kOpenComment = QStringLiteral("/*");
const QString kCloseComment = QStringLiteral("*/");

// Only blanks: after StripOthers no other white space is left, and other kinds of space a
// user typed inside a value must read back as typed.
QString trimBlanks(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// The position of c at or after from, skipping comments; -1 when there is none (an unclosed
// comment hides the rest of the text).
qsizetype findOutsideComments(const QString& s, QChar c, qsizetype from)
{
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(kCloseComment, i + 2);
            if (end < 0)
                return -1;
            i = end + 1;
        } else if (s[i] == c) {
            return i;
        }
    }
    return -1;
}

QString removeComments(const QString& s)
{
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = s.indexOf(kOpenComment, pos);
        if (open < 0) {
            out += s.mid(pos);
            return out;
        }
        out += s.mid(pos, open - pos);
        const qsizetype close = s.indexOf(kCloseComment, open + 2);
        if (close < 0)
            return out;
        pos = close + 2;
    }
}

bool validRule(qint64 index)
{
    return index >= 0 && index < styles().size();
}

// The rule and declaration a lookup finds, or {-1, -1}.
std::pair<qsizetype, qsizetype> find(const QString& selector, const QString& property)
{
    const QList<StyleClass>& list = styles();
    for (qsizetype r = 0; r < list.size(); ++r) {
        if (list[r].name.compare(selector, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype p = list[r].properties.size() - 1; p >= 0; --p)
            if (list[r].properties[p].compare(property, Qt::CaseInsensitive) == 0)
                return {r, p};
    }
    return {-1, -1};
}

} // namespace

// --- Text in and out ---

QString StripOthers(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i] == QLatin1Char(' ') && !out.isEmpty() && out.back() == QLatin1Char(' ')))
            out += text[i];
    // Dropped only after the spaces were collapsed, as the text has always been read.
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\t'));
    out.remove(QChar(3));
    return out;
}

QList<StyleClass> ReadStyles(const QString& text)
{
    const QString t = StripOthers(text);
    QList<StyleClass> rules;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = findOutsideComments(t, QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = findOutsideComments(t, QLatin1Char('}'), open + 1);
        const qsizetype end = close < 0 ? t.size() : close + 1;
        rules << CreateStyle(trimBlanks(t.mid(pos, end - pos)));
        if (close < 0)
            break;
        // Stray closing braces and semicolons between rules belong to no selector.
        pos = end;
        while (pos < t.size() && QStringLiteral(" };").contains(t[pos]))
            ++pos;
    }
    return rules;
}

QString WriteStyles(const QList<StyleClass>& rules)
{
    QString out;
    for (const StyleClass& rule : rules) {
        out += QStringLiteral("/* ") + rule.comment + QStringLiteral(" */\n");
        out += rule.name + QStringLiteral(" {\n");
        const qsizetype n = std::min(rule.properties.size(), rule.values.size());
        for (qsizetype p = 0; p < n; ++p)
            out += QLatin1Char('\t') + rule.properties[p] + QStringLiteral(": ") + rule.values[p] +
                   QStringLiteral(";\n");
        out += QStringLiteral("}\n");
    }
    return out;
}

StyleClass CreateStyle(const QString& ruleText)
{
    StyleClass rule;
    qsizetype open = findOutsideComments(ruleText, QLatin1Char('{'), 0);
    if (open < 0)
        open = ruleText.size();
    // The comment before the selector is the first one; text ahead of it is dropped and a
    // second comment stays at the front of the selector.
    QString head = ruleText.left(open);
    const qsizetype c = head.indexOf(kOpenComment);
    if (c >= 0) {
        const qsizetype e = head.indexOf(kCloseComment, c + 2);
        if (e < 0) {
            rule.comment = trimBlanks(head.mid(c + 2));
            head.clear();
        } else {
            rule.comment = trimBlanks(head.mid(c + 2, e - c - 2));
            head = head.mid(e + 2);
        }
    }
    rule.name = trimBlanks(head);

    if (open >= ruleText.size())
        return rule;
    qsizetype close = findOutsideComments(ruleText, QLatin1Char('}'), open + 1);
    if (close < 0)
        close = ruleText.size();
    const QString block = removeComments(ruleText.mid(open + 1, close - open - 1));
    for (const QString& piece : block.split(QLatin1Char(';'))) {
        if (trimBlanks(piece).isEmpty())
            continue;
        rule.properties << GetStyleProperty(piece);
        rule.values << GetStyleValue(piece);
    }
    return rule;
}

QString GetStyleProperty(const QString& declaration)
{
    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
    return trimBlanks(colon < 0 ? declaration : declaration.left(colon));
}

QString GetStyleValue(const QString& declaration)
{
    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : trimBlanks(declaration.mid(colon + 1));
}

// --- The shared list ---

QList<StyleClass>& styles()
{
    static QList<StyleClass> list;
    return list;
}

void LoadStylesFromText(const QString& text)
{
    styles() = ReadStyles(text);
}

QString SaveStylesToString()
{
    return WriteStyles(styles());
}

void LoadListbox(Listbox* listbox)
{
    if (!listbox)
        return;
    listbox->DeleteAllRows();
    for (const StyleClass& rule : styles())
        listbox->AddRow(rule.name);
}

void LoadStyleProperties(qint64 index, Listbox* listbox, QLabel* label)
{
    if (listbox)
        listbox->DeleteAllRows();
    if (!validRule(index))
        return;
    const StyleClass& rule = styles()[index];
    if (rule.properties.size() != rule.values.size())
        return;
    if (listbox)
        for (qsizetype p = 0; p < rule.properties.size(); ++p)
            listbox->AddRow(QStringList{rule.properties[p], rule.values[p]});
    if (label)
        label->setText(rule.comment);
}

void AddStyle(const QString& selector)
{
    StyleClass rule;
    rule.name = selector;
    styles() << rule;
}

void DeleteStyle(qint64 index)
{
    if (validRule(index))
        styles().removeAt(index);
}

void AddProperty(qint64 index, const QString& property, const QString& value)
{
    if (!validRule(index))
        return;
    StyleClass& rule = styles()[index];
    rule.properties << property;
    rule.values << value;
}

void DeleteProperty(qint64 index, qint64 propertyIndex)
{
    if (!validRule(index))
        return;
    StyleClass& rule = styles()[index];
    if (propertyIndex < 0 || propertyIndex >= rule.properties.size() ||
        propertyIndex >= rule.values.size())
        return;
    rule.properties.removeAt(propertyIndex);
    rule.values.removeAt(propertyIndex);
}

void ChangePropertyValue(qint64 index, qint64 propertyIndex, const QString& value)
{
    if (!validRule(index))
        return;
    StyleClass& rule = styles()[index];
    if (propertyIndex >= 0 && propertyIndex < rule.values.size())
        rule.values[propertyIndex] = value;
}

QString ReturnStyleValue(const QString& selector, const QString& property)
{
    const auto [r, p] = find(selector, property);
    return r < 0 ? QString() : styles()[r].values.value(p);
}

void ReplaceStyleValue(const QString& selector, const QString& property, const QString& value)
{
    const auto [r, p] = find(selector, property);
    if (r >= 0 && p < styles()[r].values.size())
        styles()[r].values[p] = value;
}

// --- Values and colours ---

int ValueType(const QString& value)
{
    return value.contains(QLatin1Char('#')) ? 1 : 0;
}

QString ColorToHtmlHex(const QColor& color)
{
    return color.name(QColor::HexRgb).toUpper();
}

namespace {

// The hexadecimal digits from position start on.
QString hexDigitsAt(const QString& value, qsizetype start)
{
    QString digits;
    for (qsizetype i = start; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c > 0x7f || !std::isxdigit(int(c)))
            break;
        digits += value[i];
    }
    return digits;
}

} // namespace

QColor HtmlHexToColor(const QString& value)
{
    qsizetype start = value.indexOf(QLatin1Char('#'));
    start = start < 0 ? 1 : start + 1;
    QString digits = hexDigitsAt(value, start);
    if (digits.size() == 3) // the short form: each digit stands twice
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() > 6)
        digits.truncate(6);
    const uint rgb = digits.isEmpty() ? 0 : digits.toUInt(nullptr, 16);
    return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

QString ReplaceColorToken(const QString& value, const QColor& color)
{
    const qsizetype hash = value.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ColorToHtmlHex(color);
    const qsizetype length = 1 + hexDigitsAt(value, hash + 1).size();
    return value.left(hash) + ColorToHtmlHex(color) + value.mid(hash + length);
}

} // namespace CSSengine
