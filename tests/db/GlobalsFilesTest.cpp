#include "db/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(GetNewFileName, TakesTheFirstNameNoItemHas)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    EXPECT_EQ(Globals::GetNewFileName("Untitled", d), "Untitled");

    QDir(d).mkdir("Untitled"); // a folder takes the name as well as a file would
    touch(d + "/Untitled.qrv");  // and only the exact name counts
    EXPECT_EQ(Globals::GetNewFileName("Untitled", d), "Untitled1");
    touch(d + "/Untitled1");
    EXPECT_EQ(Globals::GetNewFileName("Untitled", d), "Untitled2");

    touch(d + "/Team.QRV");
    EXPECT_EQ(Globals::GetNewFileName("Team.QRV", d), "Team1.QRV");
    EXPECT_EQ(Globals::GetNewFileName("Team.qrv", d), "Team.qrv");

    // A link to nothing is an item too.
    QFile::link(d + "/missing", d + "/Dangling");
    EXPECT_EQ(Globals::GetNewFileName("Dangling", d), "Dangling1");
}

TEST(GetNewFileName, NeverNamesAnExistingItemWhenTheUsualNamesAreTaken)
{
    QTemporaryDir dir;
    touch(dir.filePath("Untitled"));
    for (int n = 1; n <= 998; ++n)
        touch(dir.filePath("Untitled" + QString::number(n)));
    EXPECT_EQ(Globals::GetNewFileName("Untitled", dir.path()), "Untitled999");
}

TEST(GetFolderitemCopyName, NamesTheCopyWithTheSuffixBeforeTheExtension)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    const QString suffix = QStringLiteral(" backup");
    struct Case {
        QString file;
        QStringList taken;
        QString expected;
    };
    const QList<Case> cases{
        {"Team.qrv", {}, "Team backup.qrv"},
        {"Team.qrv", {"Team backup.qrv"}, "Team backup 1.qrv"},
        {"Team.qrv", {"Team backup.qrv", "Team backup 1.qrv"}, "Team backup 2.qrv"},
        {"Untitled", {}, "Untitled backup"},
        {"Untitled", {"Untitled backup"}, "Untitled backup 1"},
        {"a.txt.b.txt", {}, "a backup.txt"},
    };
    for (const Case& c : cases) {
        QTemporaryDir sub;
        for (const QString& t : c.taken)
            touch(sub.filePath(t));
        EXPECT_EQ(Globals::GetFolderitemCopyName(sub.filePath(c.file), suffix),
                  sub.filePath(c.expected))
            << c.file.toStdString();
    }
    // The file itself need not exist; the copy lands beside it.
    EXPECT_EQ(Globals::GetFolderitemCopyName(d + "/x.csv", suffix), d + "/x backup.csv");
}

TEST(GetFolderitemCopyName, GivesNothingWhenEveryCandidateIsTaken)
{
    QTemporaryDir dir;
    touch(dir.filePath("Team backup.qrv"));
    for (int n = 1; n <= 999; ++n)
        touch(dir.filePath("Team backup " + QString::number(n) + ".qrv"));
    EXPECT_TRUE(Globals::GetFolderitemCopyName(dir.filePath("Team.qrv"), " backup").isEmpty());
    QFile::remove(dir.filePath("Team backup 999.qrv"));
    EXPECT_EQ(Globals::GetFolderitemCopyName(dir.filePath("Team.qrv"), " backup"),
              dir.filePath("Team backup 999.qrv"));
}

TEST(DeleteFilesFromFolder, EmptiesTheFolderDepthFirstAndLeavesLinkedItemsOutsideAlone)
{
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"));
    QDir(outside.path()).mkdir("keepdir");
    touch(outside.filePath("keepdir/inner.txt"));

    QTemporaryDir dir;
    const QString d = dir.path();
    touch(d + "/index.html");
    touch(d + "/.hidden");
    QDir(d).mkpath("sub/deeper");
    touch(d + "/sub/a.html");
    touch(d + "/sub/deeper/b.html");
    ASSERT_TRUE(QFile::link(outside.path() + "/keepdir", d + "/linkToDir"));
    ASSERT_TRUE(QFile::link(outside.path() + "/keep.txt", d + "/linkToFile"));
    ASSERT_TRUE(QFile::link(d + "/nothing", d + "/dangling"));

    Globals::DeleteFilesFromFolder(d);
    EXPECT_TRUE(QFileInfo(d).isDir()) << "the folder itself stays";
    EXPECT_EQ(entries(d), QStringList{});
    EXPECT_EQ(entries(outside.path()), (QStringList{"keep.txt", "keepdir"}));
    EXPECT_EQ(entries(outside.filePath("keepdir")), QStringList{"inner.txt"});

    Globals::DeleteFilesFromFolder(d); // an empty folder is left as it is
    EXPECT_TRUE(QFileInfo(d).isDir());
}

TEST(GetLastErrorCodeMessage, GivesTheSentenceOfEachCodeWithTheFileName)
{
    const QString file = QStringLiteral("/home/coach/Teams/Tigers.qrv");
    const QList<std::pair<int, QString>> cases{
        {100, "Destination does not exist for file 'Tigers.qrv' (Error 100)"},
        {101, "The File 'Tigers.qrv' was not found (Error 101)"},
        {102, "Access was denied for file 'Tigers.qrv' (Error 102)"},
        {103, "You ran out of memory for file 'Tigers.qrv' (Error 103)"},
        {104, "The file 'Tigers.qrv' is in use (Error 104)"},
        {105, "105  InvalidName  You used an Invalid name for file 'Tigers.qrv' (Error 105)"},
        {32, "32  ERROR_LOCK_VIOLATION  The process cannot access the file because it is being "
             "used by another process."},
        {0, ""},
        {106, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Globals::GetLastErrorCodeMessage(file, code), text) << code;
}
