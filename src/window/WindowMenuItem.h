#pragma once

#include <QAction>
#include <QPointer>

class QWidget;

// One entry of the Window menu: captioned with its window's title; choosing it brings the window
// to the front.
class WindowMenuItem : public QAction {
    Q_OBJECT
public:
    WindowMenuItem(QWidget* window, QObject* parent);

    QPointer<QWidget> mWindow;

    // Takes the window's current title; false when the window has closed.
    bool EnableMenu();
    void Action();
};
