#include "grids/EditListbox.h"

#include "db/Globals.h"
#include "platform/SqlText.h"

#include <QDateTime>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace {

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A date cell as seconds; a text that is no date counts as 0.
double dateSeconds(const QString& text)
{
    // A stored date may carry a time of day after its YYYY-MM-DD.
    QDate d = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!d.isValid() && !Globals::ValidDate(text, d, 0))
        return 0;
    return double(QDateTime(d, QTime(0, 0)).toSecsSinceEpoch());
}

} // namespace

EditListbox::EditListbox(QWidget* parent) : SelectListbox(parent) {}

void EditListbox::Initialize()
{
    LockedRows = QHash<QString, bool>();
    UpdateColumnCount();
}

void EditListbox::UpdateColumnCount()
{
    const qsizetype former = ColumnIsEditable.size();
    const qsizetype n = ColumnCount();
    ColumnIsEditable.resize(n);
    ColumnIsNumber.resize(n);
    ColType.resize(n);
    ColumnTieBreaker.resize(n);
    NumberIsDecimal.resize(n);
    ColumnIsUnlocked.resize(n);
    if (n > former)
        SetDefaults(int(former), int(n - 1));
}

void EditListbox::SetDefaults(int first, int last)
{
    if (last == -1)
        last = ColumnCount() - 1;
    const qsizetype size = std::min({ColumnIsEditable.size(), ColumnIsNumber.size(),
                                     NumberIsDecimal.size(), ColumnIsUnlocked.size()});
    const int end = std::min(last, int(size) - 1);
    for (int c = std::max(first, 0); c <= end; ++c) {
        ColumnIsEditable[c] = true;
        ColumnIsNumber[c] = false;
        NumberIsDecimal[c] = false;
        ColumnIsUnlocked[c] = false;
    }
}

// --- Locks ---

bool EditListbox::RowIsLocked(int row) const
{
    return LockedRows && LockedRows->contains(QString::number(row));
}

void EditListbox::LockRows(const QString& rows)
{
    if (!LockedRows)
        LockedRows = QHash<QString, bool>();
    if (rows.isEmpty()) {
        LockedRows->clear();
        return;
    }
    const QStringList entries = rows.split(QLatin1Char(','));
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        LockedRows->insert(*it, true);
}

bool EditListbox::CellTakesFill(int row, int column) const
{
    if (!SelectListbox::CellTakesFill(row, column))
        return false;
    const bool unlocked = column < ColumnIsUnlocked.size() && ColumnIsUnlocked[column];
    return unlocked || !RowIsLocked(row);
}

// --- Edit mode ---

bool EditListbox::CanOpen(int column) const
{
    return ColumnTakesInput(column) && ColumnType(column) != TypeCheckBox;
}

void EditListbox::EditTheCell(int row, int column)
{
    if (!EditMode || !CanOpen(column))
        return;
    EditCell(row, column);
    if (QLineEdit* editor = ActiveCell())
        editor->selectAll();
}

void EditListbox::EnterEditMode()
{
    EditMode = true;
    EditTheCell(cRow, cColumn);
}

void EditListbox::EnterEditMode(int row, int column)
{
    EditMode = true;
    EditTheCell(row, column);
}

void EditListbox::EndEditMode(int row)
{
    if (row == -1)
        row = ListIndex();
    setFocus();
    EndCellEdit(); // also when the window is not active and the focus change closes nothing
    EditMode = false;
    SetListIndex(row);
}

void EditListbox::DoubleClick()
{
    EditMode = true;
    // A double click is a click too: a locked cell stays closed.
    const bool unlocked =
        cColumn >= 0 && cColumn < ColumnIsUnlocked.size() && ColumnIsUnlocked[cColumn];
    if (unlocked || !RowIsLocked(cRow))
        EditTheCell(cRow, cColumn);
    SelectListbox::DoubleClick();
}

void EditListbox::Change()
{
    if (ListIndex() == -1)
        EditMode = false;
    SelectListbox::Change();
}

bool EditListbox::CellClick(int row, int column, int x, int y)
{
    if (column >= ColumnCount())
        return false;
    cColumn = column;
    cRow = row;
    const bool unlocked =
        column >= 0 && column < ColumnIsUnlocked.size() && ColumnIsUnlocked[column];
    if (RowIsLocked(row) && !unlocked)
        return true;
    EditTheCell(row, column);
    return SelectListbox::CellClick(row, column, x, y);
}

// --- Keys ---

void EditListbox::GotoNextRightCell(int row, int column)
{
    const int n = ColumnCount();
    for (int tries = 0; tries <= n; ++tries, ++column) {
        if (column >= n)
            column = 0;
        if (ColumnActualWidth(column) != 0 && CanOpen(column)) {
            EditCell(row, column);
            return;
        }
    }
}

void EditListbox::GotoNextLeftCell(int row, int column)
{
    const int n = ColumnCount();
    for (int tries = 0; tries <= n; ++tries, --column) {
        if (column < 0)
            column = n - 1;
        if (ColumnActualWidth(column) != 0 && CanOpen(column)) {
            EditCell(row, column);
            return;
        }
    }
}

bool EditListbox::CellKeyDown(int row, int column, const QString& key)
{
    SelectListbox::CellKeyDown(row, column, key);
    if (key.isEmpty())
        return false;
    const int code = key.at(0).unicode();
    switch (code) {
    case 3:
    case 13:
        EndEditMode(row);
        break;
    case 9:
        if (ShiftHeld())
            GotoNextLeftCell(row, column - 1);
        else
            GotoNextRightCell(row, column + 1);
        break;
    case 28:
        if (!UseArrows)
            return false;
        GotoNextLeftCell(row, column - 1);
        break;
    case 29:
        if (!UseArrows)
            return false;
        GotoNextRightCell(row, column + 1);
        break;
    case 30:
        EditCell(row > 0 ? row - 1 : ListCount() - 1, column);
        break;
    case 31:
        EditCell(row < ListCount() - 1 ? row + 1 : 0, column);
        break;
    default:
        return ProcessKey(row, column, key, code);
    }
    if (QLineEdit* editor = ActiveCell())
        editor->selectAll();
    return true;
}

bool EditListbox::ProcessKey(int row, int column, const QString& key, int code)
{
    if (code < 32 || code == 127)
        return false;
    const QChar k = key.at(0);
    const QLineEdit* editor = ActiveCell();
    const QString text = editor ? editor->text() : Cell(row, column);
    const int kind = column >= 0 && column < ColType.size() ? ColType[column] : 0;
    if (kind == KindInnings && text.endsWith(QLatin1Char('.')))
        return !(k == QLatin1Char('0') || k == QLatin1Char('1') || k == QLatin1Char('2'));
    if (kind == KindLetters)
        return !isLetter(k);
    if (kind == KindName) {
        const int start = editor ? (editor->hasSelectedText() ? editor->selectionStart()
                                                              : editor->cursorPosition())
                                 : 0;
        return start == 0 ? !isLetter(k) : !(isLetter(k) || isDigit(k));
    }
    const bool number = column >= 0 && column < ColumnIsNumber.size() && ColumnIsNumber[column];
    if (!number)
        return false;
    if (isDigit(k))
        return false;
    const bool decimal = column < NumberIsDecimal.size() && NumberIsDecimal[column];
    if (k == QLatin1Char('.') && decimal) {
        // A number has one decimal point: the text that stays besides the selection may not
        // hold one already.
        QString kept = text;
        if (editor && editor->hasSelectedText())
            kept.remove(editor->selectionStart(), editor->selectedText().size());
        return kept.contains(QLatin1Char('.'));
    }
    return true;
}

// --- Values ---

CellValue::Kind EditListbox::ValueKind(int column) const
{
    if (column < 0)
        return CellValue::Kind::Text;
    if (column < ColType.size() && ColType[column] == KindDate)
        return CellValue::Kind::Date;
    if (column < ColumnIsNumber.size() && ColumnIsNumber[column])
        return column < NumberIsDecimal.size() && NumberIsDecimal[column]
                   ? CellValue::Kind::Double
                   : CellValue::Kind::Integer;
    return CellValue::Kind::Text;
}

bool EditListbox::CellEditText(int, int column, QString& text) const
{
    return CellValue::Editing(ValueKind(column), text);
}

// --- Sorting ---

double EditListbox::SortValue(const QString& text, int kind)
{
    return kind == KindNumber ? SqlText::LeadingNumber(text) : dateSeconds(text);
}

bool EditListbox::SortsByValue(int column) const
{
    if (column < 0 || column >= ColType.size())
        return false;
    return ColType[column] == KindNumber || ColType[column] == KindDate;
}

int EditListbox::TieBreaker(int column) const
{
    const int tie = column >= 0 && column < ColumnTieBreaker.size() ? ColumnTieBreaker[column] : -1;
    return tie >= 0 && tie < ColumnCount() ? tie : -1;
}

EditListbox::SortKey EditListbox::KeyOf(int column, const QString& text,
                                        const QString& tieText) const
{
    SortKey key;
    key.value = float(SortValue(text, ColType[column]));
    const int tie = TieBreaker(column);
    if (tie >= 0 && SortsByValue(tie))
        key.tie = SqlText::ToInteger(SortValue(tieText, ColType[tie]));
    return key;
}

int EditListbox::CompareKeys(const SortKey& a, const SortKey& b)
{
    // Values compare in single precision, so near-equal ones go to the tie-breaker.
    if (a.value > b.value)
        return 1;
    if (b.value > a.value)
        return -1;
    return a.tie < b.tie ? -1 : a.tie > b.tie ? 1 : 0;
}

bool EditListbox::CompareRows(int row1, int row2, int column, int& result)
{
    if (!SortsByValue(column))
        return false;
    const int tie = TieBreaker(column);
    const SortKey a = KeyOf(column, Cell(row1, column), tie >= 0 ? Cell(row1, tie) : QString());
    const SortKey b = KeyOf(column, Cell(row2, column), tie >= 0 ? Cell(row2, tie) : QString());
    result = CompareKeys(a, b);
    return true;
}

bool EditListbox::SortOrder(int column, int direction, std::vector<int>& order)
{
    // The order CompareRows gives, with each row's key read and converted once, not once per
    // comparison.
    if (!SortsByValue(column))
        return false;
    const int tie = TieBreaker(column);
    std::vector<SortKey> keys(order.size());
    for (size_t r = 0; r < keys.size(); ++r)
        keys[r] = KeyOf(column, Cell(int(r), column), tie >= 0 ? Cell(int(r), tie) : QString());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareKeys(keys[size_t(a)], keys[size_t(b)]) * direction < 0;
    });
    return true;
}

// --- Drag reordering ---

bool EditListbox::DragReorderRows(int newPosition)
{
    if (RowIsLocked(ListIndex()) || RowIsLocked(newPosition))
        return true;
    // The owner may refuse the move too.
    if (SelectListbox::DragReorderRows(newPosition))
        return true;
    OrderHasChanged = true;
    return false;
}

// --- No contextual menu ---

bool EditListbox::ConstructContextualMenu(QStringList&, int, int)
{
    return false;
}

bool EditListbox::ContextualMenuAction(int, const QString&)
{
    return false;
}

// --- Text size ---

void EditListbox::StepFontSize(int step)
{
    double size = TextSize();
    if (size <= 0)
        size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF();
    if (size <= 0)
        return;
    const double next = std::max(1.0, size + step);
    if (DefaultRowHeight() > 0)
        SetDefaultRowHeight(int(DefaultRowHeight() / size * next));
    SetTextSize(next);
}

void EditListbox::DecreaseFontSize()
{
    StepFontSize(-1);
}

void EditListbox::IncreaseFontSize()
{
    StepFontSize(1);
}
