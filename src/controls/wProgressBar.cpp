#include "controls/wProgressBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

wProgressBar::wProgressBar() : QDialog(nullptr)
{
    build();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.left() + (a.width() - width()) / 2, a.top() + a.height() / 4);
    }
}

wProgressBar::wProgressBar(QWidget* owner) : QDialog(owner)
{
    build();
    if (owner) {
        const QRect o = owner->frameGeometry();
        move(o.left() + (o.width() - width()) / 2, o.top() + 60);
    }
}

void wProgressBar::build()
{
    setObjectName(QStringLiteral("wProgressBar"));
    setWindowTitle(QStringLiteral("Progress"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(400, 82);
    action = new QLabel(this);
    action->setObjectName(QStringLiteral("action"));
    action->setGeometry(20, 14, 360, 20);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 42, 360, 20);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

void wProgressBar::Update(qint64 n)
{
    if (n == -1)
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    else
        ProgressBar1->setValue(int(n));
    ProgressBar1->repaint();
}
