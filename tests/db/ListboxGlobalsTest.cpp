#include "db/ListboxGlobals.h"
#include "platform/Listbox.h"
#include "support/QStringPrinter.h"
#include "support/ShownListbox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// A shown listbox with width expressions, whose visible width is exactly `width` points.
struct Box : ShownListbox {
    explicit Box(const QString& widths, int width = 400)
        : ShownListbox(int(widths.split(QLatin1Char(',')).size()), width)
    {
        lb.SetColumnWidths(widths);
        QApplication::processEvents();
    }
    int Measure(const QString& text, double margin) const
    {
        return int(QFontMetricsF(lb.font(), &lb).horizontalAdvance(text) + margin);
    }
};

} // namespace

TEST(ListboxGlobals, PercentageAndRelativeWidthsKeepProportions)
{
    Box b(QStringLiteral("100,50,50"));
    ASSERT_EQ(b.Widths(), (QList<int>{100, 50, 50}));

    ListboxGlobals::SetPercentageWidths(b.lb);
    EXPECT_EQ(b.lb.ColumnWidths(), QStringLiteral("50%,25%,25%"));
    EXPECT_TRUE(b.lb.ScrollBarHorizontal());
    EXPECT_EQ(b.Widths(), (QList<int>{200, 100, 100}));

    ListboxGlobals::SetRelativeWidths(b.lb);
    EXPECT_EQ(b.lb.ColumnWidths(), QStringLiteral("2*,1*,1*"));
    EXPECT_FALSE(b.lb.ScrollBarHorizontal());

    // Resizing lays the expressions out again in the same proportions.
    for (int width : {800, 200, 600}) {
        b.Resize(width);
        EXPECT_EQ(b.Widths(), (QList<int>{width / 2, width / 4, width / 4})) << width;
    }
    ListboxGlobals::SetPercentageWidths(b.lb);
    EXPECT_EQ(b.lb.ColumnWidths(), QStringLiteral("50%,25%,25%"));
    b.Resize(400);
    EXPECT_EQ(b.Widths(), (QList<int>{200, 100, 100}));
}

TEST(ListboxGlobals, HiddenColumnsStayHidden)
{
    Box b(QStringLiteral("150,0,50,100"), 600);
    ListboxGlobals::SetRelativeWidths(b.lb);
    // The hidden column is "0" and does not count as the narrowest.
    EXPECT_EQ(b.lb.ColumnWidths(), QStringLiteral("3*,0,1*,2*"));
    EXPECT_EQ(b.Widths(), (QList<int>{300, 0, 100, 200}));
    b.Resize(1200);
    EXPECT_EQ(b.Widths(), (QList<int>{600, 0, 200, 400}));

    ListboxGlobals::SetPercentageWidths(b.lb);
    EXPECT_EQ(b.lb.ColumnWidths(), QStringLiteral("50%,0%,16.667%,33.333%"));
    EXPECT_EQ(b.lb.ColumnActualWidth(1), 0);

    b.lb.AddRow(QStringList{QStringLiteral("a"), QStringLiteral("a long hidden text")});
    ListboxGlobals::FitColumnsToText(b.lb, QStringLiteral("Points"));
    EXPECT_EQ(b.lb.ColumnActualWidth(1), 0);
    EXPECT_EQ(b.lb.ColumnWidthExpression(1), QStringLiteral("0%"));
    ListboxGlobals::FitColumnsForOneRow(b.lb, QStringLiteral("Relative"), 0);
    EXPECT_EQ(b.lb.ColumnActualWidth(1), 0);
    EXPECT_EQ(b.lb.ColumnWidthExpression(1), QStringLiteral("0"));

    // Every column hidden: nothing to share, and they stay hidden.
    Box none(QStringLiteral("0,0"));
    ListboxGlobals::SetPercentageWidths(none.lb);
    EXPECT_EQ(none.Widths(), (QList<int>{0, 0}));
}

TEST(ListboxGlobals, RelativeWidthsOfNoColumnsChangeNothing)
{
    for (bool scroll : {false, true}) {
        Listbox lb;
        lb.SetColumnCount(0);
        lb.SetScrollBarHorizontal(scroll);
        ListboxGlobals::SetRelativeWidths(lb);
        EXPECT_EQ(lb.ScrollBarHorizontal(), scroll);
        EXPECT_EQ(lb.ColumnWidths(), QString());
    }
}

TEST(ListboxGlobals, FitColumnsToText)
{
    Box b(QStringLiteral("300,50,50"), 600);
    const QString longCell = QStringLiteral("a fairly long cell text");
    const QString longHeading = QStringLiteral("A Heading Wider Than Its Cells");
    b.lb.SetHeading(0, QStringLiteral("N"));
    b.lb.SetHeading(1, longHeading);
    b.lb.AddRow(QStringList{QStringLiteral("x"), QStringLiteral("1"), longCell});
    b.lb.AddRow(QStringList{QStringLiteral("xx"), QStringLiteral("22"), QStringLiteral("y")});

    ListboxGlobals::FitColumnsToText(b.lb, QStringLiteral("any other mode"));
    // Column 0 becomes narrower than before: each width starts from 0.
    const QList<int> want{std::max(b.Measure(QStringLiteral("xx"), 5), b.Measure("N", 10)),
                          b.Measure(longHeading, 10), b.Measure(longCell, 5)};
    EXPECT_EQ(b.Widths(), want);
    EXPECT_EQ(b.lb.ColumnWidths(),
              QStringLiteral("%1,%2,%3").arg(want[0]).arg(want[1]).arg(want[2]));
    EXPECT_LT(want[0], 300);

    // The mode is matched in any letter case.
    ListboxGlobals::FitColumnsToText(b.lb, QStringLiteral("pERCENTAGE"));
    EXPECT_TRUE(b.lb.ColumnWidthExpression(0).endsWith(QLatin1Char('%')));
    ListboxGlobals::FitColumnsToText(b.lb, QStringLiteral("relative"));
    EXPECT_TRUE(b.lb.ColumnWidthExpression(0).endsWith(QLatin1Char('*')));
}

TEST(ListboxGlobals, FitColumnsForOneRowOnlyWidens)
{
    Box b(QStringLiteral("120,40,*"), 400);
    const QString totals = QStringLiteral("TOTALS with a long label");
    b.lb.AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    b.lb.AddRow(QStringList{QStringLiteral("1"), totals, QStringLiteral("3")});
    ListboxGlobals::FitColumnsForOneRow(b.lb, QStringLiteral("Points"), 1);
    // The short texts leave columns 0 and 2 as wide as they were laid out; column 1 widens.
    EXPECT_EQ(b.lb.ColumnWidths(),
              QStringLiteral("120,%1,240").arg(b.Measure(totals, 5)));
    EXPECT_GT(b.Measure(totals, 5), 40);
}
