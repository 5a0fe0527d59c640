#include "db/Globals.h"

#include "platform/SqlText.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

namespace Globals {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int InStr(const QString& s, const QString& find, int start)
{
    if (find.isEmpty())
        return 0;
    const int i = s.indexOf(find, qMax(0, start - 1), Qt::CaseInsensitive);
    return i < 0 ? 0 : i + 1;
}

int CountOccurrences(const QString& s, const QString& find)
{
    if (find.isEmpty())
        return 0;
    int n = 0;
    for (int i = s.indexOf(find, 0, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(find, i + find.size(), Qt::CaseInsensitive))
        ++n;
    return n;
}

QStringList SplitText(const QString& s, const QString& separator)
{
    if (separator.isEmpty())
        return {s};
    return s.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString ReplaceAllText(const QString& s, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return s;
    QString r = s;
    return r.replace(find, replacement, Qt::CaseInsensitive);
}

QString boolString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool stringBool(const QString& text)
{
    return SameText(text, QStringLiteral("true"));
}

QString boolStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool boolvalue(const QString& text)
{
    return stringBool(text);
}

qint64 boolInteger(bool value)
{
    return value ? 1 : 0;
}

QString Str(qint64 value)
{
    return QString::number(value);
}

QString Str(double value)
{
    return SqlText::DoubleToText(value);
}

QString ConvertCRtoBR(const QString& s)
{
    QString r = s;
    return r.replace(QChar(31), QLatin1String("<BR />"));
}

QString ReplaceSmartQuotes(const QString& s)
{
    QString r = s;
    r.replace(QChar(0x201C), QLatin1Char('"'));
    r.replace(QChar(0x201D), QLatin1Char('"'));
    r.replace(QChar(0x2018), QLatin1Char('\''));
    r.replace(QChar(0x2019), QLatin1Char('\''));
    r.replace(QChar(0x201A), QLatin1Char('\''));
    r.replace(QChar(0x201E), QLatin1Char('"'));
    return r;
}

QStringList MultiSplit(const QString& s, const QString& separators)
{
    if (separators.size() > 1) {
        QString t = s;
        const QString first = separators.left(1);
        for (int i = 1; i < separators.size(); ++i)
            t = ReplaceAllText(t, separators.mid(i, 1), first);
        return SplitText(t, first);
    }
    return SplitText(s, separators);
}

QString ExtractFromString(const QString& s, const QString& startMark, const QString& endMark)
{
    const int start = InStr(s, startMark);
    if (start == 0)
        return QString();
    const QString head = s.left(start - 1);
    const QString tail = s.mid(start - 1);
    const int end = InStr(tail, endMark.left(1));
    if (end == 0)
        return head;
    return head + tail.mid(end);
}

QStringList ListArray(const QComboBox* menu)
{
    QStringList out;
    if (!menu)
        return out;
    for (int i = 0; i < menu->count(); ++i)
        out << menu->itemText(i);
    return out;
}

QString RemoveField(const QString& s, const QString& fieldSeparator, qint64 fieldNumber,
                    const QString& lineSeparator)
{
    const QStringList lines =
        lineSeparator.isEmpty() ? QStringList{s} : SplitText(s, lineSeparator);
    QStringList out;
    for (const QString& line : lines) {
        QStringList fields = SplitText(line, fieldSeparator);
        if (fieldNumber >= 1 && fieldNumber <= fields.size())
            fields.removeAt(int(fieldNumber - 1));
        out << fields.join(fieldSeparator);
    }
    return out.join(lineSeparator);
}

QString ReplaceField(const QString& line, const QString& newValue, const QString& fieldSeparator,
                     qint64 fieldNumber)
{
    QStringList fields = SplitText(line, fieldSeparator);
    if (fieldNumber >= 1 && fieldNumber <= fields.size())
        fields[int(fieldNumber - 1)] = newValue;
    return fields.join(fieldSeparator);
}

QString ReplaceNthOccurrence(const QString& s, const QString& find, const QString& replacement,
                             qint64 occurrence)
{
    const int count = CountOccurrences(s, find);
    if (count == 0)
        return s;
    if (count < 2) {
        const int at = InStr(s, find) - 1;
        return s.left(at) + replacement + s.mid(at + find.size());
    }
    if (occurrence < 1 || occurrence > count)
        return s;
    int at = -find.size();
    for (qint64 k = 0; k < occurrence; ++k)
        at = s.indexOf(find, at + find.size(), Qt::CaseInsensitive);
    return s.left(at) + replacement + s.mid(at + find.size());
}

QStringList SearchSplit(const QString& s, const QString& find)
{
    QStringList out;
    const int k = CountOccurrences(s, find);
    int from = 0;
    for (int n = 0; n < k; ++n) {
        const int at = s.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out << s.mid(at, find.size());
        from = at + 1;
    }
    return out;
}

QRect PositionedBounds(const QRect& window, int toolbarHeight, const QList<ScreenArea>& screens)
{
    auto onSome = [&](int x, int y) {
        for (const ScreenArea& s : screens) {
            const QRect& b = s.bounds;
            if (b.left() < x && x < b.left() + b.width() && b.top() < y && y < b.top() + b.height())
                return true;
        }
        return false;
    };
    const int left = window.left(), top = window.top();
    if (onSome(left, top) && onSome(left + window.width(), top))
        return window;
    if (screens.isEmpty())
        return window;
    const QRect a = screens.first().available;
    QRect r = window;
    r.moveTo(a.left(), a.top() + toolbarHeight);
    if (a.width() < r.width())
        r.setWidth(a.width());
    if (a.height() - toolbarHeight < r.height())
        r.setHeight(a.height() - toolbarHeight);
    return r;
}

void PositionWindow(QWidget* w)
{
    if (!w)
        return;
    QList<ScreenArea> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens << ScreenArea{primary->geometry(), primary->availableGeometry()};
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screens << ScreenArea{s->geometry(), s->availableGeometry()};
    int toolbar = 0;
    if (auto* tb = w->findChild<QToolBar*>())
        toolbar = tb->height();
    const QRect now = w->geometry();
    const QRect placed = PositionedBounds(now, toolbar, screens);
    if (placed != now)
        w->setGeometry(placed);
}

QRect WithinArea(const QRect& window, const QMargins& frame, const QRect& area,
                 const QSize& smallest)
{
    QRect outer = window.marginsAdded(frame);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    if (outer.width() > area.width())
        outer.setWidth(
            std::max(area.width(), std::min(outer.width(), smallest.width() + frameWidth)));
    if (outer.height() > area.height())
        outer.setHeight(
            std::max(area.height(), std::min(outer.height(), smallest.height() + frameHeight)));
    // The far edges first, so that a window still too large keeps its top left in the area.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

QRect CascadedBounds(const QRect& last, const QSize& size, const QMargins& frame, const QRect& area,
                     int step)
{
    QRect r(QPoint(), size);
    if (last.isEmpty()) {
        r.moveCenter(area.center());
        return r;
    }
    r.moveTopLeft(last.topLeft() + QPoint(step, step));
    if (!area.contains(r.marginsAdded(frame)))
        r.moveTopLeft(area.topLeft() + QPoint(frame.left(), frame.top()));
    return r;
}

void PositionWindowsButtons(QWidget*, QWidget* first, QWidget* second, bool)
{
    if (!first || !second)
        return;
    const int a = first->x(), b = second->x();
    first->move(b, first->y());
    second->move(a, second->y());
}

} // namespace Globals
