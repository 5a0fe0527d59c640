// Saving, saving as and closing a team file.
#include "app/FileTypes.h"
#include "app/RecentFilesMgr.h"
#include "app/TeamFileBackup.h"
#include "app/TeamFileCheck.h"
#include "app/XMLStyledText.h"
#include "app/wMainWin.h"
#include "controls/HTMLField.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "keyvalue/FileClass.h"
#include "platform/Database.h"
#include "platform/UIServices.h"
#include "splitter/ccSmartSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>

bool (*wMainWin::WriteTeamFile)(Database&, const QString&, bool) = &DatabaseGlobals::CopyToDisk;

namespace {

const QString kBackupFailed = QStringLiteral(
    "Backup could not be created. To avoid loss of any data, you will now be asked to save your "
    "changes to a new file to keep your existing file in tact.");
const QString kBackupOnlyInTemp = QStringLiteral(
    "A backup of your last saved file could not be created in the current folder but one was "
    "made in your temporary folder. After you click OK, this folder will be displayed and then "
    "you can move the backup file to a safe place.");
const QString kBackupBeside = QStringLiteral(
    "Backup was created.\n\nA backup of your last saved file was created as the current file may "
    "be corrupted. Choose Save As... to try and save your most recent changes.");

// A free name for a copy of file inside folder: "Tigers backup.qrv", "Tigers backup 1.qrv", ...
QString copyNameIn(const QString& folder, const QString& file)
{
    if (folder.isEmpty())
        return QString();
    return Globals::GetFolderitemCopyName(QDir(folder).filePath(QFileInfo(file).fileName()),
                                          QStringLiteral(" backup"));
}

} // namespace

void wMainWin::SaveFile(const QString& file)
{
    // 1. The pages store their settings, ending any cell edit in progress.
    for (MainWindowPanels::Panel* p : panels.InSaveOrder())
        if (*p && p->SavePrefs)
            p->SavePrefs();

    // 2. The window's own rows.
    Database& db = *quorvantDB;
    DatabaseGlobals::SetVariableWindow(db, QStringLiteral("wMainWin"), this);
    DatabaseGlobals::SetVariableInt(db, QStringLiteral("ppMain"), ppMain->currentIndex());
    DatabaseGlobals::SetVariableInt(db, QStringLiteral("SplitterGames"), SplitterGames->position());
    DatabaseGlobals::SetVariable(
        db, QStringLiteral("Report Header StyledText"),
        XMLStyledText::ToString(efHeaderST->GetStyledText(), QStringLiteral("Arial")));
    DatabaseGlobals::SetVariable(
        db, QStringLiteral("Report Footer StyledText"),
        XMLStyledText::ToString(efFooterST->GetStyledText(), QStringLiteral("Arial")));
    DatabaseGlobals::SetVariable(db, QStringLiteral("App ShortVersion"),
                                 TeamFileCheck::ShortVersion());

    // 3. The previous file is copied to the private temporary folder first.
    const bool hadFile = QFileInfo::exists(file);
    QString backup;
    if (hadFile) {
        backup = copyNameIn(TeamFileBackup::Folder(), file);
        const int code = backup.isEmpty() ? 1 : TeamFileBackup::Copy(file, backup);
        if (code != 0) {
            UIServices::Get().MsgBox(Globals::GetLastErrorCodeMessage(file, code) +
                                     QStringLiteral("\n\n") + kBackupFailed);
            SaveFileAs();
            return;
        }
    }

    // 4. The whole database is written to the file under the team file key.
    if (WriteTeamFile(db, file, true)) {
        if (!backup.isEmpty())
            QFile::remove(backup);
        setTitle();
        SetSaved(true);
        return;
    }

    // 5. The write failed: the file as it was is kept beside it when it existed.
    if (!hadFile)
        return;
    const QString beside = copyNameIn(QFileInfo(file).absolutePath(), file);
    const int code = beside.isEmpty() ? 1 : TeamFileBackup::Copy(backup, beside);
    if (code != 0) {
        UIServices::Get().MsgBox(Globals::GetLastErrorCodeMessage(beside, code) +
                                 QStringLiteral("\n\n") + kBackupOnlyInTemp);
        UIServices::Get().ShowInFileManager(QFileInfo(backup).absolutePath());
    } else {
        UIServices::Get().MsgBox(kBackupBeside);
        UIServices::Get().ShowInFileManager(beside);
    }
}

void wMainWin::SaveFileAs()
{
    const QString suggested = !theFile_.isEmpty() && QFileInfo::exists(theFile_)
                                  ? QFileInfo(theFile_).fileName()
                                  : QStringLiteral("Quorvant File.qrv");
    QString chosen =
        UIServices::Get().GetSaveFile(this, QStringLiteral("Save File As..."),
                                      QDir(QuorvantGlobals::DefaultDirectory()).filePath(suggested),
                                      FileTypes::QuorvantFileQrv().DialogFilter());
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets the team file's.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += FileTypes::QuorvantFileQrv().Extensions;
    theFile_ = chosen;
    untitled_ = false;
    SaveFile(chosen);
    QuorvantGlobals::DefaultDirectorySet(QFileInfo(chosen).absolutePath());
    // Only a file that was written is offered again.
    if (saved_)
        RecentFilesMgr::Add(chosen);
}

void wMainWin::MenuAction_SaveFile()
{
    if (!untitled_ && !theFile_.isEmpty() && QFileInfo::exists(theFile_))
        SaveFile(theFile_);
    else
        SaveFileAs();
}

bool wMainWin::Event_CancelClose(bool quitting)
{
    Q_UNUSED(quitting);
    if (saved_)
        return false;
    const int answer = QuorvantGlobals::MsgBoxVQ(
        QStringLiteral("Do you want to save changes to '") + QFileInfo(theFile_).fileName() +
            QStringLiteral("' before closing?"),
        this, 1, QStringLiteral(" If you don't save your changes will be lost."));
    if (answer == 0)
        return true; // Cancel
    if (answer == 1) {
        MenuAction_SaveFile();
        // A cancelled Save As or a failed write keeps the window, and its changes, open.
        return !saved_;
    }
    return false; // Don't Save
}

void wMainWin::Event_Close()
{
    if (closed_)
        return;
    closed_ = true;
    for (MainWindowPanels::Panel* p : panels.All())
        if (*p && p->Close)
            p->Close();
    quorvantDB->Close();
    FileClass& prefs = Globals::SystemPrefs();
    if (!theFile_.isEmpty())
        prefs.SetFolderItem(QStringLiteral("Last File Opened 2010"), QFileInfo(theFile_));
    prefs.WriteFile();
}
