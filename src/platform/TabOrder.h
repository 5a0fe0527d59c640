#pragma once

#include <QList>

class QWidget;

// The order in which Tab moves through the controls of a page, where it differs from the order
// in which they were made.
namespace TabOrder {

// Tab moves from each control to the one after it in the list. The controls are in their
// window already: a panel that is a window of its own still counts Tab from its last control
// round to its first, and Qt leaves out a step it finds taken that way.
void Set(const QList<QWidget*>& controls);

} // namespace TabOrder
