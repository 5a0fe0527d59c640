#include "import/DelimitedTextImport.h"
#include "import/ImportTestSupport.h"
#include "support/TeamDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace DelimitedTextImport;
const auto rows = ImportTestSupport::Rows;

QStringList fixtureLines(const char* name)
{
    QString text;
    EXPECT_TRUE(ReadTextFile(QStringLiteral(QRV_FIXTURES "/import/") + name, text)) << name;
    return SplitLines(text);
}

// A text file as the import page's "Import" inserts it.
ImportOptions fileOptions(QChar delimiter = QChar(9), bool header = true)
{
    ImportOptions o;
    o.format.delimiter = delimiter;
    o.format.hasHeader = header;
    o.convertBooleans = true;
    o.replaceStatsRows = true;
    return o;
}

TEST(DelimitedTextImport, TabFileWithHeaderImportsThreePlayersKeepingJerseyText)
{
    auto db = TeamDatabase::CreateBaseball();
    const QStringList lines = fixtureLines("players_tab.txt");
    const QList<MappingRow> mapping =
        BuildMapping(lines, Format{}, 1, AutoAssignNames(*db, "Players", false), false);
    ASSERT_EQ(mapping.size(), 3);
    EXPECT_EQ(mapping[0].column, "First");
    EXPECT_EQ(mapping[0].sample, "Ann");
    EXPECT_EQ(Targets(mapping), (QStringList{"First", "Last", "Jersey"}));

    QList<int> counts;
    ImportOptions o = fileOptions();
    o.progress = [&](int n) { counts << n; };
    const ImportResult r = ImportLines(*db, "Players", Targets(mapping), lines, o);
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.inserted, 3);
    EXPECT_EQ(counts, (QList<int>{1, 2, 3}));
    // The empty line is no row; the jerseys keep their leading zeros.
    EXPECT_EQ(rows(*db, "SELECT First, Last, Jersey, typeof(Jersey) FROM Players ORDER BY ID"),
              (QList<QStringList>{{"Ann", "Adams", "00", "text"},
                                  {"Bob", "Baker", "007", "text"},
                                  {"Cal", "Clark", "12", "text"}}));
}

TEST(DelimitedTextImport, CommaFileWithoutHeaderGoesThroughTheChosenTargets)
{
    auto db = TeamDatabase::CreateBaseball();
    const QStringList lines = fixtureLines("players_comma.csv");
    Format f;
    f.delimiter = QLatin1Char(',');
    f.hasHeader = false;
    QList<MappingRow> mapping =
        BuildMapping(lines, f, 1, AutoAssignNames(*db, "Players", false), false);
    ASSERT_EQ(mapping.size(), 3);
    EXPECT_EQ(mapping[2].column, "Column 3");
    EXPECT_EQ(mapping[2].sample, "5");
    EXPECT_EQ(Targets(mapping), (QStringList{"", "", ""}));
    // What the column chooser gives, as the schema spells it.
    const QStringList targets{"First", "Last", "Jersey"};

    const ImportResult r = ImportLines(*db, "Players", targets, lines, fileOptions(',', false));
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    // No quoting: the quoted name is cut at its comma and the quotes stay; the extra field goes.
    EXPECT_EQ(rows(*db, "SELECT First, Last, Jersey FROM Players ORDER BY ID"),
              (QList<QStringList>{
                  {"Dee", "Diaz", "5"}, {"Eve", "Evans", "09"}, {"Fay", "\"Fox", " Jr\""}}));
}

TEST(DelimitedTextImport, BadLineMidFileReportsItsLineAndKeepsTheRowsBefore)
{
    auto db = TeamDatabase::CreateBaseball();
    const QStringList lines = fixtureLines("players_bad_line.txt");
    const ImportResult r =
        ImportLines(*db, "Players", {"First", "Last", "Jersey"}, lines, fileOptions());
    EXPECT_EQ(r.status, ImportResult::Status::Failed);
    EXPECT_EQ(r.errorLine, 4);
    EXPECT_EQ(r.inserted, 2);
    EXPECT_TRUE(r.message.startsWith(kErrorPrefix)) << r.message.toStdString();
    EXPECT_GT(r.message.size(), kErrorPrefix.size());
    EXPECT_EQ(rows(*db, "SELECT First FROM Players ORDER BY ID"),
              (QList<QStringList>{{"Ann"}, {"Bob"}}));
}

TEST(DelimitedTextImport, StatsLinesReplaceOnlyRowsNamedByIntegerIds)
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    const QStringList targets{"PlayerID", "GameID", "Single"};

    // Text that reads as SQL is a value, never a condition: nothing is deleted.
    const ImportResult injected =
        ImportLines(*db, "Stats", targets, fixtureLines("stats_injection.txt"), fileOptions());
    EXPECT_TRUE(injected.ok()) << injected.message.toStdString();
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 7);
    EXPECT_EQ(rows(*db, "SELECT count(*) FROM Stats WHERE PlayerID = 1 AND GameID = 1"),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(rows(*db, "SELECT PlayerID FROM Stats WHERE Single = 4"),
              (QList<QStringList>{{"1 OR 1=1"}}));

    // Two lines of the same player and game leave one row, the second; booleans turn into 1
    // and 0 only as whole fields of a non-text column.
    const ImportResult replaced =
        ImportLines(*db, "Stats", {"PlayerID", "GameID", "Single", "Batted", "Position"},
                    fixtureLines("stats_replace.txt"), fileOptions());
    EXPECT_TRUE(replaced.ok()) << replaced.message.toStdString();
    EXPECT_EQ(rows(*db, "SELECT Single, Batted, Position FROM Stats WHERE PlayerID = 1 AND "
                        "GameID = 1"),
              (QList<QStringList>{{"4", "0", "Trueman"}}));
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 7);
}

TEST(DelimitedTextImport, ReplacedStatsRowStaysWhenItsNewLineIsRejected)
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    // The second line names the player and game, but has too few values for its columns.
    const QStringList lines{"PlayerID\tGameID\tSingle", "2\t2\t9", "1\t1"};
    const ImportResult r =
        ImportLines(*db, "Stats", {"PlayerID", "GameID", "Single"}, lines, fileOptions());
    EXPECT_EQ(r.status, ImportResult::Status::Failed);
    EXPECT_EQ(r.errorLine, 3);
    EXPECT_EQ(rows(*db, "SELECT Plate, Single FROM Stats WHERE PlayerID = 1 AND GameID = 1"),
              (QList<QStringList>{{"4", "1"}}));
    EXPECT_EQ(rows(*db, "SELECT Plate, Single FROM Stats WHERE PlayerID = 2 AND GameID = 2"),
              (QList<QStringList>{{"0", "9"}}));
}

TEST(DelimitedTextImport, TargetsAreSchemaColumnsOrNothingRuns)
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    const QStringList lines{"a\tb", "x\ty"};
    const QString before = QString::number(TeamDatabase::RowCount(*db, "Players"));

    const ImportResult none = ImportLines(*db, "Players", {"", ""}, lines, fileOptions());
    EXPECT_EQ(none.status, ImportResult::Status::NoTarget);
    EXPECT_EQ(none.message, "Must select at least one field to import");

    const ImportResult forged =
        ImportLines(*db, "Players", {"First", "Last\") VALUES ('x','y'); DROP TABLE Players; --"},
                    lines, fileOptions());
    EXPECT_EQ(forged.status, ImportResult::Status::Failed);
    EXPECT_EQ(forged.inserted, 0);
    EXPECT_EQ(QString::number(TeamDatabase::RowCount(*db, "Players")), before);

    // A target spelt in another letter case goes to the schema's column.
    const ImportResult lower = ImportLines(*db, "Players", {"first", "LAST"}, lines, fileOptions());
    EXPECT_TRUE(lower.ok()) << lower.message.toStdString();
    EXPECT_EQ(rows(*db, "SELECT First, Last FROM Players WHERE ID = 4"),
              (QList<QStringList>{{"x", "y"}}));
}

TEST(DelimitedTextImport, ValuesAreBoundByColumnKindAndWholeField)
{
    auto db = TeamDatabase::CreateBaseball();
    const QStringList games{"007\tO'Neil\t5a\t-2.5\t", "1e2\t'); DROP TABLE Games; --\t3\t.5\t7"};
    const ImportResult r =
        ImportLines(*db, "Games", {"GameNo", "Opponent", "GameType", "Score", "Location"}, games,
                    fileOptions(QChar(9), false));
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows(*db, "SELECT GameNo, typeof(GameNo), Opponent, GameType, Score, Location "
                        "FROM Games ORDER BY ID"),
              (QList<QStringList>{{"7", "integer", "O'Neil", "5a", "-2.5", ""},
                                  {"100", "integer", "'); DROP TABLE Games; --", "3", ".5", "7"}}));

    // "True" and "False" count only as whole fields, and only where the column is no text.
    const ImportResult b = ImportLines(*db, "Players", {"Active", "First", "Last"},
                                       {"FALSE\tTrue\tTrueman"}, fileOptions(QChar(9), false));
    EXPECT_TRUE(b.ok()) << b.message.toStdString();
    EXPECT_EQ(rows(*db, "SELECT Active, First, Last FROM Players"),
              (QList<QStringList>{{"0", "True", "Trueman"}}));
}

TEST(DelimitedTextImport, NumericTestAndEscapes)
{
    const QList<std::pair<const char*, bool>> numbers{
        {"7", true},    {"007", true},   {"-2.5", true}, {"+3", true},    {".5", true},
        {"5.", true},   {"1e5", true},   {"2E-3", true}, {"", false},     {"5a", false},
        {".", false},   {"1e", false},   {" 5", false},  {"0x10", false}, {"1 OR 1=1", false},
        {"--5", false}, {"1.2.3", false}};
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(IsNumber(QString::fromLatin1(text)), expected) << text;
    qint64 n = 0;
    EXPECT_TRUE(IsInteger("-0042", &n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(IsInteger("99999999999999999999"));

    const QList<std::pair<QString, QString>> escapes{
        {"plain", "plain"},
        {QStringLiteral("a\tb\rc\nd"), "a\\tb\\rc\\nd"},
        {"back\\slash\\t", "back\\\\slash\\\\t"},
        {"", ""}};
    for (const auto& [value, stored] : escapes) {
        EXPECT_EQ(EscapeValue(value), stored) << value.toStdString();
        EXPECT_EQ(UnescapeValue(stored), value) << stored.toStdString();
    }
    // A backslash that starts none of ours stands as written, as does a last one.
    EXPECT_EQ(UnescapeValue("a\\qb\\"), "a\\qb\\");
}

TEST(DelimitedTextImport, MappingOfTextsHeldInMemory)
{
    auto db = TeamDatabase::CreateBaseball();
    Format f;
    // CR LF and LF end lines; the header's sample is the line after it.
    auto wizard = MapText(*db, "ID\tfirst\tNickname\r\n7\tAnn\r\n", "Players", f, true, true, 1);
    ASSERT_EQ(wizard.size(), 3);
    EXPECT_EQ(Targets(wizard), (QStringList{"ID", "first", ""}));
    EXPECT_EQ(wizard[1].sample, "Ann");
    EXPECT_EQ(wizard[2].sample, "");
    // The main page never maps the primary key.
    EXPECT_EQ(Targets(MapText(*db, "ID\tFirst\nx\ty", "Players", f, true, false, 1)),
              (QStringList{"", "First"}));
    // A text that is only a header is taken as one without header.
    auto headerOnly = MapText(*db, "First\tLast", "Players", f, true, false, 1);
    ASSERT_EQ(headerOnly.size(), 2);
    EXPECT_EQ(headerOnly[0].column, "Column 1");
    EXPECT_EQ(headerOnly[0].sample, "First");
    EXPECT_EQ(headerOnly[0].target, "First");
    // A file of one line keeps its header names, with empty samples.
    auto fileHeader = BuildMapping({"First\tLast"}, f, 1, {}, false);
    EXPECT_EQ(fileHeader[1].column, "Last");
    EXPECT_EQ(fileHeader[1].sample, "");
    EXPECT_TRUE(MapText(*db, "\n\n", "Players", f, true, false, 1).isEmpty());
    // Wizard texts show their values restored.
    f.escapedValues = true;
    EXPECT_EQ(MapText(*db, "Last\nRuiz\\tJr", "Players", f, true, false, 1)[0].sample, "Ruiz\tJr");
}

} // namespace
