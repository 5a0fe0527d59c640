#include "GamesPageStandIn.h"

#include "platform/LockedEdges.h"
#include "splitter/SmartSplitter.h"
#include "splitter/ccSmartSplitter.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

QTableWidget* list(QWidget* parent, const QString& name, const QString& first)
{
    auto* lb = new QTableWidget(6, 3, parent);
    lb->setObjectName(name);
    lb->setHorizontalHeaderLabels({first, QStringLiteral("Value"), QStringLiteral("Note")});
    for (int r = 0; r < 6; ++r)
        lb->setItem(r, 0, new QTableWidgetItem(QStringLiteral("%1 %2").arg(first).arg(r + 1)));
    return lb;
}

} // namespace

StatsPanelStandIn::StatsPanelStandIn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclStats"));
    resize(546, 564);
    stStatHeading1 = new QLabel(QStringLiteral("Batting Statistics"), this);
    stStatHeading1->setAlignment(Qt::AlignCenter);
    LockedEdges::Place(stStatHeading1, {0, 0, 546, 20}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    lbStats1 = list(this, QStringLiteral("lbStats1"), QStringLiteral("Batter"));
    LockedEdges::Place(lbStats1, {0, 22, 546, 240}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    SplitterStats = new SmartSplitter(this);
    SplitterStats->setObjectName(QStringLiteral("SplitterStats"));
    LockedEdges::Place(SplitterStats, {0, 264, 546, 8}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    stStatHeading2 = new QLabel(QStringLiteral("Pitching Statistics"), this);
    stStatHeading2->setAlignment(Qt::AlignCenter);
    LockedEdges::Place(stStatHeading2, {0, 274, 516, 20},
                       Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    bAddPitchStats = new QPushButton(QStringLiteral("+"), this);
    bAddPitchStats->setObjectName(QStringLiteral("bAddPitchStats"));
    LockedEdges::Place(bAddPitchStats, {522, 274, 22, 20}, Qt::TopEdge | Qt::RightEdge);
    lbStats2 = list(this, QStringLiteral("lbStats2"), QStringLiteral("Pitcher"));
    LockedEdges::Place(lbStats2, {0, 296, 546, 268}, kAll);

    QObject::connect(SplitterStats, &SplitterBase::Open, this, [this] {
        SplitterStats->attach(lbStats1);
        SplitterStats->attach(lbStats2);
        SplitterStats->attach(stStatHeading2);
        SplitterStats->attach(bAddPitchStats);
        SplitterStats->setAttachedControlShouldResize(bAddPitchStats, false);
        SplitterStats->setHandleType(3);
        SplitterStats->handleCount = 1;
    });
    SplitterStats->initializeSmartSplitter();
}

void StatsPanelStandIn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SplitterStats->behave();
}

GamesPageStandIn::GamesPageStandIn(std::optional<int> storedPosition, bool stayProportional)
{
    setObjectName(QStringLiteral("wMainWin"));
    resize(900, 574);
    cclGames = new QWidget(this);
    cclGames->setObjectName(QStringLiteral("cclGames"));
    list(cclGames, QStringLiteral("lbGames"), QStringLiteral("Game"))->setGeometry(0, 0, 312, 554);
    LockedEdges::Place(cclGames, {20, 0, 312, 554}, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    LockedEdges::Place(cclGames->findChild<QWidget*>(QStringLiteral("lbGames")), {0, 0, 312, 554},
                       kAll);
    SplitterGames = new ccSmartSplitter(this);
    SplitterGames->setObjectName(QStringLiteral("SplitterGames"));
    SplitterGames->StayProportional = stayProportional;
    LockedEdges::Place(SplitterGames, {334, 1, 10, 554}, {});
    cclStats = new StatsPanelStandIn(this);
    LockedEdges::Place(cclStats, {346, 0, 546, 564}, kAll);

    QObject::connect(SplitterGames, &SplitterBase::Open, this, [this, storedPosition] {
        SplitterGames->attach(cclGames);
        SplitterGames->attach(cclStats);
        SplitterGames->setHandleType(3);
        SplitterGames->handleCount = 1;
        SplitterGames->setPosition(storedPosition.value_or(SplitterGames->position()));
    });
    SplitterGames->initializeSmartSplitter();
}

void GamesPageStandIn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SplitterGames->behave();
}
