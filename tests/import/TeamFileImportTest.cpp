#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "import/ImportTestSupport.h"
#include "import/TeamFileReader.h"
#include "keyvalue/FileClass.h"
#include "reports/model/ListClass.h"
#include "support/TeamDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ImportTestSupport::Rows;
using WizardTexts::ReadResult;

const QString kNote = QStringLiteral("North\tField\r\nGate 2");

void run(Database& db, const QString& sql)
{
    ASSERT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

// Another team's file as the program writes it: three players, two games, a statistics row
// for each, and a location holding a TAB and a line break.
QString writeOtherTeam(const QTemporaryDir& dir, bool encrypt)
{
    auto other = TeamDatabase::CreateBaseballWithRows();
    other->SQLExecute("UPDATE Games SET Location = ? WHERE ID = 2", {kNote});
    other->SQLExecute("UPDATE Players SET Jersey = '00' WHERE ID = 1");
    const QString path = dir.filePath(encrypt ? "other.qrv" : "plain copy.qrv");
    EXPECT_TRUE(DatabaseGlobals::CopyToDisk(*other, path, encrypt));
    return path;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The open team: players 1 to 7, games 1 and 2, and one row in each of its list tables.
std::unique_ptr<Database> openTeam()
{
    auto db = TeamDatabase::CreateBaseballWithRows();
    for (int id = 4; id <= 7; ++id)
        db->SQLExecute("INSERT INTO Players (ID, Last) VALUES (?, ?)",
                       {id, QString("P%1").arg(id)});
    db->SQLExecute("INSERT INTO Lists (ID, Name, TableName) VALUES (1, 'Roster', 'Players')");
    db->SQLExecute("INSERT INTO ListFields (ID, ListID, colExpression) VALUES (1, 1, 'First')");
    db->SQLExecute("INSERT INTO Variables (ID, Name, Value) VALUES (1, 'Sport', 'Baseball')");
    return db;
}

TEST(TeamFileImport, WithoutEraseNewIdsFollowTheTeamAndStatsFollowThem)
{
    QTemporaryDir dir;
    const QString path = writeOtherTeam(dir, true);
    const QByteArray before = bytesOf(path);
    auto db = openTeam();
    const qint64 changes = db->TotalChanges();

    const ReadResult r = TeamFileReader::ReadFile(path, *db, false);
    ASSERT_EQ(r.status, ReadResult::Status::Read);
    EXPECT_EQ(db->TotalChanges(), changes); // reading changes nothing of the open team
    EXPECT_TRUE(r.texts.stats.startsWith("PlayerID\tGameID\tBatted\t"));
    EXPECT_FALSE(r.texts.stats.section('\r', 0, 0).split('\t').contains("ID"));

    const auto outcome =
        WizardTexts::Import(*db, false, ImportTestSupport::AutoMappedPages(*db, r.texts));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Rows(*db, "SELECT ID, First, Jersey FROM Players WHERE ID > 7 ORDER BY ID"),
              (QList<QStringList>{{"8", "Ann", "00"}, {"9", "Bob", "12"}, {"10", "Cal", "3"}}));
    EXPECT_EQ(Rows(*db, "SELECT ID, Opponent, Location FROM Games WHERE ID > 2 ORDER BY ID"),
              (QList<QStringList>{{"3", "Hawks", ""}, {"4", "Owls", kNote}}));
    EXPECT_EQ(Rows(*db, "SELECT PlayerID, GameID, Plate FROM Stats WHERE ID > 6 ORDER BY ID"),
              (QList<QStringList>{{"8", "3", "4"},
                                  {"9", "3", "3"},
                                  {"10", "3", "4"},
                                  {"8", "4", "3"},
                                  {"9", "4", "4"},
                                  {"10", "4", "2"}}));
    EXPECT_EQ(bytesOf(path), before);
}

TEST(TeamFileImport, EraseReplacesTeamDataAndKeepsListsAndVariables)
{
    QTemporaryDir dir;
    for (bool encrypt : {true, false}) {
        const QString path = writeOtherTeam(dir, encrypt);
        const QByteArray before = bytesOf(path);
        auto db = openTeam();
        const ReadResult r = TeamFileReader::ReadFile(path, *db, true);
        ASSERT_EQ(r.status, ReadResult::Status::Read) << encrypt;
        const auto outcome =
            WizardTexts::Import(*db, true, ImportTestSupport::AutoMappedPages(*db, r.texts));
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_EQ(Rows(*db, "SELECT ID, Last FROM Players ORDER BY ID"),
                  (QList<QStringList>{{"1", "Adams"}, {"2", "Baker"}, {"3", "Clark"}}));
        EXPECT_EQ(Rows(*db, "SELECT Location FROM Games WHERE ID = 2"),
                  (QList<QStringList>{{kNote}}));
        EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 6);
        EXPECT_EQ(Rows(*db, "SELECT (SELECT count(*) FROM Lists), (SELECT count(*) FROM "
                            "ListFields), (SELECT Value FROM Variables)"),
                  (QList<QStringList>{{"1", "1", "Baseball"}}));
        EXPECT_EQ(bytesOf(path), before) << encrypt;
    }
}

TEST(TeamFileImport, AFailingPageRollsBackTheEraseAndEveryPage)
{
    QTemporaryDir dir;
    const QString path = writeOtherTeam(dir, true);
    auto db = openTeam();
    const ReadResult r = TeamFileReader::ReadFile(path, *db, true);
    ASSERT_EQ(r.status, ReadResult::Status::Read);
    const auto before = Rows(*db, "SELECT * FROM Players ORDER BY ID");

    QList<WizardTexts::Page> pages = ImportTestSupport::AutoMappedPages(*db, r.texts);
    pages[2].targets.fill(QString());
    const auto noMapping = WizardTexts::Import(*db, true, pages);
    EXPECT_FALSE(noMapping.ok);
    EXPECT_EQ(noMapping.failedPage, 2);
    EXPECT_EQ(noMapping.message, "Must select at least one field to import");
    EXPECT_EQ(Rows(*db, "SELECT * FROM Players ORDER BY ID"), before);
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 6);
    EXPECT_FALSE(db->InTransaction());

    // Importing without erase into a team that holds the same IDs: the database refuses the
    // first repeated ID and nothing stays.
    const auto repeated =
        WizardTexts::Import(*db, false, ImportTestSupport::AutoMappedPages(*db, r.texts));
    EXPECT_FALSE(repeated.ok);
    EXPECT_EQ(repeated.failedPage, 0);
    EXPECT_TRUE(repeated.message.startsWith("Error occurred: ")) << repeated.message.toStdString();
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Players"), 7);
}

TEST(TeamFileImport, FilesWithoutTeamData)
{
    QTemporaryDir dir;
    auto db = openTeam();
    auto status = [&](const QString& path, bool erase = false) {
        return TeamFileReader::ReadFile(path, *db, erase).status;
    };
    EXPECT_EQ(status(dir.filePath("missing.qrv")), ReadResult::Status::NoData);
    EXPECT_EQ(status(dir.path()), ReadResult::Status::NoData);
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("First\tLast\nAnn\tAdams\n");
    text.close();
    EXPECT_EQ(status(text.fileName()), ReadResult::Status::NoData);

    // No players and no games: nothing to import. Players alone import.
    auto empty = TeamDatabase::CreateBaseball();
    const QString emptyPath = dir.filePath("empty.qrv");
    ASSERT_TRUE(DatabaseGlobals::CopyToDisk(*empty, emptyPath, true));
    EXPECT_EQ(status(emptyPath), ReadResult::Status::NoData);
    run(*empty, "INSERT INTO Players (ID, Last) VALUES (5, 'Solo')");
    ASSERT_TRUE(DatabaseGlobals::CopyToDisk(*empty, emptyPath, true));
    const ReadResult solo = TeamFileReader::ReadFile(emptyPath, *db, false);
    ASSERT_EQ(solo.status, ReadResult::Status::Read);
    const auto outcome =
        WizardTexts::Import(*db, false, ImportTestSupport::AutoMappedPages(*db, solo.texts));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Rows(*db, "SELECT Last FROM Players WHERE ID = 8"), (QList<QStringList>{{"Solo"}}));

    // Statistics of a player the file does not hold cannot be re-pointed.
    run(*empty, "INSERT INTO Games (ID, GameNo) VALUES (1, 1)");
    run(*empty, "INSERT INTO Stats (PlayerID, GameID) VALUES (99, 1)");
    ASSERT_TRUE(DatabaseGlobals::CopyToDisk(*empty, emptyPath, true));
    const ReadResult orphan = TeamFileReader::ReadFile(emptyPath, *db, false);
    EXPECT_EQ(orphan.status, ReadResult::Status::Failed);
    EXPECT_EQ(orphan.message, "ERROR: Problem in ImportFile function.");
}

TEST(TeamFileImport, OnlyOrdinaryTablesAreReadAndWithinTheBudget)
{
    QTemporaryDir dir;
    auto db = openTeam();
    const QString before = TeamDatabase::Dump(*db);
    // Another team's file changed afterwards, as someone crafting it would.
    auto crafted = [&](const char* name, const QStringList& statements) {
        const QString path = writeOtherTeam(dir, true);
        const QString target = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::rename(path, target));
        Database raw;
        raw.SetDatabaseFile(target);
        raw.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
        EXPECT_TRUE(raw.Connect());
        for (const QString& sql : statements)
            EXPECT_TRUE(raw.SQLExecute(sql)) << sql.toStdString();
        return target;
    };
    struct Case {
        const char* what;
        QString path;
        ReadResult::Status status;
        QString message;
    };
    const QList<Case> cases = {
        {"view",
         crafted("view.qrv",
                 {"DROP TABLE Players", "CREATE VIEW Players AS SELECT 1 AS ID, 'Vi' AS Last"}),
         ReadResult::Status::NoData,
         {}},
        {"virtual table",
         crafted("virtual.qrv",
                 {"DROP TABLE Stats", "CREATE VIRTUAL TABLE Stats USING fts4(PlayerID, GameID)",
                  "INSERT INTO Stats VALUES (1, 1)"}),
         ReadResult::Status::NoData,
         {}},
        {"endless view",
         crafted("endless.qrv",
                 {"DROP TABLE Games",
                  "CREATE VIEW Games AS WITH RECURSIVE n(ID) AS (SELECT 1 UNION ALL SELECT ID + 1 "
                  "FROM n) SELECT ID FROM n"}),
         ReadResult::Status::NoData,
         {}},
        // A real table with more rows than a report may return.
        {"rows past the budget",
         crafted("long.qrv", {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 200) INSERT INTO Players (Last) SELECT 'x' FROM n"}),
         ReadResult::Status::Failed,
         "The file could not be read: The query returned more than 100 rows and was stopped."},
    };
    FileClass& prefs = Globals::SystemPrefs();
    prefs.SetInteger(ListClass::kReportQueryRowsKey, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = bytesOf(c.path);
        QElapsedTimer clock;
        clock.start();
        const ReadResult r = TeamFileReader::ReadFile(c.path, *db, false);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(bytesOf(c.path), bytes);
    }
    prefs.DeletePref(ListClass::kReportQueryRowsKey);
    EXPECT_EQ(TeamDatabase::Dump(*db), before);
}

TEST(TeamFileImport, RenumberingOfWizardTexts)
{
    WizardTexts::IdMap map;
    EXPECT_EQ(WizardTexts::ReplaceIDs("ID\tName\r12\tAnn\r15\tBob", 1, 40, map),
              "ID\tName\r40\tAnn\r41\tBob");
    EXPECT_EQ(map, (WizardTexts::IdMap{{"12", "40"}, {"15", "41"}}));
    WizardTexts::IdMap games{{"1", "7"}};
    EXPECT_EQ(WizardTexts::ReplaceStatsIDs("PlayerID\tGameID\tX\r15\t1\t3\r", map, games),
              "PlayerID\tGameID\tX\r41\t7\t3\r");
    EXPECT_EQ(WizardTexts::ReplaceStatsIDs("PlayerID\tGameID\r16\t1", map, games), std::nullopt);

    using Ids = QList<std::optional<qint64>>;
    EXPECT_EQ(WizardTexts::UniqueIds(Ids{1, 1, std::nullopt, 0, 5}),
              (QList<qint64>{1, 6, 7, 8, 5}));
    EXPECT_EQ(WizardTexts::UniqueIds(Ids{std::nullopt, 2}, 10), (QList<qint64>{11, 2}));
}

} // namespace
