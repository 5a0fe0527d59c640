#pragma once

// The benchmarks' programs end the moment their first window is on screen, printing their
// resident memory at that moment.
#include <QEvent>
#include <QExposeEvent>
#include <QFile>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace FirstExposure {

inline long ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

inline void Report()
{
    std::printf("rss %ld\n", ResidentKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

// Ends the program when a window whose title starts with the prefix is first exposed.
class Filter : public QObject {
public:
    explicit Filter(QString titlePrefix) : prefix_(std::move(titlePrefix)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && o->isWindowType() &&
            (prefix_.isEmpty() || static_cast<QWindow*>(o)->title().startsWith(prefix_)) &&
            !static_cast<QExposeEvent*>(e)->region().isEmpty())
            Report();
        return false;
    }

private:
    QString prefix_;
};

} // namespace FirstExposure
