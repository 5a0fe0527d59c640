#pragma once

#include <QString>
#include <QToolBar>

class QAction;

// The main window's toolbar: fifteen items in a fixed order, addressed by index (the Save button
// is item 1), with one click event naming the clicked item. The report editor appends its own
// items after the last while it is shown.
class Toolbar1 : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar1(QWidget* parent = nullptr);

    int Count() const;
    // The item at an index from 0 (separators count); null outside the range.
    QAction* Item(int index) const;
    QAction* Item(const QString& name) const;
    QAction* AppendButton(const QString& name, const QString& caption, const QString& picture);
    QAction* AppendSeparator(const QString& name);
    void Remove(int index);

signals:
    void Action(QAction* item);
};
