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

QList<int> ActualWidths(const Listbox& lb)
{
    QList<int> widths;
    for (int c = 0; c < lb.ColumnCount(); ++c)
        widths << lb.ColumnActualWidth(c);
    return widths;
}

QStringList Expressions(const Listbox& lb)
{
    QStringList e;
    for (int c = 0; c < lb.ColumnCount(); ++c)
        e << lb.ColumnWidthExpression(c);
    return e;
}

} // namespace

QStringList PercentageWidths(const QList<int>& widths)
{
    double total = 0;
    for (int w : widths)
        total += w;
    QStringList e;
    for (int w : widths) {
        // With every column at 0 there is no share to take; the columns stay hidden at "0%".
        const double percent = total > 0 ? w / total * 100.0 : 0;
        e << Listbox::WidthNumber(percent, 3) + QLatin1Char('%');
    }
    return e;
}

QStringList RelativeWidths(const QList<int>& widths)
{
    int narrowest = kStartingNarrowest;
    for (int w : widths)
        if (w != 0)
            narrowest = std::min(narrowest, w);
    QStringList e;
    for (int w : widths)
        e << (w == 0 ? QStringLiteral("0")
                     : Listbox::WidthNumber(double(w) / narrowest, 4) + QLatin1Char('*'));
    return e;
}

void SetPercentageWidths(Listbox& lb)
{
    SetAll(lb, PercentageWidths(ActualWidths(lb)));
    lb.SetScrollBarHorizontal(true);
}

void SetRelativeWidths(Listbox& lb)
{
    if (lb.ColumnCount() == 0)
        return;
    SetPercentageWidths(lb);
    SetAll(lb, RelativeWidths(ActualWidths(lb)));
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
    const TextMeasure measure(lb);
    QStringList texts;
    for (int c = 0; c < lb.ColumnCount(); ++c)
        texts << lb.Cell(row, c);
    SetAll(lb, FittedForOneRow(
                   Expressions(lb), ActualWidths(lb), lb.VisibleWidth(),
                   [&](const QString& text) { return measure.Width(text); }, texts, mode));
    if (Globals::SameText(mode, QStringLiteral("Percentage")))
        lb.SetScrollBarHorizontal(true);
    else if (Globals::SameText(mode, QStringLiteral("Relative")))
        lb.SetScrollBarHorizontal(false);
}

QStringList FittedForOneRow(const QStringList& expressions, const QList<int>& current, int width,
                            const std::function<double(const QString&)>& measure,
                            const QStringList& texts, const QString& mode)
{
    QStringList e = expressions;
    for (int c = 0; c < e.size(); ++c) {
        if (current.value(c) == 0)
            continue;
        const qint64 w = qint64(measure(texts.value(c)) + kCellMargin);
        e[c] = Globals::Str(std::max<qint64>(w, current[c]));
    }
    if (Globals::SameText(mode, QStringLiteral("Percentage")))
        return PercentageWidths(Listbox::LaidOutWidths(e, width));
    if (Globals::SameText(mode, QStringLiteral("Relative")) && !e.isEmpty())
        return RelativeWidths(
            Listbox::LaidOutWidths(PercentageWidths(Listbox::LaidOutWidths(e, width)), width));
    return e;
}

} // namespace ListboxGlobals
