// Helpers that write several rows are one unit each alone, and part of their caller's unit
// inside a DatabaseTransaction: a failure anywhere leaves the database exactly as it was.
#include "db/DatabaseGlobals.h"
#include "platform/DatabaseTransaction.h"
#include "reports/model/ListClass.h"
#include "reports/model/ReportDefinitionText.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <gtest/gtest.h>

using namespace DatabaseGlobals;

namespace {

class UnitOfWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui().clear();
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(TeamDatabase::BuildSmall(db));
        report.ID = 50;
        report.Name = "Pitching";
        report.tableName = "Stats";
        auto f = std::make_shared<ListFieldsClass>();
        f->colExpression = "sum(s.IP)";
        f->aliasName = "IP";
        f->fieldOrder = 1;
        report.Fields << f;
    }
    static ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }
    Database db;
    ListClass report;
};

} // namespace

TEST_F(UnitOfWork, ThreeHelpersInOneUnitLeaveNothingWhenTheThirdFails)
{
    // A copy left over in the connection makes the rebuild's first step fail.
    ASSERT_TRUE(db.SQLExecute("CREATE TEMPORARY TABLE table_backup (x)"));
    const QString before = TeamDatabase::Dump(db);
    {
        DatabaseTransaction unit(db);
        SetVariable(db, "Coach", "Lee");
        EXPECT_TRUE(report.AddToDatabase(db));
        EXPECT_FALSE(unit.Failed());
        EXPECT_FALSE(RecreateTable(db, "Players"));
        EXPECT_TRUE(unit.Failed());
        EXPECT_FALSE(unit.Commit());
    }
    EXPECT_EQ(TeamDatabase::Dump(db), before);
    EXPECT_FALSE(db.InTransaction());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].startsWith("Database Error: "))
        << ui().messages()[0].toStdString();

    // Alone, each still commits its own work.
    ui().clear();
    ASSERT_TRUE(db.SQLExecute("DROP TABLE temp.table_backup"));
    SetVariable(db, "Coach", "Lee");
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(report.AddToDatabase(db));
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(RecreateTable(db, "Players"));
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().join("\n").toStdString();
    EXPECT_EQ(GetVariable(db, "Coach", ""), "Lee");
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT Name FROM Lists WHERE ID = 50"),
              QStringList{"Pitching"});
    EXPECT_EQ(TeamDatabase::Rows(db, "SELECT aliasName FROM ListFields WHERE ListID = 50"),
              QStringList{"IP"});
}

TEST_F(UnitOfWork, AReportReplacedInOneUnitIsKeptWhenTheNewOneFails)
{
    ASSERT_TRUE(report.AddToDatabase(db));
    const QString before = TeamDatabase::Dump(db);
    // A field row with too few values: its insert fails after the list row went in.
    const QString broken = "List<!field#>Pitching<!field#><!field#>0<!field#>SELECT 1<!field#>1"
                           "<!field#>0<!field#>1<!field#>1<!field#>0<!line#>ListField<!field#>3"
                           "<!field#>p.Last<!report#>";
    {
        DatabaseTransaction unit(db);
        report.DeleteFromDatabase(db);
        EXPECT_FALSE(ReportDefinitionText::ImportReport(db, broken, QString()));
        EXPECT_FALSE(unit.Commit());
    }
    EXPECT_EQ(TeamDatabase::Dump(db), before);
    EXPECT_FALSE(db.InTransaction());
}
