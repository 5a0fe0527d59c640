#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The FTP page's progress sheet on the main window: the task in hand, a line on its progress, a
// bar with byte counts and an Abort button. Showing it never blocks; hiding it keeps it for the
// next transfer with its fields emptied.
class ProgressWin : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWin(QWidget* parent = nullptr);

    // The window the sheet is shown on; none once the sheet has closed.
    QPointer<QWidget> Parent;
    // What the Abort button asks for: the window's abort of the running transfer.
    std::function<void()> AbortTransfer;

    QPushButton* AbortButton = nullptr;
    QLabel* TaskField = nullptr;
    QLabel* ProgressField = nullptr;
    QProgressBar* TransferBar = nullptr;
    QLabel* TransferDetails = nullptr;

    // Shows the sheet on the window; returns at once.
    void Set(QWidget* window);
    void Update(const QString& task, const QString& progress);
    // Bytes so far and the total; the third value is not shown.
    void Transfer(double transferred, double total, double speed);
    // Hides the sheet and empties it, the Abort button enabled again.
    void Hide();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape presses Abort

private:
    void AbortButton_Action();
    void showAgain();
};
