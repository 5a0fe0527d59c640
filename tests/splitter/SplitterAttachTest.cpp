#include "SplitterSupport.h"
#include "controls/AutoButton.h"
#include "platform/LockedEdges.h"
#include "splitter/SmartSplitter.h"
#include "splitter/ccSmartSplitter.h"
#include "support/ScriptedUIServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

QWidget* panel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(r);
    return p;
}

template <class Bar> Bar* bar(QWidget* parent, const QRect& r, const QString& name = "bar")
{
    auto* b = new Bar(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

} // namespace

TEST(ccSmartSplitter, AttachRecordsSidesOutermostPanelsAndOffsets)
{
    QWidget w;
    w.resize(700, 300);
    auto* b = bar<ccSmartSplitter>(&w, {100, 0, 10, 300});
    QWidget* at40 = panel(&w, "at40", {40, 0, 50, 300});
    QWidget* at10 = panel(&w, "at10", {10, 0, 20, 300});
    QWidget* atBar = panel(&w, "atBar", {100, 0, 200, 300});
    QWidget* sameEnd = panel(&w, "sameEnd", {150, 0, 150, 300});

    b->attach(nullptr);
    EXPECT_TRUE(b->attachedControl().empty());
    b->attach(at40);
    b->attach(at10);
    b->attach(atBar);
    b->attach(sameEnd);
    EXPECT_EQ(b->minAttachedControl(), at10);
    EXPECT_EQ(b->maxAttachedControl(), atBar); // a tie keeps the first
    EXPECT_EQ(b->MinLimitOffset, 30);
    EXPECT_EQ(b->MaxLimitOffset, 30);
    const auto* e = b->attachedEntry(at40);
    EXPECT_TRUE(e->behind && !e->shouldMove && e->shouldResize && e->size == 50);
    e = b->attachedEntry(atBar); // a left edge equal to the bar's lies after it
    EXPECT_TRUE(!e->behind && e->shouldMove && e->shouldResize);

    // Twice attached, twice listed; one unAttach takes the first entry only.
    b->attach(at40);
    EXPECT_EQ(b->attachedControl().size(), 5u);
    b->unAttach(at40, false);
    EXPECT_EQ(b->attachedControl().size(), 4u);
    EXPECT_EQ(b->attachedControl().back().control, at40);

    // Centring turns resizing off and lays out at once; resizing turns centring off.
    b->setAttachedControlShouldCenter(at40, true);
    e = b->attachedEntry(at40);
    EXPECT_TRUE(e->shouldCenter && !e->shouldResize);
    EXPECT_EQ(at40->x(), 0 + 10 + (100 - 10 - 50) / 2); // between MinLimit + bar and the bar
    b->setAttachedControlShouldResize(at40, true);
    EXPECT_FALSE(b->attachedEntry(at40)->shouldCenter);

    // unAttach keeps the outermost panels; unAttachAllControls forgets them.
    b->unAttach(at10, true);
    EXPECT_EQ(b->minAttachedControl(), at10);
    b->unAttach(at10, true); // no longer attached: nothing, quietly
    b->unAttachAllControls();
    EXPECT_TRUE(b->attachedControl().empty());
    EXPECT_EQ(b->minAttachedControl(), nullptr);
    EXPECT_EQ(b->maxAttachedControl(), nullptr);
    EXPECT_TRUE(b->warningIfNonAttached("setPosition"));
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());

    // Offsets set in the design stay as they are.
    auto* designed = bar<ccSmartSplitter>(&w, {400, 0, 10, 300});
    designed->MinLimitOffset = 12;
    designed->attach(at10);
    EXPECT_EQ(designed->MinLimitOffset, 12);
}

TEST(ccSmartSplitter, WarningsWhenAskedFor)
{
    ScriptedUIServices& ui = ScriptedUIServices::Current();
    ui.clear();
    QWidget w;
    w.resize(700, 300);
    auto* b = bar<ccSmartSplitter>(&w, {100, 0, 10, 300}, "SplitterGames");
    QWidget* stray = panel(&w, "stray", {0, 0, 90, 300});
    b->initializeSmartSplitter();
    b->showWarningsDialogs = true;

    b->setPosition(300);
    EXPECT_EQ(b->position(), 100);
    b->setAttachedControlShouldMove(stray, true);
    b->unAttach(nullptr, false);
    b->attach(stray);
    b->setProportion(QVariant(5));
    b->setDebug(true);
    EXPECT_FALSE(b->Debug);
    EXPECT_EQ(ui.messages(),
              QStringList({"SmartSplitter 'SplitterGames' method 'setPosition' WARNING:\n\nAll "
                           "controls should be attached BEFORE calling this method.   Call will "
                           "be ignored.",
                           "The control 'stray' passed to the SmartSplitter 'SplitterGames' "
                           "method 'setAttachedControlShouldMove' has not been attached.\n\n"
                           "Control must be attached BEFORE calling this method.",
                           "The control passed to the SmartSplitter 'SplitterGames' method "
                           "'unAttach' is NIL.\n\nDon't go calling this method with nonexistent "
                           "controls!",
                           "The value type passed to the SmartSplitter 'SplitterGames' method "
                           "'setProportion' is not a single or double.\n\nProportion must be "
                           "referenced as a single or double - double is preferred as that is "
                           "how it is referenced internally.",
                           "SmartSplitter 'SplitterGames' enableDebugCanvasCode is set to False "
                           "so it cannot connect to CanvasSmartSplitterDebugger."}));
    ui.clear();
}

namespace {

struct KindCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    bool verticalBar;
    Qt::Edges edges;
    bool resizes;
    QSize size = {60, 60};
};

QWidget* wrapped(QWidget* parent)
{
    auto* l = new QLabel("a long text", parent);
    l->setWordWrap(true);
    return l;
}

QWidget* line(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    return f;
}

template <class T> QWidget* makeOf(QWidget* parent)
{
    return new T(parent);
}

} // namespace

// Whether an attached control resizes or only moves follows from its kind and its locks.
TEST(SmartSplitter, DefaultsFromKindAndLocks)
{
    const Qt::Edges lr = Qt::LeftEdge | Qt::RightEdge, tb = Qt::TopEdge | Qt::BottomEdge;
    const KindCase cases[] = {
        {"list", makeOf<QTableWidget>, true, {}, true},
        {"groupBox", makeOf<QGroupBox>, true, {}, true},
        {"pagePanel", makeOf<QStackedWidget>, false, {}, true},
        {"tabPanel", makeOf<QTabWidget>, true, {}, true},
        {"separator", line, true, {}, true},
        {"canvas", makeOf<AutoButton>, false, {}, true},
        {"textField", makeOf<QLineEdit>, true, {}, false},
        {"textFieldLockedAcross", makeOf<QLineEdit>, true, lr, true},
        {"textFieldLockedAlong", makeOf<QLineEdit>, true, tb, false},
        {"textArea", makeOf<QTextEdit>, false, {}, false},
        {"textAreaLockedAcross", makeOf<QTextEdit>, false, tb, true},
        {"button", makeOf<QPushButton>, true, {}, false},
        {"label", makeOf<QLabel>, false, {}, false},
        {"multiLineLabelHorizontal", wrapped, false, {}, true},
        {"multiLineLabelVertical", wrapped, true, {}, false},
        {"popupVertical", makeOf<QComboBox>, true, {}, true},
        {"popupHorizontal", makeOf<QComboBox>, false, {}, false},
        {"otherSplitter", makeOf<SmartSplitter>, true, {}, true, {50, 8}},
        {"sameSplitter", makeOf<SmartSplitter>, true, {}, false, {8, 50}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        w.resize(600, 600);
        auto* b =
            bar<SmartSplitter>(&w, c.verticalBar ? QRect(300, 0, 10, 600) : QRect(0, 300, 600, 10));
        QWidget* before = c.make(&w);
        LockedEdges::Place(before, {QPoint(20, 20), c.size}, c.edges);
        QWidget* after = c.make(&w);
        LockedEdges::Place(after, {QPoint(400, 400), c.size}, c.edges);
        b->attach(before);
        b->attach(after);
        const auto* eb = b->attachedEntry(before);
        const auto* ea = b->attachedEntry(after);
        ASSERT_TRUE(eb && ea);
        EXPECT_TRUE(eb->behind && !eb->shouldMove);
        EXPECT_TRUE(!ea->behind && ea->shouldMove);
        EXPECT_EQ(eb->shouldResize, c.resizes);
        EXPECT_EQ(ea->shouldResize, c.resizes);
    }
}

// The bar itself and a control already attached are not taken; nothing attached by the owner
// means the controls against the bar's sides are.
TEST(SmartSplitter, AttachesNearbyControlsWhenTheOwnerAttachedNone)
{
    QWidget w;
    w.resize(500, 500);
    auto* b = bar<SmartSplitter>(&w, {20, 291, 225, 11}, "ssReportsHorz");
    auto* above = new QTableWidget(&w);
    above->setGeometry(20, 14, 225, 275); // 2 points above the bar
    auto* below = new QTableWidget(&w);
    below->setGeometry(20, 307, 225, 150); // 5 points below
    auto* tooFar = new QTableWidget(&w);
    tooFar->setGeometry(20, 308 + 160, 225, 20);
    auto* besideAlong = new QPushButton(&w);
    besideAlong->setGeometry(251, 270, 40, 20); // against the bar's side but past its end
    auto* offEnd = new QPushButton(&w);
    offEnd->setGeometry(249, 270, 40, 20); // within 5 points of the end: it overlaps
    b->initializeSmartSplitter();
    QList<QWidget*> attached;
    for (const auto& e : b->attachedControl())
        attached << e.control;
    EXPECT_EQ(attached, QList<QWidget*>({above, below, offEnd}));

    b->attach(b);
    b->attach(above);
    EXPECT_EQ(b->attachedControl().size(), 3u);
}

// A group box attached to the bar brings its controls: they follow the box by their own locks
// and are hidden while they do not fit inside it, shown again when they do.
TEST(SmartSplitter, EmbeddedControlsRideWithTheirGroupBox)
{
    for (const bool embed : {true, false}) {
        SCOPED_TRACE(embed ? "embedded" : "not embedded");
        QWidget w;
        w.resize(600, 300);
        auto* b = bar<SmartSplitter>(&w, {200, 0, 10, 300});
        b->doNotAttachEmbeddedControls = !embed;
        auto* list = new QTableWidget(&w);
        list->setGeometry(20, 0, 178, 300);
        auto* box = new QGroupBox(&w);
        LockedEdges::Place(box, {212, 0, 300, 300},
                           Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
        auto* a = new QLabel("a", box);
        LockedEdges::Place(a, {10, 20, 80, 20}, Qt::LeftEdge | Qt::TopEdge);
        auto* bRight = new QLabel("b", box);
        LockedEdges::Place(bRight, {210, 20, 80, 20}, Qt::TopEdge | Qt::RightEdge);
        auto* c = new QLineEdit(box);
        LockedEdges::Place(c, {10, 50, 280, 20}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
        QObject::connect(b, &SplitterBase::Open, b, [=] {
            b->attach(list);
            b->attach(box);
        });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(b->attachedControl().size(), embed ? 5u : 2u);
        EXPECT_EQ(b->maxAttachedControl(), box);

        DragBar(b, {300});
        EXPECT_EQ(box->geometry(), QRect(312, 0, 200, 300));
        EXPECT_EQ(a->geometry(), QRect(10, 20, 80, 20));
        EXPECT_EQ(bRight->geometry(), QRect(110, 20, 80, 20));
        EXPECT_EQ(c->geometry(), QRect(10, 50, 180, 20));

        DragBar(b, {415}); // the box 85 wide: only the stretching field still fits
        EXPECT_EQ(box->width(), 85);
        EXPECT_EQ(a->isHidden(), embed);
        EXPECT_EQ(bRight->isHidden(), embed);
        EXPECT_FALSE(c->isHidden());
        DragBar(b, {250});
        EXPECT_FALSE(a->isHidden());
        EXPECT_FALSE(bRight->isHidden());
        EXPECT_EQ(bRight->geometry(), QRect(160, 20, 80, 20));
    }
}

// A control that neither moves nor resizes is hidden while the bar covers it: by more than one
// point beside a vertical bar, more than two beside a horizontal one.
TEST(SmartSplitter, CoveredControlsHide)
{
    struct Case {
        bool vertical;
        int target;
        bool hidden;
    };
    const Case cases[] = {{true, 171, false},
                          {true, 170, true},
                          {true, 200, false},
                          {false, 170, false},
                          {false, 169, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.vertical ? "vertical to " : "horizontal to ") << c.target);
        QWidget w;
        w.resize(600, 600);
        // The field ends at 172, just before the bar at 172.
        auto* field = new QLineEdit(&w);
        field->setGeometry(c.vertical ? QRect(20, 20, 152, 20) : QRect(20, 20, 100, 152));
        auto* list = new QTableWidget(&w);
        list->setGeometry(c.vertical ? QRect(184, 0, 300, 600) : QRect(0, 184, 600, 300));
        auto* b =
            bar<SmartSplitter>(&w, c.vertical ? QRect(172, 0, 10, 600) : QRect(0, 172, 600, 10));
        QObject::connect(b, &SplitterBase::Open, b, [=] {
            b->attach(field);
            b->attach(list);
        });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        DragBar(b, {c.target});
        ASSERT_EQ(b->position(), c.target);
        EXPECT_EQ(field->isHidden(), c.hidden);
        EXPECT_EQ(field->geometry().topLeft(), QPoint(20, 20));
    }
}
