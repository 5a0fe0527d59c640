#include "web/WebPreview.h"

#include "db/DatabaseGlobals.h"
#include "platform/UIServices.h"
#include "web/ViewerProcess.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QWidget>
#include <memory>

namespace WebPreview {

namespace {

// The preview window's design size, where no bounds are stored yet.
constexpr QSize kDesignSize(700, 550);

void showFailure(const QString& message, const QString& explanation)
{
    MessageDialogRequest spec;
    spec.icon = MessageDialogRequest::Icon::Caution;
    spec.message = message;
    spec.explanation = explanation;
    UIServices::Get().ShowMessageDialog(spec);
}

// Runs the preview in the viewer program. The bounds pass through a stand-in window that is
// never shown, so that they are read, fitted to the screens and stored as every window's are.
bool runViewer(Database& db, QWidget* parent, ViewerProcess::Content content,
               const QString& failureMessage)
{
    QWidget bounds;
    bounds.resize(kDesignSize);
    if (!DatabaseGlobals::GetVariable(db, kViewerBounds, QString()).isEmpty()) {
        DatabaseGlobals::GetVariableWindow(db, kViewerBounds, &bounds);
        content.bounds = bounds.geometry();
    }
    ViewerProcess viewer(parent);
    const ViewerProcess::Outcome outcome = viewer.Run(content);
    if (outcome.ending != ViewerProcess::Ending::Dismissed) {
        // Nothing of the team changes: the preview simply did not run.
        showFailure(failureMessage, outcome.explanation);
        return false;
    }
    if (outcome.bounds.isValid()) {
        bounds.setGeometry(outcome.bounds);
        DatabaseGlobals::SetVariableWindow(db, kViewerBounds, &bounds);
    }
    return true;
}

} // namespace

bool ShowPage(Database& db, const QString& page, const QString& failureMessage, QWidget* parent)
{
    // A private file of a unique name, never a fixed one in the shared temporary folder.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Quorvant Preview XXXXXX.html"));
    const QByteArray bytes = page.toUtf8();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        showFailure(failureMessage, file.errorString());
        return false;
    }
    file.close();
    ViewerProcess::Content content;
    content.file = file.fileName();
    return runViewer(db, parent, content, failureMessage); // the file goes with the object
}

bool ShowAddress(Database& db, const QUrl& address, QWidget* parent)
{
    ViewerProcess::Content content;
    content.address = address;
    return runViewer(db, parent, content, kCannotLaunch);
}

QUrl LinkAddress(const QString& body)
{
    const QString first = body.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(0);
    if (first.trimmed().isEmpty())
        return QUrl();
    return QUrl::fromUserInput(first.trimmed());
}

} // namespace WebPreview
