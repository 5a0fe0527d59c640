#include "grids/SelectListbox.h"
#include "grids/EditListbox.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown grid of 4 rows and 5 columns ("r,c" texts); column 2 is not editable.
struct Grid {
    QWidget window;
    EditListbox* lb = new EditListbox(&window);
    QStringList changes;

    Grid()
    {
        window.resize(520, 300);
        lb->setGeometry(0, 0, 500, 200);
        lb->setFrameShape(QFrame::NoFrame);
        lb->SetColumnCount(5);
        for (int r = 0; r < 4; ++r)
            lb->AddRow(QStringList{QString("%1,0").arg(r), QString("%1,1").arg(r),
                                   QString("%1,2").arg(r), QString("%1,3").arg(r),
                                   QString("%1,4").arg(r)});
        lb->Initialize();
        lb->ColumnIsEditable[2] = false;
        lb->events.CellTextChange = [this](int r, int c) {
            changes << QStringLiteral("%1,%2").arg(r).arg(c);
        };
        window.show();
        QApplication::processEvents();
    }
    QPoint At(int row, int column) const
    {
        return lb->visualRect(lb->model()->index(row, column)).center();
    }
    void Click(int row, int column, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, m, At(row, column));
    }
    // The selected cells as "r,c" in row-major order.
    QString Selected() const
    {
        QStringList s;
        for (int r = 0; r < lb->ListCount(); ++r)
            for (int c = 0; c < lb->ColumnCount(); ++c)
                if (lb->CellSelected(r, c))
                    s << QStringLiteral("%1,%2").arg(r).arg(c);
        return s.join(' ');
    }
    QString Corners() const
    {
        return QStringLiteral("%1,%2-%3,%4")
            .arg(lb->FirstSelectedRow)
            .arg(lb->FirstSelectedColumn)
            .arg(lb->LastSelectedRow)
            .arg(lb->LastSelectedColumn);
    }
};

} // namespace

TEST(SelectListbox, MouseGesturesSpanTheRectangleBetweenTheCorners)
{
    Grid g;
    g.lb->SelectMode = true;
    // A Shift-click before any plain click spans from the initial corner (0, 0).
    g.Click(1, 1, Qt::ShiftModifier);
    EXPECT_EQ(g.Selected(), "0,0 0,1 1,0 1,1");

    // Press, drag, release: from the anchor to the cell under the mouse.
    QTest::mousePress(g.lb->viewport(), Qt::LeftButton, {}, g.At(2, 3));
    QTest::mouseMove(g.lb->viewport(), g.At(3, 4));
    EXPECT_EQ(g.Selected(), "2,3 2,4 3,3 3,4");
    QTest::mouseRelease(g.lb->viewport(), Qt::LeftButton, {}, g.At(1, 1));
    EXPECT_EQ(g.Corners(), "2,3-1,1");
    EXPECT_EQ(g.Selected(), "1,1 1,2 1,3 2,1 2,2 2,3");

    // Released over a column that is not editable: the nearest one towards the anchor.
    QTest::mousePress(g.lb->viewport(), Qt::LeftButton, {}, g.At(0, 4));
    QTest::mouseRelease(g.lb->viewport(), Qt::LeftButton, {}, g.At(0, 2));
    EXPECT_EQ(g.Corners(), "0,4-0,3");

    // Released right of the last column and below the last row: the last ones.
    QTest::mousePress(g.lb->viewport(), Qt::LeftButton, {}, g.At(2, 3));
    QTest::mouseRelease(g.lb->viewport(), Qt::LeftButton, {}, QPoint(499, 199));
    EXPECT_EQ(g.Corners(), "2,3-3,4");

    // A plain click on a column that is not editable clears the range and selects the row.
    g.Click(1, 2);
    EXPECT_EQ(g.Selected(), "");
    EXPECT_EQ(g.lb->ListIndex(), 1);
    EXPECT_EQ(g.lb->FirstSelectedRow, 1);

    // A Shift-click below the last row is consumed (no row selection); its release ends the
    // range on the last row.
    g.Click(0, 0);
    QTest::mouseClick(g.lb->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 199));
    EXPECT_EQ(g.Selected(), "0,0 1,0 2,0 3,0");
    EXPECT_EQ(g.lb->ListIndex(), 1);
}

TEST(SelectListbox, OutsideSelectionModeControlMakesARangeAndAPlainClickSelectsTheRow)
{
    Grid g;
    g.Click(1, 1, Qt::ControlModifier);
    EXPECT_EQ(g.Selected(), "1,1");
    EXPECT_EQ(g.lb->ListIndex(), -1);
    g.Click(2, 3);
    EXPECT_EQ(g.Selected(), "");
    EXPECT_EQ(g.lb->ListIndex(), 2);
}

TEST(SelectListbox, SelectionModeSwitchesBetweenTheRowAndItsRunOfCells)
{
    Grid g;
    g.lb->ColumnIsEditable[0] = false;
    g.lb->SetListIndex(2);
    g.lb->SetSelectMode(true);
    // From the first editable column up to and including the column that ends the run.
    EXPECT_EQ(g.Selected(), "2,1 2,2");
    g.lb->FirstSelectedRow = 3;
    g.lb->SetSelectMode(false);
    EXPECT_EQ(g.lb->ListIndex(), 3);
    EXPECT_EQ(g.Selected(), "");

    g.lb->SetListIndex(-1);
    g.lb->SetSelectMode(true);
    EXPECT_EQ(g.Selected(), "");
    g.lb->SetSelectMode(false);
    EXPECT_EQ(g.lb->ListIndex(), -1);
}

TEST(SelectListbox, SelectAllSkipsHiddenColumnsOnlyAtTheStart)
{
    Grid g;
    EXPECT_FALSE(g.lb->EditSelectAll()); // outside selection mode the window handles it
    g.lb->SetSelectMode(true);
    g.lb->SetColumnWidths("0,100,100,0,100");
    g.lb->ColumnIsEditable[2] = true;
    EXPECT_TRUE(g.lb->EditSelectAll());
    EXPECT_EQ(g.Corners(), "0,1-3,4");

    g.lb->DeleteAllRows();
    g.lb->EditSelectAll();
    EXPECT_EQ(g.lb->LastSelectedRow, -1);
    EXPECT_EQ(g.Selected(), "");
}

TEST(SelectListbox, FillAndClearWriteRowByRowAndSkipFixedColumnsAndLockedRows)
{
    const struct {
        const char* name;
        int r1, c1, r2, c2;
        bool (SelectListbox::*command)();
        const char* changes;
    } cases[] = {
        {"fill down 3x2", 0, 3, 2, 4, &SelectListbox::EditFillDown, "1,3 1,4 2,3 2,4"},
        {"fill right 2x3", 1, 1, 0, 4, &SelectListbox::EditFillRight, "0,3 0,4 1,3 1,4"},
        {"clear 3x2", 0, 0, 2, 1, &SelectListbox::EditClear, "0,0 0,1 1,0 1,1 2,0 2,1"},
        {"fill down one row", 1, 0, 1, 4, &SelectListbox::EditFillDown, ""},
        {"fill right one column", 0, 3, 3, 3, &SelectListbox::EditFillRight, ""},
        // Row 3 is locked.
        {"fill down into a locked row", 2, 0, 3, 1, &SelectListbox::EditFillDown, ""},
    };
    for (const auto& c : cases) {
        Grid g;
        g.lb->LockRows("3");
        g.lb->SetSelectMode(true);
        g.lb->FirstSelectedRow = c.r1;
        g.lb->FirstSelectedColumn = c.c1;
        g.lb->LastSelectedRow = c.r2;
        g.lb->LastSelectedColumn = c.c2;
        EXPECT_FALSE((g.lb->*c.command)()) << c.name;
        EXPECT_EQ(g.changes.join(' '), QString(c.changes)) << c.name;
    }
    Grid g;
    g.lb->SetSelectMode(true);
    g.lb->FirstSelectedRow = 0;
    g.lb->FirstSelectedColumn = 1;
    g.lb->LastSelectedRow = 1;
    g.lb->LastSelectedColumn = 3;
    g.lb->EditFillRight();
    EXPECT_EQ(g.lb->Cell(0, 3), "0,1");
    EXPECT_EQ(g.lb->Cell(0, 2), "0,2"); // not editable
    g.lb->EditFillDown();
    EXPECT_EQ(g.lb->Cell(1, 1), "0,1");
    g.lb->SetSelectMode(false);
    g.changes.clear();
    g.lb->EditClear(); // outside selection mode nothing is cleared
    EXPECT_TRUE(g.changes.isEmpty());
}

TEST(SelectListbox, EditableColumnsFromAList)
{
    Grid g;
    g.lb->EditableColumns("1,3,9", true);
    EXPECT_EQ(g.lb->ColumnIsEditable, (QList<bool>{false, true, false, true, false}));
    g.lb->EditableColumns("x,4", false); // a text that is no number is column 0
    EXPECT_EQ(g.lb->ColumnIsEditable, (QList<bool>{false, true, true, true, false}));
    ScriptedUIServices::Current().clear();
    g.lb->EditableColumns("-1", true);
    EXPECT_EQ(ScriptedUIServices::Current().messages(), QStringList{"Error in Editable Columns"});
    SelectListbox bare; // no arrays yet
    bare.EditableColumns("0", true);
    EXPECT_EQ(ScriptedUIServices::Current().messages().size(), 2);
}

TEST(SelectListbox, MenuItemsFollowSelectionMode)
{
    Grid g;
    auto* fillDown = new QAction(&g.window);
    fillDown->setObjectName("EditFillDown");
    auto* fillRight = new QAction(&g.window);
    fillRight->setObjectName("EditFillRight");
    g.lb->EnableMenuItems();
    EXPECT_FALSE(fillDown->isEnabled());
    EXPECT_FALSE(fillRight->isEnabled());
    g.lb->SetSelectMode(true);
    g.lb->EnableMenuItems();
    EXPECT_TRUE(fillDown->isEnabled());
    EXPECT_TRUE(fillRight->isEnabled());
    EXPECT_TRUE(g.lb->GetSelectMode());
}

TEST(SelectListbox, SelectionModePaintsThePlainRange)
{
    Grid g;
    bool ownerPainted = false;
    g.lb->events.CellBackgroundPaint = [&](QPainter& p, int, int) {
        ownerPainted = true;
        p.fillRect(p.clipBoundingRect(), Qt::red);
        return true;
    };
    g.lb->SetSelectMode(true);
    g.Click(1, 1);
    ownerPainted = false;
    const QImage image = g.lb->viewport()->grab().toImage();
    const QRect selected = g.lb->visualRect(g.lb->model()->index(1, 1));
    const QRect other = g.lb->visualRect(g.lb->model()->index(2, 3));
    EXPECT_EQ(image.pixelColor(selected.right() - 2, selected.top() + 2),
              g.lb->palette().color(QPalette::Highlight));
    EXPECT_EQ(image.pixelColor(other.right() - 2, other.top() + 2), QColor(Qt::white));
    EXPECT_FALSE(ownerPainted);
    g.lb->SetSelectMode(false);
    g.lb->viewport()->grab();
    EXPECT_TRUE(ownerPainted);
}
