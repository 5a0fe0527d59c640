#include "web/WebPageBuilder.h"

#include "db/DatabaseGlobals.h"
#include "web/WebTemplates.h"

#include <algorithm>

namespace WebPageBuilder {

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
    const QString* content;
};

bool overlaps(const QList<Span>& taken, qsizetype start, qsizetype length)
{
    return std::any_of(taken.begin(), taken.end(), [&](const Span& s) {
        return start < s.start + s.length && s.start < start + length;
    });
}

} // namespace

QString FillPlaceholders(const QString& text, const QList<Fill>& fills)
{
    QList<Span> taken;
    for (const Fill& f : fills) {
        if (f.placeholder.isEmpty())
            continue;
        qsizetype at = text.indexOf(f.placeholder, 0, Qt::CaseInsensitive);
        while (at >= 0 && overlaps(taken, at, f.placeholder.size()))
            at = text.indexOf(f.placeholder, at + 1, Qt::CaseInsensitive);
        if (at >= 0)
            taken << Span{at, f.placeholder.size(), &f.content};
    }
    std::sort(taken.begin(), taken.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    QString out;
    qsizetype pos = 0;
    for (const Span& s : taken) {
        out += QStringView(text).mid(pos, s.start - pos);
        out += *s.content;
        pos = s.start + s.length;
    }
    out += QStringView(text).mid(pos);
    return out;
}

QString BuildPage(const QString& pageTemplate, const PageContent& c)
{
    return FillPlaceholders(pageTemplate,
                            {{QStringLiteral("#report#"), c.body},
                             {QStringLiteral("#date#"), c.date.toHtmlEscaped()},
                             {QStringLiteral("#time#"), c.time.toHtmlEscaped()},
                             {QStringLiteral("#web_title#"), QString()},
                             {QStringLiteral("#report_title#"), c.reportTitle.toHtmlEscaped()},
                             {QStringLiteral("#SortTableScript#"), c.sortScript},
                             {kStyleImport, c.styleSheet},
                             {QStringLiteral("#report_links#"), c.reportMenu},
                             {QStringLiteral("#subreport_links#"), c.subreportMenu}});
}

QString InlineStyleSheet(const QString& page, const QString& styleSheet)
{
    return FillPlaceholders(page, {{kStyleImport, styleSheet}});
}

void AddPreferenceAndStyleStrings(PageContent& content, Database& db,
                                  const PagePreferences& preferences, const QString& reportName,
                                  const QDateTime& now)
{
    content.date = preferences.showDate ? PageDate(now.date()) : QString();
    content.time = preferences.showTime ? PageTime(now.time()) : QString();
    content.reportTitle = preferences.showTitle ? reportName : QString();
    content.sortScript = preferences.sortable ? SortScriptElement(db) : QString();
    content.styleSheet = WebTemplates::StoredStyleSheet(db);
}

QString PageDate(const QDate& date, const QLocale& locale)
{
    // The locale's long form with the weekday's and the month's names shortened.
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format);
}

QString PageTime(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, QLocale::ShortFormat);
}

QString SortScriptElement(const QString& script, bool decimalComma, bool numericDescending)
{
    QList<Fill> switches;
    if (decimalComma)
        switches << Fill{QStringLiteral("USlocale = true"), QStringLiteral("USlocale = false")};
    if (!numericDescending)
        switches << Fill{QStringLiteral("numericSortDir = 'down'"),
                         QStringLiteral("numericSortDir = 'up'")};
    return QStringLiteral("<script>") + FillPlaceholders(script, switches) +
           QStringLiteral("</script>");
}

QString SortScriptElement(Database& db)
{
    const bool comma =
        DatabaseGlobals::GetVariableInt(db, QStringLiteral("pmDecimalSeparator ListIndex"), 0) == 1;
    const bool descending = DatabaseGlobals::GetVariableBool(
        db, QStringLiteral("Web Table Sort Is Descending for Numeric Values"), true);
    return SortScriptElement(WebTemplates::BuiltIn(WebTemplates::kSortScript), comma, descending);
}

QString GroupedReport(const QString& name, const QString& content)
{
    if (content.isEmpty())
        return QString();
    return QStringLiteral("<p align='center'><b>") + name.toHtmlEscaped() +
           QStringLiteral("</b></p>") + content;
}

} // namespace WebPageBuilder
