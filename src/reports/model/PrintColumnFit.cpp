#include "reports/model/PrintColumnFit.h"

#include <algorithm>

namespace PrintColumnFit {

QVector<qint64> Fit(const QVector<qint64>& widths, const QVector<qint64>& needs, qint64 total)
{
    const int n = int(widths.size());
    qint64 laidOut = 0;
    qint64 needed = 0;
    qint64 missing = 0;
    qint64 spare = 0;
    for (int c = 0; c < n; ++c) {
        if (widths[c] <= 0)
            continue;
        const qint64 need = std::max<qint64>(0, needs.value(c));
        laidOut += widths[c];
        needed += need;
        if (widths[c] < need)
            missing += need - widths[c];
        else
            spare += widths[c] - need;
    }
    if (needed > total)
        return {};
    QVector<qint64> fitted = widths;
    if (missing == 0)
        return fitted;
    // The room the table leaves free goes first; what is still missing comes from the spare.
    qint64 fromSpare = std::max<qint64>(0, missing - std::max<qint64>(0, total - laidOut));
    // Each column that can spare gives its share, rounded down; what rounding leaves comes
    // from the columns with the most to spare.
    QVector<int> givers;
    qint64 given = 0;
    for (int c = 0; c < n; ++c) {
        if (widths[c] <= 0)
            continue;
        const qint64 need = std::max<qint64>(0, needs.value(c));
        if (widths[c] < need) {
            fitted[c] = need;
        } else if (widths[c] > need && spare > 0) {
            const qint64 give = (widths[c] - need) * fromSpare / spare;
            fitted[c] -= give;
            given += give;
            givers << c;
        }
    }
    // Rounding leaves less than one unit per giver, and every giver that lost a fraction has
    // at least one unit left to spare.
    std::sort(givers.begin(), givers.end(), [&](int a, int b) {
        return fitted[a] - needs.value(a) > fitted[b] - needs.value(b);
    });
    for (int i = 0; given < fromSpare && i < givers.size(); ++i, ++given)
        --fitted[givers[i]];
    return fitted;
}

} // namespace PrintColumnFit
