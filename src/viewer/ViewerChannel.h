#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <memory>

class QSocketNotifier;
class wViewer;

// The viewer program's side of its pipe to the application: reads the commands from one file
// descriptor, shows the preview window, and writes the events to another. The first command
// must be "show"; when the pipe closes, a shown preview ends as if Done had been pressed, so
// that a viewer never outlives the application that started it.
class ViewerChannel : public QObject {
    Q_OBJECT
public:
    // sandboxed: whether the web engine has its sandbox; without it no web address is shown.
    ViewerChannel(int in, int out, bool sandboxed, QObject* parent = nullptr);
    ~ViewerChannel() override;

    // The preview window, once shown (tests).
    wViewer* Viewer() const { return viewer_.get(); }

signals:
    // The conversation is over: the program ends with this status.
    void Finished(int status);

private:
    void readable();
    void handle(const QJsonObject& message);
    void show(const QJsonObject& message);
    void send(const QJsonObject& message);
    void finish(int status);

    int in_;
    int out_;
    bool sandboxed_;
    bool finished_ = false;
    bool loadedSent_ = false;
    QByteArray buffer_;
    QSocketNotifier* notifier_ = nullptr;
    std::unique_ptr<wViewer> viewer_;
};
