// Printing from the reports page of a real main window into a PDF, read back as text.
#include "AppFixture.h"

#include "controls/HTMLField.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "reports/model/ReportListboxClass.h"
#include "support/PdfPrinting.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QStyle>

namespace {

// Prints into the PDF file on a portrait letter page.
class LetterPdfServices : public PdfServices {
public:
    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override
    {
        const bool ok = PdfServices::ShowPrintDialog(printer, parent);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        return ok;
    }
};

} // namespace

class PrintOnWindow : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        UIServices::Install(std::make_unique<ScriptedUIServices>());
    }
};

TEST_F(PrintOnWindow, AFourteenColumnReportPrintsEveryCellThatFitsOnScreenWhole)
{
    sportAnswers = {2};
    App::Instance().MenuAction_FileNew();
    wMainWin* w = App::MainWindows().value(0);
    ASSERT_TRUE(w);
    w->show();
    // A wide window: its columns hold at the screen's size what a portrait page must hold at
    // the print size.
    w->resize(1300, 700);
    QCoreApplication::processEvents();
    Database& db = w->TeamDatabase();
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("DELETE FROM Stats")));
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("DELETE FROM Players")));
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "INSERT INTO Players (ID, First, Last, Jersey) VALUES (1, 'Ann', 'Adams', '4'), "
        "(2, 'Bea', 'Brown', '12'), (3, 'Cat', 'Cole', '23')")));
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "INSERT INTO Games (ID, GameNo, Opponent) VALUES (1, 1, 'Hawks'), (2, 2, 'Owls')")));
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "INSERT INTO Stats (PlayerID, GameID, Played, Minutes, FG2Made, FG2Attempted, FG3Made, "
        "FG3Attempted, FTMade, FTAttempted, ORebounds, DRebounds, Assists, Steals, Blocks, "
        "Turnovers, Fouls) VALUES "
        "(1, 1, 1, 30, 5, 12, 1, 6, 3, 4, 2, 5, 4, 2, 1, 3, 2),"
        "(1, 2, 1, 28, 4, 15, 2, 7, 5, 7, 3, 4, 6, 1, 0, 2, 3),"
        "(2, 1, 1, 22, 7, 11, 0, 1, 1, 2, 6, 8, 1, 0, 3, 1, 4),"
        "(2, 2, 1, 25, 6, 13, 0, 2, 2, 3, 5, 7, 2, 1, 2, 2, 5),"
        "(3, 1, 1, 18, 2, 9, 3, 8, 0, 0, 1, 2, 3, 3, 0, 4, 1),"
        "(3, 2, 1, 20, 1, 7, 4, 10, 2, 2, 0, 3, 5, 2, 0, 1, 2)")));
    // Season Totals with nine of its columns hidden: fourteen columns on the page.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "UPDATE ListFields SET Show = 0 WHERE ListID = (SELECT ID FROM Lists WHERE Name = "
        "'Season Totals') AND aliasName IN ('Min', 'FGM', 'FGA', '3PM', '3PA', 'FTM', 'FTA', "
        "'RPG', 'PF')")));
    auto* reports = w->Panel<ccReports>();
    ASSERT_TRUE(reports);
    w->GoToPanel(2, false);
    reports->LoadReportList();
    Listbox& list = *reports->lbReportsList;
    int row = -1;
    for (int r = 0; r < list.ListCount(); ++r)
        if (list.Cell(r, 2) == QLatin1String("Season Totals"))
            row = r;
    ASSERT_GE(row, 0);
    list.SetListIndex(row);
    ReportListboxClass& view = *reports->lbReport;
    QCoreApplication::processEvents();
    int shown = 0;
    for (int c = 0; c < view.ColumnCount(); ++c)
        shown += view.columnWidth(c) > 0 && !view.isColumnHidden(c);
    ASSERT_EQ(shown, 14);

    // What the screen shows whole: every heading and cell whose text fits its column.
    const QFont shownFont = view.font();
    const QFontMetrics fm(shownFont);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    QStringList whole;
    for (int c = 0; c < view.ColumnCount(); ++c) {
        const int room = view.ColumnActualWidth(c) - 2 * margin;
        if (room <= 0)
            continue;
        QStringList texts{view.Heading(c)};
        for (int r = 0; r < view.ListCount(); ++r)
            texts << view.Cell(r, c);
        for (const QString& t : texts)
            if (fm.horizontalAdvance(t) <= room)
                whole << t;
    }
    ASSERT_GT(whole.size(), 50);

    auto services = std::make_unique<LetterPdfServices>();
    LetterPdfServices* ui = services.get();
    UIServices::Install(std::move(services));
    auto* size = qobject_cast<QComboBox*>(w->Control(QStringLiteral("cbPrintTextSize")));
    auto* font = qobject_cast<QComboBox*>(w->Control(QStringLiteral("cbPrintTextFont")));
    ASSERT_TRUE(size && font);
    // The Preferences' sizes and fonts, up to one that cannot hold the table at its size.
    const struct {
        const char* font;
        const char* size;
    } cases[] = {{"Arial", "9"}, {"Arial", "12"}, {"Verdana", "14"}};
    for (const auto& c : cases) {
        size->setEditText(QLatin1String(c.size));
        font->setEditText(QLatin1String(c.font));
        ui->pdf = path(QStringLiteral("Season %1 %2.pdf").arg(c.font, c.size));
        reports->PrintSelectedReports(false);
        const QString text = PdfText(ui->pdf);
        ASSERT_TRUE(text.contains(QStringLiteral("Season Totals"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("..."))) << c.font << " " << c.size << "\n"
                                                           << text.toStdString();
        for (const QString& t : whole)
            EXPECT_TRUE(text.contains(t)) << c.font << " " << c.size << ": " << t.toStdString();
    }
    // The view shows in its own font again.
    EXPECT_EQ(view.font(), shownFont);
}

TEST_F(PrintOnWindow, TheHeaderAndFooterPrintAsThePreferencesShowThemBeforeASave)
{
    sportAnswers = {1};
    App::Instance().MenuAction_FileNew();
    wMainWin* w = App::MainWindows().value(0);
    ASSERT_TRUE(w);
    // Typed into the Preferences fields, which the file takes only when it is saved.
    const auto styled = [](const char* text) {
        StyledText t;
        StyledText::Run run;
        run.text = QLatin1String(text);
        run.font = QStringLiteral("Arial");
        run.size = 12;
        t.runs << run;
        return t;
    };
    w->HeaderField()->SetStyledText(styled("Riverside Herons"));
    w->FooterField()->SetStyledText(styled("Printed for the parents"));
    Database& db = w->TeamDatabase();
    EXPECT_EQ(DatabaseGlobals::GetVariable(db, QStringLiteral("Report Header StyledText"),
                                           QStringLiteral("<absent>")),
              QStringLiteral("<absent>"));

    auto* reports = w->Panel<ccReports>();
    ASSERT_TRUE(reports);
    w->GoToPanel(2, false);
    reports->lbReportsList->SetListIndex(0);
    auto services = std::make_unique<LetterPdfServices>();
    LetterPdfServices* ui = services.get();
    UIServices::Install(std::move(services));
    ui->pdf = path(QStringLiteral("Headed.pdf"));
    reports->PrintSelectedReports(false);
    const QString text = PdfText(ui->pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Riverside Herons"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Printed for the parents"))) << text.toStdString();
}
