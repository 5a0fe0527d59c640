// The editor behind the reports page's commands, as the main window joins the two pages.
#include "EditorFixture.h"

#include "panels/reports/ccReports.h"
#include "reports/model/ReportListboxClass.h"

namespace {

struct TwoPages {
    TwoPages()
    {
        sport = SportInterface::Create(1);
        EXPECT_TRUE(sport->Constructor(win, true));
        win.sport = sport.get();
        EXPECT_TRUE(win.db.SQLExecute(QStringLiteral("INSERT INTO Players (ID, First, Last) VALUES "
                                                     "(1, 'Ann', 'Adams'), (2, 'Bob', 'Baker')")));
        EXPECT_TRUE(win.db.SQLExecute(QStringLiteral(
            "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, HomeRun, Walks) VALUES "
            "(1, 1, 4, 1, 1, 0, 0), (1, 2, 4, 1, 0, 0, 0), (2, 1, 3, 0, 0, 1, 0), "
            "(2, 2, 3, 0, 0, 0, 1)")));
        reports = new ccReports(win.window.get());
        reports->Initialize(win);
        reports->ImportReport(sport->DefaultReports(), QString());
        editor = new ccAddReport(win.window.get());
        editor->Initialize(win);
        editor->parts.goToPanel = [this](int page, bool) { shown = page; };
    }

    FakeMainWindow win{false};
    std::unique_ptr<SportInterface> sport;
    ccReports* reports = nullptr;
    ccAddReport* editor = nullptr;
    int shown = 2;
};

} // namespace

TEST(EditorWithReportsPage, TheCommandsOpenTheEditorAndASavedReportIsListedWithItsNumbers)
{
    ScriptedUIServices::Current().clear();
    TwoPages t;
    ccReports& r = *t.reports;
    EXPECT_FALSE(r.MenuItemEnabled(QStringLiteral("ReportsAddReport")));
    // Joined as the window joins them.
    r.AttachEditor(
        [&t](qint64 reportID, int fieldRow) { t.editor->EditReport(reportID, fieldRow); });
    t.editor->parts.reloadReportList = [&r] { r.ReloadReportList(); };
    EXPECT_TRUE(r.MenuItemEnabled(QStringLiteral("ReportsAddReport")));
    EXPECT_TRUE(r.cAddReport->isEnabled());

    // Editing from the fields list opens the report on that field.
    r.lbReportsList->SetListIndex(0);
    EXPECT_TRUE(r.MenuItemEnabled(QStringLiteral("ReportsEditReport")));
    r.lbFields->SetListIndex(2);
    r.lbFields->events.DoubleClick();
    ASSERT_TRUE(t.editor->Editing());
    EXPECT_EQ(t.shown, 3);
    EXPECT_EQ(t.editor->report->ID, r.lbReportsList->Cell(0, 0).toLongLong());
    EXPECT_EQ(t.editor->lbReportFields->ListIndex(), 2);
    EXPECT_EQ(t.editor->lbReportFields->Cell(2, 2), r.lbFields->Cell(2, 2));
    t.editor->CleanUp();
    EXPECT_EQ(t.shown, 2);
    EXPECT_EQ(r.lbReportsList->ListIndex(), 0);

    // Add Report, a report of the batting averages, Save && Return.
    emit r.cAddReport->Action();
    ccAddReport& e = *t.editor;
    ASSERT_TRUE(e.Editing());
    e.efReportName->setText(QStringLiteral("Batting Averages"));
    e.efSqlAddons->setPlainText(QStringLiteral("GROUP BY s.PlayerID"));
    e.AddField();
    for (int row = 0; row < e.lbPlayers->ListCount(); ++row)
        if (e.lbPlayers->Cell(row, 0) == QLatin1String("Last"))
            e.lbPlayers->events.CellClick(row, 0, 1, 1);
    e.efFieldName->setText(QStringLiteral("Player"));
    e.cbFormat->setCurrentIndex(0); // "<none>": names are no numbers
    e.AddField();
    for (int row = 0; row < e.lbFavorites->ListCount(); ++row)
        if (e.lbFavorites->Cell(row, 0) == QLatin1String("Batting Average"))
            e.lbFavorites_CellClick(row, 0);
    e.SaveReportAndReturn();
    ASSERT_FALSE(e.Editing()) << e.reportStatus->text().toStdString();

    const int last = r.lbReportsList->ListCount() - 1;
    EXPECT_EQ(r.lbReportsList->Cell(last, 2), QStringLiteral("Batting Averages"));
    r.lbReportsList->SetListIndex(last);
    ReportListboxClass& view = *r.lbReport;
    ASSERT_GE(view.ListCount(), 2);
    EXPECT_EQ(view.Cell(0, 0), QStringLiteral("Adams"));
    EXPECT_EQ(view.Cell(0, 1), QStringLiteral(".375"));
    EXPECT_EQ(view.Cell(1, 0), QStringLiteral("Baker"));
    EXPECT_EQ(view.Cell(1, 1), QStringLiteral(".200"));
}
