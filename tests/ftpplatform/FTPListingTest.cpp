// Listing replies in the forms servers send, and the small path and size helpers of the client.
#include "platform/FTPListing.h"
#include "platform/FTPModule.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(QRV_FIXTURES "/ftp/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

struct Entry {
    const char* name;
    const char* type;
    double size;
    QDateTime modified;
};

void ExpectEntries(const FTPListing& listing, const std::vector<Entry>& expected)
{
    ASSERT_EQ(listing.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < listing.Count(); ++i) {
        const FTPListItem& item = listing.Item(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(item.Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(item.Type, QString::fromLatin1(expected[i].type));
        EXPECT_EQ(item.Size, expected[i].size);
        EXPECT_EQ(item.LastModified, expected[i].modified);
        EXPECT_EQ(item.Path, FTPModule::JoinPath(listing.Path, item.Name));
    }
}

QDateTime At(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

TEST(FTPListing, ReadsUnixLines)
{
    const FTPListing listing =
        FTPListing::Parse(QStringLiteral("/web"), Fixture("unix_listing.txt"), At(2021, 3, 10, 12));
    ExpectEntries(listing, {
                               {"reports", "Directory", 4096, At(2021, 3, 3, 9, 15)},
                               {"Team Roster.html", "File", 52311, At(2021, 3, 3)},
                               {"current", "Link", 11, At(2021, 1, 15, 10, 0)},
                               {".htaccess", "File", 512, At(2020, 12, 31)},
                               {"tty0", "", 64, At(2021, 1, 1, 12, 0)},
                               // July lies ahead of the listing's March, so it is last year's.
                               {"no group.css", "File", 2048, At(2020, 7, 4, 18, 30)},
                           });
    EXPECT_EQ(listing.Item(2).LinkTarget, QStringLiteral("reports/new"));
    EXPECT_TRUE(listing.Item(0).IsDirectory());
    EXPECT_TRUE(listing.Item(1).IsFile());
    EXPECT_TRUE(listing.Item(2).IsLink());
    EXPECT_FALSE(listing.Item(2).IsFile() || listing.Item(2).IsDirectory());
    EXPECT_FALSE(listing.Item(4).IsFile() || listing.Item(4).IsDirectory() ||
                 listing.Item(4).IsLink());
    EXPECT_TRUE(listing.Refused.isEmpty());
    // The entry travels in a list cell's tag.
    EXPECT_EQ(QVariant::fromValue(listing.Item(1)).value<FTPListItem>().Path,
              QStringLiteral("/web/Team Roster.html"));

    const FTPListing visible = listing.VisibleFiles();
    EXPECT_EQ(visible.Path, QStringLiteral("/web"));
    ASSERT_EQ(visible.Count(), 5);
    for (int i = 0; i < visible.Count(); ++i)
        EXPECT_FALSE(visible.Item(i).Name.startsWith(QLatin1Char('.')));
}

TEST(FTPListing, ReadsDosLines)
{
    const FTPListing listing = FTPListing::Parse(QStringLiteral("/"), Fixture("dos_listing.txt"));
    ExpectEntries(listing, {
                               {"reports", "Directory", 0, At(2021, 3, 3, 9, 15)},
                               {"Team Roster.html", "File", 52311, At(2021, 3, 3, 14, 30)},
                               {"notes.txt", "File", 1024, At(2020, 12, 31, 23, 59)},
                               {"old.htm", "File", 512, At(1999, 1, 15, 0, 5)},
                               {"My Pages", "Directory", 0, At(2021, 7, 4, 12, 30)},
                           });
    EXPECT_EQ(listing.Item(4).Path, QStringLiteral("/My Pages"));
}

TEST(FTPListing, RefusesNamesThatLeaveTheFolder)
{
    const FTPListing listing =
        FTPListing::Parse(QStringLiteral("/site"), Fixture("hostile_listing.txt"));
    ASSERT_EQ(listing.Count(), 1);
    EXPECT_EQ(listing.Item(0).Name, QStringLiteral("good.txt"));
    EXPECT_EQ(listing.Item(0).Path, QStringLiteral("/site/good.txt"));
    EXPECT_EQ(listing.Refused,
              (QStringList{QStringLiteral("../evil"), QStringLiteral("a/b"),
                           QStringLiteral("../../up"), QStringLiteral("/etc/evil")}));

    // A NUL would cut the name short where it meets a C string.
    QByteArray nul("-rw-r--r-- 1 x x 10 Jan  1  2021 evil");
    nul.append('\0').append("x\r\nnot a listing line\n\n");
    const FTPListing withNul = FTPListing::Parse(QStringLiteral("/"), nul);
    EXPECT_EQ(withNul.Count(), 0);
    EXPECT_EQ(withNul.Refused.size(), 1);
}

TEST(FTPModule, FormatsSizes)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        double bytes;
        const char* text;
    } cases[] = {{0, "0B"},    {512, "512B"},      {1000, "1,000B"},   {1023, "1,023B"},
                 {1024, "1K"}, {2048, "2K"},       {3072, "3K"},       {1535, "1K"},
                 {1536, "2K"}, {1572864, "1.5MB"}, {1048576, "1.0MB"}, {1610612736, "1.5GB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FTPModule::FormatBytes(c.bytes, us), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(FTPModule, FindsParentFolders)
{
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {{"/a/b/c", "/a/b"}, {"/a/b/", "/a"}, {"/a", "/"}, {"/a/", "/"},
                 {"/", "/"},         {"", "/"},       {"a", "/"},  {"a/b", "/a"}};
    for (const auto& c : cases)
        EXPECT_EQ(FTPModule::ParentDirectory(QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.parent))
            << c.path;
    EXPECT_EQ(FTPModule::ParentDirectory(QStringLiteral("/"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST(FTPModule, ChecksNamesAndPaths)
{
    for (const char* bad : {"", ".", "..", "a/b", "../evil", "x\rDELE y", "x\ny"})
        EXPECT_FALSE(FTPModule::IsSafeName(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(FTPModule::IsSafeName(QStringLiteral("a") + QChar(0)));
    for (const char* good : {"a", ".htaccess", "...", "Team Roster.html", "a..b"})
        EXPECT_TRUE(FTPModule::IsSafeName(QString::fromLatin1(good))) << good;

    const QString base = QStringLiteral("/home/coach");
    const struct {
        const char* path;
        const char* normal;
    } cases[] = {{"", "/home/coach"},
                 {"web", "/home/coach/web"},
                 {"/web//pages/", "/web/pages"},
                 {"/", "/"},
                 {"../etc", ""},
                 {"/a/./b", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FTPModule::NormalizePath(QString::fromLatin1(c.path), base),
                  QString::fromLatin1(c.normal))
            << c.path;
}

TEST(FTPModule, ChoosesTextByExtension)
{
    for (const char* text :
         {"page.html", "INDEX.HTM", "styles.css", "sort.js", "data.xml", "notes.txt"})
        EXPECT_TRUE(FTPModule::IsTextFileName(QString::fromLatin1(text))) << text;
    for (const char* binary : {"photo.jpg", "Team.plist", "html", "archive.html.gz", "README"})
        EXPECT_FALSE(FTPModule::IsTextFileName(QString::fromLatin1(binary))) << binary;
}
