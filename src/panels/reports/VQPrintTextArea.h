#pragma once

#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QVector>
#include <memory>

class PrintSurface;
class PrinterSetup;
class QTextDocument;

// A multi-line text area that prints its own text in pages: per page a one-line header taken
// from another text, the title with an optional "(as of date)" line, an optional page number,
// as much of the body as fits and a footer taken from a third text.
//
// The body is printed from a copy of the text whose sizes are scaled to the printer, so the
// text on screen never changes while a job runs. Copies are the print job's own.
class VQPrintTextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit VQPrintTextArea(QWidget* parent = nullptr);
    ~VQPrintTextArea() override;

    // Prints the whole text from the top of the surface's current sheet and leaves the
    // surface on its last drawn sheet, without a page break after it. Nothing without a surface
    // or a page set-up. False when the page leaves no room for the body (the user is told).
    bool Print(PrintSurface* g, const PrinterSetup* ps);
    // Margins in inches; kept in whole points.
    void SetMargins(double header, double footer);
    // Either text may be null; they are the caller's and only read.
    void SetHeaderAndFooter(const QTextDocument* header, const QTextDocument* footer,
                            const QString& title, bool showDate, bool showPageNumbers);

    QPointer<const QTextDocument> Header;
    QPointer<const QTextDocument> Footer;
    qint64 VPosition = 0;
    float PrintScaleFactor = 0;
    qint64 XStartPosition = 0;
    qint64 HdrMargin = 0;
    qint64 FtrMargin = 0;
    bool DisplayDateOnReport = false;
    bool DisplayPageNumbers = false;
    qint64 CurrentPageNumber = 0;
    QString ReportTitle;
    qint64 PageHeight = 0;
    QVector<qint64> dSizes; // the whole sizes of the text's runs, as last scaled

    // The date of the date line; today unless a test fixes it.
    QString dateText;

private:
    // A copy of the text with every run's size the whole size × factor, in printer units.
    std::unique_ptr<QTextDocument> ScaleTextSizes(double factor);
    bool PrintOneCopy(PrintSurface& g, const PrinterSetup& ps);
    // Draws the page's header and the next block of the body; false when the body is used up
    // or there is no room for it.
    bool PrintOnePage(PrintSurface& g, const PrinterSetup& ps);
    void BeginPrinting(PrintSurface& g);
    void EndPrinting();
    void PrintHeader(PrintSurface& g, const PrinterSetup& ps);
    void PrintReportTitle(PrintSurface& g, const PrinterSetup& ps, qint64 x, qint64& y);
    void PrintFooter(PrintSurface& g, const PrinterSetup& ps);
    QString DateText() const;

    std::unique_ptr<QTextDocument> body_; // the scaled copy being printed
    QVector<int> lineStarts_;             // character position of every laid-out body line
    QVector<double> lineBottoms_;         // bottom of every line within the laid-out body
    int nextLine_ = 0;                    // the first body line not printed yet
    bool noRoom_ = false;
};
