#include "controls/AutoButton.h"
#include "platform/ResourceFiles.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage imageOf(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

QPixmap solid(const QColor& c, int w = 23, int h = 20)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// A shown button on a window of its own, as a page would hold it.
struct Page {
    QWidget window;
    AutoButton* button = new AutoButton(&window);
    QLabel* caption = new QLabel(QStringLiteral("Select All"), &window);
    QSignalSpy actions{button, &AutoButton::Action};
    QSignalSpy downs{button, &AutoButton::MouseDown};
    QSignalSpy ups{button, &AutoButton::MouseUp};

    explicit Page(const QPixmap& picture)
    {
        window.resize(200, 80);
        button->setGeometry(20, 20, 23, 20);
        caption->setGeometry(50, 20, 100, 20);
        button->SetPicture(picture);
        button->myText = caption;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST(AutoButton, OpensWithItsOwnPictureElseTheOneOfItsType)
{
    const QPixmap add = ResourceFiles::Picture(QStringLiteral("AddButton.png"));
    const QPixmap column = ResourceFiles::Picture(QStringLiteral("column2_16x16"));
    ASSERT_FALSE(add.isNull());
    ASSERT_FALSE(column.isNull());
    EXPECT_EQ(add.deviceIndependentSize().toSize(), QSize(23, 20));
    for (const char* name : {"RemoveButton.png", "ok.bmp", "xcancel.bmp", "DeleteButton.png",
                             "popupmenu", "ftpUpLevel", "search_selectall.png",
                             "search_selectnone.png", "search_invert.png"})
        EXPECT_FALSE(ResourceFiles::Picture(QString::fromLatin1(name)).isNull()) << name;

    QWidget window;
    auto* typed = new AutoButton(&window);
    typed->ButtonType = AutoButton::kColumnButton;
    auto* given = new AutoButton(&window);
    given->ButtonType = AutoButton::kColumnButton;
    given->SetPictureResource(QStringLiteral("AddButton.png"));
    bool picturesReadyAtOpen = false;
    QObject::connect(typed, &AutoButton::Open, [&] {
        picturesReadyAtOpen = !typed->PressedPicture().isNull() &&
                              !typed->DisabledPicture().isNull();
    });
    QSignalSpy opens(typed, &AutoButton::Open);
    window.show();
    EXPECT_EQ(opens.count(), 1);
    EXPECT_TRUE(picturesReadyAtOpen);
    EXPECT_EQ(imageOf(typed->NormalPicture()), imageOf(column));
    EXPECT_EQ(imageOf(given->NormalPicture()), imageOf(add))
        << "a given picture wins over the type";
    window.hide();
    window.show();
    EXPECT_EQ(opens.count(), 1) << "a button opens once";
}

TEST(AutoButton, RenderingsAreDarkerWhenPressedAndFadedWhenDisabled)
{
    const QImage pressed = imageOf(AutoButton::PressedRendering(solid(QColor(200, 100, 50)), 0.3));
    EXPECT_EQ(pressed.pixelColor(5, 5), QColor(140, 70, 35));
    const QImage disabled = imageOf(AutoButton::DisabledRendering(solid(QColor(200, 100, 50))));
    EXPECT_LT(disabled.pixelColor(5, 5).alpha(), 128);
    EXPECT_EQ(pressed.size(), QSize(23, 20));
}

TEST(AutoButton, ShowsItsPressedLookWhileHeldAndActsOnReleaseInside)
{
    Page page(solid(QColor(200, 100, 50)));
    AutoButton& b = *page.button;
    const QPoint inside(10, 10);

    QTest::mousePress(&b, Qt::LeftButton, {}, inside);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.PressedPicture()));
    EXPECT_TRUE(page.caption->font().bold());
    EXPECT_EQ(page.downs.count(), 1);
    EXPECT_EQ(page.actions.count(), 0);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, inside);
    EXPECT_EQ(page.actions.count(), 1);
    EXPECT_EQ(page.ups.count(), 1);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()));
    EXPECT_FALSE(page.caption->font().bold());

    // Let go outside: no action, and the normal look comes back.
    QTest::mousePress(&b, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(page.actions.count(), 1);
    EXPECT_EQ(page.ups.count(), 2);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()));
}

TEST(AutoButton, ADisabledButtonShowsItsDisabledLookAndRaisesNoAction)
{
    Page page(solid(QColor(200, 100, 50)));
    AutoButton& b = *page.button;
    b.Enable(false);
    EXPECT_FALSE(b.isEnabled());
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.DisabledPicture()));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(page.actions.count(), 0);
    EXPECT_EQ(page.downs.count(), 0);

    b.Enable(true);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(page.actions.count(), 1);

    // Disabling by the ordinary route redraws too.
    b.setEnabled(false);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.DisabledPicture()));
}

TEST(AutoButton, DrawPressedHoldsThePressedLookUntilTheNormalOneIsDrawn)
{
    Page page(solid(QColor(200, 100, 50), 16, 16));
    AutoButton& b = *page.button;
    b.DrawPressed();
    const QImage backdrop = imageOf(b.Backdrop());
    EXPECT_EQ(b.Backdrop().deviceIndependentSize().toSize(), b.size());
    EXPECT_EQ(backdrop.pixelColor(5, 5), imageOf(b.PressedPicture()).pixelColor(5, 5));
    EXPECT_EQ(backdrop.pixelColor(20, 18).alpha(), 0) << "beyond the picture the button is clear";

    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.actions.count(), 0) << "a press is taken only with the normal look";

    b.DrawIt();
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.actions.count(), 1);

    b.DrawPressed();
    b.Enable(true);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()))
        << "Enable clears the pressed look";
}

TEST(AutoButton, AToggleFlipsItsValueAndKeepsThePressedLookWhileOn)
{
    Page page(solid(QColor(200, 100, 50)));
    AutoButton& b = *page.button;
    b.Toggle = true;
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b.Value);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.PressedPicture()));
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(b.Value);
    EXPECT_EQ(imageOf(b.Backdrop()), imageOf(b.NormalPicture()));
    EXPECT_EQ(page.actions.count(), 2);
}
