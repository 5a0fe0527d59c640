#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A quick colour theme of the style window: a name and six colours, read from the themes text
// ("css themes.txt"): each theme starts with "Theme Name:" and the rest of that line, then six
// lines "label: colour" in the order title text, title background, heading text, heading
// background, sort column text, sort column background.
class cssTheme {
public:
    // One theme's text: everything after its "Theme Name:" marker, line ends already CR.
    explicit cssTheme(const QString& block);

    QString name; // every "&" doubled, as the theme popup shows it
    QStringList colors;
};

namespace CssThemes {

inline const QString kWrongFormat =
    QStringLiteral("Theme could not be found or was in the wrong format");
inline const QString kChanged = QStringLiteral("Colors were changed. Select 'Preview' to verify "
                                               "changes or select 'Apply' to keep these changes");

// The themes of a themes text, in text order; a theme whose text does not hold exactly six ":"
// is left out.
QList<cssTheme> ReadThemes(const QString& text);
// The themes of the built-in themes text.
QList<cssTheme> BuiltInThemes();

// The (selector, property) pairs a theme rewrites, with the colour position each one gets.
struct ThemeTarget {
    QString selector;
    QString property;
    int color;
};
extern const QList<ThemeTarget> kTargets;

// Rewrites those pairs in the style sheet engine's loaded styles, wherever the sheet has them
// (nothing is added). False, and nothing changed, for a theme without exactly six colours.
bool ApplyTheme(const cssTheme& theme);

} // namespace CssThemes
