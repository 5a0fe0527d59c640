#pragma once

#include <QWidget>

// The base class of the web reports' own windows (the style window, the template editor and
// the preview window).
using WebWindowBase = QWidget;

namespace WebWindow {

// Shows the window application-modal and returns once it has been hidden (or destroyed): the
// windows that are read after their run end it by hiding themselves.
void RunModal(QWidget* window);

// The small system font of buttons, check boxes and labels.
QFont SmallFont();

} // namespace WebWindow
