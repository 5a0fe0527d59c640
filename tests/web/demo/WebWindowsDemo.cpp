// The preview of a small team's Batting page (its AB column sorted by a click), or with
// "styles" the style window, to look at under a real display (not a test).
#include "../ReportSite.h"

#include "platform/Listbox.h"
#include "support/FakeMainWindow.h"
#include "support/TeamDatabase.h"
#include "web/wCSS.h"
#include "web/wViewer.h"

#include <QApplication>
#include <QTemporaryFile>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // a tool under a virtual display
    QApplication app(argc, argv);
    const bool styles = argc > 1 && QByteArray(argv[1]) == "styles";

    if (styles) {
        FakeMainWindow fake;
        for (const QString& s : TeamDatabase::BaseballTableStatements())
            fake.db.SQLExecute(s);
        wCSS w(fake);
        w.move(60, 60);
        w.show();
        w.lbStyleNames->SetListIndex(1);
        return app.exec();
    }

    auto db = ReportSite::CreateTeam();
    WebSitePages site(*db, ReportSite::Site(*db));
    QTemporaryFile file(QStringLiteral("/tmp/Quorvant Demo XXXXXX.html"));
    if (!file.open())
        return 1;
    file.write(site.PageText(0, -1).toUtf8());
    file.close();
    wViewer v;
    v.move(60, 60);
    QObject::connect(&v, &wViewer::DocumentComplete, [&v] {
        v.PreviewHTML->page()->runJavaScript(QStringLiteral(
            "document.querySelector('table.sortable tr.tableheadings').cells[1].click();"));
    });
    v.LoadFile(file.fileName());
    v.show();
    return app.exec();
}
