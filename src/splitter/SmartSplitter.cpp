#include "splitter/SmartSplitter.h"

#include "platform/LockedEdges.h"
#include "platform/UIServices.h"

#include <cstdlib>

bool SmartSplitter::acceptsControl(QWidget* control)
{
    QString why;
    if (control == this)
        why = QStringLiteral("' is the splitter itself.");
    else if (attachedEntry(control) != nullptr)
        why = QStringLiteral("' has already been attached.");
    if (why.isEmpty())
        return true;
    if (showWarningsDialogs)
        UIServices::Get().MsgBox("The control '" + control->objectName() +
                                     "' passed to the SmartSplitter '" + objectName() +
                                     "' method 'attach" + why,
                                 window());
    return false;
}

bool SmartSplitter::suggestWhetherControlShouldResize(QWidget* control)
{
    const bool vertical = isVertical();
    const Qt::Edges edges = LockedEdges::EdgesOf(control);
    if (vertical ? (edges.testFlag(Qt::LeftEdge) && edges.testFlag(Qt::RightEdge))
                 : (edges.testFlag(Qt::TopEdge) && edges.testFlag(Qt::BottomEdge)))
        return true;
    switch (KindOf(control)) {
    case ControlKind::Separator:
    case ControlKind::Rectangle:
    case ControlKind::Canvas:
    case ControlKind::Listbox:
    case ControlKind::GroupBox:
    case ControlKind::PagePanel:
    case ControlKind::TabPanel:
        return true;
    case ControlKind::Splitter:
        return static_cast<SplitterBase*>(control)->verticalBar() != vertical;
    case ControlKind::MultiLineLabel:
        return !vertical;
    case ControlKind::PopupMenu:
        return vertical;
    default:
        return false;
    }
}

void SmartSplitter::attachNearbyControls()
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    const QRect bar = geometry();
    const bool vertical = isVertical();
    for (QWidget* c : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == this || c->isWindow())
            continue;
        const QRect f = frameOf(c);
        bool along, against;
        if (vertical) {
            along = f.y() < bar.y() + bar.height() + 5 && f.y() + f.height() > bar.y() - 5;
            against = std::abs(f.x() + f.width() - bar.x()) <= 5 ||
                      std::abs(f.x() - (bar.x() + bar.width())) <= 5;
        } else {
            along = f.x() < bar.x() + bar.width() + 5 && f.x() + f.width() > bar.x() - 5;
            against = std::abs(f.y() + f.height() - bar.y()) <= 5 ||
                      std::abs(f.y() - (bar.y() + bar.height())) <= 5;
        }
        if (along && against)
            attach(c);
    }
}
