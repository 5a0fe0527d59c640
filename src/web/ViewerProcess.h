#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class QWidget;

// One preview in the viewer program (quorvant-viewer, beside the executable), the only program
// of ours that links the web engine. Run starts it, hands it the content and the bounds, and
// waits in a modal loop until its window has been dismissed; meanwhile the application's own
// windows take no input (a click on one brings the preview forward) and refuse to close, as
// under any modal window. Nothing here touches a team file: the caller stores the bounds.
class ViewerProcess : public QObject {
    Q_OBJECT
public:
    struct Content {
        QString file;                // a page file, or
        QUrl address;                // a web address
        std::optional<QRect> bounds; // where the window opens; its default place when none
    };
    enum class Ending {
        Dismissed,  // Done, Ctrl+W or the close box ended the preview; bounds hold its place
        NotStarted, // the program is missing or cannot run
        Failed,     // it ended before its window was dismissed, or did not show it in time
        Refused,    // it refused the content (a web address without the engine's sandbox)
    };
    struct Outcome {
        Ending ending = Ending::NotStarted;
        QRect bounds;
        QString explanation; // for the user, when the preview did not run
    };

    explicit ViewerProcess(QWidget* parent = nullptr);
    ~ViewerProcess() override;

    Outcome Run(const Content& content);

    // The preview under way, if any (tests and the benchmark look at it and end it).
    static ViewerProcess* Running();
    // The viewer's window is on screen, and the first document has finished loading.
    bool Shown() const { return shown_.has_value(); }
    QRect ShownBounds() const { return shown_.value_or(QRect()); }
    bool Loaded() const { return loaded_.has_value(); }
    QUrl LoadedAddress() const { return loaded_.value_or(QUrl()); }
    // Ends the preview as Done does: the viewer's input is closed, it reports its bounds and
    // ends.
    void EndPreview();

    // Where the program is looked for: beside the executable, unless tests point elsewhere.
    static QString ProgramPath();
    static void SetProgramPath(const QString& path);
    // How long the viewer may take to show its window.
    static void SetStartTimeLimit(std::chrono::milliseconds limit);

signals:
    void WindowShown();
    void DocumentComplete(const QUrl& address);
    void dismissedSeen();

private:
    void readEvents();
    void handle(const QJsonObject& message);
    void send(const QJsonObject& message);
    void bringForward();

    QPointer<QWidget> parent_;
    QProcess process_;
    QByteArray buffer_;
    std::optional<QRect> shown_;
    std::optional<QUrl> loaded_;
    std::optional<QRect> dismissed_;
    bool refused_ = false;
    bool timedOut_ = false;
    class InputBlock;
    friend class InputBlock;
    InputBlock* block_ = nullptr;
};
