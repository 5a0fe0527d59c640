#include "app/stStaticURL.h"

#include "platform/UIServices.h"

#include <QMouseEvent>

stStaticURL::stStaticURL(QWidget* parent) : QLabel(parent)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColor(QColor(0, 0, 255));
}

bool stStaticURL::ReleasedInside(int x, int y) const
{
    return x > 0 && x < width() && y > 0 && y < height();
}

void stStaticURL::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void stStaticURL::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setColor(QColor(255, 0, 0));
}

void stStaticURL::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setColor(QColor(0, 0, 255));
}

void stStaticURL::mousePressEvent(QMouseEvent* event)
{
    setColor(QColor(255, 0, 0));
    event->accept();
}

void stStaticURL::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (ReleasedInside(p.x(), p.y()))
        UIServices::Get().OpenURL(URL.isEmpty() ? text() : URL);
    setColor(QColor(0, 0, 255));
    event->accept();
}
