#include "platform/NumberFormat.h"

#include <cmath>

namespace NumberFormat {

namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

} // namespace

Pattern Compile(const QString& pattern)
{
    Pattern p;
    int first = -1;
    int last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        if (isDigitPlaceholder(pattern[i]) || pattern[i] == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    p.percent = pattern.contains(QLatin1Char('%'));
    if (first < 0) {
        p.prefix = pattern;
        return p;
    }
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last + 1);
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char(',') && !afterPoint)
            p.grouping = true;
        else if (isDigitPlaceholder(c))
            (afterPoint ? p.fractionPart : p.integerPart) += c;
    }
    return p;
}

namespace {

QString literal(const QString& text, const QLocale& locale)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString r = text;
    r.replace(QLatin1Char('%'), locale.percent());
    return r;
}

} // namespace

QString Format(double value, const QString& pattern, const QLocale& locale)
{
    return Format(value, Compile(pattern), locale);
}

QString Format(double value, const Pattern& p, const QLocale& locale)
{
    if (p.percent)
        value *= 100.0;
    if (!std::isfinite(value))
        return literal(p.prefix, locale) + QString::number(value) + literal(p.suffix, locale);

    const int decimals = int(p.fractionPart.size());
    // Whole numbers in a plain pattern ("#0", "0", "#") are the common case of every report
    // and grid: written straight from the integer.
    if (decimals == 0 && !p.grouping && !p.percent && p.prefix.isEmpty() && p.suffix.isEmpty() &&
        std::fabs(value) < 1e15) {
        const qint64 whole = qint64(std::round(std::fabs(value) * (1.0 + 1e-15)));
        const qsizetype required = p.integerPart.count(QLatin1Char('0'));
        if (whole == 0)
            return required == 0 ? QString() : QString(required, QLatin1Char('0'));
        QString digits = QString::number(whole);
        if (digits.size() < required)
            digits.prepend(QString(required - digits.size(), QLatin1Char('0')));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    }
    static const double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = decimals < 10 ? kScales[decimals] : std::pow(10.0, decimals);
    // Halves away from zero; the small nudge keeps values such as 0.125 that binary fractions
    // hold a hair below the half from rounding down.
    double magnitude = std::round(std::fabs(value) * scale * (1.0 + 1e-15)) / scale;
    const bool negative = value < 0 && magnitude != 0;

    const QString digits = QString::number(magnitude, 'f', decimals);
    const int point = int(digits.indexOf(QLatin1Char('.')));
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);

    // Optional fraction digits drop their trailing zeros, from the right while they are "#".
    int keep = int(fraction.size());
    while (keep > 0 && p.fractionPart[keep - 1] == QLatin1Char('#') &&
           fraction[keep - 1] == QLatin1Char('0'))
        --keep;
    fraction.truncate(keep);

    const int required = int(p.integerPart.count(QLatin1Char('0')));
    if (whole == QLatin1String("0"))
        whole.clear();
    while (whole.size() < required)
        whole.prepend(QLatin1Char('0'));
    if (p.grouping && !whole.isEmpty()) {
        const QString separator = locale.groupSeparator();
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, separator);
    }

    QString number = whole;
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    return literal(p.prefix, locale) + (negative ? QStringLiteral("-") : QString()) + number +
           literal(p.suffix, locale);
}

} // namespace NumberFormat
