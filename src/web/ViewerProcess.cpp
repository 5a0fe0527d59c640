#include "web/ViewerProcess.h"

#include "viewer/ViewerProtocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace ViewerProtocol;

namespace {

ViewerProcess* running = nullptr;
QString programPath;
std::chrono::milliseconds startTimeLimit(60000);
// How long the viewer may take to end once its window has been dismissed.
constexpr int kExitLimitMs = 5000;

QString defaultProgramPath()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).absolutePath() + QLatin1Char('/') + QLatin1String(kProgram);
}

} // namespace

// While the preview runs, the application's windows take no input and refuse to close, as
// under a modal window of their own; a click on one of them brings the preview forward.
class ViewerProcess::InputBlock : public QObject {
public:
    explicit InputBlock(ViewerProcess& owner) : owner_(owner) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
            owner_.bringForward();
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::NativeGesture:
            return true;
        case QEvent::ShortcutOverride:
            // Taken as the focused control's own key: no shortcut fires, and the key is eaten.
            event->accept();
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::WindowActivate:
            owner_.bringForward();
            return false;
        default:
            return false;
        }
    }

private:
    ViewerProcess& owner_;
    QElapsedTimer sinceRaise_;
    friend class ViewerProcess;
};

ViewerProcess::ViewerProcess(QWidget* parent) : parent_(parent)
{
    connect(&process_, &QProcess::readyReadStandardOutput, this, &ViewerProcess::readEvents);
}

ViewerProcess::~ViewerProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

ViewerProcess* ViewerProcess::Running()
{
    return running;
}

QString ViewerProcess::ProgramPath()
{
    return programPath.isEmpty() ? defaultProgramPath() : programPath;
}

void ViewerProcess::SetProgramPath(const QString& path)
{
    programPath = path;
}

void ViewerProcess::SetStartTimeLimit(std::chrono::milliseconds limit)
{
    startTimeLimit = limit;
}

ViewerProcess::Outcome ViewerProcess::Run(const Content& content)
{
    Outcome outcome;
    const QString program = ProgramPath();
    if (running) {
        outcome.explanation = QStringLiteral("Another preview is open.");
        return outcome;
    }
    if (!QFileInfo(program).isFile() || !QFileInfo(program).isExecutable()) {
        outcome.explanation = QStringLiteral("The viewer program %1 is missing.").arg(program);
        return outcome;
    }

    QJsonObject show{{QLatin1String(kCommand), QLatin1String(kShow)}};
    if (!content.file.isEmpty())
        show.insert(QLatin1String(kFile), QFileInfo(content.file).absoluteFilePath());
    else
        show.insert(QLatin1String(kAddress), content.address.toString(QUrl::FullyEncoded));
    if (content.bounds)
        show.insert(QLatin1String(kBounds), BoundsValue(*content.bounds));
    if (parent_ && parent_->window()->windowHandle() &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        show.insert(QLatin1String(kTransientFor), double(parent_->window()->winId()));

    process_.setProgram(program);
    process_.setArguments({});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QIODevice::ReadWrite);
    if (!process_.waitForStarted(10000)) {
        outcome.explanation = QStringLiteral("The viewer program %1 could not be started: %2")
                                  .arg(program, process_.errorString());
        return outcome;
    }
    process_.write(Encode(show));

    running = this;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool cursorSet = true;
    auto restoreCursor = [&cursorSet] {
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        cursorSet = false;
    };
    QObject runScope; // this run's connections end with it
    connect(this, &ViewerProcess::WindowShown, &runScope, restoreCursor);

    QEventLoop loop;
    connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer startLimit;
    startLimit.setSingleShot(true);
    connect(&startLimit, &QTimer::timeout, this, [this] {
        if (!shown_) {
            timedOut_ = true;
            process_.kill();
        }
    });
    startLimit.start(startTimeLimit);
    QTimer exitLimit;
    exitLimit.setSingleShot(true);
    connect(&exitLimit, &QTimer::timeout, this, [this] { process_.kill(); });
    {
        InputBlock block(*this);
        block_ = &block;
        connect(this, &ViewerProcess::dismissedSeen, &exitLimit,
                [&exitLimit] { exitLimit.start(kExitLimitMs); });
        if (process_.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::DialogExec);
        block_ = nullptr;
    }
    readEvents();
    restoreCursor();
    running = nullptr;

    if (dismissed_) {
        outcome.ending = Ending::Dismissed;
        outcome.bounds = *dismissed_;
    } else if (refused_) {
        outcome.ending = Ending::Refused;
        outcome.explanation = QStringLiteral("Without the web engine's sandbox (the program "
                                             "runs as root) the viewer shows no web address.");
    } else {
        outcome.ending = Ending::Failed;
        outcome.explanation = timedOut_ ? QStringLiteral("The viewer program did not show its "
                                                         "window in time.")
                                        : QStringLiteral("The viewer program ended unexpectedly.");
    }
    return outcome;
}

void ViewerProcess::EndPreview()
{
    if (process_.state() != QProcess::NotRunning)
        process_.closeWriteChannel();
}

void ViewerProcess::readEvents()
{
    buffer_ += process_.readAllStandardOutput();
    for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0;) {
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        if (const std::optional<QJsonObject> message = Decode(line))
            handle(*message);
    }
    // Our own viewer writes short lines; anything else is not listened to.
    if (buffer_.size() > kMaxLine) {
        buffer_.clear();
        process_.kill();
    }
}

void ViewerProcess::handle(const QJsonObject& message)
{
    const QString event = message.value(QLatin1String(kEvent)).toString();
    if (event == QLatin1String(kShown) && !shown_) {
        shown_ = ReadBounds(message.value(QLatin1String(kBounds))).value_or(QRect());
        emit WindowShown();
    } else if (event == QLatin1String(kLoaded) && !loaded_) {
        loaded_ = QUrl(message.value(QLatin1String(kUrl)).toString());
        emit DocumentComplete(*loaded_);
    } else if (event == QLatin1String(kDismissed) && !dismissed_) {
        dismissed_ = ReadBounds(message.value(QLatin1String(kBounds))).value_or(QRect());
        emit dismissedSeen();
    } else if (event == QLatin1String(kRefused)) {
        refused_ = true;
    }
}

void ViewerProcess::send(const QJsonObject& message)
{
    if (process_.state() == QProcess::Running)
        process_.write(Encode(message));
}

void ViewerProcess::bringForward()
{
    if (!block_ || (block_->sinceRaise_.isValid() && block_->sinceRaise_.elapsed() < 250))
        return;
    block_->sinceRaise_.restart();
    send({{QLatin1String(kCommand), QLatin1String(kRaise)}});
}
