#include "grids/EditListbox.h"
#include "keyvalue/FileClass.h"
#include "platform/Listbox.h"
#include "support/ScriptedUIServices.h"

#include <QComboBox>
#include <QPoint>
#include <gtest/gtest.h>

namespace {

const QString kShellProblem = QStringLiteral("Problem in GetEditListboxShell");

QStringList keysStartingWith(const FileClass& f, const QString& prefix)
{
    QStringList out;
    for (const QString& k : f.items.Keys())
        if (k.startsWith(prefix))
            out << k;
    return out;
}

void fill(Listbox& lb, int rows, int columns, const QString& widths)
{
    lb.SetColumnCount(columns);
    lb.SetColumnWidths(widths);
    for (int r = 0; r < rows; ++r) {
        lb.AddRow(QString());
        for (int c = 0; c < columns; ++c)
            lb.SetCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
}

class ListboxAccessors : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUIServices::Current().clear(); }
};

TEST_F(ListboxAccessors, ListboxRoundTripWithSelectionAndEscapedTexts)
{
    Listbox source;
    fill(source, 3, 2, "60,*");
    source.SetCell(2, 1, "tab\there, cr\rthere");
    source.SetListIndex(1);
    FileClass f;
    f.SetListbox("Games", &source);
    EXPECT_EQ(f.items.Value("Games Cell(2,1)"), "tab^TAB^here, cr^CRthere");
    EXPECT_EQ(f.items.Value("Games Sel 1"), "true");
    EXPECT_FALSE(f.items.HasKey("Games Sel 0"));

    Listbox back;
    f.GetListBox("Games", &back);
    ASSERT_EQ(back.ListCount(), 3);
    ASSERT_EQ(back.ColumnCount(), 2);
    EXPECT_EQ(back.ColumnWidths(), source.ColumnWidths());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(back.Cell(r, c), source.Cell(r, c));
        EXPECT_EQ(back.Selected(r), r == 1);
    }

    // Rows already in a listbox stay; the stored rows are appended after them.
    Listbox holding;
    fill(holding, 1, 2, "");
    holding.SetCell(0, 0, "mine");
    f.GetListBox("Games", &holding);
    ASSERT_EQ(holding.ListCount(), 4);
    EXPECT_EQ(holding.Cell(0, 0), "mine");
    EXPECT_EQ(holding.Cell(1, 0), "r0c0");
    EXPECT_TRUE(holding.Selected(2));

    // A family never written changes nothing.
    Listbox empty;
    empty.SetColumnCount(4);
    empty.SetColumnWidths("10,20,30,40");
    f.GetListBox("Never", &empty);
    EXPECT_EQ(empty.ListCount(), 0);
    EXPECT_EQ(empty.ColumnCount(), 4);
    EXPECT_EQ(empty.ColumnWidths(), "10,20,30,40");
}

TEST_F(ListboxAccessors, WritingASmallerListboxLeavesNoFormerKeys)
{
    Listbox big;
    big.SetSelectionType(1);
    fill(big, 5, 3, "");
    big.SetSelected(3, true);
    big.SetSelected(4, true);
    FileClass f;
    f.SetListbox("L", &big);
    Listbox small;
    fill(small, 2, 2, "");
    f.SetListbox("L", &small);
    EXPECT_EQ(keysStartingWith(f, "L"),
              (QStringList{"L NRows", "L NCols", "L CWidths", "L Cell(0,0)", "L Cell(0,1)",
                           "L Cell(1,0)", "L Cell(1,1)"}));
}

TEST_F(ListboxAccessors, CellTagsKeepTheirKinds)
{
    Listbox lb;
    fill(lb, 1, 7, "");
    const QDateTime when(QDate(2009, 5, 17), QTime(18, 5, 0));
    lb.SetCellTag(0, 0, QVariant(qint64(42)));
    lb.SetCellTag(0, 1, QVariant(2.5));
    lb.SetCellTag(0, 2, QVariant(when));
    lb.SetCellTag(0, 3, QVariant(QStringLiteral("text\twith tab")));
    lb.SetCellTag(0, 4, QVariant(true));
    lb.SetCellTag(0, 5, QVariant(QPoint(1, 2)));
    FileClass f;
    f.SetListbox_CT("G", &lb);
    EXPECT_EQ(f.items.Value("G CellTagType(0,2)"), "7");
    EXPECT_EQ(f.items.Value("G CellTagType(0,6)"), "0");
    EXPECT_FALSE(f.items.HasKey("G CellTag(0,5)")); // another kind keeps only its type code
    EXPECT_EQ(f.items.Value("G CellTagType(0,5)"), QString::number(Listbox::TagOther));

    Listbox back;
    f.GetListbox_CT("G", &back);
    ASSERT_EQ(back.ListCount(), 1);
    EXPECT_EQ(back.CellTag(0, 0), QVariant(qint64(42)));
    EXPECT_EQ(back.CellTag(0, 1), QVariant(2.5));
    EXPECT_LE(std::abs(back.CellTag(0, 2).toDateTime().secsTo(when)), 5);
    EXPECT_EQ(back.CellTag(0, 3), QVariant(QStringLiteral("text\twith tab")));
    EXPECT_EQ(back.CellTag(0, 4), QVariant(true));
    EXPECT_FALSE(back.CellTag(0, 5).isValid());
    EXPECT_FALSE(back.CellTag(0, 6).isValid());

    // A missing tag value reads as the kind's default: 0, or the current date and time.
    f.DeletePref("G CellTag(0,0)");
    f.DeletePref("G CellTag(0,2)");
    Listbox missing;
    f.GetListbox_CT("G", &missing);
    EXPECT_EQ(missing.CellTag(0, 0), QVariant(qint64(0)));
    EXPECT_LE(std::abs(missing.CellTag(0, 2).toDateTime().secsTo(QDateTime::currentDateTime())), 5);

    // Without tags the former tag keys stay; with tags they go for every former cell.
    Listbox plain;
    fill(plain, 1, 1, "");
    FileClass withoutTags = f;
    withoutTags.SetListbox("G", &plain);
    EXPECT_EQ(keysStartingWith(withoutTags, "G CellTag").size(),
              keysStartingWith(f, "G CellTag").size());
    FileClass withTags = f;
    withTags.SetListbox_CT("G", &plain);
    EXPECT_EQ(keysStartingWith(withTags, "G CellTag"), QStringList{"G CellTagType(0,0)"});
}

TEST_F(ListboxAccessors, PopupMenus)
{
    QComboBox menu;
    menu.addItems({"One", "Two\tTabs", "Three"});
    menu.setCurrentIndex(-1);
    FileClass f;
    f.SetPopupMenu("P", &menu);
    EXPECT_EQ(f.items.Value("P Selection"), "-1");
    EXPECT_EQ(f.items.Value("P Items"), "3");

    QComboBox back;
    back.addItem("Already");
    f.GetPopupMenu("P", &back);
    EXPECT_EQ(back.count(), 4);
    EXPECT_EQ(back.itemText(0), "Already");
    EXPECT_EQ(back.itemText(2), "Two\tTabs");
    EXPECT_EQ(back.currentIndex(), -1);

    menu.setCurrentIndex(2);
    f.SetPopupMenu("P", &menu);
    f.GetPopupMenu("P", &back);
    EXPECT_EQ(back.count(), 7);
    EXPECT_EQ(back.currentIndex(), 2); // counted over all rows

    QComboBox untouched;
    untouched.addItem("x");
    f.GetPopupMenu("Never", &untouched);
    EXPECT_EQ(untouched.count(), 1);
    EXPECT_EQ(untouched.currentIndex(), 0);

    menu.clear();
    f.SetPopupMenu("P", &menu);
    EXPECT_EQ(keysStartingWith(f, "P"), (QStringList{"P Items", "P Selection"}));
}

TEST_F(ListboxAccessors, DamagedCountsAreRefusedBeforeAnythingIsFilled)
{
    const QStringList damaged{
        "L NRows\t1000000\rL NCols\t1\r",
        "L NRows\t-2\r",
        "L NRows\t2\rL NCols\t99999999999\r",
        // Each count fits the entries, but together they ask for 1,600 cells.
        "L NRows\t40\rL NCols\t40\r" +
            [] {
                QString s;
                for (int i = 0; i < 40; ++i)
                    s += QStringLiteral("k%1\tv\r").arg(i);
                return s;
            }(),
    };
    for (const QString& text : damaged) {
        const FileClass f(text);
        Listbox lb;
        lb.SetColumnCount(3);
        EXPECT_THROW(f.GetListbox_CT("L", &lb), FileClass::Failure) << text.toStdString();
        EXPECT_EQ(lb.ListCount(), 0);
        EXPECT_EQ(lb.ColumnCount(), 3);
    }
    const FileClass menuFile(QStringLiteral("P Items\t5000000000\r"));
    QComboBox menu;
    EXPECT_THROW(menuFile.GetPopupMenu("P", &menu), FileClass::Failure);
    EXPECT_EQ(menu.count(), 0);

    // A former family with a damaged count is still removed, without walking the count.
    FileClass over(QStringLiteral("L NRows\t4000000000\rL NCols\t4000000000\rL Cell(7,9)\tx\r"
                                  "L Sel 123456\ttrue\rL Cell(07,9)\tnot ours\r"));
    Listbox one;
    fill(one, 1, 1, "");
    over.SetListbox("L", &one);
    EXPECT_EQ(over.items.Keys(),
              (QStringList{"L Cell(07,9)", "L NRows", "L NCols", "L CWidths", "L Cell(0,0)"}));
}

EditListbox* grid(int columns)
{
    auto* g = new EditListbox;
    g->SetColumnCount(columns);
    g->Initialize();
    return g;
}

TEST_F(ListboxAccessors, EditListboxShellRoundTrip)
{
    std::unique_ptr<EditListbox> source(grid(3));
    source->SetColumnWidths("40,50%,*");
    source->SetHeading(-1, "Name\tNo.\tPos");
    source->ColumnIsEditable = {true, false, true};
    source->ColumnIsNumber = {false, true, false};
    source->NumberIsDecimal = {false, true, false};
    source->ColType = {5, 1, 0};
    source->ColumnTieBreaker = {-1, 0, 2};
    FileClass f;
    f.SetEditListboxShell("Roster", source.get());
    EXPECT_EQ(f.items.Value("Roster ColumnIsEditable"), "true^TAB^false^TAB^true");

    std::unique_ptr<EditListbox> back(grid(1));
    f.GetEditListboxShell("Roster", back.get());
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());
    ASSERT_EQ(back->ColumnCount(), 3);
    EXPECT_EQ(back->ColumnWidths(), source->ColumnWidths());
    EXPECT_EQ(back->Heading(0), "Name");
    EXPECT_EQ(back->Heading(2), "Pos");
    EXPECT_EQ(back->ColumnIsEditable, source->ColumnIsEditable);
    EXPECT_EQ(back->ColumnIsNumber, source->ColumnIsNumber);
    EXPECT_EQ(back->NumberIsDecimal, source->NumberIsDecimal);
    EXPECT_EQ(back->ColType, source->ColType);
    EXPECT_EQ(back->ColumnTieBreaker, source->ColumnTieBreaker);
}

TEST_F(ListboxAccessors, EditListboxShellWithShortOrDamagedLists)
{
    auto shell = [](const QString& editable, const QString& number, const QString& type,
                    const QString& tieBreaker, const QString& columns = "3") {
        FileClass f;
        f.SetString("S NCols", columns);
        f.SetString("S CWidths", "10,20,30");
        f.SetString("S Heading", "A\tB\tC");
        f.SetString("S ColumnIsEditable", editable);
        f.SetString("S ColumnIsNumber", number);
        f.SetString("S NumberIsDecimal", "true\ttrue\ttrue");
        f.SetString("S ColType", type);
        f.SetString("S ColumnTieBreaker", tieBreaker);
        return f;
    };
    ScriptedUIServices& ui = ScriptedUIServices::Current();

    // The editable or tie-breaker list one short: everything but the per-column settings.
    for (const auto& f : {shell("false\tfalse", "true\ttrue\ttrue", "1\t1\t1", "1\t1\t1"),
                          shell("false\tfalse\tfalse", "true\ttrue\ttrue", "1\t1\t1", "1\t1")}) {
        std::unique_ptr<EditListbox> g(grid(1));
        FileClass(f).GetEditListboxShell("S", g.get());
        EXPECT_EQ(g->ColumnCount(), 3);
        EXPECT_EQ(g->ColumnWidths(), "10,20,30");
        EXPECT_EQ(g->Heading(1), "B");
        EXPECT_EQ(g->ColumnIsEditable, (QList<bool>{true, true, true}));
        EXPECT_EQ(g->ColType, (QList<int>{0, 0, 0}));
    }
    EXPECT_TRUE(ui.messages().isEmpty());

    // The number list one short: the restore stops at the column that lacks its element.
    {
        std::unique_ptr<EditListbox> g(grid(1));
        shell("false\tfalse\tfalse", "true\ttrue", "2.9\t-2.9\t3", "4\t5\t6")
            .GetEditListboxShell("S", g.get());
        EXPECT_EQ(ui.messages(), QStringList{kShellProblem});
        EXPECT_EQ(g->ColumnIsEditable, (QList<bool>{false, false, false}));
        EXPECT_EQ(g->ColumnIsNumber, (QList<bool>{true, true, false}));
        EXPECT_EQ(g->ColType, (QList<int>{2, -2, 0}));
        EXPECT_EQ(g->ColumnTieBreaker, (QList<int>{4, 5, 0}));
    }

    // A damaged column count is refused under the same message, the grid left as it was.
    ui.clear();
    {
        std::unique_ptr<EditListbox> g(grid(2));
        g->SetHeading(-1, "keep\tme");
        shell("true", "true", "1", "1", "100000").GetEditListboxShell("S", g.get());
        EXPECT_EQ(ui.messages(), QStringList{kShellProblem});
        EXPECT_EQ(g->ColumnCount(), 2);
        EXPECT_EQ(g->Heading(0), "keep");
    }

    // An empty heading leaves the headings as they are.
    ui.clear();
    {
        std::unique_ptr<EditListbox> g(grid(1));
        g->SetHeading(0, "own");
        FileClass f;
        f.SetInteger("S NCols", 1);
        f.SetString("S Heading", "");
        f.GetEditListboxShell("S", g.get());
        EXPECT_EQ(g->Heading(0), "own");
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(ListboxAccessors, EditListboxColumnArraysFollowTheColumnCount)
{
    EditListbox g;
    EXPECT_FALSE(g.LockedRows.has_value());
    g.SetColumnCount(2);
    g.Initialize();
    ASSERT_TRUE(g.LockedRows.has_value());
    EXPECT_TRUE(g.LockedRows->isEmpty());
    EXPECT_EQ(g.ColumnIsEditable, (QList<bool>{true, true}));
    EXPECT_EQ(g.ColumnTieBreaker, (QList<int>{0, 0}));

    g.ColumnIsEditable[1] = false;
    g.ColType[1] = 5;
    g.Initialize(); // same column count: the elements already set stay
    EXPECT_EQ(g.ColumnIsEditable, (QList<bool>{true, false}));
    EXPECT_EQ(g.ColType, (QList<int>{0, 5}));

    g.SetColumnCount(4);
    g.UpdateColumnCount();
    EXPECT_EQ(g.ColumnIsEditable, (QList<bool>{true, false, true, true}));
    EXPECT_EQ(g.ColType, (QList<int>{0, 5, 0, 0}));
    EXPECT_EQ(g.ColumnIsUnlocked, (QList<bool>{false, false, false, false}));

    g.SetColumnCount(1);
    g.UpdateColumnCount();
    EXPECT_EQ(g.ColumnIsEditable, (QList<bool>{true}));
    EXPECT_EQ(g.NumberIsDecimal.size(), 1);
}

} // namespace
