// The viewer program's window, in this process with the real web engine: one page, sorted by
// its script, no navigation after it, no other file and no network for a local page, and Done,
// Ctrl+W, Return and the close box ending the preview.
#include "../web/ReportSite.h"

#include "support/CountingWebServer.h"
#include "support/QStringPrinter.h"
#include "viewer/wViewer.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs a script in the shown page and waits for its result.
QVariant js(QWebEngineView* view, const QString& script)
{
    struct Result {
        bool done = false;
        QVariant value;
    };
    auto result = std::make_shared<Result>();
    view->page()->runJavaScript(script, [result](const QVariant& v) {
        result->value = v;
        result->done = true;
    });
    QTest::qWaitFor([&] { return result->done; }, 20000);
    return result->value;
}

bool waitLoaded(wViewer& v)
{
    return QTest::qWaitFor([&v] { return v.CancelLoadingPage; }, 30000);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return f.fileName();
}

// The texts of one column of the page's first sortable table, below its heading.
const char* kColumn = R"((function (c) {
    var t = document.querySelector('table.sortable');
    return Array.from(t.rows)
        .filter(function (r) { return /\b(tablerow|alternaterow)\b/.test(r.className); })
        .map(function (r) { return r.cells[c].textContent.trim(); }).join('|');
}))";
// The first cell of the table's last row, and the number of tables on the page.
const char* kLastRow = R"((function () {
    var t = document.querySelector('table.sortable');
    return t.rows[t.rows.length - 1].cells[0].textContent.trim() + '|' +
        document.querySelectorAll('table').length;
})())";

} // namespace

TEST(ViewerWindow, AReportPageSortsByItsHeadingAndNeverLeaves)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto db = ReportSite::CreateTeam();
    // Batting, with Pitching grouped under it
    const QString page = WebSitePages(*db, ReportSite::Site(*db)).PageText(0, -1);
    QTemporaryDir dir;
    const QString file = writeFile(dir, "page.html", page.toUtf8());
    writeFile(dir, "Notes.html", "<p>another page</p>");
    ASSERT_FALSE(file.isEmpty());

    wViewer v;
    EXPECT_EQ(v.windowTitle(), "Preview");
    EXPECT_EQ(v.size(), QSize(700, 550));
    QSignalSpy complete(&v, &wViewer::DocumentComplete);
    v.LoadFile(file);
    v.show();
    ASSERT_TRUE(waitLoaded(v));
    const QUrl shown = v.PreviewHTML->url();
    EXPECT_EQ(shown, QUrl::fromLocalFile(file));
    EXPECT_EQ(complete.size(), 1);

    // A click on the AB heading sorts the table, numbers as numbers, descending first.
    js(v.PreviewHTML,
       "window.qrvMarker = 42;"
       "document.querySelector('table.sortable tr.tableheadings').cells[1].click();");
    const QStringList sorted = js(v.PreviewHTML, QString(kColumn) + "(1)").toString().split('|');
    js(v.PreviewHTML,
       "document.querySelector('table.sortable tr.tableheadings').cells[1].click();");
    const QStringList again = js(v.PreviewHTML, QString(kColumn) + "(1)").toString().split('|');
    QList<int> numbers;
    for (const QString& s : sorted)
        numbers << s.toInt();
    EXPECT_EQ(numbers.size(), 12);
    EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend())) << sorted.join(' ').toStdString();
    EXPECT_EQ(numbers.value(0), 100);
    QStringList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(again, reversed);
    // The totals close the report's own table (Batting's and Pitching's tables, no other).
    EXPECT_EQ(js(v.PreviewHTML, kLastRow).toString(), "TOTALS|2");

    // Neither the report menu, a link, a form nor the page's own script leads anywhere.
    js(v.PreviewHTML, "var s = document.querySelector('select');"
                      "s.selectedIndex = s.options.length - 1;"
                      "s.dispatchEvent(new Event('change'));"
                      "var a = document.createElement('a'); a.href = 'Notes.html';"
                      "document.body.appendChild(a); a.click();"
                      "document.forms[0].submit();"
                      "setTimeout(function () { location.href = 'Notes.html'; }, 10);");
    QTest::qWait(500);
    EXPECT_EQ(v.PreviewHTML->url(), shown);
    EXPECT_EQ(js(v.PreviewHTML, "window.qrvMarker").toInt(), 42) << "still the same document";
    QLocale::setDefault(QLocale::system());
}

TEST(ViewerWindow, ALocalPageReadsNoOtherFileAndReachesNoNetwork)
{
    CountingWebServer server;
    ASSERT_TRUE(server.Listening());
    QTemporaryDir dir;
    writeFile(dir, "secret.txt", "secret");
    const QString net = server.Address();
    const QString page =
        "<html><body><img src='" + net +
        "a.png'><img src='secret.txt'>"
        "<link rel='stylesheet' href='" +
        net +
        "b.css'><iframe src='secret.txt'></iframe>"
        "<script src='" +
        net +
        "c.js'></script><script>"
        "window.results = [];"
        "function tryFetch(u) { return fetch(u).then(function (r) { return r.text(); })"
        "  .then(function (t) { results.push('read ' + u + ': ' + t); },"
        "        function () { results.push('denied'); }); }"
        "window.done = Promise.all([tryFetch('secret.txt'), tryFetch('" +
        net +
        "d')]);"
        "</script></body></html>";
    const QString file = writeFile(dir, "page.html", page.toUtf8());

    wViewer v;
    v.LoadFile(file);
    v.show();
    ASSERT_TRUE(waitLoaded(v));
    QTest::qWaitFor([&] { return js(v.PreviewHTML, "results.length").toInt() == 2; }, 30000);
    EXPECT_EQ(js(v.PreviewHTML, "results.join(',')").toString(), "denied,denied");
    EXPECT_EQ(js(v.PreviewHTML, "document.images[1].naturalWidth").toInt(), 0);
    QTest::qWait(300);
    EXPECT_EQ(server.Connections(), 0);
}

TEST(ViewerWindow, DoneCtrlWReturnAndTheCloseBoxHideItAndReportTheDismissal)
{
    struct Case {
        const char* what;
        std::function<void(wViewer&)> act;
    };
    const QList<Case> cases{
        {"Done", [](wViewer& v) { QTest::mouseClick(v.bDone, Qt::LeftButton); }},
        {"Ctrl+W", [](wViewer& v) { QTest::keyClick(&v, Qt::Key_W, Qt::ControlModifier); }},
        {"Return", [](wViewer& v) { QTest::keyClick(v.bDone, Qt::Key_Return); }},
        {"File > Close", [](wViewer& v) { EXPECT_TRUE(v.MenuAction("FileClose")); }},
        {"the close box",
         [](wViewer& v) {
             // The request is refused: the window only hides, and the caller closes it.
             QCloseEvent refused;
             QApplication::sendEvent(&v, &refused);
             EXPECT_FALSE(refused.isAccepted());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wViewer v;
        QSignalSpy dismissed(&v, &wViewer::Dismissed);
        v.show();
        QApplication::setActiveWindow(&v);
        EXPECT_TRUE(v.bDone->isDefault());
        c.act(v);
        EXPECT_FALSE(v.isVisible());
        EXPECT_TRUE(v.CloseMe);
        EXPECT_EQ(dismissed.size(), 1);
        QCloseEvent accepted;
        QApplication::sendEvent(&v, &accepted);
        EXPECT_TRUE(accepted.isAccepted()) << "the caller's own close goes through";
        EXPECT_EQ(dismissed.size(), 1);
    }
}

TEST(ViewerWindow, TheEditCommandsBelongToTheWebViewWhileItHasTheFocus)
{
    wViewer v;
    v.show();
    QApplication::setActiveWindow(&v);
    v.bDone->setFocus();
    EXPECT_FALSE(v.MenuAction(QStringLiteral("EditCopy")));
    v.PreviewHTML->setFocus();
    EXPECT_TRUE(v.MenuAction(QStringLiteral("EditSelectAll")));
    EXPECT_FALSE(v.MenuAction(QStringLiteral("FileSave")));
    EXPECT_TRUE(v.isVisible());
}
