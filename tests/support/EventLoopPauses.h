#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

// How long the event loop went without running while some work went on: a 10 ms timer notes
// the longest time between two of its ticks, from the object's making until Stop.
class EventLoopPauses {
public:
    EventLoopPauses()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++ticks_;
        });
        clock_.start();
        timer_.start();
    }

    void Stop()
    {
        timer_.stop();
        stoppedAt_ = clock_.elapsed();
    }
    qint64 Elapsed() const { return timer_.isActive() ? clock_.elapsed() : stoppedAt_; }
    qint64 Longest() const { return longest_; }
    int Ticks() const { return ticks_; }
    // The longest pause of a window that keeps working: a quarter of the whole time, so that a
    // busy machine, which slows the work as much as the loop, passes too; never below 250 ms.
    qint64 Allowed() const { return std::max<qint64>(250, Elapsed() / 4); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 stoppedAt_ = 0;
    int ticks_ = 0;
};
