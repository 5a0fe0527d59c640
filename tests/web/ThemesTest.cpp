// Quick colour themes: reading the themes text and the pairs a theme rewrites.
#include "support/QStringPrinter.h"
#include "web/CSSengine.h"
#include "web/WebTemplates.h"
#include "web/cssTheme.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every value of the loaded sheet as "selector/property=value", in sheet order.
QStringList values()
{
    QStringList out;
    for (const StyleClass& r : CSSengine::styles())
        for (qsizetype i = 0; i < r.properties.size(); ++i)
            out << r.name + '/' + r.properties[i] + '=' + r.values[i];
    return out;
}

} // namespace

TEST(ThemesTest, ReadsThemesOfSixColoursInTextOrder)
{
    const QString text = "Notes before the first theme: ignored\r\n"
                         "Theme Name:  Red & White \r\n"
                         "a: #100000 \r\nb:#200000\r\n\r\nc: #300000\nd: #400000\re: #500000\n"
                         "f: #600000\n"
                         "Theme Name: Seven\na:1\nb:2\nc:3\nd:4\ne:5\nf:6\ng:7\n"
                         "Theme Name: Five\na:1\nb:2\nc:3\nd:4\ne:5\n"
                         "Theme Name: Odd: name\na:1\nb:2\nc:3\nd:4\ne:5\n";
    const QList<cssTheme> themes = CssThemes::ReadThemes(text);
    ASSERT_EQ(themes.size(), 2);
    EXPECT_EQ(themes[0].name, "Red && White");
    EXPECT_EQ(themes[0].colors,
              QStringList({"#100000", "#200000", "#300000", "#400000", "#500000", "#600000"}));
    // Six ":" in all, one of them in the name: offered, but it cannot be applied.
    EXPECT_EQ(themes[1].name, "Odd: name");
    EXPECT_EQ(themes[1].colors.size(), 5);
    EXPECT_TRUE(CssThemes::ReadThemes("no themes here: at all").isEmpty());

    CSSengine::LoadStylesFromText(".title { color: #000000; }");
    const QString before = CSSengine::SaveStylesToString();
    EXPECT_FALSE(CssThemes::ApplyTheme(themes[1]));
    EXPECT_EQ(CSSengine::SaveStylesToString(), before);
}

TEST(ThemesTest, AThemeChangesExactlyItsElevenPairs)
{
    const QList<cssTheme> themes = CssThemes::BuiltInThemes();
    ASSERT_GE(themes.size(), 6);
    const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
    for (const cssTheme& t : themes) {
        ASSERT_EQ(t.colors.size(), 6) << t.name.toStdString();
        for (const QString& c : t.colors)
            EXPECT_TRUE(colour.match(c).hasMatch())
                << t.name.toStdString() << " " << c.toStdString();
    }

    // On the built-in sheet, which holds every pair, a theme changes those and nothing else.
    const cssTheme& theme = themes[3];
    CSSengine::LoadStylesFromText(WebTemplates::BuiltIn(WebTemplates::kStyleSheet));
    const QStringList before = values();
    ASSERT_TRUE(CssThemes::ApplyTheme(theme));
    const QStringList after = values();
    ASSERT_EQ(before.size(), after.size());

    QStringList expected = before;
    for (const CssThemes::ThemeTarget& t : CssThemes::kTargets) {
        const QString key = t.selector + '/' + t.property + '=';
        const qsizetype at =
            expected.indexOf(QRegularExpression("^" + QRegularExpression::escape(key) + ".*$",
                                                QRegularExpression::CaseInsensitiveOption));
        ASSERT_GE(at, 0) << key.toStdString(); // the built-in sheet holds every pair
        expected[at] = expected[at].left(key.size()) + theme.colors[t.color];
    }
    EXPECT_EQ(after, expected);
    EXPECT_EQ(CSSengine::ReturnStyleValue(".date", "color"), theme.colors[0]);
    EXPECT_EQ(CSSengine::ReturnStyleValue("TH", "background-color"), theme.colors[3]);

    // A sheet without a "TH" rule gets no such rule; the other pairs still change.
    CSSengine::LoadStylesFromText(
        ".title { color: #000000; }\n.sortcolumn { background-color: #000000; }");
    ASSERT_TRUE(CssThemes::ApplyTheme(theme));
    EXPECT_EQ(values(), QStringList({".title/color=" + theme.colors[0],
                                     ".sortcolumn/background-color=" + theme.colors[5]}));
}
