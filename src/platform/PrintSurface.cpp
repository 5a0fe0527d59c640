#include "platform/PrintSurface.h"

PrintSurface::~PrintSurface() = default;

QStringList PrintSurface::LinesWithin(const QString& text, double width) const
{
    if (width <= 0 || StringWidth(text) <= width)
        return {text};
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (StringWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        QString rest = word;
        while (rest.size() > 1 && StringWidth(rest) > width) {
            int n = 1;
            while (n < rest.size() && StringWidth(rest.left(n + 1)) <= width)
                ++n;
            lines << rest.left(n);
            rest = rest.mid(n);
        }
        line = rest;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}
