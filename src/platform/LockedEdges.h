#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Keeps controls at their designed places while their container is resized. Each control is
// registered with its design rectangle (in the container's coordinates, for the container's
// design size) and the edges it is locked to; on every resize of the container each locked edge
// keeps its distance from the same edge of the container: locked left and right a control
// stretches with the width, locked right alone it moves with the right edge, with no edge it
// stays. The same holds for top and bottom.
//
// One helper serves one container and lives as its child. Code that moves or resizes a locked
// control itself (a splitter bar) calls Reanchor afterwards, so the next resize keeps the new
// place instead of restoring the old one.
class LockedEdges : public QObject {
    Q_OBJECT
public:
    // The helper of a container, made on first use with the container's current size as the
    // design size.
    static LockedEdges* Of(QWidget* container);
    // The helper of a container, or none when it has none.
    static LockedEdges* Find(const QWidget* container);

    // The one call of a page: the control (a child of its container) goes to its design
    // rectangle, adjusted to the container's current size, and follows its edges from now on.
    static void Place(QWidget* control, const QRect& designRect, Qt::Edges edges);

    // The size the design rectangles are given for.
    QSize DesignSize() const { return designSize_; }
    void SetDesignSize(const QSize& size) { designSize_ = size; }

    // Registers a control of this container (registering again replaces the earlier entry) and
    // places it at once.
    void Lock(QWidget* control, const QRect& designRect, Qt::Edges edges);
    void Unlock(QWidget* control);

    // The edges a control is locked to; none when it is not registered.
    static Qt::Edges EdgesOf(const QWidget* control);
    // The rectangle a registered control's edges give for its container's current size. Its
    // width or height can be below 0 where the container is too small; the control then shows
    // an empty size. None when the control is not registered.
    static std::optional<QRect> Frame(const QWidget* control);
    // After code moved or resized a registered control: its edges keep their distances from
    // rect (the control's geometry when none is given) from now on. Nothing for a control that
    // is not registered.
    static void Reanchor(QWidget* control, std::optional<QRect> rect = std::nullopt);
    // Places every registered control of the container again (a resize does it by itself).
    static void Apply(QWidget* container);

    // The rectangle as a widget can take it: an empty size instead of a negative one.
    static QRect Shown(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Distances from the container's edges and the size, as last anchored.
    struct Anchor {
        Qt::Edges edges;
        int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    };

    LockedEdges(QWidget* container);
    static Anchor anchorFor(const QRect& rect, const QSize& container, Qt::Edges edges);
    static QRect frameFor(const Anchor& anchor, const QSize& container);
    void applyAll();

    QWidget* container_;
    QSize designSize_;
    QHash<const QWidget*, Anchor> anchors_;
};
