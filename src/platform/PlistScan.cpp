#include "platform/PlistScan.h"

#include <QTimeZone>
#include <QXmlStreamReader>

#include <limits>
#include <optional>

namespace PlistScan {

namespace {

const QDateTime& referenceDate()
{
    static const QDateTime d(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return d;
}

// A date or integer element being read: where its content starts and what it holds.
struct Leaf {
    bool date = false;
    int depth = 0;
    qint64 contentStart = 0;
    bool empty = false; // written <date/>
    QString content;
};

struct Replacement {
    qint64 from = 0, to = 0;
    QString text;
};

} // namespace

Result Scan(const QString& text, int maxDepth)
{
    Result r;
    // The decoded text, as libplist gets it: a declared encoding changes nothing.
    QXmlStreamReader xml(text);
    int depth = 0;
    std::optional<Leaf> leaf;
    QList<Replacement> replacements;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++depth > maxDepth + 2) {
                r.outcome = Outcome::TooDeep;
                return r;
            }
            // A date or an integer holds text only.
            if (leaf) {
                r.outcome = Outcome::Refused;
                return r;
            }
            const bool date = xml.name() == QLatin1String("date");
            if (date || xml.name() == QLatin1String("integer")) {
                Leaf l;
                l.date = date;
                l.depth = depth;
                l.contentStart = xml.characterOffset();
                l.empty = QStringView(text).mid(l.contentStart - 2, 2) == QLatin1String("/>");
                leaf = l;
            }
        } else if (t == QXmlStreamReader::Characters && leaf) {
            leaf->content += xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            if (leaf && leaf->depth == depth) {
                if (!leaf->date && !IntegerFits(leaf->content)) {
                    r.outcome = Outcome::Refused;
                    return r;
                }
                if (leaf->date) {
                    Replacement rep;
                    const QString placeholder = PlaceholderText(int(r.dates.size()));
                    if (leaf->empty) {
                        rep.from = text.lastIndexOf(QLatin1Char('<'), leaf->contentStart - 1);
                        rep.to = leaf->contentStart;
                        rep.text =
                            QStringLiteral("<date>") + placeholder + QStringLiteral("</date>");
                    } else {
                        rep.from = leaf->contentStart;
                        rep.to = text.lastIndexOf(QLatin1Char('<'), xml.characterOffset() - 1);
                        rep.text = placeholder;
                    }
                    replacements << rep;
                    r.dates << leaf->content;
                }
                leaf.reset();
            }
            --depth;
        }
    }
    if (xml.hasError()) {
        r.outcome = Outcome::Malformed;
        r.message = xml.errorString();
        return r;
    }
    if (replacements.isEmpty()) {
        r.text = text;
        return r;
    }
    r.text.reserve(text.size() + replacements.size() * 24);
    qint64 at = 0;
    for (const Replacement& rep : replacements) {
        r.text += QStringView(text).mid(at, rep.from - at);
        r.text += rep.text;
        at = rep.to;
    }
    r.text += QStringView(text).mid(at);
    return r;
}

QString PlaceholderText(int k)
{
    return referenceDate().addSecs(k).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

int PlaceholderIndex(qint64 seconds)
{
    return seconds >= 0 && seconds <= std::numeric_limits<int>::max() ? int(seconds) : -1;
}

QString DateText(const QDateTime& date)
{
    const QDateTime utc = date.toUTC();
    if (!utc.isValid() || utc.date().year() < 1 || utc.date().year() > 9999)
        return QString();
    // Four digits whatever the year, as the format's own dates have them; a fraction of a
    // second, which the format's writers leave out, only when there is one.
    return QStringLiteral("%1-%2")
        .arg(utc.date().year(), 4, 10, QLatin1Char('0'))
        .arg(utc.toString(utc.time().msec() ? QStringLiteral("MM-dd'T'HH:mm:ss.zzz'Z'")
                                            : QStringLiteral("MM-dd'T'HH:mm:ss'Z'")));
}

QDateTime ParseDate(const QString& text)
{
    QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid())
        return QDateTime();
    if (d.timeSpec() == Qt::LocalTime)
        d.setTimeZone(QTimeZone::utc());
    d = d.toUTC();
    // Only the years the format writes in its four digits.
    if (d.date().year() < 1 || d.date().year() > 9999)
        return QDateTime();
    return d;
}

bool IntegerFits(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        ++i;
    int base = 10;
    if (t.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    // The magnitude may reach 2^63 for a negative number, 2^63 - 1 otherwise.
    const quint64 most = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                  : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        if (value > (most - quint64(digit)) / quint64(base))
            return false;
        value = value * quint64(base) + quint64(digit);
    }
    return true;
}

} // namespace PlistScan
