#include "ftp/FTPFileList.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

void FTPFileList::keyPressEvent(QKeyEvent* event)
{
    if (KeyDown && KeyDown(Listbox::KeyText(event->key(), event->text())))
        return;
    Listbox::keyPressEvent(event);
}

void FTPFileList::contextMenuEvent(QContextMenuEvent* event)
{
    if (ContextualMenu)
        ContextualMenu(event->globalPos());
}
