// Replacing a file whole, through symbolic links, and the error codes of failed file work.
#include "platform/FileReplacement.h"
#include "platform/FileErrors.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

TEST(FileReplacement, ThroughALinkTheLinkStaysAndTheRealFileIsReplaced)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("data/Team.qrv");
    const QString link = dir.filePath("Team link.qrv");
    ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
    write(real, "old");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(real, link));

    EXPECT_EQ(ReplaceFileContents(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytes(real), "new");
    EXPECT_EQ(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // Nothing is left beside either file.
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Team.qrv"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Team link.qrv"});
}

TEST(FileReplacement, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("prefs.txt");
    write(target, "old");
    EXPECT_EQ(ReplaceFile(target,
                          [](const QString& temp) {
                              QFile f(temp);
                              f.open(QIODevice::WriteOnly);
                              f.write("half");
                              return QStringLiteral("disk full");
                          }),
              "disk full");
    EXPECT_EQ(bytes(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prefs.txt"});

    // What an interrupted replacement left (its file and a journal) goes at the next one.
    for (const QString& left : FileReplacement::LeftoversOf(target).mid(0, 2))
        write(left, "stale");
    EXPECT_EQ(ReplaceFileContents(target, "new"), QString());
    EXPECT_EQ(bytes(target), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prefs.txt"});

    // A folder that does not exist: an error text and the code of a missing destination.
    FileReplacement nowhere(dir.filePath("missing/prefs.txt"));
    EXPECT_FALSE(nowhere.Begin().isEmpty());
    EXPECT_EQ(nowhere.ErrorCode(), FileErrors::kDestinationMissing);
}

TEST(FileReplacement, WhatIsNotAFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("link to fifo")));
    for (const char* target : {"fifo", "folder", "link to fifo"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(ReplaceFileContents(dir.filePath(target), "new").isEmpty());
    }
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("link to fifo")).isSymLink());
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"fifo", "folder", "link to fifo"}));
}

TEST(FileErrors, CodesOfFailedOperations)
{
    struct Case {
        int error;
        bool destination;
        int code;
    };
    const Case cases[] = {
        {0, false, 0},
        {ENOENT, false, 101},
        {ENOENT, true, 100},
        {EACCES, false, 102},
        {EROFS, true, 102},
        {ENOMEM, false, 103},
        {ENOSPC, true, 103},
        {EBUSY, false, 104},
        {ENAMETOOLONG, true, 105},
        {EAGAIN, false, 32},
        {EXDEV, true, FileErrors::kUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrors::FromErrno(c.error, c.destination), c.code) << c.error;
    EXPECT_EQ(FileErrors::FromFileError(QFileDevice::NoError, EACCES), 0);
    EXPECT_EQ(FileErrors::FromFileError(QFileDevice::OpenError, EACCES), 102);
    EXPECT_EQ(FileErrors::FromFileError(QFileDevice::OpenError, 0, true), 100);

    QTemporaryDir dir;
    const QString from = dir.filePath("Team.qrv");
    write(from, "team");
    ASSERT_TRUE(QFile::setPermissions(from, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileErrors::CopyFile(from, dir.filePath("Team backup.qrv")), 0);
    EXPECT_EQ(bytes(dir.filePath("Team backup.qrv")), "team");
    EXPECT_EQ(QFile::permissions(dir.filePath("Team backup.qrv")) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(FileErrors::CopyFile(dir.filePath("none.qrv"), dir.filePath("x.qrv")), 101);
    EXPECT_EQ(FileErrors::CopyFile(from, dir.filePath("no/such/folder.qrv")), 100);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.qrv")));
}
