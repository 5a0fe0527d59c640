// A team file looked at and left alone stays as it was: showing every page marks nothing
// changed, so closing asks nothing and the file's bytes stay; saved without a change, it keeps
// every row of every table but the settings a save writes. For new files of each sport and for
// files of older schemas, which the open upgrades.
#include "AppFixture.h"

#include "sports/OldFiles.h"

#include <QSet>

namespace {

// The settings a save writes: the window's own and those of the pages, and the place the find
// page keeps when first shown.
const QSet<QString> kSavedSettings{"wMainWin",
                                   "ppMain",
                                   "SplitterGames",
                                   "Report Header StyledText",
                                   "Report Footer StyledText",
                                   "App ShortVersion",
                                   "Roster Team Name",
                                   "Roster League Name",
                                   "SplitterStats",
                                   "ssReportsVert",
                                   "ssReportsHorz",
                                   "FTP Server Name",
                                   "FTP Server Port",
                                   "FTP Server Path",
                                   "FTP Login User Name",
                                   "FTP Login Password",
                                   "FTP Anonymous",
                                   "FTP Secure",
                                   "ssiPhoneVert",
                                   "Search Table Listindex"};

// The whole database as text without the settings a save writes.
QStringList contents(Database& db)
{
    QStringList out;
    for (const QString& line : SportFixture::Dump(db)) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (line.startsWith(QLatin1String("variables:"), Qt::CaseInsensitive) &&
            kSavedSettings.contains(fields.value(1)))
            continue;
        out << line;
    }
    return out;
}

// The lines only one side has, shortened, for a failure's message.
std::string difference(const QStringList& was, const QStringList& now)
{
    QString out;
    for (const QString& l : was)
        if (!now.contains(l))
            out += QStringLiteral("\n- ") + l.left(200);
    for (const QString& l : now)
        if (!was.contains(l))
            out += QStringLiteral("\n+ ") + l.left(200);
    return out.toStdString();
}

} // namespace

class UnchangedSave : public AppTest {
protected:
    void showEveryPage(wMainWin* w)
    {
        for (int page = 0; page < 10; ++page)
            w->GoToPanel(page, true);
        w->GoToPanel(0, true);
    }

    // The file is opened twice: closed after every page was shown, then saved after the same.
    void expectLeftAsItWas(const QString& file, const std::string& name)
    {
        SCOPED_TRACE(name);
        const QByteArray bytes = Bytes(file);
        wMainWin* w = App::Instance().OpenFile(file);
        ASSERT_TRUE(w) << ui().messages().join('\n').toStdString();
        const QStringList opened = contents(w->TeamDatabase());
        showEveryPage(w);
        EXPECT_TRUE(w->IsSaved());
        ui().clear();
        EXPECT_TRUE(w->close());
        EXPECT_EQ(ui().requests.size(), 0) << ui().messages().join('\n').toStdString();
        EXPECT_EQ(Bytes(file), bytes);

        w = App::Instance().OpenFile(file);
        ASSERT_TRUE(w);
        showEveryPage(w);
        w->SaveFile(file);
        EXPECT_TRUE(w->IsSaved());
        closeAllWindows();
        auto saved = OpenOnDisk(file, true);
        ASSERT_TRUE(saved);
        const QStringList now = contents(*saved);
        EXPECT_TRUE(now == opened) << difference(opened, now);
    }
};

TEST_F(UnchangedSave, ANewFileOfEachSportStaysAsItWas)
{
    for (const SportFixture::SportCase& sport : SportFixture::kSports) {
        const QString file = path(QString::fromLatin1(sport.name) + QStringLiteral(".qrv"));
        sportAnswers = {int(sport.id)};
        App::Instance().MenuAction_FileNew();
        ASSERT_EQ(App::MainWindows().size(), 1);
        ui().texts.push_back(file);
        ASSERT_TRUE(App::MainWindows().first()->SaveFileAs());
        closeAllWindows();
        expectLeftAsItWas(file, sport.name);
    }
}

TEST_F(UnchangedSave, AnUpgradedFileStaysAsItWas)
{
    struct Old {
        const char* name;
        qint64 sport;
        int schema;
    };
    const Old olds[] = {{"baseball 0", SportSchema::kBaseball, 0},
                        {"baseball 15", SportSchema::kBaseball, 15},
                        {"soccer 0", SportSchema::kSoccer, 0},
                        {"basketball 2", SportSchema::kBasketball, 2}};
    for (const Old& old : olds) {
        const QString file = path(QString::fromLatin1(old.name) + QStringLiteral(".qrv"));
        Database db;
        ASSERT_TRUE(db.Connect());
        if (old.sport == SportSchema::kBaseball)
            OldFiles::Baseball(db, old.schema);
        else
            OldFiles::SoccerOrBasketball(db, old.sport, old.schema);
        // The files of those versions name their sport; without the row a file is baseball.
        if (old.sport != SportSchema::kBaseball)
            OldFiles::Run(db, QStringLiteral("INSERT INTO Variables (Name, Value) VALUES "
                                             "('SportID', '%1')")
                                  .arg(old.sport));
        ASSERT_TRUE(DatabaseGlobals::CopyToDisk(db, file, true));
        expectLeftAsItWas(file, old.name);
    }
}
