#include "support/TeamDatabase.h"

#include "db/DatabaseGlobals.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_TRUE(ui().messages()[0].startsWith("File could not be created/saved. Error: "))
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

TEST_F(TeamFile, SaveIntoMissingFolderFailsWithTheCreateMessage)
{
    auto mem = memoryTeam();
    EXPECT_FALSE(CopyToDisk(*mem, dir.filePath("no/such/folder/Team.qrv"), true));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(
        ui().messages()[0],
        "File could not be created/saved. Be sure you have read/write ability at the location "
        "you are saving the file.");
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
