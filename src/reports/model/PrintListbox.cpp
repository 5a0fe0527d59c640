#include "reports/model/PrintListbox.h"

#include "db/Globals.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterSetup.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"
#include "platform/WidthExpression.h"
#include "reports/model/PrintColumnFit.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

const QString PrintListbox::kNoRoomMessage = QStringLiteral(
    "The Header and/or Footer is too large to print any content from the report. You will "
    "need to change this or the Page Setup setting in order to print correctly.");

namespace {

// The whole part of a length, fraction dropped toward zero.
qint64 Whole(double v)
{
    return qint64(std::trunc(v));
}

// The style of a text area's first character: what the header line and the footer take.
struct FirstStyle {
    QString family;
    double size = 0;
    QColor color = Qt::black;
};

QFont CharFont(const QTextDocument& doc, const QTextCharFormat& format)
{
    return format.font().resolve(doc.defaultFont());
}

double FontSize(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

FirstStyle FirstCharacterStyle(const QTextDocument& doc)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(std::min(1, doc.characterCount() - 1));
    const QTextCharFormat format = cursor.charFormat();
    const QFont font = CharFont(doc, format);
    FirstStyle style;
    style.family = font.family();
    style.size = FontSize(font);
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        style.color = format.foreground().color();
    return style;
}

bool IsNone(const QString& color)
{
    return Globals::SameText(color, QStringLiteral("NONE"));
}

} // namespace

PrintListbox::PrintListbox(QWidget* parent) : Listbox(parent)
{
    SetTextFont(QStringLiteral("Arial"));
    SetTextSize(10);
    SetHasHeading(true);
    SetDefaultRowHeight(15);
}

PrintListbox::~PrintListbox() = default;

void PrintListbox::Print(PrintSurface* g, const PrinterSetup* setup, bool restart)
{
    if (!g || !setup)
        return;
    if (restart)
        vPosition = 0;
    else
        vPosition = Whole(double(vPosition) + HdrMargin * PrintScaleFactor);
    // Further copies are made by the print job itself, each on sheets of its own.
    PrintOneCopy(*g, *setup);
}

QColor PrintListbox::ColorFromHex(const QString& color, const QString& defaultColor) const
{
    const QString text = color.contains(QLatin1Char('#')) ? color : defaultColor;
    const QString rest = text.mid(1);
    // A pair that is no hexadecimal number reads as 0.
    const auto channel = [](const QString& digits) {
        bool ok = false;
        const int v = digits.toInt(&ok, 16);
        return ok ? std::clamp(v, 0, 255) : 0;
    };
    return QColor(channel(rest.left(2)), channel(rest.mid(2, 2)), channel(rest.right(2)));
}

void PrintListbox::SetMargins(double header, double footer, double left, double right)
{
    HdrMargin = std::round(header * 72);
    FtrMargin = std::round(footer * 72);
    LeftMargin = std::round(left * 72);
    RightMargin = std::round(right * 72);
}

void PrintListbox::SetHeaderAndFooter(const QString& title, bool displayDate,
                                      bool displayPageNumbers, const QTextDocument* header,
                                      const QTextDocument* footer)
{
    ReportTitle = title;
    DisplayDateOnReport = displayDate;
    DisplayPageNumbers = displayPageNumbers;
    Header = header;
    Footer = footer;
}

void PrintListbox::PrintOneCopy(PrintSurface& g, const PrinterSetup& setup)
{
    BeginPrinting(g, setup);
    CurrentPageNumber = 1;
    const qint64 first = g.FirstPage();
    const qint64 last = g.LastPage();
    for (;;) {
        const bool more = PrintOnePage(g, setup);
        const bool beforeRange = CurrentPageNumber < first;
        if (!more) {
            // A report that ends before the chosen range has nothing to show from it.
            if (beforeRange)
                g.ClearRect(0, 0, g.Width(), g.Height());
            break;
        }
        if (first <= CurrentPageNumber && CurrentPageNumber < last)
            g.NextPage();
        else if (CurrentPageNumber == last)
            break;
        else
            g.ClearRect(0, 0, g.Width(), g.Height());
        CurrentRow += RowsPerPage;
        ++CurrentPageNumber;
        vPosition = 0;
    }
    EndPrinting();
}

void PrintListbox::BeginPrinting(PrintSurface& g, const PrinterSetup& setup)
{
    ColWidths.clear();
    PrintScaleFactor = setup.HorizontalResolution / 72.0;
    g.SetTextFont(TextFont());
    g.SetTextSize(TextSize() * PrintScaleFactor);
    g.SetPenWidth(LineWidth * PrintScaleFactor);
    CurrentRow = 0;
    PrintCellPad = Whole(double(CellPadding) * PrintScaleFactor);

    const double left = LeftMargin * PrintScaleFactor;
    const double right = RightMargin * PrintScaleFactor;
    PrintPageWidth = Whole(setup.PageWidth - (left + right));
    if (setup.Width < PrintPageWidth)
        PrintPageWidth = setup.Width;

    const float number = float(SqlText::LeadingNumber(TableWidthStr));
    qint64 tableWidth;
    if (number == 0)
        tableWidth = PrintPageWidth;
    else if (TableWidthStr.contains(QLatin1Char('%')))
        tableWidth = Whole(double(PrintPageWidth) * (double(number) / 100.0));
    else
        tableWidth = std::min(Whole(double(number) * PrintScaleFactor), PrintPageWidth);

    SetColumnWidths(tableWidth);
    fitColumnsToTexts(g, tableWidth);
    const qint64 offset = SetTableAlignment(TableAlignment, PrintPageWidth, tableWidth);
    xTableStartPosition = Whole(double(offset) + left - (setup.PageWidth - setup.Width) / 2.0);
}

bool PrintListbox::PrintOnePage(PrintSurface& g, const PrinterSetup& setup)
{
    PrintHeader(g, setup);
    if (RowsPerPage < 1) {
        UIServices::Get().MsgBox(kNoRoomMessage);
        return false;
    }
    const qint64 end = std::min<qint64>(CurrentRow + RowsPerPage, ListCount());
    for (qint64 r = CurrentRow; r < end; ++r)
        PrintRow(g, int(r));
    // A report that fills its last page exactly ends there, with no empty page after it.
    return end < ListCount();
}

void PrintListbox::EndPrinting() {}

void PrintListbox::SetColumnWidths(qint64 tableWidth)
{
    ColWidths.clear();
    const int n = ColumnCount();
    QVector<WidthExpression> terms(n);
    double fixedTotal = 0;
    double shareTotal = 0;
    for (int c = 0; c < n; ++c) {
        terms[c] = WidthExpression::Parse(ColumnWidthExpression(c));
        qint64 width = -1;
        switch (terms[c].GetKind()) {
        case WidthExpression::Kind::Share:
            shareTotal += terms[c].Value();
            break;
        case WidthExpression::Kind::Percent:
            width = std::llround(terms[c].FixedWidth(double(tableWidth)));
            break;
        case WidthExpression::Kind::Points:
            width = Whole(terms[c].FixedWidth(double(tableWidth), PrintScaleFactor));
            break;
        }
        if (width != -1)
            fixedTotal += double(width);
        ColWidths.append(width);
    }
    // The shares divide what the fixed columns leave, also when that is less than nothing;
    // weights that add up to nothing leave their columns out rather than divide by zero.
    const double perShare = shareTotal > 0 ? (double(tableWidth) - fixedTotal) / shareTotal : 0;
    for (int c = 0; c < n; ++c)
        if (ColWidths[c] == -1)
            ColWidths[c] = std::llround(terms[c].Width(double(tableWidth), perShare));
}

qint64 PrintListbox::SetTableAlignment(qint64 alignment, qint64 pageWidth, qint64 tableWidth)
{
    switch (alignment) {
    case 3:
        return Whole(double(pageWidth) / 2.0 - double(tableWidth) / 2.0);
    case 2:
        return pageWidth - tableWidth;
    default:
        return 1;
    }
}

void PrintListbox::PrintHeader(PrintSurface& g, const PrinterSetup& setup)
{
    qint64 y = vPosition;
    const qint64 x = Whole(setup.PageLeft + LeftMargin * PrintScaleFactor);
    // The page top is drawn at the body's size; the table may have a smaller one of its own.
    g.SetTextSize(TextSize() * PrintScaleFactor);

    if (Header && vPosition == 0 && !Header->toPlainText().isEmpty()) {
        const QTextDocument& doc = *Header;
        const FirstStyle style = FirstCharacterStyle(doc);
        g.SetTextFont(style.family);
        g.SetTextSize(double(Whole(style.size)) * PrintScaleFactor);
        g.SetForeColor(style.color);
        // One centred line per paragraph of the header, one text height apart.
        QString text = Header->toPlainText();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        const QStringList lines = text.split(QLatin1Char('\n'));
        double baseline = double(y);
        for (const QString& line : lines) {
            baseline += g.TextHeight();
            if (line.isEmpty())
                continue;
            const qint64 w = Whole(g.StringWidth(line));
            g.DrawString(line, int(x + Whole(double(PrintPageWidth - w) / 2.0)),
                         int(Whole(baseline)));
        }
        g.SetTextSize(TextSize() * PrintScaleFactor);
        g.SetTextFont(TextFont());
        // The body starts at the header margin, or below the header when it is taller.
        y = std::max(Whole(HdrMargin * PrintScaleFactor),
                     Whole(baseline + g.TextHeight() - g.TextAscent()));
        g.SetForeColor(Qt::black);
    }

    PrintReportTitle(g, x, y);

    const qint64 h = RowHeight() + 2 * PrintCellPad;
    const qint64 firstRowTop = Whole(double(y) + 2 * g.TextHeight()) + h;
    RowsPerPage = GetRowsPerPage(setup, firstRowTop, h);

    // An empty report still prints one page; the total means nothing when no row fits.
    const qint64 pageTotal =
        RowsPerPage >= 1 ? std::max<qint64>(1, (ListCount() + RowsPerPage - 1) / RowsPerPage)
                         : CurrentPageNumber;

    if (DisplayPageNumbers) {
        const QString text = QStringLiteral("Page ") + Globals::Str(CurrentPageNumber) +
                             QStringLiteral(" of ") + Globals::Str(pageTotal);
        g.DrawString(text, int(x + PrintPageWidth - Whole(g.StringWidth(text) + 5)),
                     int(Whole(double(y) + g.TextHeight())));
    }
    if (!ReportTitle.isEmpty() || DisplayPageNumbers)
        y = Whole(double(y) + 2 * g.TextHeight());

    g.SetTextSize(tableTextSize_);
    qint64 cx = xTableStartPosition;
    const qint64 baseline = Whole(double(y) + double(h) / 2.0 + g.TextAscent() / 2.0);
    const bool borders = !IsNone(BorderColor);
    for (int c = 0; c < ColWidths.size(); ++c) {
        const qint64 w = ColWidths[c];
        if (w <= 0)
            continue;
        g.SetForeColor(ColorFromHex(HdrBkgdColor, QStringLiteral("#000000")));
        g.FillRect(int(cx), int(y), int(w), int(h));
        if (borders) {
            g.SetForeColor(ColorFromHex(BorderColor, QStringLiteral("#E1E1E1")));
            g.DrawRect(int(cx), int(y), int(w), int(h));
        }
        g.SetForeColor(ColorFromHex(HdrFontColor, QStringLiteral("#FFFFFF")));
        const QString heading = TruncateString(g, Heading(c), double(w));
        const qint64 t = Whole(g.StringWidth(heading));
        g.DrawString(heading, int(cx + Whole(double(w - t) / 2.0)), int(baseline));
        cx += w;
    }
    vPosition = y + h;

    PrintFooter(g, setup);
}

void PrintListbox::PrintRow(PrintSurface& g, int row)
{
    const qint64 y = vPosition;
    const qint64 h = RowHeight() + 2 * PrintCellPad;
    const qint64 baseline = Whole(double(y) + double(h) / 2.0 + g.TextAscent() / 2.0);
    qint64 x = xTableStartPosition;
    for (int c = 0; c < ColWidths.size(); ++c) {
        const qint64 w = ColWidths[c];
        if (w <= 0)
            continue;
        DoCell(g, row, c, x, y, w, h, baseline);
        x += w;
    }
    vPosition += h;
}

qint64 PrintListbox::RowHeight() const
{
    if (DefaultRowHeight() == -1)
        return Whole(1.5 * TextSize() * PrintScaleFactor);
    return Whole(DefaultRowHeight() * PrintScaleFactor);
}

void PrintListbox::PrintFooter(PrintSurface& g, const PrinterSetup& setup)
{
    if (!Footer || Footer->toPlainText().isEmpty())
        return;
    const qint64 top = Whole(setup.Height - FtrMargin * PrintScaleFactor);
    const qint64 left = xTableStartPosition;
    const QTextDocument& source = *Footer;
    const qint64 size = Whole(FirstCharacterStyle(source).size);

    // The footer is printed from a copy at one size, so the user's text area keeps its sizes.
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->setDocumentMargin(0);
    const int pixels = int(std::max<qint64>(1, std::llround(double(size) * PrintScaleFactor)));
    // Each run keeps its font, colour and style; only its size changes. A point size left in
    // a format would win over the pixel size, so it goes. The runs are collected first, since
    // changing formats rearranges the document's fragments.
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.append(
                {it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    for (Run& run : runs) {
        run.format.clearProperty(QTextFormat::FontPointSize);
        run.format.setProperty(QTextFormat::FontPixelSize, pixels);
        QTextCursor c(doc.get());
        c.setPosition(run.position);
        c.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        c.setCharFormat(run.format);
    }
    g.DrawBlock(*doc, int(left), int(top), int(PrintPageWidth), setup.Height);
}

void PrintListbox::PrintReportTitle(PrintSurface& g, qint64 x, qint64& y)
{
    if (ReportTitle.isEmpty())
        return;
    const double kept = double(Whole(g.TextSize()));
    if (ReportTitleFontSize != -1)
        g.SetTextSize(double(ReportTitleFontSize) * PrintScaleFactor);
    const auto centred = [&](const QString& text, qint64 baseline) {
        const qint64 w = Whole(g.StringWidth(text));
        g.DrawString(text, int(x + Whole(double(PrintPageWidth - w) / 2.0)), int(baseline));
    };
    // A title longer than the page is wrapped: each line is centred between the margins.
    qint64 b = Whole(double(y) + 1.1 * g.TextHeight());
    const QStringList lines = g.LinesWithin(ReportTitle, double(PrintPageWidth));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            b = Whole(double(b) + 1.1 * g.TextHeight());
        centred(lines[i], b);
    }
    g.SetTextSize(kept);
    if (DisplayDateOnReport) {
        b = Whole(double(b) + 1.1 * g.TextHeight());
        centred(QStringLiteral("(as of ") + DateText() + QStringLiteral(")"), b);
    }
    y = Whole(double(b) - g.TextHeight());
}

qint64 PrintListbox::GetRowsPerPage(const PrinterSetup& setup, qint64 firstRowTop,
                                    qint64 rowHeight) const
{
    if (rowHeight <= 0)
        return 0;
    const qint64 room =
        Whole(double(setup.Height) - double(firstRowTop) - FtrMargin * PrintScaleFactor);
    return qint64(std::floor(double(room) / double(rowHeight)));
}

void PrintListbox::fitColumnsToTexts(PrintSurface& g, qint64 tableWidth)
{
    tableTextSize_ = TextSize() * PrintScaleFactor;
    const QVector<qint64> laidOut = ColWidths;
    QVector<qint64> fitted;
    constexpr int kShrinkSteps = 6;
    for (int step = 0;; ++step) {
        const QVector<qint64> needs = textNeeds(g);
        fitted = PrintColumnFit::Fit(laidOut, needs, tableWidth);
        if (!fitted.isEmpty() || step == kShrinkSteps)
            break;
        // The texts shrink with the size, their padding does not.
        const qint64 padding = cellPadding();
        double text = 0;
        double pads = 0;
        for (int c = 0; c < needs.size(); ++c)
            if (laidOut[c] > 0 && needs[c] > 0) {
                text += double(needs[c] - padding);
                pads += double(padding);
            }
        const double room = double(tableWidth) - pads;
        if (text <= 0 || room <= 0)
            break;
        const double smaller = tableTextSize_ * std::min(0.95, room / text);
        if (smaller < PrintScaleFactor) // below one point nothing is legible
            break;
        tableTextSize_ = smaller;
        g.SetTextSize(tableTextSize_);
    }
    if (fitted.isEmpty()) {
        // Nothing fits: the table keeps its laid-out widths and its size, and cuts its texts.
        tableTextSize_ = TextSize() * PrintScaleFactor;
    } else {
        ColWidths = fitted;
    }
    g.SetTextSize(TextSize() * PrintScaleFactor);
}

QVector<qint64> PrintListbox::textNeeds(const PrintSurface& g) const
{
    const QFontMetricsF screen(ScreenFont.family().isEmpty() ? font() : ScreenFont, this);
    // The view leaves a text margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    QVector<qint64> needs(ColWidths.size(), 0);
    for (int c = 0; c < ColWidths.size(); ++c) {
        if (ColWidths[c] <= 0)
            continue;
        const double room = double(ColumnActualWidth(c) - 2 * margin);
        double widest = -1;
        const auto take = [&](const QString& text) {
            if (!text.isEmpty() && screen.horizontalAdvance(text) <= room)
                widest = std::max(widest, g.StringWidth(text));
        };
        take(Heading(c));
        for (int r = 0; r < ListCount(); ++r)
            take(Cell(r, c));
        if (widest >= 0)
            needs[c] = qint64(std::ceil(widest)) + cellPadding();
    }
    return needs;
}

qint64 PrintListbox::cellPadding() const
{
    // Kept whole by TruncateString, and clear of the borders on both sides.
    return std::max<qint64>(4 * PrintCellPad, 4) + 1;
}

QString PrintListbox::TruncateString(const PrintSurface& g, const QString& text, double width,
                                     bool firstCall)
{
    QString t = text;
    if (firstCall) {
        if (g.StringWidth(t) < width - 4)
            return t;
        t.chop(3);
    }
    const QString dots = QStringLiteral("...");
    for (;;) {
        if (t.isEmpty())
            return dots;
        if (g.StringWidth(t + dots) < width - 4)
            return t + dots;
        t.chop(1);
    }
}

void PrintListbox::DoCell(PrintSurface& g, int row, int column, qint64 x, qint64 y, qint64 w,
                          qint64 h, qint64 baseline)
{
    QColor background;
    if (EvenRowColor.isEmpty() || OddRowColor.isEmpty())
        background = ColorFromHex(BkgdColor, QStringLiteral("#FFFFFF"));
    else if (row % 2 == 0)
        background = ColorFromHex(OddRowColor, QStringLiteral("#FFFFFF"));
    else
        background = ColorFromHex(EvenRowColor, QStringLiteral("#FFFFFF"));
    g.SetForeColor(background);
    g.FillRect(int(x), int(y), int(w), int(h));

    if (!IsNone(BorderColor)) {
        g.SetForeColor(ColorFromHex(BorderColor, QStringLiteral("#E1E1E1")));
        g.DrawRect(int(x), int(y), int(w), int(h));
    }

    g.SetForeColor(ColorFromHex(FontColor, QStringLiteral("#000000")));
    const QString text = TruncateString(g, Cell(row, column), double(w));
    const qint64 t = Whole(g.StringWidth(text));
    qint64 offset;
    switch (ColumnAlignment(column)) {
    case AlignCenter:
        offset = Whole(double(w - t) / 2.0);
        break;
    case AlignRight:
        offset = w - (2 * PrintCellPad + t);
        break;
    default:
        offset = 2 * PrintCellPad;
        break;
    }
    const bool italic = CellItalic(row, column);
    if (italic)
        g.SetItalic(true);
    g.DrawString(text, int(x + offset), int(baseline));
    if (italic)
        g.SetItalic(false);
}

QString PrintListbox::DateText() const
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}
