#include "viewer/wViewer.h"

#include "platform/LockedEdges.h"
#include "viewer/PreviewGuard.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The loading gate: every navigation runs until the first document has completed, then none.
class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, QWebEngineView* view, wViewer* viewer)
        : QWebEnginePage(profile, view), viewer_(viewer)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool) override
    {
        return !viewer_->CancelLoadingPage;
    }

private:
    wViewer* viewer_;
};

constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

} // namespace

wViewer::wViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("wViewer"));
    setWindowTitle(QStringLiteral("Preview"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(700, 550);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    // A profile of its own, kept in memory only: the preview leaves no cache or cookies behind.
    profile_ = new QWebEngineProfile(this);
    guard_ = new PreviewGuard(profile_);
    profile_->setUrlRequestInterceptor(guard_);

    PreviewHTML = new QWebEngineView(this);
    PreviewHTML->setObjectName(QStringLiteral("PreviewHTML"));
    // Owned by the view, which goes before the profile.
    auto* page = new PreviewPage(profile_, PreviewHTML, this);
    PreviewHTML->setPage(page);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    LockedEdges::Place(PreviewHTML, {20, 14, 660, 484}, kAll);
    connect(PreviewHTML, &QWebEngineView::loadFinished, this,
            [this](bool) { PreviewHTML_DocumentComplete(PreviewHTML->url()); });

    bDone = new QPushButton(QStringLiteral("Done"), this);
    bDone->setObjectName(QStringLiteral("bDone"));
    bDone->setDefault(true);
    LockedEdges::Place(bDone, {600, 508, 80, 22}, Qt::RightEdge | Qt::BottomEdge);
    connect(bDone, &QPushButton::clicked, this, [this] { bDone_Action(); });

    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, [this] { FileClose_Action(); });

    setTabOrder(PreviewHTML, bDone);
    PreviewHTML->setFocus();
}

wViewer::~wViewer()
{
    // The view and its page go before their profile.
    delete PreviewHTML;
    PreviewHTML = nullptr;
}

void wViewer::LoadFile(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    guard_->AllowOnlyFile(url);
    PreviewHTML->load(url);
}

void wViewer::LoadAddress(const QUrl& address)
{
    guard_->AllowWeb();
    if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        PreviewHTML->load(address);
    else
        PreviewHTML->setHtml(QString());
}

bool wViewer::FileClose_Action()
{
    dismiss();
    return true;
}

void wViewer::EditAction(EditCommand command)
{
    QWebEnginePage* page = PreviewHTML->page();
    switch (command) {
    case EditCommand::Cut:
        page->triggerAction(QWebEnginePage::Cut);
        break;
    case EditCommand::Copy:
        page->triggerAction(QWebEnginePage::Copy);
        break;
    case EditCommand::Paste:
        page->triggerAction(QWebEnginePage::Paste);
        break;
    case EditCommand::Clear:
        page->runJavaScript(QStringLiteral("document.execCommand('delete')"));
        break;
    case EditCommand::SelectAll:
        page->triggerAction(QWebEnginePage::SelectAll);
        break;
    }
}

bool wViewer::MenuAction(const QString& item)
{
    if (item == QLatin1String("FileClose"))
        return FileClose_Action();
    // The Edit commands belong to the web view only while it has the focus.
    if (!PreviewHTML->hasFocus() && !PreviewHTML->isAncestorOf(focusWidget()))
        return false;
    static const struct {
        const char* item;
        EditCommand command;
    } edits[] = {{"EditCut", EditCommand::Cut},
                 {"EditCopy", EditCommand::Copy},
                 {"EditPaste", EditCommand::Paste},
                 {"EditClear", EditCommand::Clear},
                 {"EditSelectAll", EditCommand::SelectAll}};
    for (const auto& e : edits)
        if (item == QLatin1String(e.item)) {
            EditAction(e.command);
            return true;
        }
    return false;
}

void wViewer::bDone_Action()
{
    dismiss();
}

void wViewer::dismiss()
{
    const bool shown = isVisible();
    CloseMe = true;
    hide();
    if (shown)
        emit Dismissed();
}

void wViewer::PreviewHTML_DocumentComplete(const QUrl& address)
{
    CancelLoadingPage = true;
    emit DocumentComplete(address);
}

void wViewer::closeEvent(QCloseEvent* event)
{
    if (!CloseMe) {
        // The close box, or the session ending: end the preview, refuse the close.
        dismiss();
        event->ignore();
        return;
    }
    event->accept();
}

void wViewer::keyPressEvent(QKeyEvent* event)
{
    // Return presses the default button, also while the web view passes the key on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bDone->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
