#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// File > New's question: which sport the new team file is for, or open an existing file instead.
// The answer is SportSelection: -1 Cancel, 0 Open..., 1 to 5 the sport number of the chosen row.
class wNewFile : public QDialog {
    Q_OBJECT
public:
    explicit wNewFile(QWidget* parent = nullptr);

    int SportSelection = 0;

    QLabel* StaticText1 = nullptr;
    QTableWidget* lb = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bCancel1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lb_Change();
    void bOK_Action();
};
