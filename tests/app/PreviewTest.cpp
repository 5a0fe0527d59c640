// The preview from a main window: when the viewer program cannot show the page the user is
// told, and the team stays open and unchanged.
#include "AppFixture.h"

#include "app/WindowSport.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "support/PreviewDriver.h"
#include "web/ViewerProcess.h"
#include "web/WebPreview.h"

#include <QPushButton>

class Preview : public AppTest {
protected:
    void TearDown() override
    {
        ViewerProcess::SetProgramPath(QString());
        AppTest::TearDown();
    }
};

TEST_F(Preview, AViewerThatCannotRunLeavesTheTeamOpenAndUnchanged)
{
    const QString file = path(QStringLiteral("Tigers.qrv"));
    MakeTeamFile(file);
    wMainWin* w = App::Instance().OpenFile(file);
    ASSERT_TRUE(w);
    auto* reports = w->Panel<ccReports>();
    ASSERT_TRUE(reports);
    w->panels.ImportReport(WindowSport::DefaultReports(w->Sport()), QString());
    w->GoToPanel(2, false);
    reports->lbReportsList->SetListIndex(0);
    ASSERT_TRUE(reports->bPreview->isEnabled());
    const QString all = QStringLiteral("SELECT name, value FROM variables ORDER BY name");
    const auto before = Rows(w->TeamDatabase(), all);
    const bool saved = w->IsSaved();

    QTemporaryDir bin;
    QFile crash(bin.filePath("viewer"));
    ASSERT_TRUE(crash.open(QIODevice::WriteOnly));
    crash.write("#!/bin/sh\nread line; kill -SEGV $$\n");
    crash.close();
    crash.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (const QString& program : {bin.filePath("missing"), crash.fileName()}) {
        SCOPED_TRACE(program.toStdString());
        ui().clear();
        ViewerProcess::SetProgramPath(program);
        reports->bPreview->click();
        ASSERT_EQ(ui().messages(), QStringList{WebPreview::kCannotLaunch});
        EXPECT_EQ(App::MainWindows(), QList<wMainWin*>{w});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->IsSaved(), saved);
        EXPECT_EQ(Rows(w->TeamDatabase(), all), before);
    }

    // With the real viewer the same command shows the page and keeps its bounds.
    ViewerProcess::SetProgramPath(QString());
    ui().clear();
    bool loaded = false;
    WhenPreviewLoaded([&](ViewerProcess&) { loaded = true; });
    reports->bPreview->click();
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().join('|').toStdString();
    EXPECT_FALSE(
        DatabaseGlobals::GetVariable(w->TeamDatabase(), WebPreview::kViewerBounds, "").isEmpty());
    EXPECT_EQ(App::MainWindows(), QList<wMainWin*>{w});
}
