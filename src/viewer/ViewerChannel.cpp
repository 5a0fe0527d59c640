#include "viewer/ViewerChannel.h"

#include "viewer/ViewerProtocol.h"
#include "viewer/wViewer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonValue>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>

#include <cerrno>
#include <unistd.h>

using namespace ViewerProtocol;

ViewerChannel::ViewerChannel(int in, int out, bool sandboxed, QObject* parent)
    : QObject(parent), in_(in), out_(out), sandboxed_(sandboxed)
{
    notifier_ = new QSocketNotifier(in_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ViewerChannel::readable);
}

ViewerChannel::~ViewerChannel()
{
    // The window goes before the foreign window it stands above.
    viewer_.reset();
}

void ViewerChannel::readable()
{
    char chunk[4096];
    const ssize_t n = ::read(in_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
        return;
    if (n <= 0) {
        // The application closed the pipe (or is gone): a shown preview ends as Done ends it.
        notifier_->setEnabled(false);
        if (viewer_ && viewer_->isVisible())
            viewer_->FileClose_Action();
        else if (!viewer_)
            finish(kExitNoCommand);
        return;
    }
    buffer_.append(chunk, n);
    for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0 && !finished_;) {
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        if (const std::optional<QJsonObject> message = Decode(line))
            handle(*message);
    }
    if (buffer_.size() > kMaxLine)
        finish(kExitNoCommand);
}

void ViewerChannel::handle(const QJsonObject& message)
{
    const QString command = message.value(QLatin1String(kCommand)).toString();
    if (command == QLatin1String(kShow)) {
        show(message);
    } else if (command == QLatin1String(kRaise) && viewer_ && viewer_->isVisible()) {
        viewer_->raise();
        viewer_->activateWindow();
    }
}

void ViewerChannel::show(const QJsonObject& message)
{
    if (viewer_)
        return; // one preview per viewer
    const QString file = message.value(QLatin1String(kFile)).toString();
    const QUrl address(message.value(QLatin1String(kAddress)).toString());
    if (file.isEmpty() && address.isEmpty()) {
        finish(kExitNoCommand);
        return;
    }
    if (file.isEmpty() && !sandboxed_) {
        // Without the engine's sandbox only our own page is shown, never a page from the web.
        send({{QLatin1String(kEvent), QLatin1String(kRefused)},
              {QLatin1String(kReason), QStringLiteral("unsandboxed")}});
        finish(kExitRefused);
        return;
    }

    viewer_ = std::make_unique<wViewer>();
    if (const std::optional<QRect> bounds = ReadBounds(message.value(QLatin1String(kBounds))))
        viewer_->setGeometry(*bounds);
    // Under X the window stands over the application window it previews for.
    const QJsonValue over = message.value(QLatin1String(kTransientFor));
    if (over.isDouble() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        viewer_->winId();
        if (QWindow* foreign = QWindow::fromWinId(WId(over.toDouble()))) {
            foreign->setParent(nullptr);
            foreign->QObject::setParent(this);
            viewer_->windowHandle()->setTransientParent(foreign);
        }
    }
    viewer_->setWindowModality(Qt::ApplicationModal);

    connect(viewer_.get(), &wViewer::DocumentComplete, this, [this](const QUrl& url) {
        if (loadedSent_)
            return;
        loadedSent_ = true;
        send({{QLatin1String(kEvent), QLatin1String(kLoaded)},
              {QLatin1String(kUrl), url.toString(QUrl::FullyEncoded)}});
    });
    connect(viewer_.get(), &wViewer::Dismissed, this, [this] {
        send({{QLatin1String(kEvent), QLatin1String(kDismissed)},
              {QLatin1String(kBounds), BoundsValue(viewer_->geometry())}});
        viewer_->close();
        finish(0);
    });

    if (!file.isEmpty())
        viewer_->LoadFile(file);
    else
        viewer_->LoadAddress(address);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    send({{QLatin1String(kEvent), QLatin1String(kShown)},
          {QLatin1String(kBounds), BoundsValue(viewer_->geometry())}});
}

void ViewerChannel::send(const QJsonObject& message)
{
    const QByteArray bytes = Encode(message);
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(out_, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Nobody listens any more: the application is gone.
            finish(0);
            return;
        }
        at += n;
    }
}

void ViewerChannel::finish(int status)
{
    if (finished_)
        return;
    finished_ = true;
    notifier_->setEnabled(false);
    emit Finished(status);
}
