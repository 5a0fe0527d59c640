#pragma once

// Driving a preview from a test: the viewer program runs for real, and the test looks at what
// it reports and ends it, from inside the preview's modal wait.
#include "web/ViewerProcess.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Once the running preview has loaded its page (or, with whenShown, shown its window), runs
// answer and then ends the preview as Done would. Gives up after a minute.
inline void WhenPreviewLoaded(std::function<void(ViewerProcess&)> answer, bool whenShown = false)
{
    auto* timer = new QTimer;
    auto* since = new QElapsedTimer;
    since->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, since, answer, whenShown] {
        ViewerProcess* v = ViewerProcess::Running();
        const bool ready = v && (whenShown ? v->Shown() : v->Loaded());
        if (!ready && since->elapsed() < 60000)
            return;
        timer->stop();
        timer->deleteLater();
        delete since;
        if (ready) {
            answer(*v);
            v->EndPreview();
        }
    });
    timer->start();
}
