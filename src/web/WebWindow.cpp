#include "web/WebWindow.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QPointer>

namespace {

// Ends the loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop* loop) : QObject(loop), loop_(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            !static_cast<QWidget*>(watched)->isVisible())
            loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

} // namespace

namespace WebWindow {

void RunModal(QWidget* window)
{
    if (!window)
        return;
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    auto* watcher = new HideWatcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        window->removeEventFilter(watcher);
        window->setWindowModality(Qt::NonModal);
    }
}

QFont SmallFont()
{
    QFont font = QApplication::font();
    const qreal size = font.pointSizeF();
    if (size > 0)
        font.setPointSizeF(std::max<qreal>(8, size - 2));
    return font;
}

} // namespace WebWindow
