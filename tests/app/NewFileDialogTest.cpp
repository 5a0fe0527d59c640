#include "app/wNewFile.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows the dialog modally and lets act answer it once it is up.
int answer(const std::function<void(wNewFile&)>& act)
{
    wNewFile d;
    QTimer::singleShot(0, &d, [&d, &act] { act(d); });
    d.exec();
    return d.SportSelection;
}

void doubleClickRow(wNewFile& d, int row)
{
    QWidget* vp = d.lb->viewport();
    const QRect r = d.lb->visualRect(d.lb->model()->index(row, 2));
    QTest::mouseClick(vp, Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(vp, Qt::LeftButton, {}, r.center());
}

} // namespace

TEST(NewFileDialog, AnswersBySportNumberNotByRow)
{
    EXPECT_EQ(answer([](wNewFile& d) { QTest::keyClick(&d, Qt::Key_Return); }), 1);
    EXPECT_EQ(answer([](wNewFile& d) { QTest::keyClick(&d, Qt::Key_Escape); }), -1);
    EXPECT_EQ(answer([](wNewFile& d) {
                  d.lb->selectRow(2);
                  d.bOK->click();
              }),
              4);
    EXPECT_EQ(answer([](wNewFile& d) {
                  d.lb->selectRow(3);
                  QTest::keyClick(&d, Qt::Key_Return);
              }),
              3);
    EXPECT_EQ(answer([](wNewFile& d) { doubleClickRow(d, 4); }), 5);
    EXPECT_EQ(answer([](wNewFile& d) {
                  d.lb->selectRow(4);
                  d.bCancel1->click();
              }),
              0);
}

TEST(NewFileDialog, WithoutASelectionCreateIsOff)
{
    wNewFile d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("New File"));
    EXPECT_EQ(d.size(), QSize(324, 300));
    EXPECT_TRUE(d.bOK->isEnabled());
    EXPECT_TRUE(d.bOK->isDefault());
    d.lb->clearSelection();
    EXPECT_FALSE(d.bOK->isEnabled());
    EXPECT_EQ(answer([](wNewFile& dd) {
                  dd.lb->clearSelection();
                  QTest::keyClick(&dd, Qt::Key_Return);
                  // Return did not answer: the dialog is still up.
                  EXPECT_TRUE(dd.isVisible());
                  dd.bCancel->click();
              }),
              -1);
    QStringList names;
    for (int r = 0; r < d.lb->rowCount(); ++r)
        names << d.lb->item(r, 2)->text() + QLatin1Char('=') + d.lb->item(r, 1)->text();
    EXPECT_EQ(names, (QStringList{"Baseball=1", "Basketball=2", "Football=4", "Soccer=3",
                                  "Volleyball=5"}));
}
