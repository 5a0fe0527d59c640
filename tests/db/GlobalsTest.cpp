#include "db/Globals.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Globals;

TEST(Globals, Booleans)
{
    for (const char* t : {"True", "true", "TRUE"}) {
        EXPECT_TRUE(boolvalue(t)) << t;
        EXPECT_TRUE(stringBool(t)) << t;
    }
    for (const char* f : {"", " true", "1", "False", "yes"}) {
        EXPECT_FALSE(boolvalue(f)) << f;
        EXPECT_FALSE(stringBool(f)) << f;
    }
    EXPECT_EQ(boolStr(true), "True");
    EXPECT_EQ(boolString(true), "true");
    EXPECT_EQ(boolStr(false), "False");
    EXPECT_EQ(boolInteger(true), 1);
    EXPECT_EQ(Str(qint64(0)), "0");
    EXPECT_EQ(Str(-42), "-42");
    EXPECT_EQ(Str(120.0), "120");
    EXPECT_EQ(Str(33.5), "33.5");
}

TEST(Globals, TextFieldFunctions)
{
    EXPECT_EQ(ConvertCRtoBR(QString("a") + QChar(31) + "b\rc"), "a<BR />b\rc");
    EXPECT_EQ(
        ReplaceSmartQuotes(QString::fromUtf8("\u201Ca\u201D \u2018b\u2019 \u201Ac\u201E \u201B")),
        QString::fromUtf8("\"a\" 'b' 'c\" \u201B"));
    EXPECT_EQ(MultiSplit("x+y*(z)", "+-*/(),"), (QStringList{"x", "y", "", "z", ""}));
    EXPECT_EQ(MultiSplit("a,b,,c", ","), QString("a,b,,c").split(','));
    EXPECT_EQ(ExtractFromString("A,B,C", "B", ","), "A,C");
    EXPECT_EQ(ExtractFromString("A,B,C", "C", ","), "A,B,");
    EXPECT_EQ(ExtractFromString("A,B,C", "Z", ","), "");
    EXPECT_EQ(RemoveField("a\tb\tc\rd\te\tf", "\t", 1, "\r"), "b\tc\re\tf");
    EXPECT_EQ(ReplaceField("a\tb\tc", "X", "\t", 2), "a\tX\tc");
    EXPECT_EQ(ReplaceNthOccurrence("one foo", "foo", "bar", 2), "one bar");
    EXPECT_EQ(ReplaceNthOccurrence("Foo foo FOO", "foo", "bar", 2), "Foo bar FOO");
    EXPECT_EQ(ReplaceNthOccurrence("Foo foo FOO", "foo", "bar", 4), "Foo foo FOO");
    EXPECT_EQ(SearchSplit("Foo and FOO", "foo"), (QStringList{"Foo", "FOO"}));
    EXPECT_EQ(SearchSplit("aaaa", "aa"), (QStringList{"aa", "aa"}));
    EXPECT_TRUE(SearchSplit("abc", "x").isEmpty());
    QComboBox menu;
    EXPECT_TRUE(ListArray(&menu).isEmpty());
    menu.addItems({"one", "two"});
    EXPECT_EQ(ListArray(&menu), (QStringList{"one", "two"}));
}

TEST(Globals, WindowPlacement)
{
    const ScreenArea main{QRect(0, 0, 1280, 900), QRect(0, 25, 1280, 800)};
    const ScreenArea right{QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768)};
    struct Case {
        QRect window;
        int toolbar;
        QList<ScreenArea> screens;
        QRect expected;
    };
    const Case cases[] = {
        // Inside: unchanged; the lower part may hang below the screen.
        {QRect(100, 100, 400, 300), 0, {main}, QRect(100, 100, 400, 300)},
        {QRect(100, 800, 400, 900), 0, {main}, QRect(100, 800, 400, 900)},
        // A left edge on the screen's edge counts as outside.
        {QRect(0, 100, 400, 300), 0, {main}, QRect(0, 25, 400, 300)},
        // Spanning two screens side by side stays.
        {QRect(1000, 100, 600, 300), 0, {main, right}, QRect(1000, 100, 600, 300)},
        // Beyond every right edge: moved and narrowed.
        {QRect(900, 100, 1500, 300), 0, {main}, QRect(0, 25, 1280, 300)},
        // A toolbar of 40 below an available top of 25, 800 high.
        {QRect(-500, -500, 300, 900), 40, {main}, QRect(0, 65, 300, 760)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionedBounds(c.window, c.toolbar, c.screens), c.expected) << c.window.x();

    // Wholly inside the available area, frame and all; a window too large shrinks down to the
    // smallest size, keeping its top left inside.
    const QRect area(0, 25, 1400, 975);
    const QMargins frame(2, 30, 2, 2);
    const QSize smallest(900, 600);
    struct Inside {
        QRect window;
        QMargins frame;
        QRect expected;
    };
    const Inside inside[] = {
        {QRect(300, 600, 900, 658), {}, QRect(300, 342, 900, 658)},
        {QRect(300, 600, 900, 658), frame, QRect(300, 340, 900, 658)},
        {QRect(-50, 0, 900, 658), frame, QRect(2, 55, 900, 658)},
        {QRect(1000, 100, 900, 658), {}, QRect(500, 100, 900, 658)},
        {QRect(100, 100, 1600, 1200), {}, QRect(0, 25, 1400, 975)},
        {QRect(100, 100, 1600, 1200), frame, QRect(2, 55, 1396, 943)},
    };
    for (const Inside& c : inside)
        EXPECT_EQ(WithinArea(c.window, c.frame, area, smallest), c.expected) << c.window.x();
    const QRect small(0, 0, 800, 500);
    EXPECT_EQ(WithinArea(QRect(100, 100, 1000, 700), {}, small, smallest), QRect(0, 0, 900, 600));

    // Cascading: a step from the last window, back to the top left where the step would leave
    // the area, centred without a last window.
    const QSize size(900, 658);
    EXPECT_EQ(CascadedBounds(QRect(250, 171, 900, 658), size, {}, area, 30),
              QRect(280, 201, 900, 658));
    EXPECT_EQ(CascadedBounds(QRect(300, 342, 900, 658), size, frame, area, 30),
              QRect(2, 55, 900, 658));
    EXPECT_EQ(CascadedBounds(QRect(), size, {}, area, 30), QRect(250, 184, 900, 658));

    QWidget w;
    QPushButton a(&w), b(&w);
    a.move(10, 5);
    b.move(90, 7);
    PositionWindowsButtons(&w, &a, &b, false);
    EXPECT_EQ(a.pos(), QPoint(90, 5));
    EXPECT_EQ(b.pos(), QPoint(10, 7));
    PositionWindowsButtons(&w, &a, &b, false);
    EXPECT_EQ(a.pos(), QPoint(10, 5));
}
