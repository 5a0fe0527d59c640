// The page set of a small team opened in headless Chromium: every menu entry leads to a page
// of the set, and a click on a heading sorts the table, numbers as numbers in either decimal
// mode, with the totals kept last.
#include "ReportSite.h"

#include "db/DatabaseGlobals.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "web/WebReportMenus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Added to a copy of a page: clicks every heading of every sortable table twice and writes
// what the page then shows into the page, where the dumped document carries it out.
const char* kCheckScript = R"(<script>
window.addEventListener('load', function () {
    var out = { menus: [], tables: [], href: location.href };
    document.querySelectorAll('select').forEach(function (s) {
        out.menus.push(Array.from(s.options).map(function (o) {
            return { value: o.getAttribute('value'), text: o.text, selected: o.selected };
        }));
    });
    function body(t) {
        return Array.from(t.rows).filter(function (r) { return !r.classList.contains('tableheadings'); });
    }
    document.querySelectorAll('table.sortable').forEach(function (t) {
        var heading = t.querySelector('tr.tableheadings');
        var entry = { headings: [], sorts: [], links: heading.querySelectorAll('a[href]').length,
                      labels: heading.querySelectorAll('a.tableheadings').length };
        Array.from(heading.cells).forEach(function (cell, c) {
            entry.headings.push(cell.textContent.trim());
            for (var click = 0; click < 2; click++) {
                cell.click();
                var rows = body(t);
                entry.sorts.push({
                    column: c,
                    values: rows.map(function (r) { return r.cells[c].textContent.trim(); }),
                    stripes: rows.every(function (r, i) {
                        return r.className === (i % 2 === 0 ? 'tablerow' : 'alternaterow'); }),
                    marked: rows.every(function (r) {
                        return Array.from(r.cells).every(function (cell, k) {
                            return cell.classList.contains('sortcolumn') === (k === c); }); })
                });
            }
        });
        var next = t.nextElementSibling;
        entry.after = next && next.tagName === 'TABLE' && !next.classList.contains('sortable')
            ? next.rows[0].cells[0].textContent.trim() : '';
        out.tables.push(entry);
    });
    out.hrefAfter = location.href;
    var pre = document.createElement('pre');
    pre.id = 'qrv-check';
    pre.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(out))));
    document.body.appendChild(pre);
});
</script>)";

QString chromium()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Opens each page in its own headless Chromium, all at once, and returns what the check
// script found on each; an empty object for a page whose dump carried nothing.
QList<QJsonObject> checkPages(const QString& browser, const QStringList& pages)
{
    QTemporaryDir work;
    QList<std::shared_ptr<QProcess>> runs;
    for (int i = 0; i < pages.size(); ++i) {
        QFile in(pages[i]);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(in.readAll());
        text.insert(text.lastIndexOf("</body>"), QString::fromUtf8(kCheckScript));
        const QString copy = work.filePath(QStringLiteral("page%1.html").arg(i));
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return {};
        out.close();
        QStringList args{"--headless",
                         "--disable-gpu",
                         "--disable-quic",
                         "--no-first-run",
                         "--disable-background-networking",
                         "--disable-component-update",
                         "--disable-sync",
                         "--user-data-dir=" + work.filePath(QStringLiteral("profile%1").arg(i))};
        if (geteuid() == 0)
            args << "--no-sandbox";
        args << "--dump-dom" << QUrl::fromLocalFile(copy).toString();
        auto p = std::make_shared<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(browser, args);
        runs << p;
    }
    QList<QJsonObject> results;
    for (auto& p : runs) {
        p->waitForFinished(90000);
        const QString dom = QString::fromUtf8(p->readAllStandardOutput());
        const qsizetype start = dom.indexOf("<pre id=\"qrv-check\">");
        const qsizetype end = dom.indexOf("</pre>", start);
        QJsonObject result;
        if (start >= 0 && end > start) {
            const QString b64 = dom.mid(start + 20, end - start - 20);
            result = QJsonDocument::fromJson(QByteArray::fromBase64(b64.toLatin1())).object();
        }
        results << result;
    }
    return results;
}

// The number a cell shows in the page's decimal mode, or nothing.
std::optional<double> number(QString text, bool comma)
{
    text.remove('%');
    if (comma)
        text.remove('.').replace(',', '.');
    else
        text.remove(',');
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool blank(const QString& s)
{
    return s.isEmpty() || s == "--";
}

bool numericColumn(const QStringList& values, bool comma)
{
    return std::all_of(values.begin(), values.end(),
                       [&](const QString& v) { return blank(v) || number(v, comma); });
}

// Whether values are in order, as numbers or as text without regard to case, in the direction
// given, with the blank cells after all the others.
bool inOrder(const QStringList& values, bool comma, bool numeric, int direction)
{
    for (int i = 1; i < values.size(); ++i) {
        const QString& a = values[i - 1];
        const QString& b = values[i];
        if (blank(a) && !blank(b))
            return false;
        if (blank(a) || blank(b))
            continue;
        const double c = numeric ? *number(a, comma) - *number(b, comma)
                                 : double(a.compare(b, Qt::CaseInsensitive));
        if (c * direction > 0)
            return false;
    }
    return true;
}

QStringList texts(const QJsonArray& a)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toString();
    return out;
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUIServices::Current().clear(); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Writes the site in a locale whose numbers use a comma or a period and checks every page
    // of it (or only the first of each report's pages) in the browser.
    void checkSite(bool comma, bool descending, bool everyPage)
    {
        const QString browser = chromium();
        ASSERT_FALSE(browser.isEmpty())
            << "headless Chromium is needed: install the Debian package chromium";

        QLocale::setDefault(comma ? QLocale(QLocale::German, QLocale::Germany)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        auto db = ReportSite::CreateTeam();
        DatabaseGlobals::SetVariable(*db, "pmDecimalSeparator ListIndex", comma ? "1" : "0");
        DatabaseGlobals::SetVariable(*db, "Web Table Sort Is Descending for Numeric Values",
                                     descending ? "True" : "False");
        ReportSite::Site site(*db);
        site.SelectReport(3);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const WebPageSetResult result = WriteWebPageSet(site, dir.path(), nullptr);
        ASSERT_TRUE(result.complete()) << result.Message(dir.path()).toStdString();
        ASSERT_TRUE(ScriptedUIServices::Current().requests.isEmpty())
            << ScriptedUIServices::Current().messages().join("|").toStdString();
        EXPECT_EQ(site.SelectedReport(), 3);

        QStringList expected{"Batting.html", "Notes.html"};
        for (int id = 1; id <= 12; ++id)
            expected << QStringLiteral("GameLog%1.html").arg(id);
        const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        expected.sort();
        ASSERT_EQ(written, expected);

        QStringList pages{"Batting.html", "Notes.html", "GameLog4.html"};
        if (everyPage)
            pages = written;
        QStringList paths;
        for (const QString& p : pages)
            paths << dir.filePath(p);
        const QList<QJsonObject> checks = checkPages(browser, paths);
        ASSERT_EQ(checks.size(), pages.size());

        int tablesSorted = 0;
        for (int i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(pages[i].toStdString());
            const QJsonObject& check = checks[i];
            ASSERT_FALSE(check.isEmpty()) << "the browser showed no result";
            EXPECT_EQ(check["href"], check["hrefAfter"]); // no click navigated

            // The report menu lists the three reports with pages and marks this page's one;
            // a Game Log page also has the players' menu, marking its own player.
            const QJsonArray menus = check["menus"].toArray();
            const bool log = pages[i].startsWith("GameLog");
            ASSERT_EQ(menus.size(), log ? 2 : 1);
            QStringList names;
            QString selected;
            for (const QJsonValue& o : menus[0].toArray()) {
                names << o["text"].toString();
                if (o["selected"].toBool())
                    selected = o["text"].toString();
            }
            EXPECT_EQ(names, QStringList({"Batting", "Game Log", "Notes"}));
            EXPECT_EQ(selected, log ? "Game Log" : pages[i].chopped(5));
            for (const QJsonValue& menu : menus) {
                for (const QJsonValue& o : menu.toArray()) {
                    const QString link = o["value"].toString();
                    EXPECT_FALSE(link.contains('/') || link.contains(':')) << link.toStdString();
                    EXPECT_TRUE(QFileInfo(dir.filePath(link)).isFile()) << link.toStdString();
                    if (log && menu == menus[1] && o["selected"].toBool()) {
                        EXPECT_EQ(link, pages[i]);
                    }
                }
            }
            if (log) {
                EXPECT_EQ(menus[1].toArray().size(), 12);
            }

            // Every heading sorts its table, first as the settings say, then the other way.
            const QJsonArray tables = check["tables"].toArray();
            EXPECT_EQ(tables.size(), pages[i] == "Batting.html" ? 2 : log ? 1 : 0);
            for (const QJsonValue& t : tables) {
                const QJsonObject table = t.toObject();
                EXPECT_EQ(table["links"].toInt(), 0);
                EXPECT_EQ(table["labels"].toInt(), table["headings"].toArray().size());
                const QJsonArray sorts = table["sorts"].toArray();
                for (qsizetype k = 0; k + 1 < sorts.size(); k += 2) {
                    const QString heading =
                        table["headings"].toArray()[sorts[k]["column"].toInt()].toString();
                    const QStringList first = texts(sorts[k]["values"].toArray());
                    const QStringList again = texts(sorts[k + 1]["values"].toArray());
                    SCOPED_TRACE(heading.toStdString() + ": " + first.join(" | ").toStdString());
                    const bool numeric = numericColumn(first, comma);
                    const int direction = numeric && descending ? -1 : 1;
                    EXPECT_TRUE(inOrder(first, comma, numeric, direction));
                    EXPECT_TRUE(inOrder(again, comma, numeric, -direction));
                    if (heading == "AB" || heading == "AVG" || heading == "Points") {
                        EXPECT_TRUE(numeric);
                    }
                    // Sorted as text these columns would come out otherwise.
                    if (pages[i] == "Batting.html" && (heading == "AB" || heading == "Points")) {
                        EXPECT_FALSE(inOrder(first, comma, false, direction));
                    }
                    if (heading == "Player") {
                        EXPECT_FALSE(numeric);
                    }
                    for (qsizetype m = k; m <= k + 1; ++m) {
                        EXPECT_TRUE(sorts[m]["stripes"].toBool());
                        EXPECT_TRUE(sorts[m]["marked"].toBool());
                        EXPECT_FALSE(texts(sorts[m]["values"].toArray()).contains("TOTALS"));
                    }
                    ++tablesSorted;
                }
                if (table["headings"].toArray()[0].toString() == "Player") {
                    EXPECT_EQ(table["after"].toString(), "TOTALS");
                }
            }
        }
        EXPECT_GT(tablesSorted, 0);
    }
};

} // namespace

TEST_F(BrowserTest, PeriodDecimalsFirstSortDescending)
{
    checkSite(false, true, true);
}

TEST_F(BrowserTest, CommaDecimalsFirstSortAscending)
{
    checkSite(true, false, false);
}
