#include "support/TeamDatabase.h"

#include "db/DatabaseGlobals.h"
#include "support/ScriptedUIServices.h"

#include <gtest/gtest.h>

using namespace DatabaseGlobals;

TEST(SqlText, Escaping)
{
    EXPECT_EQ(EscapeSQLData("O'Neil"), "O''Neil");
    EXPECT_EQ(EscapeSQLData("''"), "''''");
    EXPECT_EQ(EscapeSQLData(""), "");
    EXPECT_EQ(EscapeSqlString("O'Neil"), "'O''Neil'");
    EXPECT_EQ(EscapeSqlString(""), "''");
}

TEST(SqlText, BooleanWordsOnlyAsWholeValues)
{
    const std::pair<const char*, const char*> cases[] = {
        {"True,false,TRUE", "1,0,1"},
        {"Trueman", "Trueman"},
        {"Falsetto", "Falsetto"},
        {"1,0", "1,0"},
        {"a\tTrue\tb\rFALSE\nfalse", "a\t1\tb\r0\n0"},
        {"untrue,True man", "untrue,True man"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ConvertToBooleanSQLData(in), out) << in;
}

TEST(SqlText, DateShapeAndNumberFormats)
{
    const std::pair<const char*, bool> dates[] = {
        {"2005-12-31", true},       {"2005-1-31", false}, {"05-12-31", false},
        {"2005/12/31", false},      {"", false},          {"abcd-ef-", true},
        {"2005-12-31-extra", true},
    };
    for (const auto& [s, ok] : dates)
        EXPECT_EQ(ValidSQLDate(s), ok) << s;
    const std::pair<const char*, bool> formats[] = {
        {"#,##0.00", true}, {"0", true},        {"0.0%", true},
        {"", false},        {"General", false}, {"-", false},
    };
    for (const auto& [f, ok] : formats)
        EXPECT_EQ(FormatIsNumber(f), ok) << f;
}

TEST(SqlText, ExecuteSqlReportsAndRollsBack)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    Database db;
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (a integer NOT NULL)"));
    db.SQLExecute("begin transaction");
    EXPECT_TRUE(ExecuteSQL(db, "INSERT INTO t VALUES (1)", true));
    EXPECT_FALSE(ExecuteSQL(db, "INSERT INTO t VALUES (NULL)", true));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith("Database Error: 19\n\n"))
        << ui.messages()[0].toStdString();
    EXPECT_FALSE(db.InTransaction());
    auto rs = db.SQLSelect("SELECT count(*) FROM t");
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
    // Without rollback the transaction stays open; a rollback with none open is silent.
    db.SQLExecute("begin transaction");
    EXPECT_FALSE(ExecuteSQL(db, "INSERT INTO nowhere VALUES (1)", false));
    EXPECT_TRUE(db.InTransaction());
    DisplayDatabaseError(db, true);
    DisplayDatabaseError(db, true);
    EXPECT_FALSE(db.InTransaction());
}

TEST(SchemaInspection, ListsOfTheTeamTables)
{
    Database db;
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(TeamDatabase::BuildSmall(db));
    EXPECT_EQ(GetTableColumnNames(db, "variables", true), "ID,Name,Value");
    EXPECT_EQ(GetTableColumnNames(db, "variables", false), "Name,Value");
    EXPECT_EQ(GetTableColumnDefinitions(db, "variables", false),
              "ID integer NOT NULL PRIMARY KEY,Name varchar,Value varchar");
    EXPECT_EQ(GetTableColumnDefinitions(db, "variables", true),
              "ID integer NOT NULL DEFAULT '0' PRIMARY KEY,Name varchar DEFAULT '',Value varchar "
              "DEFAULT ''");
    EXPECT_EQ(GetTableColumnPlistTypes(db, "variables", false), "String,String");
    EXPECT_EQ(GetTableColumnPlistTypes(db, "Stats", true), "Number,Number,Number,Boolean,Number,"
                                                           "Number,Number,Number");
    EXPECT_TRUE(GetTableColumnDefinitions(db, "Games", true).contains(",GameDate date,"));
    EXPECT_TRUE(GetTableColumnDefinitions(db, "Players", true)
                    .contains("Active boolean NOT NULL DEFAULT '',"));
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE only (ID integer NOT NULL PRIMARY KEY)"));
    EXPECT_EQ(GetTableColumnNames(db, "only", false), "");
    EXPECT_EQ(GetTableColumnPlistTypes(db, "only", false), "");
}

TEST(SchemaInspection, TypeCodeTable)
{
    struct Case {
        int code;
        const char *type, *dflt, *plist;
    };
    const Case cases[] = {
        {2, "integer", " DEFAULT '0'", "Number"},
        {19, "integer", " DEFAULT '0'", "Number"},
        {7, "double", " DEFAULT '0'", "Number"},
        {13, "double", " DEFAULT '0'", "Number"},
        {5, "varchar", " DEFAULT ''", "String"},
        {18, "varchar", " DEFAULT ''", "String"},
        {8, "date", "", "Date"},
        {9, "time", "", "Date"},
        {10, "timestamp", "", "String"},
        {12, "boolean", " DEFAULT ''", "Boolean"},
        {14, "varchar", " DEFAULT ''", "String"},
        {255, "varchar", " DEFAULT ''", "String"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldTypeValueToString(c.code), c.type) << c.code;
        EXPECT_EQ(FieldTypeDefaultToString(c.code), c.dflt) << c.code;
        EXPECT_EQ(FieldTypeValueToPlistString(c.code), c.plist) << c.code;
    }
    // Declared types report codes that map back to the same type word.
    for (const char* t : {"integer", "INTEGER", "double", "varchar", "date", "boolean"})
        EXPECT_EQ(FieldTypeValueToString(Database::FieldTypeCode(t)), QString(t).toLower()) << t;
}

TEST(DelimitedText, Layouts)
{
    Database db;
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("CREATE TABLE t (n integer, s varchar)"));
    auto empty = db.SQLSelect("SELECT n, s FROM t");
    EXPECT_EQ(ToDelimitedText(*empty, ";", "|", false, ""), "");
    empty->MoveFirst();
    EXPECT_EQ(ToDelimitedText(*empty, ";", "|", true, ""), "n;s");
    ASSERT_TRUE(db.SQLExecute("INSERT INTO t VALUES (1, 'a')"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO t VALUES (2, '')"));
    auto rs = db.SQLSelect("SELECT n, s FROM t ORDER BY n");
    EXPECT_EQ(ToDelimitedText(*rs, ";", "|", false, ""), "1;a|2;");
    EXPECT_TRUE(rs->AtEnd());
    rs->MoveFirst();
    EXPECT_EQ(
        ToDelimitedText(*rs, "<!field#>", "<!line#>", true, "List"),
        "List<!field#>n<!field#>s<!line#>List<!field#>1<!field#>a<!line#>List<!field#>2<!field#>");
}
