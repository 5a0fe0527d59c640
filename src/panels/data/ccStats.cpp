#include "panels/data/ccStats.h"

#include "app/MainWindowServices.h"
#include "grids/DatabaseListbox.h"
#include "platform/LockedEdges.h"

#include <QLabel>

namespace {
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kTopRow = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
} // namespace

ccStats::ccStats(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclStats"));
    resize(546, 564);
    stStatHeading1 = new QLabel(this);
    stStatHeading1->setObjectName(QStringLiteral("stStatHeading1"));
    stStatHeading1->setAlignment(Qt::AlignCenter);
    LockedEdges::Place(stStatHeading1, {0, 0, 546, 20}, kTopRow);
    lbStats1 = new DatabaseListbox(this);
    lbStats1->setObjectName(QStringLiteral("lbStats1"));
    LockedEdges::Place(lbStats1, {0, 22, 546, 240}, kTopRow);
    stStatHeading2 = new QLabel(this);
    stStatHeading2->setObjectName(QStringLiteral("stStatHeading2"));
    stStatHeading2->setAlignment(Qt::AlignCenter);
    LockedEdges::Place(stStatHeading2, {0, 274, 546, 20}, kTopRow);
    lbStats2 = new DatabaseListbox(this);
    lbStats2->setObjectName(QStringLiteral("lbStats2"));
    LockedEdges::Place(lbStats2, {0, 296, 546, 268}, kAll);
}

void ccStats::Initialize(MainWindowServices& window)
{
    w_ = &window;
    db_ = &window.TeamDatabase();
}

void ccStats::SavePrefs() {}
