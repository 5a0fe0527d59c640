// The real program over several runs on a virtual desktop: what one run leaves (the file the
// next start reopens, Open Recent) holds when the run ends without quitting, and its windows
// open where they can be seen, named once.
#include "AppFixture.h"

#include "support/RealProgram.h"
#include "support/VirtualDesktop.h"

namespace {

const QString kNotRecognized = QStringLiteral(
    "File is not recognized as a Quorvant file (Version 3.0 or greater).\n\nIf this file was "
    "created in Quorvant 2.x, try selecting the 'File > Import Quorvant File...' menu item.");

// A title pattern (an extended regular expression) of the main window of a file: its name and
// the changed mark. The pattern is matched with the window's plain title (WM_NAME), which
// carries no application name.
QString windowOf(const QString& name)
{
    QString pattern = QStringLiteral("^");
    for (const QChar c : name) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QStringLiteral("\\*?$");
}

} // namespace

class RealProgramRuns : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QString error;
        ASSERT_TRUE(QFileInfo::exists(RealProgram::Executable()))
            << "the application is built beside the tests";
        ASSERT_TRUE(desktop.Start(&error, QSize(1400, 1000))) << error.toStdString();
        program = std::make_unique<RealProgram>(desktop);
    }
    void TearDown() override
    {
        program.reset();
        AppTest::TearDown();
    }

    // Waits for the window whose title matches; empty (with the reason recorded) when none.
    QString waitFor(const QString& pattern)
    {
        const QString w = desktop.WaitForWindow(pattern, &program->Process());
        EXPECT_FALSE(w.isEmpty()) << pattern.toStdString() << ": " << program->State();
        return w;
    }
    // Answers the open or save dialog with the file.
    void answerFileDialog(const QString& title, const QString& file)
    {
        const QString dialog = waitFor(QLatin1Char('^') + title);
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(desktop.Press(dialog, {QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(desktop.Type(dialog, file));
        ASSERT_TRUE(desktop.Press(dialog, {QStringLiteral("Return")}));
        ASSERT_TRUE(desktop.WaitUntilGone(dialog));
    }
    void quit(const QString& window)
    {
        ASSERT_TRUE(desktop.Press(window, {QStringLiteral("ctrl+q")}));
        ASSERT_TRUE(program->Process().waitForFinished(30000)) << program->State();
        EXPECT_EQ(program->Process().exitStatus(), QProcess::NormalExit);
    }
    QStringList recentFiles() const
    {
        return RecentFilesMgr::Decode(
            Bytes(QDir(program->AppFolder()).filePath(QStringLiteral("quorvantdesk.recentitems"))));
    }

    VirtualDesktop desktop;
    std::unique_ptr<RealProgram> program;
};

TEST_F(RealProgramRuns, AfterAKillTheNextStartReopensTheFileLastSavedAndOpenRecentHasEveryOne)
{
    const QString soccer = path(QStringLiteral("Riverside Soccer 2025.qrv"));
    const QString volley = path(QStringLiteral("Volley.qrv"));
    const QString harbor = path(QStringLiteral("Harbor Volleyball 2025.qrv"));
    MakeTeamFile(soccer, 3);

    // An earlier run: the soccer team opened, and the program quit.
    ASSERT_TRUE(program->Start({soccer}));
    QString w = waitFor(windowOf(QStringLiteral("Riverside Soccer 2025.qrv")));
    ASSERT_FALSE(w.isEmpty());
    quit(w);

    // The next start reopens it; a volleyball team made there is saved, then saved under
    // another name, and the program is killed.
    ASSERT_TRUE(program->Start());
    w = waitFor(windowOf(QStringLiteral("Riverside Soccer 2025.qrv")));
    ASSERT_FALSE(w.isEmpty());
    ASSERT_TRUE(desktop.Press(w, {QStringLiteral("ctrl+n")}));
    const QString newFile = waitFor(QStringLiteral("^New File"));
    ASSERT_FALSE(newFile.isEmpty());
    ASSERT_TRUE(desktop.Press(newFile, {"Down", "Down", "Down", "Down", "Return"}));
    // A new team has its player and is changed once its window carries the mark.
    const QString team = waitFor(QStringLiteral("^Untitled\\*$"));
    ASSERT_FALSE(team.isEmpty());
    ASSERT_TRUE(desktop.Press(team, {QStringLiteral("ctrl+s")}));
    answerFileDialog(QStringLiteral("Save File As"), volley);
    ASSERT_FALSE(waitFor(windowOf(QStringLiteral("Volley.qrv"))).isEmpty());
    ASSERT_TRUE(desktop.Press(team, {QStringLiteral("ctrl+shift+s")}));
    answerFileDialog(QStringLiteral("Save File As"), harbor);
    ASSERT_FALSE(waitFor(windowOf(QStringLiteral("Harbor Volleyball 2025.qrv"))).isEmpty());
    program->Kill();

    EXPECT_EQ(recentFiles(), (QStringList{harbor, volley, soccer}));
    auto saved = OpenOnDisk(harbor, true);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Value(*saved, QStringLiteral("SELECT Value FROM variables WHERE Name = 'SportID'")),
              QStringLiteral("5"));

    // The start after the kill reopens the file saved last. A file that is not a team's,
    // opened beside it, gives its message and no New File dialog: the window opened next is
    // the Save As the test asks for.
    ASSERT_TRUE(program->Start());
    w = waitFor(windowOf(QStringLiteral("Harbor Volleyball 2025.qrv")));
    ASSERT_FALSE(w.isEmpty());
    EXPECT_TRUE(desktop.Windows(QStringLiteral("^New File")).isEmpty());
    const QString pdf = path(QStringLiteral("Schedule.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    }
    ASSERT_TRUE(desktop.Press(w, {QStringLiteral("ctrl+o")}));
    answerFileDialog(QStringLiteral("Select File to Open"), pdf);
    const QString box = waitFor(QStringLiteral("^Quorvant$"));
    ASSERT_FALSE(box.isEmpty());
    ASSERT_TRUE(desktop.Press(box, {QStringLiteral("Return")}));
    ASSERT_TRUE(desktop.WaitUntilGone(box));
    ASSERT_TRUE(desktop.Press(w, {QStringLiteral("ctrl+shift+s")}));
    const QString saveAs = waitFor(QStringLiteral("^Save File As"));
    ASSERT_FALSE(saveAs.isEmpty());
    EXPECT_TRUE(desktop.Windows(QStringLiteral("^New File")).isEmpty()) << program->State();
    ASSERT_TRUE(desktop.Press(saveAs, {QStringLiteral("Escape")}));
    ASSERT_TRUE(desktop.WaitUntilGone(saveAs));
    program->Kill();

    ASSERT_TRUE(program->Start());
    w = waitFor(windowOf(QStringLiteral("Harbor Volleyball 2025.qrv")));
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(recentFiles(), (QStringList{harbor, volley, soccer}));
    quit(w);
}

// Windows on a 1400 x 1000 screen: a file saved with bounds that now hang below the screen,
// a file without bounds and a new file all open wholly on it, each new one cascading from the
// window before, and each title names its file once.
TEST_F(RealProgramRuns, WindowsOpenWhollyOnTheScreenCascadingAndNamedOnce)
{
    const QString alpha = path(QStringLiteral("Alpha.qrv"));
    const QString bravo = path(QStringLiteral("Bravo.qrv"));
    MakeTeamFile(alpha, 1, true,
                 {QStringLiteral("INSERT INTO variables (Name, Value) VALUES ('wMainWin', "
                                 "'300,600,900,658')")});
    MakeTeamFile(bravo, 2);
    const QRect screen(0, 0, 1400, 1000);

    ASSERT_TRUE(program->Start({alpha}));
    const QString a = waitFor(windowOf(QStringLiteral("Alpha.qrv")));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(desktop.Title(a), QStringLiteral("Alpha.qrv — Quorvant"));
    // Moved up just enough, at its own size.
    EXPECT_EQ(desktop.Geometry(a), QRect(300, 1000 - 658, 900, 658));

    // A second launch hands the file without bounds over: it would leave the screen one step
    // below the first, so it opens at the top left.
    QProcess second;
    second.setProcessEnvironment(program->Environment());
    second.start(RealProgram::Executable(), {bravo});
    ASSERT_TRUE(second.waitForFinished(30000));
    const QString b = waitFor(windowOf(QStringLiteral("Bravo.qrv")));
    ASSERT_FALSE(b.isEmpty());
    const QRect bBounds = desktop.Geometry(b);
    EXPECT_EQ(bBounds.topLeft(), QPoint(0, 0));

    // A new file's window cascades from it.
    ASSERT_TRUE(desktop.Press(b, {QStringLiteral("ctrl+n")}));
    const QString newFile = waitFor(QStringLiteral("^New File"));
    ASSERT_FALSE(newFile.isEmpty());
    ASSERT_TRUE(desktop.Press(newFile, {QStringLiteral("Return")}));
    const QString c = waitFor(QStringLiteral("^Untitled\\*$"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(desktop.Title(c), QStringLiteral("Untitled* — Quorvant"));
    EXPECT_EQ(desktop.Geometry(c), bBounds.translated(30, 30));
    for (const QString& window : {a, b, c})
        EXPECT_TRUE(screen.contains(desktop.Geometry(window)))
            << desktop.Title(window).toStdString();
    program->Kill();
}
