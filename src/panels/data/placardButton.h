#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>

// A small self-drawn button: a flat fill, an optional icon with a pressed icon of its own, a
// one-line caption and a one-pixel bevel whose colours come from a style preset. It works as a
// push button or, made sticky, as a toggle that stays down until clicked again. Every look is
// drawn into a picture of the button's size, its backdrop, which the button then shows.
class placardButton : public QWidget {
    Q_OBJECT
public:
    explicit placardButton(QWidget* parent = nullptr);

    QPixmap theIcon;
    bool hasIcon = false;
    bool value = false;    // the logical state: true is down
    bool isSticky = false; // toggles instead of pushing
    bool picDown = false;  // the look drawn now: true is the pressed look
    QString caption;
    QColor textColor = Qt::black;
    QString textFont;
    int textSize = 0;
    bool italic = false;
    bool underline = false;
    bool bold = false;
    int iconDY = 0;
    int iconDX = 0;
    int captionDX = 0;
    int captionDY = 0; // added to the computed baseline
    bool invertTextColor = false;
    QColor textColorDown = Qt::black;
    QPixmap theIconDown;
    QColor topleftColorUp;
    QColor topleftColorDown;
    QColor bottomrightColorUp;
    QColor bottomrightColorDown;
    bool DrawIconOnly = false; // only the fill and the icon

    // The owner's answer to a press: true keeps the press (drag and release follow). Without
    // one the press is dropped after it was drawn.
    std::function<bool(int x, int y)> MouseDown;

    // The button's own opening: defaults, the Open event, the first drawing. Runs once; a
    // first show runs it when the owner has not.
    void openButton();
    bool IsOpen() const { return opened_; }

    void setIcons(const QPixmap& up, const QPixmap& down);
    void setCaption(const QString& text);
    // Sets the state and draws its look; raises nothing.
    void setValue(bool state);
    void toggle();
    void redraw();
    void setSticky(bool flag) { isSticky = flag; }
    // Raises Action; draws nothing.
    void push();
    // The bevel colours of a preset: 0 raised, 1 white frame, 2 grey frame, 3 icon only.
    void SetButtonStyle(int style);
    void drawWhenUp();
    void drawWhenDown();
    void drawIt(const QColor& fill, const QColor& topLeft, const QColor& bottomRight,
                const QColor& text);
    static QColor invertColor(const QColor& c);

    // The look drawn last.
    const QPixmap& Backdrop() const { return backdrop_; }

signals:
    void Action();
    // While the button opens, before its first drawing: the owner sets icons and offsets.
    void Open();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool outside(const QPoint& p) const;

    QPixmap backdrop_;
    bool opened_ = false;
    bool pressKept_ = false;
    bool pressing_ = false; // from a press to its release: paints keep the look drawn
    bool painting_ = false;
};
