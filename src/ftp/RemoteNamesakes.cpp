#include "ftp/RemoteNamesakes.h"

namespace RemoteNamesakes {

QList<int> Match(const QStringList& localNames, const QStringList& listedNames)
{
    QList<int> matches(localNames.size(), -1);
    QList<bool> taken(listedNames.size(), false);
    const auto take = [&](Qt::CaseSensitivity cs) {
        for (qsizetype i = 0; i < localNames.size(); ++i) {
            if (matches[i] >= 0)
                continue;
            for (qsizetype row = 0; row < listedNames.size(); ++row) {
                if (!taken[row] && listedNames[row].compare(localNames[i], cs) == 0) {
                    matches[i] = static_cast<int>(row);
                    taken[row] = true;
                    break;
                }
            }
        }
    };
    take(Qt::CaseSensitive);
    take(Qt::CaseInsensitive);
    return matches;
}

} // namespace RemoteNamesakes
