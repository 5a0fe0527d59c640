#include "platform/wProgressBar.h"

#include <QGuiApplication>
#include <QKeyEvent>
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
        const QRect o = owner->window()->frameGeometry();
        move(o.left() + (o.width() - width()) / 2, o.top() + 60);
    }
}

void wProgressBar::build()
{
    setObjectName(QStringLiteral("wProgressBar"));
    setWindowTitle(QString());
    // A title bar to move it by, but no close box: the operation closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(330, 68);

    action = new QLabel(QStringLiteral("Saving..."), this);
    action->setObjectName(QStringLiteral("action"));
    action->setGeometry(20, 10, 290, 18);
    QFont small = action->font();
    small.setPointSizeF(qMax(8.0, small.pointSizeF() - 2));
    action->setFont(small);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 34, 290, 18);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

void wProgressBar::Update(qint64 n)
{
    const qint64 v = n == -1 ? qint64(ProgressBar1->value()) + 1 : n;
    // A value beyond the bar's range would be dropped by the bar; it shows as full instead.
    ProgressBar1->setValue(
        int(qBound(qint64(ProgressBar1->minimum()), v, qint64(ProgressBar1->maximum()))));
    ProgressBar1->repaint();
}

void wProgressBar::keyPressEvent(QKeyEvent* event)
{
    // Escape would hide the window while its operation still runs.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
