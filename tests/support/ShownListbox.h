#pragma once

#include "platform/Listbox.h"

#include <QApplication>
#include <QList>

// A shown listbox without a frame, so that its viewport has exactly the width it is given.
struct ShownListbox {
    Listbox lb;
    explicit ShownListbox(int columns, int width = 400)
    {
        lb.setFrameShape(QFrame::NoFrame);
        lb.resize(width, 200);
        lb.SetColumnCount(columns);
        lb.show();
        QApplication::processEvents();
    }
    QList<int> Widths() const
    {
        QList<int> w;
        for (int c = 0; c < lb.ColumnCount(); ++c)
            w << lb.ColumnActualWidth(c);
        return w;
    }
    void Resize(int width)
    {
        lb.resize(width, 200);
        QApplication::processEvents();
    }
};
