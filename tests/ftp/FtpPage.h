#pragma once

#include "ftp/ErrorWin.h"
#include "ftp/FTPFileList.h"
#include "ftp/ProgressWin.h"
#include "ftp/ccFTP.h"
#include "platform/FTPSocket.h"
#include "support/FakeMainWindow.h"
#include "support/FtpTestServer.h"
#include "support/ScriptedUIServices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// An FTP page on a stand-in main window whose team database holds a baseball team's tables and
// the given settings rows, initialised as the window does it (and then marked saved).
class FtpPage {
public:
    using Rows = QList<QPair<QString, QString>>;
    // With a file, the team database is that file on disk (made when missing). A prepare
    // function builds the team and the window's other pages instead of the bare tables.
    explicit FtpPage(const Rows& variables = {}, const QString& file = QString(),
                     const std::function<void(FakeMainWindow&)>& prepare = {});
    ~FtpPage();

    // The value of a settings row; a null text when there is none.
    QString Variable(const QString& name);
    // The error sheets shown so far and still open, as "title: message", in order.
    QStringList Errors();
    void CloseErrors();

    // Fills the fields for the test server and presses Connect; true once the first listing
    // has arrived.
    bool Connect(const FtpTestServer& server, const QString& path = QString());
    // Waits until the socket has nothing left to do and its signals have been delivered.
    bool WaitIdle(int timeoutMs = 30000);
    // Waits for a listing of the folder with the given number of rows (-1: any).
    bool WaitForListing(const QString& folder, int rows = -1, int timeoutMs = 30000);
    // The rows' names in list order.
    QStringList Names() const;
    int Row(const QString& name) const;
    void Select(const QStringList& names);

    FakeMainWindow fake;
    ccFTP* page = nullptr;
    ScriptedUIServices& ui;
    int listings = 0; // listings received
};

// Relative paths and contents of every file below a folder.
QMap<QString, QByteArray> Tree(const QString& folder);
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
