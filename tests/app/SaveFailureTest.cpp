// Saves that fail for real reasons: the window stays on the file that exists, and every message
// says which file could not be written and why.
#include "AppFixture.h"

#include "app/TeamFileBackup.h"
#include "platform/CatalogueCheck.h"
#include "platform/FileErrors.h"

#include <cerrno>
#include <grp.h>
#include <unistd.h>
#include <vector>

namespace {

// While alive, a process of the superuser (whom permission bits do not stop) works as the
// unprivileged user "nobody", so that a folder without write permission is one for it too. The
// real ids change with the effective ones, so that the helper processes it starts run as that
// user too; the saved ids keep the way back.
class Unprivileged {
public:
    Unprivileged()
    {
        if (::geteuid() != 0)
            return;
        dropped_ = true;
        groups_.resize(::getgroups(0, nullptr));
        groups_.resize(::getgroups(int(groups_.size()), groups_.data()));
        const gid_t nobodyGroup = kNobody;
        ok_ = ::setgroups(1, &nobodyGroup) == 0 && ::setresgid(kNobody, kNobody, 0) == 0 &&
              ::setresuid(kNobody, kNobody, 0) == 0;
    }
    ~Unprivileged()
    {
        if (!dropped_)
            return;
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 ||
            ::setgroups(groups_.size(), groups_.data()) != 0)
            std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool Ok() const { return ok_; }

private:
    static constexpr uid_t kNobody = 65534;
    std::vector<gid_t> groups_;
    bool dropped_ = false;
    bool ok_ = true;
};

QString reason(int error)
{
    return FileErrors::Reason(error);
}

} // namespace

class SaveFailure : public AppTest {
protected:
    void change(wMainWin* w)
    {
        ASSERT_TRUE(w->TeamDatabase().SQLExecute(
            QStringLiteral("INSERT INTO variables (Name, Value) VALUES ('Changed', 'yes')")));
        w->SetSaved(false);
    }
    QString lastFileOpened() const
    {
        return Globals::SystemPrefs()
            .GetFolderItem(QStringLiteral("Last File Opened 2010"))
            .filePath();
    }
};

TEST_F(SaveFailure, AFailedSaveAsLeavesTheWindowOnTheFileThatExists)
{
    const QString tigers = path(QStringLiteral("Tigers.qrv"));
    MakeTeamFile(tigers);
    wMainWin* w = App::Instance().OpenFile(tigers);
    ASSERT_TRUE(w);
    change(w);
    // A "folder" that is a regular file: nothing can be written inside it, not even by the
    // superuser the tests may run as.
    QFile blocker(path(QStringLiteral("Blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly) && blocker.write("x") == 1);
    blocker.close();
    const QString target = path(QStringLiteral("Blocker/Lions.qrv"));

    ui().clear();
    ui().texts.push_back(target);
    ui().buttons.push_back(kButtonCancel); // no second Save As
    EXPECT_FALSE(w->SaveFileAs());
    EXPECT_EQ(
        ui().messages(),
        (QStringList{QStringLiteral("File could not be created/saved. Could not write '") + target +
                         QStringLiteral("': ") + reason(ENOTDIR) + QStringLiteral("."),
                     QStringLiteral("Your changes have not been saved.")}));
    EXPECT_EQ(ui().requests.last().explanation,
              QStringLiteral("Choose Save As... to save them in another place."));
    EXPECT_EQ(ui().requests.last().buttons, (QStringList{"Save As...", "Cancel"}));
    // Title, the file Save writes to and the recent files all keep the file that exists.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorvant: Tigers.qrv[*]"));
    EXPECT_EQ(w->TheFile(), tigers);
    EXPECT_FALSE(w->IsSaved());
    EXPECT_EQ(RecentFilesMgr::Items(), QStringList{tigers});

    // The close question names it.
    ui().clear();
    ui().buttons.push_back(kButtonCancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ui().requests.value(0).text,
              QStringLiteral("Do you want to save changes to 'Tigers.qrv' before closing?"));

    // Save writes it.
    ui().clear();
    const QByteArray before = Bytes(tigers);
    w->MenuAction_SaveFile();
    EXPECT_TRUE(w->IsSaved());
    EXPECT_NE(Bytes(tigers), before);
    EXPECT_EQ(ui().messages(), QStringList());

    // The Save As that a failure offers moves the window to the file it writes.
    change(w);
    ui().clear();
    const QString lions = path(QStringLiteral("Lions.qrv"));
    ui().texts = {target, lions};
    ui().buttons.push_back(kButtonAction); // "Save As..."
    EXPECT_TRUE(w->SaveFileAs());
    EXPECT_TRUE(w->IsSaved());
    EXPECT_EQ(w->TheFile(), lions);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorvant: Lions.qrv[*]"));
    EXPECT_EQ(RecentFilesMgr::Items(), (QStringList{lions, tigers}));
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());

    // After one more failed Save As the window closes unsaved: the next start reopens the
    // file the window was on.
    change(w);
    ui().clear();
    ui().texts.push_back(target);
    ui().buttons = {kButtonCancel, kButtonAlternate}; // no second Save As; Don't Save
    EXPECT_FALSE(w->SaveFileAs());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(lastFileOpened(), lions);
}

TEST_F(SaveFailure, AFailedSaveAsOfANewFileKeepsItUntitled)
{
    sportAnswers = {3};
    App::Instance().MenuAction_FileNew();
    wMainWin* w = App::MainWindows().value(0);
    ASSERT_TRUE(w);
    const QString provisional = w->ProvisionalFile();
    const QString title = w->windowTitle();
    QFile blocker(path(QStringLiteral("Blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = path(QStringLiteral("Blocker/Kickers.qrv"));
    ui().clear();
    ui().texts.push_back(target);
    ui().buttons.push_back(kButtonCancel);
    EXPECT_FALSE(w->SaveFileAs());
    EXPECT_EQ(
        ui().messages(),
        (QStringList{QStringLiteral("File could not be created/saved. Could not write '") + target +
                         QStringLiteral("': ") + reason(ENOTDIR) + QStringLiteral("."),
                     QStringLiteral("Your changes have not been saved.")}));
    EXPECT_EQ(w->TheFile(), QString());
    EXPECT_EQ(w->ProvisionalFile(), provisional);
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_TRUE(RecentFilesMgr::Items().isEmpty());
    // Closing without saving records the provisional file, as for any file never saved.
    ui().clear();
    ui().buttons.push_back(kButtonAlternate); // Don't Save
    EXPECT_TRUE(w->close());
    EXPECT_EQ(lastFileOpened(), provisional);
}

TEST_F(SaveFailure, AFileInAFolderTheUserCannotWriteSaysSoWhenItOpens)
{
    QDir top(dir.path());
    ASSERT_TRUE(top.mkdir(QStringLiteral("ReadOnly")) && top.mkdir(QStringLiteral("Writable")));
    const QString folder = path(QStringLiteral("ReadOnly"));
    const QString file = folder + QStringLiteral("/Tigers.qrv");
    const QString elsewhere = path(QStringLiteral("Writable/Tigers.qrv"));
    MakeTeamFile(file);
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable | enter | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(file, readable | QFile::WriteOwner));
    ASSERT_TRUE(
        QFile::setPermissions(path(QStringLiteral("Writable")), readable | enter | writable));
    ASSERT_TRUE(QFile::setPermissions(folder, readable | enter));
    const QByteArray before = Bytes(file);

    // The user nobody must reach the catalogue helper, wherever the build tree lies (a private
    // home folder, say): a copy of it waits in a folder everyone may enter. The backup folder
    // an earlier test made belongs to the superuser; the one made for this test is nobody's.
    QTemporaryDir helperDir;
    ASSERT_TRUE(helperDir.isValid());
    const QString helper = helperDir.filePath(QStringLiteral("quorvant-catalogue-check"));
    ASSERT_TRUE(QFile::copy(CatalogueCheck::HelperPath(), helper));
    ASSERT_TRUE(QFile::setPermissions(helperDir.path(), readable | enter | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(helper, readable | enter | QFile::WriteOwner));
    CatalogueCheck::SetHelperPath(helper);
    struct HelperReset {
        ~HelperReset() { CatalogueCheck::SetHelperPath(QString()); }
    } helperReset;
    QDir(TeamFileBackup::Folder()).removeRecursively();

    wMainWin* w = nullptr;
    {
        Unprivileged as;
        ASSERT_TRUE(as.Ok()) << "the superuser could not work as the user nobody";
        ASSERT_EQ(::access(QFile::encodeName(file).constData(), R_OK), 0)
            << "the test's files must be readable by the user nobody";
        ui().clear();
        w = App::Instance().OpenFile(file);
        ASSERT_TRUE(w) << ui().messages().join('\n').toStdString();
        EXPECT_EQ(ui().messages(),
                  QStringList{QStringLiteral("The folder of 'Tigers.qrv' cannot be written: ") +
                              folder + QStringLiteral(" (") + reason(EACCES) +
                              QStringLiteral(").")});
        EXPECT_EQ(ui().requests.value(0).explanation,
                  QStringLiteral("You can work with the file as usual, but Save will ask you "
                                 "for another place to save it."));

        // Save asks for another place at once; one in the same folder fails and says why.
        change(w);
        ui().clear();
        ui().texts.push_back(folder + QStringLiteral("/Other.qrv"));
        ui().buttons.push_back(kButtonCancel);
        w->MenuAction_SaveFile();
        ASSERT_FALSE(ui().requests.isEmpty());
        EXPECT_EQ(ui().requests.first().kind, QStringLiteral("Save"));
        EXPECT_EQ(ui().messages().value(0),
                  QStringLiteral("File could not be created/saved. Could not write '") + folder +
                      QStringLiteral("/Other.qrv': ") + reason(EACCES) + QStringLiteral("."));
        EXPECT_EQ(w->TheFile(), file);
        EXPECT_FALSE(w->IsSaved());

        // Saved over itself, the file is kept as it was, and its backup stays in the
        // temporary folder, which the message names.
        ui().clear();
        ui().texts.push_back(file);
        w->SaveFileAs();
        const QString temp = TeamFileBackup::Folder();
        ASSERT_EQ(ui().messages().size(), 2);
        EXPECT_EQ(ui().messages()[1],
                  QStringLiteral("Access was denied for file 'Tigers backup.qrv' (Error 102)\n"
                                 "Could not write '") +
                      folder + QStringLiteral("/Tigers backup.qrv': ") + reason(EACCES) +
                      QStringLiteral(".\n\nA backup of your last saved file could not be "
                                     "created in the current folder but one was made in your "
                                     "temporary folder (") +
                      temp +
                      QStringLiteral("). After you click OK, this folder will be displayed and "
                                     "then you can move the backup file to a safe place."));
        EXPECT_EQ(ui().requests.last().kind, QStringLiteral("ShowInFileManager"));
        EXPECT_EQ(ui().requests.last().text, temp);
        EXPECT_EQ(Bytes(QDir(temp).filePath(QStringLiteral("Tigers backup.qrv"))), before);
        EXPECT_EQ(w->TheFile(), file);
        QDir(temp).removeRecursively();

        // A folder that can be written takes the file, and the window moves there.
        ui().clear();
        ui().texts.push_back(elsewhere);
        w->MenuAction_SaveFile();
        EXPECT_EQ(ui().messages(), QStringList());
        EXPECT_TRUE(w->IsSaved());
        EXPECT_EQ(w->TheFile(), elsewhere);
    }
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tigers.qrv")});
    auto saved = OpenOnDisk(elsewhere, true);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Value(*saved, QStringLiteral("SELECT Value FROM variables WHERE Name = 'Changed'")),
              QStringLiteral("yes"));
    QFile::setPermissions(folder, readable | enter | QFile::WriteOwner);
}
