#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The two drop-down menus of every web page (the reports of the set, and the players' or
// games' pages of a per-player or per-game report) and the rules by which the report list
// decides which reports get a page and what the pages are called. Plain functions over the
// report list as the reports page holds it, so that the pages, the menus and the page set
// agree on every name.
namespace WebReportMenus {

// The extension of every page file and page link.
inline const QString kWebExt = QStringLiteral(".html");

// The menu form, one fixed text for both menus; the option pattern between its markers is
// filled once per entry.
extern const QString kMenuForm;

// One row of the reports page's report list.
struct ReportRow {
    qint64 id = 0;
    bool show = false;
    QString name;
    QString type; // the type number, for types 1 and 2 maybe ":" and the last popup position
    qint64 groupWithNext = 0;
};

// The number before the colon of a Type text (1:5 gives 1).
int TypeNumber(const QString& typeText);
// The popup position recorded after the colon (1:5 gives 5); 0 when there is none.
int PopupPosition(const QString& typeText);
bool HasSubReports(int type);

// A row gets a page and a menu entry of its own: its Show box is set and it is not grouped
// under the row above it.
bool ReportIsSelected(const QList<ReportRow>& rows, int row);
// The rows whose reports go onto the page of row first: the chain of rows below it while each
// row before groups with the next. Empty when first groups with nothing.
QList<int> GroupedRows(const QList<ReportRow>& rows, int first);

// The page file of a report or sub-report name: its web-safe form followed by ".html".
QString PageFileName(const QString& name);

// The address a report's menu entry leads to. A link report: the first line of its body. A
// per-player or per-game report: the page of the popup entry last chosen (popupIDs are the
// entries' IDs in popup order), of the first entry when that position is gone; none when the
// popup has no entries, since such a report has no page. Any other: the report's own page.
std::optional<QString> ReportLink(int type, const QString& name, const QString& body,
                                  const QList<qint64>& popupIDs, int position);

struct MenuEntry {
    QString name; // as the menu shows it
    QString link;
    bool selected = false;
};
// The menu form with one option per entry; names and links are HTML-escaped.
QString Menu(const QList<MenuEntry>& entries);

// The report menu: one entry per row that has a page, linked by link(row) (rows without a
// link are left out), the selected row marked.
QString ReportMenu(const QList<ReportRow>& rows, int selectedRow,
                   const std::function<std::optional<QString>(int row)>& link);

// One entry of the popup of players or games: its text and its link text (the report's name
// followed by the entry's ID).
struct PopupEntry {
    QString text;
    QString link;
};
// The sub-report menu of a report of the given type: the empty text unless it is 1 or 2, else
// one entry per popup entry, the current one marked.
QString SubreportMenu(int type, const QList<PopupEntry>& entries, int current);

} // namespace WebReportMenus
