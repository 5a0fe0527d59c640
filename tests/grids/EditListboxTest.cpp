#include "GridFixture.h"

#include "grids/EditListbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

using namespace GridFixture;

namespace {

// A shown grid of 3 rows: column 0 not editable, 1 editable, 2 hidden (width 0), 3 a check
// box, 4 and 5 editable.
struct Sheet {
    QWidget window;
    EditListbox* lb = new EditListbox(&window);

    Sheet()
    {
        window.resize(520, 300);
        lb->setGeometry(0, 0, 500, 200);
        lb->SetColumnCount(6);
        for (int r = 0; r < 3; ++r)
            lb->AddRow(QStringList{"id", "a", "hidden", "", "b", "c"});
        lb->SetColumnWidths("40,80,0,40,80,80");
        lb->SetColumnType(3, Listbox::TypeCheckBox);
        lb->Initialize();
        lb->ColumnIsEditable[0] = false;
        window.show();
        QApplication::processEvents();
    }
    QPoint At(int row, int column) const
    {
        return lb->visualRect(lb->model()->index(row, column)).center();
    }
};

} // namespace

TEST(EditListbox, KeysMoveTheEditorAsTheColumnsAllow)
{
    const struct {
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool arrows;
        int endRow, endColumn; // -1, -1: no editor open
        bool editMode;
    } cases[] = {
        {0, 1, Qt::Key_Tab, {}, false, 0, 4, true}, // over the hidden and check-box columns
        {0, 5, Qt::Key_Tab, {}, false, 0, 1, true}, // wraps within the row
        {0, 1, Qt::Key_Backtab, Qt::ShiftModifier, false, 0, 5, true},
        {0, 4, Qt::Key_Backtab, Qt::ShiftModifier, false, 0, 1, true},
        {0, 1, Qt::Key_Left, {}, false, 0, 1, true}, // the caret moves, not the editor
        {0, 1, Qt::Key_Right, {}, true, 0, 4, true},
        {0, 4, Qt::Key_Left, {}, true, 0, 1, true},
        {2, 4, Qt::Key_Down, {}, false, 0, 4, true}, // from the last row to the first
        {0, 4, Qt::Key_Up, {}, false, 2, 4, true},
        {1, 4, Qt::Key_Down, {}, true, 2, 4, true},
        {1, 4, Qt::Key_Return, {}, false, -1, -1, false},
        {1, 5, Qt::Key_Enter, {}, false, -1, -1, false},
    };
    for (const auto& c : cases) {
        Sheet s;
        s.lb->UseArrows = c.arrows;
        s.lb->EnterEditMode(c.row, c.column);
        ASSERT_NE(s.lb->ActiveCell(), nullptr);
        QTest::keyClick(s.lb->ActiveCell(), c.key, c.modifiers);
        const auto where = QStringLiteral("from %1,%2 key %3").arg(c.row).arg(c.column).arg(c.key);
        EXPECT_EQ(EditorCell(*s.lb), qMakePair(c.endRow, c.endColumn)) << where.toStdString();
        EXPECT_EQ(s.lb->EditMode, c.editMode) << where.toStdString();
        if (QLineEdit* e = s.lb->ActiveCell()) {
            if (c.key == Qt::Key_Left && !c.arrows)
                EXPECT_FALSE(e->hasSelectedText()) << where.toStdString();
            else
                EXPECT_EQ(e->selectedText(), e->text()) << where.toStdString();
        } else {
            EXPECT_EQ(s.lb->ListIndex(), c.row) << where.toStdString();
        }
    }
}

TEST(EditListbox, ClicksInLockedRowsOpenOnlyUnlockedColumns)
{
    const struct {
        int row, column;
        bool unlocked; // ColumnIsUnlocked of the clicked column
        bool opens;
    } cases[] = {
        {1, 4, false, false}, {1, 4, true, true},   {0, 4, false, true},
        {2, 5, false, true},  {0, 0, false, false}, // not editable
    };
    for (const auto& c : cases) {
        Sheet s;
        s.lb->LockRows("1");
        s.lb->ColumnIsUnlocked[c.column] = c.unlocked;
        s.lb->EditMode = true;
        QTest::mouseClick(s.lb->viewport(), Qt::LeftButton, {}, s.At(c.row, c.column));
        EXPECT_EQ(EditorCell(*s.lb), c.opens ? qMakePair(c.row, c.column) : qMakePair(-1, -1))
            << c.row << "," << c.column;
        if (c.row == 1 && !c.unlocked) {
            EXPECT_EQ(s.lb->ListIndex(), -1); // not even selected
        }
    }
    // A double click does not get round the lock.
    Sheet s;
    s.lb->LockRows("1");
    QTest::mouseDClick(s.lb->viewport(), Qt::LeftButton, {}, s.At(1, 4));
    EXPECT_TRUE(s.lb->EditMode);
    EXPECT_EQ(s.lb->ActiveCell(), nullptr);
    QTest::mouseDClick(s.lb->viewport(), Qt::LeftButton, {}, s.At(2, 4));
    EXPECT_EQ(EditorCell(*s.lb), qMakePair(2, 4));
}

TEST(EditListbox, KeyFiltersByColumnType)
{
    // Columns: 0 whole number, 1 decimal, 2 letters, 3 name, 4 innings, 5 free text. A refused
    // key is told, once per edit for the same reason.
    const int all = -1; // the whole text selected
    const struct {
        int column;
        const char* text;
        int caret; // where the key goes
        QChar key;
        const char* result;
        const char* told; // part of the message, empty when the key was taken
    } cases[] = {
        {0, "", 0, 'a', "", "\"a\" can not be typed here. This column takes whole numbers"},
        {0, "1", 1, '5', "15", ""},
        {0, "1", 1, '.', "1", "takes whole numbers only"},
        {0, "1", 1, '-', "1", "A minus sign goes before the number"},
        {0, "1", 0, '-', "-1", ""},
        {0, "", 0, '-', "-", ""},
        {0, "12", all, '-', "-", ""},
        {0, "-1", 0, '-', "-1", "A minus sign goes before the number"},
        {1, "1", 1, '.', "1.", ""},
        {1, "1.5", 3, '.', "1.5", "one decimal point"},
        {1, "1.5", all, '.', ".", ""},
        {1, "1.5", 3, '2', "1.52", ""},
        {1, "4.5", 0, '-', "-4.5", ""},
        {1, "-", 1, '.', "-.", ""},
        {1, "4", 1, 'e', "4", "takes numbers such as 12, 4.5 or -4"},
        {2, "ab", 2, 'x', "abx", ""},
        {2, "ab", 2, '7', "ab", "letters only"},
        {3, "", 0, '7', "", "a name begins with a letter"},
        {3, "", 0, 'a', "a", ""},
        {3, "a", 1, '7', "a7", ""},
        {3, "a", 1, '_', "a", "a name begins with a letter"},
        {4, "12.", 3, '3', "12.", "only 0, 1 or 2"},
        {4, "12.", 3, '2', "12.2", ""},
        {4, "12", 2, '.', "12.", ""},
        {4, "12", 2, 'x', "12", "can not be typed here"},
        {5, "", 0, '%', "%", ""},
        {5, "", 0, '-', "-", ""},
    };
    for (const auto& c : cases) {
        Sheet s;
        s.lb->SetColumnType(3, Listbox::TypeDefault);
        s.lb->ColumnIsEditable = QList<bool>(6, true);
        s.lb->ColumnIsNumber = {true, true, false, false, true, false};
        s.lb->NumberIsDecimal = {false, true, false, false, true, false};
        s.lb->ColType = {0, 1, 3, 5, 6, 0};
        s.lb->SetCell(0, c.column, c.text);
        s.lb->EnterEditMode(0, c.column);
        QLineEdit* e = s.lb->ActiveCell();
        ASSERT_NE(e, nullptr);
        if (c.caret != all)
            e->setCursorPosition(c.caret);
        UI().clear();
        QTest::keyClick(e, c.key.toLatin1());
        const std::string where = std::to_string(c.column) + " " + c.text + " " + c.key.toLatin1();
        EXPECT_EQ(e->text(), c.result) << where;
        const QStringList told = UI().messages();
        if (*c.told) {
            ASSERT_EQ(told.size(), 1) << where;
            EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.told))) << told[0].toStdString();
            // The edit goes on; the same reason is not told again in it.
            QTest::keyClick(e, c.key.toLatin1());
            EXPECT_EQ(UI().messages().size(), 1) << where;
            EXPECT_EQ(s.lb->ActiveCell(), e) << where;
        } else {
            EXPECT_EQ(told, QStringList()) << where;
        }
    }
    // Backspace and Delete pass every filter.
    for (int column = 0; column < 5; ++column) {
        Sheet s;
        s.lb->ColumnIsEditable = QList<bool>(6, true);
        s.lb->SetColumnType(3, Listbox::TypeDefault);
        s.lb->ColumnIsNumber = QList<bool>(6, true);
        s.lb->ColType = {0, 1, 3, 5, 6, 0};
        s.lb->SetCell(0, column, "ab");
        s.lb->EnterEditMode(0, column);
        s.lb->ActiveCell()->end(false);
        QTest::keyClick(s.lb->ActiveCell(), Qt::Key_Backspace);
        EXPECT_EQ(s.lb->ActiveCell()->text(), "a") << column;
    }
}

TEST(EditListbox, RowsSortByNumberOrDateWithATieBreaker)
{
    EditListbox lb;
    lb.SetColumnCount(3);
    const QStringList rows[] = {{"10", "2024-05-01", "b"},
                                {"9", "2023-01-31", "a"},
                                {"abc", "2024-05-01", "c"},
                                {"1.00000002", "", "d"},
                                {"1.00000001", "", "e"}};
    for (const QStringList& r : rows)
        lb.AddRow(r);
    lb.Initialize();
    lb.ColType = {1, 2, 0};
    lb.ColumnTieBreaker = {-1, 0, 0};
    const auto order = [&] {
        QStringList o;
        for (int r = 0; r < lb.ListCount(); ++r)
            o << lb.Cell(r, 2);
        return o.join("");
    };
    lb.SetSortedColumn(0);
    lb.SetColumnSortDirection(0, 1);
    lb.Sort();
    // Text that is no number counts 0; the two near-equal values compare equal (stable).
    EXPECT_EQ(order(), "cdeab");
    lb.SetSortedColumn(1);
    lb.SetColumnSortDirection(1, 1);
    lb.Sort();
    // Undated rows first, then by date; equal dates by column 0's number.
    EXPECT_EQ(order(), "deacb");
    lb.ColumnTieBreaker[1] = -1;
    lb.SetColumnSortDirection(1, -1);
    lb.Sort();
    EXPECT_EQ(order(), "cbade");
}

TEST(EditListbox, LocksRefuseDragsAndColumnArraysKeepTheirSettings)
{
    Sheet s;
    s.lb->LockRows("0,1");
    s.lb->SetListIndex(2);
    EXPECT_TRUE(s.lb->DragReorderRows(0));
    EXPECT_FALSE(s.lb->OrderHasChanged);
    s.lb->LockRows("");
    EXPECT_FALSE(s.lb->DragReorderRows(0));
    EXPECT_TRUE(s.lb->OrderHasChanged);

    s.lb->ColumnIsNumber[1] = true;
    s.lb->ColType[1] = 6;
    s.lb->SetColumnCount(8);
    s.lb->UpdateColumnCount();
    EXPECT_TRUE(s.lb->ColumnIsNumber[1]);
    EXPECT_EQ(s.lb->ColType[1], 6);
    EXPECT_FALSE(s.lb->ColumnIsEditable[0]);
    EXPECT_TRUE(s.lb->ColumnIsEditable[7]);
    EXPECT_EQ(s.lb->ColumnTieBreaker[7], 0);

    // No contextual menu; a row selection that goes away ends edit mode.
    QStringList items;
    EXPECT_FALSE(s.lb->ConstructContextualMenu(items, 0, 0));
    s.lb->EnterEditMode(0, 1);
    s.lb->SetListIndex(-1);
    EXPECT_FALSE(s.lb->EditMode);

    s.lb->SetTextSize(12);
    s.lb->SetDefaultRowHeight(24);
    s.lb->DecreaseFontSize();
    EXPECT_EQ(s.lb->TextSize(), 11);
    EXPECT_EQ(s.lb->DefaultRowHeight(), 22);
}

TEST(EditListbox, TheMessageOfARefusedKeyLeavesTheEditOpenWithItsText)
{
    // Messages as the window shows them: a modal box over it, taking the focus until OK.
    struct ModalMessages : ScriptedUIServices {
        bool boxHadFocus = false;
        void MsgBox(const QString& text, QWidget* parent) override
        {
            ScriptedUIServices::MsgBox(text, parent);
            QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
            QTimer::singleShot(0, &box, [this, &box] {
                QApplication::setActiveWindow(&box);
                boxHadFocus =
                    QApplication::focusWidget() && QApplication::focusWidget()->window() == &box;
                box.accept();
            });
            box.exec();
        }
    };
    auto* modal = new ModalMessages;
    UIServices::Install(std::unique_ptr<UIServices>(modal));
    {
        Sheet s;
        QApplication::setActiveWindow(&s.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
        s.lb->ColumnIsNumber[1] = true;
        s.lb->EnterEditMode(0, 1);
        QLineEdit* e = s.lb->ActiveCell();
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, "1x2");
        EXPECT_TRUE(modal->boxHadFocus);
        // The window is active again, as the desktop makes it when the box closes.
        QApplication::setActiveWindow(&s.window);
        EXPECT_EQ(s.lb->ActiveCell(), e);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), "12");
        EXPECT_EQ(modal->messages().size(), 1);

        // A refused paste is told while the editor checks the text, and is undone after.
        QGuiApplication::clipboard()->setText("x3");
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QApplication::setActiveWindow(&s.window);
        EXPECT_EQ(s.lb->ActiveCell(), e);
        EXPECT_EQ(e->text(), "12");
        ASSERT_EQ(modal->messages().size(), 2);
        EXPECT_TRUE(modal->messages()[1].startsWith("\"12x3\" is not a whole number."))
            << modal->messages()[1].toStdString();
    }
    UIServices::Install(std::make_unique<ScriptedUIServices>());
}
