#include "controls/HTMLField.h"
#include "controls/numberTextArea.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(numberTextArea, TakesDigitsPointsAndControlKeysOnly)
{
    numberTextArea field;
    field.show();
    field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("12ab.3-x 4,5"));
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(&field, &accented);
    EXPECT_EQ(field.text(), "12.345");

    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "12.34");
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "2.34");
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClicks(&field, QStringLiteral("9Z"));
    EXPECT_EQ(field.text(), "29.34");
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), "29.34") << "commands still reach the field";

    // Setting the text is not typing.
    field.setText(QStringLiteral("abc"));
    EXPECT_EQ(field.text(), "abc");
}

TEST(HTMLField, StyledTextRoundTripsRunByRun)
{
    HTMLField field;
    StyledText in;
    StyledText::Run title;
    title.text = QStringLiteral("Tigers \u00e9t\u00e9 2024\r");
    title.font = QStringLiteral("Arial");
    title.size = 18.0f;
    title.color = QColor(200, 0, 0);
    title.bold = true;
    StyledText::Run line;
    line.text = QStringLiteral("Coach: ");
    line.font = QStringLiteral("Times");
    line.size = 10.5f;
    line.italic = true;
    StyledText::Run name = line;
    name.text = QStringLiteral("Pat");
    name.italic = false;
    name.underline = true;
    in.runs = {title, line, name};

    QSignalSpy changes(&field, &HTMLField::TextChange);
    field.SetStyledText(in);
    EXPECT_GE(changes.count(), 1) << "code-driven changes raise TextChange too";
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Tigers \u00e9t\u00e9 2024\nCoach: Pat"));
    const StyledText out = field.GetStyledText();
    ASSERT_EQ(out.runs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.runs[i].text, in.runs[i].text) << i;
        EXPECT_TRUE(out.runs[i].SameStyle(in.runs[i])) << i;
    }
}

TEST(HTMLField, AnyLineEndMakesAParagraphAndTypingRaisesTextChange)
{
    HTMLField field;
    StyledText in;
    StyledText::Run r;
    r.text = QStringLiteral("one\r\ntwo\nthree\rfour");
    in.runs = {r};
    field.SetStyledText(in);
    EXPECT_EQ(field.document()->blockCount(), 4);
    EXPECT_EQ(field.GetStyledText().Text(), "one\rtwo\rthree\rfour");

    field.clear();
    EXPECT_TRUE(field.GetStyledText().runs.isEmpty());
    field.show();
    field.setFocus();
    QSignalSpy changes(&field, &HTMLField::TextChange);
    QTest::keyClicks(&field, QStringLiteral("Page"));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(field.GetStyledText().Text(), "Page");
}
