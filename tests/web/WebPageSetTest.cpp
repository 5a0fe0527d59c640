// Writing the page set: one page per report and sub-report, made from the reports' rows under
// a name of its own that the other pages link to, each file replaced whole, failures collected
// and told once, the team file left as it was.
#include "ReportSite.h"

#include "platform/UIServices.h"
#include "support/QStringPrinter.h"
#include "support/TeamDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingProgress : public ProgressHandle {
public:
    QStringList calls;
    void Update(qint64 value) override { calls << QStringLiteral("update %1").arg(value); }
    void SetCaption(const QString& caption) override { calls << caption; }
    void SetSteps(qint64 steps) override { calls << QStringLiteral("steps %1").arg(steps); }
    void End() override {}
};

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

QStringList files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList gameLogs()
{
    QStringList names;
    for (int id = 1; id <= 12; ++id)
        names << QStringLiteral("GameLog%1.html").arg(id);
    return names;
}

// A copy of the Batting report under another name, last in the list.
void copyBatting(Database& db, qint64 id, const QString& name)
{
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Lists (ID, Name, TableName, Type, sqlSelect, Show, "
                              "sortCol, sortDir, listOrder, groupWithNext) SELECT ?, ?, TableName, "
                              "Type, sqlSelect, 1, sortCol, sortDir, ?, 0 FROM Lists WHERE ID = 1",
                              {id, name, 100 + id}));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO ListFields (ListID, colExpression, aliasName, "
                              "Alignment, fieldOrder, Show, colWidth, Format) SELECT ?, "
                              "colExpression, aliasName, Alignment, fieldOrder, Show, colWidth, "
                              "Format FROM ListFields WHERE ListID = 1",
                              {id}));
}

} // namespace

TEST(WebPageSetTest, WritesOnePagePerReportAndSubReportAndLeavesTheTeamAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    {
        QFile old(folder + "/Batting.html");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x')); // an older, longer page of the same name
        QFile other(folder + "/Renamed.html");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("keep");
    }
    auto db = ReportSite::CreateTeam();
    const QString before = TeamDatabase::Dump(*db);

    WebSitePages pages(*db, ReportSite::Site(*db));
    RecordingProgress progress;
    const WebPageSetResult result = WriteWebPageSet(pages, folder, &progress);

    EXPECT_TRUE(result.complete()) << result.Message(folder).toStdString();
    EXPECT_EQ(result.pagesWritten, 14);
    QStringList expected = QStringList{"Batting.html", "Notes.html", "Renamed.html"} + gameLogs();
    expected.sort();
    EXPECT_EQ(files(folder), expected);
    // Each file holds its page whole, as the page of that report is made for the preview.
    EXPECT_EQ(readFile(folder + "/Batting.html"), pages.PageText(0, -1));
    EXPECT_EQ(pages.FileName(2, 3), "GameLog5.html"); // players by last name: de Silva last
    EXPECT_EQ(readFile(folder + "/GameLog5.html"), pages.PageText(2, 3));
    EXPECT_EQ(readFile(folder + "/Renamed.html"), "keep");
    // The Pitching report is grouped under Batting, and Old has no page.
    const QString batting = readFile(folder + "/Batting.html");
    EXPECT_TRUE(batting.contains("<p align='center'><b>Pitching</b></p>"));
    EXPECT_EQ(batting.count("<table class= sortable"), 2);

    EXPECT_EQ(
        progress.calls,
        QStringList({"steps 4", "Creating Reports: Batting", "update -1",
                     "Creating Reports: Pitching", "Creating Reports: Game Log", "update -1",
                     "Creating Reports: Notes", "update -1", "Creating Reports: Old", "update 4"}));
    // Nothing of the team changed on the way, not even a chooser's remembered position.
    EXPECT_EQ(TeamDatabase::Dump(*db), before);
}

TEST(WebPageSetTest, NamesAreVisibleUniqueInAnyCaseAndTheMenusLeadToThem)
{
    auto db = ReportSite::CreateTeam();
    copyBatting(*db, 20, QStringLiteral("Статистика"));
    copyBatting(*db, 21, QStringLiteral("Roster"));
    copyBatting(*db, 22, QStringLiteral("roster"));
    copyBatting(*db, 23, QString(300, 'W'));
    QTemporaryDir dir;
    WebSitePages pages(*db, ReportSite::Site(*db));
    const WebPageSetResult result = WriteWebPageSet(pages, dir.path(), nullptr);
    ASSERT_TRUE(result.complete()) << result.Message(dir.path()).toStdString();

    const QStringList written = files(dir.path());
    QStringList expected =
        QStringList{"Batting.html",  "Notes.html",
                    "report20.html", "Roster.html",
                    "roster-2.html", QString(WebReportMenus::kMaxNameLength, 'W') + ".html"} +
        gameLogs();
    expected.sort();
    EXPECT_EQ(written, expected);
    QSet<QString> folded;
    for (const QString& name : written)
        folded.insert(name.toLower());
    EXPECT_EQ(folded.size(), written.size());

    // Every page's report menu lists every report with a page, each entry leading to that
    // report's file, and marks the page's own report; its sub-report menu leads to the files
    // of the players' pages.
    const QRegularExpression option(
        QStringLiteral("<option value=\"([^\"]*)\"( selected)?>([^<]*)</option>"));
    const QHash<QString, QString> reportFiles{{"Batting", "Batting.html"},
                                              {"Notes", "Notes.html"},
                                              {"Статистика", "report20.html"},
                                              {"Roster", "Roster.html"},
                                              {"roster", "roster-2.html"}};
    for (const QString& file : written) {
        SCOPED_TRACE(file.toStdString());
        const QString page = readFile(dir.filePath(file));
        int entries = 0;
        QStringList marked;
        for (auto m = option.globalMatch(page); m.hasNext();) {
            const auto match = m.next();
            const QString link = match.captured(1);
            EXPECT_TRUE(written.contains(link)) << link.toStdString();
            if (reportFiles.contains(match.captured(3))) {
                ++entries;
                EXPECT_EQ(link, reportFiles[match.captured(3)]);
            }
            if (!match.captured(2).isEmpty())
                marked << link;
        }
        EXPECT_EQ(entries, reportFiles.size());
        EXPECT_TRUE(marked.contains(file)) << marked.join(' ').toStdString();
    }
}

TEST(WebPageSetTest, APageThatFailsIsToldOnceAndTheOthersAreWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    // A folder where a page should go.
    ASSERT_TRUE(QDir(folder).mkdir("GameLog5.html"));
    auto db = ReportSite::CreateTeam();
    WebSitePages pages(*db, ReportSite::Site(*db));
    const WebPageSetResult result = WriteWebPageSet(pages, folder, nullptr);

    EXPECT_FALSE(result.complete());
    EXPECT_EQ(result.pagesWritten, 13);
    EXPECT_TRUE(QFileInfo(folder + "/GameLog5.html").isDir());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].file, "GameLog5.html");
    EXPECT_FALSE(result.failures[0].error.isEmpty());

    const QString message = result.Message(folder);
    EXPECT_TRUE(message.startsWith("Some web pages could not be written to the folder \"" +
                                   QDir::toNativeSeparators(folder) + "\":"));
    EXPECT_TRUE(message.contains("\nGameLog5.html: " + result.failures[0].error));
    // No page leaves a temporary file behind.
    QStringList expected = QStringList{"Batting.html", "Notes.html"} + gameLogs();
    expected.sort();
    EXPECT_EQ(files(folder), expected);
}

TEST(WebPageSetTest, AMissingFolderOrAnEmptyListWritesNothing)
{
    auto db = ReportSite::CreateTeam();
    WebSitePages pages(*db, ReportSite::Site(*db));
    const QString missing = QDir::temp().filePath("quorvant-no-such-folder-h13w");
    const WebPageSetResult result = WriteWebPageSet(pages, missing, nullptr);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].file, QDir::toNativeSeparators(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));

    QTemporaryDir dir;
    WebSitePages empty(*db, WebSite{});
    RecordingProgress progress;
    EXPECT_TRUE(WriteWebPageSet(empty, dir.path(), &progress).complete());
    EXPECT_EQ(files(dir.path()), QStringList());
    EXPECT_EQ(progress.calls, QStringList({"steps 0", "update 0"}));
}

TEST(WebPageSetTest, PagesWaitForABurstAndAreAllWrittenByTheFlush)
{
    QTemporaryDir dir;
    WebPageWriter writer(dir.path());
    writer.Add("a.html", "small");
    writer.Add("b.html", QString(WebPageWriter::kBurstBytes / 2, QLatin1Char('x')));
    EXPECT_EQ(files(dir.path()), QStringList()) << "waiting for more";
    writer.Add("c.html", QString(WebPageWriter::kBurstBytes / 2, QChar(0x00e9)));
    EXPECT_EQ(files(dir.path()), QStringList({"a.html", "b.html", "c.html"}));
    writer.Add("d.html", "last");
    writer.Flush();
    EXPECT_EQ(readFile(dir.filePath("d.html")), "last");
    EXPECT_EQ(readFile(dir.filePath("c.html")),
              QString(WebPageWriter::kBurstBytes / 2, QChar(0x00e9)));
    EXPECT_EQ(writer.Result().pagesWritten, 4);
}

TEST(WebPageSetTest, AMessageListsTenPagesAndCountsTheRest)
{
    WebPageSetResult result;
    for (int i = 0; i < 13; ++i)
        result.failures << PageFailure{QStringLiteral("p%1.html").arg(i), "Disk full"};
    const QStringList lines = result.Message("/x").split('\n');
    EXPECT_EQ(lines.size(), 13); // the head, a blank line, ten pages, the count
    EXPECT_EQ(lines[2], "p0.html: Disk full");
    EXPECT_EQ(lines.last(), "... and 3 more.");
}

TEST(WebPageSetTest, StagingFoldersArePrivateAndUnique)
{
    QString first;
    {
        auto a = NewStagingFolder();
        auto b = NewStagingFolder();
        ASSERT_TRUE(a && b);
        first = a->path();
        EXPECT_NE(a->path(), b->path());
        EXPECT_TRUE(QFileInfo(first).isDir());
        EXPECT_EQ(QFileInfo(first).permissions() &
                      (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                  QFile::Permissions());
        WebPageWriter writer(first);
        EXPECT_TRUE(writer.Write("Batting.html", "x"));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
}
