#include "reports/model/PrintListbox.h"

#include "platform/PrintSurface.h"
#include "platform/PrinterSetup.h"

#include <QDate>
#include <QLocale>
#include <QTextEdit>
#include <cmath>

const QString PrintListbox::kNoRoomMessage = QStringLiteral(
    "The Header and/or Footer is too large to print any content from the report. You will "
    "need to change this or the Page Setup setting in order to print correctly.");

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
    (void)restart;
}

QColor PrintListbox::ColorFromHex(const QString& color, const QString& defaultColor) const
{
    (void)color;
    return QColor(defaultColor);
}

void PrintListbox::SetMargins(double header, double footer, double left, double right)
{
    HdrMargin = std::round(header * 72);
    FtrMargin = std::round(footer * 72);
    LeftMargin = std::round(left * 72);
    RightMargin = std::round(right * 72);
}

void PrintListbox::SetHeaderAndFooter(const QString& title, bool displayDate,
                                      bool displayPageNumbers, QTextEdit* header,
                                      QTextEdit* footer)
{
    ReportTitle = title;
    DisplayDateOnReport = displayDate;
    DisplayPageNumbers = displayPageNumbers;
    Header = header;
    Footer = footer;
}

void PrintListbox::PrintOneCopy(PrintSurface&, const PrinterSetup&) {}
void PrintListbox::BeginPrinting(PrintSurface&, const PrinterSetup&) {}
bool PrintListbox::PrintOnePage(PrintSurface&, const PrinterSetup&) { return false; }
void PrintListbox::EndPrinting() {}
void PrintListbox::SetColumnWidths(qint64) {}
qint64 PrintListbox::SetTableAlignment(qint64, qint64, qint64) { return 1; }
void PrintListbox::PrintHeader(PrintSurface&, const PrinterSetup&) {}
void PrintListbox::PrintRow(PrintSurface&, int) {}
qint64 PrintListbox::RowHeight() const { return 0; }
void PrintListbox::PrintFooter(PrintSurface&, const PrinterSetup&) {}
void PrintListbox::PrintReportTitle(PrintSurface&, qint64, qint64&) {}
qint64 PrintListbox::GetRowsPerPage(const PrinterSetup&, qint64, qint64) const { return 0; }
QString PrintListbox::TruncateString(const PrintSurface&, const QString& text, double, bool)
{
    return text;
}
void PrintListbox::DoCell(PrintSurface&, int, int, qint64, qint64, qint64, qint64, qint64) {}
QString PrintListbox::DateText() const
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}
