#include "db/Globals.h"
#include "import/ImportTestSupport.h"
#include "import/OldTeamReader.h"
#include "import/VQCrypt.h"
#include "keyvalue/FileClass.h"
#include "platform/Listbox.h"
#include "support/TeamDatabase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using ImportTestSupport::Rows;
using WizardTexts::ReadResult;

const VQCrypt::KeyMaterial kOurs = VQCrypt::DefaultKeyMaterial();

using ImportTestSupport::Container;
using ImportTestSupport::Encipher;
using ImportTestSupport::WriteFile;

QByteArray fixtureBody()
{
    return ImportTestSupport::FixtureBody();
}

TEST(OldTeamContainer, HeaderFormatNumberAndFlag)
{
    const QByteArray body("Quorvant Version\t2\r");
    struct Case {
        const char* what;
        QByteArray file;
        std::optional<QByteArray> body;
    };
    const QList<Case> cases{
        {"header", Container("Baseball Quorvant", 1, 0, 0, body), body},
        {"small letters", Container("baseball quorvant", 1, 0, 0, body), body},
        {"short header and any eight bytes",
         Container(QByteArray("QUORVANT \x01\x02xyz\xff\x00\x7f", 17), 1, 0, 0, body), body},
        {"other header", Container("Baseball Quorvan!", 1, 0, 0, body), std::nullopt},
        {"format 255", Container("Baseball Quorvant", 0, 0xFF, 0, body), std::nullopt},
        {"negative format", Container("Baseball Quorvant", 0x80, 0, 0, body), std::nullopt},
        {"format 32767", Container("Baseball Quorvant", 0x7F, 0xFF, 127, body), body},
        {"nothing after the header", Container("Baseball Quorvant", 1, 0, 0, {}), QByteArray()},
        {"shorter than a container", QByteArray("Baseball Quorvant\x01"), std::nullopt},
        {"enciphered",
         Container("Baseball Quorvant", 1, 0, 128, Encipher(body, VQCrypt::GenerateKey(kOurs))),
         body},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VQCrypt::ReadContainer(c.file, kOurs), c.body) << c.what;
}

TEST(OldTeamContainer, CipherKeysAndWrapping)
{
    // Key texts of 64 bytes and more are the key bytes themselves.
    QByteArray key(64, '\x02');
    key[1] = '\x03';
    EXPECT_EQ(VQCrypt::EncryptionKey(key, kOurs), key);
    QByteArray data("\xFF\x01\x10", 3);
    data.append(QByteArray(61, '\0')).append('\x20');
    VQCrypt::Decrypt(data, key, kOurs);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x01); // even: added, wraps past 255
    EXPECT_EQ(static_cast<unsigned char>(data[1]), 0xFE); // odd: subtracted, wraps below 0
    EXPECT_EQ(static_cast<unsigned char>(data[2]), 0x12);
    EXPECT_EQ(static_cast<unsigned char>(data[64]), 0x22); // the key starts over

    const QByteArray shorter(63, 'k');
    const QByteArray stretched = VQCrypt::EncryptionKey(shorter, kOurs);
    EXPECT_EQ(stretched.size(), 64);
    EXPECT_NE(stretched.left(63), shorter);
    EXPECT_EQ(VQCrypt::EncryptionKey("", kOurs).size(), 64);
    EXPECT_NE(VQCrypt::EncryptionKey("abc", kOurs), VQCrypt::EncryptionKey("abd", kOurs));

    const QByteArray oldKey = VQCrypt::GenerateKey(kOurs);
    EXPECT_EQ(oldKey.size(), 78);
    EXPECT_EQ(VQCrypt::GenerateKey(kOurs), oldKey);
    QByteArray empty;
    VQCrypt::Decrypt(empty, oldKey, kOurs);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(OldTeamContainer, KeyMaterialComesFromThePreferences)
{
    FileClass prefs;
    EXPECT_EQ(VQCrypt::GenerateKey(VQCrypt::KeyMaterialFromPreferences(prefs)),
              VQCrypt::GenerateKey(kOurs));
    prefs.SetString("Old File Key Base", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const VQCrypt::KeyMaterial other = VQCrypt::KeyMaterialFromPreferences(prefs);
    EXPECT_EQ(other.base, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_NE(VQCrypt::GenerateKey(other), VQCrypt::GenerateKey(kOurs));
    EXPECT_EQ(VQCrypt::GenerateKey(other).size(), 78);
    // Values no file of ours would hold still give a key, never a fault.
    prefs.SetString("Old File Key Base", "");
    prefs.SetInteger("Old File Key Start", 500);
    prefs.SetInteger("Old File Key Length Add", -9);
    QByteArray body("x");
    VQCrypt::Decrypt(body, VQCrypt::GenerateKey(VQCrypt::KeyMaterialFromPreferences(prefs)),
                     VQCrypt::KeyMaterialFromPreferences(prefs));
    EXPECT_EQ(body.size(), 1);
}

TEST(OldTeamContainer, FileMessages)
{
    QTemporaryDir dir;
    const VQCrypt::FileBody missing = VQCrypt::DecryptFile(dir.filePath("none"), kOurs);
    EXPECT_EQ(missing.message, "File does not exist");
    EXPECT_TRUE(missing.body.isEmpty());
    const VQCrypt::FileBody folder = VQCrypt::DecryptFile(dir.path(), kOurs);
    EXPECT_EQ(folder.message,
              "File could not opened\n\nFile may be corrupted or is not the right format.");
    const VQCrypt::FileBody plain =
        VQCrypt::DecryptFile(WriteFile(dir, "plain", "Quorvant Version\t2\r"), kOurs);
    EXPECT_TRUE(plain.message.isEmpty());
    EXPECT_TRUE(plain.readable);
    EXPECT_TRUE(plain.body.isEmpty());
}

// The old file read and its three pages imported as the wizard does, auto-assigned.
struct Imported {
    ReadResult read;
    WizardTexts::ImportOutcome outcome;
};

Imported readAndImport(Database& db, const QString& path, bool erase)
{
    Listbox lbGames;
    Imported r;
    r.read = OldTeamReader::ReadFile(path, lbGames, db, erase, kOurs);
    if (r.read.status == ReadResult::Status::Read)
        r.outcome =
            WizardTexts::Import(db, erase, ImportTestSupport::AutoMappedPages(db, r.read.texts));
    return r;
}

QList<QList<QStringList>> teamRows(Database& db)
{
    return {Rows(db, "SELECT ID, First, Last, Jersey, Bats, Throws, Age, Height, Weight FROM "
                     "Players ORDER BY ID"),
            Rows(db, "SELECT ID, GameNo, GameDate, GameType, StartTime, DayOrNight, Opponent, "
                     "Location, Result, Score FROM Games ORDER BY ID"),
            Rows(db, "SELECT PlayerID, GameID, Batted, Pitched, BatOrder, PitchOrder, Plate, "
                     "Single, Double, DoublePlays, IP, HitsAllowed, Strikes, Saves FROM Stats "
                     "ORDER BY PlayerID, GameID")};
}

TEST(OldTeamReader, PlainBodyAndBothContainersImportTheSameTeam)
{
    QTemporaryDir dir;
    const QByteArray body = fixtureBody();
    const QList<std::pair<const char*, QByteArray>> files{
        {"plain body", body},
        {"container with flag 0", Container("Baseball Quorvant", 1, 2, 0, body)},
        {"enciphered with flag 128",
         Container("Baseball Quorvant", 1, 2, 128, Encipher(body, VQCrypt::GenerateKey(kOurs)))}};

    // A date the old file holds as "TBA" is no date: the game comes without one.
    const QString tbaDate = "";
    QDate date;
    const QString secondDate =
        Globals::ValidDate("4/9/2024", date, 0) ? date.toString("yyyy-MM-dd") : "";
    const QList<QList<QStringList>> expected{
        {{"1", "Casey", "Jones", "07", "R", "L", "16", "5-10", "170"},
         {"2", "Ana", "Ruiz\tJr", "00", "", "", "", "", ""},
         {"3", "Dee", "Diaz", "", "", "", "", "", ""}},
        {{"1", "1", tbaDate, "League", "4:00", "Day", "Hawks", "Home", "W", "5-3"},
         {"2", "2", secondDate, "League", "6:30", "Night", "Owls", "Away", "L", "2-7"}},
        {{"1", "1", "1", "1", "1", "1", "4", "1", "1", "0", "6.666666", "5", "60", "0"},
         {"1", "2", "1", "0", "3", "1", "3", "1", "0", "0", "0", "0", "0", "0"},
         {"2", "1", "1", "0", "5", "1", "2", "1", "0", "0", "0", "0", "0", "0"},
         // 21 batting values on the second player's second record: each value still stands
         // under its own heading.
         {"2", "2", "1", "1", "6", "2", "1", "2", "3", "19", "1.333333", "1", "10", "1"}}};
    for (const auto& [what, bytes] : files) {
        auto db = TeamDatabase::CreateBaseball();
        const Imported r = readAndImport(*db, WriteFile(dir, what, bytes), true);
        ASSERT_EQ(r.read.status, ReadResult::Status::Read) << what;
        EXPECT_TRUE(r.read.notices.isEmpty()) << what;
        ASSERT_TRUE(r.outcome.ok) << what << ": " << r.outcome.message.toStdString();
        EXPECT_EQ(teamRows(*db), expected) << what;
        EXPECT_EQ(r.outcome.replaced.value(0),
                  "Game 1: GameDate 'TBA' is not a date; imported without a date.")
            << what;
    }
}

TEST(OldTeamReader, WithoutEraseOldPlayersAndGamesFollowTheTeam)
{
    QTemporaryDir dir;
    auto db = TeamDatabase::CreateBaseballWithRows();
    for (int id = 4; id <= 7; ++id)
        db->SQLExecute("INSERT INTO Players (ID, Last) VALUES (?, 'x')", {id});
    const Imported r = readAndImport(*db, WriteFile(dir, "old", fixtureBody()), false);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.toStdString();
    EXPECT_EQ(Rows(*db, "SELECT ID, First FROM Players WHERE ID > 7 ORDER BY ID"),
              (QList<QStringList>{{"8", "Casey"}, {"9", "Ana"}, {"10", "Dee"}}));
    EXPECT_EQ(Rows(*db, "SELECT ID, Opponent FROM Games WHERE ID > 2 ORDER BY ID"),
              (QList<QStringList>{{"3", "Hawks"}, {"4", "Owls"}}));
    EXPECT_EQ(Rows(*db, "SELECT PlayerID, GameID FROM Stats WHERE PlayerID > 7 ORDER BY "
                        "PlayerID, GameID"),
              (QList<QStringList>{{"8", "3"}, {"8", "4"}, {"9", "3"}, {"9", "4"}}));
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 10);
}

TEST(OldTeamReader, GamesWhoseNumberOrDateIsNoneArriveWithoutAndAreListed)
{
    QTemporaryDir dir;
    auto db = TeamDatabase::CreateBaseball();
    const QByteArray body =
        QByteArray(fixtureBody())
            .replace("Games Cell(0,1)\t1", "Games Cell(0,1)\tabc")
            .replace("Games Cell(1,2)\t4/9/2024", "Games Cell(1,2)\t31/02/2026");
    const Imported r = readAndImport(*db, WriteFile(dir, "old", body), true);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.toStdString();
    EXPECT_EQ(Rows(*db, "SELECT ifnull(GameNo, 'none'), ifnull(GameDate, 'none'), Opponent FROM "
                        "Games ORDER BY ID"),
              (QList<QStringList>{{"none", "none", "Hawks"}, {"2", "none", "Owls"}}));
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 4);
    EXPECT_EQ(r.outcome.replaced,
              (QStringList{"The game against Hawks: GameNo 'abc' is not a whole number; imported "
                           "empty.",
                           "The game against Hawks: GameDate 'TBA' is not a date; imported "
                           "without a date.",
                           "Game 2: GameDate '31/02/2026' is not a date; imported without a "
                           "date."}));
}

TEST(OldTeamReader, VersionsAndDamagedBodies)
{
    auto db = TeamDatabase::CreateBaseball();
    const QString body = QString::fromUtf8(fixtureBody());
    const QString v21 = "Quorvant Version\t2.1";
    struct Case {
        const char* what;
        QString text;
        ReadResult::Status status;
    };
    const QList<Case> cases{
        {"version 2.1", body, ReadResult::Status::Read},
        {"version 2", QString(body).replace(v21, "Quorvant Version\t2"), ReadResult::Status::Read},
        {"version 1.9", QString(body).replace(v21, "Quorvant Version\t1.9"),
         ReadResult::Status::NoData},
        {"baseball key wins",
         QString(body).replace(v21, "Quorvant Version\t2.0\rBaseball "
                                    "Quorvant Version\t1.5"),
         ReadResult::Status::NoData},
        {"no version", QString(body).replace(v21, "Other\t2"), ReadResult::Status::NoData},
        {"no roster", QString(body).replace("Team Roster NElements\t2", "x\t1"),
         ReadResult::Status::NoData},
        {"record of three fields",
         QString(body).replace("Team Roster(2) First\tDee",
                               QStringLiteral("Team Roster(2) Games NElements\t0\rTeam Roster(2) "
                                              "Games(0) Data\ttrue") +
                                   QChar(31) + "false" + QChar(31) + "0"),
         ReadResult::Status::Failed},
        {"damaged count", QString(body).replace("BatFieldStatsCount\t20", "BatFieldStatsCount\t99"),
         ReadResult::Status::Failed},
        {"not a body at all", "\x01\x02garbage", ReadResult::Status::NoData},
    };
    for (const Case& c : cases) {
        Listbox lbGames;
        const ReadResult r = OldTeamReader::ReadBody(c.text, lbGames, *db, true);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.status == ReadResult::Status::Failed) {
            EXPECT_EQ(r.message, "ERROR: Problem in ImportFileData function.") << c.what;
        }
    }
    EXPECT_EQ(db->TotalChanges(), 0);

    // A missing file tells so, then fails to read as text.
    Listbox lbGames;
    const ReadResult missing =
        OldTeamReader::ReadFile("/nonexistent/old", lbGames, *db, true, kOurs);
    EXPECT_EQ(missing.notices, QStringList{"File does not exist"});
    EXPECT_EQ(missing.status, ReadResult::Status::Failed);
}

TEST(OldTeamReader, RosterWithoutGameRecordsImports)
{
    auto db = TeamDatabase::CreateBaseball();
    Listbox lbGames;
    const ReadResult r = OldTeamReader::ReadBody(
        "Quorvant Version\t2.5\rTeam Roster NElements\t1\rTeam Roster(0) Last\tAbel\r"
        "Team Roster(0) ID\t4\rTeam Roster(1) Last\tBo^CRne\r",
        lbGames, *db, false);
    ASSERT_EQ(r.status, ReadResult::Status::Read);
    const auto outcome =
        WizardTexts::Import(*db, false, ImportTestSupport::AutoMappedPages(*db, r.texts));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Rows(*db, "SELECT ID, Last FROM Players ORDER BY ID"),
              (QList<QStringList>{{"1", "Abel"}, {"2", "Bo\rne"}}));
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Stats"), 0);
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Games"), 0);
}

TEST(OldTeamReader, AGamesListOfFarMoreColumnsThanAnyFileIsRefusedAtOnce)
{
    // One row that claims 200,000 columns, with a cell for each so that no count is short.
    QByteArray body = fixtureBody();
    body.replace("Games NRows", "Old Games NRows").replace("Games NCols", "Old Games NCols");
    body += "\rGames NRows\t1\rGames NCols\t200000\r";
    for (int c = 0; c < 200000; ++c)
        body += "Games Cell(0," + QByteArray::number(c) + ")\tx\r";
    auto db = TeamDatabase::CreateBaseball();
    Listbox lbGames;
    // The measure is reading the same text as key-value lines in this run, which the refusal
    // cannot do without; going through the 200,000 columns would take many times as long.
    QElapsedTimer clock;
    clock.start();
    const FileClass lines(QString::fromUtf8(body));
    const qint64 reading = clock.elapsed();
    EXPECT_EQ(lines.GetInteger(QStringLiteral("Games NCols"), 0), 200000);
    clock.restart();
    const ReadResult r = OldTeamReader::ReadBody(QString::fromUtf8(body), lbGames, *db, true);
    EXPECT_LT(clock.elapsed(), 10 * std::max<qint64>(reading, 10))
        << "the lines were read in " << reading << " ms";
    EXPECT_EQ(r.status, ReadResult::Status::Failed);
    EXPECT_EQ(r.message, OldTeamReader::kProblem);
    EXPECT_EQ(TeamDatabase::RowCount(*db, "Players"), 0);
}

TEST(OldTeamReader, GamesTextFromTheGamesList)
{
    Listbox lb;
    lb.SetColumnCount(9);
    const QList<std::pair<QStringList, QString>> cases{
        {{"4", "7", "TBA", "Owls", "W, 5-3", "1:00", "Day", "League", "Home"},
         "5\t7\tTBA\tLeague\t1:00\tDay\tOwls\tHome\tW\t5-3"},
        {{"", "", "", "", "L;2-7"}, "1\t\t\t\t\t\t\t\tL\t2-7"},
        {{"x", "", "", "", "T"}, "1\t\t\t\t\t\t\t\tT\t"},
        {{"2", "", "", "", "W, 5, 3"}, "3\t\t\t\t\t\t\t\tW\t5"},
        {{"2", "", "", "Tab\there"}, "3\t\t\t\t\t\tTab\\there\t\t\t"},
    };
    QString expected = "ID\tGameNo\tGameDate\tGameType\tStartTime\tDayOrNight\tOpponent\t"
                       "Location\tResult\tScore\r";
    for (const auto& [cells, line] : cases) {
        lb.AddRow(cells);
        expected += line + "\r";
    }
    EXPECT_EQ(OldTeamReader::GetGamesData(lb, true), expected);
}

} // namespace
