// Opening and creating a team file.
#include "app/PreferencesPage.h"
#include "app/TeamFileCheck.h"
#include "app/WindowSport.h"
#include "app/wMainWin.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "keyvalue/FileClass.h"
#include "panels/data/ccStats.h"
#include "platform/Database.h"
#include "platform/UIServices.h"
#include "splitter/ccSmartSplitter.h"

#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>

namespace {

const QString kLastFileKey = QStringLiteral("Last File Opened 2010");

const QString kNotRecognized = QStringLiteral(
    "File is not recognized as a Quorvant file (Version 3.0 or greater).\n\nIf this file was "
    "created in Quorvant 2.x, try selecting the 'File -> Import QRV 2.0 File' menu item.");
const QString kCannotCopy =
    QStringLiteral("Can not open this file. Database from file could not be copied to memory.");

QString newerVersionMessage(const QString& version)
{
    return QStringLiteral("Could not open file. File was created/modified in a newer version of "
                          "Quorvant (") +
           version +
           QStringLiteral(")\n\nBe sure to always remove older versions of Quorvant to eliminate "
                          "this message from appearing.");
}

bool hasPlainHeader(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    // An empty file is an empty plain database.
    return head.isEmpty() || head == QByteArray("SQLite format 3", 16);
}

bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                   Qt::CaseInsensitive) == 0;
}

} // namespace

void wMainWin::Constructor(const QString& file, int sport)
{
    quorvantDB = std::make_unique<Database>();
    theFile_ = file;
    untitled_ = !QFileInfo::exists(file);
    fileIsOpening = true;
    if (CreateDatabaseFileInMemory(file, sport)) {
        CreateDatabaseIndexes();
        setTitle();
        openControls();
        Event_Open();
        fileIsOpening = false;
        SetSaved(true);
        return;
    }
    // The window was never shown: it closes without a question and records what it must.
    SetSaved(true);
    Event_Close();
}

bool wMainWin::CreateDatabaseFileInMemory(const QString& file, int sport)
{
    quorvantDB->Close();
    const QString key = DatabaseGlobals::TeamFileKey();
    if (!QFileInfo::exists(file)) {
        // A new file: the sport connects the in-memory database and makes the team tables.
        quorvantDB->SetEncryptionKey(key);
        return WindowSport::Build(*this, true, sport, sport_);
    }

    // Decide what the file is by reading only: nothing is written to a file that is refused.
    Database disk;
    disk.SetDatabaseFile(file);
    disk.SetReadOnly(true);
    // A plain SQLite file says so in its first bytes; any other file is tried under the key.
    const bool plain = hasPlainHeader(file);
    if (!plain)
        disk.SetEncryptionKey(key);
    if (!disk.Connect()) {
        refuseNotRecognized(file);
        return false;
    }
    const TeamFileCheck::Result check = TeamFileCheck::Check(disk, TeamFileCheck::ShortVersion());
    switch (check.verdict) {
    case TeamFileCheck::Verdict::NotTeamFile:
        refuseNotRecognized(file);
        return false;
    case TeamFileCheck::Verdict::UnknownSport:
        UIServices::Get().MsgBox(WindowSport::UnknownSportMessage(check.sportID));
        return false;
    case TeamFileCheck::Verdict::NewerVersion:
        UIServices::Get().MsgBox(newerVersionMessage(check.fileVersion));
        return false;
    case TeamFileCheck::Verdict::TeamFile:
        break;
    }
    // A plain team file is encrypted under the team file key first, by replacing it whole.
    if (plain) {
        disk.Close();
        if (!convertPlainFile(file))
            return false;
        disk.SetEncryptionKey(key);
        if (!disk.Connect()) {
            DatabaseGlobals::DisplayDatabaseError(disk, false);
            return false;
        }
    }
    std::unique_ptr<Database> mem = DatabaseGlobals::CopyToMemory(disk);
    disk.Close();
    if (!mem) {
        UIServices::Get().MsgBox(kCannotCopy);
        return false;
    }
    mem->SetEncryptionKey(key);
    quorvantDB = std::move(mem);
    if (FileCreatedInNewerVersion()) {
        UIServices::Get().MsgBox(newerVersionMessage(DatabaseGlobals::GetVariable(
            *quorvantDB, QStringLiteral("App ShortVersion"), TeamFileCheck::ShortVersion())));
        return false;
    }
    return WindowSport::Build(*this, false, check.sportID, sport_);
}

bool wMainWin::convertPlainFile(const QString& file)
{
    Database plainDb;
    plainDb.SetDatabaseFile(file);
    if (!plainDb.Connect()) {
        DatabaseGlobals::DisplayDatabaseError(plainDb, false);
        return false;
    }
    // The encrypted copy is written beside the file and renamed over it when complete.
    return DatabaseGlobals::CopyToDisk(plainDb, file, true);
}

void wMainWin::refuseNotRecognized(const QString& file)
{
    UIServices::Get().MsgBox(kNotRecognized);
    theFile_.clear();
    untitled_ = true;
    // The start-up stops reopening the file, and only this file.
    FileClass& prefs = Globals::SystemPrefs();
    if (samePath(prefs.GetFolderItem(kLastFileKey).filePath(), file)) {
        prefs.DeletePref(kLastFileKey);
        prefs.WriteFile();
    }
}

bool wMainWin::FileCreatedInNewerVersion()
{
    const QString running = TeamFileCheck::ShortVersion();
    const QString version =
        DatabaseGlobals::GetVariable(*quorvantDB, QStringLiteral("App ShortVersion"), running);
    return TeamFileCheck::IsNewerVersion(version, running);
}

void wMainWin::CreateDatabaseIndexes()
{
    static const char* const kIndexes[] = {
        "CREATE INDEX IF NOT EXISTS Name_idx ON variables (name)",
        "CREATE INDEX IF NOT EXISTS PlayerID_idx ON Stats (PlayerID)",
        "CREATE INDEX IF NOT EXISTS GameID_idx ON Stats (GameID)",
        "CREATE INDEX IF NOT EXISTS ListID_idx ON ListFields (ListID)",
        "CREATE INDEX IF NOT EXISTS fieldOrder_idx ON ListFields (fieldOrder)"};
    for (const char* sql : kIndexes)
        DatabaseGlobals::ExecuteSQL(*quorvantDB, QString::fromLatin1(sql), false);
}

// The controls' own opening, once the database and the sport are in place.
void wMainWin::openControls()
{
    for (MainWindowPanels::Panel* p : panels.All())
        if (*p && p->Initialize)
            p->Initialize(*this);
    prefs->Fill();
    ppMain_Open();
    SplitterGames->initializeSmartSplitter();
    Event_Activate();
}

void wMainWin::ppMain_Open()
{
    qint64 page = DatabaseGlobals::GetVariableInt(*quorvantDB, QStringLiteral("ppMain"),
                                                  ppMain->currentIndex());
    // The report editor is left when the file closes: its file opens on the reports page.
    if (page == 3)
        page = 2;
    if (page < 0 || page > 9)
        page = 0;
    ppMain->setCurrentIndex(int(page));
}

void wMainWin::SplitterGames_Open()
{
    SplitterGames->attach(cclGames);
    SplitterGames->attach(cclStats);
    SplitterGames->setHandleType(3);
    SplitterGames->handleCount = 1;
    SplitterGames->setPosition(int(DatabaseGlobals::GetVariableInt(
        *quorvantDB, QStringLiteral("SplitterGames"), SplitterGames->position())));
}

void wMainWin::Event_Open()
{
    DatabaseGlobals::GetVariableWindow(*quorvantDB, QStringLiteral("wMainWin"), this);
}
