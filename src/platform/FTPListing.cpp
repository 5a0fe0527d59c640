#include "platform/FTPListing.h"

#include "platform/FTPModule.h"

#include <QRegularExpression>

namespace {

int MonthNumber(const QString& name)
{
    static const QStringList kMonths{
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return static_cast<int>(kMonths.indexOf(name.toLower())) + 1;
}

// "drwxr-xr-x 2 user group 4096 Jan  5 12:00 name", with a year in place of the time for
// older entries. The size is the last number before the month, so a missing group column or a
// device's "4, 64" read as well.
bool ParseUnix(const QString& line, const QDateTime& now, FTPListItem& item)
{
    static const QRegularExpression kUnix(
        QStringLiteral("^([-dlcbpsD])\\S{9,10}\\s+.*?\\s(\\d+)\\s+"
                       "(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)\\s+(\\d{1,2})\\s+"
                       "(\\d{1,2}:\\d{2}|\\d{4})\\s(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kUnix.match(line);
    if (!m.hasMatch())
        return false;
    const int month = MonthNumber(m.captured(3));
    const int day = m.captured(4).toInt();
    const QString when = m.captured(5);
    QDate date;
    QTime time(0, 0);
    const int colon = static_cast<int>(when.indexOf(QLatin1Char(':')));
    if (colon >= 0) {
        // A time stands for a date within the last months: this year unless that is ahead.
        time = QTime(when.left(colon).toInt(), when.mid(colon + 1).toInt());
        date = QDate(now.date().year(), month, day);
        if (!date.isValid() || QDateTime(date, time) > now.addDays(1))
            date = QDate(now.date().year() - 1, month, day);
    } else {
        date = QDate(when.toInt(), month, day);
    }
    item.Size = m.captured(2).toDouble();
    item.LastModified = QDateTime(date, time);
    item.Name = m.captured(6);
    switch (m.captured(1).at(0).toLatin1()) {
    case 'd':
    case 'D':
        item.Type = QStringLiteral("Directory");
        break;
    case '-':
        item.Type = QStringLiteral("File");
        break;
    case 'l': {
        item.Type = QStringLiteral("Link");
        const int arrow = static_cast<int>(item.Name.indexOf(QLatin1String(" -> ")));
        if (arrow >= 0) {
            item.LinkTarget = item.Name.mid(arrow + 4);
            item.Name = item.Name.left(arrow);
        }
        break;
    }
    default:
        item.Type.clear();
    }
    return true;
}

// "01-15-21  03:04PM       <DIR>          name" and "01-15-2021  15:04  1,234 name".
bool ParseDos(const QString& line, FTPListItem& item)
{
    static const QRegularExpression kDos(QStringLiteral(
        "^(\\d{1,2})-(\\d{1,2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?"
        "\\s+(<DIR>|[\\d,]+)\\s+(.*)$"));
    const QRegularExpressionMatch m = kDos.match(line);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = m.captured(4).toInt();
    const QString half = m.captured(6).toUpper();
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    item.LastModified = QDateTime(QDate(year, m.captured(1).toInt(), m.captured(2).toInt()),
                                  QTime(hour, m.captured(5).toInt()));
    if (m.captured(7) == QLatin1String("<DIR>")) {
        item.Type = QStringLiteral("Directory");
    } else {
        item.Type = QStringLiteral("File");
        item.Size = QString(m.captured(7)).remove(QLatin1Char(',')).toDouble();
    }
    item.Name = m.captured(8);
    return true;
}

} // namespace

FTPListing FTPListing::VisibleFiles() const
{
    FTPListing visible;
    visible.Path = Path;
    visible.Refused = Refused;
    for (const FTPListItem& item : items_) {
        if (!item.Name.startsWith(QLatin1Char('.')))
            visible.items_.append(item);
    }
    return visible;
}

FTPListing FTPListing::Parse(const QString& folder, const QByteArray& reply, const QDateTime& now)
{
    FTPListing listing;
    listing.Path = folder;
    for (QByteArray raw : reply.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        FTPListItem item;
        if (!ParseUnix(line, now, item) && !ParseDos(line, item))
            continue;
        if (item.Name == QLatin1String(".") || item.Name == QLatin1String(".."))
            continue;
        if (!FTPModule::IsSafeName(item.Name)) {
            listing.Refused << item.Name;
            continue;
        }
        item.Path = FTPModule::JoinPath(folder, item.Name);
        listing.items_.append(item);
    }
    return listing;
}
