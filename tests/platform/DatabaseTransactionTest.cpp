#include "platform/DatabaseTransaction.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {
class UnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (ID integer PRIMARY KEY, name varchar)"));
    }
    qint64 count()
    {
        auto rs = db.SQLSelect("SELECT count(*) FROM t");
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }
    // A helper of the old kind: begins, writes and commits on its own.
    bool selfCommitting(const QString& name)
    {
        db.SQLExecute("begin transaction");
        const bool ok = db.SQLExecute("INSERT INTO t (name) VALUES (?)", {name});
        db.Commit();
        return ok;
    }
    Database db;
};
} // namespace

TEST_F(UnitTest, HelpersThatCommitJoinTheCallersUnit)
{
    {
        DatabaseTransaction unit(db);
        EXPECT_TRUE(unit.OwnsTransaction());
        EXPECT_TRUE(selfCommitting("a"));
        EXPECT_TRUE(db.SQLExecute("COMMIT"));
        EXPECT_TRUE(selfCommitting("b"));
        EXPECT_TRUE(db.InTransaction());
        // destroyed without Commit
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 0);
    {
        DatabaseTransaction unit(db);
        EXPECT_TRUE(selfCommitting("a"));
        EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(count(), 1);
    // Alone, the helper still commits.
    EXPECT_TRUE(selfCommitting("c"));
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 2);
}

TEST_F(UnitTest, ARollbackInsideEndsTheWholeUnit)
{
    DatabaseTransaction unit(db);
    EXPECT_TRUE(selfCommitting("a"));
    db.Rollback();
    EXPECT_TRUE(unit.Failed());
    // What follows stays uncommitted until the owner ends the unit.
    EXPECT_TRUE(db.SQLExecute("INSERT INTO t (name) VALUES ('late')"));
    EXPECT_TRUE(db.InTransaction());
    EXPECT_FALSE(unit.Commit());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 0);
}

TEST_F(UnitTest, NestedScopesKeepOrDropTheirOwnPart)
{
    DatabaseTransaction outer(db);
    selfCommitting("a");
    {
        DatabaseTransaction inner(db);
        EXPECT_FALSE(inner.OwnsTransaction());
        selfCommitting("dropped");
    }
    {
        DatabaseTransaction inner(db);
        selfCommitting("kept");
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
    auto rs = db.SQLSelect("SELECT group_concat(name) FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), "a,kept");
}

TEST_F(UnitTest, BoundValuesRoundTripAndCountsAreChecked)
{
    const QString name = "O'Neil; DROP TABLE t";
    ASSERT_TRUE(db.SQLExecute("INSERT INTO t (name) VALUES (?)", {name}));
    EXPECT_EQ(db.Changes(), 1);
    auto rs = db.SQLSelect("SELECT name FROM t WHERE name = ?", {name});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->IdxField(1).StringValue(), name);
    // Text that looks like binary or like SQL travels as it is, byte for byte.
    const QString binaryLooking =
        QString::fromUtf8("X'00FF'\x01\x02\x1f\x7f\xc3\xbf\xef\xbf\xbd -- ?1 ");
    ASSERT_TRUE(db.SQLExecute("INSERT INTO t (name) VALUES (?)", {binaryLooking}));
    auto back = db.SQLSelect("SELECT name, typeof(name) FROM t WHERE ID = ?", {db.LastRowID()});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IdxField(1).StringValue(), binaryLooking);
    EXPECT_EQ(back->IdxField(2).StringValue(), "text");
    EXPECT_FALSE(db.SQLExecute("INSERT INTO t (name) VALUES (?)", {}));
    EXPECT_TRUE(db.Error());
    EXPECT_FALSE(db.SQLSelect("SELECT ?", {1, 2}));
    const qint64 before = db.TotalChanges();
    ASSERT_TRUE(db.SQLExecute("UPDATE t SET name = ?", {"x"}));
    EXPECT_EQ(db.TotalChanges() - before, 2);
}
