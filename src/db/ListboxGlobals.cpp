#include "db/ListboxGlobals.h"

#include "db/Globals.h"
#include "platform/Listbox.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace ListboxGlobals {

namespace {

constexpr int kStartingNarrowest = 9999;
constexpr double kCellMargin = 5;
constexpr double kHeadingMargin = 10;

// Texts are measured in the listbox's own font and size, at the resolution it draws with, so a
// fitted column holds its text on screen.
class TextMeasure {
public:
    explicit TextMeasure(const Listbox& lb) : metrics_(lb.font(), &lb) {}
    double Width(const QString& text) const { return metrics_.horizontalAdvance(text); }

private:
    QFontMetricsF metrics_;
};

void ConvertByMode(Listbox& lb, const QString& mode)
{
    if (Globals::SameText(mode, QStringLiteral("Percentage")))
        SetPercentageWidths(lb);
    else if (Globals::SameText(mode, QStringLiteral("Relative")))
        SetRelativeWidths(lb);
}

// The expressions are set together, so that each column is measured against the layout as it
// stood before any of them changed.
void SetAll(Listbox& lb, const QStringList& expressions)
{
    lb.SetColumnWidths(expressions.join(QLatin1Char(',')));
}

QStringList Expressions(const Listbox& lb)
{
    QStringList e;
    for (int c = 0; c < lb.ColumnCount(); ++c)
        e << lb.ColumnWidthExpression(c);
    return e;
}

} // namespace

void SetPercentageWidths(Listbox& lb)
{
    const int n = lb.ColumnCount();
    QList<int> widths;
    double total = 0;
    for (int c = 0; c < n; ++c) {
        widths << lb.ColumnActualWidth(c);
        total += widths.last();
    }
    QStringList e;
    for (int c = 0; c < n; ++c) {
        // With every column at 0 there is no share to take; the columns stay hidden at "0%".
        const double percent = total > 0 ? widths[c] / total * 100.0 : 0;
        e << Listbox::WidthNumber(percent, 3) + QLatin1Char('%');
    }
    SetAll(lb, e);
    lb.SetScrollBarHorizontal(true);
}

void SetRelativeWidths(Listbox& lb)
{
    const int n = lb.ColumnCount();
    if (n == 0)
        return;
    SetPercentageWidths(lb);
    int narrowest = kStartingNarrowest;
    for (int c = 0; c < n; ++c) {
        const int w = lb.ColumnActualWidth(c);
        if (w != 0)
            narrowest = std::min(narrowest, w);
    }
    QStringList e;
    for (int c = 0; c < n; ++c) {
        const int w = lb.ColumnActualWidth(c);
        e << (w == 0 ? QStringLiteral("0")
                     : Listbox::WidthNumber(double(w) / narrowest, 4) + QLatin1Char('*'));
    }
    SetAll(lb, e);
    lb.SetScrollBarHorizontal(false);
}

void FitColumnsToText(Listbox& lb, const QString& mode)
{
    const int n = lb.ColumnCount();
    QList<qint64> widths(n, 0);
    const TextMeasure measure(lb);
    for (int r = 0; r < lb.ListCount(); ++r) {
        for (int c = 0; c < n; ++c) {
            if (lb.ColumnActualWidth(c) == 0)
                continue;
            const qint64 w = qint64(measure.Width(lb.Cell(r, c)) + kCellMargin);
            widths[c] = std::max(widths[c], w);
        }
    }
    QStringList e = Expressions(lb);
    for (int c = 0; c < n; ++c) {
        if (lb.ColumnActualWidth(c) == 0)
            continue;
        const qint64 w = qint64(measure.Width(lb.Heading(c)) + kHeadingMargin);
        widths[c] = std::max(widths[c], w);
        e[c] = Globals::Str(widths[c]);
    }
    SetAll(lb, e);
    ConvertByMode(lb, mode);
}

void FitColumnsForOneRow(Listbox& lb, const QString& mode, int row)
{
    const int n = lb.ColumnCount();
    const TextMeasure measure(lb);
    QStringList e = Expressions(lb);
    for (int c = 0; c < n; ++c) {
        const int current = lb.ColumnActualWidth(c);
        if (current == 0)
            continue;
        const qint64 w = qint64(measure.Width(lb.Cell(row, c)) + kCellMargin);
        e[c] = Globals::Str(std::max<qint64>(w, current));
    }
    SetAll(lb, e);
    ConvertByMode(lb, mode);
}

} // namespace ListboxGlobals
