#pragma once

#include "platform/Listbox.h"

#include <QPoint>
#include <functional>

// The FTP page's remote list: a listbox that hands its keys and its contextual menu to the page,
// whose action menu has entries that can be disabled.
class FTPFileList : public Listbox {
    Q_OBJECT
public:
    explicit FTPFileList(QWidget* parent = nullptr) : Listbox(parent) {}

    // A key pressed in the list, as Listbox::KeyText gives it; true swallows it.
    std::function<bool(const QString& key)> KeyDown;
    // A contextual click: the page shows its action menu at the global position.
    std::function<void(const QPoint& globalPos)> ContextualMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
