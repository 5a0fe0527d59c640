// The name field's filter, the formula field's insertion and the width filter.
#include "panels/editor/FormulaField2.h"
#include "panels/editor/ccAddReport.h"
#include "panels/editor/numbersLetters.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

numbersLetters* EditorNameField(QWidget* parent)
{
    auto* f = new numbersLetters(parent);
    f->allowFirstCharNumber = true;
    f->allowSpaces = true;
    f->allowCharacters = QStringLiteral(")(*&^%$#@!}{|\\][:;<>,.?/+_-=~");
    return f;
}

} // namespace

TEST(NumbersLetters, KeyFilterWithDefaultsAndWithTheEditorsOptions)
{
    numbersLetters plain;
    QWidget host;
    numbersLetters* name = EditorNameField(&host);
    struct Case {
        char16_t key;
        int at;
        bool plainTakes, nameTakes;
    };
    const Case cases[] = {
        {u'7', 0, false, true},     {u'7', 2, true, true},    {u'a', 0, true, true},
        {u'Z', 3, true, true},      {u' ', 1, false, true},   {u'_', 1, false, true},
        {u'(', 1, false, true},     {u'~', 0, false, true},   {u'\'', 1, false, false},
        {u'"', 0, false, false},    {u'`', 2, false, false},  {u'\r', 1, false, false},
        {u'\x1b', 1, false, false}, {u'\t', 0, true, true},   {u'\b', 0, true, true},
        {u'\x7f', 0, true, true},   {u'\x1c', 0, true, true}, {u'\x1f', 4, true, true},
        {u'é', 1, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(plain.AcceptsKey(QChar(c.key), c.at), c.plainTakes) << int(c.key);
        EXPECT_EQ(name->AcceptsKey(QChar(c.key), c.at), c.nameTakes) << int(c.key);
    }
}

TEST(NumbersLetters, TypedQuotesAreSwallowedAndOtherKeysPass)
{
    QWidget host;
    numbersLetters* name = EditorNameField(&host);
    host.show();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("1st \"AB's\" (avg)"));
    EXPECT_EQ(name->text(), QStringLiteral("1st ABs (avg)"));
    QTest::keyClick(name, Qt::Key_Home);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(name->text(), QStringLiteral("st ABs (avg)"));
    // Selecting all with the keyboard still works; text set by code is taken as it stands.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), name->text());
    name->setText(QStringLiteral("O'Neil"));
    EXPECT_EQ(name->text(), QStringLiteral("O'Neil"));
}

TEST(NumbersLetters, PastedAndDroppedTextGoesThroughTheFilter)
{
    QWidget host;
    numbersLetters* name = EditorNameField(&host);
    host.show();
    name->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("Hits 'per' \"game\"\n"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Hits per game"));
    name->selectAll();
    name->Paste();
    EXPECT_EQ(name->text(), QStringLiteral("Hits per game"));

    numbersLetters strict;
    EXPECT_EQ(strict.Filtered(QStringLiteral("12ab 3'c"), 0), QStringLiteral("ab3c"));
    EXPECT_EQ(strict.Filtered(QStringLiteral("12"), 1), QStringLiteral("12"));
}

TEST(FormulaField2, AddToFieldReplacesTheSelectionAndLeavesTheCaretAfterThePiece)
{
    QWidget host;
    auto* f = new FormulaField2(&host);
    auto* other = new QLineEdit(&host);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    other->setFocus();
    int changes = 0;
    QObject::connect(f, &QPlainTextEdit::textChanged, [&changes] { ++changes; });

    f->setPlainText(QStringLiteral("s.Hits"));
    f->SetCaretPosition(6);
    changes = 0;
    f->AddToField(QStringLiteral("+"));
    EXPECT_EQ(f->toPlainText(), QStringLiteral("s.Hits+"));
    EXPECT_EQ(f->CaretPosition(), 7);
    EXPECT_TRUE(f->hasFocus());
    EXPECT_GE(changes, 1);

    f->setPlainText(QStringLiteral("s.Hits/2"));
    QTextCursor c = f->textCursor();
    c.setPosition(2);
    c.setPosition(6, QTextCursor::KeepAnchor);
    f->setTextCursor(c);
    f->AddToField(QStringLiteral("Walks"));
    EXPECT_EQ(f->toPlainText(), QStringLiteral("s.Walks/2"));
    EXPECT_EQ(f->CaretPosition(), 7);
    EXPECT_FALSE(f->textCursor().hasSelection());
}

TEST(WidthFilter, KeysOfTheWidthBox)
{
    struct Case {
        char16_t key;
        int at;
        bool refused;
    };
    const Case cases[] = {{u'*', 0, true},   {u'%', 0, true},     {u'3', 0, false},
                          {u'*', 1, false},  {u'%', 2, false},    {u'.', 0, false},
                          {u'x', 0, true},   {u'x', 2, true},     {u'\b', 0, false},
                          {u'\t', 0, false}, {u'\x1c', 0, false}, {u'\r', 3, true},
                          {u'-', 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ccAddReport::cbColWidth_KeyDown(QChar(c.key), c.at), c.refused) << int(c.key);
}
