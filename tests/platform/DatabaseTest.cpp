#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (ID integer NOT NULL PRIMARY KEY, name varchar, "
                                  "n integer, d double, b boolean)"));
    }
    Database db;
};
} // namespace

TEST_F(DatabaseTest, TransactionsNestSilently)
{
    EXPECT_TRUE(db.SQLExecute("begin transaction"));
    EXPECT_TRUE(db.SQLExecute("begin transaction"));
    EXPECT_FALSE(db.Error());
    EXPECT_TRUE(db.InTransaction());
    db.Commit();
    EXPECT_FALSE(db.InTransaction());
    db.Commit();
    db.Rollback();
    EXPECT_TRUE(db.SQLExecute("COMMIT"));
    EXPECT_FALSE(db.Error());
}

TEST_F(DatabaseTest, OneStatementPerCall)
{
    EXPECT_TRUE(db.SQLExecute("INSERT INTO t (name) VALUES ('a');  -- trailing comment\n"));
    EXPECT_FALSE(db.SQLExecute("INSERT INTO t (name) VALUES ('b'); DROP TABLE t"));
    EXPECT_TRUE(db.Error());
    auto rs = db.SQLSelect("SELECT count(*) FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);
    EXPECT_FALSE(db.SQLSelect("SELECT * FROM t; DELETE FROM t"));
}

TEST_F(DatabaseTest, RecordsReadInsertAndUpdate)
{
    ASSERT_TRUE(db.InsertRecord("t", {DatabaseField("name", "O'Neil"), DatabaseField("n", qint64(12)),
                                      DatabaseField("d", 2.5), DatabaseField("b", qint64(1))}));
    EXPECT_EQ(db.LastRowID(), 1);
    auto rs = db.SQLSelect("SELECT * FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldCount(), 5);
    EXPECT_EQ(rs->Field("NAME").StringValue(), "O'Neil");
    EXPECT_EQ(rs->IdxField(3).IntegerValue(), 12);
    EXPECT_EQ(rs->IdxField(4).StringValue(), "2.5");
    EXPECT_TRUE(rs->Field("b").BooleanValue());
    EXPECT_EQ(rs->ColumnType(0), 19);
    EXPECT_EQ(rs->ColumnType(3), 7);
    EXPECT_EQ(rs->ColumnType(4), 12);
    EXPECT_TRUE(rs->Field("nosuch").IsNull());
    rs->Edit();
    rs->Field("name").SetStringValue("Lee");
    EXPECT_TRUE(rs->Update());
    auto again = db.SQLSelect("SELECT name FROM t WHERE ID = 1");
    EXPECT_EQ(again->IdxField(1).StringValue(), "Lee");
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEnd());
    // An expression column cannot be written back.
    auto expr = db.SQLSelect("SELECT n + 1 AS m FROM t");
    expr->Edit();
    expr->Field("m").SetIntegerValue(3);
    EXPECT_FALSE(expr->Update());
}

TEST_F(DatabaseTest, ReadOnlyGuardRefusesWrites)
{
    DatabaseGuardScope guard(db, Database::Guard::ReadOnly);
    EXPECT_TRUE(db.SQLSelect("SELECT * FROM t"));
    EXPECT_FALSE(db.SQLSelect("DELETE FROM t"));
    EXPECT_FALSE(db.SQLExecute("PRAGMA writable_schema = ON"));
    EXPECT_FALSE(db.SQLExecute("ATTACH DATABASE ':memory:' AS x"));
    EXPECT_FALSE(db.InsertRecord("t", {DatabaseField("name", "x")}));
}

TEST_F(DatabaseTest, FieldSchema)
{
    auto rs = db.FieldSchema("t");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Field("ColumnName").StringValue(), "ID");
    EXPECT_TRUE(rs->Field("IsPrimary").BooleanValue());
    EXPECT_TRUE(rs->Field("NotNull").BooleanValue());
    rs->MoveNext();
    EXPECT_EQ(rs->Field("FieldType").IntegerValue(), 5);
    EXPECT_FALSE(rs->Field("IsPrimary").BooleanValue());
}

TEST_F(DatabaseTest, BudgetsStopEndlessQueries)
{
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
    struct Case {
        Database::Budget budget;
        QString sql;
        QString message;
    };
    const Case cases[] = {
        {{0, 50, 0}, endless + "SELECT n FROM r", "more than 50 rows"},
        {{200, 0, 0}, endless + "SELECT count(*) FROM r", "longer than 0.2 seconds"},
        // Sorting rows that never end would hold ever more memory.
        {{0, 0, 8 * 1024 * 1024}, endless + "SELECT n FROM r ORDER BY n DESC",
         "more than 8 MB of memory"},
    };
    for (const Case& c : cases) {
        DatabaseBudgetScope scope(db, c.budget);
        EXPECT_FALSE(db.SQLSelect(c.sql)) << c.sql.toStdString();
        EXPECT_TRUE(db.StoppedByBudget());
        EXPECT_TRUE(db.ErrorMessage().contains(c.message)) << db.ErrorMessage().toStdString();
        // Within the limits the same connection works as before.
        auto rs = db.SQLSelect(endless + "SELECT n FROM r LIMIT 10");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 10);
        EXPECT_FALSE(db.StoppedByBudget());
    }
    EXPECT_EQ(db.CurrentBudget().maxRows, 0);
}
