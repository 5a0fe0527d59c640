#pragma once

#include "web/WebWindow.h"

#include <QUrl>

class QPushButton;
class QWebEngineProfile;
class QWebEngineView;
class PreviewGuard;

// The preview window: one page in a web view and a "Done" button. Once the first document has
// finished loading, every further navigation (a link, a page's report menus, a form) is refused,
// so the window never leaves its page. A local page may read no other file and reach no
// network; an address may read no local file. Closing only hides the window, so the caller can
// read its bounds after the modal run and then close it for good.
class wViewer : public WebWindowBase {
    Q_OBJECT
public:
    explicit wViewer(QWidget* parent = nullptr);
    ~wViewer() override;

    // Load the content, once: a page file, or a web address (only http and https).
    void LoadFile(const QString& path);
    void LoadAddress(const QUrl& address);

    // Shows the window modally and returns once it has been hidden.
    void ShowModal();

    // File > Close while the window is in front: ends the preview; handled.
    bool FileClose_Action();
    // The Edit menu's commands while the web view has the focus.
    enum class EditCommand { Cut, Copy, Paste, Clear, SelectAll };
    void EditAction(EditCommand command);
    // A menu command while the window is in front: File > Close, the Window menu's and, with
    // the web view focused, the Edit menu's; true when handled.
    bool MenuAction(const QString& item);

    QWebEngineView* PreviewHTML = nullptr;
    QPushButton* bDone = nullptr;

    // A document has finished loading; every later load is refused.
    bool CancelLoadingPage = false;
    // The next close request may go through.
    bool CloseMe = false;

signals:
    void DocumentComplete(const QUrl& address);

protected:
    // File > Close is on while the window has a menu bar of its own.
    void EnableMenuItems() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bDone_Action();
    void PreviewHTML_DocumentComplete(const QUrl& address);

    QWebEngineProfile* profile_ = nullptr;
    PreviewGuard* guard_ = nullptr;
};
