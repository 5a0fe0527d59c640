// Writing the page set: one page per report and sub-report, each replaced whole, failures
// collected and told once, the report list put back as it was.
#include "web/WebPageSet.h"
#include "platform/UIServices.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reports page as far as the page set sees it.
class FakeSite : public WebSiteSource {
public:
    struct Report {
        Report(QString n, bool page = true, std::optional<QList<qint64>> e = std::nullopt,
               int pos = 0)
            : name(std::move(n)), hasPage(page), entries(std::move(e)), position(pos)
        {
        }
        QString name;
        bool hasPage;
        std::optional<QList<qint64>> entries; // players or games of a per-player/game report
        int position;
    };
    QList<Report> reports;
    int selected = -1;
    QStringList log;

    int ReportCount() override { return int(reports.size()); }
    QString ReportName(int row) override { return reports[row].name; }
    bool ReportIsSelected(int row) override { return reports[row].hasPage; }
    int SelectedReport() override { return selected; }
    void SelectReport(int row) override
    {
        selected = row;
        log << QStringLiteral("show %1").arg(row);
    }
    bool ReportHasSubReports() override { return reports[selected].entries.has_value(); }
    int SubReportCount() override { return int(reports[selected].entries->size()); }
    int SubReportPosition() override { return reports[selected].position; }
    void SelectSubReport(int position) override { reports[selected].position = position; }
    QString PageName() override
    {
        const Report& r = reports[selected];
        if (!r.entries)
            return r.name;
        return r.name + QString::number(r.entries->value(r.position));
    }
    QString CreatePage() override
    {
        log << QStringLiteral("make ") + PageName();
        return QStringLiteral("<p>") + PageName() + QStringLiteral(" \u00e9</p>");
    }
};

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

} // namespace

TEST(WebPageSetTest, WritesOnePagePerReportAndSubReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    {
        QFile old(folder + "/Batting.html");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer page of the same name");
        QFile other(folder + "/Renamed.html");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("keep");
    }

    FakeSite site;
    site.reports = {{"Batting"},
                    {"Pitching", false},
                    {"Game Log", true, QList<qint64>{7, 3}, 1},
                    {"Empty Log", true, QList<qint64>{}, 0},
                    {"Notes & News"}};
    site.selected = 2;
    RecordingProgress progress;
    const WebPageSetResult result = WriteWebPageSet(site, folder, &progress);

    EXPECT_TRUE(result.complete());
    EXPECT_EQ(result.pagesWritten, 4);
    EXPECT_EQ(result.Message(folder), "");
    EXPECT_EQ(files(folder), QStringList({"Batting.html", "GameLog3.html", "GameLog7.html",
                                          "NotesNews.html", "Renamed.html"}));
    EXPECT_EQ(readFile(folder + "/Batting.html"), "<p>Batting \u00e9</p>");
    EXPECT_EQ(readFile(folder + "/GameLog3.html"), "<p>Game Log3 \u00e9</p>");
    EXPECT_EQ(readFile(folder + "/Renamed.html"), "keep");

    // Pages in list and popup order; afterwards the popup and the selection are as they were.
    EXPECT_EQ(site.log,
              QStringList({"show 0", "make Batting", "show 2", "make Game Log7", "make Game Log3",
                           "show 3", "show 4", "make Notes & News", "show 2"}));
    EXPECT_EQ(site.reports[2].position, 1);
    EXPECT_EQ(progress.calls,
              QStringList({"steps 4", "Creating Reports: Batting", "update -1",
                           "Creating Reports: Pitching", "Creating Reports: Game Log", "update -1",
                           "Creating Reports: Empty Log", "update -1",
                           "Creating Reports: Notes & News", "update -1", "update 4"}));
}

TEST(WebPageSetTest, APageThatFailsIsToldOnceAndTheOthersAreWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    // A folder where a page should go, and a name longer than the file system allows.
    ASSERT_TRUE(QDir(folder).mkdir("Pitching.html"));
    const QString longName(300, QLatin1Char('x'));

    FakeSite site;
    site.reports = {{"Batting"}, {"Pitching"}, {longName}, {"Notes"}};
    const WebPageSetResult result = WriteWebPageSet(site, folder, nullptr);

    EXPECT_FALSE(result.complete());
    EXPECT_EQ(result.pagesWritten, 2);
    EXPECT_EQ(readFile(folder + "/Batting.html"), "<p>Batting \u00e9</p>");
    EXPECT_EQ(readFile(folder + "/Notes.html"), "<p>Notes \u00e9</p>");
    EXPECT_TRUE(QFileInfo(folder + "/Pitching.html").isDir());
    ASSERT_EQ(result.failures.size(), 2);
    EXPECT_EQ(result.failures[0].file, "Pitching.html");
    EXPECT_EQ(result.failures[1].file, longName + ".html");
    for (const PageFailure& f : result.failures)
        EXPECT_FALSE(f.error.isEmpty());

    const QString message = result.Message(folder);
    EXPECT_TRUE(message.startsWith("Some web pages could not be written to the folder \"" +
                                   QDir::toNativeSeparators(folder) + "\":"));
    EXPECT_TRUE(message.contains("\nPitching.html: " + result.failures[0].error));
    EXPECT_TRUE(message.contains("\n" + longName + ".html: " + result.failures[1].error));
    EXPECT_EQ(site.selected, -1);
    // No page leaves a temporary file behind.
    EXPECT_EQ(files(folder), QStringList({"Batting.html", "Notes.html", "Pitching.html"}));
}

TEST(WebPageSetTest, AMissingFolderOrAnEmptyListWritesNothing)
{
    FakeSite site;
    site.reports = {{"Batting"}};
    site.selected = 0;
    const QString missing = QDir::temp().filePath("quorvant-no-such-folder-h13w");
    const WebPageSetResult result = WriteWebPageSet(site, missing, nullptr);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].file, QDir::toNativeSeparators(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(site.selected, 0);

    QTemporaryDir dir;
    FakeSite empty;
    RecordingProgress progress;
    EXPECT_TRUE(WriteWebPageSet(empty, dir.path(), &progress).complete());
    EXPECT_EQ(files(dir.path()), QStringList());
    EXPECT_EQ(progress.calls, QStringList({"steps 0", "update 0"}));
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
        EXPECT_TRUE(writer.Write("Batting", "x"));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
}
