#include "grids/SelectListbox.h"

#include "platform/SqlText.h"
#include "platform/UIServices.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

SelectListbox::SelectListbox(QWidget* parent) : Listbox(parent)
{
    // As in a spreadsheet, Tab moves to the next cell.
    setTabKeyNavigation(true);
}

bool SelectListbox::ControlHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

bool SelectListbox::ShiftHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

bool SelectListbox::ColumnFlag(int column) const
{
    return column >= 0 && column < ColumnIsEditable.size() && ColumnIsEditable[column];
}

bool SelectListbox::ColumnTakesInput(int column) const
{
    return ColumnFlag(column);
}

bool SelectListbox::CellTakesFill(int row, int column) const
{
    return row >= 0 && row < ListCount() && ColumnTakesInput(column);
}

bool SelectListbox::CellSelected(int row, int column) const
{
    if (row < 0 || column < 0 || row >= selectedRows_ || column >= selectedColumns_)
        return false;
    return cellSelected_[size_t(row) * size_t(selectedColumns_) + size_t(column)] != 0;
}

// --- The flag grid and the rectangle ---

void SelectListbox::ResetCellSelected()
{
    selectedRows_ = ListCount();
    selectedColumns_ = ColumnCount();
    cellSelected_.assign(size_t(selectedRows_) * size_t(selectedColumns_), 0);
    InvalidateCell(-1, -1);
}

void SelectListbox::SelectRange(int row, int column)
{
    ResetCellSelected();
    if (row == -1 || column == -1 || FirstSelectedRow == -1 || FirstSelectedColumn == -1)
        return;
    const int top = std::max(0, std::min(FirstSelectedRow, row));
    const int bottom = std::min(selectedRows_ - 1, std::max(FirstSelectedRow, row));
    const int left = std::max(0, std::min(FirstSelectedColumn, column));
    const int right = std::min(selectedColumns_ - 1, std::max(FirstSelectedColumn, column));
    for (int r = top; r <= bottom; ++r)
        std::fill_n(cellSelected_.begin() + qsizetype(r) * selectedColumns_ + left,
                    right - left + 1, char(1));
    // One redraw of the whole grid stands for the redraw of each selected cell.
    InvalidateCell(-1, -1);
}

void SelectListbox::SelectRange()
{
    SelectRange(LastSelectedRow, LastSelectedColumn);
}

int SelectListbox::RunEnd(int first) const
{
    const int last = ColumnCount() - 1;
    int c = first + 1;
    while (c <= last && ColumnFlag(c))
        ++c;
    return std::min(c, last);
}

// --- Mouse ---

bool SelectListbox::MouseDown(int x, int y)
{
    if (EditMode)
        return false;
    setFocus();
    ResetCellSelected();
    if (!SelectMode && !ControlHeld())
        return false;
    if (ShiftHeld()) {
        LastSelectedRow = RowFromXY(x, y);
        LastSelectedColumn = ColumnFromXY(x, y);
        SelectRange();
        return true;
    }
    const int row = RowFromXY(x, y);
    FirstSelectedRow = row;
    LastSelectedRow = row;
    const int column = ColumnFromXY(x, y);
    if (column == -1 || !ColumnFlag(column))
        return false;
    FirstSelectedColumn = column;
    LastSelectedColumn = column;
    if (row == -1)
        return false;
    cellSelected_[size_t(row) * size_t(selectedColumns_) + size_t(column)] = 1;
    InvalidateCell(row, column);
    return true;
}

void SelectListbox::MouseDrag(int x, int y)
{
    const int row = RowFromXY(x, y);
    const int column = ColumnFromXY(x, y);
    if (row != -1 && column != -1 && ColumnFlag(column))
        SelectRange(row, column);
    Listbox::MouseDrag(x, y);
}

void SelectListbox::MouseUp(int x, int y)
{
    LastSelectedRow = RowFromXY(x, y);
    int column = ColumnFromXY(x, y);
    if (column == -1)
        column = ColumnCount() - 1;
    if (!ColumnFlag(column)) {
        // Towards the anchor, stopping there or at the grid's edge.
        const int step = FirstSelectedColumn < column ? -1 : 1;
        while (!ColumnFlag(column) && column != FirstSelectedColumn && column + step >= 0 &&
               column + step < ColumnCount())
            column += step;
    }
    LastSelectedColumn = column;
    if (LastSelectedRow == -1)
        LastSelectedRow = ListCount() - 1;
    SelectRange(LastSelectedRow, LastSelectedColumn);
    Listbox::MouseUp(x, y);
}

// --- Painting ---

bool SelectListbox::CellBackgroundPaint(QPainter& g, int row, int column)
{
    if (!SelectMode && !ControlHeld())
        return Listbox::CellBackgroundPaint(g, row, column);
    if (row == -1 || column == -1 || selectedRows_ == 0 || row >= ListCount() ||
        column >= ColumnCount())
        return false;
    const QColor fill =
        CellSelected(row, column) ? palette().color(QPalette::Highlight) : QColor(0xFF, 0xFF, 0xFF);
    const int height = std::max(g.fontMetrics().height(), DefaultRowHeight());
    g.fillRect(QRect(0, 0, ColumnActualWidth(column), std::max(height, rowHeight(row))), fill);
    return true;
}

bool SelectListbox::CellTextPaint(QPainter& g, int row, int column, int x, int y)
{
    if (SelectMode || ControlHeld()) {
        g.setPen(QColor(0, 0, 0));
        g.drawText(x, y, Cell(row, column));
        return true;
    }
    return Listbox::CellTextPaint(g, row, column, x, y);
}

// --- Events passed on ---

void SelectListbox::Open()
{
    Listbox::Open();
}

void SelectListbox::DoubleClick()
{
    Listbox::DoubleClick();
}

void SelectListbox::CellTextChange(int row, int column)
{
    Listbox::CellTextChange(row, column);
}

// --- Selection mode ---

void SelectListbox::SetSelectMode(bool on)
{
    SelectMode = on;
    if (!on) {
        SetListIndex(FirstSelectedRow);
        ResetCellSelected();
        return;
    }
    int first = 0;
    while (first < ColumnCount() - 1 && !ColumnFlag(first))
        ++first;
    FirstSelectedColumn = first;
    FirstSelectedRow = ListIndex();
    LastSelectedRow = FirstSelectedRow;
    LastSelectedColumn = RunEnd(first);
    SelectRange();
}

void SelectListbox::SelectAll()
{
    FirstSelectedRow = 0;
    LastSelectedRow = ListCount() - 1;
    int first = 0;
    while (first < ColumnCount() - 1 && !(ColumnFlag(first) && ColumnActualWidth(first) != 0))
        ++first;
    FirstSelectedColumn = first;
    LastSelectedColumn = RunEnd(first);
    SelectRange();
}

// --- Fill and clear ---

bool SelectListbox::RangeValid(int& top, int& bottom, int& left, int& right) const
{
    if (FirstSelectedRow < 0 || LastSelectedRow < 0 || FirstSelectedColumn < 0 ||
        LastSelectedColumn < 0)
        return false;
    top = std::min(FirstSelectedRow, LastSelectedRow);
    bottom = std::min(std::max(FirstSelectedRow, LastSelectedRow), ListCount() - 1);
    left = std::min(FirstSelectedColumn, LastSelectedColumn);
    right = std::min(std::max(FirstSelectedColumn, LastSelectedColumn), ColumnCount() - 1);
    return top <= bottom && left <= right;
}

bool SelectListbox::FillCell(int row, int column, const QString& text)
{
    SetCell(row, column, text);
    CellTextChange(row, column);
    return true;
}

void SelectListbox::FillDown()
{
    int top, bottom, left, right;
    if (!RangeValid(top, bottom, left, right))
        return;
    for (int r = top + 1; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (CellTakesFill(r, c) && !FillCell(r, c, Cell(top, c)))
                return;
}

void SelectListbox::FillRight()
{
    int top, bottom, left, right;
    if (!RangeValid(top, bottom, left, right))
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left + 1; c <= right; ++c)
            if (CellTakesFill(r, c) && !FillCell(r, c, Cell(r, left)))
                return;
}

void SelectListbox::ClearSelectedCells()
{
    int top, bottom, left, right;
    if (!RangeValid(top, bottom, left, right))
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (CellTakesFill(r, c) && !FillCell(r, c, QString()))
                return;
}

// --- Edit menu ---

void SelectListbox::EnableMenuItems()
{
    // The items belong to the main window, which may be this grid's window or the one a
    // sheet holding the grid is attached to.
    for (QWidget* w = window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        for (const char* name : {"EditFillDown", "EditFillRight"})
            if (auto* item = w->findChild<QAction*>(QLatin1String(name)))
                item->setEnabled(SelectMode);
}

bool SelectListbox::EditSelectAll()
{
    if (!SelectMode)
        return false;
    SelectAll();
    return true;
}

// Fills act only on a range of selection mode: outside it nothing would write the cells to
// their table.
bool SelectListbox::EditFillDown()
{
    if (SelectMode)
        FillDown();
    return false;
}

bool SelectListbox::EditFillRight()
{
    if (SelectMode)
        FillRight();
    return false;
}

bool SelectListbox::EditClear()
{
    if (SelectMode)
        ClearSelectedCells();
    return false;
}

void SelectListbox::EditableColumns(const QString& columns, bool editable)
{
    const int n = ColumnCount();
    if (ColumnIsEditable.size() < n) {
        UIServices::Get().MsgBox(QStringLiteral("Error in Editable Columns"));
        return;
    }
    for (int c = n - 1; c >= 0; --c)
        ColumnIsEditable[c] = !editable;
    for (const QString& entry : columns.split(QLatin1Char(','))) {
        const qint64 c = SqlText::ToInteger(SqlText::LeadingNumber(entry));
        if (c < 0) {
            UIServices::Get().MsgBox(QStringLiteral("Error in Editable Columns"));
            return;
        }
        if (c <= n - 1)
            ColumnIsEditable[int(c)] = editable;
    }
}
