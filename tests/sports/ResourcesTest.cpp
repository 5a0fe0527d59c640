#include "SportFixture.h"

#include "DefaultReportsGenerator.h"
#include "db/DatabaseGlobals.h"
#include "platform/ResourceFiles.h"
#include "reports/model/ListClass.h"
#include "reports/model/ReportDefinitionText.h"

using namespace SportFixture;

namespace {

// A new file of the sport with two players, two games and their Stats rows.
std::unique_ptr<NewFile> fileWithRows(qint64 sport)
{
    auto f = std::make_unique<NewFile>(sport);
    EXPECT_TRUE(f->ok);
    for (const char* sql :
         {"INSERT INTO Players (ID, First, Last, Jersey) VALUES (1, 'Ann', 'Adams', '7'), "
          "(2, 'Bob', 'Baker', '12')",
          "INSERT INTO Games (ID, GameNo, GameDate, Opponent) VALUES (1, 1, '2024-04-02', "
          "'Hawks'), (2, 2, '2024-04-09', 'Owls')",
          "INSERT INTO Stats (PlayerID, GameID) VALUES (1, 1), (2, 1), (1, 2), (2, 2)"})
        EXPECT_TRUE(f->db().SQLExecute(QLatin1String(sql))) << sql;
    return f;
}

QString orderCol(SportInterface& sport, int list)
{
    const SportSettings& s = dynamic_cast<SportBase&>(sport).Settings();
    return list == 3 ? s.orderCol1 : s.orderCol2;
}

} // namespace

TEST(SportResources, EveryGridListColumnRunsOnANewFile)
{
    for (const SportCase& c : kSports) {
        SCOPED_TRACE(c.name);
        auto f = fileWithRows(c.id);
        const QStringList tables{"Players", "Games", "Stats", "Stats"};
        for (int list = 1; list <= 4; ++list) {
            QStringList terms;
            for (const QStringList& r :
                 Rows(f->db(),
                      "SELECT colExpression, aliasName FROM ListFields WHERE ListID = ? "
                      "ORDER BY fieldOrder",
                      {list}))
                terms << r[0] + " AS '" + r[1] + "'";
            // The query the data grid makes of its list.
            QString sql = "SELECT " + terms.join(",") + " FROM " + tables[list - 1];
            if (list >= 3)
                sql += " JOIN Players ON Players.ID = Stats.PlayerID WHERE Stats.GameID = '1' "
                       "ORDER BY Stats." +
                       orderCol(*f->sport, list);
            EXPECT_EQ(Rows(f->db(), sql).size(), 2) << sql.toStdString();
        }
    }
}

TEST(SportResources, EveryFavouriteRunsOnANewFile)
{
    for (const SportCase& c : kSports) {
        SCOPED_TRACE(c.name);
        auto f = fileWithRows(c.id);
        const QList<std::pair<const char*, QString>> sections{
            {"GROUP BY s.PlayerID", f->sport->kCommonOverall()},
            {"WHERE s.PlayerID = 1", f->sport->kCommonPlayer()},
            {"WHERE s.GameID = 1", f->sport->kCommonGame()}};
        for (const auto& [addOns, text] : sections) {
            int formulas = 0;
            int headings = 0;
            for (const QString& entry : text.split('\r')) {
                const QStringList parts = entry.split('\t');
                if (entry.isEmpty())
                    continue;
                if (parts[0].contains("       ")) {
                    ++headings;
                    continue;
                }
                ASSERT_EQ(parts.size(), 3) << entry.toStdString();
                EXPECT_TRUE(parts[1].contains(" AS ")) << entry.toStdString();
                EXPECT_TRUE(parts[2].isEmpty() || DatabaseGlobals::FormatIsNumber(parts[2]))
                    << entry.toStdString();
                const QString sql = "SELECT " + parts[1] + " FROM " + ListClass::kJoinText + addOns;
                EXPECT_TRUE(ListClass::RunReportQuery(f->db(), sql))
                    << sql.toStdString() << ": " << f->db().ErrorMessage().toStdString();
                ++formulas;
            }
            EXPECT_GE(formulas, 12);
            EXPECT_GE(headings, 2);
        }
    }
}

TEST(SportResources, EveryDefaultReportRunsAndIsWhatTheBuilderMakes)
{
    for (const SportCase& c : kSports) {
        SCOPED_TRACE(c.name);
        auto f = fileWithRows(c.id);
        Database& db = f->db();
        const QString text = f->sport->DefaultReports();
        ASSERT_FALSE(text.isEmpty());
        ASSERT_TRUE(ReportDefinitionText::ImportReport(db, text, QString()));
        bool totals = false, perPlayer = false, perGame = false, maxPreps = false;
        const auto reports = Rows(db, "SELECT ID, Name, Type, sqlSelect FROM Lists WHERE ID > 4");
        ASSERT_GE(reports.size(), 4);
        for (const QStringList& r : reports) {
            SCOPED_TRACE(r[1].toStdString());
            QString sql = r[3];
            EXPECT_TRUE(ListClass::RunReportQuery(db, sql.replace("#idx#", "1")))
                << db.ErrorMessage().toStdString();
            ListClass rebuilt;
            EXPECT_EQ(rebuilt.ReBuildSQLSelectStatement(db, r[0]), QString());
            EXPECT_EQ(rebuilt.sqlSelect, r[3]);
            totals |= r[2] == "0" && rebuilt.usingTotals;
            perPlayer |= r[2] == "1" && r[3].contains("s.PlayerID = #idx#");
            perGame |= r[2] == "2" && r[3].contains("s.GameID = #idx#");
            bool allAccepted = true;
            for (const QStringList& h :
                 Rows(db, "SELECT aliasName FROM ListFields WHERE ListID = ? AND colWidth <> '0'",
                      {r[0]}))
                allAccepted &= f->sport->IsValidMaxPrepsStatistic(h[0]);
            maxPreps |= allAccepted;
        }
        EXPECT_TRUE(totals);
        EXPECT_TRUE(perPlayer);
        EXPECT_TRUE(perGame);
        EXPECT_TRUE(maxPreps);
        EXPECT_EQ(f->sport->DefaultReports(), text);
    }
}

TEST(SportResources, TheDefaultReportsAreWhatTheGeneratorWrites)
{
    for (const SportCase& c : kSports) {
        SCOPED_TRACE(c.name);
        const QString definition = ReadFile(QStringLiteral(QRV_REPORT_DEFINITIONS "/") +
                                            DefaultReportsGenerator::DefinitionName(c.id));
        ASSERT_FALSE(definition.isEmpty());
        QString error;
        const QString generated = DefaultReportsGenerator::Generate(c.id, definition, &error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(generated, ResourceFiles::ReadText(DefaultReportsGenerator::ResourceName(c.id)))
            << "run qrv_default_reports tools/defaultreports resources";
    }
}

TEST(SportResources, TheGeneratorRefusesAReportTheBuilderCannotMake)
{
    QString error;
    const QString bad =
        "report\tBroken\t0\tno\t0\t1\tTrue\nfield\tX\tsum(s.NoSuchColumn)\t#0\t1*\t3\n";
    EXPECT_EQ(DefaultReportsGenerator::Generate(SportSchema::kSoccer, bad, &error), QString());
    EXPECT_TRUE(error.contains("no such column")) << error.toStdString();
}
