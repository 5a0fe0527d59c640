#pragma once

#include "platform/Listbox.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QVector>

class PrintSurface;
class PrinterSetup;
class QTextDocument;

// A listbox that prints its own rows as a paged table: per page an optional header line, the
// title with an optional date line, an optional page line, the column headings, as many rows
// as fit and an optional styled footer. Printed widths come from the columns' own width
// expressions (points, "%" of the table width, "*" shares of the rest, "0" not printed).
//
// Copies are the print job's own (the printer's copy count and collation); Print draws one.
class PrintListbox : public Listbox {
    Q_OBJECT
public:
    explicit PrintListbox(QWidget* parent = nullptr);
    ~PrintListbox() override;

    // The listbox's own width expressions stay in reach beside the printing overload below.
    using Listbox::SetColumnWidths;

    // Prints all rows. With restart the report starts at the top of the current sheet;
    // without, it continues on the current sheet one header margin below the previous report
    // of the same job. Does nothing without a surface or a page set-up.
    virtual void Print(PrintSurface* g, const PrinterSetup* setup, bool restart);
    // "#RRGGBB"; a text without "#" gives the default text's colour.
    virtual QColor ColorFromHex(const QString& color, const QString& defaultColor) const;
    // Margins in inches: header, footer, left, right.
    virtual void SetMargins(double header, double footer, double left, double right);
    // The header and footer texts (those of the print header and footer fields, or any other)
    // are the caller's; they are only read. Either may be null.
    virtual void SetHeaderAndFooter(const QString& title, bool displayDate, bool displayPageNumbers,
                                    const QTextDocument* header, const QTextDocument* footer);

    // --- State of the job, printer units unless said otherwise ---
    qint64 vPosition = 0;         // drawing position on the current sheet; 0 = top of a sheet
    qint64 CurrentPageNumber = 0; // page within the report being printed, from 1
    qint64 RowsPerPage = 0;       // rows that fit on the current page
    qint64 CurrentRow = 0;        // first row of the current page
    QVector<qint64> ColWidths;    // printed width per column; 0 or less is not printed
    double PrintScaleFactor = 0;  // printer units per point

    // --- Settings, lengths in points ---
    double LineWidth = 0.5;
    qint64 CellPadding = 2;
    double LeftMargin = 54;
    double RightMargin = 54;
    qint64 PrintCellPad = 0;   // CellPadding in printer units
    qint64 PrintPageWidth = 0; // width between the margins, printer units
    QString TableWidthStr;     // empty or 0: page width; "n%": share of it; "n": points
    qint64 TableAlignment = 3; // 3 centred, 2 right, other values left
    qint64 xTableStartPosition = 0;
    QPointer<const QTextDocument> Header;
    double HdrMargin = 0;
    double FtrMargin = 0;
    QString BorderColor; // "NONE": no borders
    bool DisplayPageNumbers = false;
    QString HdrBkgdColor;
    QString HdrFontColor;
    QPointer<const QTextDocument> Footer;
    bool DisplayDateOnReport = false;
    QString EvenRowColor;
    QString OddRowColor;
    QString BkgdColor;
    QString FontColor;
    QString ReportTitle;
    qint64 ReportTitleFontSize = -1; // -1: the size of the body text
    // The font the rows are shown in on screen, when the caller changes the listbox's own font
    // for printing: a text that fits its column there is printed whole. An unset font (no
    // family) means the listbox's own.
    QFont ScreenFont;

    // The message shown when no row fits on a page.
    static const QString kNoRoomMessage;

protected:
    void PrintOneCopy(PrintSurface& g, const PrinterSetup& setup);
    void BeginPrinting(PrintSurface& g, const PrinterSetup& setup);
    // Returns whether rows remain for another page; false also when no row fits.
    bool PrintOnePage(PrintSurface& g, const PrinterSetup& setup);
    void EndPrinting();
    // Fills ColWidths for a table of that width from the columns' width expressions.
    void SetColumnWidths(qint64 tableWidth);
    // The table's offset within the page width.
    static qint64 SetTableAlignment(qint64 alignment, qint64 pageWidth, qint64 tableWidth);
    void PrintHeader(PrintSurface& g, const PrinterSetup& setup);
    void PrintRow(PrintSurface& g, int row);
    qint64 RowHeight() const;
    void PrintFooter(PrintSurface& g, const PrinterSetup& setup);
    void PrintReportTitle(PrintSurface& g, qint64 x, qint64& y);
    qint64 GetRowsPerPage(const PrinterSetup& setup, qint64 firstRowTop, qint64 rowHeight) const;
    static QString TruncateString(const PrintSurface& g, const QString& text, double width,
                                  bool firstCall = true);
    void DoCell(PrintSurface& g, int row, int column, qint64 x, qint64 y, qint64 w, qint64 h,
                qint64 baseline);
    // The date line's date; today unless a test fixes it.
    QString DateText() const;

private:
    // Widens the columns whose texts, shown whole on screen, would be cut on paper at the
    // laid-out widths; when the table cannot hold them all, its text shrinks until it can.
    void fitColumnsToTexts(PrintSurface& g, qint64 tableWidth);
    // What each printed column needs on paper at the surface's current size: the widest of its
    // texts that the screen shows whole, with the cell's padding.
    QVector<qint64> textNeeds(const PrintSurface& g) const;
    // The room a cell's text leaves around it on paper.
    qint64 cellPadding() const;

    double tableTextSize_ = 0; // the text size of headings and rows, printer units
};
