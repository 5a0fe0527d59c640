#pragma once

#include "splitter/SplitterBase.h"

#include <QApplication>
#include <QTest>
#include <initializer_list>

// Drags a bar as a user would: presses it 5 pixels in from its near edge, moves the pointer so
// that the bar would follow it to each target position in turn, and releases.
inline void DragBar(SplitterBase* bar, std::initializer_list<int> targets)
{
    const bool vertical = bar->isVertical();
    const int grab = 5;
    const int across = (vertical ? bar->height() : bar->width()) / 2;
    auto local = [&](int target) {
        const int along = grab + target - (vertical ? bar->x() : bar->y());
        return vertical ? QPoint(along, across) : QPoint(across, along);
    };
    QTest::mousePress(bar, Qt::LeftButton, {},
                      vertical ? QPoint(grab, across) : QPoint(across, grab));
    int last = vertical ? bar->x() : bar->y();
    for (int target : targets) {
        QTest::mouseMove(bar, local(target));
        last = target;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, local(last));
}

// Resizes a shown top-level window and lets the resize arrive.
inline void ResizeWindow(QWidget& w, int width, int height)
{
    w.resize(width, height);
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(width, height), 20000);
    QApplication::processEvents();
}
