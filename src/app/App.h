#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
class wMainWin;

// The application object: prepares the application folder and the preference file, reopens the
// last team file or asks which sport a new one is for, opens files from the desktop, the open
// dialog and Open Recent, and carries the commands that exist without a window (New, Open, Clear
// Menu, the web pages, About, Quit). The application quits when its last main window has closed,
// and when the New File dialog is cancelled with no window open.
class App : public QObject {
    Q_OBJECT
public:
    static App& Instance();

    // --- Application events ---
    // Start-up: the recent files, then one OpenDocument per document given, or NewDocument.
    void Start(const QStringList& documents);
    void Open();
    void NewDocument();
    // A document that does not exist is not opened: the user is told and, when no window is
    // open, offered File > New.
    void OpenDocument(const QString& file);
    static QString MissingDocumentMessage(const QString& file);
    // Documents a later launch handed in: each is opened (or brought forward) as File > Open
    // opens it, one after the other from the event loop, once no command, dialog or question
    // is under way; with none, the windows come to the front.
    void DocumentsHandedIn(const QStringList& documents);
    // Quitting: the recent files are written.
    void Close();
    static QString UnhandledExceptionMessage();

    // --- Methods ---
    // Prepares the application folder and reads the preference file, once per run. False when a
    // step failed (the user has been told).
    bool SetUpPreferences();
    // Shows the team file in a new main window, or brings forward the window that shows it.
    // The window, or null when the file did not open (the user has been told, and offered the
    // New File dialog when no window is open).
    wMainWin* OpenFile(const QString& file);
    void MenuAction_FileOpen();
    void MenuAction_FileNew();
    // The New File dialog's answer: -1 Cancel, 0 open a file instead, 1 to 5 the sport.
    int PromptUserPickSport();
    // The application's menu handlers; true when handled.
    bool MenuAction(const QString& item);
    // File > Quit: closes the windows one after the other; stops at the first that stays open.
    void Quit();
    bool Quitting() const { return quitting_; }

    // A team file the user now works on (opened, or written under a new name): it heads Open
    // Recent and is the file the next start reopens, both on disk at once, so that a program
    // that ends without quitting still knows them.
    void NoteFileInUse(const QString& file);

    // The open main windows, oldest first.
    static QList<wMainWin*> MainWindows();
    // Quits when no main window is open and no command is under way.
    void QuitIfNoWindows();

    // The main window that shows the file; none when no window does.
    static wMainWin* WindowOf(const QString& file);
    // Forgets the run's state: the preference file is read again on next use (tests).
    void Reset();

    // Replaces the New File dialog (tests).
    std::function<int()> sportPicker;

private:
    App();
    void track(wMainWin* window);
    // After a file that did not open: File > New, unless a window is still open.
    void offerNewFile();
    void scheduleHandedIn(int delayMs);
    bool readyForHandedIn() const;
    void openHandedIn();

    bool prefsReady_ = false;
    bool quitting_ = false;
    bool quitRequested_ = false; // the application is ending; a new window takes it back
    int busy_ = 0;
    QStringList handedIn_; // handed in by later launches, not opened yet
    bool openingHandedIn_ = false;
    QTimer* handedInTimer_ = nullptr;
};
