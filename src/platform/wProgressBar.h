#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of long operations: a movable modal window without title or close box,
// a label naming the operation above a bar. Shown with show(), so its caller goes on working,
// and removed with close().
class wProgressBar : public QDialog {
    Q_OBJECT
public:
    // A window placed by no other window.
    wProgressBar();
    // A window placed horizontally over its owner.
    explicit wProgressBar(QWidget* owner);

    // -1 advances the bar by one, any other number sets it; the bar is redrawn at once,
    // without letting the event loop run.
    void Update(qint64 n);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* action = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
};
