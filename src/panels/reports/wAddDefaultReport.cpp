#include "panels/reports/wAddDefaultReport.h"

#include "platform/Listbox.h"
#include "platform/LockedEdges.h"

#include <QLabel>
#include <QPushButton>

wAddDefaultReport::wAddDefaultReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wAddDefaultReport"));
    setWindowTitle(QStringLiteral("Add Default Reports"));
    resize(420, 500);
    setMinimumSize(64, 64);
    LockedEdges::Of(this)->SetDesignSize(QSize(420, 500));

    StaticText1 = new QLabel(QStringLiteral("Select the default reports to add:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    LockedEdges::Place(StaticText1, {20, 14, 380, 20}, Qt::LeftEdge | Qt::TopEdge);

    lbAdd = new Listbox(this);
    lbAdd->setObjectName(QStringLiteral("lbAdd"));
    lbAdd->SetColumnCount(1);
    lbAdd->SetHasHeading(true);
    lbAdd->SetHeading(0, QStringLiteral("Name"));
    lbAdd->SetSelectionType(1);
    lbAdd->SetDefaultRowHeight(20);
    lbAdd->SetColumnsResizable(false);
    lbAdd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbAdd->setToolTip(QStringLiteral("Hold down the Command (Mac) or Control (Windows) key to "
                                     "select multiple reports."));
    // The rows stand for the reports by their place, so they are never sorted.
    lbAdd->events.SortColumn = [this](int) {
        lbAdd->SetSortedColumn(-1);
        return true;
    };
    LockedEdges::Place(lbAdd, {20, 40, 380, 408},
                       Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    LockedEdges::Place(bCancel, {228, 458, 80, 22}, Qt::RightEdge | Qt::BottomEdge);
    bSave = new QPushButton(QStringLiteral("Add"), this);
    bSave->setObjectName(QStringLiteral("bSave"));
    bSave->setDefault(true);
    LockedEdges::Place(bSave, {320, 458, 80, 22}, Qt::RightEdge | Qt::BottomEdge);

    connect(bSave, &QPushButton::clicked, this, [this] { bSave_Action(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancel_Action(); });
    // Escape is Cancel.
    connect(this, &QDialog::rejected, this, [this] { userSaved = false; });
}

QString wAddDefaultReport::Selection() const
{
    QString selection = QStringLiteral(",");
    for (int r = 0; r < lbAdd->ListCount(); ++r)
        if (lbAdd->Selected(r))
            selection += QString::number(r + 1) + QLatin1Char(',');
    return selection;
}

void wAddDefaultReport::bSave_Action()
{
    userSaved = true;
    accept();
}

void wAddDefaultReport::bCancel_Action()
{
    reject();
}
