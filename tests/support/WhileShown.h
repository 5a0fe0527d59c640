#pragma once

// Driving a modal dialog from a test: the dialog's own event loop runs the driver.
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs drive while the first dialog of type T is shown by show(); a dialog still open
// afterwards is closed.
template <class T>
bool WhileShown(QWidget* window, const std::function<void(T&)>& drive,
                const std::function<void()>& show)
{
    bool ran = false;
    // A timer of this scope: one that never fired dies with it.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        T* d = window->findChild<T*>();
        if (!d || !d->isVisible())
            return;
        ran = true;
        drive(*d);
        if (d->isVisible())
            d->close();
    });
    timer.start(0);
    show();
    return ran;
}
