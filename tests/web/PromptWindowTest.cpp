// The attribute prompt: Return accepts, Escape cancels, the fields come back as they stand.
#include "controls/numberTextArea.h"
#include "support/QStringPrinter.h"
#include "web/wEditReport.h"

#include <QComboBox>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(wEditReport, ReturnAcceptsAndEscapeCancels)
{
    struct Case {
        Qt::Key key;
        int action;
    };
    for (const Case c :
         {Case{Qt::Key_Return, 1}, Case{Qt::Key_Enter, 1}, Case{Qt::Key_Escape, 0}}) {
        SCOPED_TRACE(int(c.key));
        wEditReport prompt;
        prompt.action = c.action == 1 ? 0 : 1;
        prompt.efName->setText(QStringLiteral("[Style Name]"));
        prompt.efName->selectAll();
        prompt.show();
        prompt.efName->setFocus();
        QTest::keyClick(prompt.efName, c.key);
        EXPECT_EQ(prompt.action, c.action);
        EXPECT_FALSE(prompt.isVisible());
        // OK without typing hands back the prefilled text.
        EXPECT_EQ(prompt.efName->text(), "[Style Name]");
    }
}

TEST(wEditReport, LayoutHiddenRowsAndButtonsAfterNarrowing)
{
    wEditReport prompt;
    EXPECT_EQ(prompt.windowTitle(), "Edit Report Attributes");
    EXPECT_EQ(prompt.size(), QSize(348, 189));
    const QStringList labels{"Name", "Display Name", "Column Width", "Alignment"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(prompt.stLabel(i)->text(), labels[i]);
    EXPECT_EQ(prompt.stLabel(4), nullptr);
    prompt.show();
    EXPECT_TRUE(prompt.stLabel(1)->isVisible());
    EXPECT_FALSE(prompt.stLabel(2)->isVisible());
    EXPECT_FALSE(prompt.stLabel(3)->isVisible());
    EXPECT_FALSE(prompt.efColumnWidth->isVisible());
    EXPECT_FALSE(prompt.pmAlign->isVisible());

    // The style window narrows it; the buttons keep the bottom-right corner, OK on the right.
    prompt.resize(300, 125);
    EXPECT_GT(prompt.bOK->x(), prompt.bCancel->x());
    EXPECT_EQ(prompt.bOK->geometry().right(), 300 - 20 - 1);
    EXPECT_EQ(prompt.bOK->geometry().bottom(), 125 - 20 - 1);
    EXPECT_EQ(prompt.efName->geometry().right(), 300 - 20 - 1);

    QTest::mouseClick(prompt.bOK, Qt::LeftButton);
    EXPECT_EQ(prompt.action, 1);
    prompt.show();
    QTest::mouseClick(prompt.bCancel, Qt::LeftButton);
    EXPECT_EQ(prompt.action, 0);
}
