#include "panels/data/MiniCalendar.h"

#include "platform/ResourceFiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The grid: 7 columns 17 wide from x 5, 6 rows 14 high from y 20.
constexpr int kLeft = 5;
constexpr int kTop = 20;
constexpr int kCellWidth = 17;
constexpr int kCellHeight = 14;

const QStringList kMonths{"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

// The background, read once for the whole run; its transparent parts let the window show.
const QPixmap& background()
{
    static const QPixmap picture = ResourceFiles::Picture(QStringLiteral("CalendarBack.bmp"));
    return picture;
}

QFont smallFont(const QWidget* w, int pixelSize)
{
    QFont f = QApplication::font(w);
    f.setPixelSize(pixelSize);
    return f;
}

// Sunday 0 to Saturday 6.
int weekday0(const QDate& d)
{
    return d.dayOfWeek() % 7;
}

// The Sunday-to-Saturday week of the month a day lies in, from 0.
int weekOfMonth(const QDate& d)
{
    const QDate first(d.year(), d.month(), 1);
    return (d.day() - 1 + weekday0(first)) / 7;
}

} // namespace

MiniCalendar::MiniCalendar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MiniCalendar::openCalendar()
{
    if (opened_)
        return;
    opened_ = true;
    setFixedSize(130, 113);
    SetCurrentDate(QDateTime::currentDateTime());
    emit Open();
}

void MiniCalendar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    openCalendar();
}

// --- The date ---

QDateTime MiniCalendar::Carried(const QDateTime& d, int year, int month, int day)
{
    // Months beyond December or before January move the year; days beyond the month's last
    // or before its first move the month.
    const int m0 = month - 1;
    const int yearShift = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int m = m0 - yearShift * 12 + 1;
    const QDate date = QDate(year + yearShift, m, 1).addDays(day - 1);
    return QDateTime(date, d.time());
}

void MiniCalendar::SetCurrentDate(const QDateTime& d)
{
    pDate = d;
    emit DateChanged();
    update();
}

QDateTime MiniCalendar::FirstOfMonth() const
{
    return Carried(pDate, pDate.date().year(), pDate.date().month(), 1);
}

void MiniCalendar::step(int years, int months, int days)
{
    const QDate d = pDate.date();
    pDate = Carried(pDate, d.year() + years, d.month() + months, d.day() + days);
    emit DateChanged();
    update();
}

void MiniCalendar::DayIncrease()
{
    step(0, 0, 1);
}

void MiniCalendar::DayDecrease()
{
    step(0, 0, -1);
}

void MiniCalendar::MonthIncrease()
{
    step(0, 1, 0);
}

void MiniCalendar::MonthDecrease()
{
    step(0, -1, 0);
}

void MiniCalendar::YearIncrease()
{
    step(1, 0, 0);
}

void MiniCalendar::YearDecrease()
{
    step(-1, 0, 0);
}

void MiniCalendar::SetTheYear(int year)
{
    step(year - pDate.date().year(), 0, 0);
}

void MiniCalendar::SetTotalSeconds(double seconds)
{
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0));
    pDate = epoch.addMSecs(qint64(seconds * 1000.0));
    emit DateChanged();
    update();
}

QString MiniCalendar::MonthStr() const
{
    const int m = pDate.date().month();
    return m >= 1 && m <= 12 ? kMonths[m - 1] : QString();
}

// --- Drawing ---

void MiniCalendar::FillArray()
{
    pNumbers = {};
    const QDate first = FirstOfMonth().date();
    for (QDate d = first; d.isValid() && d.month() == first.month(); d = d.addDays(1))
        pNumbers[weekOfMonth(d)][weekday0(d)] = d.day();
}

void MiniCalendar::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.drawPixmap(0, 0, background());
    DrawHeader(g);
    FillArray();
    DrawHighlight(g);
    DrawArray(g);
}

void MiniCalendar::DrawHeader(QPainter& g)
{
    g.setFont(smallFont(this, 10));
    const QStringList letters{"S", "M", "T", "W", "T", "F", "S"};
    const QFontMetrics fm(g.font());
    for (int i = 1; i <= 7; ++i) {
        const QString& s = letters[i - 1];
        g.drawText(17 * i - 3 - fm.horizontalAdvance(s) / 2, 16, s);
    }
}

void MiniCalendar::DrawHighlight(QPainter& g)
{
    if (!pDate.isValid())
        return;
    const QDate d = pDate.date();
    g.fillRect(kLeft + kCellWidth * weekday0(d), kTop + kCellHeight * weekOfMonth(d), kCellWidth,
               kCellHeight, QColor(0xC4, 0xE0, 0xFB));
}

void MiniCalendar::DrawArray(QPainter& g)
{
    g.setFont(smallFont(this, 10));
    g.setPen(Qt::black);
    const QFontMetrics fm(g.font());
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            if (pNumbers[r][c] == 0)
                continue;
            const QString s = QString::number(pNumbers[r][c]);
            g.drawText(int(17.0 * (c + 1) - 4 - fm.horizontalAdvance(s) / 2.0), 31 + 14 * r, s);
        }
}

// --- Mouse and keys ---

bool MiniCalendar::HitTest(int x, int y, int& row, int& column)
{
    row = column = -1;
    if (!(x > 4 && x < 140 && y > 16 && y < 102))
        return false;
    const int r = int(double(y - kTop) / kCellHeight);
    const int c = int(double(x - kLeft) / kCellWidth);
    if (r >= 0 && r <= 5 && c >= 0 && c <= 6) {
        row = r;
        column = c;
    }
    return true;
}

bool MiniCalendar::pick(int x, int y)
{
    int row = 0;
    int column = 0;
    if (!HitTest(x, y, row, column))
        return false;
    if (row >= 0) {
        FillArray();
        const int day = pNumbers[row][column];
        if (day != 0) {
            const QDate d = pDate.date();
            pDate = QDateTime(QDate(d.year(), d.month(), day), pDate.time());
            update();
            emit DateChanged();
        }
    }
    return true;
}

void MiniCalendar::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pressTaken_ = event->button() == Qt::LeftButton && pick(p.x(), p.y());
    if (!pressTaken_) {
        event->ignore();
        return;
    }
    emit MouseDown(p.x(), p.y());
}

void MiniCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (pressTaken_ && (event->buttons() & Qt::LeftButton) && pick(p.x(), p.y()))
        emit MouseDrag(p.x(), p.y());
}

void MiniCalendar::keyPressEvent(QKeyEvent* event)
{
    // No key moves the date.
    event->ignore();
}
