#include "platform/QtUIServices.h"
#include "platform/dPromptUserSheet.h"
#include "platform/wProgressBar.h"
#include "platform/wPromptForName.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next modal window once it is up, from inside its own event loop.
void whenModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

} // namespace

TEST(wPromptForName, SaveHandsBackTheNameAsTypedAndCancelNothing)
{
    wPromptForName prompt;
    EXPECT_EQ(prompt.stCaption->text(), "Save Set As:");
    EXPECT_EQ(prompt.bAction->text(), "Save");
    EXPECT_EQ(prompt.bCancel->text(), "Cancel");
    EXPECT_TRUE(prompt.bAction->isDefault());

    prompt.efName->setText(QStringLiteral("New Set"));
    prompt.efName->selectAll();
    prompt.show();
    QTest::keyClicks(prompt.efName, QStringLiteral(" Defense "));
    QTest::keyClick(prompt.efName, Qt::Key_Return);
    EXPECT_TRUE(prompt.save);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.efName->text(), " Defense ") << "kept untrimmed";

    prompt.show();
    QTest::mouseClick(prompt.bCancel, Qt::LeftButton);
    EXPECT_FALSE(prompt.save);
    EXPECT_FALSE(prompt.isVisible());
}

TEST(QtUIServices, PromptForNameShowsTheNamePromptModallyWithinTheWindow)
{
    QtUIServices ui;
    QWidget window;
    window.show();
    bool windowModal = false;
    QString caption;
    whenModal([&](QWidget* w) {
        auto* p = qobject_cast<wPromptForName*>(w);
        ASSERT_NE(p, nullptr);
        windowModal = p->windowModality() == Qt::WindowModal && p->parentWidget() == &window;
        caption = p->stCaption->text();
        QTest::keyClicks(p->efName, QStringLiteral("Away"));
        p->bAction->click();
    });
    EXPECT_EQ(ui.PromptForName(&window, QStringLiteral("Enter Folder Name:"),
                               QStringLiteral("NewFolder")),
              "Away")
        << "typing replaced the selected name";
    EXPECT_TRUE(windowModal);
    EXPECT_EQ(caption, "Enter Folder Name:");

    whenModal([](QWidget* w) { qobject_cast<wPromptForName*>(w)->bCancel->click(); });
    EXPECT_TRUE(ui.PromptForName(&window, QStringLiteral("Q"), QStringLiteral("x")).isNull());

    whenModal([](QWidget* w) {
        auto* p = qobject_cast<wPromptForName*>(w);
        p->efName->clear();
        p->bAction->click();
    });
    const QString empty = ui.PromptForName(&window, QStringLiteral("Q"), QStringLiteral("x"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull()) << "an empty name is an answer, not a Cancel";
}

TEST(dPromptUserSheet, EachButtonSetsItsActionAndTheButtonsStandFromTheRight)
{
    for (int n = 1; n <= 3; ++n) {
        dPromptUserSheet sheet;
        EXPECT_FALSE(sheet.cbDontShowAgain->isChecked());
        EXPECT_TRUE(sheet.bAction->isDefault());
        sheet.show();
        QPushButton* buttons[] = {sheet.bAction, sheet.bCancel, sheet.bAlternate};
        QTest::mouseClick(buttons[n - 1], Qt::LeftButton);
        EXPECT_EQ(sheet.myAction, n);
        EXPECT_FALSE(sheet.isVisible());
    }

    dPromptUserSheet sheet;
    sheet.bAlternate->hide();
    sheet.Arrange();
    const int right = sheet.width() - 20;
    EXPECT_EQ(sheet.bAction->geometry().right() + 1, right);
    EXPECT_LT(sheet.bCancel->geometry().right(), sheet.bAction->geometry().left());
    sheet.bCancel->hide();
    sheet.Arrange();
    EXPECT_EQ(sheet.bAction->geometry().right() + 1, right);

    // Escape answers Cancel only while there is a Cancel.
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    sheet.bCancel->show();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(sheet.myAction, 2);
    EXPECT_FALSE(sheet.isVisible());
}

TEST(QtUIServices, ShowPromptSheetShowsThePromptSheetWindowModallyOnItsParent)
{
    QtUIServices ui;
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    PromptSheetRequest request;
    request.message = QStringLiteral("The order column is hidden.");
    request.actionCaption = QStringLiteral("Save");
    request.cancelCaption = QStringLiteral("Cancel");
    request.cancelVisible = true;
    request.checkBoxVisible = true;
    request.checkBoxCaption = QStringLiteral("Always Save. Don't show this dialog again.");
    request.parent = child;

    bool sheetOnWindow = false;
    QString shown;
    bool alternateHidden = false;
    whenModal([&](QWidget* w) {
        auto* s = qobject_cast<dPromptUserSheet*>(w);
        ASSERT_NE(s, nullptr);
        sheetOnWindow = s->windowModality() == Qt::WindowModal && s->parentWidget() == &window;
        shown = s->stMessage->text() + "|" + s->bAction->text() + "|" + s->bCancel->text() + "|" +
                s->cbDontShowAgain->text();
        alternateHidden = !s->bAlternate->isVisible() && s->cbDontShowAgain->isVisible();
        s->cbDontShowAgain->setChecked(true);
        s->bCancel->click();
    });
    const PromptSheetResult r = ui.ShowPromptSheet(request);
    EXPECT_EQ(r.button, kButtonCancel);
    EXPECT_TRUE(r.checked);
    EXPECT_TRUE(sheetOnWindow);
    EXPECT_TRUE(alternateHidden);
    EXPECT_EQ(shown, "The order column is hidden.|Save|Cancel|"
                     "Always Save. Don't show this dialog again.");
}

TEST(wProgressBar, AdvancesByOneOrToTheGivenValue)
{
    wProgressBar progress;
    EXPECT_EQ(progress.size(), QSize(330, 68));
    EXPECT_EQ(progress.ProgressBar1->maximum(), 0);
    EXPECT_EQ(progress.action->text(), "Saving...");
    EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(progress.windowModality(), Qt::ApplicationModal);

    progress.ProgressBar1->setMaximum(10);
    progress.action->setText(QStringLiteral("Saving File..."));
    progress.show();
    progress.Update(-1);
    progress.Update(-1);
    progress.Update(-1);
    EXPECT_EQ(progress.ProgressBar1->value(), 3);
    progress.Update(8);
    EXPECT_EQ(progress.ProgressBar1->value(), 8);
    progress.Update(-1);
    EXPECT_EQ(progress.ProgressBar1->value(), 9);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.isVisible()) << "only its operation closes the window";
    progress.close();
    EXPECT_FALSE(progress.isVisible());
}

TEST(wProgressBar, AnOwnedWindowIsCentredHorizontallyOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    wProgressBar progress(&owner);
    const QRect o = owner.frameGeometry();
    EXPECT_EQ(progress.x() + progress.width() / 2, o.left() + o.width() / 2);
}

TEST(QtUIServices, AMessageDialogsReturnAnswersItsDefaultButton)
{
    QtUIServices ui;
    for (const bool cancelIsDefault : {false, true}) {
        MessageDialogRequest request;
        request.message = QStringLiteral("Trust it?");
        request.actionCaption = QStringLiteral("Trust This Certificate");
        request.cancelCaption = QStringLiteral("Cancel");
        request.cancelIsDefault = cancelIsDefault;
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(ui.ShowMessageDialog(request), cancelIsDefault ? kButtonCancel : kButtonAction)
            << cancelIsDefault;
    }
}
