#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// An error sheet of the FTP page on the main window: a caution icon, a title, a message and an
// OK button. Showing it never blocks; it lives until OK closes it, and each error has its own.
class ErrorWin : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWin(QWidget* parent = nullptr);

    QLabel* IconCanvas = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* TitleField = nullptr;
    QLabel* MessageField = nullptr;

    // Fills the sheet and shows it on the window; returns at once.
    void Set(QWidget* window, const QString& title, const QString& message);
};
