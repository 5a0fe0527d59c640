#include "platform/LockedEdges.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr Qt::Edges kLT = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kTR = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kLRB = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

struct LockCase {
    const char* name;
    QRect design;
    Qt::Edges edges;
};

// Four controls locked to different edges, on a 400 x 300 design.
const LockCase kCases[] = {
    {"topLeft", {10, 10, 100, 20}, kLT},
    {"topRight", {290, 10, 100, 20}, kTR},
    {"bottomStrip", {10, 250, 380, 40}, kLRB},
    {"filler", {10, 40, 380, 200}, kAll},
};

// What a locked edge must keep: its distance from the same edge of the container; an unlocked
// pair keeps the design size, an unlocked left and top the design place.
void expectFollowsEdges(const LockCase& c, const QRect& now, const QSize& container)
{
    const QSize design(400, 300);
    SCOPED_TRACE(c.name);
    if (c.edges.testFlag(Qt::LeftEdge) || !c.edges.testFlag(Qt::RightEdge)) {
        EXPECT_EQ(now.left(), c.design.left());
    }
    if (c.edges.testFlag(Qt::RightEdge)) {
        EXPECT_EQ(container.width() - (now.x() + now.width()),
                  design.width() - (c.design.x() + c.design.width()));
    }
    if (!(c.edges.testFlag(Qt::LeftEdge) && c.edges.testFlag(Qt::RightEdge))) {
        EXPECT_EQ(now.width(), c.design.width());
    }
    if (c.edges.testFlag(Qt::TopEdge) || !c.edges.testFlag(Qt::BottomEdge)) {
        EXPECT_EQ(now.top(), c.design.top());
    }
    if (c.edges.testFlag(Qt::BottomEdge)) {
        EXPECT_EQ(container.height() - (now.y() + now.height()),
                  design.height() - (c.design.y() + c.design.height()));
    }
    if (!(c.edges.testFlag(Qt::TopEdge) && c.edges.testFlag(Qt::BottomEdge))) {
        EXPECT_EQ(now.height(), c.design.height());
    }
}

struct Window {
    QWidget w;
    QList<QWidget*> controls;
    Window()
    {
        w.resize(400, 300);
        for (const LockCase& c : kCases) {
            auto* label = new QLabel(QString::fromLatin1(c.name), &w);
            LockedEdges::Place(label, c.design, c.edges);
            controls << label;
        }
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void resize(int width, int height)
    {
        w.resize(width, height);
        QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(width, height), 20000);
    }
};

} // namespace

TEST(LockedEdges, EachLockedEdgeKeepsItsDistanceThroughResizes)
{
    Window win;
    for (const QSize size : {QSize(700, 500), QSize(420, 310), QSize(400, 300)}) {
        win.resize(size.width(), size.height());
        for (int i = 0; i < win.controls.size(); ++i) {
            EXPECT_EQ(LockedEdges::EdgesOf(win.controls[i]), kCases[i].edges);
            expectFollowsEdges(kCases[i], win.controls[i]->geometry(), size);
        }
    }
}

// A control moved by code and re-anchored keeps its new distances; one that was not is put
// back; a container smaller than the design gives an empty size, not a negative one, and the
// designed size comes back with the room.
TEST(LockedEdges, ReanchorKeepsMovesAndSmallContainersGiveEmptySizes)
{
    Window win;
    QWidget* filler = win.controls[3];
    QWidget* topLeft = win.controls[0];
    filler->setGeometry(60, 40, 330, 200);
    LockedEdges::Reanchor(filler);
    topLeft->move(30, 10);
    win.resize(500, 300);
    EXPECT_EQ(filler->geometry(), QRect(60, 40, 430, 200));
    EXPECT_EQ(topLeft->geometry(), QRect(10, 10, 100, 20));

    // A frame given to Reanchor may be narrower than nothing: the distances are kept from it.
    LockedEdges::Reanchor(filler, QRect(520, 40, -30, 200));
    win.resize(600, 300);
    EXPECT_EQ(*LockedEdges::Frame(filler), QRect(520, 40, 70, 200));
    EXPECT_EQ(filler->geometry(), QRect(520, 40, 70, 200));

    win.resize(15, 300);
    EXPECT_EQ(win.controls[2]->width(), 0);
    EXPECT_EQ(LockedEdges::Frame(win.controls[2])->width(), 15 - 20);
    win.resize(400, 300);
    expectFollowsEdges(kCases[2], win.controls[2]->geometry(), QSize(400, 300));

    // A control that goes away is forgotten; an unregistered one has no edges or frame.
    delete win.controls.takeAt(1);
    win.resize(450, 300);
    QLabel loose(&win.w);
    EXPECT_EQ(LockedEdges::EdgesOf(&loose), Qt::Edges());
    EXPECT_FALSE(LockedEdges::Frame(&loose).has_value());
}
