#include "platform/OutsideFile.h"
#include "platform/Database.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(OutsideFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir dir;
    struct Case {
        QString name;
        OutsideFile::Status status;
    };
    const QList<Case> cases = {
        {"fifo", OutsideFile::Status::NotRegular},
        {"link to /dev/zero", OutsideFile::Status::NotRegular},
        {"folder", OutsideFile::Status::NotRegular},
        {"empty file", OutsideFile::Status::Read},
        {"over-limit file", OutsideFile::Status::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = dir.filePath(c.name.at(0) + QString::number(c.name.size()));
        ASSERT_TRUE(HostileFiles::Make(c.name, path));
        EXPECT_EQ(OutsideFile::ReadAll(path, OutsideFile::kDefaultLimit).status, c.status);
        EXPECT_EQ(OutsideFile::IsRegular(path), c.status != OutsideFile::Status::NotRegular);
        // Nor does the database engine wait on them.
        if (c.status == OutsideFile::Status::NotRegular) {
            Database db;
            db.SetDatabaseFile(path);
            EXPECT_FALSE(db.Connect());
            EXPECT_FALSE(db.CreateDatabaseFile());
        }
    }
    EXPECT_EQ(OutsideFile::ReadAll(dir.filePath("missing"), 10).status,
              OutsideFile::Status::Missing);

    // A regular file behind a link is read; the limit counts its bytes.
    const QString text = dir.filePath("text");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ASSERT_TRUE(QFile::link(text, dir.filePath("link")));
    const OutsideFile::Result r = OutsideFile::ReadAll(dir.filePath("link"), 10);
    EXPECT_EQ(r.status, OutsideFile::Status::Read);
    EXPECT_EQ(r.bytes, QByteArray("0123456789"));
    EXPECT_EQ(OutsideFile::ReadAll(text, 9).status, OutsideFile::Status::TooLarge);
    EXPECT_EQ(OutsideFile::ReadAll(text, -1).bytes.size(), 10);
}

} // namespace
