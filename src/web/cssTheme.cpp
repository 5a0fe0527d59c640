#include "web/cssTheme.h"

#include "web/CSSengine.h"
#include "web/WebTemplates.h"

#include <QRegularExpression>

namespace {

const QString kMarker = QStringLiteral("Theme Name:");

} // namespace

cssTheme::cssTheme(const QString& block)
{
    const QStringList lines = block.split(QLatin1Char('\r'));
    name = lines.value(0).trimmed().replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1Char(':')))
            colors << lines[i].section(QLatin1Char(':'), 1, 1).trimmed();
}

namespace CssThemes {

const QList<ThemeTarget> kTargets{
    {QStringLiteral(".title"), QStringLiteral("color"), 0},
    {QStringLiteral(".title"), QStringLiteral("background-color"), 1},
    {QStringLiteral(".date"), QStringLiteral("color"), 0},
    {QStringLiteral(".tableheadings"), QStringLiteral("color"), 2},
    {QStringLiteral("table.sortable a.tableheadings"), QStringLiteral("color"), 2},
    {QStringLiteral(".tableheadings"), QStringLiteral("background-color"), 3},
    {QStringLiteral("table.sortable a.tableheadings"), QStringLiteral("background-color"), 3},
    {QStringLiteral(".sortcolumn"), QStringLiteral("color"), 4},
    {QStringLiteral(".sortcolumn"), QStringLiteral("background-color"), 5},
    {QStringLiteral("TH"), QStringLiteral("color"), 2},
    {QStringLiteral("TH"), QStringLiteral("background-color"), 3},
};

QList<cssTheme> ReadThemes(const QString& text)
{
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("\r\n|\n")), QStringLiteral("\r"));
    QList<cssTheme> themes;
    const QStringList pieces = t.split(kMarker);
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (pieces[i].count(QLatin1Char(':')) == 6)
            themes << cssTheme(pieces[i]);
    return themes;
}

QList<cssTheme> BuiltInThemes()
{
    return ReadThemes(WebTemplates::BuiltIn(WebTemplates::kThemes));
}

bool ApplyTheme(const cssTheme& theme)
{
    if (theme.colors.size() != 6)
        return false;
    for (const ThemeTarget& t : kTargets)
        CSSengine::ReplaceStyleValue(t.selector, t.property, theme.colors[t.color]);
    return true;
}

} // namespace CssThemes
