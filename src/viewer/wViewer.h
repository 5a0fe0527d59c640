#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QWebEngineProfile;
class QWebEngineView;
class PreviewGuard;

// The preview window of the viewer program: one page in a web view and a "Done" button. Once
// the first document has finished loading, every further navigation (a link, a page's report
// menus, a form) is refused, so the window never leaves its page. A local page may read no
// other file and reach no network; an address may read no local file. Done, Ctrl+W and any
// close request only hide the window and report Dismissed, so that its bounds can be read
// afterwards; the program then closes it for good.
class wViewer : public QWidget {
    Q_OBJECT
public:
    explicit wViewer(QWidget* parent = nullptr);
    ~wViewer() override;

    // Load the content, once: a page file, or a web address (only http and https).
    void LoadFile(const QString& path);
    void LoadAddress(const QUrl& address);

    // File > Close (Ctrl+W): ends the preview; handled.
    bool FileClose_Action();
    // The Edit commands of the web view.
    enum class EditCommand { Cut, Copy, Paste, Clear, SelectAll };
    void EditAction(EditCommand command);
    // File > Close and, with the web view focused, the Edit menu's items; true when handled.
    bool MenuAction(const QString& item);

    QWebEngineView* PreviewHTML = nullptr;
    QPushButton* bDone = nullptr;

    // A document has finished loading; every later load is refused.
    bool CancelLoadingPage = false;
    // The next close request may go through.
    bool CloseMe = false;

signals:
    void DocumentComplete(const QUrl& address);
    // The window was hidden by Done, Ctrl+W or a refused close request.
    void Dismissed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bDone_Action();
    void PreviewHTML_DocumentComplete(const QUrl& address);
    void dismiss();

    QWebEngineProfile* profile_ = nullptr;
    PreviewGuard* guard_ = nullptr;
};
