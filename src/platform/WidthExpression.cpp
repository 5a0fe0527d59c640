#include "platform/WidthExpression.h"

#include "platform/SqlText.h"

#include <algorithm>

WidthExpression WidthExpression::Parse(const QString& text)
{
    const QString e = text.trimmed();
    if (e.isEmpty())
        return WidthExpression();
    if (e.contains(QLatin1Char('*'))) {
        const QString rest = QString(e).remove(QLatin1Char('*')).trimmed();
        return WidthExpression(Kind::Share, rest.isEmpty() ? 1 : SqlText::LeadingNumber(rest));
    }
    return WidthExpression(e.contains(QLatin1Char('%')) ? Kind::Percent : Kind::Points,
                           SqlText::LeadingNumber(e));
}

double WidthExpression::FixedWidth(double total, double pointScale) const
{
    switch (kind_) {
    case Kind::Points:
        return value_ * pointScale;
    case Kind::Percent:
        return value_ / 100.0 * total;
    case Kind::Share:
        break;
    }
    return 0;
}

double WidthExpression::Width(double total, double perShare, double pointScale) const
{
    return kind_ == Kind::Share ? value_ * perShare : FixedWidth(total, pointScale);
}

QString WidthExpression::ToText(int decimals) const
{
    switch (kind_) {
    case Kind::Points:
        return Number(value_, decimals);
    case Kind::Percent:
        return Number(value_, decimals) + QLatin1Char('%');
    case Kind::Share:
        break;
    }
    return Number(value_, decimals) + QLatin1Char('*');
}

QVector<double> WidthExpression::Layout(const QVector<WidthExpression>& columns, double total,
                                        double pointScale)
{
    double fixed = 0;
    double weights = 0;
    for (const WidthExpression& c : columns) {
        if (c.IsShare())
            weights += c.value_;
        else
            fixed += c.FixedWidth(total, pointScale);
    }
    const double perShare = weights > 0 ? std::max(0.0, total - fixed) / weights : 0;
    QVector<double> widths;
    widths.reserve(columns.size());
    for (const WidthExpression& c : columns)
        widths << c.Width(total, perShare, pointScale);
    return widths;
}

QString WidthExpression::Number(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0") || s.isEmpty())
        return QStringLiteral("0");
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}
