// The preview window: one page, no navigation after it, no other file and no network for a
// local page, a private temporary file gone afterwards, and bounds kept for the next preview.
#include "ReportSite.h"
#include "WebWindowsSupport.h"

#include "db/DatabaseGlobals.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"
#include "web/CSSengine.h"
#include "web/WebPreview.h"
#include "web/wCSS.h"
#include "web/wViewer.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using WebWindowsSupport::whenModal;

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

bool waitLoaded(wViewer* v)
{
    return QTest::qWaitFor([v] { return v->CancelLoadingPage; }, 30000);
}

QStringList previewFiles()
{
    return QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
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

// Each test has a temporary folder of its own, so that the files it finds there are its own.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUIServices::Current().clear();
        ASSERT_TRUE(tmp_.isValid());
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        ASSERT_EQ(QDir::tempPath(), QDir(tmp_.path()).canonicalPath());
    }
    void TearDown() override { qputenv("TMPDIR", oldTmp_); }

private:
    QTemporaryDir tmp_;
    QByteArray oldTmp_;
};

} // namespace

TEST_F(ViewerTest, PreviewSortsTheTableStaysOnItsPageAndLeavesNoFile)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto db = ReportSite::CreateTeam();
    // Batting, with Pitching grouped under it
    const QString page = WebSitePages(*db, ReportSite::Site(*db)).PageText(0, -1);

    QString file;
    bool fileThere = false;
    QStringList sorted, again;
    QString last;
    QUrl shown, after;
    QVariant marker;
    QRect placed;
    whenModal([&](QWidget* m) {
        auto* v = qobject_cast<wViewer*>(m);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->windowTitle(), "Preview");
        EXPECT_EQ(v->size(), QSize(700, 550)) << "the first preview of a file";
        ASSERT_TRUE(waitLoaded(v));
        shown = v->PreviewHTML->url();
        file = shown.toLocalFile();
        fileThere = QFileInfo(file).isFile();

        // A click on the AB heading sorts the table, numbers as numbers, descending first.
        js(v->PreviewHTML, "window.qrvMarker = 42;"
                           "document.querySelector('table.sortable tr.tableheadings')"
                           ".cells[1].click();");
        sorted = js(v->PreviewHTML, QString(kColumn) + "(1)").toString().split('|');
        js(v->PreviewHTML, "document.querySelector('table.sortable tr.tableheadings')"
                           ".cells[1].click();");
        again = js(v->PreviewHTML, QString(kColumn) + "(1)").toString().split('|');
        last = js(v->PreviewHTML, kLastRow).toString();

        // Neither the report menu nor a link leads anywhere.
        js(v->PreviewHTML, "var s = document.querySelector('select');"
                           "s.selectedIndex = s.options.length - 1;"
                           "s.dispatchEvent(new Event('change'));"
                           "var a = document.createElement('a'); a.href = 'Notes.html';"
                           "document.body.appendChild(a); a.click();"
                           "document.forms[0].submit();");
        QTest::qWait(500);
        after = v->PreviewHTML->url();
        marker = js(v->PreviewHTML, "window.qrvMarker");

        v->setGeometry(120, 130, 640, 480);
        placed = v->geometry();
        QTest::mouseClick(v->bDone, Qt::LeftButton);
    });
    EXPECT_TRUE(WebPreview::ShowPage(*db, page, WebPreview::kCannotLaunch));

    EXPECT_TRUE(fileThere);
    EXPECT_TRUE(file.startsWith(QDir::tempPath())) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file)) << "the preview's file is gone";
    EXPECT_EQ(previewFiles(), QStringList()) << "nothing left in the temporary folder";
    QList<int> numbers;
    for (const QString& s : sorted)
        numbers << s.toInt();
    EXPECT_EQ(numbers.size(), 12);
    EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend())) << sorted.join(' ').toStdString();
    EXPECT_EQ(numbers.first(), 100);
    QStringList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(again, reversed);
    // The totals close the report's own table (Batting's and Pitching's tables, no other).
    EXPECT_EQ(last, "TOTALS|2");
    EXPECT_EQ(after, shown);
    EXPECT_EQ(marker.toInt(), 42) << "still the same document";
    EXPECT_EQ(DatabaseGlobals::GetVariable(*db, WebPreview::kViewerBounds, ""),
              QString("%1,%2,%3,%4")
                  .arg(placed.x())
                  .arg(placed.y())
                  .arg(placed.width())
                  .arg(placed.height()));
    EXPECT_TRUE(ScriptedUIServices::Current().requests.isEmpty());

    // The next preview opens where this one was left; the close box ends it like Done.
    QRect opened;
    whenModal([&](QWidget* m) {
        opened = m->geometry();
        m->close();
        EXPECT_FALSE(m->isVisible());
    });
    EXPECT_TRUE(WebPreview::ShowPage(*db, page, WebPreview::kCannotLaunch));
    EXPECT_EQ(opened, placed);
    QLocale::setDefault(QLocale::system());
}

TEST_F(ViewerTest, TheStyleWindowPreviewsItsSampleWithEditsNotYetApplied)
{
    FakeMainWindow fake;
    for (const QString& s : TeamDatabase::BaseballTableStatements())
        ASSERT_TRUE(fake.db.SQLExecute(s));
    DatabaseGlobals::SetVariable(fake.db, WebPreview::kViewerBounds, "100,110,500,400");
    wCSS w(fake);
    w.show();
    CSSengine::ReplaceStyleValue(".title", "background-color", "#123456");
    QString colour, file;
    QRect opened;
    whenModal([&](QWidget* m) {
        auto* v = qobject_cast<wViewer*>(m);
        ASSERT_NE(v, nullptr);
        opened = v->geometry();
        ASSERT_TRUE(waitLoaded(v));
        file = v->PreviewHTML->url().toLocalFile();
        colour =
            js(v->PreviewHTML, "getComputedStyle(document.querySelector('.title')).backgroundColor")
                .toString();
        v->setGeometry(90, 95, 520, 410);
        QTest::mouseClick(v->bDone, Qt::LeftButton);
    });
    QTest::mouseClick(w.bPreview, Qt::LeftButton);
    EXPECT_EQ(colour, "rgb(18, 52, 86)");
    EXPECT_EQ(opened, QRect(100, 110, 500, 400));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(previewFiles(), QStringList()) << "nothing left in the temporary folder";
    EXPECT_EQ(DatabaseGlobals::GetVariable(fake.db, WebPreview::kViewerBounds, ""),
              "90,95,520,410");
    EXPECT_EQ(DatabaseGlobals::GetVariable(fake.db, "MasterStyles.css", "<none>"), "<none>");
}

TEST_F(ViewerTest, ALocalPageReadsNoOtherFileAndReachesNoNetwork)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++connections;
            s->close();
        }
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    const QString net = QString("http://127.0.0.1:%1/").arg(server.serverPort());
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
    QFile file(dir.filePath("page.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();

    wViewer v;
    v.LoadFile(file.fileName());
    v.show();
    ASSERT_TRUE(waitLoaded(&v));
    QTest::qWaitFor([&] { return js(v.PreviewHTML, "results.length").toInt() == 2; }, 10000);
    EXPECT_EQ(js(v.PreviewHTML, "results.join(',')").toString(), "denied,denied");
    EXPECT_EQ(js(v.PreviewHTML, "document.images[1].naturalWidth").toInt(), 0);
    QTest::qWait(300);
    EXPECT_EQ(connections, 0);
}

TEST_F(ViewerTest, CloseRequestsHideFirstAndFileCloseAndReturnEndThePreview)
{
    wViewer v;
    v.show();
    EXPECT_TRUE(v.bDone->isDefault());
    // A close request while the preview runs (the close box, a quit) hides it and is refused.
    QCloseEvent refused;
    QApplication::sendEvent(&v, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(v.CloseMe);
    QCloseEvent accepted;
    QApplication::sendEvent(&v, &accepted);
    EXPECT_TRUE(accepted.isAccepted());

    wViewer w;
    w.show();
    EXPECT_TRUE(w.FileClose_Action());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.CloseMe);

    wViewer x;
    x.show();
    QTest::keyClick(x.bDone, Qt::Key_Return);
    EXPECT_FALSE(x.isVisible());
    EXPECT_TRUE(x.CloseMe);

    // The window's menu commands: the Edit items only while the web view has the focus.
    wViewer y;
    y.show();
    QApplication::setActiveWindow(&y);
    y.bDone->setFocus();
    EXPECT_FALSE(y.MenuAction(QStringLiteral("EditCopy")));
    y.PreviewHTML->setFocus();
    EXPECT_TRUE(y.MenuAction(QStringLiteral("EditSelectAll")));
    EXPECT_FALSE(y.MenuAction(QStringLiteral("FileSave")));
    EXPECT_TRUE(y.MenuAction(QStringLiteral("WindowZoom")));
    EXPECT_TRUE(y.IsZoomed);
    QTest::keyClick(&y, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(y.isVisible());
    EXPECT_TRUE(y.CloseMe);
}

TEST_F(ViewerTest, AFileThatCannotBeWrittenIsReportedAndNoWindowShown)
{
    // A folder in which not even root can make a file.
    qputenv("TMPDIR", "/proc");
    auto db = ReportSite::CreateTeam();
    bool shown = false;
    whenModal([&](QWidget* m) {
        shown = true;
        m->hide();
    });
    EXPECT_FALSE(WebPreview::ShowPage(*db, "<p>x</p>", WebPreview::kCannotLaunch));
    QTest::qWait(50);
    EXPECT_FALSE(shown);
    auto& ui = ScriptedUIServices::Current();
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests[0].text, "The HTML Viewer could not be launched");
    EXPECT_EQ(ui.requests[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(DatabaseGlobals::GetVariable(*db, WebPreview::kViewerBounds, "<none>"), "<none>");
}

TEST(WebPreview, LinkAddressIsTheBodysFirstLine)
{
    struct Case {
        QString body;
        QString address;
    };
    const QList<Case> cases{
        {"https://example.org/team\r\nsecond line", "https://example.org/team"},
        {"www.example.org\nmore", "http://www.example.org"},
        {"  http://example.org/a b  ", "http://example.org/a%20b"},
        {"", ""},
        {"\nhttp://example.org", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebPreview::LinkAddress(c.body).toString(QUrl::FullyEncoded), c.address)
            << c.body.toStdString();
}
