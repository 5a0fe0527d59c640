#include "support/TeamDatabase.h"

#include "db/DatabaseGlobals.h"
#include "support/ScriptedUIServices.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

using namespace DatabaseGlobals;

namespace {

class Variables : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUIServices::Current().clear();
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(TeamDatabase::BuildSmall(db));
    }
    int rowsNamed(const QString& name)
    {
        return int(
            TeamDatabase::Value(db, "SELECT count(*) FROM variables WHERE name = ?", {name}));
    }
    Database db;
};

} // namespace

TEST_F(Variables, StoredTextsReadAsTheirForms)
{
    struct Case {
        const char* stored;
        qint64 asInt;
        bool asBool;
    };
    const Case cases[] = {
        {"12abc", 12, false},
        {"3.9", 3, false},
        {"-3.9", -3, false},
        {"", 0, false},
        {"TRUE", 0, true},
        {"true", 0, true},
        {"1", 1, false},
        {"yes", 0, false},
        {" 42", 42, false},
        {"10,20", 10, false},
        {"1e30", std::numeric_limits<qint64>::max(), false},
        {"1e400", std::numeric_limits<qint64>::max(), false},
        {"-1e400", std::numeric_limits<qint64>::min(), false},
        {"1e-400", 0, false},
    };
    for (const Case& c : cases) {
        SetVariable(db, "v", c.stored);
        EXPECT_EQ(GetVariable(db, "v", "default"), c.stored);
        EXPECT_EQ(GetVariableInt(db, "v", 77), c.asInt) << c.stored;
        EXPECT_EQ(GetVariableBool(db, "v", true), c.asBool) << c.stored;
    }
    EXPECT_EQ(GetVariableInt(db, "missing", 77), 77);
    EXPECT_EQ(GetVariableBool(db, "missing", true), true);
    EXPECT_EQ(GetVariable(db, "missing", "d"), "d");
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());
}

TEST_F(Variables, AValueHoldingANulCharacterIsWrittenAgain)
{
    const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    SetVariable(db, "nul", withNul);
    EXPECT_EQ(GetVariable(db, "nul", "default"), withNul);
    SetVariable(db, "nul", withNul + "2");
    EXPECT_EQ(GetVariable(db, "nul", "default"), withNul + "2");
    EXPECT_EQ(rowsNamed("nul"), 1);
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty())
        << ScriptedUIServices::Current().messages().join("\n").toStdString();
}

TEST_F(Variables, NamesAreExactAndQuoted)
{
    SetVariable(db, "Coach's Note", "it's \"fine\"");
    SetVariable(db, "case", "lower");
    SetVariable(db, "CASE", "upper");
    EXPECT_EQ(GetVariable(db, "Coach's Note", ""), "it's \"fine\"");
    EXPECT_EQ(GetVariable(db, "case", ""), "lower");
    EXPECT_EQ(GetVariable(db, "CASE", ""), "upper");
    EXPECT_EQ(GetVariable(db, "Case", "none"), "none");
    SetVariable(db, "case", "changed");
    EXPECT_EQ(rowsNamed("case"), 1);
    EXPECT_EQ(GetVariable(db, "case", ""), "changed");
    EXPECT_EQ(GetVariable(db, "CASE", ""), "upper");
    SetVariableInt(db, "n", -42);
    SetVariableBool(db, "b", true);
    EXPECT_EQ(GetVariable(db, "n", ""), "-42");
    EXPECT_EQ(GetVariable(db, "b", ""), "True");
}

TEST_F(Variables, DuplicateRowsBecomeOneWhenWrittenAndAllGoWhenDeleted)
{
    ASSERT_TRUE(db.SQLExecute("INSERT INTO variables (name, value) VALUES ('dup', 'a')"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO variables (name, value) VALUES ('dup', 'b')"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO variables (name, value) VALUES ('dup', 'z')"));
    EXPECT_EQ(GetVariable(db, "dup", "default"), "default");
    SetVariable(db, "dup", "c");
    // What was written last reads back: the name keeps its first row, holding the value.
    EXPECT_EQ(GetVariable(db, "dup", "default"), "c");
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT ID, value FROM variables WHERE name = 'dup'"),
              QStringList({"2|c"}));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO variables (name, value) VALUES ('dup', 'd')"));
    DeleteVariable(db, "dup");
    EXPECT_EQ(rowsNamed("dup"), 0);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(Variables, WindowBounds)
{
    QWidget w;
    w.setGeometry(200, 150, 400, 300);
    SetVariableWindow(db, "win", &w);
    EXPECT_EQ(GetVariable(db, "win", ""), "200,150,400,300");
    QWidget other;
    other.setGeometry(50, 60, 70, 80);
    GetVariableWindow(db, "missing", &other);
    EXPECT_EQ(other.geometry(), QRect(50, 60, 70, 80));
    GetVariableWindow(db, "win", &other);
    EXPECT_EQ(other.geometry(), QRect(200, 150, 400, 300));
    SetVariable(db, "short", "10,20");
    GetVariableWindow(db, "short", &other);
    EXPECT_EQ(other.geometry().topLeft(), QPoint(10, 20));
    SetVariableWindow(db, "none", nullptr);
    EXPECT_EQ(rowsNamed("none"), 0);
}

TEST_F(Variables, RefusedInsertRebuildsTheTableSilently)
{
    // A table whose Value column is NOT NULL without a default refuses a two-column insert of a
    // NULL value; a rebuilt table takes it.
    ASSERT_TRUE(db.SQLExecute("DROP TABLE Variables"));
    ASSERT_TRUE(
        db.SQLExecute("CREATE TABLE Variables (ID integer NOT NULL PRIMARY KEY, Name varchar, "
                      "Value varchar NOT NULL, Extra varchar NOT NULL)"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Variables VALUES (5, 'old', 'kept', 'x')"));
    SetVariable(db, "new", "stored");
    EXPECT_EQ(GetVariable(db, "new", ""), "stored");
    EXPECT_EQ(GetVariable(db, "old", ""), "kept");
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty())
        << ScriptedUIServices::Current().messages().join("\n").toStdString();
}

TEST_F(Variables, MissingTableReadsDefaultAndWriteReportsError)
{
    Database bare;
    ASSERT_TRUE(bare.Connect());
    EXPECT_EQ(GetVariable(bare, "x", "d"), "d");
    SetVariable(bare, "x", "v");
    ASSERT_EQ(ScriptedUIServices::Current().messages().size(), 1);
    EXPECT_TRUE(ScriptedUIServices::Current().messages()[0].startsWith("Database Error: 1\n\n"));
    EXPECT_FALSE(bare.InTransaction());
}
