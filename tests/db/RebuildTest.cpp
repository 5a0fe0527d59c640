#include "support/TeamDatabase.h"

#include "db/DatabaseGlobals.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <gtest/gtest.h>

using namespace DatabaseGlobals;

namespace {

class Rebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUIServices::Current().clear();
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(TeamDatabase::BuildSmall(db));
    }
    QString tableSql(const QString& name)
    {
        auto rs = db.SQLSelect("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" +
                               name + "'");
        return rs && !rs->AtEnd() ? rs->IdxField(1).StringValue() : QString();
    }
    int count(const QString& sql) { return int(TeamDatabase::Value(db, sql)); }
    bool backupLeft()
    {
        return count("SELECT count(*) FROM sqlite_temp_master WHERE name = 'table_backup'") != 0;
    }
    QStringList messages() { return ScriptedUIServices::Current().messages(); }
    Database db;
};

} // namespace

TEST_F(Rebuild, RecreateKeepsRowsAndDeclaredDefaults)
{
    const QString before = TeamDatabase::Dump(db);
    RecreateTable(db, "variables");
    EXPECT_EQ(GetTableColumnDefinitions(db, "variables", true),
              "ID integer NOT NULL DEFAULT '0' PRIMARY KEY,Name varchar DEFAULT '',Value varchar "
              "DEFAULT ''");
    EXPECT_EQ(GetVariable(db, "schema_version", ""), "9");

    RecreateTable(db, "Players");
    RecreateTable(db, "Stats");
    RecreateTable(db, "Games");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_FALSE(backupLeft());
    // Omitted Active and Batted still get 1; the type default fills columns that had none.
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Players (First) VALUES ('New')"));
    EXPECT_EQ(count("SELECT Active FROM Players WHERE First = 'New'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Players WHERE First = 'New' AND Position = ' '"), 1);
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Stats (PlayerID, GameID) VALUES (3, 1)"));
    EXPECT_EQ(count("SELECT Batted FROM Stats WHERE PlayerID = 3"), 1);
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Games (Opponent) VALUES ('Owls')"));
    EXPECT_EQ(count("SELECT GameNo FROM Games WHERE Opponent = 'Owls'"), 0);
    EXPECT_TRUE(tableSql("Games").contains("\"GameDate\" date,"));
    // Every earlier row kept its values, keys included, and every table its indexes.
    ASSERT_TRUE(db.SQLExecute("DELETE FROM Players WHERE First = 'New'"));
    ASSERT_TRUE(db.SQLExecute("DELETE FROM Stats WHERE PlayerID = 3"));
    ASSERT_TRUE(db.SQLExecute("DELETE FROM Games WHERE Opponent = 'Owls'"));
    const QString after = TeamDatabase::Dump(db);
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), 5);
    for (const QString& line : before.split('\n')) {
        if (!line.startsWith("table|")) {
            EXPECT_TRUE(after.contains(line)) << line.toStdString();
        }
    }
}

TEST_F(Rebuild, RenameColumnKeepsValues)
{
    ASSERT_TRUE(
        db.SQLExecute("CREATE UNIQUE INDEX fly_idx ON Stats (PlayerID, SacraficeFly DESC)"));
    EXPECT_TRUE(RenameColumn(db, "Stats", "SacraficeFly", "SacrificeFly"));
    // The index follows the column to its new name, unique and descending as it was.
    EXPECT_EQ(TeamDatabase::Rows(db, "PRAGMA index_xinfo(fly_idx)").mid(0, 2),
              QStringList({"0|1|PlayerID|0|BINARY|1", "1|7|SacrificeFly|1|BINARY|1"}));
    EXPECT_TRUE(TeamDatabase::Rows(db, "PRAGMA index_list(Stats)").contains("0|fly_idx|1|c|0"));
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name IN ('PlayerID_idx', "
                    "'GameID_idx')"),
              2);
    ASSERT_TRUE(db.SQLExecute("UPDATE Stats SET SacrificeFly = 2 WHERE ID = 1"));
    EXPECT_EQ(count("SELECT SacrificeFly FROM Stats WHERE ID = 1"), 2);
    EXPECT_EQ(count("SELECT AB FROM Stats WHERE ID = 1"), 4);
    EXPECT_FALSE(GetTableColumnNames(db, "Stats", true).contains("Sacrafice"));
    // The declared defaults stay; no type default is added.
    EXPECT_TRUE(tableSql("Stats").contains("\"Batted\" boolean NOT NULL DEFAULT '1'"));
    EXPECT_FALSE(tableSql("Stats").contains("\"PlayerID\" integer NOT NULL DEFAULT"));
    const QString before = TeamDatabase::Dump(db);
    EXPECT_TRUE(RenameColumn(db, "Stats", "NoSuchColumn", "Other"));
    EXPECT_EQ(TeamDatabase::Dump(db), before);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Rebuild, NotNullFillsEmptyCells)
{
    ASSERT_TRUE(
        db.SQLExecute("CREATE TABLE t (ID integer NOT NULL PRIMARY KEY, n integer, s varchar, "
                      "d double, k integer NOT NULL)"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO t VALUES (1, NULL, NULL, NULL, 5)"));
    ASSERT_TRUE(db.SQLExecute("CREATE INDEX t_n ON t (n)"));
    EXPECT_TRUE(ChangeColumnsToNotNull(db, "t"));
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = 't_n'"), 1);
    EXPECT_EQ(GetTableColumnDefinitions(db, "t", false),
              "ID integer NOT NULL PRIMARY KEY,n integer NOT NULL,s varchar NOT NULL,d double NOT "
              "NULL,k integer NOT NULL");
    EXPECT_EQ(count("SELECT count(*) FROM t WHERE n = 0 AND s = '' AND d = '' AND k = 5"), 1);
    EXPECT_TRUE(tableSql("t").contains("\"n\" integer NOT NULL DEFAULT '0'"));
    EXPECT_TRUE(tableSql("t").contains("\"d\" double NOT NULL DEFAULT ''"));
    EXPECT_TRUE(tableSql("t").contains("\"k\" integer NOT NULL)"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Rebuild, FailureInTheMiddleLeavesEverythingAsItWas)
{
    const QString before = TeamDatabase::Dump(db);
    // Renaming to a name the table already has makes the CREATE step fail after the DROP.
    EXPECT_FALSE(RenameColumn(db, "Stats", "AB", "H"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Database Error: ")) << messages()[0].toStdString();
    EXPECT_EQ(TeamDatabase::Dump(db), before);
    EXPECT_FALSE(backupLeft());
    EXPECT_FALSE(db.InTransaction());

    // A leftover table_backup makes the first step fail: nothing changes either.
    ScriptedUIServices::Current().clear();
    ASSERT_TRUE(db.SQLExecute("CREATE TEMPORARY TABLE table_backup (x)"));
    EXPECT_FALSE(RecreateTable(db, "Players"));
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(TeamDatabase::Dump(db), before);
}

TEST_F(Rebuild, QuotedNamesRebuild)
{
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE \"odd \"\"name\" (ID integer NOT NULL PRIMARY KEY, "
                              "\"col; DROP TABLE Players\" varchar)"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO \"odd \"\"name\" VALUES (1, 'x')"));
    RecreateTable(db, "odd \"name");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM Players"), 2);
    EXPECT_EQ(
        count("SELECT count(*) FROM \"odd \"\"name\" WHERE \"col; DROP TABLE Players\" = 'x'"), 1);
}

TEST_F(Rebuild, RemoveColumnsKeepsTheRestAndDropsTheirIndexes)
{
    ASSERT_TRUE(db.SQLExecute("CREATE INDEX hits_idx ON Stats (H, AB)"));
    EXPECT_TRUE(RemoveColumns(db, "stats", {"h", "IP", "NoSuch"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(GetTableColumnNames(db, "Stats", true), "ID,PlayerID,GameID,Batted,AB,SacraficeFly");
    // Types, NOT NULL, declared defaults and the key stay; the index on a removed column goes.
    EXPECT_EQ(tableSql("Stats"),
              "CREATE TABLE \"Stats\"(\"ID\" integer NOT NULL PRIMARY KEY,\"PlayerID\" integer NOT "
              "NULL,\"GameID\" integer NOT NULL,\"Batted\" boolean NOT NULL DEFAULT '1',\"AB\" "
              "integer NOT NULL DEFAULT '0',\"SacraficeFly\" integer NOT NULL DEFAULT '0')");
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                     "tbl_name = 'Stats' ORDER BY name"),
              QStringList({"GameID_idx", "PlayerID_idx"}));
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT ID, PlayerID, AB FROM Stats ORDER BY ID"),
              QStringList({"1|1|4", "2|2|3"}));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Stats (PlayerID, GameID) VALUES (1, 1)"));
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT Batted, AB FROM Stats WHERE ID = 3"),
              QStringList{"1|0"});

    // Names the table does not have change nothing; every column is too many.
    const QString before = TeamDatabase::Dump(db);
    EXPECT_TRUE(RemoveColumns(db, "Stats", {"Nothing"}));
    EXPECT_FALSE(RemoveColumns(db, "Stats", GetTableColumnNames(db, "Stats", true).split(',')));
    EXPECT_EQ(TeamDatabase::Dump(db), before);
}

TEST_F(Rebuild, ExpressionDefaultsKeepTheirParentheses)
{
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE d (ID integer NOT NULL PRIMARY KEY, n integer DEFAULT "
                              "(1+2), s varchar DEFAULT 'x''y', m integer DEFAULT -4, t varchar "
                              "DEFAULT CURRENT_DATE)"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO d (ID) VALUES (1)"));
    for (auto rebuildIt : {+[](Database& d) { return RecreateTable(d, "d"); },
                           +[](Database& d) { return RenameColumn(d, "d", "t", "day"); },
                           +[](Database& d) { return ChangeColumnsToNotNull(d, "d"); }}) {
        EXPECT_TRUE(rebuildIt(db));
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        EXPECT_TRUE(tableSql("d").contains("\"n\" integer DEFAULT (1+2)") ||
                    tableSql("d").contains("\"n\" integer NOT NULL DEFAULT (1+2)"))
            << tableSql("d").toStdString();
    }
    ASSERT_TRUE(db.SQLExecute("INSERT INTO d (ID) VALUES (2)"));
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT n, s, m, length(day) FROM d ORDER BY ID"),
              QStringList({"3|x'y|-4|10", "3|x'y|-4|10"}));
}
