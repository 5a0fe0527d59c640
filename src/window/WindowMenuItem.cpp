#include "window/WindowMenuItem.h"

#include <QWidget>

WindowMenuItem::WindowMenuItem(QWidget* window, QObject* parent)
    : QAction(window ? window->windowTitle() : QString(), parent), mWindow(window)
{
    setObjectName(QStringLiteral("WindowMenuItem"));
    connect(this, &QAction::triggered, this, [this] { Action(); });
}

bool WindowMenuItem::EnableMenu()
{
    if (!mWindow || !mWindow->isVisible())
        return false;
    // The title bar shows "[*]" as the changed mark; the entry shows the plain title.
    QString title = mWindow->windowTitle();
    title.remove(QLatin1String("[*]"));
    setText(title);
    setEnabled(true);
    return true;
}

void WindowMenuItem::Action()
{
    if (!mWindow)
        return;
    if (mWindow->isMinimized())
        mWindow->showNormal();
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}
