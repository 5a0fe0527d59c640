// List and column definitions: their text form and their rows in Lists and ListFields.
#include "reports/model/ListClass.h"
#include "db/Globals.h"
#include "platform/RecordSet.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <gtest/gtest.h>

namespace {

// The grid lists of a sport data file, each in one of the line shapes a data file or a caller
// hands over. Column lines are in fieldOrder, so an export lists them in the same order.
const QString kRosterTabs = QStringLiteral( // TABs throughout, CR line ends, 9 list fields
    "1\tRoster\tPlayers\tSELECT * FROM Players\tTRUE\t-1\t2\t1\t1\r"
    "1\tPlayers.Active\tActive\t2\t0\tTRUE\t40\t\r"
    "1\tPlayers.Jersey\t#\t2\t1\tTRUE\t1*\t#0\r"
    "1\tPlayers.Last\tLast Name\t0\t2\tTRUE\t2*\t\r"
    "1\tPlayers.Position\tPos\t2\t3\tFALSE\t1*\t\r");
const QString kGamesTabList = QStringLiteral( // TAB list line, ";" column lines, 8 list fields
    "2\tGames\tGames\t\tTRUE\t-1\t1\t1\r"
    "2;Games.GameNo;No.;3;0;TRUE;30;#0\r"
    "2;Games.GameDate;Date;0;1;TRUE;80;\r"
    "2;Games.Result;Result;2;2;FALSE;1*;;ignored extra\r");
const QString kBattingSemicolons = QStringLiteral( // ";" throughout, LF line ends, 8 fields
    "3;Batting;Stats;;True;-1;0;1\n"
    "3;Stats.BatOrder;Order;2;0;True;1*;\n"
    "3;Stats.Plate;PA;3;1;True;1*;#0\n"
    "3;Stats.Single;1B;3;2;False;0;#0\n");
const QString kPitchingSemicolons = QStringLiteral( // ";" throughout, no final line end, 9
    "4;Pitching;Stats;;false;-1;3;-1;7\r"
    "4;Stats.IP;IP;3;0;true;1*;#0.0\r"
    "4;Stats.HitsAllowed;H;3;1;true;1*;#0");

QStringList linesOf(const QString& text)
{
    QStringList lines =
        text.split(text.contains('\n') ? QStringLiteral("\n") : QStringLiteral("\r"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Fields equal one by one: texts exactly, the Boolean fields in any letter case.
void expectSameFields(const QStringList& source, const QStringList& exported, int count,
                      int booleanField, const QString& where)
{
    ASSERT_GE(source.size(), count) << where.toStdString();
    ASSERT_GE(exported.size(), count) << where.toStdString();
    for (int i = 0; i < count; ++i) {
        if (i == booleanField)
            EXPECT_TRUE(Globals::SameText(source[i], exported[i]))
                << where.toStdString() << " " << i;
        else
            EXPECT_EQ(source[i], exported[i]) << where.toStdString() << " field " << i;
    }
}

class ListClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui().clear();
        db = TeamDatabase::CreateBaseball();
    }
    static ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }
    qint64 count(const QString& sql) { return TeamDatabase::Value(*db, sql); }
    std::unique_ptr<Database> db;
};

struct GridListCase {
    const char* name;
    QString text;          // as the caller passes it
    QString separator;     // of the list line
    bool tabsToSemicolons; // the sports turn every TAB into ";" before parsing
    int listFields;
    int columns;
};

TEST_F(ListClassTest, GridListTextsParseStoreAndExportFieldForField)
{
    const GridListCase cases[] = {
        {"roster, TABs made ;", kRosterTabs, ";", true, 9, 4},
        {"games, TAB list line", kGamesTabList, "\t", false, 8, 3},
        {"batting, ; and LF", kBattingSemicolons, ";", false, 8, 3},
        {"pitching, ; and CR", kPitchingSemicolons, ";", false, 9, 2},
    };
    for (const GridListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        QString source = c.text;
        if (c.tabsToSemicolons)
            source.replace('\t', ';');
        ListClass parsed(source, c.separator);
        ASSERT_TRUE(ui().requests.isEmpty());
        ASSERT_EQ(parsed.Fields.size(), c.columns);
        EXPECT_EQ(parsed.groupWithNext, 0);
        ASSERT_TRUE(parsed.AddToDatabase(*db));

        ListClass stored;
        ASSERT_TRUE(stored.CreateFromDatabase(*db, parsed.ID));
        const QStringList in = linesOf(source);
        const QStringList out = linesOf(stored.ExportReportAsText(c.separator));
        ASSERT_EQ(out.size(), in.size());

        const QStringList inList = Globals::SplitText(in[0], c.separator);
        const QStringList outList = Globals::SplitText(out[0], c.separator);
        ASSERT_EQ(inList.size(), c.listFields);
        ASSERT_EQ(outList.size(), 10);
        expectSameFields(inList, outList, 8, 4, QStringLiteral("list line"));
        EXPECT_EQ(outList[8], c.listFields == 9 ? inList[8] : QStringLiteral("-1"));
        EXPECT_EQ(outList[9], QStringLiteral("0"));
        for (int i = 1; i < in.size(); ++i) {
            const QStringList inCol = Globals::SplitText(in[i], QStringLiteral(";"));
            const QStringList outCol = Globals::SplitText(out[i], QStringLiteral(";"));
            EXPECT_EQ(outCol.size(), 8);
            expectSameFields(inCol, outCol, 8, 5, QStringLiteral("column ") + in[i]);
        }
    }
    EXPECT_EQ(count("SELECT count(*) FROM Lists"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields"), 12);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE GroupName IS NOT NULL"), 0);
}

TEST_F(ListClassTest, ColumnLineConversions)
{
    ListFieldsClass f(QStringLiteral("3;Stats.Position;Pos;2;24;FALSE;1*;"), QStringLiteral(";"));
    EXPECT_EQ(f.ID, 0);
    EXPECT_EQ(f.ListID, 3);
    EXPECT_EQ(f.colExpression, "Stats.Position");
    EXPECT_EQ(f.aliasName, "Pos");
    EXPECT_EQ(f.Alignment, 2);
    EXPECT_EQ(f.fieldOrder, 24);
    EXPECT_FALSE(f.Show);
    EXPECT_EQ(f.colWidth, "1*");
    EXPECT_EQ(f.Format, "");

    // Numbers are the leading number cut toward zero; Booleans are "true" in any case.
    ListFieldsClass g(QStringLiteral("2.9;x; padded ;abc;-3.7;tRuE;;#0"), QStringLiteral(";"));
    EXPECT_EQ(g.ListID, 2);
    EXPECT_EQ(g.aliasName, " padded ");
    EXPECT_EQ(g.Alignment, 0);
    EXPECT_EQ(g.fieldOrder, -3);
    EXPECT_TRUE(g.Show);
    EXPECT_EQ(ListFieldsClass::NumberFromText(QStringLiteral("1e300")),
              std::numeric_limits<qint64>::max());

    g.Show = true;
    EXPECT_EQ(g.SaveAsText(";"), "2;x; padded ;0;-3;True;;#0");
    ListFieldsClass again(g.SaveAsText(";"), ";");
    EXPECT_EQ(again.SaveAsText(";"), g.SaveAsText(";"));
    EXPECT_TRUE(ui().requests.isEmpty());
}

TEST_F(ListClassTest, EveryKindOfLineEndReadsTheSame)
{
    const QString lf = "3;Stats;Stats;;TRUE;-1;0;1\n"
                       "3;Stats.AB;AB;3;0;TRUE;1*;#0\n"
                       "3;Stats.Comment;Note;0;1;TRUE;2*;\n";
    QString crlf = lf;
    crlf.replace("\n", "\r\n");
    QString cr = lf;
    cr.replace("\n", "\r");
    const ListClass expected(lf, ";");
    for (const QString& text : {crlf, cr}) {
        const ListClass read(text, ";");
        EXPECT_EQ(read.ExportReportAsText(";"), expected.ExportReportAsText(";"));
        ASSERT_EQ(read.Fields.size(), 2);
        EXPECT_EQ(read.Fields[0]->Format, "#0");
        EXPECT_EQ(read.Fields[1]->Format, "");
    }
    EXPECT_TRUE(ui().requests.isEmpty());
}

TEST_F(ListClassTest, MalformedTextsAreRefusedWithTheirMessage)
{
    const QString list = QStringLiteral("Not a valid source for setting list properties");
    const QString column = QStringLiteral("Not a valid source for setting listFields properties");
    const struct {
        const char* name;
        QString text;
        QString separator;
        QString message;
    } cases[] = {
        {"7 list fields", "1;a;b;c;True;-1;0\n", ";", list},
        {"10 list fields", "1;a;b;c;True;-1;0;1;2;0\n", ";", list},
        {"7 column fields", "1;a;b;c;True;-1;0;1\n1;x;y;0;1;True;1*\n", ";", column},
        {"column line with TABs", "1\ta\tb\tc\tTrue\t-1\t0\t1\n1\tx\ty\t0\t1\tTrue\t1*\t\n", "\t",
         column},
        {"two final line ends", "1;a;b;c;True;-1;0;1\n1;x;y;0;1;True;1*;\n\n", ";", column},
        {"empty text", "", ";", list},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListClass l;
        l.Name = QStringLiteral("untouched");
        EXPECT_EQ(l.ReadFromText(c.text, c.separator), c.message);
        EXPECT_EQ(l.Name, "untouched");
        EXPECT_TRUE(l.Fields.isEmpty());
    }

    // The constructors show the message and quit: the texts come with the application.
    ListClass bad(QStringLiteral("1;a;b;c;True;-1;0;1\n1;x;y;0;1;True;1*\n"), QStringLiteral(";"));
    EXPECT_EQ(ui().messages(), QStringList{column});
    EXPECT_EQ(ui().quitCount, 1);
}

TEST_F(ListClassTest, ListLineImportAndExportForms)
{
    ListClass l;
    l.groupWithNext = 1;
    l.ImportReportFromText(QStringLiteral("9;Hitting;Stats;SELECT 1;True;1;2;-1;5;0"), ";");
    EXPECT_EQ(l.ID, 9);
    EXPECT_EQ(l.Type, 1);
    EXPECT_EQ(l.listOrder, 5);
    EXPECT_EQ(l.groupWithNext, 1); // a tenth field is not read
    l.ImportReportFromText(QStringLiteral("9;Hitting;Stats;SELECT 1;True;1;2;-1"), ";");
    EXPECT_EQ(l.listOrder, -1);
    EXPECT_TRUE(ui().requests.isEmpty());

    // Without columns the export is the list line and one line end.
    EXPECT_EQ(l.ExportReportAsText("\t"), "9\tHitting\tStats\tSELECT 1\tTrue\t1\t2\t-1\t-1\t1\n");

    l.ImportReportFromText(QStringLiteral("9;Hitting"), ";");
    EXPECT_EQ(ui().messages(), QStringList{"Not a valid source for setting list properties"});
    EXPECT_EQ(ui().quitCount, 1);
}

TEST_F(ListClassTest, FreshObjectsHaveTheirDefaults)
{
    ListClass l;
    EXPECT_EQ(l.sortCol, 0);
    EXPECT_EQ(l.sortDir, 1);
    EXPECT_TRUE(l.Fields.isEmpty());
    EXPECT_EQ(l.db, nullptr);
    ListFieldsClass f;
    EXPECT_EQ(f.SaveAsText(";"), "0;;;0;0;False;;");
}

TEST_F(ListClassTest, AddToDatabaseStoresEveryColumnUnderTheListID)
{
    ListClass l;
    l.ID = 7;
    l.Name = QStringLiteral("Hitting");
    l.Type = 0;
    l.listOrder = 3;
    auto a = std::make_shared<ListFieldsClass>();
    a->ListID = 99; // another list's number: stored under 7 all the same
    a->colExpression = QStringLiteral("p.Last");
    a->fieldOrder = 1;
    auto b = std::make_shared<ListFieldsClass>();
    b->colExpression = QStringLiteral("s.Single"); // no heading: the expression is the heading
    b->fieldOrder = 2;
    b->Show = true;
    l.Fields << a << b;
    ASSERT_TRUE(l.AddToDatabase(*db));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(a->ListID, 99);

    auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM ListFields ORDER BY fieldOrder"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Field("ListID").IntegerValue(), 7);
    EXPECT_TRUE(rs->Field("GroupName").IsNull());
    rs->MoveNext();
    EXPECT_EQ(rs->Field("aliasName").StringValue(), "s.Single");
    EXPECT_EQ(rs->Field("Show").Value(), QVariant(qint64(1)));

    // A column on its own keeps its ListID with -1, or takes the one given.
    ListFieldsClass c;
    c.ListID = 4;
    c.colExpression = QStringLiteral("Stats.Walks");
    ASSERT_TRUE(c.AddToDatabase(*db, -1));
    ASSERT_TRUE(c.AddToDatabase(*db, 8));
    EXPECT_EQ(c.ListID, 4);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE colExpression = 'Stats.Walks' AND "
                    "ListID IN (4, 8)"),
              2);
    EXPECT_TRUE(ui().requests.isEmpty());
}

TEST_F(ListClassTest, AFailedInsertLeavesNothingOfTheList)
{
    ASSERT_TRUE(db->SQLExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON ListFields WHEN NEW.colExpression = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'column refused'); END")));
    ListClass l(QStringLiteral("5;R;Stats;;True;0;0;1\n5;p.Last;Last;0;1;True;1*;\n"
                               "5;boom;B;0;2;True;1*;\n5;p.First;First;0;3;True;1*;\n"),
                QStringLiteral(";"));
    EXPECT_FALSE(l.AddToDatabase(*db));
    EXPECT_EQ(ui().messages(), QStringList{"Database Error: 19\n\ncolumn refused"});
    EXPECT_EQ(count("SELECT count(*) FROM Lists"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields"), 0);
    EXPECT_FALSE(db->InTransaction());

    // A list whose ID is taken stores no column under the other list.
    ui().clear();
    ListClass first(QStringLiteral("5;R;Stats;;True;0;0;1\n5;p.Last;Last;0;1;True;1*;\n"), ";");
    ASSERT_TRUE(first.AddToDatabase(*db));
    ListClass second(QStringLiteral("5;S;Stats;;True;0;0;1\n5;p.First;First;0;1;True;1*;\n"), ";");
    EXPECT_FALSE(second.AddToDatabase(*db));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].startsWith("Database Error: 19\n\n"));
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE ListID = 5"), 1);
}

TEST_F(ListClassTest, UpdateAndDeleteTouchOnlyTheirRows)
{
    ListClass l(QStringLiteral("6;Old;Stats;SELECT 1;True;0;0;1;4\n6;p.Last;Last;0;1;True;1*;\n"),
                QStringLiteral(";"));
    ASSERT_TRUE(l.AddToDatabase(*db));
    ListClass other(QStringLiteral("8;Other;Stats;;True;0;0;1;5\n8;p.Last;Last;0;1;True;1*;\n"),
                    QStringLiteral(";"));
    ASSERT_TRUE(other.AddToDatabase(*db));

    ListClass loaded;
    ASSERT_TRUE(loaded.CreateFromDatabase(*db, QStringLiteral("6")));
    loaded.Name = QStringLiteral("New");
    loaded.listOrder = 42; // the stored position stays
    loaded.groupWithNext = 1;
    loaded.Fields[0]->aliasName = QStringLiteral("Surname");
    auto added = std::make_shared<ListFieldsClass>(); // not stored yet: inserted
    added->ListID = 6;
    added->colExpression = QStringLiteral("p.First");
    added->fieldOrder = 2;
    loaded.Fields << added;
    loaded.UpdateDatabase(*db);
    EXPECT_TRUE(ui().requests.isEmpty());

    auto rs = db->SQLSelect(
        QStringLiteral("SELECT Name, listOrder, groupWithNext FROM Lists WHERE ID = 6"));
    EXPECT_EQ(rs->IdxField(1).StringValue(), "New");
    EXPECT_EQ(rs->IdxField(2).IntegerValue(), 4);
    EXPECT_EQ(rs->IdxField(3).IntegerValue(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE ListID = 6 AND aliasName = 'Surname'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE ListID = 6"), 2);

    loaded.DeleteFromDatabase(*db);
    EXPECT_EQ(count("SELECT count(*) FROM Lists"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ListFields WHERE ListID = 8"), 1);

    // A list read from a record set has no columns and no database.
    auto row = db->SQLSelect(QStringLiteral("SELECT * FROM Lists"));
    ListClass fromRow(*row);
    EXPECT_EQ(fromRow.ID, 8);
    EXPECT_EQ(fromRow.listOrder, 5);
    EXPECT_TRUE(fromRow.Fields.isEmpty());
    EXPECT_EQ(fromRow.db, nullptr);
}

} // namespace
