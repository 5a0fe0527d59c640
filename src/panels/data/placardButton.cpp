#include "panels/data/placardButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kDark(0x64, 0x64, 0x64);
const QColor kGrey(0x99, 0x99, 0x99);
const QColor kFillUp(0xEE, 0xEE, 0xEE);
const QColor kFillDown(0x88, 0x88, 0x88);

// Notes a mouse release anywhere while the owner handles a press: a menu or a sheet shown from
// the press takes the release the button would otherwise get.
class ReleaseWatcher : public QObject {
public:
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            released = true;
        return false;
    }
};

} // namespace

placardButton::placardButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void placardButton::openButton()
{
    if (opened_)
        return;
    opened_ = true;
    textFont = QStringLiteral("System");
    textSize = 10;
    invertTextColor = true;
    SetButtonStyle(0);
    emit Open();
    redraw();
}

void placardButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    openButton();
}

// --- State ---

void placardButton::setIcons(const QPixmap& up, const QPixmap& down)
{
    theIcon = up;
    theIconDown = down;
    hasIcon = !up.isNull();
    if (opened_)
        redraw();
}

void placardButton::setCaption(const QString& text)
{
    caption = text;
    redraw();
}

void placardButton::setValue(bool state)
{
    value = state;
    redraw();
}

void placardButton::toggle()
{
    if (value) {
        drawWhenUp();
        value = false;
    } else {
        drawWhenDown();
        value = true;
    }
}

void placardButton::redraw()
{
    if (value)
        drawWhenDown();
    else
        drawWhenUp();
}

void placardButton::push()
{
    emit Action();
}

void placardButton::SetButtonStyle(int style)
{
    switch (style) {
    case 0:
        topleftColorUp = kWhite;
        bottomrightColorUp = kDark;
        topleftColorDown = kDark;
        bottomrightColorDown = kWhite;
        break;
    case 1:
        topleftColorUp = kWhite;
        bottomrightColorUp = kWhite;
        topleftColorDown = kDark;
        bottomrightColorDown = kDark;
        break;
    case 2:
        topleftColorUp = kGrey;
        bottomrightColorUp = kGrey;
        topleftColorDown = kWhite;
        bottomrightColorDown = kWhite;
        break;
    case 3:
        DrawIconOnly = true;
        break;
    default:
        break;
    }
}

// --- Drawing ---

QColor placardButton::invertColor(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

void placardButton::drawWhenUp()
{
    picDown = false;
    drawIt(kFillUp, topleftColorUp, bottomrightColorUp, textColor);
}

void placardButton::drawWhenDown()
{
    picDown = true;
    drawIt(kFillDown, topleftColorDown, bottomrightColorDown,
           invertTextColor ? invertColor(textColor) : textColorDown);
}

void placardButton::drawIt(const QColor& fill, const QColor& topLeft, const QColor& bottomRight,
                           const QColor& text)
{
    const int w = width();
    const int h = height();
    QPixmap pic(std::max(w, 1), std::max(h, 1));
    pic.fill(Qt::transparent);
    {
        QPainter g(&pic);
        g.fillRect(0, 0, w - 1, h - 1, fill);
        if (hasIcon) {
            const QPixmap& icon = picDown ? theIconDown : theIcon;
            // A pressed look without a pressed icon shows no icon.
            if (!icon.isNull())
                g.drawPixmap(iconDX, iconDY, icon);
        }
        if (!DrawIconOnly) {
            QFont f = QApplication::font(this);
            if (!textFont.isEmpty() && textFont != QLatin1String("System"))
                f.setFamily(textFont);
            if (textSize > 0)
                f.setPixelSize(textSize);
            f.setBold(bold);
            f.setItalic(italic);
            f.setUnderline(underline);
            g.setFont(f);
            g.setPen(text);
            const int baseline = int(textSize / 2.0 + h / 2.0) + captionDY;
            g.drawText(captionDX, baseline, caption);

            g.setPen(topLeft);
            g.drawLine(0, 0, w, 0);
            g.drawLine(0, 0, 0, h);
            g.setPen(bottomRight);
            g.drawLine(w - 1, 0, w - 1, h);
            g.drawLine(0, h - 1, w - 1, h - 1);
        }
    }
    backdrop_ = pic;
    if (!painting_)
        update();
}

void placardButton::paintEvent(QPaintEvent*)
{
    // Outside a press every paint draws the look of the state.
    if (!pressing_) {
        painting_ = true;
        redraw();
        painting_ = false;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, backdrop_);
}

// --- Mouse ---

bool placardButton::outside(const QPoint& p) const
{
    return p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height();
}

void placardButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    pressing_ = true;
    drawWhenDown();
    pressKept_ = false;
    if (MouseDown) {
        ReleaseWatcher watcher;
        qApp->installEventFilter(&watcher);
        pressKept_ = MouseDown(p.x(), p.y());
        qApp->removeEventFilter(&watcher);
        if (watcher.released)
            pressKept_ = false;
    }
    // A dropped press, or one whose release went elsewhere, leaves the look of the state.
    if (!pressKept_) {
        pressing_ = false;
        redraw();
    }
}

void placardButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressKept_)
        return;
    const bool out = outside(event->position().toPoint());
    if (out && value && !picDown)
        drawWhenDown();
    else if (out && !value && picDown)
        drawWhenUp();
    else if (!out && !value && !picDown)
        drawWhenDown();
    else if (!out && value && picDown)
        drawWhenUp();
}

void placardButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressKept_ || event->button() != Qt::LeftButton)
        return;
    pressKept_ = false;
    pressing_ = false;
    if (outside(event->position().toPoint())) {
        drawWhenUp();
        return;
    }
    if (isSticky && !value) {
        drawWhenDown();
        value = true;
    } else {
        drawWhenUp();
        value = false;
    }
    emit Action();
}
