// The preview of a small team's Batting page in the viewer program, or with "styles" the style
// window, to look at under a real display (not a test).
#include "../ReportSite.h"

#include "platform/Listbox.h"
#include "platform/QtUIServices.h"
#include "support/FakeMainWindow.h"
#include "support/TeamDatabase.h"
#include "web/WebPreview.h"
#include "web/wCSS.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UIServices::Install(std::make_unique<QtUIServices>());
    const bool styles = argc > 1 && QByteArray(argv[1]) == "styles";

    if (styles) {
        FakeMainWindow fake;
        for (const QString& s : TeamDatabase::BaseballTableStatements())
            fake.db.SQLExecute(s);
        wCSS w(fake);
        w.move(60, 60);
        w.show();
        w.lbStyleNames->SetListIndex(1);
        const int rc = app.exec();
        UIServices::Install(nullptr);
        return rc;
    }

    auto db = ReportSite::CreateTeam();
    WebSitePages site(*db, ReportSite::Site(*db));
    const bool shown = WebPreview::ShowPage(*db, site.PageText(0, -1), WebPreview::kCannotLaunch);
    UIServices::Install(nullptr);
    return shown ? 0 : 1;
}
