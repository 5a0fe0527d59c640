#include "GamesPageStandIn.h"
#include "SplitterSupport.h"
#include "platform/LockedEdges.h"
#include "splitter/ccSmartSplitter.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A vertical bar at 100 between two panels, with fixed limits -10 and 600 and stopping
// distances of 30, so that no derived limit interferes.
struct FixedLimits {
    QWidget window;
    QWidget* left;
    QWidget* right;
    ccSmartSplitter* bar;

    explicit FixedLimits(bool stopAtMinOffset = false)
    {
        window.resize(700, 300);
        left = new QWidget(&window);
        left->setGeometry(0, 0, 98, 300);
        right = new QWidget(&window);
        right->setGeometry(112, 0, 488, 300);
        bar = new ccSmartSplitter(&window);
        bar->setObjectName(QStringLiteral("bar"));
        bar->setGeometry(100, 0, 10, 300);
        bar->MinLimit = -10;
        bar->MaxLimit = 600;
        bar->MinLimitOffset = 30;
        bar->MaxLimitOffset = 30;
        bar->StopAtMinOffset = stopAtMinOffset;
        QObject::connect(bar, &SplitterBase::Open, bar, [this] {
            bar->attach(left);
            bar->attach(right);
        });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

struct DragCase {
    const char* name;
    std::initializer_list<int> targets; // where the pointer takes the bar, in turn
    bool stopAtMinOffset;
    bool conceal;
    int expected;
    bool atMin, atMax;
};

} // namespace

// The stops and snaps of a drag: free above the stopping distance, held at it up to the
// halfway point, snapped onto the limit beyond; a snapped bar leaves only past the halfway
// point again; a concealed bar takes no press.
TEST(SplitterDrag, LimitsStopsAndSnaps)
{
    const DragCase cases[] = {
        {"free", {30}, false, false, 30, false, false},
        {"stopsShortOfMin", {15}, false, false, 20, false, false},
        {"halfwayStillStops", {5}, false, false, 20, false, false},
        {"snapsToMin", {0}, false, false, -10, true, false},
        {"snappedStaysBeforeHalfway", {0, 3}, false, false, -10, true, false},
        {"snappedLeavesPastHalfway", {0, 6}, false, false, 20, false, false},
        {"stopAtMinOffsetNeverSnaps", {0}, true, false, 20, false, false},
        {"snapsToMax", {600}, false, false, 600, false, true},
        {"stopsShortOfMax", {580}, false, false, 570, false, false},
        {"beyondMaxAndBack", {650, 300}, false, false, 300, false, false},
        {"concealedIgnoresPress", {30}, false, true, 100, false, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedLimits f(c.stopAtMinOffset);
        f.bar->setConceal(c.conceal);
        QSignalSpy ups(f.bar, &SplitterBase::MouseUp);
        DragBar(f.bar, c.targets);
        EXPECT_EQ(f.bar->position(), c.expected);
        EXPECT_EQ(f.bar->atMinLimit(), c.atMin);
        EXPECT_EQ(f.bar->atMaxLimit(), c.atMax);
        EXPECT_EQ(ups.count(), c.conceal ? 0 : 1);
        // The panel before the bar resized by the distance, the one after moved and shrank.
        const int d = c.expected - 100;
        EXPECT_EQ(f.left->width(), std::max(0, 98 + d));
        EXPECT_EQ(f.left->isHidden(), 98 + d <= 0);
        EXPECT_EQ(f.right->x(), 112 + d);
        EXPECT_EQ(f.right->width(), std::max(0, 488 - d));
        EXPECT_EQ(f.right->isHidden(), 488 - d <= 0);
    }
}

// Placing by code follows the drag rules; a place already taken raises nothing; behave keeps a
// snapped bar on its end; proportions run from the outermost panels.
TEST(SplitterDrag, PlacementsByCode)
{
    FixedLimits f;
    QSignalSpy moved(f.bar, &SplitterBase::Moved);
    f.bar->setPosition(100);
    EXPECT_EQ(moved.count(), 0);
    f.bar->setPosition(0);
    EXPECT_EQ(f.bar->position(), -10);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), -110);
    ResizeWindow(f.window, 900, 300);
    f.bar->behave();
    EXPECT_EQ(f.bar->position(), -10);
    EXPECT_TRUE(f.bar->atMinLimit());
    EXPECT_EQ(moved.count(), 1); // behave lays out again and says so, with the distance 0

    // Proportion 0 is the left panel's left less the bar, 1 the right panel's right edge.
    EXPECT_EQ(f.bar->proportionMin(), -10);
    EXPECT_EQ(f.bar->proportionMax(), 600);
    f.bar->setProportion(0.5);
    EXPECT_EQ(f.bar->position(), 295);
    f.bar->setProportion(2);
    EXPECT_EQ(f.bar->position(), 600);
    EXPECT_TRUE(f.bar->atMaxLimit());
    EXPECT_DOUBLE_EQ(f.bar->proportion(), 1.0);

    f.bar->setMinLimitOffset(-5);
    EXPECT_EQ(f.bar->MinLimitOffset, 0);
    f.bar->setMinLimitOffset(f.left); // its far edge less the minimum: may be below 0
    EXPECT_EQ(f.bar->MinLimitOffset, f.left->x() + f.left->width() + 10);
}

// Without live drag the panels stay until the press ends; a placement by code moves them at
// once and raises nothing.
TEST(SplitterDrag, WithoutLiveDragPanelsFollowAtTheEnd)
{
    FixedLimits f;
    f.bar->DisableLiveDrag = true;
    QSignalSpy moved(f.bar, &SplitterBase::Moved);
    const int grab = 5, mid = 150;
    QTest::mousePress(f.bar, Qt::LeftButton, {}, QPoint(grab, mid));
    QTest::mouseMove(f.bar, QPoint(grab + 50, mid));
    EXPECT_EQ(f.bar->position(), 150);
    EXPECT_EQ(f.left->width(), 98);
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, QPoint(grab, mid));
    EXPECT_EQ(f.left->width(), 148);
    EXPECT_EQ(f.right->x(), 162);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 50);

    f.bar->setPosition(200);
    EXPECT_EQ(f.left->width(), 198);
    EXPECT_EQ(moved.count(), 0);
}

namespace {

std::unique_ptr<GamesPageStandIn> gamesPage(int width, std::optional<int> stored = std::nullopt,
                                            bool proportional = false)
{
    auto page = std::make_unique<GamesPageStandIn>(stored, proportional);
    page->resize(width, 560);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    return page;
}

} // namespace

// The games and stats page at its smallest size and 300 points wider: the bar stops at 40 and
// 862 (+ w), snaps to 10 and 892 (+ w) beyond the halfway points 25 and 877 (+ w) and hides the
// panel it closes.
TEST(GamesPageSplitter, DragThresholds)
{
    struct Case {
        int target;
        int expected; // on the maximum side these move with the added width
        bool maxSide;
    };
    const Case cases[] = {{24, 10, false},  {25, 40, false},  {39, 40, false},  {200, 200, false},
                          {862, 862, true}, {877, 862, true}, {878, 892, true}, {1000, 892, true}};
    for (const int w : {0, 300}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "wider by " << w << ", drag to " << c.target);
            auto page = gamesPage(900 + w);
            const int shift = c.maxSide ? w : 0;
            DragBar(page->SplitterGames, {c.target + shift});
            const int pos = page->SplitterGames->position();
            EXPECT_EQ(pos, c.expected + shift);
            EXPECT_EQ(page->cclGames->isHidden(), pos == 10);
            EXPECT_EQ(page->cclStats->isHidden(), pos == 892 + w);
            if (!page->cclGames->isHidden()) {
                EXPECT_EQ(page->cclGames->geometry(), QRect(20, 0, pos - 22, 540));
            }
            if (!page->cclStats->isHidden()) {
                EXPECT_EQ(page->cclStats->geometry(), QRect(pos + 12, 0, 880 + w - pos, 550));
            }
        }
    }
}

TEST(GamesPageSplitter, StoredPositions)
{
    auto atDesign = gamesPage(900);
    EXPECT_EQ(atDesign->SplitterGames->position(), 334);
    EXPECT_EQ(atDesign->cclGames->geometry(), QRect(20, 0, 312, 540));
    EXPECT_EQ(atDesign->cclStats->geometry(), QRect(346, 0, 546, 550));
    EXPECT_EQ(atDesign->SplitterGames->geometry(), QRect(334, 1, 10, 554));

    auto at500 = gamesPage(900, 500);
    EXPECT_EQ(at500->SplitterGames->position(), 500);
    EXPECT_EQ(at500->cclGames->geometry(), QRect(20, 0, 478, 540));
    EXPECT_EQ(at500->cclStats->geometry(), QRect(512, 0, 380, 550));
    // The stats panel's own controls followed its new width.
    EXPECT_EQ(at500->cclStats->lbStats2->width(), 380);

    // Wider by 300: the games panel and the bar keep their places, the stats panel grows.
    ResizeWindow(*at500, 1200, 660);
    EXPECT_EQ(at500->SplitterGames->position(), 500);
    EXPECT_EQ(at500->cclGames->geometry(), QRect(20, 0, 478, 640));
    EXPECT_EQ(at500->cclStats->geometry(), QRect(512, 0, 680, 650));

    EXPECT_TRUE(gamesPage(900, 10)->cclGames->isHidden());
    EXPECT_TRUE(gamesPage(900, 892)->cclStats->isHidden());
    // A stored position beyond the limits is brought inside them.
    EXPECT_EQ(gamesPage(900, -50)->SplitterGames->position(), 10);
    EXPECT_EQ(gamesPage(900, 5000)->SplitterGames->position(), 892);
}

// A proportional bar holds its proportion through resizes, however often; any other keeps its
// position and is brought inside the new limits when they pass it.
TEST(GamesPageSplitter, ProportionThroughResizes)
{
    auto page = gamesPage(900, std::nullopt, true);
    SplitterBase* bar = page->SplitterGames;
    bar->setProportion(0.4);
    for (int round = 0; round < 5; ++round) {
        for (const int width : {1200, 900}) {
            ResizeWindow(*page, width, 560);
            // From the games panel's left less the bar (10) to the stats panel's right edge.
            const double expected = 10 + 0.4 * (width - 8 - 10);
            EXPECT_NEAR(bar->position(), expected, 1.0) << "round " << round << ", " << width;
        }
    }

    auto fixed = gamesPage(900, 500);
    ResizeWindow(*fixed, 1200, 560);
    EXPECT_EQ(fixed->SplitterGames->position(), 500);
    ResizeWindow(*fixed, 900, 560);
    EXPECT_EQ(fixed->SplitterGames->position(), 500);
    ResizeWindow(*fixed, 1200, 560);
    fixed->SplitterGames->setPosition(1100);
    ResizeWindow(*fixed, 1000, 560);
    EXPECT_EQ(fixed->SplitterGames->position(), 992);
    EXPECT_EQ(fixed->SplitterGames->MaxLimit, 992);
    EXPECT_TRUE(fixed->cclStats->isHidden());
}

// resetPosition returns to the place at opening, for a bar locked to the far edge the same
// distance from it; the cursor shows the splitting direction unless concealed or disabled;
// closing detaches everything.
TEST(SplitterDrag, ResetCursorAndClose)
{
    FixedLimits f;
    f.bar->setPosition(300);
    f.bar->resetPosition();
    EXPECT_EQ(f.bar->position(), 100);

    EXPECT_EQ(f.bar->cursor().shape(), Qt::SplitHCursor);
    f.bar->setConceal(true);
    EXPECT_FALSE(f.bar->testAttribute(Qt::WA_SetCursor));
    f.bar->setConceal(false);
    f.bar->setEnabled(false);
    EXPECT_FALSE(f.bar->testAttribute(Qt::WA_SetCursor));
    f.bar->setEnabled(true);

    QSignalSpy closed(f.bar, &SplitterBase::CloseMe);
    f.bar->Close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(f.bar->attachedControl().empty());

    QWidget w;
    w.resize(600, 300);
    auto* right = new QWidget(&w);
    LockedEdges::Place(right, {520, 0, 80, 300}, Qt::TopEdge | Qt::RightEdge);
    auto* bar = new ccSmartSplitter(&w);
    LockedEdges::Place(bar, {500, 0, 10, 300}, Qt::TopEdge | Qt::RightEdge);
    bar->attach(right);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ResizeWindow(w, 800, 300);
    bar->behave(); // as the page's resize handler does
    EXPECT_EQ(bar->position(), 700);
    bar->setPosition(650);
    EXPECT_EQ(bar->position(), 650);
    bar->resetPosition();
    EXPECT_EQ(bar->position(), 700);
    EXPECT_EQ(right->geometry(), QRect(720, 0, 80, 300));
}
