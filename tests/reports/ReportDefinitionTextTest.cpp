// The report definition text: export of reports, import as new reports, and malformed texts.
#include "reports/model/ReportDefinitionText.h"
#include "platform/RecordSet.h"
#include "reports/model/ListClass.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace ReportDefinitionText;

// A report as another team file exported it (its ID there was 12), followed by a per-player
// report whose type text remembers its last chosen player and whose SELECT spans two lines.
const QString kHitting = QStringLiteral(
    "List<!field#>Hitting<!field#><!field#>0<!field#>SELECT p.Last || ', ' || p.first AS Player, "
    "sum(s.Single+s.Double+s.Triple+s.HomeRun) AS Hits FROM Stats s LEFT JOIN Players p ON p.ID = "
    "s.PlayerID LEFT JOIN Games g ON g.ID = s.GameID GROUP BY s.PlayerID<!field#>1<!field#>0"
    "<!field#>0<!field#>6<!field#>0<!line#>"
    "ListField<!field#>12<!field#>p.Last || ', ' || p.first<!field#>Player<!field#>1<!field#>1"
    "<!field#>1<!field#>3*<!field#><none><!field#><!line#>"
    "ListField<!field#>12<!field#>sum(s.Single+s.Double+s.Triple+s.HomeRun)<!field#>Hits<!field#>3"
    "<!field#>2<!field#>1<!field#>1*<!field#>#0<!field#><!report#>");
const QString kGameLog = QStringLiteral(
    "List<!field#>Game Log<!field#>Stats<!field#>1:4<!field#>SELECT g.Opponent AS Opponent FROM "
    "Stats s LEFT JOIN Players p ON p.ID = s.PlayerID LEFT JOIN Games g ON g.ID = s.GameID  "
    "WHERE s.PlayerID = #idx#\nAND g.GameType <> 'Scrimmage'<!field#>0<!field#>0<!field#>1"
    "<!field#>7<!field#>1<!line#>"
    "ListField<!field#>12<!field#>g.Opponent<!field#>Opponent<!field#>0<!field#>1<!field#>1"
    "<!field#>2*<!field#>TOTALS<!field#><!report#>");

// A valid block of a given name, with one field.
QString block(const QString& name)
{
    return "List<!field#>" + name +
           "<!field#><!field#>0<!field#>SELECT 1<!field#>1<!field#>0<!field#>1<!field#>1<!field#>0"
           "<!line#>ListField<!field#>3<!field#>p.Last<!field#>Last<!field#>0<!field#>1<!field#>1"
           "<!field#>1*<!field#><!field#><!report#>";
}

// The text with every field row's report number made alike.
QString withoutIDs(QString text)
{
    return text.replace(QRegularExpression("ListField<!field#>\\d+<!field#>"),
                        "ListField<!field#>#<!field#>");
}

class ReportDefinitionTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui().clear();
        db = TeamDatabase::CreateBaseballWithRows();
        // A grid list, so that imported reports get IDs above it.
        ListClass roster(
            QStringLiteral("1;Roster;Players;;True;-1;0;1\n1;Players.Last;Last;0;0;True;1*;\n"),
            QStringLiteral(";"));
        ASSERT_TRUE(roster.AddToDatabase(*db));
    }
    static ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }
    static QStringList reportIDs(Database& d)
    {
        return TeamDatabase::Rows(d, "SELECT ID FROM Lists WHERE Type > -1 ORDER BY ID");
    }
    static QString snapshot(Database& d) { return TeamDatabase::Dump(d); }
    std::unique_ptr<Database> db;
};

TEST_F(ReportDefinitionTextTest, ExportImportExportGivesTheSameTextButForTheIDs)
{
    ASSERT_TRUE(ImportReport(*db, kHitting + kGameLog, QString()));
    EXPECT_TRUE(ui().requests.isEmpty());
    EXPECT_FALSE(db->InTransaction());
    ASSERT_EQ(reportIDs(*db), (QStringList{"2", "3"}));

    // Every stored value comes back as it was written, the field rows under the new report.
    const QString first = GetReportsAsText(*db, reportIDs(*db));
    EXPECT_EQ(
        first,
        QString(kHitting + kGameLog)
            .replace("ListField<!field#>12<!field#>p.Last", "ListField<!field#>2<!field#>p.Last")
            .replace("ListField<!field#>12<!field#>sum", "ListField<!field#>2<!field#>sum")
            .replace("ListField<!field#>12<!field#>g.", "ListField<!field#>3<!field#>g."));

    auto other = TeamDatabase::CreateBaseball();
    ASSERT_TRUE(other->SQLExecute("INSERT INTO Lists (ID, Name, Type) VALUES (9, 'Existing', 0)"));
    ASSERT_TRUE(ImportReport(*other, first, QString()));
    ASSERT_EQ(reportIDs(*other), (QStringList{"9", "10", "11"}));
    const QString second = GetReportsAsText(*other, {"10", "11"});
    EXPECT_NE(second, first);
    EXPECT_EQ(withoutIDs(second), withoutIDs(first));

    auto rs = other->SQLSelect("SELECT TableName, Type, sqlSelect FROM Lists WHERE ID = 11");
    EXPECT_EQ(rs->IdxField(1).StringValue(), "Stats");
    EXPECT_EQ(rs->IdxField(2).StringValue(), "1:4");
    EXPECT_TRUE(rs->IdxField(3).StringValue().endsWith("\nAND g.GameType <> 'Scrimmage'"));
    EXPECT_EQ(TeamDatabase::RowCount(*other, "ListFields WHERE ListID = 10"), 2);

    // An imported report loads and rebuilds like one made here.
    ListClass hitting;
    EXPECT_EQ(hitting.ReBuildSQLSelectStatement(*other, "10"), "");
    EXPECT_EQ(hitting.sqlAddOns, "GROUP BY s.PlayerID");
    EXPECT_EQ(GetReportAsText(*other, "77", kFieldSeparator), kLineSeparator);
}

TEST_F(ReportDefinitionTextTest, BlocksAndSelections)
{
    const QString three = block("One") + block("Two") + block("Three");
    const QString notes = "List<!field#>Notes<!field#><!field#>3<!field#>Body<!field#>1<!field#>0"
                          "<!field#>1<!field#>2<!field#>0<!line#><!report#>";
    QString eleven;
    for (int i = 1; i <= 11; ++i)
        eleven += block("R" + QString::number(i));
    const struct {
        const char* name;
        QString text;
        QString selection;
        bool result;
        QStringList names;
        int fields;
    } cases[] = {
        {"every block", three, "", true, {"One", "Two", "Three"}, 3},
        {"the second of three", three, ",2,", true, {"Two"}, 1},
        {",1, is not block 11", eleven, ",1,", true, {"R1"}, 1},
        {",11,", eleven, ",11,", true, {"R11"}, 1},
        {"a selection of no block", three, ",7,", true, {}, 0},
        {"no report end at all", block("One").chopped(10), "", false, {}, 0},
        {"the unended last block is lost",
         block("One") + block("Two").chopped(10),
         "",
         true,
         {"One"},
         1},
        {"a report without fields", notes, "", true, {"Notes"}, 0},
        {"empty rows are passed over",
         QString(block("One")).replace("<!line#>ListField", "<!line#><!line#>ListField"),
         "",
         true,
         {"One"},
         1},
        {"a malformed block that is not chosen",
         block("One") + "Junk<!report#>",
         ",1,",
         true,
         {"One"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        auto d = TeamDatabase::CreateBaseball();
        EXPECT_EQ(ImportReport(*d, c.text, c.selection), c.result);
        EXPECT_TRUE(ui().requests.isEmpty());
        EXPECT_EQ(TeamDatabase::Rows(*d, "SELECT Name FROM Lists ORDER BY ID"), c.names);
        EXPECT_EQ(TeamDatabase::RowCount(*d, "ListFields"), c.fields);
        EXPECT_EQ(
            TeamDatabase::RowCount(*d, "ListFields WHERE ListID NOT IN (SELECT ID FROM Lists)"), 0);
    }
}

TEST_F(ReportDefinitionTextTest, MalformedBlocksChangeNothingAndShowTheMessage)
{
    const QString good = block("Good");
    const QString field = "ListField<!field#>3<!field#>p.Last<!field#>Last<!field#>0<!field#>1"
                          "<!field#>1<!field#>1*<!field#><!field#>";
    const std::pair<const char*, QString> cases[] = {
        {"a wrong tag",
         good + QString(block("Bad")).replace("List<!field#>Bad", "Lsit<!field#>Bad")},
        {"a List row after the first", good + QString(block("Bad")).replace("ListField", "List")},
        {"field rows without a report", good + field + "<!report#>"},
        {"a List row after an empty first row", good + "<!line#>" + block("Bad")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ui().clear();
        const QString before = snapshot(*db);
        EXPECT_EQ(ParseReports(text, QString()).error, kIncorrectFormat);
        EXPECT_FALSE(ImportReport(*db, text, QString()));
        EXPECT_EQ(ui().messages(), QStringList{kIncorrectFormat});
        EXPECT_EQ(snapshot(*db), before);
        EXPECT_FALSE(db->InTransaction());
    }
}

TEST_F(ReportDefinitionTextTest, AFailedInsertRollsTheWholeImportBack)
{
    // A field row of a file whose ListFields has other columns: too few values.
    const QString text =
        block("First") +
        "List<!field#>Second<!field#><!field#>0<!field#>SELECT 1<!field#>1<!field#>0"
        "<!field#>1<!field#>1<!field#>0<!line#>ListField<!field#>3<!field#>p.Last<!report#>";
    const QString before = snapshot(*db);
    EXPECT_FALSE(ImportReport(*db, text, QString()));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].startsWith("Database Error: 1\n\n"))
        << ui().messages()[0].toStdString();
    EXPECT_EQ(snapshot(*db), before);
    EXPECT_FALSE(db->InTransaction());
}

} // namespace
