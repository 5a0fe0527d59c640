// Reading the dates users type, in the order of their own short date format.
#include "db/Globals.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <climits>

namespace Globals {

namespace {

struct Place {
    int at;
    int* pos;
};

// Gives places 0, 1 and 2 in the order of the found positions.
DateOrder orderOf(int yearAt, int monthAt, int dayAt)
{
    DateOrder o;
    std::array<Place, 3> parts{Place{yearAt, &o.yearPos}, Place{monthAt, &o.monthPos},
                               Place{dayAt, &o.dayPos}};
    std::sort(parts.begin(), parts.end(),
              [](const Place& a, const Place& b) { return a.at < b.at; });
    for (int i = 0; i < 3; ++i)
        *parts[size_t(i)].pos = i;
    return o;
}

// The first position of the year, month and day fields of a date format ("dd.MM.yy"), skipping
// quoted text and weekday names ("ddd", "dddd"); false unless all three are there.
bool fieldPositions(const QString& format, int& yearAt, int& monthAt, int& dayAt)
{
    yearAt = monthAt = dayAt = -1;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (!quoted) {
            if (c == QLatin1Char('y') && yearAt < 0)
                yearAt = i;
            else if (c == QLatin1Char('M') && monthAt < 0)
                monthAt = i;
            else if (c == QLatin1Char('d') && run <= 2 && dayAt < 0)
                dayAt = i;
        }
        i += run;
    }
    return yearAt >= 0 && monthAt >= 0 && dayAt >= 0;
}

// A part of digits as a number; an empty part reads as 0. False when it does not fit.
bool readPart(const QString& part, qint64& value)
{
    if (part.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = part.toLongLong(&ok);
    return ok;
}

const DateOrder& runOrder()
{
    // Learnt once: a change of the user's format takes effect at the next start.
    static const DateOrder order = LearnDateOrder(QLocale());
    return order;
}

} // namespace

DateOrder DateOrderFrom(const QString& written20051231, const QString& shortFormat)
{
    const int yearAt = written20051231.indexOf(QLatin1String("05"));
    const int monthAt = written20051231.indexOf(QLatin1String("12"));
    const int dayAt = written20051231.indexOf(QLatin1String("31"));
    if (yearAt >= 0 && monthAt >= 0 && dayAt >= 0)
        return orderOf(yearAt, monthAt, dayAt);
    // A format that writes the month as a name still has its fields in an order; without any
    // order every date would be refused.
    int y, m, d;
    if (fieldPositions(shortFormat, y, m, d))
        return orderOf(y, m, d);
    return DateOrder{};
}

DateOrder LearnDateOrder(const QLocale& locale)
{
    return DateOrderFrom(locale.toString(QDate(2005, 12, 31), QLocale::ShortFormat),
                         locale.dateFormat(QLocale::ShortFormat));
}

bool ValidDate(const QString& text, QDate& date, int direction)
{
    return ValidDate(text, date, direction, runOrder(), QDate::currentDate());
}

bool ValidDate(const QString& text, QDate& date, int direction, const DateOrder& order,
               const QDate& today)
{
    QString separators;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            separators += c;
    if (separators.size() == 2 && !SameText(separators.left(1), separators.mid(1, 1)))
        return false;
    if (separators.size() != 1 && separators.size() != 2)
        return false;

    QStringList parts = SplitText(text, separators.left(1));
    bool yearTyped = true;
    if (parts.size() == 2) {
        parts.insert(order.yearPos, QString::number(today.year()));
        yearTyped = false;
    }
    if (parts.size() != 3)
        return false;

    qint64 year, month, day;
    if (!readPart(parts.at(order.yearPos), year) || !readPart(parts.at(order.monthPos), month) ||
        !readPart(parts.at(order.dayPos), day))
        return false;

    if (year < 100) {
        year += qint64(today.year() / 100) * 100;
        if (direction < 0 && year > today.year())
            year -= 100;
        else if (direction > 0 && year < today.year())
            year += 100;
    } else if (!yearTyped) {
        if (direction > 0 &&
            (month < today.month() || (month == today.month() && day < today.day())))
            year += 1;
        else if (direction < 0 &&
                 (month > today.month() || (month == today.month() && day > today.day())))
            year -= 1;
    }

    if (year > INT_MAX || month > 12 || day > 31)
        return false;
    if (!QDate::isValid(int(year), int(month), int(day)))
        return false;
    date = QDate(int(year), int(month), int(day));
    return true;
}

} // namespace Globals
