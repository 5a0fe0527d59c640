#include "import/wTakeAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

wTakeAction::wTakeAction(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wTakeAction"));
    setWindowTitle(QStringLiteral("Quorvant"));
    setFixedSize(354, 187);

    StaticText1 = new QLabel(QStringLiteral("Import Quorvant File:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 14, 147, 20);

    auto* group = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("2.x Quorvant File"),
                               QStringLiteral("3.x Quorvant File")};
    const QList<QRect> places{{45, 46, 134, 20}, {45, 78, 210, 20}};
    for (int i = 0; i < 2; ++i) {
        auto* rb = new QRadioButton(captions[i], this);
        rb->setObjectName(QStringLiteral("rbOption"));
        rb->setProperty("index", i);
        rb->setGeometry(places[i]);
        group->addButton(rb, i);
        rbOption << rb;
    }
    rbOption[1]->setChecked(true);

    cbCheck = new QCheckBox(QStringLiteral("Erase Current File Contents"), this);
    cbCheck->setObjectName(QStringLiteral("cbCheck"));
    QFont small = cbCheck->font();
    small.setPointSizeF(9);
    cbCheck->setFont(small);
    // Wide enough for the whole caption in the fonts at hand.
    cbCheck->setGeometry(45, 115, std::max(173, cbCheck->sizeHint().width()), 20);

    bQuit = new QPushButton(QStringLiteral("Cancel"), this);
    bQuit->setObjectName(QStringLiteral("bQuit"));
    bQuit->setAutoDefault(false);
    bQuit->setGeometry(164, 147, 80, 20);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bOK->setGeometry(254, 147, 80, 20);

    connect(bOK, &QPushButton::clicked, this, &wTakeAction::bOK_Action);
    connect(bQuit, &QPushButton::clicked, this, &wTakeAction::bQuit_Action);
}

void wTakeAction::ShowModalWithin(QWidget* window)
{
    if (window && parentWidget() != window->window())
        setParent(window->window(), windowFlags());
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    exec();
}

void wTakeAction::bOK_Action()
{
    SelectedOK = true;
    hide();
}

void wTakeAction::bQuit_Action()
{
    SelectedOK = false;
    hide();
}

void wTakeAction::reject()
{
    bQuit_Action();
}
