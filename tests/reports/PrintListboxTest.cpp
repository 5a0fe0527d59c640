// Paged printing of a listbox: page breaks, page ranges, printed column widths, the page top,
// the footer and the cells, drawn on a recording surface; and once into a real PDF file.
#include "reports/model/PrintListbox.h"
#include "controls/HTMLField.h"
#include "platform/PrinterSetup.h"
#include "platform/QtPrintSurface.h"
#include "reports/model/PrintColumnFit.h"
#include "support/RecordingPrintSurface.h"
#include "support/ScriptedUIServices.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Call = RecordingPrintSurface::Call;

// A sheet 612 wide, at 72 units per inch (scale 1), with 6-point side margins: the table is
// 600 wide and starts at x = 6. Rows are 15 + 2 × 2 = 19 high; with text size 10 a line is 12
// high, so the first row top is 0 + 24 + 19 = 43 and a sheet 100 high holds 3 rows.
PrinterSetup SmallSheet(int height = 100)
{
    PrinterSetup s;
    s.HorizontalResolution = 72;
    s.PageWidth = 612;
    s.Width = 612;
    s.Height = height;
    s.PageLeft = 0;
    return s;
}

void Fill(PrintListbox& lb, int rows, const QStringList& widths = {QStringLiteral("*")})
{
    lb.SetColumnCount(int(widths.size()));
    for (int c = 0; c < widths.size(); ++c)
        lb.SetHeading(c, QStringLiteral("H%1").arg(c));
    lb.SetColumnWidths(widths.join(QLatin1Char(',')));
    for (int r = 0; r < rows; ++r) {
        lb.AddRow(QStringLiteral("row %1").arg(r));
        for (int c = 1; c < widths.size(); ++c)
            lb.SetCell(r, c, QStringLiteral("c%1").arg(c));
    }
}

void SmallMargins(PrintListbox& lb)
{
    lb.SetMargins(0, 0, 6 / 72.0, 6 / 72.0);
}

// The row texts ("row N") on one sheet, in drawing order.
QStringList RowTexts(const RecordingPrintSurface& g, int sheet)
{
    QStringList out;
    for (const QString& t : g.Texts(sheet))
        if (t.startsWith(QLatin1String("row ")))
            out << t;
    return out;
}

QStringList PageLines(const RecordingPrintSurface& g)
{
    QStringList out;
    for (int s = 0; s < g.sheets.size(); ++s)
        for (const QString& t : g.Texts(s))
            if (t.startsWith(QLatin1String("Page ")))
                out << t;
    return out;
}

int Count(const RecordingPrintSurface& g, const QString& op)
{
    int n = 0;
    for (const Call& c : g.calls)
        n += c.op == op;
    return n;
}

TEST(PrintListboxTest, ConstructorDefaults)
{
    PrintListbox lb;
    EXPECT_EQ(lb.TextFont(), QStringLiteral("Arial"));
    EXPECT_EQ(lb.TextSize(), 10);
    EXPECT_TRUE(lb.HasHeading());
    EXPECT_EQ(lb.DefaultRowHeight(), 15);
    EXPECT_EQ(lb.ReportTitleFontSize, -1);
    EXPECT_EQ(lb.TableAlignment, 3);
    EXPECT_DOUBLE_EQ(lb.LeftMargin, 54);
    lb.SetMargins(0.5, 0.25, 1, 0.75);
    EXPECT_DOUBLE_EQ(lb.HdrMargin, 36);
    EXPECT_DOUBLE_EQ(lb.FtrMargin, 18);
    EXPECT_DOUBLE_EQ(lb.LeftMargin, 72);
    EXPECT_DOUBLE_EQ(lb.RightMargin, 54);
}

// With 3 rows to a page: 2R + 1 rows give pages of 3, 3 and 1; exactly 2R rows give two full
// pages and no empty third; no rows give one page with its heading row.
TEST(PrintListboxTest, RowsPerPageAndPageBreaks)
{
    struct Case {
        int rows;
        QList<int> perSheet;
    };
    const QList<Case> cases = {{7, {3, 3, 1}}, {6, {3, 3}}, {3, {3}}, {1, {1}}, {0, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        PrintListbox lb;
        Fill(lb, c.rows);
        SmallMargins(lb);
        lb.DisplayPageNumbers = true;
        RecordingPrintSurface g;
        const PrinterSetup setup = SmallSheet();
        lb.Print(&g, &setup, true);

        EXPECT_EQ(lb.RowsPerPage, 3);
        ASSERT_EQ(g.sheets.size(), c.perSheet.size());
        EXPECT_EQ(Count(g, QStringLiteral("NextPage")), c.perSheet.size() - 1);
        QStringList expectedLines;
        int next = 0;
        for (int s = 0; s < c.perSheet.size(); ++s) {
            QStringList expectedRows;
            for (int i = 0; i < c.perSheet[s]; ++i)
                expectedRows << QStringLiteral("row %1").arg(next++);
            EXPECT_EQ(RowTexts(g, s), expectedRows);
            EXPECT_TRUE(g.Texts(s).contains(QStringLiteral("H0"))) << "heading row on " << s;
            expectedLines << QStringLiteral("Page %1 of %2").arg(s + 1).arg(c.perSheet.size());
        }
        EXPECT_EQ(PageLines(g), expectedLines);
    }
}

// The exact places of the page line, the heading row and the rows of the first sheet.
TEST(PrintListboxTest, PageTopAndRowGeometry)
{
    PrintListbox lb;
    Fill(lb, 2);
    SmallMargins(lb);
    lb.DisplayPageNumbers = true;
    RecordingPrintSurface g;
    const PrinterSetup setup = SmallSheet();
    lb.Print(&g, &setup, true);

    // "Page 1 of 1" is 11 characters of 5 units: right-aligned 5 units inside the margin.
    const QList<Call> texts = g.Ops(0, QStringLiteral("DrawString"));
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].text, QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(texts[0].x, 6 + 600 - 60);
    EXPECT_EQ(texts[0].y, 12);
    // Heading row at y 24, rows at 43 and 62, all 600 wide from x 6; baselines at the middle
    // of the row plus half the ascent (8 / 2).
    const QList<Call> fills = g.Ops(0, QStringLiteral("FillRect"));
    ASSERT_EQ(fills.size(), 3);
    const int tops[] = {24, 43, 62};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fills[i].x, 6);
        EXPECT_EQ(fills[i].y, tops[i]);
        EXPECT_EQ(fills[i].w, 600);
        EXPECT_EQ(fills[i].h, 19);
        EXPECT_EQ(texts[i + 1].y, tops[i] + 13); // whole part of 9.5 + 4
    }
    EXPECT_EQ(texts[1].text, QStringLiteral("H0"));
    EXPECT_EQ(texts[1].x, 6 + (600 - 10) / 2); // headings centred
    EXPECT_EQ(texts[2].x, 6 + 4);              // left-aligned cells: 2 × cell padding
    EXPECT_EQ(lb.vPosition, 81);
}

TEST(PrintListboxTest, ColumnWidthsFromExpressions)
{
    struct Case {
        QStringList expressions;
        QVector<qint64> widths;
    };
    const QList<Case> cases = {
        {{"*", "2*", "150"}, {150, 300, 150}},
        {{"*", "*", "50%"}, {150, 150, 300}},
        {{"*2", " 1.5 *", ""}, {267, 200, 133}},
        {{"0", "abc", "*"}, {0, 0, 600}},
        {{"abc*", "*"}, {0, 600}},
        {{"-1*", "*"}, {0, 600}},
        {{"400", "300", "*"}, {400, 300, -100}},
        {{"abc*", "100"}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expressions.join(QLatin1Char('|')).toStdString());
        PrintListbox lb;
        Fill(lb, 1, c.expressions);
        // The listbox trims what it stores; the blanks of " 1.5 *" must not matter.
        for (int i = 0; i < c.expressions.size(); ++i)
            lb.SetColumnWidthExpression(i, c.expressions[i]);
        SmallMargins(lb);
        RecordingPrintSurface g;
        const PrinterSetup setup = SmallSheet();
        lb.Print(&g, &setup, true);
        EXPECT_EQ(lb.ColWidths, c.widths);

        // The heading row shows exactly the printed columns, side by side from x 6.
        QList<int> shown;
        int x = 6;
        for (const Call& f : g.Ops(0, QStringLiteral("FillRect"))) {
            if (f.y != 0)
                continue;
            EXPECT_EQ(f.x, x);
            x += f.w;
            shown << f.w;
        }
        QList<int> expected;
        for (qint64 w : c.widths)
            if (w > 0)
                expected << int(w);
        EXPECT_EQ(shown, expected);
    }
}

TEST(PrintListboxTest, TableWidthAndAlignment)
{
    struct Case {
        QString tableWidth;
        int alignment;
        qint64 width;
        qint64 start;
    };
    const QList<Case> cases = {
        {"", 3, 600, 6},                              // centred, as wide as the page: offset 0
        {"", 1, 600, 7},                              // left: offset 1, not 0
        {"0", 0, 600, 7},       {"50%", 3, 300, 156}, // 150 + 6
        {"150%", 3, 900, -144},                       // a percentage is not capped
        {"1000", 3, 600, 6},                          // points are capped at the page width
        {"300", 2, 300, 306},                         // right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableWidth.toStdString() + " " + std::to_string(c.alignment));
        PrintListbox lb;
        Fill(lb, 1);
        SmallMargins(lb);
        lb.TableWidthStr = c.tableWidth;
        lb.TableAlignment = c.alignment;
        RecordingPrintSurface g;
        const PrinterSetup setup = SmallSheet();
        lb.Print(&g, &setup, true);
        EXPECT_EQ(lb.ColWidths, QVector<qint64>{c.width});
        EXPECT_EQ(lb.xTableStartPosition, c.start);
        EXPECT_EQ(g.Ops(0, QStringLiteral("FillRect")).value(0).x, c.start);
    }
}

// Pages before the range are drawn and erased, the range is printed, nothing after it.
TEST(PrintListboxTest, PageRange)
{
    PrintListbox lb;
    Fill(lb, 7);
    SmallMargins(lb);
    lb.DisplayPageNumbers = true;
    RecordingPrintSurface g;
    g.firstPage = 2;
    g.lastPage = 2;
    const PrinterSetup setup = SmallSheet();
    lb.Print(&g, &setup, true);

    ASSERT_EQ(g.sheets.size(), 1);
    EXPECT_EQ(RowTexts(g, 0), (QStringList{"row 3", "row 4", "row 5"}));
    EXPECT_EQ(PageLines(g), QStringList{"Page 2 of 3"});
    QStringList ops;
    QStringList drawn;
    for (const Call& c : g.calls) {
        if (c.op != QLatin1String("DrawString") && c.op != QLatin1String("FillRect") &&
            c.op != QLatin1String("DrawRect") && c.op != QLatin1String("DrawBlock"))
            ops << c.op;
        drawn << c.text;
    }
    EXPECT_EQ(ops, QStringList{"ClearRect"});
    EXPECT_TRUE(drawn.contains("row 0"));
    EXPECT_FALSE(drawn.contains("row 6"));
    const Call clear = g.calls[int(g.calls.size()) - 1 - int(g.sheets[0].size())];
    EXPECT_EQ(clear.op, QStringLiteral("ClearRect"));
    EXPECT_EQ(QRect(clear.x, clear.y, clear.w, clear.h), QRect(0, 0, g.width, g.height));

    // A range that starts after the last page leaves nothing of the report on the sheet.
    PrintListbox shortReport;
    Fill(shortReport, 2);
    SmallMargins(shortReport);
    RecordingPrintSurface late;
    late.firstPage = 3;
    late.lastPage = 4;
    shortReport.Print(&late, &setup, true);
    ASSERT_EQ(late.sheets.size(), 1);
    EXPECT_TRUE(late.sheets[0].isEmpty());
}

// Header line, title, date line and page line; a second report continues on the sheet below
// the first, one header margin lower, without the header line.
TEST(PrintListboxTest, HeaderTitleDateAndContinuedReport)
{
    HTMLField header;
    StyledText::Run run;
    run.text = QStringLiteral("Team Header");
    run.size = 12;
    run.color = QColor(255, 0, 0);
    run.font = QStringLiteral("Courier");
    StyledText styled;
    styled.runs = {run};
    header.SetStyledText(styled);

    PrintListbox lb;
    Fill(lb, 2);
    lb.SetMargins(0.5, 0, 6 / 72.0, 6 / 72.0);
    lb.SetHeaderAndFooter(QStringLiteral("Batting"), true, true, header.document(), nullptr);
    RecordingPrintSurface g;
    const PrinterSetup setup = SmallSheet(792);
    lb.Print(&g, &setup, true);

    const QString date = QStringLiteral("(as of ") +
                         QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                         QStringLiteral(")");
    const QList<Call> texts = g.Ops(0, QStringLiteral("DrawString"));
    ASSERT_GE(texts.size(), 4);
    // Header: 11 characters at 12 (6 units each), centred, baseline at its text height 14.4.
    EXPECT_EQ(texts[0].text, QStringLiteral("Team Header"));
    EXPECT_EQ(texts[0].x, 6 + (600 - 66) / 2);
    EXPECT_EQ(texts[0].y, 14);
    EXPECT_EQ(texts[0].size, 12);
    EXPECT_EQ(texts[0].font, QStringLiteral("Courier"));
    EXPECT_EQ(texts[0].color, QColor(255, 0, 0));
    // The body starts at the header margin (36): title baseline 36 + 13.2, date line 13.2
    // lower; the page line shares the date line's baseline.
    EXPECT_EQ(texts[1].text, QStringLiteral("Batting"));
    EXPECT_EQ(texts[1].x, 6 + 282);
    EXPECT_EQ(texts[1].y, 49);
    EXPECT_EQ(texts[1].size, 10);
    EXPECT_EQ(texts[1].font, QStringLiteral("Arial"));
    EXPECT_EQ(texts[1].color, QColor(0, 0, 0));
    EXPECT_EQ(texts[2].text, date);
    EXPECT_EQ(texts[2].y, 62);
    EXPECT_EQ(texts[3].text, QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(texts[3].y, 62);
    EXPECT_EQ(g.Ops(0, QStringLiteral("FillRect")).value(0).y, 74); // heading row
    EXPECT_EQ(lb.vPosition, 74 + 3 * 19);

    // The next report of the job: no header line, its own title and page 1.
    lb.SetHeaderAndFooter(QStringLiteral("Pitching"), false, true, header.document(), nullptr);
    lb.Print(&g, &setup, false);
    ASSERT_EQ(g.sheets.size(), 1);
    const QStringList all = g.Texts(0);
    EXPECT_EQ(all.count(QStringLiteral("Team Header")), 1);
    EXPECT_EQ(all.count(date), 1);
    EXPECT_EQ(all.count(QStringLiteral("Page 1 of 1")), 2);
    const QList<Call> after = g.Ops(0, QStringLiteral("DrawString"));
    const int i = int(all.indexOf(QStringLiteral("Pitching")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(after[i].y, 131 + 36 + 13); // last row bottom + header margin + 1.1 × 12

    // A header of several paragraphs prints one centred line per paragraph.
    StyledText lines;
    run.text = QStringLiteral("Hawks\nSpring 2026");
    lines.runs = {run};
    header.SetStyledText(lines);
    PrintListbox twoLines;
    Fill(twoLines, 1);
    twoLines.SetMargins(0.5, 0, 6 / 72.0, 6 / 72.0);
    twoLines.SetHeaderAndFooter(QStringLiteral("Batting"), false, false, header.document(),
                                nullptr);
    RecordingPrintSurface g3;
    twoLines.Print(&g3, &setup, true);
    const QList<Call> headerLines = g3.Ops(0, QStringLiteral("DrawString"));
    ASSERT_GE(headerLines.size(), 3);
    EXPECT_EQ(headerLines[0].text, QStringLiteral("Hawks"));
    EXPECT_EQ(headerLines[0].x, 6 + (600 - 30) / 2);
    EXPECT_EQ(headerLines[0].y, 14);
    EXPECT_EQ(headerLines[1].text, QStringLiteral("Spring 2026"));
    EXPECT_EQ(headerLines[1].x, 6 + (600 - 66) / 2);
    EXPECT_EQ(headerLines[1].y, 28);
    EXPECT_EQ(headerLines[2].text, QStringLiteral("Batting"));
    EXPECT_EQ(headerLines[2].y, 49); // the body still starts at the header margin

    // A title that is empty prints neither title nor date line.
    PrintListbox untitled;
    Fill(untitled, 1);
    untitled.SetHeaderAndFooter(QString(), true, false, nullptr, nullptr);
    RecordingPrintSurface g2;
    untitled.Print(&g2, &setup, true);
    EXPECT_EQ(g2.Texts(0), (QStringList{"H0", "row 0"}));
}

// The footer prints at the size of its first character times the scale, at the footer
// margin, and the footer field keeps its own sizes.
TEST(PrintListboxTest, FooterPrintsAtOneSize)
{
    HTMLField footer;
    StyledText styled;
    StyledText::Run first;
    first.text = QStringLiteral("F");
    first.size = 9;
    first.font = QStringLiteral("Courier");
    StyledText::Run rest;
    rest.text = QStringLiteral("ooter");
    rest.size = 14;
    rest.italic = true;
    rest.color = QColor(0, 0, 255);
    styled.runs = {first, rest};
    footer.SetStyledText(styled);
    const StyledText before = footer.GetStyledText();

    PrintListbox lb;
    Fill(lb, 2);
    lb.SetMargins(0.5, 0.5, 0.5, 0.5);
    lb.SetHeaderAndFooter(QString(), false, false, nullptr, footer.document());
    PrinterSetup setup;
    setup.HorizontalResolution = 144; // scale 2
    setup.PageWidth = setup.Width = 1224;
    setup.Height = 1584;
    RecordingPrintSurface g;
    g.width = 1224;
    g.height = 1584;
    lb.Print(&g, &setup, true);

    const QList<Call> blocks = g.Ops(0, QStringLiteral("DrawBlock"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text, QStringLiteral("Footer"));
    EXPECT_EQ(blocks[0].x, 72);         // the table's left edge: the 36-point margin
    EXPECT_EQ(blocks[0].y, 1584 - 72);  // the footer margin above the bottom
    EXPECT_EQ(blocks[0].w, 1224 - 144); // the page width between the margins
    EXPECT_EQ(blocks[0].h, 1584);
    EXPECT_EQ(blocks[0].blockSizes, QList<int>(6, 18));

    // The footer margin (72) is taken off the room for rows: (1584 - (0 + 2 × 24 + 38) - 72)
    // / 38 rows of 2 × (15 + 2 × 2).
    EXPECT_EQ(lb.RowsPerPage, (1584 - 86 - 72) / 38);

    // Fonts stay per character; the text area is as it was.
    EXPECT_EQ(blocks[0].blockFamilies.value(0), QStringLiteral("Courier"));
    EXPECT_EQ(footer.GetStyledText(), before);
    EXPECT_EQ(before.runs.size(), 2);
}

// Cut texts, alignments, italics, row colours and borders of cells.
TEST(PrintListboxTest, CellsAndHeadings)
{
    PrintListbox lb;
    lb.SetColumnCount(3);
    lb.SetHeading(-1, QStringLiteral("Name\tAB\tNote"));
    lb.SetColumnWidths(QStringLiteral("100,100,*"));
    lb.SetColumnAlignment(1, Listbox::AlignRight);
    lb.SetColumnAlignment(2, Listbox::AlignCenter);
    lb.AddRow(QStringList{QStringLiteral("abcdefghijklmnopqrs"), QStringLiteral("12"),
                          QStringLiteral("x")});
    lb.AddRow(QStringList{QStringLiteral("abcdefghijklmnopqrst"), QStringLiteral("4"), QString()});
    lb.SetCellItalic(0, 0, true);
    SmallMargins(lb);
    lb.EvenRowColor = QStringLiteral("#EBEBEB");
    lb.OddRowColor = QStringLiteral("#FFFFFF");
    lb.BorderColor = QStringLiteral("none");
    RecordingPrintSurface g;
    const PrinterSetup setup = SmallSheet(792);
    lb.Print(&g, &setup, true);

    EXPECT_EQ(g.Ops(0, QStringLiteral("DrawRect")).size(), 0);
    const QList<Call> texts = g.Ops(0, QStringLiteral("DrawString"));
    ASSERT_EQ(texts.size(), 9);
    // Headings are centred whatever the alignment, white on black.
    EXPECT_EQ(texts[1].text, QStringLiteral("AB"));
    EXPECT_EQ(texts[1].x, 106 + 45);
    EXPECT_EQ(texts[1].color, QColor(255, 255, 255));
    // 19 characters (95 units) fit a 100 column; 20 do not: they lose 4 and end in "...".
    EXPECT_EQ(texts[3].text, QStringLiteral("abcdefghijklmnopqrs"));
    EXPECT_TRUE(texts[3].italic);
    EXPECT_EQ(texts[3].color, QColor(0, 0, 0));
    EXPECT_EQ(texts[4].text, QStringLiteral("12"));
    EXPECT_FALSE(texts[4].italic);
    EXPECT_EQ(texts[4].x, 106 + 100 - (4 + 10)); // right-aligned inside the padding
    EXPECT_EQ(texts[5].x, 206 + (400 - 5) / 2);  // centred
    EXPECT_EQ(texts[6].text, QStringLiteral("abcdefghijklmnop..."));
    EXPECT_FALSE(texts[6].italic);

    const QList<Call> fills = g.Ops(0, QStringLiteral("FillRect"));
    ASSERT_EQ(fills.size(), 9);
    EXPECT_EQ(fills[0].color, QColor(0, 0, 0));
    EXPECT_EQ(fills[3].color, QColor(255, 255, 255)); // row 0: the odd-row colour
    EXPECT_EQ(fills[6].color, QColor(0xEB, 0xEB, 0xEB));

    // A single row colour set falls back to the background colour for every row; borders
    // default to #E1E1E1 at the line width times the scale.
    lb.OddRowColor.clear();
    lb.BkgdColor = QStringLiteral("#102030");
    lb.BorderColor.clear();
    RecordingPrintSurface g2;
    lb.Print(&g2, &setup, true);
    const QList<Call> fills2 = g2.Ops(0, QStringLiteral("FillRect"));
    EXPECT_EQ(fills2[3].color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(fills2[6].color, QColor(0x10, 0x20, 0x30));
    const QList<Call> borders = g2.Ops(0, QStringLiteral("DrawRect"));
    ASSERT_EQ(borders.size(), 9);
    EXPECT_EQ(borders[0].color, QColor(0xE1, 0xE1, 0xE1));
    EXPECT_DOUBLE_EQ(borders[0].penWidth, 0.5);

    // A column too narrow for any character shows "...".
    lb.SetColumnWidths(QStringLiteral("6,*"));
    RecordingPrintSurface g3;
    lb.Print(&g3, &setup, true);
    EXPECT_EQ(g3.Texts(0).value(0), QStringLiteral("..."));
}

TEST(PrintListboxTest, ColorFromHex)
{
    struct Case {
        QString text;
        QString fallback;
        QColor color;
    };
    const QList<Case> cases = {
        {"", "#000000", QColor(0, 0, 0)},          {"red", "#E1E1E1", QColor(0xE1, 0xE1, 0xE1)},
        {"#FFF", "#000000", QColor(255, 15, 255)}, {"#12abEF", "#000000", QColor(0x12, 0xAB, 0xEF)},
        {"#zz0000", "#FFFFFF", QColor(0, 0, 0)},
    };
    PrintListbox lb;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QColor color = lb.ColorFromHex(c.text, c.fallback);
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(color.alpha(), 255);
    }
}

// No row fits: the page top is drawn, the message shown, and nothing more.
TEST(PrintListboxTest, NoRoomForRowsStopsWithMessage)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    PrintListbox lb;
    Fill(lb, 5);
    lb.SetMargins(0, 1, 6 / 72.0, 6 / 72.0); // a 72-point footer margin on a 100-high sheet
    RecordingPrintSurface g;
    const PrinterSetup setup = SmallSheet();
    lb.Print(&g, &setup, true);
    EXPECT_LT(lb.RowsPerPage, 1);
    EXPECT_EQ(ui.messages(), QStringList{PrintListbox::kNoRoomMessage});
    EXPECT_EQ(g.sheets.size(), 1);
    EXPECT_TRUE(RowTexts(g, 0).isEmpty());
    EXPECT_TRUE(g.Texts(0).contains(QStringLiteral("H0")));
}

TEST(PrintListboxTest, MissingSurfaceOrSetupPrintsNothing)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    PrintListbox lb;
    Fill(lb, 3);
    RecordingPrintSurface g;
    const PrinterSetup setup = SmallSheet();
    lb.Print(nullptr, &setup, true);
    lb.Print(&g, nullptr, true);
    EXPECT_TRUE(g.calls.isEmpty());
    EXPECT_TRUE(ui.requests.isEmpty());
}

// At 300 units per inch, half-inch margins are 36 points and 150 units, for every report.
TEST(PrintListboxTest, ScaleFactorAndMarginsAt300)
{
    PrintListbox lb;
    Fill(lb, 1);
    lb.SetMargins(0.5, 0.5, 0.5, 0.5);
    PrinterSetup setup;
    setup.HorizontalResolution = 300;
    setup.PageWidth = 2550;
    setup.Width = 2400;
    setup.Height = 3300;
    setup.PageLeft = -75;
    RecordingPrintSurface g;
    g.width = 2400;
    g.height = 3300;
    for (bool restart : {true, false}) {
        lb.Print(&g, &setup, restart);
        EXPECT_DOUBLE_EQ(lb.PrintScaleFactor, 300 / 72.0);
        EXPECT_DOUBLE_EQ(lb.LeftMargin, 36);
        EXPECT_EQ(lb.PrintPageWidth, 2550 - 300);
        EXPECT_EQ(lb.xTableStartPosition, 150 - 75);
        EXPECT_EQ(lb.ColWidths, QVector<qint64>{2250});
        EXPECT_EQ(lb.PrintCellPad, 8);
    }
    EXPECT_DOUBLE_EQ(g.Ops(0, QStringLiteral("DrawString")).value(0).size, 10 * (300 / 72.0));
}

QString RunTool(const QString& program, const QStringList& args, const QString& package)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: install " << package.toStdString();
        return QString();
    }
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One real print job into a PDF file, read back as text.
TEST(PrintListboxTest, PrintsIntoPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    ui.buttons.push_back(kButtonAction);
    ASSERT_TRUE(UIServices::Get().ShowPrintDialog(printer, nullptr));

    HTMLField header;
    header.setPlainText(QStringLiteral("Tigers Baseball"));
    HTMLField footer;
    footer.setHtml(QStringLiteral("<b>Printed</b> by the coach"));

    PrintListbox lb;
    lb.SetColumnCount(3);
    lb.SetHeading(-1, QStringLiteral("Name\tAB\tAVG"));
    lb.SetColumnWidths(QStringLiteral("2*,*,*"));
    lb.SetColumnAlignment(1, Listbox::AlignRight);
    lb.SetColumnAlignment(2, Listbox::AlignRight);
    const int rows = 50;
    for (int r = 0; r < rows; ++r)
        lb.AddRow(QStringList{QStringLiteral("Player%1").arg(r, 2, 10, QLatin1Char('0')),
                              QString::number(10 + r), QStringLiteral(".%1").arg(300 + r)});
    lb.EvenRowColor = QStringLiteral("#EBEBEB");
    lb.OddRowColor = QStringLiteral("#FFFFFF");
    lb.SetMargins(0.5, 0.5, 0.5, 0.5);
    lb.SetHeaderAndFooter(QStringLiteral("Season Batting"), true, true, header.document(),
                          footer.document());
    {
        QtPrintSurface surface(printer);
        ASSERT_TRUE(surface.IsActive());
        const PrinterSetup setup = QtPrintSurface::SetupOf(printer);
        EXPECT_EQ(setup.HorizontalResolution, 1200);
        lb.Print(&surface, &setup, true);
    }
    ASSERT_GE(lb.RowsPerPage, rows / 2);
    ASSERT_LT(lb.RowsPerPage, rows);

    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                QStringLiteral("poppler-utils"));
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (const QString& needle :
         {QStringLiteral("Tigers Baseball"), QStringLiteral("Season Batting"),
          QStringLiteral("(as of ") + date + QStringLiteral(")"), QStringLiteral("Name"),
          QStringLiteral("AVG"), QStringLiteral("Player00"), QStringLiteral(".300"),
          QStringLiteral("Page 1 of 2"), QStringLiteral("Printed by the coach")})
        EXPECT_TRUE(pages[0].contains(needle)) << needle.toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2 of 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Player%1").arg(rows - 1)));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Tigers Baseball"))) << "every sheet's header";
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Player%1").arg(rows - 1)));

    if (qEnvironmentVariableIsSet("QRV_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QRV_KEEP_PDF"));
}

TEST(PrintColumnFit, ColumnsThatNeedMoreTakeTheFreeRoomThenTheSpare)
{
    using V = QVector<qint64>;
    const struct {
        V widths, needs;
        qint64 total;
        V fitted;
    } cases[] = {
        {{100, 100, 0}, {50, 50, 900}, 200, {100, 100, 0}}, // all hold: as laid out
        {{50, 50}, {80, 40}, 200, {80, 50}},                // the room the table leaves free
        // 50 missing from 80 spare: 31.25 and 18.75, the unit rounding leaves from the first.
        {{150 - 50, 100, 100}, {150, 50, 70}, 300, {150, 68, 82}},
        {{0, 100}, {500, 50}, 100, {0, 100}}, // a column that is not printed stays out
        {{100, 100}, {150, 60}, 200, {}},     // more needed than the table holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintColumnFit::Fit(c.widths, c.needs, c.total), c.fitted)
            << c.widths.value(0) << " " << c.needs.value(0);
}

// Every text the screen shows whole is printed whole: narrow share columns take the room they
// need from a wide one, and when the table cannot hold them at the print size, its text
// shrinks; the title keeps its size. Texts the screen cuts may still be cut on paper.
TEST(PrintListboxTest, TextsShownWholeOnScreenArePrintedWhole)
{
    PrintListbox lb;
    lb.setFrameShape(QFrame::NoFrame);
    lb.resize(800, 200);
    lb.SetColumnCount(8);
    QStringList widths{QStringLiteral("6*")};
    for (int c = 1; c < 8; ++c)
        widths << QStringLiteral("*");
    lb.SetHeading(-1, QStringLiteral("Name\tA\tB\tC\tD\tE\tF\tG"));
    lb.SetColumnWidths(widths.join(QLatin1Char(',')));
    lb.AddRow(QStringList{QStringLiteral("A name far too long for its column on the screen, cut "
                                         "there and cut on paper as well, whatever room there is "
                                         "left for it"),
                          "12345678", "12345678", "12345678", "12345678", "12345678", "12345678",
                          "12345678"});
    lb.show();
    QApplication::processEvents();
    const QFontMetricsF screen(lb.font(), &lb);
    ASSERT_LT(screen.horizontalAdvance(QStringLiteral("12345678")), lb.ColumnActualWidth(1) - 6);
    SmallMargins(lb);
    lb.SetHeaderAndFooter(QStringLiteral("Title"), false, false, nullptr, nullptr);
    const PrinterSetup setup = SmallSheet(792);

    // Size 10 (5 units a character): a share is 600 / 13 = 46, the numbers need 40 + 9. The
    // print size is the listbox's own, the screen's font is noted before it changes.
    lb.ScreenFont = lb.font();
    for (double size : {10.0, 20.0}) {
        lb.SetTextSize(size);
        RecordingPrintSurface g;
        lb.Print(&g, &setup, true);
        int numbers = 0;
        double tableSize = 0;
        for (const Call& c : g.Ops(0, QStringLiteral("DrawString"))) {
            if (c.text == QLatin1String("Title"))
                EXPECT_EQ(c.size, size);
            if (c.text.startsWith(QLatin1String("1234"))) {
                EXPECT_EQ(c.text, QStringLiteral("12345678")) << size;
                ++numbers;
                tableSize = c.size;
            }
            if (c.text.startsWith(QLatin1String("A name")))
                EXPECT_TRUE(c.text.endsWith(QLatin1String("..."))) << c.text.toStdString();
        }
        EXPECT_EQ(numbers, 7);
        qint64 total = 0;
        for (qint64 w : lb.ColWidths)
            total += w;
        EXPECT_LE(total, 600);
        // At 20 the seven numbers (80 + 9 each) need more than the table: the table shrinks.
        if (size == 10.0)
            EXPECT_EQ(tableSize, 10.0);
        else
            EXPECT_LT(tableSize, 20.0);
    }
}

TEST(PrintListboxTest, ATitleLongerThanThePageIsWrappedBetweenTheMargins)
{
    PrintListbox lb;
    Fill(lb, 1);
    SmallMargins(lb);
    const PrinterSetup setup = SmallSheet(792);
    // At size 10 a character is 5 units: the page holds 120 of them.
    const QString words = QStringLiteral("Season Statistics of the Varsity Team ").repeated(8);
    const QString word = QStringLiteral("X").repeated(300);
    for (const QString& title : {words.trimmed(), word}) {
        lb.SetHeaderAndFooter(title, true, false, nullptr, nullptr);
        RecordingPrintSurface g;
        lb.Print(&g, &setup, true);
        // The title's lines come first, then the date line.
        QStringList lines;
        int lastBaseline = -1;
        for (const Call& c : g.Ops(0, QStringLiteral("DrawString"))) {
            if (c.text.startsWith(QLatin1String("(as of"))) {
                EXPECT_GT(c.y, lastBaseline);
                break;
            }
            lines << c.text;
            EXPECT_GE(c.x, 6);
            EXPECT_LE(c.x + c.text.size() * 5, 606) << c.text.toStdString();
            EXPECT_GT(c.y, lastBaseline);
            lastBaseline = c.y;
        }
        EXPECT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(title == word ? QString() : QStringLiteral(" ")), title);
    }
}

} // namespace
