#include "splitter/ccSmartSplitter.h"

#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

QRgb grey(double v)
{
    const int c = static_cast<int>(std::lround(v * 255));
    return qRgb(c, c, c);
}

constexpr QRgb kNone = 0; // transparent: nothing drawn

// A bar of the given size and handle type in a shown window, which is active unless another
// window took the focus.
struct Drawn {
    QWidget window;
    ccSmartSplitter* bar;
    std::unique_ptr<QWidget> other;

    Drawn(QSize size, int type, int count = -1)
    {
        window.resize(400, 400);
        bar = new ccSmartSplitter(&window);
        bar->setGeometry(QRect(QPoint(50, 20), size));
        bar->HandleType = type;
        bar->initializeSmartSplitter();
        if (count >= 0)
            bar->handleCount = count;
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void deactivate()
    {
        other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(other.get()));
        EXPECT_FALSE(bar->isActiveWindow());
    }
    QImage image() const
    {
        QImage img(bar->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        bar->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        return img;
    }
};

// The large dimple in percent, rows top to bottom; -1: no pixel.
const int kDimple[5][5] = {{-1, 49, 9, 48, -1},
                           {48, 2, 22, 29, 56},
                           {11, 37, 64, 75, 65},
                           {57, 64, 100, 100, 83},
                           {-1, 75, 96, 84, -1}};
const int kDimpleDisabled[5][5] = {{-1, 62, 42, 62, -1},
                                   {61, 38, 48, 51, 65},
                                   {44, 57, 71, 76, 72},
                                   {67, 70, 88, 89, 80},
                                   {-1, 77, 87, 81, -1}};

void expectDimple(const QImage& img, const int (&table)[5][5])
{
    const int cx = img.width() / 2, cy = img.height() / 2;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            const int v = table[row][col];
            EXPECT_EQ(img.pixel(cx + col - 2, cy + row - 2), v < 0 ? kNone : grey(v / 100.0))
                << "column " << col + 1 << ", row " << row + 1;
        }
}

} // namespace

TEST(SplitterDrawing, LargeDimpleGreysFollowTheWindowAndTheBar)
{
    Drawn d({10, 100}, 4);
    expectDimple(d.image(), kDimple);
    d.bar->setEnabled(false);
    expectDimple(d.image(), kDimpleDisabled);
    d.bar->setEnabled(true);
    d.deactivate();
    expectDimple(d.image(), kDimpleDisabled);
}

// The small dimple: a 3 x 3 square with two diagonal shades and a dark centre, 0.2 lighter in
// an inactive window, the same when only the bar is disabled.
TEST(SplitterDrawing, SmallDimpleLightensOnlyInAnInactiveWindow)
{
    Drawn d({10, 554}, 3, 1);
    auto expectSmall = [&d](double lift) {
        const QImage img = d.image();
        const int cx = 5, cy = 277;
        EXPECT_EQ(img.pixel(cx, cy), grey(0.3 + lift));
        EXPECT_EQ(img.pixel(cx - 1, cy), grey(0.44 + lift));
        EXPECT_EQ(img.pixel(cx, cy - 1), grey(0.44 + lift));
        EXPECT_EQ(img.pixel(cx + 1, cy), grey(0.6 + lift));
        EXPECT_EQ(img.pixel(cx, cy + 1), grey(0.6 + lift));
        for (const QPoint corner : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
            EXPECT_EQ(img.pixel(cx + corner.x(), cy + corner.y()), grey(0.68 + lift));
        EXPECT_EQ(img.pixel(cx, cy - 2), kNone);
        EXPECT_EQ(img.pixel(cx, cy - 6), kNone); // one dimple only
    };
    expectSmall(0);
    d.bar->setEnabled(false);
    expectSmall(0);
    d.bar->setEnabled(true);
    d.deactivate();
    expectSmall(0.2);
}

// Bars lie across the bar's thickness at the offsets of their type, each the length of its
// size; the large bar is light with a medium left column and caps.
TEST(SplitterDrawing, BarTypesDrawAtTheirOffsets)
{
    struct Case {
        const char* name;
        QSize size;
        int type;
        QList<int> offsets;
        bool large;
    };
    const Case cases[] = {
        {"small bars", {8, 300}, 1, {-2, 0, 2}, false},
        {"large bars", {14, 300}, 2, {-1, 2}, true},
        {"automatic, narrow", {8, 300}, 0, {-1, 1}, false},
        {"automatic, 10 wide", {10, 554}, 0, {-2, 0, 2}, false},
        {"small bars, horizontal", {300, 8}, 1, {-2, 0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d(c.size, c.type);
        const QImage img = d.image();
        const bool vertical = c.size.width() < c.size.height();
        const int across = vertical ? c.size.width() : c.size.height();
        const int cx = c.size.width() / 2, cy = c.size.height() / 2;
        const int h = c.large ? 9 : 5;
        // The pixel at a place across the bar and along it from the centre.
        auto at = [&](int a, int along) {
            return vertical ? img.pixel(a, cy + along) : img.pixel(cx + along, a);
        };
        const int centre = vertical ? cx : cy;
        for (int a = 0; a < across; ++a) {
            const int k = a - centre;
            QRgb expected = kNone;
            if (c.offsets.contains(k))
                expected = c.large ? grey(0.58) : grey(0.42);
            else if (c.large && c.offsets.contains(k + 1))
                expected = grey(0.50);
            EXPECT_EQ(at(a, 0), expected) << "across " << a;
            EXPECT_EQ(at(a, h + 1), kNone) << "past the end, across " << a;
            if (c.offsets.contains(k)) {
                EXPECT_EQ(at(a, -h), c.large ? grey(0.50) : grey(0.42)) << "end, across " << a;
                EXPECT_EQ(at(a, h - 1), c.large ? grey(0.58) : grey(0.42));
            }
        }
    }
}

TEST(SplitterDrawing, ConcealedDrawsNothingAndADragWithoutLiveLayoutIsOutlined)
{
    Drawn concealed({10, 100}, 4);
    concealed.bar->setConceal(true);
    const QImage none = concealed.image();
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x)
            ASSERT_EQ(none.pixel(x, y), kNone);

    Drawn d({10, 100}, 4);
    d.bar->DisableLiveDrag = true;
    d.bar->attach(new QWidget(&d.window));
    EXPECT_EQ(d.image().pixel(0, 0), kNone);
    QTest::mousePress(d.bar, Qt::LeftButton, {}, QPoint(5, 50));
    const QImage pressed = d.image();
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 99), QPoint(9, 99), QPoint(0, 50)})
        EXPECT_EQ(pressed.pixel(p), grey(0.50));
    QTest::mouseRelease(d.bar, Qt::LeftButton, {}, QPoint(5, 50));
    EXPECT_EQ(d.image().pixel(0, 0), kNone);
}

// Handle type 0 by the bar's shape, and by the window kind that draws dimples (none of ours).
TEST(SplitterDrawing, AutomaticHandleChoice)
{
    struct Case {
        bool dimpleFrame;
        QSize size;
        SplitterBase::Handle expected;
    };
    const Case cases[] = {
        {false, {10, 554}, {false, false, 3}}, {true, {10, 554}, {true, true, 1}},
        {false, {8, 300}, {false, false, 2}},  {false, {13, 121}, {false, true, 2}},
        {true, {5, 300}, {true, false, 3}},    {false, {300, 14}, {false, true, 2}},
    };
    for (const Case& c : cases) {
        const auto h =
            SplitterBase::AutomaticHandle(c.dimpleFrame, c.size.width() < c.size.height(), c.size);
        EXPECT_EQ(h.dimple, c.expected.dimple) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(h.large, c.expected.large) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(h.count, c.expected.count) << c.size.width() << "x" << c.size.height();
    }
    // A type outside 0 to 4 leaves the kind of mark and draws none.
    Drawn d({10, 100}, 4);
    d.bar->setHandleType(7);
    EXPECT_TRUE(d.bar->handleDimple && d.bar->handleLarge);
    EXPECT_EQ(d.bar->handleCount, 0);
}
