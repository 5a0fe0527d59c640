// The progress sheet and the error sheets of the page, and the abort command.
#include "ftp/ErrorWin.h"
#include "ftp/ProgressWin.h"
#include "ftp/ccFTP.h"
#include "platform/FTPSocket.h"
#include "window/MainWindowServices.h"

void ccFTP::ShowProgress()
{
    if (myProgress)
        return;
    myProgress = new ProgressWin(SheetParent());
    // The Abort button asks the window, which hands it back to this page.
    myProgress->AbortTransfer = [this] {
        if (w)
            w->AbortTransfer();
        else
            AbortTransfer();
    };
    myProgress->Set(SheetParent());
}

void ccFTP::CloseProgress()
{
    if (myProgress)
        myProgress->Hide();
}

ErrorWin* ccFTP::ShowError(const QString& title, const QString& message)
{
    auto* sheet = new ErrorWin(SheetParent());
    sheet->Set(SheetParent(), title, message);
    return sheet;
}

void ccFTP::AbortTransfer()
{
    if (mySocket->IsLoggedIn()) {
        // The sheet stays until the socket confirms.
        mySocket->Abort(true);
        return;
    }
    CloseProgress();
    mySocket->Disconnect();
}
