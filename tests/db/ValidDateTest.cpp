#include "db/Globals.h"

#include <QLocale>
#include <gtest/gtest.h>

using Globals::DateOrder;

namespace {

const QDate kToday(2024, 3, 10);

struct DateCase {
    const char* locale;
    const char* text;
    int direction;
    QDate expected; // null: not a date
};

std::string describe(const DateOrder& o)
{
    return "y" + std::to_string(o.yearPos) + " m" + std::to_string(o.monthPos) + " d" +
           std::to_string(o.dayPos);
}

} // namespace

TEST(ValidDate, ReadsDatesInTheOrderOfEachLocale)
{
    const QList<DateCase> cases{
        // Month, day, year.
        {"en_US", "12/31/05", 0, QDate(2005, 12, 31)},
        {"en_US", "12-31-2005", 0, QDate(2005, 12, 31)},
        {"en_US", "12.31.2005", 0, QDate(2005, 12, 31)},
        {"en_US", "12x31x05", 0, QDate(2005, 12, 31)},
        {"en_US", "12x31X05", 0, QDate(2005, 12, 31)},
        {"en_US", "2/29/23", 0, QDate()},
        {"en_US", "2/29/24", 0, QDate(2024, 2, 29)},
        {"en_US", "2/30/24", 0, QDate()},
        {"en_US", "4/31/24", 0, QDate()},
        {"en_US", "0/10/24", 0, QDate()},
        {"en_US", "1/0/24", 0, QDate()},
        {"en_US", "7/4", 0, QDate(2024, 7, 4)},
        {"en_US", "12/31/205", 0, QDate(205, 12, 31)},
        {"en_US", "12/31/5", 0, QDate(2005, 12, 31)},
        {"en_US", "12/31/005", 0, QDate(2005, 12, 31)},
        {"en_US", "12/31/0099", 0, QDate(2099, 12, 31)},
        {"en_US", "13/1/24", 0, QDate()},
        {"en_US", "12/31/24/1", 0, QDate()},
        {"en_US", "12/31-05", 0, QDate()},
        {"en_US", "12//31", 0, QDate()},
        {"en_US", "", 0, QDate()},
        {"en_US", "12312005", 0, QDate()},
        {"en_US", " 12/31/05", 0, QDate()},
        {"en_US", "12/31/05 ", 0, QDate()},
        {"en_US", "12/31/99999999999999999999", 0, QDate()},
        // The direction picks the century of a short year and the year of a date without one.
        {"en_US", "1/1/30", -1, QDate(1930, 1, 1)},
        {"en_US", "1/1/24", -1, QDate(2024, 1, 1)},
        {"en_US", "1/1/10", 1, QDate(2110, 1, 1)},
        {"en_US", "1/1/30", 1, QDate(2030, 1, 1)},
        {"en_US", "3/10", 1, QDate(2024, 3, 10)},
        {"en_US", "3/9", 1, QDate(2025, 3, 9)},
        {"en_US", "3/11", -1, QDate(2023, 3, 11)},
        {"en_US", "3/10", -1, QDate(2024, 3, 10)},
        {"en_US", "12/31/2005", 1, QDate(2005, 12, 31)},
        // Day, month, year.
        {"de_DE", "31.12.05", 0, QDate(2005, 12, 31)},
        {"de_DE", "12.31.05", 0, QDate()},
        {"de_DE", "4.7", 0, QDate(2024, 7, 4)},
        {"de_DE", "29.2.2024", 0, QDate(2024, 2, 29)},
        {"de_DE", "31/12/2005", 0, QDate(2005, 12, 31)},
        // Year, month, day.
        {"sv_SE", "2005-12-31", 0, QDate(2005, 12, 31)},
        {"sv_SE", "05-12-31", 0, QDate(2005, 12, 31)},
        {"sv_SE", "12-31", 0, QDate(2024, 12, 31)},
        {"sv_SE", "31-12-2005", 0, QDate()},
    };
    for (const DateCase& c : cases) {
        const DateOrder order = Globals::LearnDateOrder(QLocale(QString::fromLatin1(c.locale)));
        QDate date(1999, 9, 9);
        const bool ok = Globals::ValidDate(QString::fromUtf8(c.text), date, c.direction, order,
                                           kToday);
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\" direction " +
                     std::to_string(c.direction));
        EXPECT_EQ(ok, c.expected.isValid());
        // A refused text leaves the caller's date as it was.
        EXPECT_EQ(date, ok ? c.expected : QDate(1999, 9, 9));
    }
}

TEST(ValidDate, ARefusedTextLeavesAnEmptyDateEmpty)
{
    QDate date;
    EXPECT_FALSE(Globals::ValidDate(QStringLiteral("2/30/24"), date, 0,
                                    Globals::LearnDateOrder(QLocale(QStringLiteral("en_US"))),
                                    kToday));
    EXPECT_TRUE(date.isNull());
}

TEST(ValidDate, TheOrderIsLearntFromTheShortDateOrItsFormat)
{
    struct OrderCase {
        QString written;
        QString format;
        int year, month, day;
    };
    const QList<OrderCase> cases{
        {"12/31/05", "M/d/yy", 2, 0, 1},
        {"31.12.2005", "dd.MM.yyyy", 2, 1, 0},
        {"2005-12-31", "yyyy-MM-dd", 0, 1, 2},
        // A month written as a name: the format's fields give the order.
        {"31 Dec 2005", "d MMM yyyy", 2, 1, 0},
        {"Dec 31, 2005", "MMM d, yyyy", 2, 0, 1},
        {"sábado, 31 de diciembre de 2005", "dddd, d 'de' MMMM 'de' yyyy", 2, 1, 0},
        // Nothing to learn from: year, month, day rather than refusing every date.
        {"Saturday", "dddd", 0, 1, 2},
    };
    for (const OrderCase& c : cases) {
        const DateOrder o = Globals::DateOrderFrom(c.written, c.format);
        EXPECT_EQ(describe(o), describe(DateOrder{c.year, c.month, c.day}))
            << c.written.toStdString();
    }
    EXPECT_EQ(describe(Globals::LearnDateOrder(QLocale::c())), describe(DateOrder{2, 1, 0}));
}

TEST(ValidDate, TheRunOrderAcceptsDatesOfTheUsersOwnOrder)
{
    const DateOrder o = Globals::LearnDateOrder(QLocale());
    QStringList parts(3);
    parts[o.yearPos] = QStringLiteral("2021");
    parts[o.monthPos] = QStringLiteral("7");
    parts[o.dayPos] = QStringLiteral("4");
    QDate date;
    EXPECT_TRUE(Globals::ValidDate(parts.join(QLatin1Char('/')), date));
    EXPECT_EQ(date, QDate(2021, 7, 4));
}
