#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "keyvalue/FileClass.h"
#include "support/ScriptedUIServices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace QuorvantGlobals;

namespace {

std::unique_ptr<Database> teamDatabase()
{
    auto db = std::make_unique<Database>();
    db->Connect();
    db->SQLExecute(QStringLiteral(
        "CREATE TABLE Variables (ID integer PRIMARY KEY, Name varchar, Value varchar)"));
    return db;
}

QString stored(Database& db, const QString& name)
{
    return DatabaseGlobals::GetVariable(db, name, QStringLiteral("<none>"));
}

} // namespace

struct MsgBoxCase {
    int kind;
    QString explanation;
    QString captions;
    QStringList shownButtons;
    QString shownExplanation;
    int pressed; // DialogButton
    int expected;
};

TEST(MsgBoxVQ, EveryKindAnswersWithTheCodeOfEachButton)
{
    const QString lost = QStringLiteral("If you don't save, your changes will be lost. ");
    const QStringList saveSet{"Save", "Cancel", "Don't Save"};
    const QStringList three{"All Checked Reports", "Cancel", "Selected Report"};
    const QStringList modes{"Percentage (%)", " Don't Change", " Relative (*)"};
    const QList<MsgBoxCase> cases{
        {0, "why", "", {"OK"}, "why", kButtonAction, 1},
        {0, "", "", {"OK"}, "", kButtonNone, 0},
        {1, "", "", saveSet, lost, kButtonAction, 1},
        {1, "", "", saveSet, lost, kButtonAlternate, 2},
        {1, "", "", saveSet, lost, kButtonCancel, 0},
        {1, "Keep it?", "", saveSet, "Keep it?", kButtonAction, 1},
        {2, "", "", {"Yes", "No"}, "", kButtonAction, 1},
        {2, "", "", {"Yes", "No"}, "", kButtonCancel, 0},
        {3, "", "", {"OK", "Cancel"}, "", kButtonAction, 1},
        {3, "", "", {"OK", "Cancel"}, "", kButtonCancel, 0},
        {4, "", "Continue,Cancel", {"Continue", "Cancel"}, "", kButtonAction, 1},
        {4, "", "Continue,Cancel", {"Continue", "Cancel"}, "", kButtonCancel, 0},
        {4, "", "All Checked Reports,Cancel,Selected Report", three, "", kButtonAction, 1},
        {4, "", "All Checked Reports,Cancel,Selected Report", three, "", kButtonCancel, 0},
        {4, "", "All Checked Reports,Cancel,Selected Report", three, "", kButtonAlternate, 2},
        // Blanks around the commas stay with the captions.
        {4, "", "Percentage (%), Don't Change, Relative (*)", modes, "", kButtonAlternate, 2},
        // A kind never passed shows the plain note.
        {9, "", "", {"OK"}, "", kButtonAction, 1},
    };
    auto& ui = ScriptedUIServices::Current();
    for (const MsgBoxCase& c : cases) {
        ui.clear();
        ui.buttons.push_back(c.pressed);
        const int got = MsgBoxVQ(QStringLiteral("Message"), nullptr, c.kind, c.explanation,
                                 c.captions);
        SCOPED_TRACE(QStringLiteral("kind %1, button %2").arg(c.kind).arg(c.pressed).toStdString());
        EXPECT_EQ(got, c.expected);
        ASSERT_EQ(ui.requests.size(), 1);
        EXPECT_EQ(ui.requests[0].kind, "Dialog");
        EXPECT_EQ(ui.requests[0].text, "Message");
        EXPECT_EQ(ui.requests[0].buttons, c.shownButtons);
        EXPECT_EQ(ui.requests[0].explanation, c.shownExplanation);
    }
}

TEST(MsgBoxVQ, PlainFormShowsOnlyOK)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    MsgBoxVQ(QStringLiteral("Done."), nullptr, QStringLiteral("All rows were written."));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests[0].buttons, QStringList{"OK"});
    EXPECT_EQ(ui.requests[0].explanation, "All rows were written.");
}

TEST(MsgWarning, TheBoxIsStoredUnderItsNameAndSuppressesTheNextWarning)
{
    auto db = teamDatabase();
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    const QString name = QStringLiteral("Dont Display Warning for Order Field");
    // How the stats page asks: only while the setting is false.
    auto warnIfWanted = [&] {
        if (!DatabaseGlobals::GetVariableBool(*db, name, false))
            MsgWarning(QStringLiteral("The order column is hidden."), nullptr, *db, name);
    };

    ui.checks.push_back(true);
    warnIfWanted();
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests[0].kind, "Sheet");
    EXPECT_EQ(ui.requests[0].text, "The order column is hidden.");
    EXPECT_EQ(ui.requests[0].buttons, QStringList{"OK"});
    EXPECT_EQ(ui.requests[0].explanation, "Don't Show Warning Again");
    EXPECT_EQ(stored(*db, name), "True");

    warnIfWanted();
    EXPECT_EQ(ui.requests.size(), 1) << "a switched-off warning is shown again";
}

TEST(MsgWarning, CaptionsGiveTwoButtonsAndTheStateIsStoredWhicheverIsPressed)
{
    auto db = teamDatabase();
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    const QString name = QStringLiteral("Dont Display Warning for Saving Report");
    DatabaseGlobals::SetVariableBool(*db, name, true);

    ui.buttons.push_back(kButtonCancel);
    ui.checks.push_back(false);
    MsgWarning(QStringLiteral("Save the report?"), nullptr, *db, name,
               QStringLiteral("Save,Cancel"));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests[0].buttons, (QStringList{"Save", "Cancel"}));
    EXPECT_EQ(ui.requests[0].explanation, "Always Save. Don't show this dialog again.");
    EXPECT_EQ(stored(*db, name), "False") << "an unchecked box left by Cancel overwrites True";

    // Without a comma the second button is shown with an empty caption.
    ui.clear();
    MsgWarning(QStringLiteral("Save?"), nullptr, *db, name, QStringLiteral("Save"));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests[0].buttons, (QStringList{"Save", ""}));
}

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override { DefaultDirectorySet(QString()); }
    void TearDown() override { DefaultDirectorySet(QString()); }
    const QString documents =
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).isDir()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : QDir::homePath();
};

TEST_F(FoldersTest, DefaultDirectoryIsTheRememberedFolderWhileItExists)
{
    EXPECT_EQ(DefaultDirectory(), documents);

    auto folder = std::make_unique<QTemporaryDir>();
    DefaultDirectorySet(folder->path());
    EXPECT_EQ(DefaultDirectory(), folder->path());

    const QString gone = folder->path();
    folder.reset();
    EXPECT_EQ(DefaultDirectory(), documents) << "a deleted folder is not handed out";

    QTemporaryDir other;
    DefaultDirectorySet(other.path());
    DefaultDirectorySet(QString());
    EXPECT_EQ(DefaultDirectory(), documents) << "forgetting the folder";
}

TEST_F(FoldersTest, TheFolderIsKeptInThePreferenceFile)
{
    QTemporaryDir folder;
    DefaultDirectorySet(folder.path());
    EXPECT_EQ(Globals::SystemPrefs().GetString("Default Folder", "none"),
              QDir::toNativeSeparators(folder.path()));
    DefaultDirectorySet(QString());
    EXPECT_EQ(Globals::SystemPrefs().GetString("Default Folder", "none"), "none");
    EXPECT_EQ(DefaultDirectory(), documents);
}

// The application folder lives under the user's home; the test gives it a home of its own.
class AppSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("HOME", savedHome); }
    QTemporaryDir home;
    QByteArray savedHome;
};

TEST_F(AppSupportTest, TheDefaultFolderIsDocumentsWhenItExistsElseHome)
{
    DefaultDirectorySet(QString());
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(docs.startsWith(home.path())) << docs.toStdString();
    ASSERT_FALSE(QFileInfo::exists(docs));
    EXPECT_EQ(DefaultDirectory(), QDir::homePath());
    EXPECT_TRUE(QFileInfo(DefaultDirectory()).isDir());
    ASSERT_TRUE(QDir().mkpath(docs));
    EXPECT_EQ(DefaultDirectory(), docs);
}

TEST_F(AppSupportTest, TheFolderIsMadeAndAFileInItsPlaceIsReplaced)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(data.startsWith(home.path())) << data.toStdString();
    const QString expected = QDir(data).filePath(QStringLiteral("Quorvant"));

    EXPECT_EQ(AppSupportFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    QDir(expected).removeRecursively();
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();
    EXPECT_EQ(AppSupportFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(QDir(expected).isEmpty());
}

TEST(IsFileOpen, FindsTheMainWindowHoldingTheFileExactly)
{
    QTemporaryDir dir;
    const QString team = dir.filePath(QStringLiteral("Team.qrv"));
    QFile(team).open(QIODevice::WriteOnly);
    const QString upper = dir.filePath(QStringLiteral("TEAM.qrv"));

    SetMainWindowFileResolver([](QWidget* w) {
        return w->objectName() == QLatin1String("main") ? w->property("file").toString()
                                                         : QString();
    });
    EXPECT_FALSE(IsFileOpen(team)) << "no main window open";

    QWidget other;
    other.setProperty("file", team); // not a main window
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.setProperty("file", dir.path() + QStringLiteral("/./Team.qrv"));
    EXPECT_TRUE(IsFileOpen(team));
    EXPECT_TRUE(main.isVisible()) << "the window is brought to the front";
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(IsFileOpen(upper)) << "Linux paths differ in letter case";

    main.setProperty("file", QStringLiteral("/elsewhere/Team.qrv"));
    EXPECT_FALSE(IsFileOpen(team));
    SetMainWindowFileResolver(nullptr);
}

TEST(GetValidWebName, KeepsLettersDigitsAndDashesAndTurnsSeparatorsIntoUnderscores)
{
    const QList<std::pair<QString, QString>> cases{
        {"Game (Boxscore)", "Game_Boxscore"},
        {"Text (Tab delimited)", "Text_Tabdelimited"},
        {"", ""},
        {" . .. ", ""},
        {"a/b_c-d", "a_b_c-d"},
        {"Runs, Hits & Errors #1 50%*'", "RunsHitsErrors150"},
        {"Café Élan", "Caflan"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(GetValidWebName(in), out) << in.toStdString();
}
