// Printing of reports: one print job per command, into which every printed report is drawn,
// and the page set-up kept in the team file.
#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "panels/reports/DBpopupClass.h"
#include "panels/reports/VQPrintTextArea.h"
#include "panels/reports/ccReports.h"
#include "platform/Database.h"
#include "platform/Listbox.h"
#include "platform/PrinterSettingsText.h"
#include "platform/PrinterSetup.h"
#include "platform/QtPrintSurface.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"
#include "reports/model/ReportListboxClass.h"
#include "web/CSSengine.h"
#include "window/MainWindowServices.h"

#include <QLabel>
#include <QPrinter>
#include <QTextDocument>
#include <cmath>
#include <functional>

namespace {

const QString kPrinterSettings = QStringLiteral("User Printer Settings v2");

} // namespace

// One print job: its page set-up and its surface, which is made only when the first report is
// drawn, so a job into which nothing is drawn never reaches the printer.
struct ccReports::PrintJob {
    PrinterSetup setup;
    PrintSurface* surface = nullptr;
    std::function<PrintSurface*()> open;
    int reports = 0; // reports begun in the job
    // The next grouped report starts a sheet of its own: what leads it drew no table to
    // continue (a text report, or a link, which prints nothing).
    bool startSheet = false;
    bool showTitle = true;
    bool showDate = true;
    bool pageNumbers = false;
    // The print header and footer as the window's Preferences show them when the job begins.
    std::unique_ptr<QTextDocument> header;
    std::unique_ptr<QTextDocument> footer;

    PrintSurface* Surface()
    {
        if (!surface && open)
            surface = open();
        return surface;
    }
};

void ccReports::PrintMenuAction()
{
    if (!db)
        return;
    if (lbReportsList->ListIndex() < 0) {
        if (QuorvantGlobals::MsgBoxVQ(QStringLiteral("All Checked Reports will be printed."),
                                      w->Window(), 4,
                                      QStringLiteral("This includes all associated Sub Reports."),
                                      QStringLiteral("Continue,Cancel")) == 1)
            PrintSelectedReports(true);
        return;
    }
    const int answer = QuorvantGlobals::MsgBoxVQ(
        QStringLiteral("Do you want to Print All Checked Reports or just the Selected Report?"),
        w->Window(), 4,
        QStringLiteral("\"All Checked Reports\" includes associated Sub Reports; \"Selected "
                       "Report\" is printed regardless of Checked state."),
        QStringLiteral("All Checked Reports,Cancel,Selected Report"));
    if (answer == 1)
        PrintSelectedReports(true);
    else if (answer == 2)
        PrintSelectedReports(false);
}

void ccReports::PrintSelectedReports(bool allChecked)
{
    if (!db)
        return;
    QPrinter printer(QPrinter::HighResolution);
    PrinterSettingsText::Apply(printer, DatabaseGlobals::GetVariable(*db, kPrinterSettings, {}));
    if (!UIServices::Get().ShowPrintDialog(printer, nullptr))
        return;
    std::unique_ptr<QtPrintSurface> surface;
    PrintJob job;
    job.setup = QtPrintSurface::SetupOf(printer);
    job.open = [&] {
        surface = std::make_unique<QtPrintSurface>(printer);
        return surface.get();
    };
    PrintWholeJob(job, allChecked);
    if (surface) {
        const bool started = surface->IsActive();
        surface->End();
        if (!started)
            QuorvantGlobals::MsgBoxVQ(QStringLiteral("The reports could not be printed."),
                                      w->Window(),
                                      QStringLiteral("The printer could not start the job."));
    }
}

bool ccReports::PrintReportsOn(PrintSurface& g, const PrinterSetup& ps, bool allChecked)
{
    if (!db)
        return false;
    PrintJob job;
    job.setup = ps;
    job.surface = &g;
    return PrintWholeJob(job, allChecked);
}

void ccReports::PreparePrinting()
{
    lbReport->EvenRowColor = QStringLiteral("#EBEBEB");
    lbReport->OddRowColor = QStringLiteral("#FFFFFF");
    CSSengine::LoadStylesFromText(StyleSheetText());
    const auto style = [](const char* selector, const char* property) {
        return CSSengine::ReturnStyleValue(QLatin1String(selector), QLatin1String(property));
    };
    if (const QString v = style(".evenrow", "background-color"); !v.isEmpty())
        lbReport->EvenRowColor = v;
    if (const QString v = style(".oddRow", "background-color"); !v.isEmpty())
        lbReport->OddRowColor = v;
    if (const QString v = style(".tableheadings", "background-color"); !v.isEmpty())
        lbReport->HdrBkgdColor = v;
    if (const QString v = style(".tableheadings", "color"); !v.isEmpty())
        lbReport->HdrFontColor = v;
    if (const QString v = style(".title", "font-size"); !v.isEmpty())
        lbReport->ReportTitleFontSize = qint64(std::trunc(SqlText::LeadingNumber(v)));
    lbReport->SetMargins(0.5, 0.5, 0.5, 0.5);
    lbReport->SetTextSize(SqlText::LeadingNumber(PrintTextSize()));
    lbReport->SetTextFont(PrintTextFont());
    efReport->SetMargins(0.5, 0.5);
}

bool ccReports::PrintWholeJob(PrintJob& job, bool allChecked)
{
    const double size = std::trunc(lbReport->TextSize());
    const QString font = lbReport->TextFont();
    const int selected = lbReportsList->ListIndex();
    job.showTitle =
        DatabaseGlobals::GetVariableBool(*db, QStringLiteral("Display Report Title"), true);
    job.showDate =
        DatabaseGlobals::GetVariableBool(*db, QStringLiteral("Display Report Date"), true);
    job.pageNumbers =
        DatabaseGlobals::GetVariableBool(*db, QStringLiteral("Display Page Numbers"), false);
    if (w) {
        job.header = w->PrintHeader();
        job.footer = w->PrintFooter();
    }
    // What the view shows whole in its own font is printed whole, in the print font.
    lbReport->ScreenFont = lbReport->font();
    PreparePrinting();
    {
        HiddenWhileWorking hidden(*this);
        if (allChecked) {
            for (int i = 0; i < lbReportsList->ListCount(); ++i) {
                if (!ReportIsSelected(i))
                    continue;
                SelectReportRow(i);
                PrintReport(job, true);
            }
        } else if (selected >= 0) {
            PrintReport(job, false);
        }
        lbReport->SetTextSize(size);
        lbReport->SetTextFont(font);
        lbReport->ScreenFont = QFont();
        SelectReportRow(selected);
    }
    return job.reports > 0;
}

bool ccReports::PrintShownReport(PrintJob& job, bool newSheet, bool restart, const QString& title,
                                 bool showDate)
{
    PrintSurface* g = job.Surface();
    if (!g)
        return false;
    // A page break only ever comes before a report that prints something.
    if (newSheet && job.reports > 0)
        g->NextPage();
    ++job.reports;
    job.startSheet = false;
    lbReport->SetHeaderAndFooter(title, showDate, job.pageNumbers, job.header.get(),
                                 job.footer.get());
    lbReport->Print(g, &job.setup, restart);
    return true;
}

void ccReports::PrintReport(PrintJob& job, bool allSubReports)
{
    const qint64 type = GetReportType();
    const QString name = stReportName->text();
    if (type == 4) {
        // A link prints nothing of its own, but the reports grouped after it are printed.
        job.startSheet = true;
        PrintNextReport(job);
        return;
    }
    if (type == 3) {
        if (PrintTextReport(job, name, job.showDate))
            PrintNextReport(job);
        return;
    }
    if (ReportHasSubReports() && allSubReports) {
        const int noted = dbmenu->ListIndex();
        for (int i = 0; i < dbmenu->count(); ++i) {
            dbmenu->SetListIndex(i);
            const QString title =
                job.showTitle ? name + QStringLiteral(": ") + dbmenu->itemText(i) : QString();
            PrintShownReport(job, true, true, title, job.showDate);
            PrintNextReport(job);
        }
        dbmenu->SetListIndex(noted);
        return;
    }
    QString title;
    if (job.showTitle) {
        title = name;
        if (ReportHasSubReports() && dbmenu->ListIndex() >= 0)
            title += QStringLiteral(": ") + dbmenu->currentText();
    }
    PrintShownReport(job, true, true, title, job.showDate);
    PrintNextReport(job);
}

bool ccReports::PrintTextReport(PrintJob& job, const QString& name, bool showDate)
{
    PrintSurface* g = job.Surface();
    if (!g)
        return false;
    if (job.reports > 0)
        g->NextPage();
    ++job.reports;
    efReport->SetHeaderAndFooter(job.header.get(), job.footer.get(), name, showDate,
                                 job.pageNumbers);
    efReport->Print(g, &job.setup);
    job.startSheet = true;
    return true;
}

void ccReports::PrintNextReport(PrintJob& job)
{
    const int noted = dbmenu->ListIndex();
    const int s = lbReportsList->ListIndex();
    const int n = lbReportsList->ListCount();
    int k = 0;
    for (int r = s;
         r >= 0 && r < n - 1 && DatabaseGlobals::TextToInteger(lbReportsList->Cell(r, 4)) != 0; ++r)
        ++k;
    if (k == 0)
        return;
    for (int j = s + 1; j <= s + k; ++j) {
        SelectReportRow(j);
        const qint64 type = GetReportType();
        const QString name = stReportName->text();
        if (type == 4)
            continue;
        if (type == 3) {
            // A text member cannot continue on the sheet of a table: it starts a sheet of its own.
            if (!PrintTextReport(job, name, false))
                return;
            continue;
        }
        if (ReportHasSubReports())
            dbmenu->SetListIndex(noted);
        const bool fresh = job.startSheet;
        PrintShownReport(job, fresh, fresh, job.showTitle ? name : QString(), false);
    }
    SelectReportRow(s);
}

// Read at each print, so a change not yet saved to disk counts.
QString ccReports::PrintTextSize() const
{
    return DatabaseGlobals::GetVariable(*db, QStringLiteral("Print Text Size"),
                                        QStringLiteral("9"));
}

QString ccReports::PrintTextFont() const
{
    return DatabaseGlobals::GetVariable(*db, QStringLiteral("Print Text Font"),
                                        QStringLiteral("Arial"));
}

bool ccReports::FilePageSetup()
{
    if (!db)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    PrinterSettingsText::Apply(printer, DatabaseGlobals::GetVariable(*db, kPrinterSettings, {}));
    if (!UIServices::Get().ShowPageSetup(printer, w->Window()))
        return false;
    DatabaseGlobals::SetVariable(*db, kPrinterSettings, PrinterSettingsText::Encode(printer));
    w->SetSaved(false);
    return true;
}
