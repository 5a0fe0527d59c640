#pragma once

#include "platform/Listbox.h"

#include <QList>
#include <vector>

// The first layer of the data grids: a listbox whose columns say whether their cells may take
// part in a range of selected cells and be edited. In selection mode (or while Control is held
// during a click) the mouse selects a rectangle of cells, painted by the grid itself, which the
// Edit menu's Select All, Fill Down, Fill Right and Clear act on.
class SelectListbox : public Listbox {
    Q_OBJECT
public:
    explicit SelectListbox(QWidget* parent = nullptr);

    bool SelectMode = false;
    // The range's corners as the user made them (anchor first); -1: no such cell.
    int FirstSelectedRow = 0;
    int LastSelectedRow = 0;
    int FirstSelectedColumn = 0;
    int LastSelectedColumn = 0;
    // In-place editing is on (set by EditListbox); the mouse then starts no range.
    bool EditMode = false;
    // One element per column from 0; sized by EditListbox::UpdateColumnCount.
    QList<bool> ColumnIsEditable;

    // Whether a cell lies inside the selected range (false outside the flag grid).
    bool CellSelected(int row, int column) const;

    // --- Events of the listbox ---
    bool MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    bool CellBackgroundPaint(QPainter& g, int row, int column) override;
    void Open() override;
    void MouseDrag(int x, int y) override;
    bool CellTextPaint(QPainter& g, int row, int column, int x, int y) override;
    void CellTextChange(int row, int column) override;
    void DoubleClick() override;

    // --- Edit menu ---
    // Enables the window's EditFillDown and EditFillRight items while selection mode is on.
    void EnableMenuItems();
    // Each returns true when it handled the command; false passes it on to the window.
    virtual bool EditSelectAll();
    virtual bool EditFillDown();
    virtual bool EditFillRight();
    virtual bool EditClear();

    void SetSelectMode(bool on);
    bool GetSelectMode() const { return SelectMode; }
    // Makes the listed columns (comma-separated numbers) editable or not, the others the
    // opposite.
    void EditableColumns(const QString& columns, bool editable);

protected:
    // Whether a column's cells may be typed into and filled.
    virtual bool ColumnTakesInput(int column) const;
    // Whether a fill or clear may write the cell.
    virtual bool CellTakesFill(int row, int column) const;
    // Writes one cell of a fill or clear and raises CellTextChange; false ends the batch.
    virtual bool FillCell(int row, int column, const QString& text);
    bool ColumnFlag(int column) const;
    static bool ControlHeld();
    static bool ShiftHeld();

private:
    void ResetCellSelected();
    void SelectRange(int row, int column);
    void SelectRange();
    void FillRight();
    void FillDown();
    void SelectAll();
    void ClearSelectedCells();
    // The end of the run of editable columns that starts at first.
    int RunEnd(int first) const;
    bool RangeValid(int& top, int& bottom, int& left, int& right) const;

    std::vector<char> cellSelected_;
    int selectedRows_ = 0;
    int selectedColumns_ = 0;
};
