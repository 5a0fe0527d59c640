#include "splitter/SplitterBase.h"

#include "platform/LockedEdges.h"
#include "platform/UIServices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

SplitterBase::SplitterBase(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setColors();
}

void SplitterBase::setColors()
{
    colorLight_ = Grey(0.58);
    colorLightDisabled_ = Grey(0.63);
    colorMedium_ = Grey(0.50);
    colorMediumDisabled_ = Grey(0.55);
    colorDark_ = Grey(0.42);
    colorDarkDisabled_ = Grey(0.50);
}

SplitterBase::~SplitterBase() = default;

// ---- Opening and closing

void SplitterBase::initializeSmartSplitter()
{
    if (initializing_ || initialized_)
        return;
    initializing_ = true;
    isVertical_ = width() < height();
    maxLimitPropSet_ = MaxLimit != 0;
    minLimitPropSet_ = MinLimit != 0;
    maxLimitOffsetPropSet_ = MaxLimitOffset != 0;
    minLimitOffsetPropSet_ = MinLimitOffset != 0;
    if (Debug)
        setDebug(true);
    if (SwapOrientation)
        isVertical_ = !isVertical_;
    positionAtOpen_ = isVertical_ ? x() : y();
    windowSizeAtOpen_ = windowSize();
    windowSizeLast_ = windowSizeAtOpen_;
    setFocusPolicy(Qt::NoFocus);
    showWarningsDialogs = false;
    MaxLimitOffset = std::max(0, MaxLimitOffset);
    MinLimitOffset = std::max(0, MinLimitOffset);
    atMaxLimit_ = false;
    atMinLimit_ = false;
    if (!minLimitPropSet_)
        MinLimit = kUnderived;
    setColors();
    assignCursor();
    if (!maxLimitPropSet_)
        MaxLimit = windowSize() - barThickness();
    setHandleType(HandleType);
    dimplePixelValue_ = DimpleValues(false);
    dimplePixelValueDisabled_ = DimpleValues(true);
    unAttachAllControls();
    emit Open();
    if (attached_.empty())
        attachNearbyControls();
    assignLimits();
    const int position = isVertical_ ? x() : y();
    if (proportionMax_ != proportionMin_)
        proportionValue_ =
            double(position - proportionMin_) / double(proportionMax_ - proportionMin_);
    proportionAtOpen_ = proportionValue_;
    initialized_ = true;
    initializing_ = false;
}

void SplitterBase::Close()
{
    unAttachAllControls();
    emit CloseMe();
}

bool SplitterBase::verticalBar() const
{
    if (initialized_ || initializing_)
        return isVertical_;
    return (width() < height()) != SwapOrientation;
}

int SplitterBase::windowSize() const
{
    const QWidget* w = windowWidget();
    if (w == nullptr)
        return 0;
    return isVertical_ ? w->width() : w->height();
}

// ---- Attaching

bool SplitterBase::acceptsControl(QWidget*)
{
    return true;
}

bool SplitterBase::suggestWhetherControlShouldResize(QWidget*)
{
    return true;
}

void SplitterBase::attachNearbyControls() {}

void SplitterBase::attach(QWidget* control)
{
    initializeSmartSplitter();
    if (control == nullptr || !acceptsControl(control))
        return;
    Attached entry;
    entry.control = control;
    entry.normallyVisible = !control->isHidden();
    entry.shouldCenter = false;
    entry.minSizeVisible = suggestMinSizeControlShouldBeVisible(control);
    entry.frame = frameOf(control);
    entry.size = extent(entry.frame);
    entry.behind = lead(entry.frame) < (isVertical_ ? x() : y());
    entry.shouldMove = !entry.behind;
    entry.shouldResize = suggestWhetherControlShouldResize(control);
    const bool behind = entry.behind;
    attached_.push_back(entry);
    if (behind)
        setMinAttachedControl(control, true);
    else
        setMaxAttachedControl(control, true);

    const int s = suggestOffsetSizeForControl(control);
    if (behind && !minLimitOffsetPropSet_)
        MinLimitOffset = std::max(MinLimitOffset, s);
    if (!behind && !maxLimitOffsetPropSet_)
        MaxLimitOffset = std::max(MaxLimitOffset, s);

    const ControlKind kind = KindOf(control);
    if (!doNotAttachEmbeddedControls &&
        (kind == ControlKind::GroupBox || kind == ControlKind::PagePanel ||
         kind == ControlKind::TabPanel || kind == ControlKind::Listbox))
        attachEmbedded(control, behind);
}

// The controls inside an attached container ride with it: the bar neither moves nor resizes
// them, it only hides them while they do not fit inside their parent.
void SplitterBase::attachEmbedded(QWidget* container, bool behind)
{
    for (QWidget* child : EmbeddedControlsOf(container)) {
        if (entryFor(child) != nullptr)
            continue;
        Attached entry;
        entry.control = child;
        entry.behind = behind;
        entry.normallyVisible = !child->isHidden();
        entry.frame = frameOf(child);
        entry.size = extent(entry.frame);
        entry.embedded = true;
        attached_.push_back(entry);
        const ControlKind kind = KindOf(child);
        if (kind == ControlKind::GroupBox || kind == ControlKind::PagePanel ||
            kind == ControlKind::TabPanel || kind == ControlKind::Listbox)
            attachEmbedded(child, behind);
    }
}

void SplitterBase::unAttach(QWidget* control, bool quiet)
{
    if (control != nullptr) {
        const auto it = std::find_if(attached_.begin(), attached_.end(),
                                     [control](const Attached& a) { return a.control == control; });
        if (it != attached_.end()) {
            attached_.erase(it);
            if (controlCommonlyHasEmbeddedControls(control))
                for (QWidget* child : EmbeddedControlsOf(control))
                    unAttach(child, true);
            return;
        }
    }
    if (!quiet)
        warningForControlNotAttached(control, QStringLiteral("unAttach"));
}

void SplitterBase::unAttachAllControls()
{
    attached_.clear();
    minAttachedControl_ = nullptr;
    maxAttachedControl_ = nullptr;
}

SplitterBase::Attached* SplitterBase::entryFor(const QWidget* control)
{
    if (control == nullptr)
        return nullptr;
    for (Attached& a : attached_)
        if (a.control == control)
            return &a;
    return nullptr;
}

const SplitterBase::Attached* SplitterBase::attachedEntry(const QWidget* control) const
{
    return const_cast<SplitterBase*>(this)->entryFor(control);
}

void SplitterBase::setAttachedControlMinSizeVisible(QWidget* control, int size)
{
    if (Attached* a = entryFor(control))
        a->minSizeVisible = size;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlMinSizeVisible"));
}

void SplitterBase::setAttachedControlNormallyVisible(QWidget* control, bool value)
{
    if (Attached* a = entryFor(control))
        a->normallyVisible = value;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlNormallyVisible"));
}

void SplitterBase::setAttachedControlShouldMove(QWidget* control, bool value)
{
    if (Attached* a = entryFor(control))
        a->shouldMove = value;
    else
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldMove"));
}

void SplitterBase::setAttachedControlShouldResize(QWidget* control, bool value)
{
    Attached* a = entryFor(control);
    if (a == nullptr) {
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldResize"));
        return;
    }
    a->shouldResize = value;
    if (value)
        a->shouldCenter = false;
}

void SplitterBase::setAttachedControlShouldCenter(QWidget* control, bool value)
{
    Attached* a = entryFor(control);
    if (a == nullptr) {
        warningForControlNotAttached(control, QStringLiteral("setAttachedControlShouldCenter"));
        return;
    }
    a->shouldCenter = value;
    if (value)
        a->shouldResize = false;
    assignLimits();
    adjustAttachedControls(0, false);
}

void SplitterBase::setMinAttachedControl(QWidget* control, bool onlyIfFurther)
{
    initializeSmartSplitter();
    if (!onlyIfFurther) {
        minAttachedControl_ = control;
        return;
    }
    if (control == nullptr)
        return;
    if (minAttachedControl_ == nullptr ||
        lead(frameOf(control)) < lead(frameOf(minAttachedControl_)))
        minAttachedControl_ = control;
}

void SplitterBase::setMaxAttachedControl(QWidget* control, bool onlyIfFurther)
{
    initializeSmartSplitter();
    if (!onlyIfFurther) {
        maxAttachedControl_ = control;
        return;
    }
    if (control == nullptr)
        return;
    auto farEdge = [this](const QRect& r) { return lead(r) + extent(r); };
    if (maxAttachedControl_ == nullptr ||
        farEdge(frameOf(control)) > farEdge(frameOf(maxAttachedControl_)))
        maxAttachedControl_ = control;
}

// ---- Kinds of control

SplitterBase::ControlKind SplitterBase::KindOf(const QWidget* c)
{
    if (c == nullptr)
        return ControlKind::Other;
    if (qobject_cast<const SplitterBase*>(c))
        return ControlKind::Splitter;
    if (qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c))
        return ControlKind::TextArea;
    if (qobject_cast<const QAbstractItemView*>(c))
        return ControlKind::Listbox;
    if (qobject_cast<const QGroupBox*>(c))
        return ControlKind::GroupBox;
    if (qobject_cast<const QTabWidget*>(c))
        return ControlKind::TabPanel;
    if (qobject_cast<const QStackedWidget*>(c))
        return ControlKind::PagePanel;
    if (const auto* label = qobject_cast<const QLabel*>(c))
        return label->wordWrap() ? ControlKind::MultiLineLabel : ControlKind::Label;
    if (qobject_cast<const QComboBox*>(c))
        return ControlKind::PopupMenu;
    if (qobject_cast<const QLineEdit*>(c))
        return ControlKind::TextField;
    if (c->metaObject() == &QFrame::staticMetaObject) {
        const auto* frame = static_cast<const QFrame*>(c);
        return frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine
                   ? ControlKind::Separator
                   : ControlKind::Rectangle;
    }
    // A widget of our own drawn on plain QWidget: a panel of controls when it holds any, a
    // drawn control (a canvas) when it does not.
    const QMetaObject* mo = c->metaObject();
    while (mo != nullptr && !QByteArray(mo->className()).startsWith('Q'))
        mo = mo->superClass();
    if (mo == &QWidget::staticMetaObject)
        return c->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr
                   ? ControlKind::ContainerPanel
                   : ControlKind::Canvas;
    return ControlKind::Other;
}

bool SplitterBase::controlCommonlyHasEmbeddedControls(const QWidget* control)
{
    switch (KindOf(control)) {
    case ControlKind::TabPanel:
    case ControlKind::PagePanel:
    case ControlKind::GroupBox:
    case ControlKind::Canvas:
    case ControlKind::Rectangle:
    case ControlKind::TextField:
    case ControlKind::TextArea:
    case ControlKind::Listbox:
        return true;
    default:
        return false;
    }
}

QList<QWidget*> SplitterBase::EmbeddedControlsOf(const QWidget* control)
{
    QList<QWidget*> result;
    auto childrenOf = [&result](const QWidget* parent) {
        if (parent != nullptr)
            result += parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    };
    switch (KindOf(control)) {
    case ControlKind::GroupBox:
        childrenOf(control);
        break;
    case ControlKind::PagePanel: {
        const auto* stack = static_cast<const QStackedWidget*>(control);
        for (int i = 0; i < stack->count(); ++i)
            childrenOf(stack->widget(i));
        break;
    }
    case ControlKind::TabPanel: {
        const auto* tabs = static_cast<const QTabWidget*>(control);
        for (int i = 0; i < tabs->count(); ++i)
            childrenOf(tabs->widget(i));
        break;
    }
    case ControlKind::Listbox:
        // Only controls placed on the list by name; the view's own parts are Qt's.
        for (QWidget* child :
             control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
                result << child;
        break;
    default:
        break;
    }
    return result;
}

// ---- Limits and moves

void SplitterBase::assignLimits()
{
    if (MinLimit == kUnderived)
        MinLimit = 0;
    if (minAttachedControl_ != nullptr) {
        proportionMin_ = lead(frameOf(minAttachedControl_)) - barThickness();
        if (!minLimitPropSet_)
            MinLimit = proportionMin_;
    }
    if (maxAttachedControl_ != nullptr) {
        const QRect f = frameOf(maxAttachedControl_);
        proportionMax_ = lead(f) + extent(f);
        if (!maxLimitPropSet_)
            MaxLimit = proportionMax_;
    } else {
        proportionMax_ = windowSize() + MaxLimit - windowSizeLast_;
        if (!maxLimitPropSet_)
            MaxLimit = proportionMax_;
    }
    windowSizeLast_ = windowSize();
}

void SplitterBase::moveDistance(int distance, bool resize)
{
    initializeSmartSplitter();
    if (MinLimit == kUnderived)
        MinLimit = 0;
    const int p = isVertical_ ? x() : y();
    int d = distance;
    const bool proportional = resize && StayProportional;
    if (proportional)
        d = static_cast<int>(proportionMin_ +
                             double(proportionMax_ - proportionMin_) * proportionValue_ - p);
    const int asked = d;

    if ((MinLimit + MinLimitOffset / 2.0 > p + d || (atMinLimit_ && resize)) && !StopAtMinOffset) {
        atMinLimit_ = true;
        d = MinLimit - p;
    } else {
        atMinLimit_ = false;
        if (p + d < MinLimit + MinLimitOffset)
            d = MinLimit + MinLimitOffset - p;
    }
    if ((p + d > MaxLimit - MaxLimitOffset / 2.0 || (atMaxLimit_ && resize)) && !StopAtMaxOffset) {
        atMaxLimit_ = true;
        d = MaxLimit - p;
    } else {
        atMaxLimit_ = false;
        if (p + d > MaxLimit - MaxLimitOffset)
            d = MaxLimit - MaxLimitOffset - p;
    }
    if (p + d < MinLimit)
        d = MinLimit - p;
    if (p + d > MaxLimit)
        d = MaxLimit - p;

    // A proportional bar that reached its proportional place keeps the proportion it was
    // asked for: taken again from the whole-pixel position, it would creep with every resize.
    if (proportional && d == asked)
        proportionValue_ = std::clamp(proportionValue_, 0.0, 1.0);
    else if (proportionMax_ != proportionMin_)
        proportionValue_ = std::clamp(
            double(p + d - proportionMin_) / double(proportionMax_ - proportionMin_), 0.0, 1.0);

    if (d == 0 && !resize)
        return;
    moveBarTo(p + d);
    if (!DisableLiveDrag) {
        adjustAttachedControls(d, resize);
        emit Moved(d);
    } else if (resize) {
        adjustAttachedControls(d, resize);
    }
}

void SplitterBase::moveBarTo(int position)
{
    if (isVertical_)
        move(position, y());
    else
        move(x(), position);
    LockedEdges::Reanchor(this);
}

int SplitterBase::position()
{
    initializeSmartSplitter();
    return isVertical_ ? x() : y();
}

double SplitterBase::proportion()
{
    initializeSmartSplitter();
    return proportionValue_;
}

void SplitterBase::setPosition(int position)
{
    initializeSmartSplitter();
    if (warningIfNonAttached(QStringLiteral("setPosition")))
        return;
    const int q = isVertical_ ? x() : y();
    moveDistance(position - q, false);
    if (DisableLiveDrag)
        adjustAttachedControls((isVertical_ ? x() : y()) - q, true);
}

void SplitterBase::setProportion(const QVariant& value)
{
    initializeSmartSplitter();
    if (warningIfNonAttached(QStringLiteral("setProportion")))
        return;
    if (showWarningsDialogs && value.typeId() != QMetaType::Double && value.toInt() != 0 &&
        value.toInt() != 1) {
        UIServices::Get().MsgBox(
            "The value type passed to the SmartSplitter '" + objectName() +
                "' method 'setProportion' is not a single or double.\n\nProportion must be "
                "referenced as a single or double - double is preferred as that is how it is "
                "referenced internally.",
            window());
        return;
    }
    proportionValue_ = value.toDouble();
    atMinLimit_ = false;
    atMaxLimit_ = false;
    const bool stay = StayProportional;
    StayProportional = true;
    behave();
    StayProportional = stay;
}

void SplitterBase::behave()
{
    initializeSmartSplitter();
    assignLimits();
    moveDistance(0, true);
}

void SplitterBase::resetPosition()
{
    initializeSmartSplitter();
    if (StayProportional) {
        setProportion(proportionAtOpen_);
        return;
    }
    const Qt::Edge far = isVertical_ ? Qt::RightEdge : Qt::BottomEdge;
    if (LockedEdges::EdgesOf(this).testFlag(far))
        setPosition(windowSize() + positionAtOpen_ - windowSizeAtOpen_);
    else
        setPosition(positionAtOpen_);
}

void SplitterBase::setMinLimit(int value)
{
    initializeSmartSplitter();
    MinLimit = value;
    minAttachedControl_ = nullptr;
}

void SplitterBase::setMaxLimit(int value)
{
    initializeSmartSplitter();
    MaxLimit = value;
    maxAttachedControl_ = nullptr;
}

void SplitterBase::setMinLimitOffset(int value)
{
    initializeSmartSplitter();
    MinLimitOffset = std::max(value, 0);
}

void SplitterBase::setMaxLimitOffset(int value)
{
    initializeSmartSplitter();
    MaxLimitOffset = std::max(value, 0);
}

void SplitterBase::setMinLimitOffset(QWidget* control)
{
    initializeSmartSplitter();
    if (control == nullptr)
        return;
    assignLimits();
    const QRect f = frameOf(control);
    MinLimitOffset = lead(f) + extent(f) - MinLimit;
}

void SplitterBase::setMaxLimitOffset(QWidget* control)
{
    initializeSmartSplitter();
    if (control == nullptr)
        return;
    assignLimits();
    MaxLimitOffset = MaxLimit + barThickness() - lead(frameOf(control));
}

void SplitterBase::setConceal(bool value)
{
    initializeSmartSplitter();
    conceal_ = value;
    assignCursor();
    update();
}

// ---- Laying the attached controls out

QRect SplitterBase::frameOf(const QWidget* control) const
{
    if (control == nullptr)
        return {};
    QRect cached = control->geometry();
    for (const Attached& a : attached_)
        if (a.control == control) {
            cached = a.frame;
            break;
        }
    QRect f = LockedEdges::Frame(control).value_or(cached);
    // Moved by something else since: where it is now counts.
    if (LockedEdges::Shown(f) != control->geometry())
        f = control->geometry();
    return f;
}

void SplitterBase::placeControl(Attached& entry, const QRect& frame)
{
    for (Attached& a : attached_)
        if (a.control == entry.control)
            a.frame = frame;
    const QRect shown = LockedEdges::Shown(frame);
    if (entry.control->geometry() != shown)
        entry.control->setGeometry(shown);
    LockedEdges::Reanchor(entry.control, frame);
}

void SplitterBase::showOrHide(Attached& entry, bool shouldBeVisible)
{
    QWidget* c = entry.control;
    if (!c->isHidden() && !shouldBeVisible)
        c->hide();
    else if (c->isHidden() && shouldBeVisible && entry.normallyVisible)
        c->show();
}

void SplitterBase::adjustAttachedControls(int distance, bool)
{
    const QRect bar = geometry();
    const int barLead = lead(bar);
    const int thickness = barThickness();
    const int minLimit = MinLimit == kUnderived ? 0 : MinLimit;

    for (size_t i = 0; i < attached_.size(); ++i) {
        if (attached_[i].control == nullptr || attached_[i].embedded)
            continue;
        // A copy: showing or hiding a control runs other code. A control attached twice
        // follows once per entry, each from where the one before left it.
        const Attached entry = attached_[i];
        QRect f = frameOf(entry.control);
        int start = lead(f);
        int size = extent(f);
        if (entry.shouldCenter) {
            const int lo = entry.behind ? minLimit + thickness : barLead + thickness;
            const int hi = entry.behind ? barLead : MaxLimit;
            start = lo + (hi - lo - size) / 2;
        } else {
            if (entry.shouldMove)
                start += distance;
            if (entry.shouldResize)
                size += entry.behind ? distance : -distance;
        }
        if (isVertical_)
            f = QRect(start, f.y(), size, f.height());
        else
            f = QRect(f.x(), start, f.width(), size);
        placeControl(attached_[i], f);

        bool visible = size > 0 && size >= entry.minSizeVisible;
        if (!entry.shouldMove && !entry.shouldResize) {
            const int overlap = entry.behind ? start + size - barLead : barLead + thickness - start;
            if (overlap > (isVertical_ ? 1 : 2))
                visible = false;
        }
        showOrHide(attached_[i], visible);
    }

    QList<QWidget*> settled;
    for (Attached& entry : attached_)
        if (entry.control != nullptr && entry.embedded)
            layoutEmbedded(entry, settled);
}

void SplitterBase::layoutEmbedded(Attached& entry, QList<QWidget*>& settled)
{
    QWidget* parent = entry.control->parentWidget();
    if (parent == nullptr)
        return;
    // A hidden container's resize reaches its locked controls only when it is shown.
    if (!settled.contains(parent)) {
        LockedEdges::Apply(parent);
        settled << parent;
    }
    const QRect f = LockedEdges::Frame(entry.control).value_or(entry.control->geometry());
    entry.frame = f;
    const bool fits = f.width() > 0 && f.height() > 0 && f.x() >= 0 && f.y() >= 0 &&
                      f.x() + f.width() <= parent->width() &&
                      f.y() + f.height() <= parent->height();
    showOrHide(entry, fits);
}

// ---- Events

void SplitterBase::assignCursor()
{
    if (conceal_ || !isEnabled())
        unsetCursor();
    else
        setCursor(isVertical_ ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SplitterBase::mousePressEvent(QMouseEvent* event)
{
    if (conceal_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    assignLimits();
    mouseDownTriggered_ = true;
    const QPoint at = event->position().toPoint();
    mouseDownX_ = at.x();
    mouseDownY_ = at.y();
    positionAtMouseDown_ = position();
    emit MouseDown(at.x(), at.y());
    event->accept();
    if (DisableLiveDrag)
        update();
}

void SplitterBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouseDownTriggered_) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    moveDistance(isVertical_ ? at.x() - mouseDownX_ : at.y() - mouseDownY_, false);
    emit MouseDrag(at.x(), at.y());
}

void SplitterBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mouseDownTriggered_) {
        event->ignore();
        return;
    }
    if (DisableLiveDrag) {
        const int distance = position() - positionAtMouseDown_;
        adjustAttachedControls(distance, false);
        emit Moved(distance);
    }
    mouseDownTriggered_ = false;
    if (DisableLiveDrag && windowWidget() != nullptr)
        windowWidget()->update(); // takes the drag outline away
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}

void SplitterBase::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    assignCursor();
    emit MouseEnter();
}

void SplitterBase::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    unsetCursor();
}

void SplitterBase::showEvent(QShowEvent* event)
{
    initializeSmartSplitter();
    QWidget::showEvent(event);
}

void SplitterBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        assignCursor();
        update();
    } else if (event->type() == QEvent::ActivationChange) {
        update();
    }
    QWidget::changeEvent(event);
}

// ---- Warnings

void SplitterBase::warningForControlNotAttached(QWidget* control, const QString& operationName)
{
    if (!showWarningsDialogs)
        return;
    if (control == nullptr)
        UIServices::Get().MsgBox("The control passed to the SmartSplitter '" + objectName() +
                                     "' method '" + operationName +
                                     "' is NIL.\n\nDon't go calling this method with "
                                     "nonexistent controls!",
                                 window());
    else
        UIServices::Get().MsgBox("The control '" + control->objectName() +
                                     "' passed to the SmartSplitter '" + objectName() +
                                     "' method '" + operationName +
                                     "' has not been attached.\n\nControl must be attached "
                                     "BEFORE calling this method.",
                                 window());
}

bool SplitterBase::warningIfNonAttached(const QString& operationName)
{
    if (!attached_.empty())
        return false;
    if (showWarningsDialogs)
        UIServices::Get().MsgBox("SmartSplitter '" + objectName() + "' method '" + operationName +
                                     "' WARNING:\n\nAll controls should be attached BEFORE "
                                     "calling this method.   Call will be ignored.",
                                 window());
    return true;
}

void SplitterBase::setDebug(bool value)
{
    Debug = false;
    if (value)
        UIServices::Get().MsgBox("SmartSplitter '" + objectName() +
                                     "' enableDebugCanvasCode is set to False so it cannot "
                                     "connect to CanvasSmartSplitterDebugger.",
                                 window());
}
