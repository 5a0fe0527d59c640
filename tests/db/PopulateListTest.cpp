#include "db/DatabaseGlobals.h"
#include "platform/Database.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class PopulateList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Connect());
        for (const char* sql : {
                 "CREATE TABLE Lists (ID integer PRIMARY KEY, Show boolean, Name varchar, "
                 "Type integer, groupWithNext boolean, listOrder integer)",
                 "INSERT INTO Lists VALUES (5, 1, 'Batting', 0, 0, 2)",
                 "INSERT INTO Lists VALUES (6, 0, 'Pitching', 1, 1, 1)",
                 "INSERT INTO Lists VALUES (1, 1, 'Roster grid', -1, 0, 0)",
                 "CREATE TABLE Games (ID integer PRIMARY KEY, GameNo integer, GameDate date, "
                 "Opponent varchar, Location varchar, Score double, Won boolean, "
                 "StartTime time, Stamp timestamp, Notes text)",
             })
            ASSERT_TRUE(db.SQLExecute(QString::fromLatin1(sql))) << sql;
    }
    std::unique_ptr<RecordSet> Select(const char* sql)
    {
        auto rs = db.SQLSelect(QString::fromLatin1(sql));
        EXPECT_TRUE(rs);
        return rs;
    }
    static QString Rows(const Listbox& lb)
    {
        QStringList rows;
        for (int r = 0; r < lb.ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < lb.ColumnCount(); ++c)
                cells << (lb.ColumnType(c) == Listbox::TypeCheckBox
                              ? QString::fromLatin1(lb.CellCheck(r, c) ? "[x]" : "[ ]")
                              : lb.Cell(r, c));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char(' '));
    }
    Database db;
};

} // namespace

TEST_F(PopulateList, ReportListShowsBooleansAsCheckBoxes)
{
    Listbox lb;
    lb.AddRow(QStringLiteral("left over"));
    auto rs = Select("SELECT ID, Show, Name, Type, groupWithNext FROM Lists WHERE Type > -1 "
                     "ORDER BY listOrder");
    DatabaseGlobals::PopulateList(lb, *rs);
    EXPECT_TRUE(rs->AtEnd());
    EXPECT_EQ(lb.ColumnCount(), 5);
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings << lb.Heading(c);
    EXPECT_EQ(headings.join(QLatin1Char(',')), QStringLiteral("ID,Show,Name,Type,groupWithNext"));
    EXPECT_EQ(lb.ColumnType(1), Listbox::TypeCheckBox);
    EXPECT_EQ(lb.ColumnType(2), Listbox::TypeDefault);
    EXPECT_EQ(Rows(lb), QStringLiteral("6|[ ]|Pitching|1|[x] 5|[x]|Batting|0|[ ]"));
    EXPECT_EQ(lb.Cell(0, 1), QString()); // a check box column holds no text

    // Filled again with a text field in column 1: it stays a check-box column.
    auto second = Select("SELECT ID, Name FROM Lists WHERE ID = 99");
    DatabaseGlobals::PopulateList(lb, *second);
    EXPECT_EQ(lb.ListCount(), 0);
    EXPECT_EQ(lb.ColumnCount(), 2);
    EXPECT_EQ(lb.Heading(1), QStringLiteral("Name"));
    EXPECT_EQ(lb.ColumnType(1), Listbox::TypeCheckBox);
}

TEST_F(PopulateList, SchemaListsNonKeyColumnsOfKnownKinds)
{
    Listbox lb;
    auto schema = db.FieldSchema(QStringLiteral("Games"));
    ASSERT_TRUE(schema);
    DatabaseGlobals::PopulateListFromSchema(lb, *schema);
    EXPECT_EQ(lb.Heading(0), QStringLiteral("Name"));
    EXPECT_EQ(lb.Heading(1), QStringLiteral("Type"));
    // ID is the key; the time and timestamp columns have no kind.
    EXPECT_EQ(Rows(lb), QStringLiteral("GameNo|Num GameDate|Date Opponent|String Location|String "
                                       "Score|Num Won|Bool Notes|String"));
}

TEST_F(PopulateList, PopupMenuTagsOnlyWithTwoFields)
{
    QComboBox menu;
    menu.addItem(QStringLiteral("stale"));
    auto rs = Select("SELECT Name, ID FROM Lists WHERE Type > -1 ORDER BY listOrder");
    DatabaseGlobals::PopulatePopupMenu(menu, *rs);
    EXPECT_TRUE(rs->AtEnd());
    ASSERT_EQ(menu.count(), 2);
    EXPECT_EQ(menu.itemText(0), QStringLiteral("Pitching"));
    EXPECT_EQ(menu.itemData(0), QVariant(QStringLiteral("6")));
    EXPECT_EQ(menu.itemData(1), QVariant(QStringLiteral("5")));

    for (const char* sql : {"SELECT Name FROM Lists", "SELECT Name, ID, Type FROM Lists"}) {
        auto other = Select(sql);
        DatabaseGlobals::PopulatePopupMenu(menu, *other);
        ASSERT_EQ(menu.count(), 3) << sql;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(menu.itemData(i).isValid()) << sql;
    }
    auto empty = Select("SELECT Name, ID FROM Lists WHERE ID < 0");
    DatabaseGlobals::PopulatePopupMenu(menu, *empty);
    EXPECT_EQ(menu.count(), 0);
}
