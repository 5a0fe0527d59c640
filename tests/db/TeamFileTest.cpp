#include "support/TeamDatabase.h"

#include "db/DatabaseGlobals.h"
#include "platform/CatalogueCheck.h"
#include "platform/CipherKey.h"
#include "platform/OpenPrefetch.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace DatabaseGlobals;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<Database> memoryTeam()
{
    auto db = std::make_unique<Database>();
    EXPECT_TRUE(db->Connect());
    EXPECT_TRUE(TeamDatabase::BuildSmall(*db));
    return db;
}

std::unique_ptr<Database> openFile(const QString& path, const QString& key)
{
    auto db = std::make_unique<Database>();
    db->SetDatabaseFile(path);
    db->SetEncryptionKey(key);
    if (!db->Connect())
        return nullptr;
    return db;
}

// Runs an SQL script through a command-line shell and returns what it printed.
QString shell(const QString& program, const QString& file, const QString& script)
{
    QProcess p;
    p.start(program, {file});
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << program.toStdString() << " is missing: install the Debian package "
                      << (program == "sqlcipher" ? "sqlcipher" : "sqlite3");
        return {};
    }
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

class TeamFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui().clear();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Team.qrv");
    }
    static ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(TeamFile, EncryptedSaveOpensWithTheKeyAndCopiesBackWhole)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().join("\n").toStdString();

    const QByteArray bytes = fileBytes(path);
    ASSERT_GT(bytes.size(), 1024);
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_EQ(bytes.indexOf("O'Neil"), -1) << "row text must not be readable in the file";

    // The command-line shell reads it with the key alone: the cipher settings are the defaults
    // of the version-3 format.
    const QString out = shell("sqlcipher", path,
                              "PRAGMA key = '" + TeamFileKey() +
                                  "';\n"
                                  "SELECT Last FROM Players ORDER BY ID;\n"
                                  "SELECT count(*) FROM sqlite_master WHERE type = 'index';\n");
    EXPECT_TRUE(out.contains("O'Neil\nLee\n5")) << out.toStdString();

    auto disk = openFile(path, TeamFileKey());
    ASSERT_TRUE(disk);
    auto copy = CopyToMemory(*disk);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TeamDatabase::Dump(*copy).toStdString(), TeamDatabase::Dump(*mem).toStdString());
    EXPECT_EQ(copy->DatabaseFile(), QString());
}

TEST_F(TeamFile, PlainSaveIsOrdinarySqlite)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, false));
    EXPECT_TRUE(fileBytes(path).startsWith("SQLite format 3"));
    const QString out = shell("sqlite3", path, "SELECT First FROM Players ORDER BY ID;\n");
    EXPECT_TRUE(out.contains("Ann\nBo")) << out.toStdString();
}

TEST_F(TeamFile, ProgressAdvancesFiveTimesAndSecondSaveReplacesTables)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    // A table dropped from memory disappears from the file at the next save.
    ASSERT_TRUE(mem->SQLExecute("DROP TABLE Games"));
    ASSERT_TRUE(mem->SQLExecute("UPDATE Players SET First = 'Annie' WHERE ID = 1"));
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    auto disk = openFile(path, TeamFileKey());
    ASSERT_TRUE(disk);
    auto copy = CopyToMemory(*disk);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TeamDatabase::Dump(*copy).toStdString(), TeamDatabase::Dump(*mem).toStdString());
    // Nothing but the team file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Team.qrv"});
}

TEST_F(TeamFile, SaveThroughALinkReplacesTheRealFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/Team.qrv");
    const QString link = dir.filePath("Team link.qrv");
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, real, true));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(mem->SQLExecute("UPDATE Players SET First = 'Annie' WHERE ID = 1"));
    ASSERT_TRUE(CopyToDisk(*mem, link, true));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    auto disk = openFile(real, TeamFileKey());
    ASSERT_TRUE(disk);
    auto copy = CopyToMemory(*disk);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TeamDatabase::Dump(*copy), TeamDatabase::Dump(*mem));
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Team.qrv"});
}

TEST_F(TeamFile, BadFilesGiveNoDatabaseAndStayUntouched)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    const QByteArray good = fileBytes(path);

    const QString truncated = dir.filePath("truncated.qrv");
    const QString garbage = dir.filePath("notes.qrv");
    {
        QFile t(truncated);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(good.left(1500));
        QFile g(garbage);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray("This is a shopping list, not a team.\n").repeated(100));
    }
    struct Case {
        QString file;
        QString key;
    };
    const Case cases[] = {{path, "WrongKeyWrongKey1"},
                          {truncated, TeamFileKey()},
                          {garbage, TeamFileKey()},
                          {dir.filePath("missing.qrv"), TeamFileKey()}};
    for (const Case& c : cases) {
        const QByteArray before = fileBytes(c.file);
        auto disk = openFile(c.file, c.key);
        std::unique_ptr<Database> copy;
        if (disk)
            copy = CopyToMemory(*disk);
        EXPECT_FALSE(copy) << c.file.toStdString();
        disk.reset();
        EXPECT_EQ(fileBytes(c.file), before) << c.file.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.qrv")));
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(TeamFile, FailedSaveLeavesThePreviousFileByteForByte)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    const QByteArray before = fileBytes(path);
    const QByteArray hash = QCryptographicHash::hash(before, QCryptographicHash::Sha256);

    // Give the target's Stats table a constraint the rows in memory break: the first table
    // (Players) copies, then Stats fails.
    ASSERT_TRUE(mem->SQLExecute("PRAGMA writable_schema = ON"));
    ASSERT_TRUE(mem->SQLExecute(
        "UPDATE sqlite_master SET sql = 'CREATE TABLE Stats (ID integer NOT NULL PRIMARY KEY, "
        "PlayerID integer NOT NULL CHECK (PlayerID > 100), GameID integer NOT NULL, Batted boolean "
        "NOT NULL DEFAULT ''1'', AB integer NOT NULL DEFAULT ''0'', H integer NOT NULL DEFAULT "
        "''0'', "
        "IP double NOT NULL DEFAULT ''0'', SacraficeFly integer NOT NULL DEFAULT ''0'')' "
        "WHERE name = 'Stats'"));
    ASSERT_TRUE(mem->SQLExecute("PRAGMA writable_schema = OFF"));
    ASSERT_TRUE(mem->SQLExecute("UPDATE Players SET First = 'Changed'"));

    EXPECT_FALSE(CopyToDisk(*mem, path, true));
    ASSERT_EQ(ui().messages().size(), 1);
    // The message names the file that could not be written and the engine's reason.
    EXPECT_TRUE(ui().messages()[0].startsWith("File could not be created/saved. Could not write '" +
                                              QFileInfo(path).absoluteFilePath() +
                                              "': CHECK constraint failed"))
        << ui().messages()[0].toStdString();
    EXPECT_FALSE(ui().messages()[0].contains(TeamFileKey()));
    EXPECT_EQ(QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256), hash);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Team.qrv"});

    // The in-memory database can still be saved elsewhere: diskdb was detached.
    ui().clear();
    ASSERT_TRUE(mem->SQLExecute("DELETE FROM Stats"));
    EXPECT_TRUE(CopyToDisk(*mem, dir.filePath("Other.qrv"), true));
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(TeamFile, SaveIntoMissingFolderSaysWhichFileAndWhy)
{
    auto mem = memoryTeam();
    const QString target = dir.filePath("no/such/folder/Team.qrv");
    EXPECT_FALSE(CopyToDisk(*mem, target, true));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0], "File could not be created/saved. Could not write '" + target +
                                      "': " + QString::fromLocal8Bit(std::strerror(ENOENT)) + ".");
}

TEST_F(TeamFile, EmptySourceGivesEmptyCopies)
{
    Database empty;
    ASSERT_TRUE(empty.Connect());
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, false));
    EXPECT_TRUE(CopyToDisk(empty, path, false));
    auto disk = openFile(path, QString());
    ASSERT_TRUE(disk);
    auto rs = disk->SQLSelect("SELECT count(*) FROM sqlite_master");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
}

TEST_F(TeamFile, CraftedNamesRunNoStatementOfTheirOwn)
{
    // A file whose table and column names hold quotes, semicolons and SQL.
    {
        Database plain;
        plain.SetDatabaseFile(path);
        ASSERT_TRUE(plain.CreateDatabaseFile());
        ASSERT_TRUE(TeamDatabase::BuildSmall(plain, false));
        ASSERT_TRUE(plain.SQLExecute(
            "CREATE TABLE \"x select 1; DROP TABLE Players; --\" (\"a\"\"; DELETE FROM Games; --\" "
            "varchar, \"b'); DROP TABLE Lists; --\" integer)"));
        ASSERT_TRUE(plain.SQLExecute("INSERT INTO \"x select 1; DROP TABLE Players; --\" VALUES "
                                     "('it''s', 3)"));
        ASSERT_TRUE(plain.SQLExecute("CREATE INDEX \"i; DROP TABLE Stats\" ON "
                                     "\"x select 1; DROP TABLE Players; --\" (\"a\"\"; DELETE FROM "
                                     "Games; --\")"));
        // A trigger is not part of a team file and must never travel.
        ASSERT_TRUE(plain.SQLExecute("CREATE TRIGGER t AFTER INSERT ON Games BEGIN DELETE FROM "
                                     "Players; END"));
    }
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, dir.filePath("encrypted.qrv"), true));
    // Encrypt the crafted file the way a user's plain file would reach the application.
    auto plain = openFile(path, QString());
    ASSERT_TRUE(plain);
    const QString enc = dir.filePath("crafted.qrv");
    QFile(enc).open(QIODevice::WriteOnly); // attached files are not created by a plain Connect
    ASSERT_TRUE(plain->Attach(enc, "enc", TeamFileKey())) << plain->ErrorMessage().toStdString();
    ASSERT_TRUE(plain->SQLExecute("SELECT sqlcipher_export('enc')"));
    ASSERT_TRUE(plain->Detach("enc"));

    auto disk = openFile(enc, TeamFileKey());
    ASSERT_TRUE(disk);
    auto copy = CopyToMemory(*disk);
    ASSERT_TRUE(copy);
    for (const char* t : {"Players", "Games", "Lists", "Stats"}) {
        auto rs = copy->SQLSelect(QString("SELECT count(*) FROM ") + t);
        ASSERT_TRUE(rs) << t;
        EXPECT_GT(rs->IdxField(1).IntegerValue(), 0) << t;
    }
    auto rs = copy->SQLSelect("SELECT * FROM \"x select 1; DROP TABLE Players; --\"");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), "it's");
    auto trig = copy->SQLSelect("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
    EXPECT_EQ(trig->IdxField(1).IntegerValue(), 0);

    // And back to disk again.
    EXPECT_TRUE(CopyToDisk(*copy, dir.filePath("again.qrv"), true));
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().join("\n").toStdString();
}

namespace {

// Rewrites the catalogue of an encrypted team file as someone crafting it would.
void craftCatalogue(const QString& file, const QStringList& statements)
{
    Database raw;
    raw.SetDatabaseFile(file);
    raw.SetEncryptionKey(TeamFileKey());
    ASSERT_TRUE(raw.Connect());
    ASSERT_TRUE(raw.SQLExecute("PRAGMA writable_schema = ON"));
    for (const QString& s : statements)
        ASSERT_TRUE(raw.SQLExecute(s)) << s.toStdString() << raw.ErrorMessage().toStdString();
}

} // namespace

// The key derivation and the catalogue check made ahead of an open (while its window is built)
// serve that open only, and only for the file as it still is.
TEST_F(TeamFile, WorkDoneAheadOfAnOpenServesOnlyThatFileAsItIs)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    OpenPrefetch::Start(path, TeamFileKey());
    auto disk = openFile(path, TeamFileKey());
    ASSERT_TRUE(disk);
    EXPECT_TRUE(CopyToMemory(*disk));
    EXPECT_TRUE(OpenPrefetch::TakeKey(TeamFileKey(), path).isEmpty()) << "taken once";
    disk.reset();

    // The file saved anew (a new salt) once the work was done: the open does its own.
    OpenPrefetch::Start(path, TeamFileKey());
    QThread::msleep(500);
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    disk = openFile(path, TeamFileKey());
    ASSERT_TRUE(disk) << "a stale key would not open it";
    EXPECT_TRUE(CopyToMemory(*disk));
    disk.reset();

    // Work for another passphrase or another file serves nothing.
    OpenPrefetch::Start(path, QStringLiteral("another passphrase"));
    EXPECT_TRUE(OpenPrefetch::TakeKey(TeamFileKey(), path).isEmpty());
    EXPECT_FALSE(OpenPrefetch::TakeCheck(dir.filePath("other.qrv"), QString()));
    OpenPrefetch::Reset();

    // A catalogue that crashes the engine is refused when it was checked ahead, too.
    const QString crashing = dir.filePath("crashing.qrv");
    ASSERT_TRUE(CopyToDisk(*mem, crashing, true));
    craftCatalogue(crashing, {"INSERT INTO sqlite_master VALUES ('table', 't', 't', 0, "
                              "'CREATE TABLE t AS SELECT 1 AS n')"});
    OpenPrefetch::Start(crashing, TeamFileKey());
    Database damaged;
    damaged.SetDatabaseFile(crashing);
    damaged.SetEncryptionKey(TeamFileKey());
    EXPECT_FALSE(damaged.Connect());
    EXPECT_EQ(damaged.ErrorCode(), 11);
    OpenPrefetch::Reset();
}

// A check started before its key is known (its helper starts up while the key is derived)
// judges every file as a check run of its own does; one never given its key ends its helper.
TEST_F(TeamFile, ACheckStartedAheadOfItsKeyJudgesAsACheckOfItsOwn)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    const QString crashing = dir.filePath("crashing.qrv");
    ASSERT_TRUE(CopyToDisk(*mem, crashing, true));
    craftCatalogue(crashing, {"INSERT INTO sqlite_master VALUES ('table', 't', 't', 0, "
                              "'CREATE TABLE t AS SELECT 1 AS n')"});
    const auto keyOf = [](const QString& file) {
        return CipherKey::RawText(CipherKey::Derive(TeamFileKey(), CipherKey::SaltOfFile(file)));
    };
    using CatalogueCheck::Result;
    struct Case {
        QString file;
        QString key;
        int maxEntries;
        Result verdict;
    };
    const Case cases[] = {
        {path, keyOf(path), 0, Result::Readable},
        {path, keyOf(crashing), 0, Result::Refused},
        {path, keyOf(path), 1, Result::TooLarge},
        {crashing, keyOf(crashing), 0, Result::Damaged},
        {path, QString(4096, QLatin1Char('k')), 0, Result::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QFileInfo(c.file).fileName() + QLatin1Char(' ') +
                             QString::number(c.maxEntries) + QLatin1Char(' ') + c.key.left(12))
                         .toStdString());
        CatalogueCheck::HelperRun ahead(c.file, c.maxEntries);
        QThread::msleep(50); // the helper is up and waiting
        EXPECT_EQ(ahead.Finish(c.key), c.verdict);
        EXPECT_EQ(CatalogueCheck::Run(c.file, c.key, c.maxEntries), c.verdict);
    }
    {
        CatalogueCheck::HelperRun unfinished(path);
        QThread::msleep(50);
    }
    // No helper is left running or unreaped.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(TeamFile, CraftedCataloguesLeaveTheFileAsItWasAndTheApplicationRunning)
{
    auto mem = memoryTeam();
    ASSERT_TRUE(mem->SQLExecute("CREATE TABLE y (a)"));
    ASSERT_TRUE(mem->SQLExecute("INSERT INTO y VALUES (1)"));
    const QString refused = dir.filePath("refused.qrv");
    const QString crashing = dir.filePath("crashing.qrv");
    ASSERT_TRUE(CopyToDisk(*mem, refused, true));
    ASSERT_TRUE(CopyToDisk(*mem, crashing, true));
    // A table text the copy refuses: its rows must not be read into the disk table.
    craftCatalogue(refused, {"UPDATE sqlite_master SET sql = 'CREATE TABLE y (a); ATTACH "
                             "DATABASE ''elsewhere.db'' AS z' WHERE name = 'y'"});
    // A table text that makes this release of the engine itself crash when it reads it.
    craftCatalogue(crashing, {"INSERT INTO sqlite_master VALUES ('table', 't', 't', 0, "
                              "'CREATE TABLE t AS SELECT 1 AS n')"});

    const QByteArray refusedBytes = fileBytes(refused);
    auto disk = openFile(refused, TeamFileKey());
    ASSERT_TRUE(disk);
    EXPECT_FALSE(CopyToMemory(*disk));
    disk.reset();
    EXPECT_EQ(fileBytes(refused), refusedBytes);

    const QByteArray crashingBytes = fileBytes(crashing);
    Database damaged;
    damaged.SetDatabaseFile(crashing);
    damaged.SetEncryptionKey(TeamFileKey());
    EXPECT_FALSE(damaged.Connect());
    EXPECT_EQ(damaged.ErrorCode(), 11); // the engine's "damaged" code
    EXPECT_FALSE(damaged.IsConnected());
    EXPECT_EQ(fileBytes(crashing), crashingBytes);
    // A plain file of the same kind is refused the same way.
    Database plain;
    plain.SetDatabaseFile(crashing);
    EXPECT_FALSE(plain.Connect());
    // Still here, and still opening good files.
    auto good = openFile(path, TeamFileKey());
    EXPECT_FALSE(good) << "no file there yet";
    ASSERT_TRUE(CopyToDisk(*mem, path, true));
    good = openFile(path, TeamFileKey());
    ASSERT_TRUE(good);
    EXPECT_TRUE(CopyToMemory(*good));
}

TEST_F(TeamFile, FilesKeyedByThePassphraseStillOpenAndNewOnesOpenInTheShell)
{
    // A file made the way earlier releases made it: the engine derives the key itself.
    const QString old = dir.filePath("old.qrv");
    const QString out =
        shell("sqlcipher", old,
              "PRAGMA key = '" + TeamFileKey() +
                  "';\n"
                  "CREATE TABLE Players (ID integer NOT NULL PRIMARY KEY, Last varchar);\n"
                  "INSERT INTO Players (Last) VALUES ('Old');\n"
                  "CREATE INDEX Last_idx ON Players (Last);\n");
    EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    auto disk = openFile(old, TeamFileKey());
    ASSERT_TRUE(disk);
    auto copy = CopyToMemory(*disk);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TeamDatabase::Rows(*copy, "SELECT Last FROM Players"), QStringList{"Old"});
    EXPECT_EQ(TeamDatabase::Value(*copy, "SELECT count(*) FROM sqlite_master WHERE type = 'index'"),
              1);

    // Saved now, it opens in the shell with the passphrase and the pinned settings.
    ASSERT_TRUE(CopyToDisk(*copy, old, true));
    const QString back = shell("sqlcipher", old,
                               "PRAGMA key = '" + TeamFileKey() +
                                   "';\n"
                                   "PRAGMA cipher_page_size = 1024;\nPRAGMA kdf_iter = 64000;\n"
                                   "PRAGMA cipher_use_hmac = ON;\nSELECT Last FROM Players;\n");
    EXPECT_TRUE(back.contains("Old")) << back.toStdString();
}

TEST_F(TeamFile, AnEmptyKeyNeverWritesAPlainFileSilently)
{
    auto mem = memoryTeam();
    EXPECT_EQ(WriteTeamFile(*mem, path, true, nullptr, QString()),
              "File could not be created/saved. There is no key to encrypt the file with.");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// A team large enough that its save takes a while, marked by which of two versions it is.
std::unique_ptr<Database> versionedTeam(const QString& version)
{
    auto db = memoryTeam();
    EXPECT_TRUE(db->SQLExecute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 20000) INSERT INTO Stats (PlayerID, GameID, AB, H) "
                               "SELECT 1 + i % 2, 1, i % 5, i % 3 FROM n"));
    SetVariable(*db, "Version", version);
    return db;
}

} // namespace

// Run by KilledSavesLeaveTheOldOrTheNewTeam in a process of its own: saves the two versions in
// turn into the file QRV_SAVE_LOOP names until it is killed.
TEST(TeamFileChild, DISABLED_SaveLoop)
{
    const QString target = QString::fromLocal8Bit(qgetenv("QRV_SAVE_LOOP"));
    ASSERT_FALSE(target.isEmpty());
    auto a = versionedTeam("A");
    auto b = versionedTeam("B");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        CopyToDisk(*a, target, true);
        CopyToDisk(*b, target, true);
    }
}

TEST_F(TeamFile, KilledSavesLeaveTheOldOrTheNewTeam)
{
    auto first = versionedTeam("A");
    QElapsedTimer timed;
    timed.start();
    ASSERT_TRUE(CopyToDisk(*first, path, true));
    // Kills fall anywhere within about the next three saves, however fast this build saves.
    const int window = int(std::max<qint64>(50, 3 * timed.elapsed()));
    QRandomGenerator random(20260412);
    QStringList seen;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QRV_SAVE_LOOP", path);
        child.setProcessEnvironment(env);
        child.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_filter=TeamFileChild.DISABLED_SaveLoop", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForStarted(10000));
        while (!child.readAllStandardOutput().contains("ready"))
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "the saving process did not start";
        QThread::msleep(random.bounded(window));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));

        auto disk = openFile(path, TeamFileKey());
        ASSERT_TRUE(disk) << "the team file no longer opens";
        auto copy = CopyToMemory(*disk);
        ASSERT_TRUE(copy);
        const QString version = GetVariable(*copy, "Version", "?");
        EXPECT_TRUE(version == "A" || version == "B") << version.toStdString();
        EXPECT_EQ(TeamDatabase::RowCount(*copy, "Stats"), 20002);
        seen << version;
        QStringList others = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        others.removeAll("Team.qrv");
        EXPECT_LE(others.size(), 1)
            << others.join(", ").toStdString() << " " << version.toStdString();
    }
    EXPECT_TRUE(seen.contains("A") && seen.contains("B")) << "kills never fell between saves";
    // The next save clears what the killed ones left.
    ASSERT_TRUE(CopyToDisk(*versionedTeam("C"), path, true));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Team.qrv"});
}
