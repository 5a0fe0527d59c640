#pragma once

#include "window/WindowMenuWindow.h"

#include <QWidget>

// The base class of the web reports' own windows (the style window and the template editor):
// listed in the Window menu while they are open. The preview window is the viewer program's.
using WebWindowBase = WindowMenuWindow;

namespace WebWindow {

// Shows the window application-modal and returns once it has been hidden (or destroyed): the
// windows that are read after their run end it by hiding themselves.
void RunModal(QWidget* window);

// The small system font of buttons, check boxes and labels.
QFont SmallFont();

} // namespace WebWindow
