#include "PageFixture.h"

#include "panels/reports/DBpopupClass.h"
#include "panels/reports/VQPrintTextArea.h"
#include "platform/PrinterSettingsText.h"
#include "platform/PrinterSetup.h"
#include "reports/model/ReportListboxClass.h"
#include "support/PdfPrinting.h"
#include "support/RecordingPrintSurface.h"
#include "web/CSSengine.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QSet>

using namespace PageFixture;

namespace {

// Prints into the PDF file; the page set-up dialog turns the page to landscape.
class LandscapePdfServices : public PdfServices {
public:
    bool ShowPageSetup(QPrinter& printer, QWidget* parent) override
    {
        ScriptedUIServices::ShowPageSetup(printer, parent);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }
};

struct InstalledPdfServices {
    LandscapePdfServices* services;
    InstalledPdfServices()
    {
        auto s = std::make_unique<LandscapePdfServices>();
        services = s.get();
        UIServices::Install(std::move(s));
    }
    ~InstalledPdfServices() { UIServices::Install(std::make_unique<ScriptedUIServices>()); }
};

// The text of every page of a PDF.
QStringList PdfPages(const QString& pdf)
{
    QStringList pages = PdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfInfo(const QString& pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

void Check(Page& p, const QStringList& names)
{
    for (int r = 0; r < p.list().ListCount(); ++r) {
        const bool on = names.contains(p.list().Cell(r, 2));
        p.list().SetCellCheck(r, 1, on);
        Exec(p.db(), "UPDATE Lists SET Show = ? WHERE ID = ?",
             {on ? 1 : 0, p.list().Cell(r, 0).toLongLong()});
    }
}

} // namespace

TEST(ReportsPagePrint, StyleSheetTextRoundTripsInTheWritersForm)
{
    const QString text = CSSengine::WriteStyles(CSSengine::ReadStyles(
        QStringLiteral("/* Rows */\n.evenrow {\n\tbackground-color: #112233;\n}\n.title "
                       "{\n\tfont-size: 14px;\n\tcolor: #FFFFFF;\n}\n")));
    EXPECT_EQ(CSSengine::WriteStyles(CSSengine::ReadStyles(text)), text);
    EXPECT_EQ(CSSengine::ReadStyles(text).size(), 2);
    // Whatever a user types is read without harm.
    for (const QString& odd : {QStringLiteral("{"), QStringLiteral(":::"),
                               QStringLiteral(".a { : ; b: c:d; ;; }"), QStringLiteral("}}{{")})
        CSSengine::ReadStyles(odd);
    EXPECT_EQ(CSSengine::ReadStyles(QStringLiteral(".a { b: c:d }")).value(0).values,
              QStringList({"c:d"}));
}

TEST(ReportsPagePrint, ColoursAndTitleSizeComeFromTheStyleSheet)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    DatabaseGlobals::SetVariable(
        p.db(), QStringLiteral("MasterStyles.css"),
        QStringLiteral(".evenrow {\n\tbackground-color: #112233;\n}\n.ODDROW "
                       "{\n\tbackground-color: #445566;\n}\n.tableheadings {\n\tcolor: "
                       "#AABBCC;\n\tbackground-color: #778899;\n}\n.title {\n\tfont-size: "
                       "14.6px;\n}\n"));
    p.Select(QStringLiteral("Season Batting"));
    const double viewSize = r.lbReport->TextSize();
    RecordingPrintSurface g;
    PrinterSetup ps;
    ASSERT_TRUE(r.PrintReportsOn(g, ps, false));
    QSet<QString> fills;
    for (const auto& c : g.Ops(0, "FillRect"))
        fills << c.color.name().toUpper();
    EXPECT_TRUE(fills.contains("#112233")) << QStringList(fills.values()).join(',').toStdString();
    EXPECT_TRUE(fills.contains("#445566"));
    EXPECT_TRUE(fills.contains("#778899"));
    bool headingColour = false, titleSize = false;
    for (const auto& c : g.Ops(0, "DrawString")) {
        headingColour |= c.text == r.lbReport->Heading(0) && c.color.name().toUpper() == "#AABBCC";
        titleSize |= c.text == QStringLiteral("Season Batting") && c.size == 14;
    }
    EXPECT_TRUE(headingColour);
    EXPECT_TRUE(titleSize);
    // The print text size is the Preferences' ("9"); the view has its own back afterwards.
    EXPECT_EQ(r.lbReport->TextSize(), viewSize);
    EXPECT_TRUE(p.window.saved);
}

TEST(ReportsPagePrint, PrintAllToPdfSharesPagesOfChainsAndPrintsNothingTwice)
{
    InstalledPdfServices ui;
    QTemporaryDir dir;
    Page p;
    ccReports& r = p.page();
    p.AddTextReport(QStringLiteral("Team Site"), 4, QStringLiteral("https://example.org"));
    p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Coach notes body"));
    Exec(p.db(), "UPDATE Lists SET groupWithNext = 1 WHERE Name = 'Season Batting'");
    r.LoadReportList();
    Check(p, {"Season Batting", "Season Pitching", "Player Game Log", "Team Site", "Notes"});
    p.Select(QStringLiteral("Box Score Batting"));
    r.dbmenu->setCurrentIndex(1);
    p.window.saved = true;

    ui.services->pdf = dir.filePath(QStringLiteral("All.pdf"));
    r.PrintSelectedReports(true);
    const QStringList pages = PdfPages(ui.services->pdf);
    ASSERT_EQ(pages.size(), 6) << pages.join("\n=====\n").toStdString();
    EXPECT_TRUE(pages[0].contains("Season Batting") && pages[0].contains("Season Pitching"));
    const QStringList players{"Adams, P1", "Baker, P2", "Clark, P3", "Davis, P4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pages[i + 1].contains("Player Game Log: " + players[i]))
            << pages[i + 1].toStdString();
        EXPECT_EQ(pages[i + 1].count("Player Game Log"), 1);
    }
    EXPECT_TRUE(pages[5].contains("Notes") && pages[5].contains("Coach notes body"));
    EXPECT_EQ(pages.join("").count("Season Pitching"), 1);
    EXPECT_FALSE(pages.join("").contains("example.org"));
    // Afterwards the page shows what it showed, and the file is as it was.
    EXPECT_EQ(r.stReportName->text(), QStringLiteral("Box Score Batting"));
    EXPECT_EQ(r.dbmenu->ListIndex(), 1);
    EXPECT_TRUE(p.window.saved);

    // A job into which nothing is drawn never reaches the printer.
    Check(p, {});
    ui.services->pdf = dir.filePath(QStringLiteral("None.pdf"));
    r.PrintSelectedReports(true);
    EXPECT_FALSE(QFile::exists(ui.services->pdf));
}

TEST(ReportsPagePrint, PageSetupSurvivesSaveAndReopen)
{
    InstalledPdfServices ui;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Team.qrv"));
    {
        Page p;
        EXPECT_TRUE(p.page().FilePageSetup());
        EXPECT_FALSE(p.window.saved);
        EXPECT_FALSE(
            DatabaseGlobals::GetVariable(p.db(), "User Printer Settings v2", "").isEmpty());
        p.Save(file);
    }
    Page reopened(file);
    reopened.Select(QStringLiteral("Season Batting"));
    ui.services->pdf = dir.filePath(QStringLiteral("One.pdf"));
    reopened.page().PrintSelectedReports(false);
    const QString info = PdfInfo(ui.services->pdf);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());

    // The stored text is Base64 in lines of 76; a text that is no set-up changes nothing.
    const QString stored =
        DatabaseGlobals::GetVariable(reopened.db(), "User Printer Settings v2", "");
    for (const QString& line : stored.split('\n'))
        EXPECT_LE(line.size(), 76);
    QPrinter printer;
    const QPageLayout before = printer.pageLayout();
    for (const QString& bad : {QString(), QStringLiteral("not base64 !!"),
                               PrinterSettingsText::EncodeBase64("other text", 76)})
        EXPECT_FALSE(PrinterSettingsText::Apply(printer, bad));
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
}

TEST(ReportsPagePrint, TextAreaPrintsItsPagesWithinTheChosenRange)
{
    UI().clear();
    VQPrintTextArea area;
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    area.setPlainText(lines.join('\n'));
    QTextEdit header, footer;
    header.setPlainText(QStringLiteral("Header"));
    footer.setPlainText(QStringLiteral("Footer"));
    footer.selectAll();
    footer.setFontPointSize(10);
    const QString footerHtml = footer.toHtml();
    area.SetMargins(0.5, 0.5);
    area.SetHeaderAndFooter(header.document(), footer.document(), QStringLiteral("Notes"), false,
                            true);
    PrinterSetup ps; // 72 dots per inch, 612 × 792

    RecordingPrintSurface all;
    ASSERT_TRUE(area.Print(&all, &ps));
    const int total = int(all.sheets.size());
    ASSERT_GE(total, 4);
    EXPECT_EQ(all.Ops(0, "NextPage").size(), 0);
    int nextPages = 0;
    for (const auto& c : all.calls)
        nextPages += c.op == "NextPage";
    EXPECT_EQ(nextPages, total - 1); // no page break after the last page
    EXPECT_TRUE(all.Texts(total - 1).contains(QStringLiteral("Page %1").arg(total)));

    RecordingPrintSurface range;
    range.firstPage = 2;
    range.lastPage = 3;
    ASSERT_TRUE(area.Print(&range, &ps));
    ASSERT_EQ(range.sheets.size(), 2);
    EXPECT_TRUE(range.Texts(0).contains("Page 2"));
    EXPECT_TRUE(range.Texts(1).contains("Page 3"));
    EXPECT_EQ(footer.toHtml(), footerHtml);

    // At 300 dots per inch the title block starts at 149 dots and the footer at H - 150.
    PrinterSetup fine;
    fine.HorizontalResolution = 300;
    fine.Width = 2400;
    fine.Height = 3000;
    RecordingPrintSurface hi;
    hi.lastPage = 1;
    ASSERT_TRUE(area.Print(&hi, &fine));
    const auto blocks = hi.Ops(0, "DrawBlock");
    ASSERT_EQ(blocks.size(), 2);
    // The footer is drawn with the page's header, before the body.
    EXPECT_EQ(blocks[0].y, 3000 - 150);
    EXPECT_EQ(blocks[0].blockSizes.value(0), 42); // 10 points × 300 / 72, rounded
    const auto title = hi.Ops(0, "DrawString").value(1);
    EXPECT_EQ(title.text, QStringLiteral("Notes"));
    EXPECT_GT(title.y, 149);
    EXPECT_GT(blocks[1].y, title.y);

    // A page that leaves no room for the body stops with a message instead of looping.
    area.SetMargins(6, 6);
    RecordingPrintSurface none;
    EXPECT_FALSE(area.Print(&none, &ps));
    EXPECT_EQ(UI().messages().size(), 1);
}

TEST(ReportsPagePrint, ALinkLeadingAGroupPrintsItsGroupedReports)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    p.AddTextReport(QStringLiteral("Team Site"), 4, QStringLiteral("https://example.org"));
    Exec(p.db(), "UPDATE Lists SET groupWithNext = 1 WHERE Name = 'Team Site'");
    Exec(p.db(), "UPDATE Lists SET listOrder = 101 WHERE Name = 'Season Pitching'");
    r.LoadReportList();
    ASSERT_EQ(p.RowOf(QStringLiteral("Season Pitching")), p.RowOf(QStringLiteral("Team Site")) + 1);
    const PrinterSetup ps;

    // The selected link prints nothing of its own, but its group.
    p.Select(QStringLiteral("Team Site"));
    RecordingPrintSurface one;
    ASSERT_TRUE(r.PrintReportsOn(one, ps, false));
    ASSERT_EQ(one.sheets.size(), 1);
    EXPECT_TRUE(one.Texts(0).contains(QStringLiteral("Season Pitching")));
    EXPECT_FALSE(one.Texts(0).join(' ').contains(QStringLiteral("example.org")));

    // Among the checked reports its group starts a sheet of its own, and its member, checked
    // too, is printed once.
    Check(p, {"Season Batting", "Team Site", "Season Pitching"});
    RecordingPrintSurface all;
    ASSERT_TRUE(r.PrintReportsOn(all, ps, true));
    ASSERT_EQ(all.sheets.size(), 2);
    EXPECT_TRUE(all.Texts(0).contains(QStringLiteral("Season Batting")));
    EXPECT_FALSE(all.Texts(0).contains(QStringLiteral("Season Pitching")));
    EXPECT_EQ(all.Texts(1).count(QStringLiteral("Season Pitching")), 1);
    EXPECT_EQ(r.stReportName->text(), QStringLiteral("Team Site"));
}

TEST(ReportsPagePrint, ATextReportsLongTitleIsWrappedOnThePage)
{
    UI().clear();
    VQPrintTextArea area;
    area.setPlainText(QStringLiteral("Body"));
    const QString title =
        QStringLiteral("Notes for the coaches of the team ").repeated(6).trimmed();
    area.SetMargins(0.5, 0.5);
    area.SetHeaderAndFooter(nullptr, nullptr, title, false, false);
    const PrinterSetup ps; // 612 wide
    RecordingPrintSurface g;
    ASSERT_TRUE(area.Print(&g, &ps));
    QStringList lines;
    for (const auto& c : g.Ops(0, "DrawString")) {
        EXPECT_GE(c.x, 0) << c.text.toStdString();
        EXPECT_LE(c.x + c.text.size() * 0.5 * c.size, 612.0) << c.text.toStdString();
        lines << c.text;
    }
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(' '), title);
}
