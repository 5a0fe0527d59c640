#include "app/XMLStyledText.h"

#include <gtest/gtest.h>

namespace {

StyledText::Run run(const QString& text, const QString& font = QStringLiteral("Helvetica"),
                    float size = 12, QColor color = QColor(0, 0, 0), bool b = false, bool i = false,
                    bool u = false)
{
    StyledText::Run r;
    r.text = text;
    r.font = font;
    r.size = size;
    r.color = color;
    r.bold = b;
    r.italic = i;
    r.underline = u;
    return r;
}

} // namespace

TEST(XMLStyledText, RunsComeBackAsWrittenButTheDefaultFont)
{
    StyledText in;
    in.runs << run(QStringLiteral("Tigers <Home> & \"Away\" 'x'\r"), QStringLiteral("Times"), 14.5,
                   QColor(10, 0, 255, 40), true, false, true)
            << run(QStringLiteral("plain"), QStringLiteral("ARIAL"), 9)
            << run(QStringLiteral("plain"), QStringLiteral("Arial"), 9, QColor(0, 0, 0), true)
            << run(QStringLiteral("a]]>b]]>]]>"), QStringLiteral("Courier"), 10);
    const QString xml = XMLStyledText::ToString(in, QStringLiteral("Arial"));
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains(QLatin1String("<StyledQuestion>")));
    EXPECT_TRUE(xml.contains(QLatin1String("Color=\"0A00FF\"")));
    EXPECT_TRUE(xml.contains(QLatin1String("Size=\"14.5\"")));
    EXPECT_TRUE(xml.contains(QLatin1String("Size=\"9\"")));

    const auto out = XMLStyledText::LoadStyleFromString(xml);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->runs.size(), 4);
    StyledText expected = in;
    expected.runs[0].color = QColor(10, 0, 255); // the alpha is not kept
    expected.runs[1].font.clear();               // the default font is not written
    expected.runs[2].font.clear();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out->runs[i], expected.runs[i]) << i;
}

TEST(XMLStyledText, EmptyTextsAndUnusableXmlGiveNothing)
{
    StyledText oneEmpty;
    oneEmpty.runs << run(QString());
    EXPECT_EQ(XMLStyledText::ToString(StyledText(), QStringLiteral("Arial")), QString());
    EXPECT_EQ(XMLStyledText::ToString(oneEmpty, QStringLiteral("Arial")), QString());
    for (const char* xml : {"", "not xml", "<StyledQuestion>", "<StyledQuestion></StyledQuestion>",
                            "<StyledQuestion><SectionText Size=\"9\"/></StyledQuestion>",
                            "<a><b><SectionText><![CDATA[deep]]></SectionText></b></a>"})
        EXPECT_FALSE(XMLStyledText::LoadStyleFromString(QString::fromLatin1(xml))) << xml;
}

TEST(XMLStyledText, ReaderTakesAnyRootAndSkipsOtherElements)
{
    const auto out = XMLStyledText::LoadStyleFromString(QStringLiteral(
        "<?xml version=\"1.0\"?><Other><Note>x</Note>"
        "<sectiontext Font=\"Times\" Size=\"abc\" Color=\"0a00ff\" Bold=\"TRUE\" Italic=\"True\" "
        "Underline=\"yes\">one</sectiontext>"
        "<SectionText Bold=\"1\" Italic=\"\">two</SectionText>"
        "<SectionText/></Other>"));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->runs.size(), 2);
    const StyledText::Run& a = out->runs[0];
    EXPECT_EQ(a.text, QStringLiteral("one"));
    EXPECT_EQ(a.font, QStringLiteral("Times"));
    EXPECT_EQ(a.size, 0.0f);
    EXPECT_EQ(a.color, QColor(10, 0, 255));
    EXPECT_TRUE(a.bold);
    EXPECT_TRUE(a.italic);
    EXPECT_FALSE(a.underline);
    const StyledText::Run& b = out->runs[1];
    EXPECT_EQ(b.font, QString());
    EXPECT_EQ(b.color, QColor(0, 0, 0));
    EXPECT_FALSE(b.bold);
    EXPECT_FALSE(b.italic);
}

TEST(XMLStyledText, Helpers)
{
    EXPECT_EQ(XMLStyledText::xmlHexPad(QString()), QStringLiteral("00"));
    EXPECT_EQ(XMLStyledText::xmlHexPad(QStringLiteral("A")), QStringLiteral("0A"));
    EXPECT_EQ(XMLStyledText::xmlHexPad(QStringLiteral("FFF")), QStringLiteral("FFF"));
    EXPECT_EQ(XMLStyledText::xmlColorToString(QColor(1, 171, 255)), QStringLiteral("01ABFF"));
    EXPECT_EQ(XMLStyledText::stringToColor(QStringLiteral("01abFF99")), QColor(1, 171, 255));
    EXPECT_EQ(XMLStyledText::stringToColor(QStringLiteral("FF")), QColor(255, 0, 0));
    EXPECT_EQ(XMLStyledText::booleanToEnglishString(true), QStringLiteral("true"));
    EXPECT_FALSE(XMLStyledText::englishStringToBoolean(QStringLiteral("yes")));
}
