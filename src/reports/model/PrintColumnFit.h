#pragma once

#include <QVector>

// Printed column widths that hold their texts: the widths the columns' expressions give are
// kept where they hold what a column needs, and a column that needs more takes it from the
// room left free on the table and then from the columns that have more than they need, in
// proportion to what each can spare. All lengths are the printer's units.
namespace PrintColumnFit {

// `widths`: the laid-out widths (0 or less: a column that is not printed, which stays so);
// `needs`: what each printed column needs; `total`: the table's width. Returns the fitted
// widths, or an empty vector when the needs of the printed columns add up to more than
// `total`.
QVector<qint64> Fit(const QVector<qint64>& widths, const QVector<qint64>& needs, qint64 total);

} // namespace PrintColumnFit
