#include "platform/SqlText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace SqlText {

double LeadingNumber(const QString& s)
{
    const QByteArray b = s.trimmed().toLatin1();
    int i = 0;
    const int n = b.size();
    if (i < n && (b[i] == '+' || b[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && b[i] >= '0' && b[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && b[i] == '.') {
        ++i;
        while (i < n && b[i] >= '0' && b[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        int j = i + 1;
        if (j < n && (b[j] == '+' || b[j] == '-'))
            ++j;
        if (j < n && b[j] >= '0' && b[j] <= '9') {
            while (j < n && b[j] >= '0' && b[j] <= '9')
                ++j;
            i = j;
        }
    }
    // Not strtod: it follows the process locale, where a comma may be the decimal separator.
    bool ok = false;
    const double v = b.left(i).toDouble(&ok);
    if (ok)
        return v;
    // Out of the double's range: a large exponent reads as the infinity of its sign (which
    // ToInteger turns into the integer limit), a small one as 0.
    const int e = b.indexOf('e') >= 0 ? b.indexOf('e') : b.indexOf('E');
    const bool tiny = e >= 0 && e + 1 < i && b[e + 1] == '-';
    const bool negative = b.startsWith('-');
    if (tiny)
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

qint64 ToInteger(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

QString DoubleToText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString QuoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool IsBlankSql(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace() || c == QLatin1Char(';')) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return true;
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace SqlText
