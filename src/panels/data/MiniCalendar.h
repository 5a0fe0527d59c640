#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>

class QPainter;

// A small drawn calendar of one month: weekday letters over a grid of day numbers, the current
// day highlighted, a day picked with the mouse. It holds one date and time, its current date;
// every change of it raises DateChanged. A component set beyond its range carries into the
// next larger one (31 January a month on is 3 March).
class MiniCalendar : public QWidget {
    Q_OBJECT
public:
    explicit MiniCalendar(QWidget* parent = nullptr);

    // Rows are the weeks of the month (Sunday to Saturday), columns the weekdays from Sunday;
    // each cell the day of the month, 0 when empty.
    using DayGrid = std::array<std::array<int, 7>, 6>;
    DayGrid pNumbers{};

    // The control's opening: its size, and today as its date (raising DateChanged), then
    // Open. Runs once; a first show runs it when the owner has not.
    void openCalendar();

    QDateTime CurrentDate() const { return pDate; }
    // Keeps the date, raises DateChanged and redraws.
    void SetCurrentDate(const QDateTime& d);
    QDateTime FirstOfMonth() const;
    void DayIncrease();
    void DayDecrease();
    void MonthIncrease();
    void MonthDecrease();
    void YearIncrease();
    void YearDecrease();
    void SetTheYear(int year);
    // The date and time of day from seconds since 1 January 1904, 00:00 local time.
    void SetTotalSeconds(double seconds);
    // The English name of the current month.
    QString MonthStr() const;

    // Rebuilds pNumbers for the current month.
    void FillArray();
    // The cell (row, column) of a position in the grid area; false when the position is
    // outside the area taken by the mouse, and row or column -1 when it lies beside the grid.
    static bool HitTest(int x, int y, int& row, int& column);
    // The date with year, month and day set, carried as date arithmetic carries them.
    static QDateTime Carried(const QDateTime& d, int year, int month, int day);

signals:
    void DateChanged();
    void Open();
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawHeader(QPainter& g);
    void DrawArray(QPainter& g);
    void DrawHighlight(QPainter& g);
    // Sets the day of the cell under the position; true when the press is taken.
    bool pick(int x, int y);
    void step(int years, int months, int days);

    QDateTime pDate;
    bool opened_ = false;
    bool pressTaken_ = false;
};
