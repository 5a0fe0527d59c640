#include "web/WebReportMenus.h"

#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "web/WebPageBuilder.h"

#include <QRegularExpression>

namespace WebReportMenus {

const QString kMenuForm =
    QStringLiteral("<form name=\"form_report\" method=\"post\" action=\"\">Select Report: <select "
                   "onChange=\"window.location.href=this.options[this.selectedIndex].value\" "
                   "name=\"SelectReport\"><!--BEGIN REPORT MENU --><option value=\"#link#\" "
                   "#selected#>#name#</option><!--END REPORT MENU --></select></form>");

namespace {

const QString kBeginMarker = QStringLiteral("<!--BEGIN REPORT MENU -->");
const QString kEndMarker = QStringLiteral("<!--END REPORT MENU -->");

} // namespace

int TypeNumber(const QString& typeText)
{
    return int(DatabaseGlobals::TextToInteger(typeText));
}

int PopupPosition(const QString& typeText)
{
    const QStringList parts = typeText.split(QLatin1Char(':'));
    return parts.size() < 2 ? 0 : int(DatabaseGlobals::TextToInteger(parts[1]));
}

bool HasSubReports(int type)
{
    return type == 1 || type == 2;
}

bool ReportIsSelected(const QList<ReportRow>& rows, int row)
{
    if (row < 0 || row >= rows.size() || !rows[row].show)
        return false;
    return row == 0 || rows[row - 1].groupWithNext == 0;
}

QList<int> GroupedRows(const QList<ReportRow>& rows, int first)
{
    QList<int> grouped;
    if (first < 0)
        return grouped;
    for (int r = first; r + 1 < rows.size() && rows[r].groupWithNext != 0; ++r)
        grouped << r + 1;
    return grouped;
}

QString PageFileName(const QString& name)
{
    return QuorvantGlobals::GetValidWebName(name) + kWebExt;
}

std::optional<QString> ReportLink(int type, const QString& name, const QString& body,
                                  const QList<qint64>& popupIDs, int position)
{
    if (type == 4)
        return body.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(0);
    if (HasSubReports(type)) {
        if (popupIDs.isEmpty())
            return std::nullopt;
        const qint64 id =
            position >= 0 && position < popupIDs.size() ? popupIDs[position] : popupIDs.first();
        return PageFileName(name + QString::number(id));
    }
    return PageFileName(name);
}

QString Menu(const QList<MenuEntry>& entries)
{
    const qsizetype start = kMenuForm.indexOf(kBeginMarker) + kBeginMarker.size();
    const qsizetype end = kMenuForm.indexOf(kEndMarker, start);
    const QString pattern = kMenuForm.mid(start, end - start);
    QString options;
    for (const MenuEntry& e : entries)
        options += WebPageBuilder::FillPlaceholders(
            pattern,
            {{QStringLiteral("#link#"), e.link.toHtmlEscaped()},
             {QStringLiteral(" #selected#"), e.selected ? QStringLiteral(" selected") : QString()},
             {QStringLiteral("#name#"), e.name.toHtmlEscaped()}});
    return kMenuForm.left(start) + options + kMenuForm.mid(end);
}

QString ReportMenu(const QList<ReportRow>& rows, int selectedRow,
                   const std::function<std::optional<QString>(int row)>& link)
{
    QList<MenuEntry> entries;
    for (int row = 0; row < rows.size(); ++row) {
        if (!ReportIsSelected(rows, row))
            continue;
        const std::optional<QString> address = link(row);
        if (address)
            entries << MenuEntry{rows[row].name, *address, row == selectedRow};
    }
    return Menu(entries);
}

QString SubreportMenu(int type, const QList<PopupEntry>& entries, int current)
{
    if (!HasSubReports(type))
        return QString();
    QList<MenuEntry> items;
    for (int i = 0; i < entries.size(); ++i)
        items << MenuEntry{entries[i].text, PageFileName(entries[i].link), i == current};
    return Menu(items);
}

} // namespace WebReportMenus
