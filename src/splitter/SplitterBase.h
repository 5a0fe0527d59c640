#pragma once

#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;

// The draggable bar shared by both splitters. It sits between controls of one parent; the
// controls attached to it move or resize when the bar moves, by geometry, while the bar keeps
// its position within limits, stops short of either end or snaps onto it, and can keep its
// proportion when the parent is resized. It draws its own grip.
//
// Positions are the bar's left edge (vertical bar) or top edge (horizontal bar) in its parent's
// coordinates; "the window" is the bar's parent. The bar opens once, at its first show or
// first use (initializeSmartSplitter), and raises Open from the middle of that, so the owner's
// handler can attach controls and set the handle and position. Owners call behave() after the
// parent was resized.
class SplitterBase : public QWidget {
    Q_OBJECT
public:
    // One attached control and how it follows the bar.
    struct Attached {
        QPointer<QWidget> control;
        bool behind = false;         // before the bar: left of a vertical, above a horizontal one
        int minSizeVisible = 0;      // hidden while its size is below this
        bool normallyVisible = true; // shown again when it has room; its visibility at attach
        bool shouldCenter = false;
        bool shouldMove = false;
        bool shouldResize = false;
        int size = 0;          // its width (vertical bar) or height when attached
        bool embedded = false; // rides with its parent and is hidden while it does not fit
        QRect frame;           // where the bar last put it; the size may be 0 or less
    };

    // The kinds of control that decide the defaults of an attached control.
    enum class ControlKind {
        Listbox,
        GroupBox,
        PagePanel,
        TabPanel,
        Separator,
        Rectangle,
        MultiLineLabel,
        Label,
        PopupMenu,
        TextField,
        TextArea,
        Splitter,
        Canvas,
        ContainerPanel,
        Other
    };

    // The grip a handle type gives.
    struct Handle {
        bool dimple = false;
        bool large = false;
        int count = 0;
    };

    explicit SplitterBase(QWidget* parent = nullptr);
    ~SplitterBase() override;

    // Design-time settings, taken when the bar opens.
    bool SwapOrientation = false;
    int MinLimit = 0; // 0: derived from the attached controls
    int MaxLimit = 0;
    int MinLimitOffset = 0; // stopping distances; 0: raised by attaching
    int MaxLimitOffset = 0;
    bool StopAtMinOffset = false;
    bool StopAtMaxOffset = false;
    bool StayProportional = false;
    bool DisableLiveDrag = false;
    bool doNotAttachEmbeddedControls = false;
    int HandleType = 0;
    bool Debug = false;
    bool showWarningsDialogs = false;
    bool handleLarge = false;
    bool handleDimple = false;
    int handleCount = 0; // the owner may set it after setHandleType

    // The open event: sets the bar up once; a call while it runs or after it ran returns.
    void initializeSmartSplitter();
    // The close event: detaches everything, then raises CloseMe.
    void Close();

    void attach(QWidget* control);
    virtual void attachNearbyControls();
    void unAttach(QWidget* control, bool quiet);
    void unAttachAllControls();
    void setAttachedControlMinSizeVisible(QWidget* control, int size);
    void setAttachedControlNormallyVisible(QWidget* control, bool value);
    void setAttachedControlShouldCenter(QWidget* control, bool value);
    void setAttachedControlShouldMove(QWidget* control, bool value);
    void setAttachedControlShouldResize(QWidget* control, bool value);
    void setMinAttachedControl(QWidget* control, bool onlyIfFurther);
    void setMaxAttachedControl(QWidget* control, bool onlyIfFurther);

    int position();
    double proportion();
    void setPosition(int position);
    // A number, a double expected; other numbers are taken as they are.
    void setProportion(const QVariant& value);
    // Moves the bar by distance pixels within its limits; resize is true for a re-layout after
    // the parent's size changed, false for a drag or a placement.
    void moveDistance(int distance, bool resize);
    // After the parent was resized: new limits, then the position (or proportion) again.
    void behave();
    void resetPosition();
    void setMinLimit(int value);
    void setMaxLimit(int value);
    void setMinLimitOffset(int value);
    void setMaxLimitOffset(int value);
    // The bar stops at the control's far edge (minimum) or its far edge at the control's near
    // edge (maximum).
    void setMinLimitOffset(QWidget* control);
    void setMaxLimitOffset(QWidget* control);
    void setConceal(bool value);
    void setDebug(bool value);
    void setHandleType(int type);

    // Lays the attached controls out after the bar moved by distance (0: again as they are).
    void adjustAttachedControls(int distance, bool resize);
    void assignLimits();
    void assignCursor();
    void drawHandle(QPainter& g);
    void drawBar(int x, int y, QPainter& g);
    void drawDimple(int x, int y, QPainter& g);
    void refreshDebugCanvas(bool) {}
    void warningForControlNotAttached(QWidget* control, const QString& operationName);
    bool warningIfNonAttached(const QString& operationName);
    int suggestMinSizeControlShouldBeVisible(QWidget*) const { return 0; }
    int suggestOffsetSizeForControl(QWidget*) const { return 30; }

    static ControlKind KindOf(const QWidget* control);
    static bool controlCommonlyHasEmbeddedControls(const QWidget* control);
    // The controls a group box, page panel, tab panel or listbox holds.
    static QList<QWidget*> EmbeddedControlsOf(const QWidget* control);
    // Handle type 0: the grip from the bar's shape; dimpleFrame stands for the window kind
    // that draws dimples, which none of ours is.
    static Handle AutomaticHandle(bool dimpleFrame, bool vertical, const QSize& barSize);
    // The grey of a value from 0 to 1, in 8-bit channels.
    static QColor Grey(double value);
    // The large dimple's pixels, column then row, 1 to 5; below 0: no pixel.
    using DimpleTable = std::array<std::array<double, 6>, 6>;
    static DimpleTable DimpleValues(bool disabled);

    // State, for the owner and for tests.
    bool isVertical() const { return isVertical_; }
    bool atMinLimit() const { return atMinLimit_; }
    bool atMaxLimit() const { return atMaxLimit_; }
    bool conceal() const { return conceal_; }
    bool initializedSmartSplitter() const { return initialized_; }
    bool mouseDownTriggered() const { return mouseDownTriggered_; }
    int proportionMin() const { return proportionMin_; }
    int proportionMax() const { return proportionMax_; }
    QWidget* minAttachedControl() const { return minAttachedControl_; }
    QWidget* maxAttachedControl() const { return maxAttachedControl_; }
    const std::vector<Attached>& attachedControl() const { return attached_; }
    const Attached* attachedEntry(const QWidget* control) const;
    // The orientation, also before the bar opened (from its shape).
    bool verticalBar() const;

signals:
    void Open();
    void Moved(int distance);
    void Paint(QPainter& g);
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void MouseEnter();
    void CloseMe();

protected:
    // Whether attach takes the control; the container splitter takes any panel.
    virtual bool acceptsControl(QWidget* control);
    // Whether a newly attached control resizes with the bar.
    virtual bool suggestWhetherControlShouldResize(QWidget* control);
    // Where a control is, as the bar last left it or as its locked edges put it since.
    QRect frameOf(const QWidget* control) const;
    QWidget* windowWidget() const { return parentWidget(); }
    int windowSize() const;
    int barThickness() const { return isVertical_ ? width() : height(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kUnderived = 9999;

    Attached* entryFor(const QWidget* control);
    void attachEmbedded(QWidget* container, bool behind);
    void placeControl(Attached& entry, const QRect& frame);
    void layoutEmbedded(Attached& entry, QList<QWidget*>& settled);
    void showOrHide(Attached& entry, bool shouldBeVisible);
    int lead(const QRect& r) const { return isVertical_ ? r.x() : r.y(); }
    int extent(const QRect& r) const { return isVertical_ ? r.width() : r.height(); }
    void moveBarTo(int position);
    bool normalLook() const;
    void setColors();
    void plotLine(QPainter& g, int x1, int y1, int x2, int y2, const QColor& color);

    bool initializing_ = false;
    bool initialized_ = false;
    bool isVertical_ = true;
    bool atMinLimit_ = false;
    bool atMaxLimit_ = false;
    bool conceal_ = false;
    bool minLimitPropSet_ = false;
    bool maxLimitPropSet_ = false;
    bool minLimitOffsetPropSet_ = false;
    bool maxLimitOffsetPropSet_ = false;
    bool mouseDownTriggered_ = false;
    int mouseDownX_ = 0;
    int mouseDownY_ = 0;
    int positionAtMouseDown_ = 0;
    int positionAtOpen_ = 0;
    double proportionAtOpen_ = 0;
    int proportionMin_ = 0;
    int proportionMax_ = 0;
    double proportionValue_ = 0;
    int windowSizeAtOpen_ = 0;
    int windowSizeLast_ = 0;
    std::vector<Attached> attached_;
    QPointer<QWidget> minAttachedControl_;
    QPointer<QWidget> maxAttachedControl_;
    QColor colorDark_, colorDarkDisabled_, colorLight_, colorLightDisabled_, colorMedium_,
        colorMediumDisabled_;
    DimpleTable dimplePixelValue_{};
    DimpleTable dimplePixelValueDisabled_{};
};
