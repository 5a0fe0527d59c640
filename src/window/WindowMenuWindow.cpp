#include "window/WindowMenuWindow.h"

#include "menus/MenuBarMain.h"
#include "window/WindowMenuManager.h"

#include <QAction>

WindowMenuWindow::WindowMenuWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
}

WindowMenuWindow::~WindowMenuWindow() = default;

bool WindowMenuWindow::HasZoomButton() const
{
    return windowFlags().testFlag(Qt::WindowMaximizeButtonHint) ||
           !windowFlags().testFlag(Qt::CustomizeWindowHint);
}

void WindowMenuWindow::SetMenus(MenuBarMain* menus)
{
    menus_ = menus;
    setMenuBar(menus);
}

void WindowMenuWindow::RefreshMenus()
{
    if (menus_) {
        menus_->ApplyAutoEnable();
        if (QAction* a = menus_->Item(QStringLiteral("WindowMinimize")))
            a->setEnabled(true);
        if (QAction* a = menus_->Item(QStringLiteral("WindowZoom")))
            a->setEnabled(HasZoomButton());
        WindowMenuManager::FillMenu(*menus_);
    }
    EnableMenuItems();
}

bool WindowMenuWindow::WindowMenuAction(const QString& item)
{
    if (item == QLatin1String("WindowMinimize")) {
        WindowMenuManager::Minimize(this);
        return true;
    }
    if (item == QLatin1String("WindowZoom")) {
        WindowMenuManager::Zoom(this);
        return true;
    }
    if (item == QLatin1String("WindowBringAlltoFront")) {
        WindowMenuManager::BringAllToFront();
        return true;
    }
    return false;
}

void WindowMenuWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!registered_) {
        registered_ = true;
        WindowMenuManager::Add(this);
        Open();
    }
}
