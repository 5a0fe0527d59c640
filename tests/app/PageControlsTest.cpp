// Every control of every page of the main window can be clicked into and is reached with Tab in
// the order of its page: no frame or group box lies over a control it does not hold, and no
// control keeps Tab to itself. The window is shown on a screen large enough for all of it, so
// the tests run again in a child process whose offscreen screen is 1600 x 1200.
#include "AppFixture.h"

#include "panels/editor/ccAddReport.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "support/SecretStoreSession.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <functional>

namespace {

// A page of the window in one state, and the order in which Tab goes through its controls.
struct PageState {
    const char* what;
    int page;
    QStringList tabOrder;
};

const QList<PageState>& pageStates()
{
    static const QList<PageState> states = {
        {"roster", 0, {"efTeamName", "efLeagueName", "lbRoster"}},
        {"games with a game chosen", 1, {"bEditGame", "lbGames", "lbStats1", "lbStats2"}},
        {"reports, a season report",
         2,
         {"bbReportActions", "lbReportsList", "lbFields", "lbReport", "bSaveAs", "bCreateWebReport",
          "bPrintAll", "bPrint", "bPreview", "bStyles"}},
        {"reports, a per-player report",
         2,
         {"bbReportActions", "lbReportsList", "lbFields", "dbmenu", "lbReport", "bSaveAs",
          "bCreateWebReport", "bPrintAll", "bPrint", "bPreview", "bStyles"}},
        {"report editor, a field chosen",
         3,
         {"efReportName", "pmEditReports", "puReportType", "cbTotals", "cbGroupWithNext",
          "efSqlAddons", "lbReportFields", "efFieldName", "cbFormat", "pmAlign", "cbColWidth",
          "efFormula", "lbFavorites", "lbPlayers", "lbGames", "lbStats"}},
        {"preferences",
         4,
         {"cbUseArrowKeys",       "cbAddGameDialog",     "tfStatsInputHdg1",    "tfiPhoneCategory1",
          "tfStatsInputHdg2",     "tfiPhoneCategory2",   "pmNameInputFormat",   "cbPrintTextSize",
          "cbPrintTextFont",      "efHeaderST",          "efFooterST",          "cbPrintTextSize1",
          "cbDisplayReportTitle", "cbDisplayReportDate", "cbDisplayReportTime", "cbSortableTables",
          "pmDecimalSeparator",   "cbSortableTables1",   "cbShowFiles",         "pmFormatGames",
          "pmFormatPlayer",       "pmOrderGames",        "pmOrderPlayer",       "cbPopGame",
          "cbPopPlayer",          "pmGamesWhereClause",  "pmPlayerWhereClause", "bbTesting"}},
        {"import",
         5,
         {"bbImport", "puImportTable", "cbAutoAssign", "ImportFile", "bOpen", "pastedText",
          "bImportFromtext", "puDelimiter", "ImportHasHeader", "lbImport", "bImport"}},
        {"FTP",
         6,
         {"ServerField", "PathField", "PortField", "UserField", "PassField", "AnonymousBox",
          "SecureBox", "FileList", "bConnect", "pmListPath", "bSetPath"}},
        {"maintenance", 7, {"sql", "bRun", "bbSaveFile", "bbListVars", "lbTest", "bbFixDatabase"}},
        {"iPhone",
         8,
         {"bLoad", "bImport", "bSave", "puActionP", "lbPlayers", "puActionG", "lbGames"}},
        {"find", 9, {"lb", "tfReplace", "bReplace", "pmSearchTable", "tfSearch"}},
    };
    return states;
}

// The controls of a page as the user meets them: the outermost shown widgets that take the
// focus in the given way (the line edit of a combo box belongs to the box).
QList<QWidget*> controlsOf(QWidget* page, Qt::FocusPolicy how)
{
    QList<QWidget*> found;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (!c->isVisible() || (c->focusPolicy() & how) != how || c->focusProxy())
            continue;
        bool inner = false;
        for (QWidget* up = c->parentWidget(); up && up != page; up = up->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(up) || up->inherits("QAbstractSpinBox");
        if (!inner)
            found << c;
    }
    return found;
}

// The control a focused widget belongs to.
QWidget* controlOf(QWidget* w, const QList<QWidget*>& controls)
{
    for (; w; w = w->parentWidget())
        if (controls.contains(w))
            return w;
    return nullptr;
}

bool takesText(QWidget* c)
{
    if (auto* box = qobject_cast<QComboBox*>(c))
        return box->isEditable();
    return qobject_cast<QLineEdit*>(c) || c->inherits("QTextEdit") || c->inherits("QPlainTextEdit");
}

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (QWidget* w : widgets)
        out << (w ? w->objectName() : QStringLiteral("<none>"));
    return out;
}

} // namespace

class PageControls : public AppTest {
protected:
    // Runs the test again where the whole window fits on the screen.
    static void runOnALargeScreen()
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1200,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        QString output;
        EXPECT_EQ(RunThisTestInChild(env, &output), 0) << output.toStdString();
    }

    // Opens a season's file on a screen large enough and runs the check on every page in each
    // of its states.
    void onEveryPage(const std::function<void(wMainWin&, const PageState&, QWidget*)>& check)
    {
        if (!IsChildTestProcess())
            return runOnALargeScreen();
        wMainWin* w = App::Instance().OpenFile(MakeSeasonFile(QStringLiteral("Herons.qrv")));
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (const PageState& s : pageStates()) {
            SCOPED_TRACE(s.what);
            check(*w, s, show(*w, s));
        }
    }

    // Shows the page in the state; the shown page.
    static QWidget* show(wMainWin& w, const PageState& s)
    {
        auto chooseReport = [&w](const QString& name) {
            auto* reports = w.Panel<ccReports>();
            for (int row = 0; row < reports->lbReportsList->ListCount(); ++row)
                if (reports->lbReportsList->Cell(row, 2) == name)
                    reports->lbReportsList->SetListIndex(row);
            return reports;
        };
        const QString what = QString::fromLatin1(s.what);
        if (s.page == 3) {
            w.Panel<ccAddReport>();
            w.GoToPanel(2, true);
            chooseReport(QStringLiteral("Season Batting"))->ReportsEditReport();
            w.Panel<ccAddReport>()->lbReportFields->SetListIndex(0);
        } else {
            w.GoToPanel(s.page, true);
        }
        if (s.page == 1)
            w.page(1)->findChild<Listbox*>(QStringLiteral("lbGames"))->SetListIndex(0);
        if (what == QLatin1String("reports, a season report"))
            chooseReport(QStringLiteral("Season Batting"));
        if (what == QLatin1String("reports, a per-player report"))
            chooseReport(QStringLiteral("Player Game Log"));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.ppMain->currentIndex(), s.page) << s.what;
        return w.ppMain->currentWidget();
    }
};

TEST_F(PageControls, EveryControlIsClickedIntoAtItsCentre)
{
    onEveryPage([](wMainWin&, const PageState&, QWidget* page) {
        const QList<QWidget*> controls = controlsOf(page, Qt::ClickFocus);
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget* c : controls) {
            SCOPED_TRACE(c->objectName().toStdString());
            const QPoint centre = c->mapToGlobal(c->rect().center());
            QWidget* hit = QApplication::widgetAt(centre);
            ASSERT_TRUE(hit == c || c->isAncestorOf(hit))
                << "the point belongs to " << (hit ? hit->objectName().toStdString() : "nothing");
            if (!c->isEnabled() || !takesText(c))
                continue;
            // What is typed next goes into the control clicked.
            QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFromGlobal(centre));
            EXPECT_EQ(controlOf(QApplication::focusWidget(), controls), c);
        }
    });
}

TEST_F(PageControls, TabGoesThroughEveryControlInTheOrderOfItsPage)
{
    onEveryPage([](wMainWin& w, const PageState& s, QWidget* page) {
        const QList<QWidget*> controls = controlsOf(page, Qt::TabFocus);

        // The page's chain, enabled controls or not, from its first control round to it again.
        QWidget* first = page->findChild<QWidget*>(s.tabOrder.value(0));
        ASSERT_TRUE(first && controls.contains(first));
        QList<QWidget*> chain{first};
        for (QWidget* next = first->nextInFocusChain(); next != first;
             next = next->nextInFocusChain())
            if (controls.contains(next))
                chain << next;
        EXPECT_EQ(names(chain), s.tabOrder);

        // Pressing Tab visits the enabled ones in that order (a data grid first steps through
        // its cells), and comes back to the first.
        QList<QWidget*> expected;
        for (QWidget* c : chain)
            if (c->isEnabled())
                expected << c;
        expected.front()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited{controlOf(QApplication::focusWidget(), controls)};
        for (int press = 0; press < 500 && visited.size() <= expected.size(); ++press) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &w, Qt::Key_Tab);
            QWidget* now = controlOf(QApplication::focusWidget(), controls);
            if (now != visited.last())
                visited << now;
        }
        EXPECT_EQ(names(visited), names(expected + QList<QWidget*>{expected.front()}));
    });
}
