#include "platform/WidthExpression.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(WidthExpression, ReadWrittenBackAndLaidOut)
{
    using K = WidthExpression::Kind;
    struct Case {
        QString text;
        K kind;
        double value;
        QString written;
    };
    const Case cases[] = {
        {"120", K::Points, 120, "120"}, {"33.333%", K::Percent, 33.333, "33.333%"},
        {"2*", K::Share, 2, "2*"},      {"*", K::Share, 1, "1*"},
        {"", K::Share, 1, "1*"},        {" 1.5 *", K::Share, 1.5, "1.5*"},
        {"0", K::Points, 0, "0"},       {"0*", K::Share, 0, "0*"},
        {"-3%", K::Percent, 0, "0%"},   {"abc", K::Points, 0, "0"},
        {"*2", K::Share, 2, "2*"},      {"0.5*", K::Share, 0.5, ".5*"},
    };
    for (const Case& c : cases) {
        const WidthExpression w = WidthExpression::Parse(c.text);
        EXPECT_EQ(w.GetKind(), c.kind) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(w.Value(), c.value) << c.text.toStdString();
        EXPECT_EQ(w.Hidden(), c.value == 0) << c.text.toStdString();
        EXPECT_EQ(w.ToText(), c.written);
    }
    // 100 points, a quarter of 400, and the 200 left shared 2:1; fixed columns wider than the
    // table leave the shares nothing.
    const auto parse = [](const QStringList& texts) {
        QVector<WidthExpression> v;
        for (const QString& t : texts)
            v << WidthExpression::Parse(t);
        return v;
    };
    EXPECT_EQ(WidthExpression::Layout(parse({"100", "25%", "2*", "*"}), 400),
              (QVector<double>{100, 100, 400.0 / 3, 200.0 / 3}));
    EXPECT_EQ(WidthExpression::Layout(parse({"300", "200", "*"}), 400),
              (QVector<double>{300, 200, 0}));
    EXPECT_EQ(WidthExpression::Layout(parse({"10", "*"}), 100, 2), (QVector<double>{20, 80}));
}
