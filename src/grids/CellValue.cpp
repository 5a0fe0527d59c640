#include "grids/CellValue.h"

#include "db/Globals.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace CellValue {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An optional leading minus sign, then digits with at most one decimal point (none when whole
// numbers only); empty is fine, and so is a lone sign while a number is being typed.
bool numberShape(const QString& text, bool decimal)
{
    bool point = false;
    const QStringView digits = QStringView(text).mid(text.startsWith(QLatin1Char('-')) ? 1 : 0);
    for (QChar c : digits) {
        if (isDigit(c))
            continue;
        if (c != QLatin1Char('.') || !decimal || point)
            return false;
        point = true;
    }
    return true;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

Result refused(const QString& message)
{
    Result r;
    r.ok = false;
    r.message = message;
    return r;
}

Result integerValue(const QString& text)
{
    // A whole number may come with a minus sign, and with a point and zeros (a cell shown with
    // decimals).
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype digits = sign;
    while (digits < text.size() && isDigit(text.at(digits)))
        ++digits;
    bool whole = digits > sign;
    if (whole && digits < text.size()) {
        whole = text.at(digits) == QLatin1Char('.');
        for (qsizetype i = digits + 1; whole && i < text.size(); ++i)
            whole = text.at(i) == QLatin1Char('0');
    }
    if (!whole)
        return refused(quoted(text) +
                       QStringLiteral(" is not a whole number. This column takes whole numbers "
                                      "only, such as 12."));
    bool ok = false;
    const qint64 v = QStringView(text).left(digits).toLongLong(&ok);
    if (!ok)
        return refused(quoted(text) +
                       QStringLiteral(" is too large for this column. It takes whole numbers "
                                      "up to 9223372036854775807."));
    Result r;
    r.text = QString::number(v);
    r.value = v;
    return r;
}

Result doubleValue(const QString& text)
{
    const QString message = quoted(text) + QStringLiteral(" is not a number. This column takes "
                                                          "numbers such as 12 or 4.5.");
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView magnitude = QStringView(text).mid(negative ? 1 : 0);
    if (!numberShape(text, true) || magnitude.isEmpty() || magnitude == QLatin1String("."))
        return refused(message);
    bool ok = false;
    double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return refused(quoted(text) + QStringLiteral(" is too large for this column."));
    Result r;
    r.text = text;
    if (negative && v == 0) {
        v = 0; // "-0" is 0
        r.text = magnitude.toString();
    }
    r.value = v;
    return r;
}

// An example of the user's short date order that the date reader takes.
QString shortExample()
{
    const Globals::DateOrder order = Globals::LearnDateOrder(QLocale());
    QString parts[3];
    parts[order.yearPos] = QStringLiteral("2026");
    parts[order.monthPos] = QStringLiteral("3");
    parts[order.dayPos] = QStringLiteral("15");
    return parts[0] + QLatin1Char('/') + parts[1] + QLatin1Char('/') + parts[2];
}

Result dateValue(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral(
        "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QString t = text.trimmed();
    QDate date;
    QString time;
    const QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (m.hasCaptured(4)) {
            const QTime tm(m.captured(4).toInt(), m.captured(5).toInt(),
                           m.hasCaptured(6) ? m.captured(6).toInt() : 0);
            if (!tm.isValid())
                date = QDate();
            else
                time = tm.toString(m.hasCaptured(6) ? QStringLiteral(" HH:mm:ss")
                                                    : QStringLiteral(" HH:mm"));
        }
    } else {
        QDate parsed;
        if (Globals::ValidDate(t, parsed, 0))
            date = parsed;
    }
    if (!date.isValid())
        return refused(quoted(text) +
                       QStringLiteral(" is not a date. Type the date as "
                                      "YYYY-MM-DD, such as 2026-03-15, or as ") +
                       shortExample() + QLatin1Char('.'));
    Result r;
    r.text = date.toString(QStringLiteral("yyyy-MM-dd")) + time;
    r.value = r.text;
    return r;
}

} // namespace

QString SingleLine(const QString& text)
{
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r') ||
            text.at(i) == QChar(0x2028) || text.at(i) == QChar(0x2029)) {
            end = i;
            break;
        }
    QString line = text.left(end);
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return line;
}

bool Editing(Kind kind, QString& text)
{
    text = SingleLine(text);
    if (kind == Kind::Integer || kind == Kind::Double) {
        text = text.trimmed();
        return numberShape(text, kind == Kind::Double);
    }
    return true;
}

Result Check(Kind kind, const QString& text)
{
    const QString line = SingleLine(text);
    const QString trimmed = line.trimmed();
    if (kind != Kind::Text && trimmed.isEmpty())
        return Result{};
    switch (kind) {
    case Kind::Integer:
        return integerValue(trimmed);
    case Kind::Double:
        return doubleValue(trimmed);
    case Kind::Date:
        return dateValue(trimmed);
    case Kind::Text:
        break;
    }
    Result r;
    r.text = line;
    if (!line.isEmpty())
        r.value = line;
    return r;
}

QVariant DeclaredDefault(Kind kind, const QVariant& declared)
{
    if (declared.isNull())
        return QVariant();
    QString text = declared.toString().trimmed();
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (kind == Kind::Integer || kind == Kind::Double) {
        const Result r = Check(kind, text);
        return r.ok ? r.value : QVariant();
    }
    return text;
}

} // namespace CellValue
