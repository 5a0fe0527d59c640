#include "keyvalue/KeyValueText.h"

#include "platform/SqlText.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace KeyValueText {

namespace {

const QChar kTab(9);
const QChar kLf(10);
const QChar kCr(13);
const QChar kCaret(u'^');

void addRecord(KeyValueDictionary& entries, QStringView line)
{
    const qsizetype tab = line.indexOf(kTab);
    if (tab < 0 || line.indexOf(kTab, tab + 1) >= 0)
        return;
    entries.SetValue(line.left(tab).toString(), line.mid(tab + 1).toString());
}

struct Token {
    QLatin1StringView text;
    QChar meaning;
};
// Longer tokens first does not matter: no token is a prefix of another.
const Token kTokens[] = {{QLatin1StringView("^CR"), kCr},
                         {QLatin1StringView("^TAB^"), kTab},
                         {QLatin1StringView("^LF"), kLf},
                         {QLatin1StringView("^CARET^"), kCaret}};

// The token that starts at position i, or nullptr.
const Token* tokenAt(const QString& s, qsizetype i)
{
    if (s[i] != kCaret)
        return nullptr;
    for (const Token& t : kTokens) {
        if (QStringView(s).mid(i, t.text.size()).compare(t.text, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

} // namespace

KeyValueDictionary ParseLines(const QString& text)
{
    KeyValueDictionary entries;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = all[i];
        if (c != kCr && c != kLf)
            continue;
        addRecord(entries, all.mid(start, i - start));
        if (c == kCr && i + 1 < n && all[i + 1] == kLf)
            ++i;
        start = i + 1;
    }
    if (start < n)
        addRecord(entries, all.mid(start));
    return entries;
}

KeyValueDictionary ParseDataString(const QString& text)
{
    KeyValueDictionary entries;
    for (const QStringView record : QStringView(text).split(kCr))
        addRecord(entries, record);
    return entries;
}

bool Read(QIODevice& in, KeyValueDictionary& entries)
{
    if (!in.isReadable())
        return false;
    const QByteArray bytes = in.readAll();
    if (bytes.isEmpty() && !in.atEnd())
        return false;
    entries = ParseLines(QString::fromUtf8(bytes));
    return true;
}

bool Write(QIODevice& out, const KeyValueDictionary& entries)
{
    const QByteArray bytes = DataString(entries).toUtf8();
    return out.write(bytes) == bytes.size();
}

QString DataString(const KeyValueDictionary& entries)
{
    QString out;
    for (const auto& [key, value] : entries.Entries()) {
        out += key;
        out += kTab;
        out += value;
        out += kCr;
    }
    return out;
}

QString Escape(const QString& value)
{
    // CR, TAB and LF become their escape names; a caret stays a caret unless, in the text as
    // written, an escape name would start at it (also one the next characters' escapes
    // complete, as in "^TAB" followed by a TAB): that caret is written "^CARET^".
    QString out;
    out.reserve(value.size() + 8);
    QList<qsizetype> carets;
    for (const QChar c : value) {
        if (c == kCr) {
            out += QLatin1StringView("^CR");
        } else if (c == kTab) {
            out += QLatin1StringView("^TAB^");
        } else if (c == kLf) {
            out += QLatin1StringView("^LF");
        } else {
            if (c == kCaret)
                carets << out.size();
            out += c;
        }
    }
    // From the last caret back, so that the positions of the earlier ones stay valid; what an
    // earlier caret reads is decided by the characters after it, which a later replacement
    // leaves starting with a caret as before.
    for (qsizetype i = carets.size() - 1; i >= 0; --i)
        if (tokenAt(out, carets[i]))
            out.replace(carets[i], 1, QLatin1StringView("^CARET^"));
    return out;
}

QString Unescape(const QString& stored)
{
    if (!stored.contains(kCaret))
        return stored;
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size();) {
        if (const Token* t = tokenAt(stored, i)) {
            out += t->meaning;
            i += t->text.size();
        } else {
            out += stored[i];
            ++i;
        }
    }
    return out;
}

QString IntegerText(qint64 value)
{
    return QString::number(value);
}

QString DoubleText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0e+0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.8e", value);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    return mantissa + (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) +
           QString::number(std::abs(exponent));
}

QString SingleText(float value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}

double ReadNumber(const QString& text)
{
    return SqlText::LeadingNumber(text);
}

qint64 ReadInteger(const QString& text)
{
    // A plain run of digits is read exactly, beyond the 53 bits a double holds.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    const bool plain =
        i > digitsStart && (i == t.size() || (t[i] != u'.' && t[i] != u'e' && t[i] != u'E'));
    if (plain) {
        bool ok = false;
        const qint64 v = t.left(i).toLongLong(&ok);
        if (ok)
            return v;
    }
    return SqlText::ToInteger(ReadNumber(text));
}

} // namespace KeyValueText
