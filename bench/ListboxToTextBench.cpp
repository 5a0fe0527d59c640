// Exports and printing of a 5,000-row report: each must finish without a visible stall.
#include "platform/Listbox.h"
#include "platform/PrinterSetup.h"
#include "platform/QtPrintSurface.h"
#include "reports/model/ListboxToText.h"
#include "reports/model/PrintListbox.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kRows = 5000;
const int kColumns = 12;

void Fill(Listbox& lb)
{
    lb.SetColumnCount(kColumns);
    QStringList headings;
    QStringList widths;
    for (int c = 0; c < kColumns; ++c) {
        headings << QStringLiteral("Stat%1").arg(c);
        widths << (c == 0 ? QStringLiteral("3*") : QStringLiteral("*"));
    }
    lb.SetHeading(-1, headings.join(QLatin1Char('\t')));
    lb.SetColumnWidths(widths.join(QLatin1Char(',')));
    for (int r = 0; r < kRows; ++r) {
        QStringList cells{QStringLiteral("Player Number %1").arg(r)};
        for (int c = 1; c < kColumns; ++c)
            cells << QString::number((r * 7 + c * 13) % 1000 / 1000.0, 'f', 3);
        lb.AddRow(cells);
    }
}

Listbox& Report()
{
    static Listbox* lb = [] {
        auto* l = new Listbox;
        Fill(*l);
        return l;
    }();
    return *lb;
}

void TabDelimited(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ListboxToText::ToTabDelimitedText(Report()));
}
BENCHMARK(TabDelimited)->Unit(benchmark::kMillisecond);

void SpacePadded(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ListboxToText::ToSpaceDelimitedText(Report(), 3));
}
BENCHMARK(SpacePadded)->Unit(benchmark::kMillisecond);

void MaxPreps(benchmark::State& state)
{
    const auto accepts = [](const QString& h) { return !h.endsWith(QLatin1Char('0')); };
    for (auto _ : state)
        benchmark::DoNotOptimize(ListboxToText::ToMaxPrepsFormat(Report(), accepts));
}
BENCHMARK(MaxPreps)->Unit(benchmark::kMillisecond);

// The whole report into a PDF file at 1200 dpi: about 140 sheets.
void PrintToPdf(benchmark::State& state)
{
    PrintListbox lb;
    Fill(lb);
    lb.SetMargins(0.5, 0.5, 0.5, 0.5);
    lb.SetHeaderAndFooter(QStringLiteral("Season"), true, true, nullptr, nullptr);
    lb.EvenRowColor = QStringLiteral("#EBEBEB");
    lb.OddRowColor = QStringLiteral("#FFFFFF");
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
        QtPrintSurface surface(printer);
        const PrinterSetup setup = QtPrintSurface::SetupOf(printer);
        lb.Print(&surface, &setup, true);
        surface.End();
    }
    state.counters["pages"] = double(lb.CurrentPageNumber);
}
BENCHMARK(PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
