#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Listbox;

// Rewrites a listbox's column widths as percentages or as shares of the narrowest column, and
// sizes columns to their text. Hidden columns (actual width 0) stay hidden throughout.
namespace ListboxGlobals {

// Every column's share of the total actual width, "#.###%"; the horizontal scroll bar goes on.
void SetPercentageWidths(Listbox& lb);
// Every column a multiple of the narrowest shown column, "#.####*"; hidden columns "0"; the
// horizontal scroll bar goes off. No columns: nothing changes.
void SetRelativeWidths(Listbox& lb);
// Every shown column sized to its widest cell text (+5) and its heading (+10) in points, then
// converted by mode: "Percentage", "Relative" (any letter case), else left in points.
void FitColumnsToText(Listbox& lb, const QString& mode);
// Every shown column widened, never narrowed, to the text of one row (+5), then converted by
// mode as above.
void FitColumnsForOneRow(Listbox& lb, const QString& mode, int row);

// The same rules on widths alone. Percentages and shares of columns laid out this wide (0 for
// a hidden column):
QStringList PercentageWidths(const QList<int>& widths);
QStringList RelativeWidths(const QList<int>& widths);
// The expressions that FitColumnsForOneRow leaves a listbox with whose columns have these
// expressions and the current widths across `width` points, the row's texts measured by
// `measure`.
QStringList FittedForOneRow(const QStringList& expressions, const QList<int>& current, int width,
                            const std::function<double(const QString&)>& measure,
                            const QStringList& texts, const QString& mode);

} // namespace ListboxGlobals
