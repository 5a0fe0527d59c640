// The readers of the import wizard and the import page, handed what no reader should read: each
// case runs in a child process with a time limit (see support/HostileFiles.h).
#include "support/HostileFiles.h"
#include "db/QuorvantGlobals.h"
#include "import/ImportWindow.h"
#include "import/ccImport.h"
#include "platform/Listbox.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ScriptedUIServices& UI()
{
    return ScriptedUIServices::Current();
}

struct HostileImport : ::testing::Test {
    void SetUp() override
    {
        caseName = HostileFiles::ChildCase();
        ASSERT_FALSE(caseName.isEmpty()) << "run by HostileFiles tests in a child process";
        ASSERT_TRUE(w.db.SQLExecute("INSERT INTO Players (ID, Last) VALUES (1, 'Kept')"));
        teamBefore = TeamDatabase::Dump(w.db);
        hostile = dir.filePath(QStringLiteral("Hostile.qrv"));
        ASSERT_TRUE(HostileFiles::Make(caseName, hostile));
        print = HostileFiles::Fingerprint(hostile);
        w.window->show();
        UI().clear();
    }
    void TearDown() override
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The team and the object handed in are as they were, and no wizard was left open.
    void expectUnchanged()
    {
        EXPECT_EQ(w.OpenWizard(), nullptr);
        EXPECT_EQ(TeamDatabase::Dump(w.db), teamBefore);
        EXPECT_EQ(HostileFiles::Fingerprint(hostile), print);
    }
    bool notRegular() const
    {
        return caseName != QLatin1String("empty file") &&
               caseName != QLatin1String("over-limit file");
    }

    QString caseName, teamBefore, hostile, print;
    QTemporaryDir dir;
    ImportTestSupport::ImportWindow w;
};

TEST_F(HostileImport, DISABLED_OldTeamFile)
{
    w.RunImportCommand(true, hostile);
    const QStringList shown = UI().messages();
    EXPECT_EQ(shown.value(shown.size() - 1),
              "File does not contain any Quorvant data. Be sure it was created in Version 2.0.");
    if (caseName == QLatin1String("over-limit file"))
        EXPECT_EQ(shown.value(0), QuorvantGlobals::FileTooLargeMessage(hostile));
    else if (notRegular())
        EXPECT_EQ(shown.value(0),
                  "File could not opened\n\nFile may be corrupted or is not the right format.");
    expectUnchanged();
}

TEST_F(HostileImport, DISABLED_TeamFile)
{
    w.RunImportCommand(false, hostile);
    EXPECT_EQ(UI().messages(), QStringList{"File does not contain any Quorvant data. Be sure it "
                                           "was created in Version 3.0."});
    expectUnchanged();
}

TEST_F(HostileImport, DISABLED_TextFile)
{
    ccImport* page = w.AddImportPage();
    UI().texts.push_back(hostile);
    page->bOpen->click();
    QStringList expected;
    if (caseName == QLatin1String("over-limit file"))
        expected << QuorvantGlobals::FileTooLargeMessage(hostile);
    else if (notRegular())
        expected << "The file \"Hostile.qrv\" could not be read.";
    EXPECT_EQ(UI().messages(), expected);
    EXPECT_EQ(page->lbImport->ListCount(), 0);
    expectUnchanged();
}

TEST(HostileFiles, OldTeamFileImportRefusesEachCase)
{
    HostileFiles::RunEveryCase(QStringLiteral("HostileImport.DISABLED_OldTeamFile"));
}

TEST(HostileFiles, TeamFileImportRefusesEachCase)
{
    HostileFiles::RunEveryCase(QStringLiteral("HostileImport.DISABLED_TeamFile"));
}

TEST(HostileFiles, TextImportRefusesEachCase)
{
    HostileFiles::RunEveryCase(QStringLiteral("HostileImport.DISABLED_TextFile"));
}

} // namespace
