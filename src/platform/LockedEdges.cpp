#include "platform/LockedEdges.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

LockedEdges::LockedEdges(QWidget* container)
    : QObject(container), container_(container), designSize_(container->size())
{
    container->installEventFilter(this);
}

LockedEdges* LockedEdges::Find(const QWidget* container)
{
    if (container == nullptr)
        return nullptr;
    return container->findChild<LockedEdges*>(QString(), Qt::FindDirectChildrenOnly);
}

LockedEdges* LockedEdges::Of(QWidget* container)
{
    if (container == nullptr)
        return nullptr;
    if (LockedEdges* found = Find(container))
        return found;
    return new LockedEdges(container);
}

void LockedEdges::Place(QWidget* control, const QRect& designRect, Qt::Edges edges)
{
    if (control == nullptr || control->parentWidget() == nullptr) {
        if (control != nullptr)
            control->setGeometry(Shown(designRect));
        return;
    }
    Of(control->parentWidget())->Lock(control, designRect, edges);
}

void LockedEdges::Lock(QWidget* control, const QRect& designRect, Qt::Edges edges)
{
    if (control == nullptr)
        return;
    if (!anchors_.contains(control))
        connect(control, &QObject::destroyed, this,
                [this](QObject* gone) { anchors_.remove(static_cast<QWidget*>(gone)); });
    const Anchor anchor = anchorFor(designRect, designSize_, edges);
    anchors_.insert(control, anchor);
    control->setGeometry(Shown(frameFor(anchor, container_->size())));
}

void LockedEdges::Unlock(QWidget* control)
{
    if (anchors_.remove(control) > 0)
        disconnect(control, &QObject::destroyed, this, nullptr);
}

Qt::Edges LockedEdges::EdgesOf(const QWidget* control)
{
    if (control == nullptr)
        return {};
    const LockedEdges* helper = Find(control->parentWidget());
    if (helper == nullptr)
        return {};
    const auto it = helper->anchors_.constFind(control);
    return it == helper->anchors_.constEnd() ? Qt::Edges() : it->edges;
}

std::optional<QRect> LockedEdges::Frame(const QWidget* control)
{
    if (control == nullptr)
        return std::nullopt;
    const LockedEdges* helper = Find(control->parentWidget());
    if (helper == nullptr)
        return std::nullopt;
    const auto it = helper->anchors_.constFind(control);
    if (it == helper->anchors_.constEnd())
        return std::nullopt;
    return frameFor(*it, helper->container_->size());
}

void LockedEdges::Reanchor(QWidget* control, std::optional<QRect> rect)
{
    if (control == nullptr)
        return;
    LockedEdges* helper = Find(control->parentWidget());
    if (helper == nullptr)
        return;
    auto it = helper->anchors_.find(control);
    if (it == helper->anchors_.end())
        return;
    *it = anchorFor(rect.value_or(control->geometry()), helper->container_->size(), it->edges);
}

void LockedEdges::Apply(QWidget* container)
{
    if (LockedEdges* helper = Find(container))
        helper->applyAll();
}

QRect LockedEdges::Shown(const QRect& rect)
{
    return QRect(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
}

bool LockedEdges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        applyAll();
    return QObject::eventFilter(watched, event);
}

LockedEdges::Anchor LockedEdges::anchorFor(const QRect& rect, const QSize& container,
                                           Qt::Edges edges)
{
    Anchor a;
    a.edges = edges;
    a.left = rect.x();
    a.top = rect.y();
    a.width = rect.width();
    a.height = rect.height();
    a.right = container.width() - (rect.x() + rect.width());
    a.bottom = container.height() - (rect.y() + rect.height());
    return a;
}

QRect LockedEdges::frameFor(const Anchor& a, const QSize& container)
{
    int x = a.left, w = a.width;
    if (a.edges.testFlag(Qt::LeftEdge) && a.edges.testFlag(Qt::RightEdge))
        w = container.width() - a.left - a.right;
    else if (a.edges.testFlag(Qt::RightEdge))
        x = container.width() - a.right - a.width;
    int y = a.top, h = a.height;
    if (a.edges.testFlag(Qt::TopEdge) && a.edges.testFlag(Qt::BottomEdge))
        h = container.height() - a.top - a.bottom;
    else if (a.edges.testFlag(Qt::BottomEdge))
        y = container.height() - a.bottom - a.height;
    return QRect(x, y, w, h);
}

void LockedEdges::applyAll()
{
    // A control's resize can reach code that re-anchors or registers controls of this
    // container, so walk a snapshot.
    const QList<const QWidget*> controls = anchors_.keys();
    for (const QWidget* control : controls) {
        const auto it = anchors_.constFind(control);
        if (it != anchors_.constEnd())
            const_cast<QWidget*>(control)->setGeometry(Shown(frameFor(*it, container_->size())));
    }
}
