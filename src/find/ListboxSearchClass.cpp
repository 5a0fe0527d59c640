#include "find/ListboxSearchClass.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

QList<SearchHit> FindSearchHits(const QString& value, const QString& search)
{
    QList<SearchHit> hits;
    if (search.isEmpty())
        return hits;
    const int n = int(value.size());
    const int len = int(search.size());
    int lineStart = 0;
    while (lineStart <= n) {
        // The line runs to the next CR LF, LF or CR.
        int lineEnd = lineStart;
        while (lineEnd < n && value[lineEnd] != QLatin1Char('\r') &&
               value[lineEnd] != QLatin1Char('\n'))
            ++lineEnd;
        const QString line = value.mid(lineStart, lineEnd - lineStart);

        QList<int> at;
        for (int i = line.indexOf(search, 0, Qt::CaseInsensitive); i >= 0;
             i = line.indexOf(search, i + len, Qt::CaseInsensitive))
            at << i;
        for (int k = 0; k < at.size(); ++k) {
            const int before = k == 0 ? 0 : at[k - 1] + len;
            const int after = k + 1 < at.size() ? at[k + 1] : int(line.size());
            SearchHit h;
            h.nth = k + 1;
            h.position = lineStart + at[k];
            h.text = line.mid(at[k], len);
            h.context = line.mid(before, at[k] - before).right(50) + h.text +
                        line.mid(at[k] + len, after - at[k] - len).left(100);
            hits << h;
        }

        if (lineEnd >= n)
            break;
        lineStart = lineEnd + 1;
        if (value[lineEnd] == QLatin1Char('\r') && lineStart < n &&
            value[lineStart] == QLatin1Char('\n'))
            ++lineStart;
    }
    return hits;
}

ListboxSearchClass::ListboxSearchClass(QWidget* parent) : Listbox(parent) {}

void ListboxSearchClass::Initialize()
{
    while (ColHighlight.size() < ColumnCount())
        ColHighlight << false;
}

qint64 ListboxSearchClass::HitPosition(int row) const
{
    const QVariant tag = CellTag(row, ColNth);
    return tag.isValid() ? tag.toLongLong() : -1;
}

void ListboxSearchClass::SetHitPosition(int row, qint64 position)
{
    SetCellTag(row, ColNth, position);
}

bool ListboxSearchClass::CellBackgroundPaint(QPainter& g, int row, int column)
{
    const int w = columnWidth(column);
    const int h = rowHeight(row);
    g.fillRect(0, 0, w, h, row % 2 == 0 ? QColor(255, 255, 255) : QColor(237, 243, 254));
    g.setPen(QColor(230, 230, 230));
    g.drawLine(w - 1, 0, w - 1, h);
    Listbox::CellBackgroundPaint(g, row, column);
    // The list still draws the selection over the rows.
    return false;
}

void ListboxSearchClass::paintEvent(QPaintEvent* e)
{
    {
        QPainter g(viewport());
        const int rows = ListCount();
        const int step =
            rows > 0 ? rowHeight(rows - 1) : (DefaultRowHeight() > 0 ? DefaultRowHeight() : 17);
        int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        const int bottom = viewport()->height();
        for (int row = rows; top < bottom; ++row, top += step) {
            g.fillRect(0, top, viewport()->width(), step,
                       row % 2 == 0 ? QColor(255, 255, 255) : QColor(237, 243, 254));
            g.setPen(QColor(230, 230, 230));
            for (int c = 0; c < ColumnCount(); ++c) {
                if (columnWidth(c) <= 0 || isColumnHidden(c))
                    continue;
                const int x = columnViewportPosition(c) + columnWidth(c) - 1;
                g.drawLine(x, top, x, top + step);
            }
        }
    }
    Listbox::paintEvent(e);
}

bool ListboxSearchClass::CellTextPaint(QPainter& g, int row, int column, int x, int y)
{
    if (column >= ColHighlight.size() || !ColHighlight[column] || SearchString.isEmpty())
        return false;
    const QString text = Cell(row, column);
    const int at = int(text.indexOf(SearchString, 0, Qt::CaseInsensitive));
    if (at < 0)
        return false;
    const QFontMetrics fm(g.font());
    const int left = x + int(fm.horizontalAdvance(text.left(at)));
    const int width = int(fm.horizontalAdvance(text.mid(at, SearchString.size())));
    g.fillRect(left, y - fm.ascent(), width + 1, fm.ascent() + fm.descent(), QColor(255, 255, 102));
    g.setPen(Qt::black);
    g.drawText(x, y, text);
    return true;
}

// --- AutofitLabel ---

AutofitLabel::AutofitLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void AutofitLabel::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void AutofitLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    setBold(true);
    pressed_ = MouseDown && MouseDown(p.x(), p.y());
    if (!pressed_) {
        setBold(false);
        e->ignore();
    }
}

void AutofitLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressed_) {
        e->ignore();
        return;
    }
    pressed_ = false;
    setBold(false);
    const QPoint p = e->position().toPoint();
    if (MouseUp)
        MouseUp(p.x(), p.y());
}
