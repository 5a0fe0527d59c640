#include "web/WebPreview.h"

#include "db/DatabaseGlobals.h"
#include "platform/UIServices.h"
#include "web/wViewer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <memory>

namespace WebPreview {

namespace {

void runViewer(Database& db, QWidget* parent, const std::function<void(wViewer&)>& load)
{
    auto viewer = std::make_unique<wViewer>(parent);
    DatabaseGlobals::GetVariableWindow(db, kViewerBounds, viewer.get());
    load(*viewer);
    viewer->ShowModal();
    DatabaseGlobals::SetVariableWindow(db, kViewerBounds, viewer.get());
    viewer->CloseMe = true;
    viewer->close();
}

} // namespace

bool ShowPage(Database& db, const QString& page, const QString& failureMessage, QWidget* parent)
{
    // A private file of a unique name, never a fixed one in the shared temporary folder.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Quorvant Preview XXXXXX.html"));
    const QByteArray bytes = page.toUtf8();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        MessageDialogRequest spec;
        spec.icon = MessageDialogRequest::Icon::Caution;
        spec.message = failureMessage;
        spec.explanation = file.errorString();
        UIServices::Get().ShowMessageDialog(spec);
        return false;
    }
    file.close();
    runViewer(db, parent, [&](wViewer& v) { v.LoadFile(file.fileName()); });
    return true; // the file goes with the object
}

void ShowAddress(Database& db, const QUrl& address, QWidget* parent)
{
    runViewer(db, parent, [&](wViewer& v) { v.LoadAddress(address); });
}

QUrl LinkAddress(const QString& body)
{
    const QString first = body.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(0);
    if (first.trimmed().isEmpty())
        return QUrl();
    return QUrl::fromUserInput(first.trimmed());
}

} // namespace WebPreview
