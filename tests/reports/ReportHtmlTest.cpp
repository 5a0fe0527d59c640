// The report view as the HTML table of the web pages.
#include "ReportViewFixture.h"

#include "reports/model/ReportListboxClass.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace ReportViewFixture;

namespace {

const QString kOpen = QStringLiteral("<table class= sortable  id= unique_1 width=100% border=0 "
                                     "cellpadding=3 cellspacing=0 align=\"center\">");
const QString kTotalsOpen =
    QStringLiteral("<table width=100% border=0 cellpadding=3 cellspacing=0 align=\"center\">");

class ReportHtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui().clear();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    static ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }

    // A view filled by hand: headings, width expressions and alignments per column, then rows.
    void fill(const QStringList& headings, const QStringList& widths, const QList<int>& aligns,
              const QList<QStringList>& rows)
    {
        view.SetColumnCount(int(headings.size()));
        for (int c = 0; c < headings.size(); ++c) {
            view.SetHeading(c, headings[c]);
            view.SetColumnWidthExpression(c, widths[c]);
            view.SetColumnAlignment(c, aligns[c]);
        }
        for (const QStringList& r : rows)
            view.AddRow(r);
    }

    ReportListboxClass view;
};

TEST_F(ReportHtmlTest, AStoredReportRendersAsTheHandWrittenPage)
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    ASSERT_EQ(addBattingReport(*db, 10, 4, -1), QString()); // sorted by AVG, best first
    view.db = db.get();
    view.resize(900, 400);
    view.ShowReport(10, 0);
    ASSERT_TRUE(ui().requests.isEmpty()) << ui().messages().join("|").toStdString();

    QFile fixture(QStringLiteral(QRV_FIXTURES "/reports/batting_table.html"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(view.CreateHTML(0, -1).toUtf8(), fixture.readAll());
}

TEST_F(ReportHtmlTest, TwoColumnsTwoRows)
{
    fill({"Name", "AB"}, {"2*", "1*"}, {0, 3}, {{"Smith", "4"}, {"Jones", "3"}});
    EXPECT_EQ(view.CreateHTML(0, -1),
              kOpen + "<tr class=\"tableheadings\"><td width=\"67%\">Name</td>"
                      "<td width=\"33%\">AB</td></tr>"
                      "<tr class=\"tablerow\"><td>Smith</td><td align=\"right\">4</td></tr>"
                      "<tr class=\"alternaterow\"><td>Jones</td><td align=\"right\">3</td></tr>"
                      "</table>");
    EXPECT_EQ(view.HTMLColWidths, QStringList({"67%", "33%"}));

    // A part of the rows keeps each row's class by its index in the view.
    EXPECT_EQ(view.CreateHTML(1, 7),
              kOpen + "<tr class=\"tableheadings\"><td width=\"67%\">Name</td>"
                      "<td width=\"33%\">AB</td></tr>"
                      "<tr class=\"alternaterow\"><td>Jones</td><td align=\"right\">3</td></tr>"
                      "</table>");

    view.table_is_sortable = false;
    EXPECT_TRUE(view.CreateHTML(0, 0).startsWith(kTotalsOpen + "<tr class=\"tableheadings\">"));
}

TEST_F(ReportHtmlTest, TheTotalsRowIsATableOfItsOwn)
{
    fill({"Name", "AB", "Note"}, {"2*", "1*", "0"}, {1, 3, 2},
         {{"Smith", "4", "a"}, {"TOTALS", "4", "b"}});
    EXPECT_EQ(view.CreateHTML(0, -1),
              kOpen +
                  "<tr class=\"tableheadings\"><td width=\"67%\">Name</td>"
                  "<td width=\"33%\">AB</td></tr>"
                  "<tr class=\"tablerow\"><td>Smith</td><td align=\"right\">4</td></tr>"
                  "</table>" +
                  kTotalsOpen +
                  "<tr><td width=\"67%\">TOTALS</td>"
                  "<td align=\"right\" width=\"33%\">4</td></tr></table>");

    // A view whose first row is the totals row, and an empty view, give no table at all.
    view.RemoveRow(0);
    EXPECT_EQ(view.CreateHTML(0, -1), "");
    view.DeleteAllRows();
    EXPECT_EQ(view.CreateHTML(0, -1), "");
}

TEST_F(ReportHtmlTest, WidthExpressionsBecomeWholePercentages)
{
    struct WidthCase {
        QStringList widths;
        QStringList html;
    };
    const WidthCase cases[] = {
        {{"2*", "1*", "20%"}, {"53%", "27%", "20%"}},
        {{"90", "1*"}, {"10%", "90%"}},
        {{"1*", "0"}, {"100%", "0"}},
        {{"1*", " 0 "}, {"100%", "0"}},
        // One share for a bare "*" or an empty width, and fractional shares count, as on
        // screen and in print.
        {{"*", "1*"}, {"50%", "50%"}},
        {{"", "3*"}, {"25%", "75%"}},
        {{"1.5*", ".5*"}, {"75%", "25%"}},
        {{"0*", "1*", "0%"}, {"0%", "100%", "0%"}},
        {{"25.4%", "450"}, {"25%", "50%"}},
        // Fixed widths over the whole table leave nothing for shares.
        {{"600", "600", "1*"}, {"67%", "67%", "0%"}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.widths.join(",").toStdString());
        ReportListboxClass lb;
        lb.SetColumnCount(int(c.widths.size()));
        for (int i = 0; i < c.widths.size(); ++i)
            lb.SetColumnWidthExpression(i, c.widths[i]);
        lb.SetHTMLColumnWidths();
        EXPECT_EQ(lb.HTMLColWidths, c.html);
    }

    // Columns whose width comes out as 0 are in no row of the HTML.
    fill({"A", "B", "C"}, {"0*", "1*", "0"}, {0, 0, 0}, {{"a", "b", "c"}, {"TOTALS", "t", "u"}});
    const QString html = view.CreateHTML(0, -1);
    EXPECT_EQ(html, kOpen +
                        "<tr class=\"tableheadings\"><td width=\"100%\">B</td></tr>"
                        "<tr class=\"tablerow\"><td>b</td></tr></table>" +
                        kTotalsOpen + "<tr><td width=\"100%\">t</td></tr></table>");
}

TEST_F(ReportHtmlTest, CellTextsTagsAndAttributes)
{
    struct CellCase {
        QString text;
        QString tag;
        QString html; // the body cell's content
    };
    const CellCase cases[] = {
        {"Smith", "", "Smith"},
        {"<b>4</b>", "", "<b>4</b>"},
        {QString("two") + QChar(31) + "lines", "", "two<BR />lines"},
        {"Smith", "player.html", "<a href=\"player.html\">Smith</a>"},
        {"Smith", "#correct#", "<span class=\"cor\">Smith</span>"},
        {"Smith", "#STRIKETHRU#", "<span class=\"inc\">Smith</span>"},
        {"7", "<img src=\"ball.png\">#image#tail", "<img src=\"ball.png\">7"},
        {"x", "a\"b.html?p=1&q=<2>", "<a href=\"a&quot;b.html?p=1&amp;q=&lt;2&gt;\">x</a>"},
    };
    view.SetColumnCount(1);
    view.SetColumnWidthExpression(0, "1*");
    view.SetHeading(0, QString("Two") + QChar(31) + "words");
    for (const CellCase& c : cases) {
        view.AddRow(c.text);
        if (!c.tag.isEmpty())
            view.SetCellTag(view.LastIndex(), 0, c.tag);
    }
    for (int r = 0; r < int(std::size(cases)); ++r)
        EXPECT_EQ(view.AddCellTag(view.CheckForLink(r, 0), "", 0, "-1"),
                  "<td>" + cases[r].html + "</td>")
            << r;
    EXPECT_TRUE(view.CreateHTML(0, 0).contains("<td width=\"100%\">Two<BR />words</td>"));

    // Class names the caller sets are attribute values too.
    view.css_celltag = "c\"x";
    view.css_totalsrow = "tot";
    EXPECT_EQ(view.AddCellTag("v", view.css_celltag, 2, "10%"),
              "<td align=\"center\" width=\"10%\" class=\"c&quot;x\">v</td>");
    EXPECT_EQ(view.AddCellTag("v", "", 1, "-1"), "<td>v</td>");
    EXPECT_EQ(view.AddCellTag("v", "", 7, "-1"), "<td>v</td>");
    EXPECT_EQ(view.AddRowTag("", view.css_totalsrow), "<tr class=\"tot\"></tr>");
}

} // namespace
