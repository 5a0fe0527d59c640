#pragma once

#include <QCollator>
#include <QString>
#include <vector>

// How texts sort wherever rows are ordered by a text column: by the user's locale (accented
// letters among their base letters, other scripts in their own order), without regard to letter
// case, and with runs of digits compared by their value ("Team 9" before "Team 10"). One
// collation serves a whole sort; the rows' keys are made once each.
class TextCollation {
public:
    // The collation of the default locale. A C or POSIX locale states no order of letters, so
    // such a locale gets the common order of the Unicode collation instead of code points.
    TextCollation();

    // Negative, 0 or positive as a sorts before, with or after b.
    int Compare(const QString& a, const QString& b) const;

    // Sort keys for many texts: Compare of two texts equals the comparison of their keys.
    std::vector<QCollatorSortKey> Keys(const std::vector<QString>& texts) const;

private:
    QCollator collator_;
};
