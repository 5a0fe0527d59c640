#pragma once

// Helpers of the tests of the web reports' windows.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace WebWindowsSupport {

// Answers the next modal window once it is up, from inside its own event loop.
inline void whenModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

} // namespace WebWindowsSupport
