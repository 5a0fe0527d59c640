// How the bar draws its grip: a few short bars or small dimples in its middle.
#include "splitter/SplitterBase.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The large dimple's greys in percent, rows top to bottom; -1: no pixel.
const char* const kDimpleRows[] = {"-1,49,9,48,-1", "48,2,22,29,56", "11,37,64,75,65",
                                   "57,64,100,100,83", "-1,75,96,84,-1"};
const char* const kDimpleRowsDisabled[] = {"-1,62,42,62,-1", "61,38,48,51,65", "44,57,71,76,72",
                                           "67,70,88,89,80", "-1,77,87,81,-1"};

} // namespace

QColor SplitterBase::Grey(double value)
{
    const int v = static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    return QColor(v, v, v);
}

SplitterBase::DimpleTable SplitterBase::DimpleValues(bool disabled)
{
    DimpleTable table{};
    const char* const* rows = disabled ? kDimpleRowsDisabled : kDimpleRows;
    for (int row = 1; row <= 5; ++row) {
        const QStringList fields = QString::fromLatin1(rows[row - 1]).split(',');
        for (int column = 1; column <= 5 && column <= fields.size(); ++column)
            table[column][row] = fields[column - 1].toDouble() / 100.0;
    }
    return table;
}

SplitterBase::Handle SplitterBase::AutomaticHandle(bool dimpleFrame, bool vertical,
                                                   const QSize& barSize)
{
    Handle h;
    h.dimple = dimpleFrame;
    h.large = false;
    h.count = 3;
    const int across = vertical ? barSize.width() : barSize.height();
    const int along = vertical ? barSize.height() : barSize.width();
    if (h.dimple) {
        if (across > 5 && along > 20) {
            h.large = true;
            h.count = 1;
        }
    } else if (across > 12 && along > 120) {
        h.large = true;
        h.count = 2;
    } else if (across < 10) {
        h.count = 2;
    }
    return h;
}

void SplitterBase::setHandleType(int type)
{
    initializeSmartSplitter();
    Handle h{handleDimple, handleLarge, 0};
    switch (type) {
    case 0:
        // None of our windows is of the kind that draws dimples by default.
        h = AutomaticHandle(false, isVertical_, size());
        break;
    case 1:
        h = {false, false, 3};
        break;
    case 2:
        h = {false, true, 2};
        break;
    case 3:
        h = {true, false, 3};
        break;
    case 4:
        h = {true, true, 1};
        break;
    default:
        break;
    }
    handleDimple = h.dimple;
    handleLarge = h.large;
    handleCount = h.count;
    update();
}

bool SplitterBase::normalLook() const
{
    return !initialized_ || (isEnabled() && isActiveWindow());
}

void SplitterBase::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    drawHandle(g);
    emit Paint(g);
}

void SplitterBase::drawHandle(QPainter& g)
{
    if (conceal_)
        return;
    const int cx = width() / 2;
    const int cy = height() / 2;
    const int t = y() < 0 ? y() : 0;
    if (DisableLiveDrag && mouseDownTriggered_) {
        g.fillRect(QRect(1, t + 1, width() - 2, height() - t - 2), palette().window());
        const int r = width() - 1;
        const int b = height() - 1; // the outline lies inside the bar
        plotLine(g, 0, t, r, t, colorMedium_);
        plotLine(g, 0, b, r, b, colorMedium_);
        plotLine(g, 0, t, 0, b, colorMedium_);
        plotLine(g, r, t, r, b, colorMedium_);
    }
    const double s = handleDimple ? (handleLarge ? 5.0 : 3.0) : (handleLarge ? 1.5 : 1.0);
    for (int k = static_cast<int>(s - handleCount * s); k <= handleCount * s;
         k = static_cast<int>(k + 2 * s)) {
        if (isVertical_) {
            if (handleDimple)
                drawDimple(cx, cy - k, g);
            else
                drawBar(cx + k, cy, g);
        } else {
            if (handleDimple)
                drawDimple(cx - k, cy, g);
            else
                drawBar(cx, cy + k, g);
        }
    }
}

void SplitterBase::drawBar(int x, int y, QPainter& g)
{
    const int h = handleLarge ? 9 : 5;
    const bool normal = normalLook();
    const QColor light = normal ? colorLight_ : colorLightDisabled_;
    const QColor medium = normal ? colorMedium_ : colorMediumDisabled_;
    const QColor dark = normal ? colorDark_ : colorDarkDisabled_;
    if (isVertical_) {
        if (handleLarge) {
            plotLine(g, x, y - h, x, y + h, light);
            plotLine(g, x - 1, y - h, x - 1, y + h, medium);
            plotLine(g, x - 1, y - h, x, y - h, medium);
            plotLine(g, x - 1, y + h, x, y + h, medium);
        } else {
            plotLine(g, x, y - h, x, y + h, dark);
        }
    } else if (handleLarge) {
        plotLine(g, x - h, y, x + h, y, light);
        plotLine(g, x - h, y - 1, x + h, y - 1, medium);
        plotLine(g, x - h, y - 1, x - h, y, medium);
        plotLine(g, x + h, y - 1, x + h, y, medium);
    } else {
        plotLine(g, x - h, y, x + h, y, dark);
    }
}

void SplitterBase::drawDimple(int x, int y, QPainter& g)
{
    if (handleLarge) {
        const DimpleTable& table = normalLook() ? dimplePixelValue_ : dimplePixelValueDisabled_;
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 5; ++column)
                if (table[column][row] >= 0)
                    g.fillRect(x + column - 3, y + row - 3, 1, 1, Grey(table[column][row]));
        return;
    }
    // The small dimple lightens in an inactive window, but not for being disabled.
    const double d = ((isEnabled() && !isActiveWindow()) || !initialized_) ? 0.2 : 0.0;
    g.fillRect(x - 1, y - 1, 3, 3, Grey(0.68 + d));
    plotLine(g, x - 1, y, x, y - 1, Grey(0.44 + d));
    plotLine(g, x, y + 1, x + 1, y, Grey(0.6 + d));
    g.fillRect(x, y, 1, 1, Grey(0.3 + d));
}

// Pixel by pixel, both ends included, so the marks do not depend on the painter's pen rules.
void SplitterBase::plotLine(QPainter& g, int x1, int y1, int x2, int y2, const QColor& color)
{
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const int px =
            steps == 0 ? x1 : x1 + static_cast<int>(std::lround(double(x2 - x1) * i / steps));
        const int py =
            steps == 0 ? y1 : y1 + static_cast<int>(std::lround(double(y2 - y1) * i / steps));
        g.fillRect(px, py, 1, 1, color);
    }
}
