#include "web/wEditReport.h"

#include "controls/numberTextArea.h"
#include "platform/LockedEdges.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr Qt::Edges kTopLeft = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kWide = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kBottomRight = Qt::RightEdge | Qt::BottomEdge;

const QString kDisplayHelp =
    QStringLiteral("This field shows up on printed reports and web reports");
const QString kWidthHelp = QStringLiteral(
    "Column width is relative to other widths. So a value of 2 would means the column is 2 "
    "times bigger than a column with a value of 1");

} // namespace

wEditReport::wEditReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wEditReport"));
    setWindowTitle(QStringLiteral("Edit Report Attributes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(348, 189);
    setMinimumSize(64, 64);

    struct Row {
        QString text;
        QRect place;
        QString help;
        bool visible;
    };
    const QList<Row> rows{{QStringLiteral("Name"), {20, 15, 97, 20}, QString(), true},
                          {QStringLiteral("Display Name"), {13, 45, 104, 20}, kDisplayHelp, true},
                          {QStringLiteral("Column Width"), {20, 77, 97, 20}, kWidthHelp, false},
                          {QStringLiteral("Alignment"), {20, 109, 97, 20}, kDisplayHelp, false}};
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].text, this);
        label->setObjectName(QStringLiteral("stLabel"));
        label->setProperty("index", i);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setToolTip(rows[i].help);
        label->setVisible(rows[i].visible);
        LockedEdges::Place(label, rows[i].place, kTopLeft);
        labels_ << label;
    }

    efName = new QLineEdit(this);
    efName->setObjectName(QStringLiteral("efName"));
    LockedEdges::Place(efName, {128, 14, 200, 22}, kWide);

    efWebName = new QLineEdit(this);
    efWebName->setObjectName(QStringLiteral("efWebName"));
    efWebName->setToolTip(kDisplayHelp);
    LockedEdges::Place(efWebName, {129, 44, 200, 22}, kWide);

    efColumnWidth = new numberTextArea(this);
    efColumnWidth->setObjectName(QStringLiteral("efColumnWidth"));
    efColumnWidth->setToolTip(kWidthHelp);
    efColumnWidth->hide();
    LockedEdges::Place(efColumnWidth, {129, 76, 50, 22}, kTopLeft);

    pmWidthUnit = new QComboBox(this);
    pmWidthUnit->setObjectName(QStringLiteral("pmWidthUnit"));
    pmWidthUnit->addItems({QStringLiteral("Relative (*)"), QStringLiteral("Percentage (%)"),
                           QStringLiteral("Pixels")});
    pmWidthUnit->hide();
    LockedEdges::Place(pmWidthUnit, {191, 76, 137, 20}, kTopLeft);

    pmAlign = new QComboBox(this);
    pmAlign->setObjectName(QStringLiteral("pmAlign"));
    pmAlign->addItems({QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Center"),
                       QStringLiteral("Right")});
    pmAlign->hide();
    LockedEdges::Place(pmAlign, {129, 108, 119, 20}, kTopLeft);

    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    LockedEdges::Place(bOK, {248, 149, 80, 20}, kBottomRight);
    connect(bOK, &QPushButton::clicked, this, [this] { bOK_Action(); });

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    LockedEdges::Place(bCancel, {156, 149, 80, 20}, kBottomRight);
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancel_Action(); });

    setTabOrder(efName, efWebName);
    setTabOrder(efWebName, efColumnWidth);
    setTabOrder(efColumnWidth, pmWidthUnit);
    setTabOrder(pmWidthUnit, bOK);
    setTabOrder(bOK, bCancel);
    setTabOrder(bCancel, pmAlign);
    efName->setFocus();
}

QLabel* wEditReport::stLabel(int index) const
{
    return labels_.value(index);
}

void wEditReport::ShowModalWithin(QWidget* window)
{
    if (window && parentWidget() != window->window())
        setParent(window->window(), windowFlags());
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    exec();
}

void wEditReport::reject()
{
    bCancel_Action();
}

void wEditReport::bOK_Action()
{
    action = 1;
    hide();
}

void wEditReport::bCancel_Action()
{
    action = 0;
    hide();
}
